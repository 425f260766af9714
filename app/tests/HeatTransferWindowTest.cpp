// The heat-transfer boundary window and its coefficient dialog, opened by
// "熱伝達境界" and driven with the mouse as a user drives them.
#include "ScheduleProject.h"

#include "app/ScheduleCommands.h"
#include "editor/frmConductivity.h"
#include "platform/MeshView.h"
#include "platform/testing/HeldInput.h"
#include "platform/testing/MessageShots.h"
#include "project/FieldFormat.h"
#include "stress/tests/WindowTestSupport.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// Drives the window the way a user does and reads the outcome back from three places: Data, the
// pixels of the drawn canvas and the saved .wk7 text. A test opens the window, drags a band to
// pick candidate sides, opens the coefficient dialog through a menu action, and then either stores
// with OK or is refused. Helpers take model coordinates in mm, so a test needs no pixel numbers.
class HeatTransferWindowTest : public ScheduleProjectTest {
protected:
    // Null when the command opened no window, so callers assert on it. The size is fixed and the
    // pending events are run before returning, because Pixel depends on the canvas scale and a
    // drag made before the resize arrived would hit other nodes.
    frmConductivity* Open() {
        RunInTrap(platform, Trap::FileDialog, [&] { mnuThermalConductivity_Click(Data, platform, windows); });
        auto* window = windows.Find<frmConductivity>("frmConductivity");
        if (window) {
            window->resize(700, 600);
            EXPECT_TRUE(Activate(window));
            for (int i = 0; i < 3; ++i) QApplication::processEvents();
        }
        return window;
    }
    // Asks the canvas for its scale on every call, so points stay right after a resize. The cast
    // drops the fraction, which can shift a point by up to one pixel.
    QPoint Pixel(frmConductivity* window, double x, double y) {
        QImageCanvas& canvas = window->View()->Canvas();
        return {static_cast<int>(canvas.ToPixelX(x)), static_cast<int>(canvas.ToPixelY(y))};
    }
    // A band dragged with the left button from (x1, y1) to (x2, y2), mm.
    void Drag(frmConductivity* window, double x1, double y1, double x2, double y2) {
        // The moves are built by hand so that they carry NoButton as the cause and LeftButton as
        // the held state, which is how Qt reports a drag. The band is moved to its middle first
        // and then to its end, with the release at the same end point.
        MeshView* view = window->View();
        const QPoint from = Pixel(window, x1, y1), to = Pixel(window, x2, y2);
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        for (const QPoint at : {(from + to) / 2, to}) {
            QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view, &move);
        }
        QTest::mouseRelease(view, Qt::LeftButton, {}, to);
    }
    // Reads the image behind the view, not the screen, so other windows covering it do not matter.
    // The point should lie on the line under test and away from its end nodes.
    QColor At(frmConductivity* window, double x, double y) {
        const QPoint p = Pixel(window, x, y);
        return window->View()->Canvas().Image().pixelColor(p);
    }
    static QColor QtColor(Color c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }
    // Triggers the action directly without showing a menu. QAction::trigger does nothing on a
    // disabled action, so a step made this way also relies on the item being enabled.
    void Popup(frmConductivity* window, const char* item) { window->findChild<QAction*>(item)->trigger(); }
    QWidget* Dialog() { return windows.Find("frmConductIn"); }
    // Finds an element by its centre, the mean of its four corners; 0 means none, as elements
    // count from 1. Corners at x 0, 500, 500, 0 and y 500, 500, 1000, 1000 give (250, 750). The
    // exact comparison works because quarters of such coordinates have no rounding error in a
    // double.
    int ElementAt(double x, double y) {
        for (int e = 1; e <= Data.ElementCount; ++e) {
            double cx = 0, cy = 0;
            for (int k = 1; k <= 4; ++k) {
                cx += Data.NodeX(Data.ElementNode(e, k)) / 4;
                cy += Data.NodeY(Data.ElementNode(e, k)) / 4;
            }
            if (cx == x && cy == y) return e;
        }
        return 0;
    }
};

TEST_F(HeatTransferWindowTest, TopSideOfLiftOneGivesAnExactEdgeLine) {
    WallWithSteps();
    // Switched off first, so that finding it enabled at the end proves that ending the window did
    // it.
    Data.WorkFlow.Disable(WorkFlowItem::mnuTemperatureRise);
    frmConductivity* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("第 1 リフト　熱伝達率の入力"));
    EXPECT_EQ(Data.HeatTransLift, 1);

    // The band spans x -100 to 600 and y 900 to 1100, so of the element below it takes in just the
    // corners (0, 1000) and (500, 1000), the two ends of its top side.
    Drag(window, -100, 900, 600, 1100);
    const int e = ElementAt(250, 750);
    ASSERT_GT(e, 0);
    // Slot 0 reads 2 for the two corners in the band. After a refused band it is 0 for every
    // element, as the next test checks.
    EXPECT_EQ(Data.EdgeInBand(e, 0), 2);
    EXPECT_EQ(At(window, 250, 1000), QtColor(IndexColor(Data, 5))) << "the candidate is drawn at once";
    // A redraw on resize keeps the candidate.
    window->resize(720, 610);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_EQ(Data.EdgeInBand(e, 0), 2);
    EXPECT_EQ(At(window, 250, 1000), QtColor(IndexColor(Data, 5)));

    Popup(window, "mnuConductivity");
    QWidget* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("第 1 リフト　熱伝達率の入力"));
    EXPECT_EQ(Control<QLineEdit>(dialog, "txtStart")->text(), QString::fromUtf8("2024年7月1日"));
    EXPECT_EQ(Control<QLineEdit>(dialog, "txtEnd")->text(), QString::fromUtf8("2024年7月8日"));
    EXPECT_EQ(Control<QLineEdit>(dialog, "txtFirstLift")->text(), QString::fromUtf8("2024年7月1日"));
    EXPECT_EQ(Control<QDateEdit>(dialog, "DTPicker2ndHeatTrans")->date(), QDate(2024, 7, 1));
    EXPECT_EQ(Data.EdgeMark(e, 3), 0) << "marked at OK, not when the dialog opens";
    auto* surfaces = Control<QComboBox>(dialog, "cboConductivity_0");
    EXPECT_EQ(surfaces->count(), 9);
    surfaces->setCurrentIndex(1);
    // Changing the index from code does not make QComboBox emit activated, which it sends only for
    // a user's choice. Without this line the coefficient box would not be filled.
    emit surfaces->activated(1);
    EXPECT_EQ(Control<QLineEdit>(dialog, "txtConductivity_0")->text(), "14");
    // A full-width digit, as an input method gives it; it has to reach the file as 8.0000.
    Control<QLineEdit>(dialog, "txtConductivity_1")->setText(QString::fromUtf8("８"));
    Control<QDateEdit>(dialog, "DTPicker2ndHeatTrans")->setDate(QDate(2024, 7, 4));
    Activate(dialog);
    Shot(dialog, "frmConductIn");
    Control<QPushButton>(dialog, "cmdOK")->click();
    ReleaseClosed();
    EXPECT_FALSE(windows.IsOpen("frmConductIn"));
    ASSERT_EQ(Data.HeatTransEdgeCount(1), 1);
    EXPECT_EQ(Data.EdgeMark(e, 3), 1);
    EXPECT_EQ(At(window, 250, 1000), QtColor(IndexColor(Data, 5)));
    Shot(window, "frmConductivity");

    Popup(window, "mnuEnd");
    ReleaseClosed();
    EXPECT_FALSE(windows.IsOpen("frmConductivity"));
    EXPECT_TRUE(Data.WorkFlow.IsEnabled(WorkFlowItem::mnuTemperatureRise));
    // The start of a period is stored as a step, not a date. The step for 4 July must be the first
    // one of that day, so the step before it has to fall on an earlier day.
    const int step = DateToStep(Data, D(2024, 7, 4));
    EXPECT_EQ(Data.StepDate(step).Day(), 4);
    EXPECT_LT(Data.StepDate(step - 1).Day(), 4);
    // Five fields of 6 columns and three of 15 make the 75 checked below. They are the element,
    // its side from right to left, the step where period 2 starts, 9999 for the period 3 left
    // empty, and the three coefficients.
    const std::string line = FieldLine()
                                 .Field(e, "##0", 6)
                                 .Field(NodeAt(500, 1000), "##0", 6)
                                 .Field(NodeAt(0, 1000), "##0", 6)
                                 .Field(step, "##0", 6)
                                 .Field(9999, "##0", 6)
                                 .Str() +
                             "        14.0000         8.0000         0.0000";
    EXPECT_EQ(line.size(), 75u);
    // One count per lift, each followed by that many side lines: one side for lift 1, none for
    // lift 2.
    EXPECT_EQ(File(".wk7"), " 1 \r\n" + line + "\r\n 0 \r\n");
}

TEST_F(HeatTransferWindowTest, RefusalsLeaveNothingStoredOrMarked) {
    WallWithSteps();
    frmConductivity* window = Open();
    ASSERT_NE(window, nullptr);
    // Three corners of an element in the band.
    Drag(window, -100, -100, 600, 600);
    EXPECT_EQ(platform.OnlyMessage(), "境界を指定してください。");
    EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Exclamation);
    // The refused band must leave no candidate behind, or a later OK could store sides the user
    // was told were not accepted.
    for (int e = 1; e <= Data.ElementCount; ++e) ASSERT_EQ(Data.EdgeInBand(e, 0), 0) << e;

    // A cancelled dialog marks nothing; an empty first period is refused.
    Drag(window, -100, 900, 600, 1100);
    Popup(window, "mnuConductivity");
    Control<QPushButton>(Dialog(), "cmdCancel")->click();
    ReleaseClosed();
    const int e = ElementAt(250, 750);
    EXPECT_EQ(Data.EdgeMark(e, 3), 0);
    Popup(window, "mnuConductivity");
    Control<QPushButton>(Dialog(), "cmdOK")->click();
    // The first message is still the one about the band, since the list is not cleared in this
    // test; the refusal of the empty box is the second.
    ASSERT_EQ(platform.Messages.size(), 2u);
    EXPECT_EQ(platform.Messages[1].Text, "熱伝達率１が入力されていません。");
    EXPECT_TRUE(windows.IsOpen("frmConductIn"));
    EXPECT_EQ(Data.HeatTransEdgeCount(1), 0);
}

TEST_F(HeatTransferWindowTest, PassingTheLastLiftSavesAndReopeningKeepsTheEdges) {
    WallWithSteps();
    Data.WorkFlow.Disable(WorkFlowItem::mnuTemperatureRise);
    frmConductivity* window = Open();
    // Only the nodes at x 0 lie in this band. Those at y 0, 500 and 1000 bound two sides, hence
    // the count of 2 after a single OK.
    Drag(window, -100, -100, 100, 1100);  // the left side of the slab: two elements
    Popup(window, "mnuConductivity");
    Fill(Control<QLineEdit>(Dialog(), "txtConductivity_0"), "8");
    Control<QPushButton>(Dialog(), "cmdOK")->click();
    EXPECT_EQ(Data.HeatTransEdgeCount(1), 2);
    Popup(window, "mnuNextLift2");
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("第 2 リフト　熱伝達率の入力"));
    // Moving between lifts does not finish the input, so the following command stays disabled
    // until the window closes.
    EXPECT_FALSE(Data.WorkFlow.IsEnabled(WorkFlowItem::mnuTemperatureRise));
    // The project has two lifts, so moving on from the second closes the window and saves, with no
    // need for the end item.
    Popup(window, "mnuNextLift1");
    ReleaseClosed();
    EXPECT_FALSE(windows.IsOpen("frmConductivity"));
    EXPECT_TRUE(Data.WorkFlow.IsEnabled(WorkFlowItem::mnuTemperatureRise));
    const std::string saved = File(".wk7");

    frmConductivity* again = Open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Data.HeatTransLift, 1);
    EXPECT_EQ(Data.HeatTransEdgeCount(1), 2) << "lift 1's edges are read back";
    Popup(again, "mnuEnd");
    // Nothing was edited after reopening, so an identical file shows that reading and writing
    // agree on every field of these sides.
    EXPECT_EQ(File(".wk7"), saved);
}

}  // namespace

namespace {

TEST_F(HeatTransferWindowTest, SurfaceListAndABlankPeriodBox) {
    WallWithSteps();
    frmConductivity* window = Open();
    ASSERT_NE(window, nullptr);
    Drag(window, -100, 900, 600, 1100);
    Popup(window, "mnuConductivity");
    QWidget* dialog = Dialog();
    auto* surfaces = Control<QComboBox>(dialog, "cboConductivity_0");
    auto* box = Control<QLineEdit>(dialog, "txtConductivity_0");
    // The signal is sent without changing the combo box's own index, so the value comes from the
    // index it carries.
    emit surfaces->activated(7);
    EXPECT_EQ(box->text(), "5") << "養生マット";
    emit surfaces->activated(0);
    EXPECT_EQ(box->text(), "5") << "マニュアル入力 keeps the number";
    // A blank is not an empty box: not a number either, so it is refused
    // with the dialog kept open; a 0 typed there uses period 2 with 0.
    auto* second = Control<QLineEdit>(dialog, "txtConductivity_1");
    // Qt gives keyboard focus only within the active window, so the focus check below needs the
    // dialog active first.
    ASSERT_TRUE(Activate(dialog));
    second->setText(" ");
    Control<QPushButton>(dialog, "cmdOK")->click();
    // Messages number the periods from 1 while the box names count from 0: txtConductivity_1
    // belongs to period 2.
    EXPECT_EQ(platform.OnlyMessage(), frmConductIn::NotANumberMessage(2));
    EXPECT_EQ(Data.HeatTransEdgeCount(1), 0);
    ASSERT_TRUE(windows.IsOpen("frmConductIn"));
    EXPECT_EQ(Focus(), second);
    platform.Messages.clear();
    second->setText("0");
    Control<QPushButton>(dialog, "cmdOK")->click();
    ASSERT_EQ(Data.HeatTransEdgeCount(1), 1);
    EXPECT_EQ(Data.HeatTransCoef(1, 1, 1), 5);
    EXPECT_EQ(Data.HeatTransCoef(1, 1, 2), 0);
    // Slots 4 and 5 hold the steps where periods 2 and 3 start. A typed 0 gives period 2 a real
    // step, here that of the date left in its picker, while the empty box gives period 3 the
    // unused mark.
    EXPECT_EQ(Data.HeatTransEdge(1, 1, 4), DateToStep(Data, D(2024, 7, 1)));
    EXPECT_EQ(Data.HeatTransEdge(1, 1, 5), UnusedPeriodStep);
    window->findChild<QAction*>("mnuHelp")->trigger();
    EXPECT_EQ(platform.MessageTexts().back().rfind("熱伝達境界の設定を行います。設定はリフトごとに行います。\r\r\r①", 0), 0u);
}

}  // namespace

namespace {

// A coefficient that no thermal analysis can use, or that the thermal deck
// cannot hold ("0.0000" in 15 columns), is refused where it is typed, the
// dialog open with the box in focus and nothing stored; an exactly empty box
// of periods 2 and 3 leaves its period unused, and 0 (a side exchanging no
// heat) is a coefficient.
TEST_F(HeatTransferWindowTest, CoefficientsThatAreNotNumbersOrAreNegativeAreRefusedInTheDialog) {
    // The limit follows from the column width: 9999999999.9999 is exactly 15 characters, while
    // 10000000000 with four decimals needs 16. Negative and TooLarge both expect the range
    // message; a refused case with neither expects the one for text that is not a number.
    struct Case {
        const char* Boxes[3];
        int RefusedPeriod;  // 0: accepted
        bool Negative;
        bool TooLarge = false;
    } const cases[] = {
        {{"8", "10000000000", ""}, 2, false, true},
        {{"8", "9999999999.9999", ""}, 0, false},
        {{"-14", "", ""}, 1, true},
        {{"abc", "", ""}, 1, false},
        {{"8", "-14", ""}, 2, true},
        {{"8", "14", "abc"}, 3, false},
        {{"8", "", "－５"}, 3, true},  // full-width, as an input method gives it
        {{"8", "14", "0"}, 0, false},
        {{"8", "", ""}, 0, false},
    };
    WallWithSteps();
    frmConductivity* window = Open();
    ASSERT_NE(window, nullptr);
    int stored = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Boxes[0]) + " | " + c.Boxes[1] + " | " + c.Boxes[2]);
        platform.Messages.clear();
        // The top of lift 1, one element further along for every side stored.
        const double x = 500.0 * stored;
        // A stored side is not picked again: x is 0 until the first accepted case, then 500, then
        // 1000. Refused cases store nothing, so the next case drags over the same side.
        Drag(window, x - 100, 900, x + 600, 1100);
        Popup(window, "mnuConductivity");
        QWidget* dialog = Dialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(Activate(dialog));
        for (int p = 0; p < 3; ++p)
            Control<QLineEdit>(dialog, ("txtConductivity_" + std::to_string(p)).c_str())->setText(QString::fromUtf8(c.Boxes[p]));
        Control<QPushButton>(dialog, "cmdOK")->click();
        ReleaseClosed();
        if (c.RefusedPeriod == 0) {
            EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
            EXPECT_FALSE(windows.IsOpen("frmConductIn"));
            // The increment happens inside the check, which evaluates it once, so the lines below
            // already use the new count as the index of the side just stored.
            ASSERT_EQ(Data.HeatTransEdgeCount(1), ++stored);
            EXPECT_EQ(Data.HeatTransCoef(1, stored, 1), 8);
            // An empty string starts with its terminator, so the test on the first character tells
            // "" from "0": unused against a period starting on the picker's date.
            EXPECT_EQ(Data.HeatTransEdge(1, stored, 5), c.Boxes[2][0] ? DateToStep(Data, D(2024, 7, 1)) : UnusedPeriodStep);
            continue;
        }
        EXPECT_EQ(platform.OnlyMessage(), c.TooLarge   ? frmConductIn::OutOfRangeMessage(c.RefusedPeriod)
                                          : c.Negative ? frmConductIn::OutOfRangeMessage(c.RefusedPeriod)
                                                       : frmConductIn::NotANumberMessage(c.RefusedPeriod));
        EXPECT_EQ(Data.HeatTransEdgeCount(1), stored) << "nothing stored";
        ASSERT_TRUE(windows.IsOpen("frmConductIn"));
        auto* refused = Control<QLineEdit>(dialog, ("txtConductivity_" + std::to_string(c.RefusedPeriod - 1)).c_str());
        EXPECT_EQ(Focus(), refused);
        EXPECT_EQ(refused->text(), QString::fromUtf8(c.Boxes[c.RefusedPeriod - 1])) << "kept as typed";
        if (c.RefusedPeriod == 1 && c.Negative) Shot(dialog, "frmConductIn_refused");
        if (c.TooLarge)
            ShotWithMessage(dialog, platform.Messages[0].Text, platform.Messages[0].Icon, platform.Messages[0].Title,
                            "frmConductIn-beyond-the-deck");
        // A refused dialog stays open with its text, so it is closed here to let the next case
        // start from a new one.
        CloseDroppingInput(platform, dialog);
        ReleaseClosed();
    }
    // The loop compares messages with these same functions, so only these literals pin the wording
    // and the full-width period number.
    EXPECT_EQ(frmConductIn::OutOfRangeMessage(1), "熱伝達率１は 0～9999999999.9999 の範囲で入力してください。");
    EXPECT_EQ(frmConductIn::NotANumberMessage(3), "熱伝達率３に数値を入力してください。");

}

}  // namespace

namespace {

// Coefficients typed in the open dialog are not dropped by "次のリフトに
// 進む" or "終了" without the dialog's question: "いいえ" keeps the dialog as
// typed and the lift; "はい" drops them and moves on.  A dialog with nothing
// typed goes with its lift unasked.
TEST_F(HeatTransferWindowTest, MovingOnNeverDropsCoefficientsTypedInTheOpenDialog) {
    WallWithSteps();
    frmConductivity* window = Open();
    ASSERT_NE(window, nullptr);
    for (const char* item : {"mnuNextLift1", "mnuNextLift2", "mnuEnd"}) {
        SCOPED_TRACE(item);
        platform.Messages.clear();
        platform.Questions.clear();
        Drag(window, -100, 900, 600, 1100);
        Popup(window, "mnuConductivity");
        const std::string question = InputWindow::Question(Dialog()->windowTitle().toStdString(), "OK");
        Fill(Control<QLineEdit>(Dialog(), "txtConductivity_0"), "8");
        // The answer is set before the action, because the question is asked while the action is
        // still running.
        platform.AnswerQuestion(false);
        Popup(window, item);
        ReleaseClosed();
        ASSERT_EQ(platform.Questions.size(), 1u);
        EXPECT_EQ(platform.Questions[0].Text, question);
        EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
        ASSERT_TRUE(windows.IsOpen("frmConductivity"));
        EXPECT_EQ(Data.HeatTransLift, 1);
        ASSERT_TRUE(windows.IsOpen("frmConductIn"));
        EXPECT_EQ(Control<QLineEdit>(Dialog(), "txtConductivity_0")->text(), "8");
        CloseDroppingInput(platform, Dialog());
        ReleaseClosed();
    }
    platform.Messages.clear();
    platform.Questions.clear();
    Popup(window, "mnuConductivity");
    Fill(Control<QLineEdit>(Dialog(), "txtConductivity_0"), "8");
    platform.AnswerQuestion(true);
    Popup(window, "mnuNextLift1");
    ReleaseClosed();
    EXPECT_EQ(platform.Questions.size(), 1u);
    EXPECT_EQ(Data.HeatTransLift, 2);
    // Asked of lift 1, although the window is already on lift 2: the typed 8 must not have been
    // stored on the way out.
    EXPECT_EQ(Data.HeatTransEdgeCount(1), 0) << "dropped, not stored";
    EXPECT_FALSE(windows.IsOpen("frmConductIn"));
    Popup(window, "mnuConductivity");
    Popup(window, "mnuNextLift1");
    ReleaseClosed();
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    EXPECT_EQ(platform.Questions.size(), 1u) << "nothing typed, nothing asked";
    // Lift 2 is the last, so moving on leaves the number one past it.
    EXPECT_EQ(Data.HeatTransLift, 3);
    EXPECT_FALSE(windows.IsOpen("frmConductIn"));
}

}  // namespace
