#include "InputLimits.h"

#include "RunTime.h"
#include "TextIO.h"

#include <cmath>

int CheckedCount(double value, int capacity, std::string_view file, std::string_view what) {
    if (!(value >= -0.5 && value < capacity + 0.5))
        throw UserMessageError(std::string(file) + " の" + std::string(what) + " (" + ValueText(value) +
                               ") が 0～" + std::to_string(capacity) + " の範囲にありません。\r" +
                               "ファイルが壊れています。");
    return RoundToInt(value);
}

int ReadCheckedCount(FreeFormatReader& reader, int capacity, std::string_view file, std::string_view what) {
    return CheckedCount(reader.Number(), capacity, file, what);
}

double CheckedValue(double value, double lower, double upper, std::string_view file, std::string_view row,
                    std::string_view what) {
    if (!(value >= lower && value <= upper))
        throw UserMessageError(std::string(file) + " の" + std::string(row) + " の" + std::string(what) + " (" +
                               ValueText(value) + ") が " + NumberText(lower) + "～" + NumberText(upper) +
                               " の範囲にありません。");
    return value;
}
