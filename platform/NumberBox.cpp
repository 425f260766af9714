/*
 * Builds the refusal texts of number boxes, a box's own wording first.
 */
#include "NumberBox.h"

std::string NumberBoxDeclaration::RefusalOf(double value) const {
    // Negated so that NaN counts as below.
    const bool below = !(value >= Range.Low);
    const std::string& own = below ? Below : Beyond;
    return own.empty() ? InRangeText(Name, Range) : own;
}

std::string NotANumberText(std::string_view name) { return std::string(name) + "は数値で入力してください。"; }
