/*
 * Runs a window that takes six formula coefficients and stores them as one set. The constructor
 * builds the widgets, wires the signals and ends with Form_Load, which puts starting values in the
 * boxes. OK reads the boxes, checks the set, stores it in the shared ProgramData and sets applied_
 * before closing; closeEvent reads that flag to decide whether the opener's material list is to be
 * cleared. The opener is looked up by name from data_.InputMode. The correction factors have their
 * own window, which works on the same ProgramData.
 */
#include "frmCoefficient.h"

#include "MaterialInput.h"
#include "platform/InputWindow.h"
#include "platform/WindowRegistry.h"
#include "project/FieldFormat.h"
#include "project/ProgramData.h"
#include "frmCorrection.h"
#include "platform/ErrorTraps.h"
#include "platform/HelpEndMenuBar.h"
#include "platform/TextIO.h"
#include "platform/TypedNumber.h"
#include "project/Quantities.h"
#include "platform/OkCancelRow.h"

#include <QAction>
#include <QFrame>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char* const kHelpLines[] = {
    "強度係数を設定します。強度係数は要素ごとに設定することができます。",
    "a,b,c,d,e,f の各係数を設定してください。",
    "a,b は圧縮強度の強度発現を決める係数で、セメントの種類によって決まります。",
    "c は圧縮強度と引張強度を関係づけるための係数で、コンクリ－トの乾燥の程度によって異なります。標準値は0.4427です。",
    "通常、引張強度は圧縮強度のルートに比例するため、d の標準値は0.5です。",
    "e は圧縮強度とヤング係数を関係づけるための係数で、標準値は4700です。",
    "通常、ヤング係数は圧縮強度のルートに比例するため、f の標準値は0.5です。",
    "「ヤング係数の補正係数φの設定」をクリックすると、補正係数が設定できます。",
    "補正係数は、材齢７日までの補正係数を設定します。",
    "なお、補正係数は１パターンのみで、要素ごとの設定はできません。",
    "ヤング係数の補正係数を設定しない場合には、標準の値（材齢3日まで0.73、５日以降1.0）が設定されます。",
};

// One empty line between the lines, two after the first and the seventh.
std::string HelpText() {
    std::string text;
    for (int i = 0; i < 11; ++i) {
        // i is the index of the line about to be added, so 1 and 7 put the wide gap before the
        // second and the eighth line.
        if (i > 0) text += (i == 1 || i == 7) ? "\r\r\r" : "\r\r";
        text += kHelpLines[i];
    }
    return text;
}

QLabel* Label(const char* text, QWidget* parent) { return new QLabel(QString::fromUtf8(text), parent); }

// A label raised and small, as an exponent beside a formula.
QLabel* Exponent(const char* text, QWidget* parent) {
    auto* label = Label(text, parent);
    // Works on a copy of the label's font, which has to be set back to take effect. Together with
    // the top alignment, the three-quarter size makes the text sit like a superscript.
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.75);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// "t" over "a+bt", with the fraction bar between.
QWidget* Fraction(QWidget* parent) {
    // The two labels and the bar are children of the returned widget, so they are deleted with it.
    auto* fraction = new QWidget(parent);
    auto* layout = new QVBoxLayout(fraction);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* top = Label("t", fraction);
    top->setAlignment(Qt::AlignCenter);
    auto* bar = new QFrame(fraction);
    bar->setFrameShape(QFrame::HLine);
    auto* bottom = Label("a+bt", fraction);
    bottom->setAlignment(Qt::AlignCenter);
    layout->addWidget(top);
    layout->addWidget(bar);
    layout->addWidget(bottom);
    return fraction;
}

}  // namespace

frmCoefficient::frmCoefficient(ProgramData& Data, Platform& platform, WindowRegistry& windows, QWidget* parent)
    : QWidget(parent, Qt::Dialog), data_(Data), platform_(platform), windows_(windows) {
    setObjectName("frmCoefficient");
    setWindowTitle(QString::fromUtf8("強度係数の設定"));
    auto* layout = new QVBoxLayout(this);

    const HelpEndMenuBar menus = MakeHelpEndMenuBar(this);
    layout->setMenuBar(menus.Bar);

    // The three formulas.
    auto* formulas = new QGridLayout;
    formulas->addWidget(Label("圧縮強度：", this), 0, 0, Qt::AlignRight);
    auto* strength = new QHBoxLayout;
    strength->addWidget(Label("fc'(t)=", this));
    strength->addWidget(Fraction(this));
    strength->addWidget(Label("fc'(91)", this));
    strength->addStretch();
    formulas->addLayout(strength, 0, 1);
    formulas->addWidget(Label("圧縮強度～引張強度：", this), 1, 0, Qt::AlignRight);
    auto* tensile = new QHBoxLayout;
    tensile->setSpacing(1);
    tensile->addWidget(Label("ft(t)=", this));
    tensile->addWidget(Label("c fc'(t)", this));
    tensile->addWidget(Exponent("d", this));
    tensile->addStretch();
    formulas->addLayout(tensile, 1, 1);
    formulas->addWidget(Label("圧縮強度～ヤング係数：", this), 2, 0, Qt::AlignRight);
    auto* young = new QHBoxLayout;
    young->setSpacing(1);
    young->addWidget(Label("E(t)=", this));
    young->addWidget(Label("φ", this));
    young->addSpacing(4);
    young->addWidget(Label("e fc'(t)", this));
    young->addWidget(Exponent("f", this));
    young->addStretch();
    formulas->addLayout(young, 2, 1);
    layout->addLayout(formulas);

    // The six boxes a..f.
    auto* boxes = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        // Label takes a C string, so the letter needs its terminating null; i = 2 gives "c".
        const char letter[2] = {static_cast<char>('a' + i), '\0'};
        auto* label = Label(letter, this);
        label->setObjectName(QStringLiteral("lblCoefficient_%1").arg(i));
        txtCoefficient[i] = new QLineEdit(this);
        txtCoefficient[i]->setObjectName(QStringLiteral("txtCoefficient_%1").arg(i));
        label->setBuddy(txtCoefficient[i]);
        // Index i must mean the same coefficient in the boxes, the names, the quantities and the
        // set that cmdOK_Click fills: 0 is a, 5 is f.
        DeclareNumberBox(txtCoefficient[i], StrengthCoefficientName(i), quantity::StrengthCoefficient[i]);
        // Two boxes to a row, each with its label on the left: i = 3 (d) lands in row 1, label in
        // column 2 and box in column 3.
        boxes->addWidget(label, i / 2, (i % 2) * 2, Qt::AlignRight);
        boxes->addWidget(txtCoefficient[i], i / 2, (i % 2) * 2 + 1);
    }
    layout->addLayout(boxes);

    auto* cmdCorrection = new QPushButton(QString::fromUtf8("ヤング係数の補正係数 φ の設定"), this);
    cmdCorrection->setObjectName("cmdCorrection");
    layout->addWidget(cmdCorrection);
    const OkCancelRow buttons = MakeOkCancelRow(this, QStringLiteral("OK"));
    // The guard gets its caption from the button itself, so the two cannot differ if the button
    // text is changed.
    new TypedBoxesGuard(this, platform, buttons.cmdOK->text().toStdString());
    auto* cmdOK = buttons.cmdOK;
    auto* cmdCancel = buttons.cmdCancel;
    // Qt turns autoDefault on by itself only inside a QDialog, and this window is a plain QWidget.
    // With it on, Enter clicks OK once OK has the focus, which completes the Enter path through
    // the boxes.
    cmdOK->setAutoDefault(true);
    layout->addLayout(buttons.Row);

    // Enter moves through the boxes a..f, then to OK.
    for (int i = 0; i < 6; ++i) {
        // The cast gives both branches of the choice a common pointer type. The target is captured
        // by value, since next is gone when the signal arrives.
        QWidget* next = i < 5 ? static_cast<QWidget*>(txtCoefficient[i + 1]) : cmdOK;
        connect(txtCoefficient[i], &QLineEdit::returnPressed, this, [next] { next->setFocus(Qt::TabFocusReason); });
    }

    // The button and the menu entry share this one handler, so an error in cmdOK_Click is treated
    // alike from either.
    const auto ok = Trapped(platform, Trap::RunTimeError, [this] { cmdOK_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, ok);
    connect(menus.mnuOK, &QAction::triggered, this, ok);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(menus.mnuCancel, &QAction::triggered, this, [this] { cmdCancel_Click(); });
    connect(cmdCorrection, &QPushButton::clicked, this,
            Trapped(platform, Trap::RunTimeError, [this] { cmdCorrection_Click(); }));
    connect(menus.mnuHelp, &QAction::triggered, this, [this] { mnuHelp_Click(); });
    Form_Load();
}

// A stored a or b of 0 counts as not set and leaves its box empty. The boxes c to f start from
// fixed values, not from the current set.
void frmCoefficient::Form_Load() {
    const double a = data_.CurrentCoef(1);
    const double b = data_.CurrentCoef(2);
    if (a != 0) txtCoefficient[0]->setText(QString::fromStdString(PlainNumberText(a)));
    if (b != 0) txtCoefficient[1]->setText(QString::fromStdString(FormatRight(b, "0.00", 4)));
    txtCoefficient[2]->setText(QStringLiteral("0.44"));
    txtCoefficient[3]->setText(QStringLiteral("0.5"));
    txtCoefficient[4]->setText(QStringLiteral("4700"));
    txtCoefficient[5]->setText(QStringLiteral("0.5"));
}

// Nothing is stored until all six boxes have been read and the set as a whole has been checked. An
// exception from either step leaves the function with the stored set untouched and applied_ still
// false.
void frmCoefficient::cmdOK_Click() {
    StrengthCoefficients coef{};
    // Every box holds a number: letters would be a coefficient of 0 (b, d
    // and f without a word).
    for (int i = 0; i < 6; ++i)
        coef[i] = RequiredNumber(txtCoefficient[i], StrengthCoefficientName(i));
    CheckStrengthCoefficients(coef);
    ApplyStrengthCoefficients(data_, coef);
    // Must precede the closing: closeEvent would otherwise take this for a cancelled dialog and
    // clear the opener's list.
    applied_ = true;
    CloseWithInputTaken(this);
    ReturnFocusToOpener();
}

void frmCoefficient::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // After OK the opener's list keeps its choice. In the other case the list is cleared only if
    // its text names a cement or coefficients entry; text that FindMaterialType does not find, or
    // another kind of material, stays selected.
    if (applied_) return;
    // A list that shows a choice has set it: nothing was set.
    if (QWidget* opener = Opener())
        if (auto* list = opener->findChild<QComboBox*>("cboMaterialType"))
            if (const MaterialType* type = FindMaterialType(list->currentText().toStdString());
                type && (type->Kind == MaterialKind::Cement || type->Kind == MaterialKind::Coefficients))
                list->setCurrentIndex(-1);
}

// InputMode is read at each call, not remembered from the opening, and any value other than these
// two yields null. The window is looked up anew each time, so no pointer to it is kept here that
// could outlive it; callers must test the result.
QWidget* frmCoefficient::Opener() const {
    const char* opener = data_.InputMode == "StressMaterial" ? "frmStressMaterialInput"
                         : data_.InputMode == "Strength"     ? "frmStrength"
                                                             : nullptr;
    return opener ? windows_.Find(opener) : nullptr;
}

// Back to the compressive-strength box of the material dialog that opened
// this one, when it is still open.
void frmCoefficient::ReturnFocusToOpener() {
    // Either the window or the box may be absent, and then the focus is left alone. The window is
    // activated first, because a box in an inactive window does not receive keyboard input.
    QWidget* window = Opener();
    QWidget* box = window ? window->findChild<QWidget*>("txtStrength") : nullptr;
    if (!box) return;
    window->activateWindow();
    box->setFocus(Qt::OtherFocusReason);
}

// Only closes; closeEvent does the clearing, so closing by the title bar has the same effect as
// this button.
void frmCoefficient::cmdCancel_Click() { close(); }

void frmCoefficient::cmdCorrection_Click() {
    // The lambda is the factory for the window, and it passes on the same ProgramData, so factors
    // changed there are seen here without copying.
    windows_.Open<frmCorrection>("frmCorrection", [this] { return new frmCorrection(data_, platform_); });
}

void frmCoefficient::mnuHelp_Click() { platform_.MsgBox(HelpText()); }
