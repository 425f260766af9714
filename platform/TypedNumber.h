// Every number the user types (a text box, a grid cell, an input box) is
// read here: the text is NFKC-normalised first, so full-width digits, signs
// and points read as their ASCII forms ("２０" is 20, "－３．５" is -3.5),
// and the minus signs a Japanese input method gives ("−", "ー") read as
// "-"; then its leading number is taken (platform/TextIO.h: blanks
// ignored, reading stops where a number cannot go on).
#pragma once

#include <QString>

#include <optional>
#include <string_view>

// The text as it is read.
QString NormalizedTyping(const QString& text);

// The leading number; none when the text does not begin with one (empty,
// blank, "abc").  A number beyond the range of a double raises error 6.
std::optional<double> TypedNumber(const QString& text);
std::optional<double> TypedNumber(std::string_view utf8);

// The whole text as one C-locale decimal number, after the same
// normalisation: blanks around it and a sign are allowed ("  -12", "+3.7",
// "1e3", "．５" as ".5"); anything else, an empty text included, is none.
std::optional<double> TypedDecimal(const QString& text);
