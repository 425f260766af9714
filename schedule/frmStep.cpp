/*
 * Turns an analysis end date and a choice of time intervals into a step table and shows it in the
 * step list. In frmStep the automatic buttons check the dates and build at once, while the manual
 * button opens frmTimeStepCreate, whose OK finds frmStep again through the window registry and
 * builds by the same BuildStepTable. Neither window changes the increments in the shared data: the
 * manual table works on a copy. The end date is loaded when frmStep is created and saved whenever
 * it closes, and closing it also closes the manual table and the list.
 */
#include "frmStep.h"

#include "ScheduleFiles.h"
#include "StepLists.h"
#include "TimeStep.h"
#include "platform/DateBox.h"
#include "platform/DialogKeys.h"
#include "platform/ErrorTraps.h"
#include "platform/GridEdit.h"
#include "platform/InputWindow.h"
#include "platform/NumberFormat.h"
#include "platform/Platform.h"
#include "platform/TextIO.h"
#include "platform/TypedNumber.h"
#include "platform/WindowRegistry.h"
#include "project/FieldFormat.h"
#include "project/ProgramData.h"
#include "project/Quantities.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }
// Gives the members of a control array distinct object names: "cmdAuto" with index 2 becomes
// "cmdAuto_2".
QString Indexed(const char* name, int index) { return QStringLiteral("%1_%2").arg(Utf8(name)).arg(index); }

// The position in these two arrays is also the pattern number that cmdAuto_Click passes to
// BuildTimeStep, so reordering the captions would change what the buttons build.
constexpr const char* kSchemeCaptions[3] = {"普通", "詳細", "超詳細"};
constexpr const char* kSchemeIntervals[3] = {"最大時間間隔48時間", "最大時間間隔24時間", "最大時間間隔12時間"};
constexpr const char* kCompositeManualNote =
    "複合水和発熱モデルを使っている場合は、時間間隔は0.24時間より小さくしてください。";

const char* const kHelpLines[] = {
    "解析ステップの設定を行います。",
    "",
    "",
    "①解析終了日を設定します。",
    "",
    "②「普通」「詳細」「超詳細」のどれかを選択します。",
    "　　　普通……最大時間間隔48時間",
    "　　　詳細……最大時間間隔24時間",
    "　　超詳細……最大時間間隔12時間",
    "",
    "③解析のタイムステップが表示されます。",
    "",
    "",
    "",
    "タイムステップの修正を行うには、Microsoft Excelがインスト－ルされている必要があります。",
    "",
    "",
    "①解析ステップが表示されている画面で「修正」を選んでください。",
    "",
    "②Excelが立ち上がるので、Excel上で確認および修正を行ってください。",
    "　修正は、経過時間のみを修正します。",
    "　その他の項目は表示されていますが解析には関係ありません。",
};

QDate ToQDate(DateTime d) { return QDate(d.Year(), d.Month(), d.Day()); }

}  // namespace

// Returns the highest lift number found on an element, not the number of different lifts: elements
// on lifts 1 and 3 alone give 3. Without an allocated table, or with no elements, it is 0. Taking
// the smaller of ElementCount and the array's bound keeps the subscript valid when the two
// disagree.
int StepWindowLiftCount(const ProgramData& Data) {
    int lifts = 0;
    const int upper = Data.ElementLift.IsAllocated() ? Data.ElementLift.UBound(1) : 0;
    for (int e = 1; e <= std::min(Data.ElementCount, upper); ++e) lifts = std::max(lifts, Data.ElementLift(e));
    return lifts;
}

frmStep::frmStep(ProgramData& Data, Platform& platform, WindowRegistry& windows, QWidget* parent)
    : QWidget(parent, Qt::Window), data_(Data), platform_(platform), windows_(windows) {
    setObjectName("frmStep");
    setWindowTitle(Utf8("解析ステップの設定"));

    auto* menuBar = new QMenuBar(this);
    QAction* mnuHelp = menuBar->addAction(Utf8("ヘルプ"));
    mnuHelp->setObjectName("mnuHelp");

    auto* Label2 = new QLabel(Utf8("ステップ設定"), this);
    Label2->setObjectName("Label2");
    auto* dates = new QGroupBox(this);
    auto* dateGrid = new QGridLayout(dates);
    // The label arrays are indexed by lift number from 1, so the grid row is one less than the
    // index; the end date takes row 10, just below lift 10.
    for (int i = 1; i <= 10; ++i) {
        lblLiftNo[i] = new QLabel(Utf8("打設日（リフト") + QString::number(i) + Utf8("）："), dates);
        lblLiftNo[i]->setObjectName(Indexed("lblLiftNo", i));
        lblData[i] = new QLabel(Utf8("○月○日"), dates);
        lblData[i]->setObjectName(Indexed("lblData", i));
        dateGrid->addWidget(lblLiftNo[i], i - 1, 0, Qt::AlignRight);
        dateGrid->addWidget(lblData[i], i - 1, 1);
    }
    auto* lblEnd = new QLabel(Utf8("解析終了日："), dates);
    lblEnd->setObjectName("lblEnd");
    DTPicker1 = new DateBox(platform_, "解析終了日", dates);
    DTPicker1->setObjectName("DTPicker1");
    dateGrid->addWidget(lblEnd, 10, 0, Qt::AlignRight);
    dateGrid->addWidget(DTPicker1, 10, 1);

    auto* schemes = new QGroupBox(this);
    auto* schemeGrid = new QGridLayout(schemes);
    auto* Label1 = new QLabel(Utf8("タイムステップの自動設定"), schemes);
    Label1->setObjectName("Label1");
    schemeGrid->addWidget(Label1, 0, 0, 1, 2);
    for (int i = 0; i < 3; ++i) {
        cmdAuto[i] = new QPushButton(Utf8(kSchemeCaptions[i]), schemes);
        cmdAuto[i]->setObjectName(Indexed("cmdAuto", i));
        lblMaxInterval[i] = new QLabel(Utf8(kSchemeIntervals[i]), schemes);
        lblMaxInterval[i]->setObjectName(Indexed("lblMaxInterval", i));
        schemeGrid->addWidget(cmdAuto[i], i + 1, 0);
        schemeGrid->addWidget(lblMaxInterval[i], i + 1, 1);
        // The index is captured by value, since the loop variable is gone by the time a button is
        // clicked.
        connect(cmdAuto[i], &QPushButton::clicked, this,
                Trapped(platform_, Trap::RunTimeError, [this, i] { cmdAuto_Click(i); }));
    }
    cmdManual = new QPushButton(Utf8("マニュアル設定"), schemes);
    cmdManual->setObjectName("cmdManual");
    Command1 = new QPushButton(Utf8("水和発熱モデル用"), schemes);
    Command1->setObjectName("Command1");
    schemeGrid->addWidget(cmdManual, 4, 0);
    schemeGrid->addWidget(Command1, 5, 0);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName("cmdCancel");
    // No OK button is named: several buttons here start a build and none of them stands for
    // accepting the window.
    UseDialogKeys(this, nullptr, cmdCancel);

    auto* right = new QVBoxLayout;
    right->addWidget(schemes);
    right->addStretch();
    auto* cancelRow = new QHBoxLayout;
    cancelRow->addStretch();
    cancelRow->addWidget(cmdCancel);
    right->addLayout(cancelRow);
    auto* columns = new QHBoxLayout;
    columns->addWidget(dates);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(Label2);
    layout->addLayout(columns);

    connect(cmdManual, &QPushButton::clicked, this, Trapped(platform_, Trap::RunTimeError, [this] { cmdManual_Click(); }));
    connect(Command1, &QPushButton::clicked, this, Trapped(platform_, Trap::RunTimeError, [this] { Command1_Click(); }));
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(mnuHelp, &QAction::triggered, this, [this] { mnuHelp_Click(); });
    Form_Load();
    // The end date being typed is not yet the end date; one that cannot be
    // read says so in the question.
    new InputWindow(this, platform_, "",
                    {.Held = [this] { return DTPicker1->IsTyping(); },
                     .Note = [this] { return DTPicker1->UnreadTyping(); }},
                    {}, /*asksAtClose=*/false);
}

// Called once, at the end of the controls' construction. It relies on that, since rows it hides
// for absent lifts are not shown again.
void frmStep::Form_Load() {
    for (int i = 0; i < 3; ++i) {
        cmdAuto[i]->setEnabled(true);
        lblMaxInterval[i]->setEnabled(true);
    }
    const std::optional<DateTime> end = LoadEndDate(data_);
    // With the composite model in use the three fixed schemes are switched off; the manual table
    // and Command1 stay available.
    if (data_.CompositeHeatModel == 1)
        for (int i = 0; i < 3; ++i) {
            cmdAuto[i]->setEnabled(false);
            lblMaxInterval[i]->setEnabled(false);
        }
    // Writes to the shared data, so opening this window renews the lift count for other users of
    // it too.
    data_.LiftCount = StepWindowLiftCount(data_);
    const auto& lift = data_.LiftData;
    // There are ten pairs of labels, so lifts beyond the tenth get no row.
    for (int i = 1; i <= std::min(data_.LiftCount, 10); ++i) {
        // Columns 2 and 3 of the lift table hold the month and day. The allocation test comes
        // first and the bounds after it, so that a missing or smaller table is not subscripted;
        // such a lift is formatted from 0 and 0.
        const bool held = lift.IsAllocated() && lift.Rank() == 2 && lift.UBound(1) >= i && lift.UBound(2) >= 3;
        const double month = held ? lift(i, 2) : 0, day = held ? lift(i, 3) : 0;
        lblData[i]->setText(QString::fromStdString(FormatRight(month, "##", 2) + "月" + FormatRight(day, "##", 2) + "日"));
    }
    // With three lifts, rows 4 to 10 disappear; with ten or more the loop does not run.
    for (int i = data_.LiftCount + 1; i <= 10; ++i) {
        lblLiftNo[i]->hide();
        lblData[i]->hide();
    }
    // A saved end date wins; the default is worked out only when LoadEndDate returns none.
    DTPicker1->setDate(ToQDate(end ? *end : DefaultEndDate(data_, platform_.Today())));
}

// Used for checking and building, and takes the box's TypedDate. closeEvent saves date() instead,
// after dropping any unfinished typing.
DateTime frmStep::EndDate() const {
    const QDate d = DTPicker1->TypedDate();
    return DateTime::FromDate(d.year(), d.month(), d.day());
}

// The click handlers call this before building or opening anything, so an error raised here ends
// the click in its trap with the step list untouched.
void frmStep::CheckEndDate() const { CheckPlacingDates(data_, EndDate()); }

// Does no date check of its own. The intervals are a parameter, not read from the shared data, so
// that the manual table can build from values that are not yet in use.
void frmStep::BuildStepTable(int pattern, const Array<double>& intervals) {
    // Shown, not yet in use: the list's "O K" puts it into use.
    BuiltStepTable built = BuildTimeStep(data_, EndDate(), pattern, intervals);
    // A list already there is refilled; otherwise the factory below makes one from the same table.
    // `built` can be moved in either place, so both calls must keep using the same window name, or
    // the factory could receive a table already emptied.
    if (auto* list = windows_.Find<frmStepList>("frmStepList")) list->ShowBuilt(std::move(built));
    windows_.Open<frmStepList>("frmStepList", [this, &built] {
        return new frmStepList(data_, platform_, windows_, windows_.Owner(), std::move(built));
    });
}

// The button's index, 0 to 2, goes through unchanged as the pattern.
void frmStep::cmdAuto_Click(int Index) {
    CheckEndDate();
    BuildStepTable(Index, data_.StepInterval);
}

void frmStep::Command1_Click() {
    CheckEndDate();
    BuildStepTable(StepScheme::CompositeModel, data_.StepInterval);
}

// The note on short intervals is only a message: the table opens after it either way.
void frmStep::cmdManual_Click() {
    CheckEndDate();
    if (data_.CompositeHeatModel == 1) platform_.MsgBox(kCompositeManualNote);
    // The registry's owner is passed as parent instead of this window, so Qt does not close or
    // delete the table along with frmStep; closeEvent has to see to it.
    windows_.Open<frmTimeStepCreate>(
        "frmTimeStepCreate", [this] { return new frmTimeStepCreate(data_, platform_, windows_, windows_.Owner()); });
}

void frmStep::mnuHelp_Click() {
    std::string text;
    for (std::size_t i = 0; i < std::size(kHelpLines); ++i) {
        if (i > 0) text += "\r";
        text += kHelpLines[i];
    }
    platform_.MsgBox(text);
}

void frmStep::closeEvent(QCloseEvent* event) {
    // The manual table with the increments typed in it, then the date being
    // typed, each asked about (platform/InputWindow.h); the table shown in
    // the list goes unasked, as the list says: nothing was confirmed.
    QWidget* manual = windows_.Find("frmTimeStepCreate");
    // The order of the tests is the order of the questions. close() returns false if the manual
    // table stays open, and the date question is then skipped. If the user declines the date
    // question, this window stays although the manual table has already closed.
    if ((manual && manual->isVisible() && !manual->close()) || !InputWindow::Of(this)->MayDrop()) {
        event->ignore();
        return;
    }
    // Comes after both questions, so a close that is called off leaves the list on screen.
    if (QWidget* list = windows_.Find("frmStepList"); list && list->isVisible()) list->close();
    // A date being typed goes, as its Cancel promises: the end date is the
    // one the box held, and it outlives the window, whichever way it closes.
    DTPicker1->DropTyping();
    // Trapped because a Qt event handler must not let an exception escape. The window still closes
    // when saving the date fails.
    RunInTrap(platform_, Trap::RunTimeError, [this] {
        const QDate end = DTPicker1->date();
        SaveEndDate(data_, DateTime::FromDate(end.year(), end.month(), end.day()));
    });
    QWidget::closeEvent(event);
}

// ---- frmTimeStepCreate ------------------------------------------------------------

frmTimeStepCreate::frmTimeStepCreate(ProgramData& Data, Platform& platform, WindowRegistry& windows, QWidget* parent)
    : QWidget(parent, Qt::Window), data_(Data), platform_(platform), windows_(windows) {
    setObjectName("frmTimeStepCreate");
    setWindowTitle(Utf8("タイムステップのマニュアル設定"));
    auto* Label1 = new QLabel(Utf8("24ステップまでの時間増分を入力してください。"), this);
    Label1->setObjectName("Label1");
    auto* Label2 = new QLabel(Utf8("24ステップ以降は、最終の時間増分で増えます。"), this);
    Label2->setObjectName("Label2");
    auto* Label3 = new QLabel(Utf8("リフトが新たに打設された場合には、１ステップ"), this);
    Label3->setObjectName("Label3");
    auto* Label4 = new QLabel(Utf8("からの時間増分で増えます。"), this);
    Label4->setObjectName("Label4");

    MSFlexGrid1 = new GridEdit(platform_, this);
    MSFlexGrid1->setObjectName("MSFlexGrid1");
    MSFlexGrid1->SetShape(24, {Utf8("時間増分(hour)")}, Utf8("ステップ"));
    QStringList rows;
    for (int n = 1; n <= 24; ++n) rows << QStringLiteral("Step. ") + QString::fromStdString(NumberText(n));
    MSFlexGrid1->SetRowTitles(rows);
    // Sizes are in twips, 1/1440 of an inch: a row of 300 is 15 points high.
    MSFlexGrid1->SetRowHeightTwips(300);
    MSFlexGrid1->SetColumnWidthTwips(-1, 1500);
    MSFlexGrid1->SetColumnWidthTwips(0, 1800);
    // The increments typed stay in the cells until "O K" takes them: a table
    // closed without it leaves the increments held as they were.
    MSFlexGrid1->SetColumnRule(0, {.Format = [](double v) { return QString::fromStdString(FormatNumber(v, "0.0")); },
                                   .Store = [](int, double) {},
                                   .Declared = [](int row) {
                                       // Grid rows count from 0 and steps from 1, so the first row
                                       // is named as step 1, the same numbering the messages below
                                       // use.
                                       return NumberBoxDeclaration{StepIncrementName(row + 1), IncrementRange()};
                                   }});
    MSFlexGrid1->SetKeyPressColumn(0);
    // The increments held, which a row not typed keeps.
    for (int n = 1; n <= 24; ++n)
        if (Data.StepInterval(n) > 0)
            MSFlexGrid1->SetCellText(n - 1, 0, QString::fromStdString(FormatNumber(Data.StepInterval(n), "0.0")));
    MSFlexGrid1->setCurrentCell(0, 0);
    // The height stops at 520 and the rest is scrolled to; the scroll bar's width is added so that
    // it does not take room from the columns.
    MSFlexGrid1->setFixedSize(MSFlexGrid1->ContentSize().boundedTo(QSize(2000, 520)) +
                              QSize(MSFlexGrid1->verticalScrollBar()->sizeHint().width(), 0));

    cmdOK = new QPushButton(QStringLiteral("O K"), this);
    cmdOK->setObjectName("cmdOK");
    // Its close box builds nothing: Esc is that.
    UseDialogKeys(this, cmdOK, nullptr);
    // Created after the grid because it is handed the grid to watch. It stands behind the question
    // that can make close() return false in frmStep::closeEvent.
    guard_ = new TypedCellsGuard(this, platform_, {MSFlexGrid1}, "O K", {});
    auto* layout = new QVBoxLayout(this);
    for (QLabel* label : {Label1, Label2, Label3, Label4}) layout->addWidget(label);
    layout->addWidget(MSFlexGrid1, 0, Qt::AlignHCenter);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(cmdOK);
    layout->addLayout(row);
    connect(cmdOK, &QPushButton::clicked, this, Trapped(platform_, Trap::RunTimeError, [this] { cmdOK_Click(); }));
}

// The cells' declaration and the refusal text both take the range from here, so what is refused
// and what the message says cannot drift apart.
FieldRange frmTimeStepCreate::IncrementRange() { return quantity::StepIncrement; }

std::string frmTimeStepCreate::OutOfRangeMessage(int step) {
    return InRangeText(StepIncrementName(step), IncrementRange());
}

std::string frmTimeStepCreate::NotANumberMessage(int step) { return NotANumberText(StepIncrementName(step)); }

// Does not store the increments: they travel as an argument to frmStep, and the copy held in the
// shared data stays as it was.
void frmTimeStepCreate::cmdOK_Click() {
    // A value still in the box counts as typed; a refused one keeps the table open.
    if (!MSFlexGrid1->FinishEdit()) return;
    // Looked up at each click instead of being kept as a pointer, which could outlive the window
    // it points to.
    auto* step = windows_.Find<frmStep>("frmStep");
    if (!step) throw UserMessageError(StepWindowClosedMessage, "", MsgIcon::Exclamation);
    // The table builds with what it shows, read by the grammar its cells
    // took it by; a row never typed (empty) keeps the increment held.  The
    // table stays open under the step list, with its rows, until the list's
    // "O K" puts the schedule into use.
    Array<double> intervals = data_.StepInterval;
    // Rows 0 to 23 fill intervals 1 to 24. If step 1 shows "0.5" and step 2 is empty, intervals(1)
    // becomes 0.5 and intervals(2) keeps the held value. What counts is the text with its one
    // decimal: a held 1.22 shown as "1.2" goes in as 1.2.
    for (int row = 0; row < MSFlexGrid1->rowCount(); ++row)
        if (const std::optional<double> shown = TypedNumber(MSFlexGrid1->CellText(row, 0))) intervals(row + 1) = *shown;
    step->BuildStepTable(StepScheme::Manual, intervals);
}
