// Every number the user types (a text box, a grid cell, an input box) is
// read here: the text is NFKC-normalised first, so full-width digits, signs
// and points read as their ASCII forms ("２０" is 20, "－３．５" is -3.5),
// and the minus signs a Japanese input method gives ("−", "ー") read as
// "-"; then its leading number is taken (platform/TextIO.h: blanks
// ignored, reading stops where a number cannot go on).
#pragma once

#include "RunTime.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>

class QLineEdit;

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

// Refuses what a box holds: the box gets the focus with its text selected,
// ready to be corrected, and `refusal` goes on to the button's trap, which
// shows it; the window stays open with everything typed.
[[noreturn]] void RefuseBox(QLineEdit* box, const UserMessageError& refusal);

// The refusal of a box that must hold a number: "<name>は数値で入力してください。".
std::string NotANumberText(std::string_view name);

// The number in a box that a confirming button needs: a text that does not
// begin with a number (letters, an empty or blank box) is refused, never
// taken as 0: the box gets the focus with its text selected, and
// UserMessageError carries NotANumberText(name) with `icon` to the button's
// trap, which shows it; the window stays open with everything typed.
double RequiredNumber(QLineEdit* box, std::string_view name, MsgIcon icon = MsgIcon::Exclamation);
