/*
 * Turns a typed L/H and Ec/Er into the three restraint coefficients and hands their texts to a
 * callback. The constructor builds the widgets and ends in Form_Load, which copies the structure
 * type and target page from the data block, fills the three tables and declares the range of the
 * boxes. cmdCalc_Click checks both ratios, Calculate interpolates and keeps the sets for first and
 * later lifts in result_, and ShowCoefficients writes the set chosen by the option buttons. OK
 * passes on the box texts rather than result_, so a coefficient typed over by hand is the one that
 * counts.
 */
#include "frmCalcRNRM.h"

#include "RestraintCoefficientFile.h"
#include "platform/ErrorTraps.h"
#include "platform/HelpEndMenuBar.h"
#include "platform/InputWindow.h"
#include "platform/OkCancelRow.h"
#include "platform/RunTime.h"
#include "platform/TypedNumber.h"
#include "project/ProgramData.h"

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

QString Utf8(const std::string& s) { return QString::fromStdString(s); }

QLabel* NamedLabel(const char* name, const char* caption, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setObjectName(name);
    return label;
}

// A cell of the fixed row or column: grey, as a grid's headings.
QTableWidgetItem* FixedCell(const QString& text) {
    // Has no parent and is not deleted here: QTableWidget::setItem takes ownership of the item.
    auto* item = new QTableWidgetItem(text);
    item->setBackground(QColor(224, 224, 224));
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

}  // namespace

// Form_Load must stay the last call, since it uses the boxes, tables, options and Frame3 created
// above it.
frmCalcRNRM::frmCalcRNRM(ProgramData& Data, Platform& platform, CoefficientTaker take, QWidget* parent)
    : QWidget(parent, Qt::Window), data_(Data), platform_(platform), take_(std::move(take)) {
    setObjectName("frmCalcRNRM");
    setWindowTitle(QString::fromUtf8("外部拘束係数の自動計算"));
    auto* layout = new QVBoxLayout(this);
    const HelpEndMenuBar menus = MakeHelpEndMenuBar(this);
    layout->setMenuBar(menus.Bar);

    auto* top = new QHBoxLayout;
    auto* Frame1 = new QGroupBox(QString::fromUtf8("L/H, Ec/Erの入力"), this);
    Frame1->setObjectName("Frame1");
    auto* input = new QGridLayout(Frame1);
    txtLH = new QLineEdit(Frame1);
    txtLH->setObjectName("txtLH");
    txtEcEr = new QLineEdit(Frame1);
    txtEcEr->setObjectName("txtEcEr");
    input->addWidget(NamedLabel("Label1", "L/H", Frame1), 0, 0);
    input->addWidget(txtLH, 0, 1);
    input->addWidget(NamedLabel("Label2", "Ec/Er", Frame1), 1, 0);
    input->addWidget(txtEcEr, 1, 1);
    auto* cmdCalc = new QPushButton(QString::fromUtf8("外部拘束係数の計算"), Frame1);
    cmdCalc->setObjectName("cmdCalc");
    input->addWidget(cmdCalc, 2, 0, 1, 2);
    top->addWidget(Frame1);

    auto* Frame2 = new QGroupBox(QString::fromUtf8("外部拘束係数"), this);
    Frame2->setObjectName("Frame2");
    auto* output = new QGridLayout(Frame2);
    const char* const names[3] = {"Label3", "Label4", "Label5"};
    const char* const captions[3] = {"軸拘束係数　RN", "曲げ拘束係数　RM1", "曲げ拘束係数　RM2"};
    // Index k means RN, RM1, RM2 here, in the chart tables, in result_ and in the array given to
    // take_; a change of order has to be made in all of them.
    for (int k = 0; k < 3; ++k) {
        txtRNRM[k] = new QLineEdit(Frame2);
        txtRNRM[k]->setObjectName(QStringLiteral("txtRNRM_%1").arg(k));
        output->addWidget(NamedLabel(names[k], captions[k], Frame2), k, 0);
        output->addWidget(txtRNRM[k], k, 1);
    }
    top->addWidget(Frame2);

    Frame3 = new QGroupBox(QString::fromUtf8("スラブ状構造物をリフトに分けて打ち込む場合"), this);
    Frame3->setObjectName("Frame3");
    auto* options = new QVBoxLayout(Frame3);
    Option1 = new QRadioButton(QString::fromUtf8("第１リフト"), Frame3);
    Option1->setObjectName("Option1");
    Option2 = new QRadioButton(QString::fromUtf8("第２リフト以降"), Frame3);
    Option2->setObjectName("Option2");
    auto* group = new QButtonGroup(this);
    group->addButton(Option1);
    group->addButton(Option2);
    options->addWidget(Option1);
    options->addWidget(Option2);
    top->addWidget(Frame3);
    layout->addLayout(top);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName("SSTab1");
    const char* const pages[3] = {"軸拘束係数(RN)", "曲げ拘束係数(RM1)", "曲げ拘束係数(RM2)"};
    for (int k = 0; k < 3; ++k) {
        MSFlexGrid1[k] = new QTableWidget(SSTab1);
        MSFlexGrid1[k]->setObjectName(QStringLiteral("MSFlexGrid1_%1").arg(k));
        MSFlexGrid1[k]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        MSFlexGrid1[k]->horizontalHeader()->hide();
        MSFlexGrid1[k]->verticalHeader()->hide();
        SSTab1->addTab(MSFlexGrid1[k], QString::fromUtf8(pages[k]));
    }
    layout->addWidget(SSTab1, 1);

    const OkCancelRow buttons = MakeOkCancelRow(this, QStringLiteral("OK"));
    new TypedBoxesGuard(this, platform, buttons.cmdOK->text().toStdString());
    layout->addLayout(buttons.Row);

    connect(txtLH, &QLineEdit::returnPressed, this, [this] { txtEcEr->setFocus(Qt::TabFocusReason); });
    connect(txtEcEr, &QLineEdit::returnPressed, this, [cmdCalc] { cmdCalc->setFocus(Qt::TabFocusReason); });
    connect(cmdCalc, &QPushButton::clicked, this, Trapped(platform, Trap::RunTimeError, [this] { cmdCalc_Click(); }));
    // clicked comes from the user's action and not from setChecked, so the preset made in
    // Form_Load does not run Option_Click.
    connect(Option1, &QRadioButton::clicked, this, [this] { Option_Click(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Option_Click(); });
    // One trapped handler serves both the button and the menu item, so an error raised by the
    // checks in cmdOK_Click is treated alike on either way.
    const auto ok = Trapped(platform, Trap::RunTimeError, [this] { cmdOK_Click(); });
    connect(buttons.cmdOK, &QPushButton::clicked, this, ok);
    connect(menus.mnuOK, &QAction::triggered, this, ok);
    connect(buttons.cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(menus.mnuCancel, &QAction::triggered, this, [this] { cmdCancel_Click(); });
    connect(menus.mnuHelp, &QAction::triggered, this, [this] { mnuHelp_Click(); });
    resize(760, 560);
    Form_Load();
}

// Structure type and page are copied once, so a later change of them in the data block does not
// redirect a window already open.
void frmCalcRNRM::Form_Load() {
    // The type is used as an index into the chart arrays, hence the limits: -1 becomes 0 and 5
    // becomes 2.
    structureType_ = std::clamp(data_.StructureType, 0, 2);
    page_ = data_.RNRMTab;
    for (int k = 0; k < 3; ++k) FillChart(k);
    SSTab1->setCurrentIndex(0);
    Option1->setChecked(true);
    CoefCalculated = 0;
    // Wall-like structures have no later-lift set.
    if (structureType_ != 0) Frame3->hide();
    // The ratios the charts are read at: L/H from the charts' first column
    // (a slab's beyond the last takes the last, up to a structure's
    // proportions), Ec/Er from a rigid base to the charts' last row.
    const double firstLH = data_.RNRMChartLoaded ? FirstChartLH(data_, structureType_) : 0;
    // The lower limit is never negative, and it is 0 when no charts are loaded; the message still
    // quotes firstLH as read.
    DeclareNumberBox(txtLH, "L/H", Between(std::max(firstLH, 0.0), kLargestLH), LHBelowChartMessage(firstLH));
    DeclareNumberBox(txtEcEr, "Ec/Er", Between(0, kLargestEcEr), EcErMessage, EcErBeyondChartMessage());
    // The coefficients shown, computed or typed over, are those of the lift
    // the window was opened for, held to the range of its boxes.
    for (int k = 0; k < 3; ++k) DeclareNumberBox(txtRNRM[k], RestraintBoxName(page_ + 1, k), RestraintRange());
}

// The grid is one row and one column larger than the chart: index 0 holds the headings, so grid
// cell (r, c) shows chart value (r, c), both counted from 1.
void frmCalcRNRM::FillChart(int coef) {
    QTableWidget* grid = MSFlexGrid1[coef];
    const int rows = data_.RNRMChartRowCount;
    // IsAllocated is tested before the element is read; without charts n is 0 and just the heading
    // column remains.
    const int n = data_.RNRMChartColumnCount.IsAllocated() ? data_.RNRMChartColumnCount(structureType_, coef) : 0;
    grid->setRowCount(rows + 1);
    grid->setColumnCount(n + 1);
    grid->setItem(0, 0, FixedCell(QStringLiteral("Ec/Er")));
    // The L/H headings go through single precision and seven digits, so the tail digits of a
    // double do not show.
    for (int c = 1; c <= n; ++c)
        grid->setItem(0, c, FixedCell(QString::number(static_cast<float>(data_.RNRMChartLH(c, structureType_, coef)), 'g', 7)));
    for (int r = 1; r <= rows; ++r) {
        // The Ec/Er heading is worked out from the row number, not read from the chart data: row 1
        // gives 50, row 2 gives 48 and row 26 gives 0. Charts with another step or order would
        // need this formula changed.
        grid->setItem(r, 0, FixedCell(QStringLiteral(" %1").arg(50 - 2 * (r - 1))));
        for (int c = 1; c <= n; ++c) {
            // The boxes are filled through the same RestraintText, so a coefficient reads alike in
            // table and box.
            auto* item = new QTableWidgetItem(Utf8(RestraintText(data_.RNRMChartValue(r, c, structureType_, coef))));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
    }
    // Sizing measures the cell contents, so it has to follow the filling.
    grid->resizeColumnsToContents();
    grid->resizeRowsToContents();
}

std::string frmCalcRNRM::LHBelowChartMessage(double firstLH) {
    return "L/Hが外部拘束係数算出図の範囲（" + QString::number(static_cast<float>(firstLH), 'g', 7).toStdString() +
           " 以上）を下回っています。\r外部拘束係数の表を参考にマニュアルで設定してください。";
}

// L/H is checked completely before Ec/Er, so with both wrong the user hears of L/H first. The
// checks rely on refuse not returning: *lh and *ecEr are read afterwards without another test.
void frmCalcRNRM::cmdCalc_Click() {
    // A ratio no structure has is refused at its box before anything is
    // computed: read as 0 or below the charts it would extrapolate to
    // coefficients no analysis can use (L/H 0.1 of a wall gives 0.01 for
    // all three).  Ec/Er 0 (a rigid base) is a row of the charts.
    const std::optional<double> lh = TypedNumber(txtLH->text());
    const std::optional<double> ecEr = TypedNumber(txtEcEr->text());
    const double firstLH = data_.RNRMChartLoaded ? FirstChartLH(data_, structureType_) : 0;
    // The old result is dropped before the refusal. With CoefCalculated back at 0, a click on a
    // lift option cannot bring back coefficients that belong to earlier ratios.
    auto refuse = [this](QLineEdit* box, const std::string& message) {
        result_ = {};
        CoefCalculated = 0;
        for (QLineEdit* shown : txtRNRM) shown->clear();
        RefuseBox(box, UserMessageError(message));
    };
    if (!lh) refuse(txtLH, LHNotANumberMessage);
    // Written as a negated comparison so that a NaN, for which every ordered comparison is false,
    // is refused too; the upper limit below is tested the same way.
    if (!(*lh > 0)) refuse(txtLH, LHMessage);
    // A ratio beyond what any structure has (a typed "1e309" among them),
    // which a slab's chart would take as its last column without a word;
    // refused before the charts read it at single precision.
    const std::optional<NumberBoxDeclaration> declaredLH = DeclaredNumberBox(txtLH);
    if (!(*lh <= declaredLH->Range.High)) refuse(txtLH, declaredLH->RefusalOf(*lh));
    // The typed ratio is rounded to single precision before the comparison: with a first column of
    // 1, a typed 0.9999999999 becomes 1 and passes.
    if (static_cast<float>(*lh) < firstLH) refuse(txtLH, LHBelowChartMessage(firstLH));
    if (!ecEr) refuse(txtEcEr, EcErNotANumberMessage);
    const std::optional<NumberBoxDeclaration> declaredEcEr = DeclaredNumberBox(txtEcEr);
    if (!declaredEcEr->Range.Holds(*ecEr)) refuse(txtEcEr, declaredEcEr->RefusalOf(*ecEr));
    Calculate(*lh, *ecEr);
}

// The boxes are filled before the message appears, so the user sees the coefficients it refers to.
// A message does not stop the result from counting as calculated.
void frmCalcRNRM::Calculate(double lh, double ecEr) {
    result_ = InterpolateRestraint(data_, structureType_, lh, ecEr);
    ShowCoefficients();
    CoefCalculated = 1;
    if (!result_.Message.empty()) platform_.MsgBox(result_.Message, MsgIcon::Exclamation);
}

// Both lift sets are already in result_, so changing the option needs no new interpolation.
void frmCalcRNRM::ShowCoefficients() {
    const std::array<double, 3>& shown = Option1->isChecked() ? result_.First : result_.Later;
    for (int k = 0; k < 3; ++k) {
        // Computed counts the leading coefficients that are valid. With Computed 2 and a message,
        // RN and RM1 are written and RM2 is emptied; with Computed 2 and no message, RM2 keeps its
        // text.
        if (k < result_.Computed) txtRNRM[k]->setText(Utf8(RestraintText(shown[k])));
        else if (!result_.Message.empty()) txtRNRM[k]->clear();
    }
}

// Before a calculation a click leaves typed text alone; after one it overwrites the computed
// boxes, hand-typed changes included.
void frmCalcRNRM::Option_Click() {
    if (CoefCalculated == 1) ShowCoefficients();
}

void frmCalcRNRM::cmdOK_Click() {
    // Nothing computed nor typed, or what no lift holds, is refused here:
    // handed on, it would replace what the lift's boxes held.
    for (QLineEdit* shown : txtRNRM) CheckedNumber(shown);
    // The page is the one remembered in Form_Load, whichever tab the other window shows by now.
    if (take_) take_(page_, {txtRNRM[0]->text(), txtRNRM[1]->text(), txtRNRM[2]->text()});
    CloseWithInputTaken(this);
}

void frmCalcRNRM::cmdCancel_Click() { close(); }

void frmCalcRNRM::mnuHelp_Click() {
    std::string text = "L/H および Ec/Er を入力することにより外部拘束係数を自動で計算します。";
    // The remark on later lifts is added for type 0 alone, the type for which Frame3 with the lift
    // options stays in view.
    if (structureType_ == 0)
        text += "\r\rスラブ状構造物でリフトに分けて打ち込む場合の２リフト目以降の\r"
                "外部拘束係数は、RN, RM1,RM2ともに0.8倍したものを用います。\r";
    platform_.MsgBox(text);
}
