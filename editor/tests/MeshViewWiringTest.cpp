// A mesh window as the picture windows wire the drawing layer: a MeshView,
// the mesh drawer, the deferred message, the number toggles and the zoom
// menu on the menu bar and the pop-up.
#include "editor/tests/EditorTestSupport.h"
#include "mesh/MeshPicture.h"
#include "platform/DeferredMessage.h"
#include "platform/MeshView.h"
#include "platform/ViewMenus.h"
#include "platform/testing/QtTestApp.h"
#include "platform/testing/ScriptedPlatform.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <QVBoxLayout>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// Every redraw takes one path: a toggle or a zoom item calls Redraw, the view calls its handler,
// and the handler draws the mesh and reports the status.
class PictureWindow : public QWidget {
public:
    PictureWindow(ProgramData& Data, Platform& platform)
        : Data_(Data), message_(platform, this) {
        // The title is more than decoration: it becomes the title of the deferred message box.
        setWindowTitle(QString::fromUtf8("メッシュ図"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* bar = new QMenuBar(this);
        layout->setMenuBar(bar);
        QMenu* numbering = bar->addMenu(QString::fromUtf8("番号表示"));
        plotElementNo_ = AddNumberToggle(numbering, "PlotElementNo", ElementNumbersCaption, [this] { Redraw(); });
        plotNodalNo_ = AddNumberToggle(numbering, "PlotNodalNo", NodeNumbersCaption, [this] { Redraw(); });
        popup_ = new QMenu(QString::fromUtf8("ポップアップ"), this);
        // The pan step is passed as a function because it depends on the mesh extent, which a
        // drawing may change after the menu is built.
        popup_->addMenu(new ZoomMenu(this, SharedView(Data_), [this] { return MeshPanStep(Data_); },
                                     [this] { Redraw(); }));
        // Created after the menus, whose callbacks use it. That works because they read the member
        // when they are triggered and not when they are made.
        view = new MeshView(this);
        layout->addWidget(view);
        view->SetHandlers({.Redraw = [this] { DrawElementMesh_(); }});
    }

    void Redraw() { view->RedrawNow(); }
    // Looks the action up by object name through all children, including those inside menus; null
    // if there is none of that name.
    QAction* Action(const char* name) const { return findChild<QAction*>(name); }

    MeshView* view = nullptr;
    int drawings = 0;

private:
    // Hands over every status, good or bad. Whether a message is due is decided by
    // DeferredMessage, so the drawing itself never opens a box.
    void DrawElementMesh_() {
        ++drawings;
        message_.Report(DrawElementMesh(view->Canvas(), Data_,
                                        {MeshWindow::Boundary, plotElementNo_->isChecked(), plotNodalNo_->isChecked()}));
    }

    ProgramData& Data_;
    DeferredMessage message_;
    QAction* plotElementNo_;
    QAction* plotNodalNo_;
    QMenu* popup_;
};

class MeshViewWiringTest : public EditorTest {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    // The mesh has to be in Data before this call, since showing the window already draws. The
    // extra rounds of events let a deferred message come out before the test looks for it.
    void Open() {
        window = std::make_unique<PictureWindow>(Data, platform);
        window->resize(650, 620);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }

    Color At(int px, int py) {
        const QRgb p = window->view->Canvas().Image().pixel(px, py);
        return Rgb(qRed(p), qGreen(p), qBlue(p));
    }

    // Declared before the window so that it is destroyed after it; the window's message object was
    // given a reference to it.
    ScriptedPlatform platform;
    std::unique_ptr<PictureWindow> window;
};

TEST_F(MeshViewWiringTest, NoElementsGiveOneDeferredMessageAndABlackPicture) {
    Mesh({{0, 0, 10000, 5000, 4, 2}});
    Data.ElementCount = 0;
    Open();
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].Text, "節点のＸ座標の値が不正です");
    EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Critical);
    EXPECT_EQ(platform.Messages[0].Title, "メッシュ図");
    const QImage& image = window->view->Canvas().Image();
    // Samples every seventh pixel in both directions; the mask leaves out the alpha channel.
    for (int py = 0; py < image.height(); py += 7)
        for (int px = 0; px < image.width(); px += 7) ASSERT_EQ(image.pixel(px, py) & 0xFFFFFF, 0u) << px << "," << py;
    // Resizing and toggling lead to further drawings that fail in the same way, and the message
    // must still be the only one.
    window->resize(700, 640);
    window->Action("PlotElementNo")->trigger();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_EQ(platform.Messages.size(), 1u) << "not again for the same picture";
}

TEST_F(MeshViewWiringTest, ZoomFromThePopUpRedrawsAboutTheTopLeftAndClosingResets) {
    Mesh({{0, 0, 10000, 5000, 4, 2}});
    Open();
    EXPECT_TRUE(platform.Messages.empty());
    MeshView* view = window->view;
    // The edge x = 2500 of the default picture, then of the zoomed one.
    const int row = static_cast<int>(view->Canvas().ToPixelY(1250));
    const int before = static_cast<int>(view->Canvas().ToPixelX(2500));
    EXPECT_EQ(At(before, row), Rgb(255, 255, 255));
    const int drawings = window->drawings;
    window->Action("mnuBig")->trigger();
    EXPECT_EQ(window->drawings, drawings + 1);
    // Half of the default 1.3: the view spans half as many millimetres, so everything is twice as
    // large.
    EXPECT_EQ(Data.ZoomX, 0.65);
    const int after = static_cast<int>(view->Canvas().ToPixelX(2500));
    // The left border at x = -1000 stays at pixel 0. In a view 650 pixels wide, the edge at 2500
    // moves from 175 to 350.
    EXPECT_EQ(after - static_cast<int>(view->Canvas().ToPixelX(-1000)), 2 * (before - 0)) << "twice as large";
    EXPECT_EQ(At(after, static_cast<int>(view->Canvas().ToPixelY(1250))), Rgb(255, 255, 255));
    window->Action("mnuRight")->trigger();
    // A fifth of the 10000 mm extent, not reduced by the zoom.
    EXPECT_EQ(Data.PanX, 2000);
    // Zoom and pan are kept in Data, which outlives the window, so closing it has to restore the
    // defaults for the next one.
    window.reset();
    EXPECT_EQ(Data.ZoomX, 1.3);
    EXPECT_EQ(Data.PanX, 0);
}

// With TSA_SHOTS set to a folder, the numbered mesh is saved there as a PNG
// to be looked at.
TEST_F(MeshViewWiringTest, NumberedMeshWithAJapaneseLabel) {
    Mesh({{0, 0, 6000, 3000, 6, 3}, {6000, 0, 9000, 4500, 3, 3}});
    Data.InputMode = "InitialTemp";
    // Every fourth node gets a disc, with temperatures rising from 6 at node 1, so the picture
    // shows several colours of the ramp.
    for (int n = 1; n <= Data.NodeCount; n += 4) {
        Data.NodePick(n) = 1;
        Data.NodeInitialTemp(n) = 5 + n;
    }
    Data.ElementPick(5) = 1;
    Open();
    window->Action("PlotElementNo")->trigger();
    window->Action("PlotNodalNo")->trigger();
    QImageCanvas& canvas = window->view->Canvas();
    // Written straight onto the canvas after the last toggle, because another redraw would wipe
    // it. At y = -500 it stands in the black margin below the mesh.
    canvas.Text(0, -500, "節点番号・要素番号の表示", Rgb(255, 255, 255));
    const QImage& image = canvas.Image();
    // The Japanese label has ink where it stands.
    int ink = 0;
    const int left = static_cast<int>(canvas.ToPixelX(0)), top = static_cast<int>(canvas.ToPixelY(-500));
    // Scans the box of the label from its top left corner and counts bright pixels, which on the
    // black background can only come from the text.
    for (int py = top; py < top + static_cast<int>(canvas.TextPixelHeight("節")); ++py)
        for (int px = left; px < left + static_cast<int>(canvas.TextPixelWidth("節点番号・要素番号の表示")); ++px)
            ink += qGray(image.pixel(px, py)) > 128;
    EXPECT_GT(ink, 50);
    // Without the variable nothing is saved, and the test ends with the ink check.
    if (const char* shots = std::getenv("TSA_SHOTS")) {
        std::filesystem::create_directories(shots);
        image.save(QString::fromStdString((std::filesystem::path(shots) / "numbered-mesh.png").string()));
    }
}

}  // namespace
