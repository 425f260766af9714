// Every number the user types in a box of a window (a text box, the text
// of an editable list, a grid cell, an input box) is read by the one
// grammar of NumberGrammar.h: the typing folded ("２０" is 20, "−5" is -5),
// then the whole text one number ("12abc", "10²", "- 5" are none).  What a
// box is checked with is what it stores: its value is read once, here.
#pragma once

#include "FieldRange.h"
#include "NumberBox.h"
#include "NumberGrammar.h"
#include "Platform.h"
#include "RunTime.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QLineEdit;

// The number the whole typed text is; none for anything else.  +-infinity
// for a number beyond the range of a double, which the box's range refuses.
std::optional<double> TypedNumber(const QString& text);

// The number of a box read without a check of its own (one the dialog
// hides, a preview as the user types): the number the whole text is, and 0
// for anything else, a number beyond a double included.
double TypedNumberOrZero(const QString& text);

// The number the typed text begins with (LeadingTypedNumber): only for a
// box that sets a view, never one whose value is kept.
std::optional<double> LeadingTypedNumber(const QString& text);

// Refuses what a box holds: the box gets the focus with its text selected,
// ready to be corrected, and `refusal` goes on to the button's trap, which
// shows it; the window stays open with everything typed.
[[noreturn]] void RefuseBox(QLineEdit* box, const UserMessageError& refusal);

// The number in a box that a confirming button needs: a text that is not
// one number (letters, letters after the digits, an empty or blank box) is
// refused, never taken as 0: the box gets the focus with its text selected,
// and UserMessageError carries NotANumberText(name) with `icon` to the
// button's trap, which shows it; the window stays open with everything
// typed.  A number beyond a double comes back as +-infinity, for the range
// the value is checked against next.
double RequiredNumber(QLineEdit* box, std::string_view name, MsgIcon icon = MsgIcon::Exclamation);

// RequiredNumber, then the range: a number the range does not hold (one
// beyond a double included) is refused alike with InRangeText(name, range).
double RequiredNumberIn(QLineEdit* box, std::string_view name, const FieldRange& range,
                        MsgIcon icon = MsgIcon::Exclamation);

// A text box that holds a number declares, where its dialog makes it, the
// name its refusals give it and the range of what it holds (NumberBox.h):
// the dialog's check reads both from here (CheckedNumber).
void DeclareNumberBox(QLineEdit* box, std::string name, FieldRange range, std::string below = {},
                      std::string beyond = {});
// The declaration of a box; none for a box that declared nothing.
std::optional<NumberBoxDeclaration> DeclaredNumberBox(const QLineEdit* box);

// The number in a declared box: RequiredNumberIn with its name and range.
double CheckedNumber(QLineEdit* box, MsgIcon icon = MsgIcon::Exclamation);

// An item of a window's menu whose command asks numbers in input boxes
// (Platform::AskNumber) declares, where the window makes it, the questions
// the command asks, in their order, as it would ask them now; the command
// asks the same questions, so that a test finds every input box of a window
// and what it must refuse from the window itself.
void DeclareNumberQuestions(QAction* item, std::function<std::vector<NumberQuestion>()> questions);
// The questions an item declares; none for an item that asks nothing.
std::vector<NumberQuestion> DeclaredNumberQuestions(const QAction* item);
