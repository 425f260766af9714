// A box that holds a number, of whatever kind (a text box, an editable
// list, a grid cell, an input box): the name its refusals give it and the
// range of what it holds, the range of the quantity, the one its file's
// reader holds the field to.  The window that makes the box declares them
// where it makes it, its checks read them from the declaration, and a test
// finds every box of a window and what it must refuse from the window
// itself.
#pragma once

#include "FieldRange.h"

#include <string>
#include <string_view>
#include <utility>

// Below and Beyond, when given, are the box's own refusals of a value below
// and beyond the range (texts the program has always given there);
// otherwise both are InRangeText(Name, Range).
struct NumberBoxDeclaration {
    NumberBoxDeclaration() = default;
    // A box refused in the words of its name and range unless it has its own
    // for a value below the range or beyond it.
    NumberBoxDeclaration(std::string name, FieldRange range, std::string below = {}, std::string beyond = {})
        : Name(std::move(name)), Range(range), Below(std::move(below)), Beyond(std::move(beyond)) {}

    std::string Name;
    FieldRange Range;
    std::string Below;
    std::string Beyond;

    // The refusal of a value the range does not hold.
    std::string RefusalOf(double value) const;
};

// The refusal of a box that must hold a number: "<name>は数値で入力してください。".
std::string NotANumberText(std::string_view name);
