/*
 * Lays out the lift dialog, shows the part of it that fits the chosen lift, and hands the entries
 * to AssignLift. Picking a lift number above 0 brings up the date and selects Option1, which shows
 * the model's lines unless Check1 is ticked. The cement, content and temperature are kept as
 * texts; once all three are there, a change to one writes a new final rise and rise rate into
 * their boxes, where they can still be edited. Visibility is part of the state: cmdOK_Click checks
 * only the number boxes in view. Signals are connected before Form_Load, whose last step relies on
 * them.
 */
#include "frmLift.h"

#include "AdiabaticTemperatureRise.h"
#include "LiftAssignment.h"
#include "platform/InputWindow.h"
#include "platform/DateBox.h"
#include "platform/ErrorTraps.h"
#include "platform/OkCancelRow.h"
#include "platform/TextIO.h"
#include "platform/TypedNumber.h"
#include "platform/WindowRegistry.h"
#include "project/DeckFields.h"
#include "project/Quantities.h"
#include "project/ProgramData.h"
#include "thermal/frmHeatGeneration.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The length is passed along because a string_view need not end in a null character.
QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QDate ToQDate(DateTime date) { return QDate(date.Year(), date.Month(), date.Day()); }
DateTime FromQDate(QDate date) { return DateTime::FromDate(date.year(), date.month(), date.day()); }

// The number a typed text is, or 0, as OK checks it (a number beyond a
// double is one, which the box's range refuses).
double Typed(const QString& text) { return TypedNumber(text).value_or(0); }

}  // namespace

frmLift::frmLift(ProgramData& Data, Platform& platform, WindowRegistry& windows, QWidget* parent)
    : QWidget(parent, Qt::Dialog), data_(Data), platform_(platform), windows_(windows) {
    setObjectName("frmLift");
    setWindowTitle(QString::fromUtf8("打設リフトの設定を行います。"));
    auto* layout = new QVBoxLayout(this);
    auto label = [this](const char* name, const char* caption) {
        auto* l = new QLabel(QString::fromUtf8(caption), this);
        l->setObjectName(name);
        return l;
    };
    auto combo = [this](const char* name, bool editable) {
        auto* c = new QComboBox(this);
        c->setObjectName(name);
        c->setEditable(editable);
        c->setInsertPolicy(QComboBox::NoInsert);  // Enter presses OK; the list stays as given
        return c;
    };
    auto box = [this](const char* name) {
        auto* b = new QLineEdit(this);
        b->setObjectName(name);
        return b;
    };

    layout->addWidget(label("Label1", "リフト番号(打設順）と打設日を入力してください。"));
    layout->addWidget(label("Label3", "既設コンクリ－ト、地盤、岩盤など非発熱体の"));
    layout->addWidget(label("Label4", "リフト番号は０を入力してください。"));

    auto* top = new QGridLayout;
    QLabel* Label5 = label("Label5", "リフト番号：");
    cboLiftNo = combo("cboLiftNo", false);
    Label5->setBuddy(cboLiftNo);
    Label6 = label("Label6", "打設日：");
    DTPicker1 = new DateBox(platform, "打設日", this);
    DTPicker1->setObjectName("DTPicker1");
    Label6->setBuddy(DTPicker1);
    top->addWidget(Label5, 0, 0);
    top->addWidget(cboLiftNo, 0, 1);
    top->addWidget(Label6, 0, 2);
    top->addWidget(DTPicker1, 0, 3);
    Option1 = new QRadioButton(QString::fromUtf8("発熱体"), this);
    Option1->setObjectName("Option1");
    Option2 = new QRadioButton(QString::fromUtf8("非発熱体"), this);
    Option2->setObjectName("Option2");
    auto* heat = new QButtonGroup(this);
    heat->addButton(Option1);
    heat->addButton(Option2);
    top->addWidget(Option1, 1, 0, 1, 2);
    top->addWidget(Option2, 1, 2, 1, 2);
    layout->addLayout(top);

    auto* composite = new QHBoxLayout;
    Check1 = new QCheckBox(this);
    Check1->setObjectName("Check1");
    Label2 = label("Label2", "複合水和発熱モデルを使用");
    Label2->setBuddy(Check1);
    composite->addWidget(Check1);
    composite->addWidget(Label2);
    composite->addStretch();
    layout->addLayout(composite);

    Frame1 = new QGroupBox(QString::fromUtf8("示方書に準拠した断熱温度上昇モデル"), this);
    Frame1->setObjectName("Frame1");
    auto* model = new QGridLayout(Frame1);
    Label7 = label("Label7", "使用セメント：");
    Label8 = label("Label8", "単位セメント量：");
    Label9 = label("Label9", "打ち込み温度：");
    Label10 = label("Label10", "終局断熱温度上昇量");
    Label11 = label("Label11", "温度上昇速度に関する定数");
    Label12 = label("Label12", "温度上昇の原点t0 (日)");
    Label13 = label("Label13", "速度パラメータ s");
    cboCement = combo("cboCement", false);
    cboCementKG = combo("cboCementKG", true);
    cboConcreteTemp = combo("cboConcreteTemp", true);
    txtFinalTemp = box("txtFinalTemp");
    txtRiseRate = box("txtRiseRate");
    txtT0 = box("txtT0");
    txtS = box("txtS");
    QLabel* labels[] = {Label7, Label8, Label9, Label10, Label11, Label12, Label13};
    // Paired with labels[] by position: entry n of both arrays shares grid row n and a buddy link,
    // so the two must keep the same order and length.
    QWidget* inputs[] = {cboCement, cboCementKG, cboConcreteTemp, txtFinalTemp, txtRiseRate, txtT0, txtS};
    for (int row = 0; row < 7; ++row) {
        labels[row]->setBuddy(inputs[row]);
        model->addWidget(labels[row], row, 0);
        model->addWidget(inputs[row], row, 1);
    }
    // What each box of the rise holds, by the name its label gives it, as
    // the lift table (".lf2") holds it.
    const struct {
        QLineEdit* Box;
        QLabel* Label;
        const FieldRange& Range;
    } declared[] = {{cboCementKG->lineEdit(), Label8, quantity::CementContent},
                    {cboConcreteTemp->lineEdit(), Label9, quantity::PlacingTemperature},
                    {txtFinalTemp, Label10, quantity::FinalRise},
                    {txtRiseRate, Label11, quantity::RiseRate},
                    {txtT0, Label12, quantity::RiseOrigin},
                    {txtS, Label13, quantity::RiseSpeed}};
    // cmdOK_Click reads these declarations back through DeclaredNumberBox and uses the result
    // without testing it, so a box added to its range checks needs an entry in this table too.
    for (const auto& d : declared) DeclareNumberBox(d.Box, BoxName(d.Label), d.Range);
    layout->addWidget(Frame1);
    // Hiding the model's part leaves the room empty below, not spread between the lines.
    layout->addStretch();

    const OkCancelRow buttons = MakeOkCancelRow(this, QStringLiteral("OK"));
    new TypedBoxesGuard(this, platform, buttons.cmdOK->text().toStdString());
    layout->addLayout(buttons.Row);

    // QComboBox::activated fires on the user's pick only, so the setCurrentIndex(-1) in Form_Load
    // does not start this handler.
    signals_.Connect(cboLiftNo, &QComboBox::activated, Trapped(platform, Trap::RunTimeError, [this] { cboLiftNo_Click(); }));
    // Switching the pair toggles both buttons, one on and one off; testing `on` lets only the
    // newly chosen one act.
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option1_Click();
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option2_Click();
    });
    signals_.Connect(cboCement, &QComboBox::activated, Trapped(platform, Trap::RunTimeError, [this] { cboCement_Click(); }));
    // Unlike activated, this signal also fires for each typed character and for changes made by
    // code, so the handler runs while Form_Load fills the list as well.
    signals_.Connect(cboCementKG, &QComboBox::currentTextChanged,
                     Trapped(platform, Trap::RunTimeError, [this] { cboCementKG_Change(); }));
    signals_.Connect(cboConcreteTemp, &QComboBox::currentTextChanged,
                     Trapped(platform, Trap::RunTimeError, [this] { cboConcreteTemp_Change(); }));
    connect(Check1, &QCheckBox::clicked, this, Trapped(platform, Trap::RunTimeError, [this] { Check1_Click(); }));
    connect(buttons.cmdOK, &QPushButton::clicked, this, Trapped(platform, Trap::RunTimeError, [this] { cmdOK_Click(); }));
    connect(buttons.cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // Switching to another window or opening a popup, such as a drop-down calendar, takes the
    // focus without the user being done with the date, so neither starts the check. The visibility
    // test drops the focus loss that comes from the dialog being closed.
    signals_.OnFocusOut(DTPicker1, [this](Qt::FocusReason reason) {
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible())
            RunWithRunTimeErrorTrap(platform_, [this] { DTPicker1_LostFocus(); });
    });
    Form_Load();
}

// Runs once, from the constructor. It fills the lists, clears every choice and leaves the window
// with little more than the lift number and the two heat options in view.
void frmLift::Form_Load() {
    // The entries are the lifts 0 to 10; right(2) keeps at most the last two characters, which is
    // enough for "10".
    for (int lift = 0; lift <= 10; ++lift) cboLiftNo->addItem(Utf8(NumberText(lift)).right(2));
    cboLiftNo->setCurrentIndex(-1);
    for (std::string_view name : CementNames) cboCement->addItem(Utf8(name));
    cboCement->setCurrentIndex(-1);
    // Gives 31 entries, 200 to 500 in tens. They are suggestions: the list is editable, and the
    // range declared for its box is what limits a typed content.
    for (int content = 200; content <= 500; content += 10) cboCementKG->addItem(QString::number(content));
    for (int temp : {10, 20, 30}) cboConcreteTemp->addItem(QString::number(temp));
    // The editable lists start empty, as do the texts the proposals use.
    cboCementKG->setCurrentIndex(-1);
    cboConcreteTemp->setCurrentIndex(-1);
    cboCementKG->clearEditText();
    cboConcreteTemp->clearEditText();
    // Cleared after the lists, because filling an editable list makes its first entry current and
    // its change handler copies that text here. No proposal is computed meanwhile, as cement_ is
    // still empty.
    cement_.clear();
    cementContent_.clear();
    concreteTemp_.clear();
    txtT0->setText(QStringLiteral("0.0"));
    txtS->setText(QStringLiteral("1.0"));
    DTPicker1->setDate(ToQDate(platform_.Today()));

    for (QWidget* w : std::initializer_list<QWidget*>{Frame1, Label2, Check1, Label7, Label8, Label9, Label10, Label11,
                                                      Label12, Label13, cboCement, cboCementKG, cboConcreteTemp,
                                                      txtFinalTemp, txtRiseRate, txtT0, txtS, Label6, DTPicker1})
        w->hide();
    // Fires toggled and so runs Option2_Click, which is why the connections have to exist by now.
    Option2->setChecked(true);
}

// With nothing picked the text is empty and reads as 0, so "no lift chosen" and lift 0 are the
// same to the callers.
int frmLift::LiftNumber() const { return RoundToInt(Typed(cboLiftNo->currentText())); }

// Shows or hides the lines inside Frame1 but not the frame itself, which callers handle. Content
// and temperature need one condition more than the rest: they stay hidden while the last entry of
// CementNames is the chosen cement.
void frmLift::ShowModel(bool shown) {
    for (QWidget* w : std::initializer_list<QWidget*>{Label7, Label10, Label11, Label12, Label13, cboCement,
                                                      txtFinalTemp, txtRiseRate, txtT0, txtS})
        w->setVisible(shown);
    // A typed cement has no proposal: its content and temperature would only
    // overwrite the typed values with zero.
    const bool manual = cement_ == CementNames.back();
    for (QWidget* w : std::initializer_list<QWidget*>{Label8, Label9, cboCementKG, cboConcreteTemp})
        w->setVisible(shown && !manual);
}

// Lift 0 changes nothing in the window. Each pick above 0 sets the date to today again.
// Option1_Click follows through the toggled signal, but only if Option1 was not already selected;
// otherwise the model's lines stay as they are.
void frmLift::cboLiftNo_Click() {
    if (LiftNumber() <= 0) return;
    Label6->show();
    DTPicker1->show();
    DTPicker1->setDate(ToQDate(platform_.Today()));
    Option1->setChecked(true);
}

void frmLift::Option1_Click() {
    Check1->show();
    Label2->show();
    // With the composite model ticked the adiabatic model's values are not
    // stored, so its lines stay hidden and OK does not ask for them.
    const bool adiabatic = !Check1->isChecked();
    Frame1->setVisible(adiabatic);
    ShowModel(adiabatic);
}

// Hides the lines one by one and leaves Frame1 and Check1 alone. Being hidden, the boxes are then
// passed over by the checks in cmdOK_Click.
void frmLift::Option2_Click() { ShowModel(false); }

// The pick is stored before anything else because both the choice of visible boxes and the
// proposal go by cement_. With the last entry chosen, the content and temperature boxes disappear,
// so no later typing in them can start another proposal.
void frmLift::cboCement_Click() {
    cement_ = cboCement->currentText().toStdString();
    const bool manual = cement_ == CementNames.back();
    for (QWidget* w : std::initializer_list<QWidget*>{Label8, Label9, cboCementKG, cboConcreteTemp}) w->setVisible(!manual);
    if (!cementContent_.empty() && !concreteTemp_.empty()) CalcAdiabaticTemperatureRise();
}

// This handler, its twin for the temperature and cboCement_Click each store their own text and
// test the other two, so the three may be given in any order. With a cement picked and 300
// entered, typing 20 as the temperature computes twice, for "2" and then for "20".
void frmLift::cboCementKG_Change() {
    cementContent_ = cboCementKG->currentText().toStdString();
    if (!concreteTemp_.empty() && !cement_.empty()) CalcAdiabaticTemperatureRise();
}

void frmLift::cboConcreteTemp_Change() {
    concreteTemp_ = cboConcreteTemp->currentText().toStdString();
    if (!cementContent_.empty() && !cement_.empty()) CalcAdiabaticTemperatureRise();
}

// Overwrites whatever stands in the two result boxes, typed values included. If no proposal can be
// made it empties them, so that constants from an earlier input do not linger and OK asks for a
// number.
void frmLift::CalcAdiabaticTemperatureRise() {
    // No constants proposed from a typo: shown, they would be stored by OK
    // as if the cement had been given.
    // Nor from a number beyond a double, which OK refuses by the list's name.
    const std::optional<double> content = TypedNumber(std::string_view(cementContent_));
    const std::optional<double> temp = TypedNumber(std::string_view(concreteTemp_));
    const auto clear = [this] {
        txtFinalTemp->clear();
        txtRiseRate->clear();
    };
    if (!content || !temp || !std::isfinite(*content) || !std::isfinite(*temp)) return clear();
    // The leading :: picks the free function; without it the member of the same name, which takes
    // no arguments, would be found and the call would not compile.
    const AdiabaticRise rise = ::CalcAdiabaticTemperatureRise(cement_, *content, *temp);
    // Finite inputs can still overflow to an infinite or undefined result, so the outcome is
    // tested as well.
    if (!std::isfinite(rise.FinalTemp) || !std::isfinite(rise.RiseRate)) return clear();
    txtFinalTemp->setText(Utf8(NumberText(rise.FinalTemp)));
    txtRiseRate->setText(Utf8(NumberText(rise.RiseRate)));
}

void frmLift::Check1_Click() {
    if (Check1->isChecked()) {
        Frame1->hide();
        for (QWidget* w : std::initializer_list<QWidget*>{Label8, Label9, Label10, Label11, Label12, Label13, cboCement,
                                                          cboCementKG, cboConcreteTemp, txtFinalTemp, txtRiseRate,
                                                          txtT0, txtS})
            w->hide();
        // Set before the window opens, because its constructor receives only the shared data and
        // the platform and no lift number.
        data_.CurrentLift = LiftNumber();
        windows_.Open<frmHeatGeneration>("frmHeatGeneration",
                                         [this] { return new frmHeatGeneration(data_, platform_); });
    } else {
        Frame1->show();
        // A lift that generates no heat keeps its empty frame, as "非発熱体" left it.
        ShowModel(Option1->isChecked());
    }
}

// The lift number is read again here, since another one may have been picked since CurrentLift was
// last set.
void frmLift::DTPicker1_LostFocus() {
    data_.CurrentLift = LiftNumber();
    CheckLiftPlacingDate(data_, data_.CurrentLift, FromQDate(DTPicker1->DateOnLeaving()));
}

// All box checks come before AssignLift, the first call here that is given the shared data, so a
// refused box leaves the data as it was.
void frmLift::cmdOK_Click() {
    struct Box {
        QLineEdit* Edit;
        QLabel* Label;
    };
    // Boxes the user sees must hold a number; a hidden one reads as 0.  The
    // lists the constants are proposed from may be left empty, the
    // constants typed instead.
    const auto refuse = [&](QLineEdit* box, const QLabel* label) {
        RefuseBox(box, UserMessageError(BoxName(label) + "に数値を入力してください。"));
    };
    // A box in view holds a number of its range (the lift table's), one
    // beyond a double among what it refuses.
    const auto refuseBeyond = [&](QLineEdit* box) {
        // isVisibleTo(this) asks whether the box or a parent inside the dialog was hidden,
        // whatever the state of the dialog itself. A box in a hidden Frame1 therefore counts as
        // hidden.
        const std::optional<NumberBoxDeclaration> declared = DeclaredNumberBox(box);
        if (box->isVisibleTo(this) && !declared->Range.Holds(Typed(box->text())))
            RefuseBox(box, UserMessageError(InRangeText(declared->Name, declared->Range)));
    };
    for (const Box& b : {Box{cboCementKG->lineEdit(), Label8}, Box{cboConcreteTemp->lineEdit(), Label9}}) {
        if (!b.Edit->isVisibleTo(this) || b.Edit->text().isEmpty()) continue;
        // Tested before the range, because Typed turns a text that is no number into 0, and the
        // range message would then be judging a value nobody entered.
        if (!TypedNumber(b.Edit->text())) refuse(b.Edit, b.Label);
        refuseBeyond(b.Edit);
    }
    for (const Box& b : {Box{txtFinalTemp, Label10}, Box{txtRiseRate, Label11}, Box{txtT0, Label12}, Box{txtS, Label13}})
        if (b.Edit->isVisibleTo(this) && !TypedNumber(b.Edit->text())) refuse(b.Edit, b.Label);
    // A second pass, after all four texts are known to be numbers: if the final rise is out of
    // range and s is empty, the user hears about s first.
    for (QLineEdit* box : {txtFinalTemp, txtRiseRate, txtT0, txtS}) refuseBeyond(box);
    // A final rise of 999 in the lift table marks a lift of the composite
    // model, and the thermal run tells the model by it alone.
    if (txtFinalTemp->isVisibleTo(this) && !Check1->isChecked() &&
        Typed(txtFinalTemp->text()) == quantity::CompositeMark)
        RefuseBox(txtFinalTemp, UserMessageError(CompositeMarkMessage()));
    LiftInput input;
    input.Lift = LiftNumber();
    input.HeatGenerating = Option1->isChecked();
    input.PlacingDate = FromQDate(DTPicker1->TypedDate());
    // A box in view holds the number checked above; a hidden one holds no
    // input and stores 0 for anything but a number it can.
    input.FinalTemp = TypedNumberOrZero(txtFinalTemp->text());
    input.RiseRate = TypedNumberOrZero(txtRiseRate->text());
    // Hiding does not clear a box. A lift left as non-heat-generating from the start passes t0 = 0
    // and s = 1, the texts Form_Load set, and 0 for the two rise boxes that were never filled.
    input.T0 = TypedNumberOrZero(txtT0->text());
    input.S = TypedNumberOrZero(txtS->text());
    input.CompositeModel = Check1->isChecked();
    AssignLift(data_, input);
    // Reached only if AssignLift raised nothing; an error from it ends the click in the trap, with
    // the dialog still open and its entries intact.
    CloseWithInputTaken(this);
}

// The name is written out because a static method has no label at hand; it has to match what
// BoxName makes of Label10's caption.
std::string frmLift::FinalTempOutOfRangeMessage() { return InRangeText("「終局断熱温度上昇量」", quantity::FinalRise); }

// Only a closing full-width colon is dropped: "単位セメント量：" becomes 「単位セメント量」, while "終局断熱温度上昇量",
// which has none, is just quoted.
std::string frmLift::BoxName(const QLabel* label) {
    QString name = label->text();
    if (name.endsWith(u'：')) name.chop(1);
    return "「" + name.toStdString() + "」";
}

std::string frmLift::CompositeMarkMessage() {
    return "「終局断熱温度上昇量」の 999 は、複合水和発熱モデルのリフトの印です。ほかの値を入力してください。";
}

void frmLift::cmdCancel_Click() { close(); }
