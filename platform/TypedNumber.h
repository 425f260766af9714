// Every number the user types (a text box, a grid cell, an input box) is
// read here: the text is NFKC-normalised first, so full-width digits, signs
// and points read as their ASCII forms ("２０" is 20, "－３．５" is -3.5),
// and the minus signs a Japanese input method gives ("−", "ー") read as
// "-"; then the whole text must be one number: blanks around it (and
// between a sign and its digits) aside, a text with anything more ("12abc",
// "1e2x", "2,400", "1.2.3", "1 2") is no number, since dropping what
// follows the digits would turn a typo into a value without a word.  The
// number is read as platform/TextIO.h reads one.
#pragma once

#include "RunTime.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>

class QLineEdit;

// The text as it is read.
QString NormalizedTyping(const QString& text);

// The number the whole text is (a sign, digits with at most one point, an
// exponent E or D); none for anything else: empty, blank, "abc", "12abc".
// A number beyond the range of a double raises error 6.
std::optional<double> TypedNumber(const QString& text);
std::optional<double> TypedNumber(std::string_view utf8);

// The leading number, the rest of the text dropped ("12abc" is 12); none
// when the text does not begin with one.  Only for a box that sets a view
// (a drawing's magnification, a graph's axis), never one whose value is kept.
std::optional<double> LeadingTypedNumber(const QString& text);
std::optional<double> LeadingTypedNumber(std::string_view utf8);

// As TypedNumber, but a number beyond the range of a double is none too.
std::optional<double> TypedDecimal(const QString& text);

// Refuses what a box holds: the box gets the focus with its text selected,
// ready to be corrected, and `refusal` goes on to the button's trap, which
// shows it; the window stays open with everything typed.
[[noreturn]] void RefuseBox(QLineEdit* box, const UserMessageError& refusal);

// The refusal of a box that must hold a number: "<name>は数値で入力してください。".
std::string NotANumberText(std::string_view name);

// The number in a box that a confirming button needs: a text that is not
// one number (letters, letters after the digits, an empty or blank box) is refused, never
// taken as 0: the box gets the focus with its text selected, and
// UserMessageError carries NotANumberText(name) with `icon` to the button's
// trap, which shows it; the window stays open with everything typed.
double RequiredNumber(QLineEdit* box, std::string_view name, MsgIcon icon = MsgIcon::Exclamation);
