// The step window offscreen, opened from the result window's step menu; the
// result window tells every picture it draws, so the steps drawn are seen
// in order.
#include "PicFixtures.h"
#include "ResultProject.h"
#include "platform/GridEdit.h"
#include "platform/QImageCanvas.h"
#include "platform/ReadOnlyTable.h"
#include "platform/testing/ListRows.h"
#include "platform/testing/QtTestApp.h"
#include "platform/testing/Shots.h"
#include "results/Pic.h"
#include "results/ContourPicture.h"
#include "results/frmStepSelect.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {



// Events for a while, long enough for several ticks.
void RunFor(int ms) {
    // The loop handles events in slices of at most about 5 ms, so timers keep firing until the
    // time is up; the closing Settle then deals with what is still pending.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
    Settle();
}

// One picture as the hook reported it: which drawer, which step, and whether the list was on
// screen at that moment. The defaulted comparison lets a whole sequence be checked with one
// EXPECT_EQ.
struct Drawn {
    ResultDrawer Drawer;
    int Step;
    bool ListVisible;
    bool operator==(const Drawn&) const = default;
};

// The fixture records the pictures drawn by the result window while the step list is worked
// through its buttons, menu and keys. The pointers turn null when Qt destroys the windows, so
// list.isNull() means that the list has closed.
class StepSelectTest : public ResultProjectTest {
protected:
    static void SetUpTestSuite() { TestApplication(); }
    void TearDown() override { delete pic.data(); }

    // Unlike the file setup, which each test does first, this only sets the mode and opens the
    // window. A test can therefore replace the schedule or the mesh between WriteAll and Open.
    void Open(const char* word) {
        Data.DisplayMode = word;
        PicCompanions companions;
        companions.StepSelect = [this](Pic& owner) {
            ++built;
            return list = new frmStepSelect(owner, platform);
        };
        pic = new Pic(Data, platform, companions);
        pic->setAttribute(Qt::WA_DeleteOnClose);
        pic->show();
        Settle();
        // The hook is set after the window has settled, so the pictures drawn on opening are not
        // in the record.
        pic->SetDrawnHook([this](ResultDrawer drawer, int step) {
            // The list may not exist yet or may be gone already when a picture is drawn, so the
            // pointer is tested before its visibility.
            drawn.push_back({drawer, step, list && list->isVisible()});
        });
    }
    void Choose(const char* item) {
        QAction* action = pic->Item(item);
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
        Settle();
    }
    // There is no Settle after the click, so a test sees the state the click itself left, before
    // pending events or timer ticks are handled.
    void Click(const char* button) {
        auto* b = list->findChild<QPushButton*>(button);
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }
    // Row and step number agree because the list starts at step 0.
    void Pick(int row) { list->Grid()->setCurrentIndex(list->Grid()->Model().index(row, 0)); }

    QPointer<Pic> pic;
    QPointer<frmStepSelect> list;
    int built = 0;
    std::vector<Drawn> drawn;
};

// Step s of a schedule of one lift: hours and date.
struct StepRow {
    double Hour;
    int Year, Month, Day, Clock;
};

// Builds the text of a schedule file with one lift. The second line is the number of the last
// step, not the number of rows: five rows give 4. At least one row is needed, since size() - 1 is
// unsigned and would wrap for an empty list.
std::string ScheduleText(const std::vector<StepRow>& rows) {
    std::string text = "1\n" + std::to_string(rows.size() - 1) + "\n27 16\n0 27 16\n";
    for (std::size_t s = 0; s < rows.size(); ++s) {
        const StepRow& r = rows[s];
        char line[128];
        // The step number is the row's position, so rows have to be given in step order. The last
        // two columns are the same in each row, as these tests do not look at them.
        std::snprintf(line, sizeof line, "%zu %.2f %d %d %d %d 15.00 0.5000\n", s, r.Hour, r.Year, r.Month, r.Day,
                      r.Clock);
        text += line;
    }
    return text;
}

TEST(StepCellText, AgesAreRoundedToTwoDecimalsAndShownWithoutTrailingZeros) {
    // The cases cover the edges of rounding: 0.004 drops to 0, 0.996 rises to a whole 1, and 1.005
    // must give 1.01 although its nearest double lies slightly below 1.005. A leading zero is
    // dropped too, so 0.5 reads " .5".
    const struct {
        double Days;
        const char* Text;
    } cases[] = {{0, " 0"},      {0.5, " .5"},      {1.0, " 1"},      {12.25, " 12.25"}, {0.01, " .01"},
                 {0.004, " 0"},  {1.005, " 1.01"},  {0.996, " 1"},    {416.6667, " 416.67"}};
    for (const auto& c : cases) EXPECT_EQ(StepAgeText(c.Days), c.Text) << c.Days;
    EXPECT_EQ(StepCellNumber(0.24), " .24");
    EXPECT_EQ(StepCellNumber(2004), " 2004");
    // The minus sign takes the place of the leading blank.
    EXPECT_EQ(StepCellNumber(-3), "-3");
}

TEST_F(StepSelectTest, FortyStepsListFortyOneRowsAndOKDrawsTheLastAtOnce) {
    WriteAll();
    // Written after WriteAll to replace its schedule. The last step is 40, so with step 0 there
    // are 41 rows.
    Write(".stp", deck_text::Schedule(2, 40));
    Open("FEMThermalColor");
    // A kind is set first so that the check below can show that choosing the step list empties it.
    Data.MaxViewKind = "Temparature";
    Choose("mnuStepSelect");
    ASSERT_TRUE(list);
    EXPECT_EQ(Data.MaxViewKind, "");
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->windowTitle(), "解析ステップ - p");
    EXPECT_EQ(list->findChild<QLabel*>("Label1")->text(), "表示するステップを選んでからＯＫを押してください。");
    EXPECT_EQ(list->findChild<QPushButton*>("cndOK")->text(), "O K");
    EXPECT_EQ(list->findChild<QPushButton*>("CmdAll")->text(), "全ステップ表示");
    EXPECT_EQ(list->Timer1().interval(), 20);
    EXPECT_FALSE(list->Animating());

    ReadOnlyTable& grid = *list->Grid();
    EXPECT_EQ(grid.objectName(), "MSFlexGrid1");
    EXPECT_EQ(grid.Model().rowCount(), 41);
    const QStringList titles{"ステップ", "経過時間(h)", "経過日数(day)", "年", "月", "日", "時"};
    const int widths[] = {53, 80, 80, 40, 40, 40, 40};
    ASSERT_EQ(grid.Model().columnCount(), 7);
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(grid.Model().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), titles[c]);
        // As given, but where the title needs more to stand whole.
        EXPECT_EQ(grid.columnWidth(c), std::max(widths[c], ColumnHeadWidth(grid.horizontalHeader(), c))) << c;
        // Row 3 stands for the others; the alignment is checked in each of the seven columns.
        EXPECT_EQ(grid.Model().data(grid.Model().index(3, c), Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    }
    EXPECT_EQ(grid.rowHeight(0), 20);
    EXPECT_EQ(grid.rowHeight(40), 20);
    // The list opens on the last step, which is why "O K" without a choice draws step 40.
    EXPECT_EQ(grid.currentIndex().row(), 40);
    // Step 40: 240 h = 10 days, 2024/4/11 6 o'clock.
    EXPECT_EQ(grid.CellText(40, 0), " 40");
    EXPECT_EQ(grid.CellText(40, 1), " 240");
    EXPECT_EQ(grid.CellText(40, 2), " 10");
    EXPECT_EQ(grid.CellText(40, 5), " 11");
    EXPECT_EQ(grid.CellText(40, 6), " 6");
    Shot(list, "step_list");

    // "O K" at once: one picture, the per-step one, of step 40, whatever
    // MaxViewKind holds; the list closes.
    Data.MaxViewKind = "Temparature";
    drawn.clear();
    Click("cndOK");
    EXPECT_EQ(Data.DisplayStep, 40);
    // No events are handled between the click and this check, so the picture is drawn within the
    // click, and with the list already out of sight.
    EXPECT_EQ(drawn, (std::vector<Drawn>{{ResultDrawer::ThermalColor, 40, false}}));
    Settle();
    EXPECT_TRUE(list.isNull());
}

// The list is fifteen rows high whatever the schedule holds when it opens
// or when it is read again: it shows every step of a short schedule and
// fifteen of a long one, the current step among them.
TEST_F(StepSelectTest, TheListIsFifteenRowsHighAndShowsItsStepsWhenOpenedAndWhenReadAgain) {
    // The pairs lie around the limit of fifteen rows. Last steps 13, 14 and 15 make 14, 15 and 16
    // rows: one short of full, just full and one too many. The others grow or shrink the list
    // widely, as from 6 rows to 41.
    const struct {
        int Steps, Again;  // the schedule's last step when opened, when read again
    } cases[] = {{5, 40}, {13, 14}, {14, 4}, {40, 15}, {15, 6}};  // lift 2 is placed at step 4
    for (const auto& c : cases) {
        const std::string name = std::to_string(c.Steps) + " then " + std::to_string(c.Again) + " steps";
        WriteAll();
        Write(".stp", deck_text::Schedule(2, c.Steps));
        Open("FEMThermalColor");
        Choose("mnuStepSelect");
        ASSERT_TRUE(list) << name;
        // Heights and pixels are measured below, so the window must be exposed first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list)) << name;
        ReadOnlyTable* grid = list->Grid();
        const int viewport = grid->viewport()->height();
        EXPECT_EQ(viewport, 15 * frmStepSelect::RowHeight) << name;
        // The first pass looks at the list as opened, the second after the reload. The two numbers
        // differ in each pair, so comparing with c.Steps tells the passes apart.
        for (const int last : {c.Steps, c.Again}) {
            if (last != c.Steps) {
                Write(".stp", deck_text::Schedule(2, last));
                // The file is replaced while the list is open, and the list is then told to read
                // it again; the window itself is not built anew.
                list->FollowReload();
                Settle();
            }
            const std::string state = name + ", " + std::to_string(last) + " listed";
            EXPECT_EQ(grid->viewport()->height(), viewport) << state;
            const ListLook look = LookAtList(grid, list->grab().toImage());
            for (const std::string& fault : look.Faults) ADD_FAILURE() << state << ": " << fault;
            // Steps count from 0, so last 13 shows 14 rows, while 14 and 40 both show 15.
            EXPECT_EQ(look.Shown, std::min(last + 1, 15)) << state;
            // Opened on the last step; read again, on the step chosen when
            // the new list has it, else on its last.
            const int current = last == c.Steps ? c.Steps : std::min(c.Steps, last);
            EXPECT_EQ(grid->currentIndex().row(), current) << state;
            // visualRect is relative to the viewport, but the image was grabbed from the whole
            // window. Translating by the viewport's place in the window makes the two comparable.
            const QRect cell = grid->visualRect(grid->currentIndex()).translated(grid->viewport()->mapTo(list, QPoint()));
            EXPECT_TRUE(look.Viewport.contains(cell)) << state << ": the current step is out of sight";
        }
        // Each case needs a window of its own, so this one is removed before the next Open assigns
        // pic.
        delete pic.data();
        Settle();
    }
}

TEST_F(StepSelectTest, RowsShowTheStepHoursAgeAndDateAsPlainNumbers) {
    WriteAll();
    // The ages follow from the hours divided by 24: 0.24 h is 0.01 day, 12 h is 0.5 and 294 h is
    // 12.25.
    Write(".stp", ScheduleText({{0, 2004, 5, 1, 0},
                                {0.24, 2004, 5, 1, 0},
                                {12, 2004, 5, 1, 12},
                                {24, 2004, 5, 2, 0},
                                {294, 2004, 5, 13, 6}}));
    Open("FEMStressArrow");
    Choose("mnuStepSelectPop");
    ASSERT_TRUE(list);
    const ReadOnlyTable& grid = *list->Grid();
    ASSERT_EQ(grid.Model().rowCount(), 5);
    const std::vector<std::vector<QString>> rows = {
        {" 0", " 0", " 0", " 2004", " 5", " 1", " 0"},
        {" 1", " .24", " .01", " 2004", " 5", " 1", " 0"},
        {" 2", " 12", " .5", " 2004", " 5", " 1", " 12"},
        {" 3", " 24", " 1", " 2004", " 5", " 2", " 0"},
        {" 4", " 294", " 12.25", " 2004", " 5", " 13", " 6"},
    };
    for (int s = 0; s < 5; ++s)
        for (int c = 0; c < 7; ++c) EXPECT_EQ(grid.CellText(s, c), rows[s][c]) << "step " << s << " column " << c;

    // Step 0 chosen: DisplayStep 0 and the crosses of step 0.
    Pick(0);
    drawn.clear();
    Click("cndOK");
    EXPECT_EQ(Data.DisplayStep, 0);
    EXPECT_EQ(drawn, (std::vector<Drawn>{{ResultDrawer::StressArrow, 0, false}}));
}

TEST_F(StepSelectTest, AllStepsArePlayedOnceInOrderWithTheListHiddenThenClosed) {
    WriteAll();
    Open("FEMThermalColor");
    Choose("mnuStepSelect");
    ASSERT_TRUE(list);
    // Step 2 takes three ticks' time to draw: the ticks that fell due
    // meanwhile neither skip nor repeat a step.
    pic->SetDrawnHook([this](ResultDrawer drawer, int step) {
        // This hook replaces the one set by Open, so it has to do the recording as well as the
        // delay.
        drawn.push_back({drawer, step, list && list->isVisible()});
        // 70 ms is longer than three intervals of the 20 ms timer, so ticks fall due while the
        // picture is still being drawn.
        if (step == 2) QThread::msleep(70);
    });
    drawn.clear();
    Click("CmdAll");
    // Checked straight after the click, before a tick could be handled: the list is hidden and
    // animating, and the step has been set back to 0.
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(list->Animating());
    EXPECT_EQ(Data.DisplayStep, 0);
    // The list destroys itself at the end of the animation, so a null pointer is the sign that it
    // has finished.
    ASSERT_TRUE(RunUntil([&] { return list.isNull(); }));

    std::vector<Drawn> expected;
    // Steps 0 to 8 make nine pictures, each drawn with the list hidden. Comparing the whole
    // sequence catches a skipped, repeated or misplaced step.
    for (int s = 0; s <= 8; ++s) expected.push_back({ResultDrawer::ThermalColor, s, false});
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(Data.DisplayStep, 8);

    // A later resize shows the last step again.
    drawn.clear();
    // The new size makes the window draw again, and it takes the step from DisplayStep, which the
    // animation left at 8.
    pic->resize(pic->width() + 40, pic->height() + 20);
    Settle();
    EXPECT_EQ(drawn, (std::vector<Drawn>{{ResultDrawer::ThermalColor, 8, false}}));
}

TEST_F(StepSelectTest, TheStepMenuShowsTheHiddenListAndOKStopsTheAnimationOnTheChosenStep) {
    WriteAll();
    Open("FEMStressDeformation");
    Choose("mnuStepSelect");
    ASSERT_TRUE(list);
    Click("CmdAll");
    // Three pictures out of nine means that the animation is well under way but not over when the
    // menu is used.
    ASSERT_TRUE(RunUntil([&] { return drawn.size() >= 3; }));
    EXPECT_FALSE(list->isVisible());

    Choose("mnuStepSelect");
    ASSERT_TRUE(list);
    EXPECT_EQ(built, 1) << "the same list, shown again";
    EXPECT_TRUE(list->isVisible());
    // The animation draws steps without moving the list's cursor, which is still on the last step,
    // where it stood on opening.
    EXPECT_EQ(list->Grid()->currentIndex().row(), 8);
    Pick(2);
    drawn.clear();
    Click("cndOK");
    // The list may already be deleted or may still await deletion; in both cases it must not be
    // animating.
    EXPECT_FALSE(list && list->Animating());
    EXPECT_EQ(Data.DisplayStep, 2);
    ASSERT_FALSE(drawn.empty());
    // Just the last picture is compared, as that is the one left on the screen.
    EXPECT_EQ(drawn.back(), (Drawn{ResultDrawer::Deformation, 2, false}));
    drawn.clear();
    // 120 ms is six intervals of the timer, enough for a tick that was not stopped to show itself
    // in the emptied record.
    RunFor(120);
    EXPECT_TRUE(list.isNull());
    EXPECT_TRUE(drawn.empty()) << "no tick after the list closed";
    EXPECT_EQ(Data.DisplayStep, 2);
}

TEST_F(StepSelectTest, ClosingTheResultWindowMidAnimationEndsAllDrawing) {
    WriteAll();
    Open("FEMStressColor");
    Choose("mnuStepSelect");
    Click("CmdAll");
    // Waiting for two pictures makes sure that the timer is running when the window closes.
    ASSERT_TRUE(RunUntil([&] { return drawn.size() >= 2; }));
    pic->close();
    Settle();
    EXPECT_TRUE(pic.isNull());
    EXPECT_TRUE(list.isNull());
    // Emptied after both windows are gone, so anything recorded from here on would come from a
    // tick that outlived them.
    drawn.clear();
    RunFor(120);
    EXPECT_TRUE(drawn.empty());
}

TEST_F(StepSelectTest, TheCPModesListTheSectionsStepsAndRowKDrawsRecordK) {
    WriteAll();
    Open("CPMStressColor");
    Choose("mnuStepSelect");
    ASSERT_TRUE(list);
    const ReadOnlyTable& grid = *list->Grid();
    // Three and four steps make seven, and step 0 makes the eighth row.
    ASSERT_EQ(grid.Model().rowCount(), 8);  // lifts of 3 and 4 steps: CP steps 0..7
    for (int k = 0; k <= 7; ++k) EXPECT_EQ(grid.CellText(k, 0).toStdString(), " " + std::to_string(k));
    EXPECT_EQ(grid.CellText(5, 1), QString::fromStdString(StepCellNumber(result_files::CPHourOf(5))));
    EXPECT_EQ(grid.CellText(5, 4), " 5");  // May

    Pick(5);
    drawn.clear();
    Click("cndOK");
    EXPECT_EQ(drawn, (std::vector<Drawn>{{ResultDrawer::CPStressColor, 5, false}}));
    // The copy keeps the picture as shown, apart from whatever is drawn on the canvas later.
    const QImage shown = pic->Canvas().Image().copy();

    // The picture is that of record 5, not of its neighbour.
    auto render = [&](int step) {
        // Drawing goes to a twin canvas with a frame of its own, so the window's picture is not
        // overwritten. Data is shared, however, and DisplayStep keeps the step rendered last.
        std::unique_ptr<QImageCanvas> twin = pic->Canvas().Twin();
        ResultFrame frame = pic->Frame();
        Data.DisplayStep = step;
        ResultPicture picture{*twin, Data, pic->View(), frame, pic->Options()};
        EXPECT_EQ(DrawCPStressColor(picture), DrawStatus::Drawn);
        return twin->Image().copy();
    };
    EXPECT_TRUE(render(5) == shown);
    // Without this check the match above would prove little, as it would also hold if records 4
    // and 5 looked alike.
    EXPECT_FALSE(render(4) == shown);
}

TEST_F(StepSelectTest, AScheduleThatFailsToReadIsReportedAndListsNoStep) {
    WriteAll();
    const std::string stp = deck_text::Schedule(2, 8);
    // rfind finds the last year in the text, so the cut falls in the last row and the rows before
    // it stay whole.
    Write(".stp", stp.substr(0, stp.rfind(" 2024")));  // step 8 cut in its date
    Open("FEMThermalColor");
    Choose("mnuStepSelect");
    ASSERT_TRUE(list);
    EXPECT_EQ(platform.OnlyMessage(), "Error Number =  62\rInput past end of file\rp.stp の 15 行目");
    EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Exclamation);
    // Refused whole: no step of the damaged list is offered or played.
    EXPECT_EQ(list->Grid()->Model().rowCount(), 0);
    drawn.clear();
    Click("CmdAll");
    // With no step to play, the button closes the list and draws nothing.
    ASSERT_TRUE(RunUntil([&] { return list.isNull(); }));
    EXPECT_TRUE(drawn.empty());

    // No schedule at all: an empty list whose buttons only close it.
    platform.Messages.clear();
    Remove(".stp");
    Choose("mnuStepSelect");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Grid()->Model().rowCount(), 0);
    EXPECT_EQ(platform.Messages.size(), 1u);
    drawn.clear();
    Click("cndOK");
    Settle();
    EXPECT_TRUE(list.isNull());
    EXPECT_TRUE(drawn.empty());
}

TEST_F(StepSelectTest, AFrameWithoutExtentEndsTheAnimationWithOneMessage) {
    WriteAll();
    pic_fixtures::Mesh line;  // one element on a vertical line: no x extent
    // All four nodes have x = 0, so the largest and smallest x are equal and no horizontal scale
    // can be formed.
    line.Nodes = {{0, 0}, {0, 1000}, {0, 2000}, {0, 3000}};
    line.Elements = {{1, 2, 3, 4}};
    Write(".dat", pic_fixtures::ThermalDeck(line));
    Open("FEMThermalColor");
    Choose("mnuStepSelect");
    ASSERT_TRUE(list);
    drawn.clear();
    Click("CmdAll");
    ASSERT_TRUE(RunUntil([&] { return list.isNull(); }));
    // The hook is told of the failing frame as well, so one entry is expected here rather than
    // none.
    EXPECT_EQ(drawn.size(), 1u) << "the first frame that fails ends it";
    RunFor(60);
    EXPECT_EQ(drawn.size(), 1u);
    const std::vector<std::string> texts = platform.MessageTexts();
    // Messages were not cleared after opening, so this counts the text over the whole test;
    // messages with another text do not disturb it.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "節点のＸ座標の値が不正です"), 1);
}

}  // namespace

// The keyboard of the list: Enter draws the step it is on and closes it, as
// "O K"; Esc closes it as its close box does, drawing nothing.
TEST_F(StepSelectTest, EnterDrawsTheStepTheListIsOnAndEscClosesItDrawingNothing) {
    WriteAll();
    Write(".stp", deck_text::Schedule(2, 40));
    Open("FEMThermalColor");
    // Both keys start from the same state. The list is destroyed at the end of each pass, which is
    // why it is chosen from the menu again.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Enter" : "Esc");
        Choose("mnuStepSelect");
        ASSERT_TRUE(list);
        list->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(list));
        Pick(12);
        list->Grid()->setFocus(Qt::TabFocusReason);
        // Step 3 is neither the row picked nor the last step, so finding it unchanged after Esc
        // shows that nothing was stored.
        Data.DisplayStep = 3;
        drawn.clear();
        QTest::keyClick(list->Grid(), key);
        Settle();
        EXPECT_TRUE(list.isNull());
        if (key == Qt::Key_Return) {
            EXPECT_EQ(Data.DisplayStep, 12);
            EXPECT_EQ(drawn, (std::vector<Drawn>{{ResultDrawer::ThermalColor, 12, false}}));
        } else {
            EXPECT_EQ(Data.DisplayStep, 3);
            EXPECT_TRUE(drawn.empty());
        }
    }
}
