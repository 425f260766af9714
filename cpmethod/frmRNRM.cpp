/*
 * Collects three restraint coefficients for each lift on tab pages and saves them when they pass a
 * joint check. The constructor creates pages up to MaxLift, and Form_Load enables those below
 * LiftCount. cmdCalcR_Click puts the current page and the structure type into the data block, then
 * opens the chart window, whose OK comes back through SetCoefficientTexts. cmdOK_Click reads the
 * boxes into rows, and either leads the user to the faulty box or saves and closes.
 */
#include "frmRNRM.h"

#include "RestraintCoefficientFile.h"
#include "frmCalcRNRM.h"
#include "frmExternal.h"
#include "platform/ErrorTraps.h"
#include "platform/HelpEndMenuBar.h"
#include "platform/InputWindow.h"
#include "platform/OkCancelRow.h"
#include "platform/TypedNumber.h"
#include "platform/WindowRegistry.h"
#include "project/ProgramData.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const char* const kHelp =
    "ＣＰ法により温度応力を計算するためには、岩盤や地盤などの拘束体が\r"
    "マスコンクリ－ト構造物を拘束する効果を表す外部拘束係数が必要になります。\r\r\r"
    "外部拘束係数は、平成11年度コンクリ－ト標準示方書[施行編]pp.32-33の図より読みとります。\r\r\r"
    "図は、横軸がL/H、縦軸は、Ec/Erとなっています。\r"
    "　　Ｌ：マスコンクリ－ト構造物の底面の長さ(m)\r"
    "　　Ｈ：マスコンクリ－ト構造物の高さ(m)\r"
    "　　Ec：材齢28におけるコンクリ－トのヤング係数\r"
    "　　Er：拘束体のヤング係数\r\r"
    "L/HとEc/Erの算出については、説明図を参考にしてください。\r"
    "L/HとEc/Erを入力することにより外部拘束係数を計算することもできます。\r\r"
    "壁状構造物のフ－チング部分は、スラブ状構造物の外部拘束係数を用います。";

// "リフト１" .. "リフト２０": the lift number in full-width digits.
QString PageCaption(int lift) {
    // Each ASCII digit is moved by its distance from '0' into the full-width range, so 12 becomes
    // "１２".
    QString digits = QString::number(lift);
    for (QChar& c : digits) c = QChar(c.unicode() - u'0' + u'０');
    return QString::fromUtf8("リフト") + digits;
}

}  // namespace

frmRNRM::frmRNRM(ProgramData& Data, Platform& platform, WindowRegistry& windows, QWidget* parent)
    : QWidget(parent, Qt::Dialog), data_(Data), platform_(platform), windows_(windows) {
    setObjectName("frmRNRM");
    setWindowTitle(QString::fromUtf8("外部拘束係数の入力"));
    auto* layout = new QVBoxLayout(this);
    const HelpEndMenuBar menus = MakeHelpEndMenuBar(this);
    layout->setMenuBar(menus.Bar);

    auto* Label2 = new QLabel(QString::fromUtf8("外部拘束係数を入力してください。"), this);
    Label2->setObjectName("Label2");
    layout->addWidget(Label2);

    // One page a lift up to the largest section the program holds.
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName("SSTab1");
    SSTab1->setUsesScrollButtons(true);
    // At least one page is made even when MaxLift is 0, so boxes_[0] exists.
    const int pages = std::max(data_.MaxLift, 1);
    boxes_.resize(static_cast<std::size_t>(pages));
    const char* const names[3] = {"txtRN", "txtRM1", "txtRM2"};
    const char* const captions[3] = {"軸拘束係数：", "曲げ拘束係数１：", "曲げ拘束係数２："};
    for (int i = 0; i < pages; ++i) {
        auto* page = new QWidget(SSTab1);
        auto* form = new QFormLayout(page);
        for (int k = 0; k < 3; ++k) {
            auto* box = new QLineEdit(page);
            // Object names count pages from 0 while captions and box names count lifts from 1:
            // txtRN_0 is on the page "リフト１".
            box->setObjectName(QStringLiteral("%1_%2").arg(names[k]).arg(i));
            form->addRow(QString::fromUtf8(captions[k]), box);
            DeclareNumberBox(box, RestraintBoxName(i + 1, k), RestraintRange());
            boxes_[i][k] = box;
        }
        SSTab1->addTab(page, PageCaption(i + 1));
    }
    layout->addWidget(SSTab1);

    auto* Label1 = new QLabel(QString::fromUtf8("L/H, Ec/Er を入力することにより自動的に計算することもできます。"), this);
    Label1->setObjectName("Label1");
    layout->addWidget(Label1);
    auto* calcRow = new QHBoxLayout;
    const char* const calcCaptions[3] = {"スラブ状構造物", "壁状構造物（１層目）", "壁状構造物（２層以降）"};
    for (int index = 0; index < 3; ++index) {
        auto* button = new QPushButton(QString::fromUtf8(calcCaptions[index]), this);
        button->setObjectName(QStringLiteral("cmdCalcR_%1").arg(index));
        calcRow->addWidget(button);
        // The captured index becomes the structure type: 0 for a slab, 1 for a wall's first layer,
        // 2 for its later layers. The order of the captions is therefore fixed.
        connect(button, &QPushButton::clicked, this,
                Trapped(platform, Trap::RunTimeError, [this, index] { cmdCalcR_Click(index); }));
    }
    layout->addLayout(calcRow);

    const OkCancelRow buttons = MakeOkCancelRow(this, QStringLiteral("OK"));
    new TypedBoxesGuard(this, platform, buttons.cmdOK->text().toStdString());
    cmdOK = buttons.cmdOK;
    cmdOK->setAutoDefault(true);
    layout->addLayout(buttons.Row);

    // Enter: RN -> RM1 -> RM2 -> the next lift's RN, after the last lift OK.
    for (int i = 0; i < pages; ++i) {
        connect(boxes_[i][0], &QLineEdit::returnPressed, this, [this, i] { boxes_[i][1]->setFocus(Qt::TabFocusReason); });
        connect(boxes_[i][1], &QLineEdit::returnPressed, this, [this, i] { boxes_[i][2]->setFocus(Qt::TabFocusReason); });
        connect(boxes_[i][2], &QLineEdit::returnPressed, this, [this, i] {
            // LiftCount is read at each key press. With three lifts, Enter in the last box of page
            // index 1 goes on to index 2, and from index 2 to OK; the pages beyond are disabled
            // and must not be entered.
            if (i < data_.LiftCount - 1) {
                SSTab1->setCurrentIndex(i + 1);
                boxes_[i + 1][0]->setFocus(Qt::TabFocusReason);
            } else {
                cmdOK->setFocus(Qt::TabFocusReason);
            }
        });
    }
    // Connected after the pages are added, because adding the first tab already emits
    // currentChanged. The range test also covers the -1 that Qt sends when no page is current.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int page) {
        if (page >= 0 && page < static_cast<int>(boxes_.size())) boxes_[page][0]->setFocus(Qt::TabFocusReason);
    });

    const auto ok = Trapped(platform, Trap::RunTimeError, [this] { cmdOK_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, ok);
    connect(menus.mnuOK, &QAction::triggered, this, ok);
    connect(buttons.cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(menus.mnuCancel, &QAction::triggered, this, [this] { cmdCancel_Click(); });
    connect(menus.mnuHelp, &QAction::triggered, this, Trapped(platform, Trap::RunTimeError, [this] { mnuHelp_Click(); }));
    Form_Load();
}

void frmRNRM::Form_Load() {
    // Pages past the section's lifts stay in the tab bar but are disabled, and cmdOK_Click does
    // not read them.
    for (int i = 0; i < SSTab1->count(); ++i) SSTab1->setTabEnabled(i, i < data_.LiftCount);
    SSTab1->setCurrentIndex(0);
}

// Both values must be in the data block before the chart window is created, since its Form_Load
// reads them there.
void frmRNRM::cmdCalcR_Click(int index) {
    data_.RNRMTab = SSTab1->currentIndex();
    data_.StructureType = index;
    // Loaded afresh for each button: the structure type is read at load.
    if (QWidget* open = windows_.Find("frmCalcRNRM")) {
        open->close();
        delete open;
    }
    // The chart window may outlive this one; then its OK has nowhere to go.
    auto take = [self = QPointer<frmRNRM>(this)](int page, const std::array<QString, 3>& texts) {
        if (self) self->SetCoefficientTexts(page, texts);
    };
    windows_.Open<frmCalcRNRM>("frmCalcRNRM", [this, take] { return new frmCalcRNRM(data_, platform_, take); });
}

void frmRNRM::SetCoefficientTexts(int page, const std::array<QString, 3>& texts) {
    // A page outside the boxes is ignored without a message; the number was taken from
    // currentIndex() when the chart window was opened.
    if (page < 0 || page >= static_cast<int>(boxes_.size())) return;
    for (int k = 0; k < 3; ++k) boxes_[page][k]->setText(texts[k]);
}

// All lifts are gathered before the check, so a fault in any one of them leaves the file unwritten
// and the window open.
void frmRNRM::cmdOK_Click() {
    std::vector<RestraintRow> lifts;
    for (int i = 0; i < data_.LiftCount && i < static_cast<int>(boxes_.size()); ++i) {
        RestraintRow row;
        for (int k = 0; k < 3; ++k) {
            const QString text = boxes_[i][k]->text();
            const std::optional<double> typed = TypedNumber(text);
            // Three facts are kept for each box, because Value alone cannot tell a typed 0 from
            // text that is no number: both give 0, but Number is true just for the first.
            row[k].Empty = text.isEmpty();
            row[k].Value = typed.value_or(0);
            row[k].Number = typed.has_value();
        }
        lifts.push_back(row);
    }
    if (const RestraintFault fault = FindRestraintFault(lifts); fault.Problem != RestraintProblem::None) {
        // The page and the box the message is about, ready for a correction.
        SSTab1->setCurrentIndex(fault.Lift - 1);
        QLineEdit* box = boxes_[fault.Lift - 1][fault.Coef];
        // The focus is set after the page change, whose currentChanged handler moves it to the RN
        // box of the new page.
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        platform_.MsgBox(RestraintFaultMessage(fault), MsgIcon::Critical);
        return;
    }
    // An error thrown while saving skips the close, so the typed coefficients remain in the
    // window.
    SaveRestraintCoefficients(data_.ProjectBase, lifts);
    CloseWithInputTaken(this);
}

void frmRNRM::cmdCancel_Click() { close(); }

void frmRNRM::mnuHelp_Click() {
    // The figure is opened first, so it is already there when the text that refers to it appears.
    windows_.Open<frmExternal>("frmExternal", [this] { return new frmExternal(data_); });
    platform_.MsgBox(kHelp);
}
