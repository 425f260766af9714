/*
 * Passes a number within range through unchanged and throws for any other.
 */
#include "InputLimits.h"

#include "RunTime.h"
#include "TextIO.h"

#include <cmath>

double CheckedValue(double value, double lower, double upper, std::string_view file, std::string_view row,
                    std::string_view what) {
    // Written as a negation so that NaN, which fails both comparisons, is refused too; a value
    // equal to either bound passes.
    if (!(value >= lower && value <= upper))
        throw UserMessageError(std::string(file) + " の" + std::string(row) + " の" + std::string(what) + " (" +
                               ValueText(value) + ") が " + NumberText(lower) + "～" + NumberText(upper) +
                               " の範囲にありません。");
    return value;
}
