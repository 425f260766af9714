/*
 * Drives a mesh view in a real window with mouse, resize and hide events and checks what its
 * handlers receive, then tests the deferred message box, the zoom menu and the number toggle. The
 * fixture's handlers count or keep their calls, and its redraw handler also sets the scale, so
 * user coordinates hold only after a first redraw. Redraws and messages wait for the event loop: a
 * test acts, calls Process, and then looks. The menu tests do without the view and pass in plain
 * variables and a redraw counter.
 */
#include "platform/DeferredMessage.h"
#include "platform/MeshView.h"
#include "platform/ViewMenus.h"
#include "platform/testing/QtTestApp.h"
#include "platform/testing/ScriptedPlatform.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

// Handling one event can post another, as a resize leads to a redraw, so a single pass might stop
// halfway. Three passes let such a short chain run out.
void Process() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// A window whose picture area is 400 x 300 pixels over x 0..1000 and
// y 750 (top) down to 0; every handler call is counted or kept.
class MeshViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    // The handlers are set before the window is shown, so the first redraw and the activation are
    // counted too. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        // Without margins the view fills the window, so window sizes are view sizes.
        layout->setContentsMargins(0, 0, 0, 0);
        view = new MeshView(window.get());
        layout->addWidget(view);
        view->SetHandlers({
            .Redraw =
                [this] {
                    ++redraws;
                    // 1000 / 400 and -750 / 300 give 2.5 user units a pixel with y pointing up:
                    // pixel (200, 60) is user point (500, 600).
                    view->Canvas().SetScale(0, 750, 1000, -750);
                },
            .Activated = [this] { ++activations; },
            .MouseMoved = [this](double x, double y) { moved = {x, y}; },
            .BandStarted = [this](double x, double y) { started = {x, y}; },
            .BandMoved = [this](const BandEvent& band) { bandMoves.push_back(band); },
            .BandFinished = [this](const BandEvent& band) { finished = band; },
            .ContextMenuRequested = [this](const QPoint&, double x, double y) { contextAt = {x, y}; },
        });
        window->resize(400, 300);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        Process();
        // The coordinates expected in the tests rest on this size; a desktop that gives the window
        // another one stops the test here.
        ASSERT_EQ(view->size(), QSize(400, 300));
    }

    // A move with the left button held (QTest's own moves carry no button).
    void DragTo(QPoint at) {
        // A move changes no button, hence NoButton first; the left button stands in the set of
        // those held down.
        QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        // Delivered before the call returns, so a test can check the band without calling Process.
        QApplication::sendEvent(view, &move);
    }

    std::unique_ptr<QWidget> window;
    MeshView* view = nullptr;
    int redraws = 0;
    int activations = 0;
    // Empty means the handler was not called, which a plain point could not tell from a call at
    // (0, 0).
    std::optional<UserPoint> moved, started, contextAt;
    std::vector<BandEvent> bandMoves;
    std::optional<BandEvent> finished;
};

TEST_F(MeshViewTest, ShowingDrawsAndReportsTheActivation) {
    // The first size and the activation may come in one pass of the event
    // loop or in two.
    EXPECT_GE(redraws, 1);
    EXPECT_LE(redraws, 2);
    EXPECT_EQ(activations, 1);
}

TEST_F(MeshViewTest, ABurstOfResizesDrawsOnceAndAMinimisedWindowNotAtAll) {
    // Forgets the redraws made while the window was being shown.
    redraws = 0;
    for (int w : {420, 440, 460}) window->resize(w, 300);
    EXPECT_EQ(redraws, 0) << "never inside the resize";
    Process();
    EXPECT_EQ(redraws, 1);
    // The one redraw sees the last width, not one of those passed through.
    EXPECT_EQ(view->Canvas().PixelWidth(), 460);

    window->showMinimized();
    Process();
    // Whatever minimising itself brought is left out; from here on neither the request nor the
    // immediate redraw may draw.
    redraws = 0;
    view->RequestRedraw();
    view->RedrawNow();
    Process();
    EXPECT_EQ(redraws, 0);
    window->showNormal();
    Process();
    // At least one, since coming back may bring further events that ask for a redraw.
    EXPECT_GE(redraws, 1) << "the redraw owed is made when the window comes back";
}

TEST_F(MeshViewTest, BandsInEitherDirectionReportUserCoordinatesAndLeaveNoRectangle) {
    struct Case {
        const char* name;
        QPoint from, to;
    };
    // The same two corners in either order, so both cases must give the same rectangle.
    const Case cases[] = {{"down-right to up-left", {200, 60}, {40, 260}},
                          {"up-left to down-right", {40, 260}, {200, 60}}};
    for (const Case& c : cases) {
        bandMoves.clear();
        finished.reset();
        QTest::mousePress(view, Qt::LeftButton, {}, c.from);
        ASSERT_TRUE(started) << c.name;
        EXPECT_DOUBLE_EQ(started->X, c.from.x() * 2.5) << c.name;
        EXPECT_DOUBLE_EQ(started->Y, 750 - c.from.y() * 2.5) << c.name;
        DragTo((c.from + c.to) / 2);
        DragTo(c.to);
        // The rectangle is put in order whichever way the drag went. A QRect made from two points
        // includes both, so it is 161 x 201 pixels.
        EXPECT_EQ(view->BandRect(), QRect(QPoint(40, 60), QPoint(200, 260))) << c.name;
        ASSERT_EQ(bandMoves.size(), 2u) << c.name;
        QTest::mouseRelease(view, Qt::LeftButton, {}, c.to);
        EXPECT_TRUE(view->BandRect().isEmpty()) << c.name;
        ASSERT_TRUE(finished) << c.name;
        EXPECT_TRUE(finished->Dragged);
        // The event keeps the direction of the drag: in the first case X1 is 500 and X2 is 100, so
        // a handler must not take X1 for the smaller.
        EXPECT_DOUBLE_EQ(finished->X1, c.from.x() * 2.5) << c.name;
        EXPECT_DOUBLE_EQ(finished->X2, c.to.x() * 2.5) << c.name;
        EXPECT_DOUBLE_EQ(finished->Y2, 750 - c.to.y() * 2.5) << c.name;
    }
}

TEST_F(MeshViewTest, AClickWithoutADragIsReportedAsSuch) {
    QTest::mousePress(view, Qt::LeftButton, {}, {100, 100});
    // One pixel each way is still a click, so no band move is reported.
    DragTo({101, 101});  // a hand's tremor
    EXPECT_TRUE(bandMoves.empty());
    QTest::mouseRelease(view, Qt::LeftButton, {}, {101, 101});
    ASSERT_TRUE(finished);
    EXPECT_FALSE(finished->Dragged);
    // The end is reported at the start, 250, not at the 252.5 of pixel 101.
    EXPECT_EQ(finished->X2, finished->X1);
    EXPECT_TRUE(view->BandRect().isEmpty());
}

TEST_F(MeshViewTest, RightButtonAsksForThePopUpAndStartsNoBand) {
    QTest::mousePress(view, Qt::RightButton, {}, {80, 100});
    QTest::mouseRelease(view, Qt::RightButton, {}, {80, 100});
    ASSERT_TRUE(contextAt);
    // 80 x 2.5 = 200 across, and 750 - 100 x 2.5 = 500 up.
    EXPECT_DOUBLE_EQ(contextAt->X, 200);
    EXPECT_DOUBLE_EQ(contextAt->Y, 500);
    EXPECT_FALSE(started);
    EXPECT_FALSE(finished);
    // Moves with no button held are reported to MouseMoved, in user coordinates as well.
    QTest::mouseMove(view, {120, 30});
    ASSERT_TRUE(moved);
    EXPECT_DOUBLE_EQ(moved->X, 300);
    EXPECT_DOUBLE_EQ(moved->Y, 675);
}

TEST_F(MeshViewTest, HidingInTheMiddleOfADragLeavesNoBand) {
    QTest::mousePress(view, Qt::LeftButton, {}, {40, 40});
    DragTo({120, 120});
    EXPECT_FALSE(view->BandRect().isEmpty());
    // Hiding drops the press along with the band, so the release that follows finds nothing to
    // finish.
    window->hide();
    window->show();
    Process();
    EXPECT_TRUE(view->BandRect().isEmpty());
    QTest::mouseRelease(view, Qt::LeftButton, {}, {120, 120});
    EXPECT_FALSE(finished) << "the press was forgotten";
}

TEST_F(MeshViewTest, DeferredMessageShowsEachFailureOnceAfterTheEvent) {
    ScriptedPlatform platform;
    window->setWindowTitle(QString::fromUtf8("メッシュの表示"));
    DeferredMessage message(platform, window.get());
    message.Report(DrawStatus::InvalidX);
    // Two reports of one failure within the same event must make one box.
    message.Report(DrawStatus::InvalidX);
    EXPECT_TRUE(platform.Messages.empty()) << "not from inside the drawing's event";
    Process();
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].Text, "節点のＸ座標の値が不正です");
    EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Critical);
    EXPECT_EQ(platform.Messages[0].Title, "メッシュの表示");

    // The failure already shown stays remembered after its box, or each redraw of the same bad
    // picture would bring the box up again.
    message.Report(DrawStatus::InvalidX);  // a redraw after the box closed
    Process();
    EXPECT_EQ(platform.Messages.size(), 1u);
    message.Report(DrawStatus::InvalidY);
    Process();
    ASSERT_EQ(platform.Messages.size(), 2u);
    EXPECT_EQ(platform.Messages[1].Text, "節点のＹ座標の値が不正です");
    // A successful drawing clears the memory, so InvalidY counts as new although it was the last
    // failure shown.
    message.Report(DrawStatus::Drawn);
    message.Report(DrawStatus::InvalidY);
    Process();
    EXPECT_EQ(platform.Messages.size(), 3u) << "the picture changed in between";
    // Does the same without a drawing in between.
    message.PictureChanged();
    message.Report(DrawStatus::InvalidY);
    Process();
    EXPECT_EQ(platform.Messages.size(), 4u);

    // Title::None leaves the box untitled even though the window has a title.
    DeferredMessage untitled(platform, window.get(), DeferredMessage::Title::None);
    untitled.Report(DrawStatus::InvalidX);
    Process();
    ASSERT_EQ(platform.Messages.size(), 5u);
    EXPECT_EQ(platform.Messages[4].Title, "");
}

TEST(ZoomMenu, CommandsChangeTheSharedViewRedrawAndUnloadResets) {
    TestApplication();
    double zoomX = DefaultZoomX, zoomY = DefaultZoomY, panX = 0, panY = 0;
    // The view refers to these four variables: the commands change them in place, and the checks
    // read them directly. They must outlive the window, whose end writes the defaults back.
    const ViewState view{zoomX, zoomY, panX, panY};
    auto window = std::make_unique<QWidget>();
    int redraws = 0;
    // The first callback gives the pan step: one mnuUp adds 2000 to panY, and two mnuRight add
    // 4000 to panX.
    auto* zoom = new ZoomMenu(window.get(), view, [] { return 2000.0; }, [&] { ++redraws; });
    EXPECT_EQ(zoom->objectName(), "mnuZoom");
    EXPECT_EQ(zoom->title(), QString::fromUtf8("ズ－ム"));
    const char* names[] = {"mnuInitial", "mnuBig", "mnuSmall", "mnuUp", "mnuDown", "mnuRight", "mnuLeft"};
    const char* captions[] = {"元に戻す", "拡大", "縮小", "上に移動", "下に移動", "右に移動", "左に移動"};
    ASSERT_EQ(zoom->actions().size(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(zoom->actions()[i]->objectName(), names[i]);
        EXPECT_EQ(zoom->actions()[i]->text(), QString::fromUtf8(captions[i]));
    }
    auto trigger = [&](const char* name) { window->findChild<QAction*>(name)->trigger(); };
    // Enlarging makes the zoom value smaller: 1.3 goes through 0.65 and 0.325 to 0.1625, and 1.2
    // ends at 0.15.
    for (int i = 0; i < 3; ++i) trigger("mnuBig");
    EXPECT_EQ(zoomX, 0.1625);
    EXPECT_EQ(zoomY, 0.15);
    trigger("mnuUp");
    trigger("mnuRight");
    trigger("mnuRight");
    EXPECT_EQ(panY, 2000);
    EXPECT_EQ(panX, 4000);
    // Three zooms, one move up and two to the right, each with one redraw.
    EXPECT_EQ(redraws, 6);
    trigger("mnuInitial");
    EXPECT_EQ(zoomX, 1.3);
    EXPECT_EQ(panX, 0);
    // Takes the view off its defaults again, so that the reset made by the window's end can be
    // seen.
    trigger("mnuSmall");
    trigger("mnuDown");
    // The menu is a child of the window and is deleted with it, which resets the view.
    window.reset();
    EXPECT_EQ(zoomX, 1.3) << "the view is reset when the window goes";
    EXPECT_EQ(zoomY, 1.2);
    EXPECT_EQ(panY, 0);
}

TEST(NumberToggle, FlipsItsMarkAndRedraws) {
    TestApplication();
    QMenu menu;
    int redraws = 0;
    QAction* toggle = AddNumberToggle(&menu, "PlotElementNo", ElementNumbersCaption, [&] { ++redraws; });
    EXPECT_EQ(toggle->text(), QString::fromUtf8("要素番号表示"));
    EXPECT_FALSE(toggle->isChecked());
    toggle->trigger();
    EXPECT_TRUE(toggle->isChecked());
    toggle->trigger();
    EXPECT_FALSE(toggle->isChecked());
    // Switching off redraws as well as switching on.
    EXPECT_EQ(redraws, 2);
}

}  // namespace
