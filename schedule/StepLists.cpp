/*
 * Shows the step table and the adiabatic temperature rise in two read-only windows whose O K
 * button moves the work flow on. The step list shows either a freshly built table, kept in built_
 * until it is accepted, or the one in the data block; accepting a built table puts it into use,
 * and closing the window otherwise drops it. The grids take no copy of the numbers: their cell
 * functions refer to the arrays, which must therefore outlive the grid's use of them.
 */
#include "StepLists.h"

#include "platform/DialogKeys.h"
#include "platform/ErrorTraps.h"
#include "platform/InputWindow.h"
#include "platform/NumberFormat.h"
#include "platform/Platform.h"
#include "platform/ReadOnlyTable.h"
#include "platform/TextIO.h"
#include "platform/WindowRegistry.h"
#include "project/FieldFormat.h"
#include "project/ProgramData.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr const char* kNoStepTable = "タイムステップが正常に設定されていません。\rもう一度設定をやりなおしてください。";
constexpr const char* kNoRiseTable = "解析ステップの設定を行った後に、断熱温度上昇量の計算を行ってください。\r";
constexpr const char* kRiseTitle = "断熱温度上昇設定エラ－";

QString Utf8(const char* text) { return QString::fromUtf8(text); }
QString Text(const std::string& text) { return QString::fromStdString(text); }

// The calendar parts of a step's date: year, month, day, hour.
int DatePart(DateTime date, int part) {
    switch (part) {
        case 0: return date.Year();
        case 1: return date.Month();
        case 2: return date.Day();
        default: return date.Hour();
    }
}

// Relies on the window's layout being the QVBoxLayout that NewGrid installs, so NewGrid has to run
// first.
QPushButton* OkButton(QWidget* window, const char* name) {
    auto* button = new QPushButton(QStringLiteral("O K"), window);
    button->setObjectName(name);
    button->setDefault(true);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(button);
    static_cast<QVBoxLayout*>(window->layout())->addLayout(row);
    // Enter in the list accepts it; Esc closes it as its close box does,
    // accepting nothing.
    UseDialogKeys(window, button, nullptr);
    return button;
}

ReadOnlyTable* NewGrid(QWidget* window) {
    auto* layout = new QVBoxLayout(window);
    auto* grid = new ReadOnlyTable(window);
    grid->setObjectName("MSFlexGrid1");
    layout->addWidget(grid);
    return grid;
}

}  // namespace

// The arrays may be longer than StepCount, so the bounds are compared with >=. StepDate is tested
// on its own because the work files hold hours but no dates. A StepCount of 0 passes, with step 0
// as the one row.
bool StepTableInMemory(const ProgramData& Data) {
    return Data.StepCount >= 0 && Data.StepHour.IsAllocated() && Data.StepHour.UBound(1) >= Data.StepCount &&
           Data.StepDate.IsAllocated() && Data.StepDate.UBound(1) >= Data.StepCount;
}

// ---- frmStepList ---------------------------------------------------------------

frmStepList::frmStepList(ProgramData& Data, Platform& platform, WindowRegistry& windows, QWidget* parent,
                         std::optional<BuiltStepTable> built)
    : QWidget(parent, Qt::Window), data_(Data), platform_(platform), windows_(windows) {
    setObjectName("frmStepList");
    setWindowTitle(Utf8("解析ステップ"));
    MSFlexGrid1 = NewGrid(this);
    auto* note = new QLabel(Utf8(ReturnNote), this);
    note->setObjectName("lblReturn");
    note->setWordWrap(true);
    layout()->addWidget(note);
    cndOK = OkButton(this, "cndOK");
    connect(cndOK, &QPushButton::clicked, this, Trapped(platform_, Trap::RunTimeError, [this] { cndOK_Click(); }));
    // Comes last, since both ways fill the grid and set the button's state.
    if (built) ShowBuilt(std::move(*built));
    else Form_Load();
}

void frmStepList::Form_Load() {
    built_.reset();
    const bool whole = StepTableInMemory(data_);
    // A count of -1 makes a grid of 0 rows, so arrays that are too short or not allocated are not
    // indexed.
    Fill(whole ? data_.StepCount : -1, data_.StepHour, data_.StepDate);
    // Nothing to accept: the next stage would work on a table that is not there.
    cndOK->setEnabled(whole);
    if (!whole) platform_.MsgBox(kNoStepTable, MsgIcon::Exclamation);
}

void frmStepList::ShowBuilt(BuiltStepTable table) {
    // Stored before filling, because the grid goes on reading from the member after the parameter
    // is gone.
    built_ = std::move(table);
    Fill(built_->StepCount, built_->StepHour, built_->StepDate);
    cndOK->setEnabled(true);
}

void frmStepList::Fill(int count, const Array<double>& hours, const Array<DateTime>& dates) {
    const QStringList titles = {Utf8("ステップ"), Utf8("経過時間(h)"), Utf8("時間増分(h)"), Utf8("年"), Utf8("月"),
                                Utf8("日"), Utf8("時")};
    MSFlexGrid1->Model().SetTable(titles, count + 1, [&hours, &dates](int s, int c) -> QString {
        switch (c) {
            case 0: return Text(NumberText(s));
            case 1: return Text(FormatNumber(hours(s), "0.00"));
            // Steps at 0, 1 and 3 h show increments of 0.00, 1.00 and 2.00; step 0 has no step
            // before it to subtract.
            case 2: return Text(FormatNumber(s == 0 ? 0.0 : hours(s) - hours(s - 1), "0.00"));
            default: return QString::number(DatePart(dates(s), c - 3));
        }
    });
    MSFlexGrid1->SetRowHeightTwips(300);
    const int widths[] = {800, 1200, 1200, 600, 600, 600, 600};
    for (int c = 0; c < 7; ++c) MSFlexGrid1->SetColumnWidthTwips(c, widths[c]);
    MSFlexGrid1->setMinimumSize(MSFlexGrid1->SizeFor(20));
}

// UseTimeStep gets a copy, so when it raises, built_ is still whole, the window stays open and O K
// can be pressed again.
void frmStepList::cndOK_Click() {
    if (built_) {
        // Written, or left as it was on a failure, which the trap tells.
        UseTimeStep(data_, *built_);
        // The grid is turned to the data block's arrays before built_, which it has been reading,
        // is released.
        Fill(data_.StepCount, data_.StepHour, data_.StepDate);
        built_.reset();
        data_.WorkFlow.StepTableGenerated();
    }
    // Set before closing, so that closeEvent does not bring an earlier window back to the front.
    confirmed_ = true;
    data_.WorkFlow.StepListConfirmed();
    if (QWidget* manual = windows_.Find("frmTimeStepCreate")) CloseWithInputTaken(manual);
    if (QWidget* step = windows_.Find("frmStep")) step->close();
    close();
}

void frmStepList::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // After O K built_ is already empty and this is passed over. Otherwise the unaccepted table
    // goes, and the grid is emptied so that no later paint reads it.
    if (built_) {
        built_.reset();
        Fill(-1, data_.StepHour, data_.StepDate);
    }
    // The manual table the table was built from, or the time-step window.
    QPointer<QWidget> back = windows_.Find("frmTimeStepCreate");
    if (!back) back = windows_.Find("frmStep");
    if (confirmed_ || !back) return;
    // Once the list is gone: hiding it gives the activation to the main window.
    QTimer::singleShot(0, back, [back] {
        // The window is also the timer's context object, so Qt drops the call if it is destroyed
        // first, and back is not null here.
        back->raise();
        back->activateWindow();
    });
}

// ---- frmTempRiseList -----------------------------------------------------------

frmTempRiseList::frmTempRiseList(ProgramData& Data, Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Window), data_(Data), platform_(platform) {
    setObjectName("frmTempRiseList");
    setWindowTitle(Utf8("断熱温度上昇量"));
    MSFlexGrid1 = NewGrid(this);
    cmdOK = OkButton(this, "cmdOK");
    connect(cmdOK, &QPushButton::clicked, this, Trapped(platform_, Trap::RunTimeError, [this] { cmdOK_Click(); }));
    Form_Load();
}

void frmTempRiseList::Form_Load() {
    const int lifts = std::max(data_.LiftCount, 0);
    QStringList titles = {Utf8("ステップ"), Utf8("経過時間(h)"), Utf8("年"), Utf8("月"), Utf8("日"), Utf8("時")};
    for (int l = 1; l <= lifts; ++l) titles << Utf8("リフト ") + Text(NumberText(l));
    // HeatRise is indexed by step, then by lift; the rank is tested before the second bound is
    // asked for.
    const bool whole = StepTableInMemory(data_) && data_.HeatRise.IsAllocated() && data_.HeatRise.Rank() == 2 &&
                       data_.HeatRise.UBound(1) >= data_.StepCount && data_.HeatRise.UBound(2) >= lifts;
    const ProgramData& d = data_;
    MSFlexGrid1->Model().SetTable(titles, whole ? data_.StepCount + 1 : 0, [&d](int s, int c) -> QString {
        if (c == 0) return Text(NumberText(s));
        if (c == 1) return Text(NumberText(d.StepHour(s)));
        if (c <= 5) return QString::number(DatePart(d.StepDate(s), c - 2));
        // Lift columns start at 6: with 3 lifts, columns 6, 7 and 8 show lifts 1, 2 and 3.
        return Text(FormatRight(d.HeatRise(s, c - 5), "#0.00", 6));
    });
    MSFlexGrid1->SetRowHeightTwips(300);
    const int widths[] = {800, 1000, 600, 600, 600, 600};
    for (int c = 0; c < 6 + lifts; ++c) MSFlexGrid1->SetColumnWidthTwips(c, c < 6 ? widths[c] : 800);
    // The width grows with the number of lifts, so the minimum size is capped to keep many lifts
    // from forcing an oversized window.
    MSFlexGrid1->setMinimumSize(MSFlexGrid1->SizeFor(20).boundedTo(QSize(1100, 2000)));
    cmdOK->setEnabled(whole);
    if (!whole) platform_.MsgBox(kNoRiseTable, MsgIcon::Exclamation, kRiseTitle);
}

// Form_Load leaves the button disabled unless the table is whole, so a click confirms a list that
// was really shown.
void frmTempRiseList::cmdOK_Click() {
    data_.WorkFlow.TemperatureRiseConfirmed();
    close();
}
