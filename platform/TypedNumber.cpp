/*
 * Connects the number rules to Qt line edits and actions. What a box accepts, or which numbers an
 * action asks for, is stored in a child object of that widget or action and looked up there later,
 * so Qt's ownership frees it. Typed text goes as UTF-8 to the string_view parsers, and the
 * checking functions either return the number or leave through RefuseBox with a UserMessageError.
 * A box must be declared before CheckedNumber is used on it.
 */
#include "TypedNumber.h"

#include <QAction>
#include <QLineEdit>
#include <QObject>

#include <cassert>
#include <cmath>

namespace {

std::string Utf8(const QString& text) { return text.toStdString(); }

// The declaration, kept by the box as a child object: it goes with the box.
class Declaration : public QObject {
public:
    Declaration(QLineEdit* box, NumberBoxDeclaration declared) : QObject(box), declared_(std::move(declared)) {
        setObjectName(QStringLiteral("numberBoxDeclaration"));
    }
    const NumberBoxDeclaration& Declared() const { return declared_; }

private:
    NumberBoxDeclaration declared_;
};

const Declaration* DeclarationOf(const QLineEdit* box) {
    // The class has no Q_OBJECT macro, so dynamic_cast tells it from the box's other children.
    for (QObject* child : box->children())
        if (auto* declaration = dynamic_cast<Declaration*>(child)) return declaration;
    return nullptr;
}

// The questions of an item, kept by the item as a child object.
class Questions : public QObject {
public:
    Questions(QAction* item, std::function<std::vector<NumberQuestion>()> questions)
        : QObject(item), questions_(std::move(questions)) {
        setObjectName(QStringLiteral("numberQuestions"));
    }
    // Runs the function at each call, so the answer follows the current state; what it captures by
    // reference must live as long as the item.
    std::vector<NumberQuestion> Asked() const { return questions_(); }

private:
    std::function<std::vector<NumberQuestion>()> questions_;
};

const Questions* QuestionsOf(const QAction* item) {
    for (QObject* child : item->children())
        if (auto* questions = dynamic_cast<Questions*>(child)) return questions;
    return nullptr;
}

}  // namespace

void DeclareNumberQuestions(QAction* item, std::function<std::vector<NumberQuestion>()> questions) {
    // An earlier declaration goes first, as the lookup returns the first child it finds and would
    // keep giving the old one. Deleting the null of a first call does nothing.
    delete QuestionsOf(item);
    new Questions(item, std::move(questions));
}

std::vector<NumberQuestion> DeclaredNumberQuestions(const QAction* item) {
    const Questions* questions = QuestionsOf(item);
    return questions ? questions->Asked() : std::vector<NumberQuestion>{};
}

void DeclareNumberBox(QLineEdit* box, std::string name, FieldRange range, std::string below, std::string beyond) {
    delete DeclarationOf(box);
    // The box owns the new object through the parent pointer, so no pointer is kept here.
    new Declaration(box, {std::move(name), range, std::move(below), std::move(beyond)});
}

std::optional<NumberBoxDeclaration> DeclaredNumberBox(const QLineEdit* box) {
    const Declaration* declaration = DeclarationOf(box);
    if (!declaration) return std::nullopt;
    return declaration->Declared();
}

double CheckedNumber(QLineEdit* box, MsgIcon icon) {
    const Declaration* declaration = DeclarationOf(box);
    assert(declaration && "a box checked by its declaration declares one");
    const NumberBoxDeclaration& declared = declaration->Declared();
    // A text that is no number is refused here, before the range test, so the two cases get
    // different messages.
    const double typed = RequiredNumber(box, declared.Name, icon);
    if (!declared.Range.Holds(typed)) RefuseBox(box, UserMessageError(declared.RefusalOf(typed), "", icon));
    return typed;
}

// The temporary string lives until the end of the whole expression, so the view stays valid during
// the call; a view stored in a variable first would dangle.
std::optional<double> TypedNumber(const QString& text) { return TypedNumber(std::string_view(Utf8(text))); }

double TypedNumberOrZero(const QString& text) {
    const std::optional<double> typed = TypedNumber(text);
    // An infinite or NaN result also becomes 0, not only a text without a number.
    return typed && std::isfinite(*typed) ? *typed : 0;
}

std::optional<double> LeadingTypedNumber(const QString& text) {
    return LeadingTypedNumber(std::string_view(Utf8(text)));
}

void RefuseBox(QLineEdit* box, const UserMessageError& refusal) {
    // Focus and selection come before the throw, as nothing after it runs; the next typing then
    // replaces the refused text.
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    throw refusal;
}

double RequiredNumber(QLineEdit* box, std::string_view name, MsgIcon icon) {
    const std::optional<double> typed = TypedNumber(box->text());
    if (typed) return *typed;
    // RefuseBox always throws, so no return follows.
    RefuseBox(box, UserMessageError(NotANumberText(name), "", icon));
}

// Takes the name and range from the caller, where CheckedNumber takes them from the box's
// declaration.
double RequiredNumberIn(QLineEdit* box, std::string_view name, const FieldRange& range, MsgIcon icon) {
    const double typed = RequiredNumber(box, name, icon);
    if (!range.Holds(typed)) RefuseBox(box, UserMessageError(InRangeText(name, range), "", icon));
    return typed;
}
