// The result window offscreen, driven through its menus as a user would;
// the scripted platform answers every box.
#include "PicFixtures.h"
#include "ResultProject.h"
#include "platform/MeshView.h"
#include "platform/QImageCanvas.h"
#include "platform/testing/MessageShots.h"
#include "platform/testing/QtTestApp.h"
#include "results/Pic.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

using pic_fixtures::Grid;

constexpr Color kBlack = Rgb(0, 0, 0), kWhite = Rgb(255, 255, 255);


// The visible items of a menu bar or menu: captions, "-" for a separator,
// a submenu's items in brackets.
std::string Visible(const QList<QAction*>& actions) {
    std::string out;
    for (QAction* action : actions) {
        // A hidden item leaves no trace, but a separator beside it stays in the text. That is why
        // the mesh modes' expected plot menu ends in "-]".
        if (!action->isVisible()) continue;
        if (!out.empty()) out += ' ';
        if (action->isSeparator()) {
            out += '-';
            continue;
        }
        out += action->text().toStdString();
        if (action->menu()) out += "[" + Visible(action->menu()->actions()) + "]";
    }
    return out;
}

// Holds one window at a time. A test that opens another must delete or close the first, because
// Open() overwrites the pointer.
class PicTest : public ResultProjectTest {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    // Null when the window has already deleted itself on closing, and deleting null does nothing.
    void TearDown() override { delete pic.data(); }

    Pic* Open(const std::string& word, PicCompanions companions = {}) {
        Data.DisplayMode = word;
        pic = new Pic(Data, platform, std::move(companions));
        // Makes close() destroy the window, so the closing tests can watch the QPointer turn null
        // once events have run.
        pic->setAttribute(Qt::WA_DeleteOnClose);
        pic->show();
        pic->activateWindow();
        // Showing the window only leads to its first drawing through the event loop; after this
        // call the picture and DrawingCount() can be relied on.
        Settle();
        return pic.data();
    }
    void WriteMesh(const pic_fixtures::Mesh& mesh) const { Write(".dat", pic_fixtures::ThermalDeck(mesh)); }
    void Choose(const char* item) const {
        QAction* action = pic->Item(item);
        // A failed ASSERT leaves only this helper, not the calling test, which goes on with its
        // next line.
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
    }

    // A reference to what the canvas holds now. A test that compares before and after has to take
    // a copy first.
    const QImage& Image() const { return pic->Canvas().Image(); }
    Color At(int px, int py) const {
        const QRgb p = Image().pixel(px, py);
        return Rgb(qRed(p), qGreen(p), qBlue(p));
    }
    int CountColour(Color c) const {
        int count = 0;
        const QImage& image = Image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) count += (image.pixel(x, y) & 0xFFFFFF) == (qRgb(RedOf(c), GreenOf(c), BlueOf(c)) & 0xFFFFFF);
        return count;
    }
    bool AllBlack() const { return CountColour(kBlack) == Image().width() * Image().height(); }

    QPointer<Pic> pic;
};

// ---- The ten modes --------------------------------------------------------------

const std::string kZoom = "ズ－ム[元に戻す 拡大 縮小 上に移動 下に移動 右に移動 左に移動]";
const std::string kPlot = "プロット設定[要素番号設定 - 要素番号表示 節点番号表示 - 倍率設定]";
const std::string kScreen = "画面[画面色反転 モノクロ表示 - 画像をクリップボ－ドに保存 印刷]";
// For the contour modes, whose screen menu does not offer the monochrome item.
const std::string kScreenNoMono = "画面[画面色反転 - 画像をクリップボ－ドに保存 印刷]";

// What one mode must show: Readers lists the extensions in reading order with blanks between, and
// Bar and Popup are written in the form Visible() returns.
struct ModeCase {
    const char* Word;
    const char* Caption;
    std::string Readers;
    std::string Bar;
    std::string Popup;
};

// The ten modes share three menu shapes: plain meshes without steps or magnification, the
// deformation and arrow pictures with a step choice, and the contours, which add an all-period
// item whose caption depends on the quantity.
std::vector<ModeCase> ModeCases() {
    const std::string meshBar = "プロット設定[要素番号設定 - 要素番号表示 節点番号表示 -] " + kScreen + " 終了";
    const std::string meshPopup = "画像をクリップボ－ドに保存 - " + kZoom;
    const std::string stepBar = kPlot + " " + kScreen + " 表示ステップ[表示ステップ選択] 終了";
    const std::string stepPopup = "表示ステップ選択 - 画像をクリップボ－ドに保存 - 倍率設定 - " + kZoom;
    auto contourBar = [](const char* extreme) {
        return kPlot + " " + kScreenNoMono + " 表示ステップ[表示ステップ選択 - " + extreme + "] 終了";
    };
    auto contourPopup = [](const char* extreme) {
        return std::string("表示ステップ選択 - ") + extreme + " - 画像をクリップボ－ドに保存 - 倍率設定 - " + kZoom;
    };
    return {
        {"FEMThermalMesh", "ＦＥＭ温度解析（要素分割図）", ".dat", meshBar, meshPopup},
        {"FEMThermalColor", "ＦＥＭ温度解析　温度分布", ".dat .tmp .mtp", contourBar("最高温度の分布"),
         contourPopup("最高温度の分布")},
        {"FEMStressDeformation", "ＦＥＭ応力解析（変形図）", ".sdt .dis", stepBar, stepPopup},
        {"FEMStressMesh", "ＦＥＭ応力解析（要素分割図）", ".sdt", meshBar, meshPopup},
        {"FEMStressColor", "ＦＥＭ応力解析　応力分布（色）", ".sdt .sre .fmx", contourBar("最大応力の分布"),
         contourPopup("最大応力の分布")},
        {"FEMStressArrow", "ＦＥＭ応力解析　応力分布（矢印）", ".sdt .sre", stepBar, stepPopup},
        {"FEMCrackIndex", "ＦＥＭ応力解析　ひび割れ指数の分布", ".sdt .fem .fmx", contourBar("最小ひび割れ指数の分布"),
         contourPopup("最小ひび割れ指数の分布")},
        {"CPMStressMesh", "ＣＰ法応力解析（要素分割図）", ".cm", meshBar, meshPopup},
        {"CPMStressColor", "ＣＰ法応力解析　応力分布（色）", ".cm .cst .cmx", contourBar("最大応力の分布"),
         contourPopup("最大応力の分布")},
        {"CPMCrackIndex", "ＣＰ法応力解析　ひび割れ指数の分布", ".cm .cst .cmx", contourBar("最小ひび割れ指数の分布"),
         contourPopup("最小ひび割れ指数の分布")},
    };
}

TEST_F(PicTest, EachModeReadsItsFilesAndShowsItsCaptionAndMenus) {
    WriteAll();
    for (const ModeCase& c : ModeCases()) {
        SCOPED_TRACE(c.Word);
        Open(c.Word);
        std::string readers;
        for (const ReaderRun& run : pic->View().Runs) {
            if (!readers.empty()) readers += ' ';
            readers += std::filesystem::path(run.Path).extension().string();
            EXPECT_EQ(run.Outcome, ReadOutcome::Whole) << run.Path;
        }
        EXPECT_EQ(readers, c.Readers);
        EXPECT_EQ(pic->windowTitle().toStdString(), std::string(c.Caption) + " - p") << "the caption names the project";
        EXPECT_EQ(Visible(pic->menuBar()->actions()), c.Bar);
        EXPECT_EQ(Visible(pic->PopupMenu()->actions()), c.Popup);
        EXPECT_EQ(pic->PictureArea()->size(), QSize(Pic::ClientWidth, Pic::ClientHeight));
        // The streamed text is evaluated only when the expectation fails, and then the list is not
        // empty, so front() is valid.
        EXPECT_TRUE(platform.Messages.empty()) << platform.Messages.front().Text;
        EXPECT_FALSE(AllBlack()) << "the mesh is drawn";
        // Makes room for the next mode, as Open() would otherwise lose this window.
        delete pic.data();
    }
}

TEST_F(PicTest, OpensCentredWithNothingOnAndDrawsAtTheFirstShowing) {
    WriteMesh(Grid(0, 0, 10000, 4000, 2, 1));
    Data.DisplayMode = "FEMThermalMesh";
    // Built here without Open(), since Open() shows the window at once and the state before the
    // first showing is what counts.
    pic = new Pic(Data, platform);
    EXPECT_EQ(pic->DrawingCount(), 0) << "nothing drawn before it is shown";
    EXPECT_EQ(pic->Options().PicFactor, 1.0);
    for (const char* item : {"mnuPlotElementNo", "mnuPlotNodalNo", "mnuReverse", "mnuMonochrome"}) {
        EXPECT_TRUE(pic->Item(item)->isCheckable()) << item;
        EXPECT_FALSE(pic->Item(item)->isChecked()) << item;
    }
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Integer rectangles have no exact centre for even sizes, so a pixel or so of difference each
    // way is allowed.
    EXPECT_LE((pic->geometry().center() - screen.center()).manhattanLength(), 2);
    pic->show();
    Settle();
    EXPECT_EQ(pic->DrawingCount(), 1);
}

// ---- Frame and colours in pixels ----------------------------------------------------

// At the opening size the legend's labels stand about 8 pixels apart: the
// picture's texts shrink to fit them, and grow back to the window's size
// when the window has room.
TEST_F(PicTest, TextsFitTheLegendAtTheOpeningSizeAndKeepTheirSizeWithRoom) {
    WriteMesh(Grid(0, 0, 10000, 4000, 2, 1));
    Open("FEMThermalMesh");
    EXPECT_LT(pic->Canvas().FontPointSize(), Pic::FontPointSize);
    pic->resize(1600, 1200);
    // A resize is redrawn through the event loop, so the new font size can be read only after
    // this.
    Settle();
    EXPECT_EQ(pic->Canvas().FontPointSize(), Pic::FontPointSize);
}

// Temperatures up to near the largest float a file may hold: the legend's
// labels of 39 digits would run off the right edge, their digits left
// reading as another number; they take the exponent form and end inside
// the picture, at the opening size and larger.
TEST_F(PicTest, ALegendUpToTheLargestFloatEndsInsideThePicture) {
    WriteAll();
    // Node 1 gets 3e38, just below the largest float of about 3.4e38, at each step; the others
    // stay ordinary, node 2 at 22. The lifts match the mesh, so the file is accepted.
    Write(".tmp", result_files::TemperatureFile(result_files::TwoLifts(),
                                               [](int n, int) { return n == 1 ? 3e38 : 20.0 + n; }));
    Open("FEMThermalColor");
    const char* shots = std::getenv("TSA_SHOTS");
    // The list is built before the first pass, so pic->size() here is the opening size.
    for (const QSize size : {pic->size(), QSize(900, 640)}) {
        pic->resize(size);
        Settle();
        ASSERT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
        const QImage& image = Image();
        const ResultFrame& frame = pic->Frame();
        const double R = frame.DrawSize;
        // The strip holding the legend: a third of R downwards from the top of the frame, with 20
        // pixels to spare at either end. Pixel rows grow downwards, so YMax gives the upper bound.
        const int top = static_cast<int>(pic->Canvas().ToPixelY(frame.Box.YMax)) - 20;
        const int bottom = static_cast<int>(pic->Canvas().ToPixelY(frame.Box.YMax - R / 3)) + 20;
        // The two margins alone make 40 pixels, so this demands a legend more than about 20 pixels
        // high; otherwise the scan below could pass by looking at almost nothing.
        ASSERT_GT(bottom - top, 60);
        int lit = 0;
        for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y)
            for (int x = image.width() - 3; x < image.width(); ++x) lit += (image.pixel(x, y) & 0xFFFFFF) != 0;
        EXPECT_EQ(lit, 0) << "a label reaches the right edge at " << size.width() << " x " << size.height();
        if (shots != nullptr) {
            std::filesystem::create_directories(shots);
            pic->grab().save(QString::fromStdString(
                (std::filesystem::path(shots) / ("legend-at-the-largest-float-" + std::to_string(size.width()) + ".png"))
                    .string()));
        }
    }
}

TEST_F(PicTest, TheOriginLiesInColumn37Or38) {
    WriteMesh(Grid(0, 0, 10000, 4000, 2, 1));
    Open("FEMThermalMesh");
    // The column numbers below hold only for this picture size, so a different one ends the test
    // here.
    ASSERT_EQ(Image().size(), QSize(492, 323));
    EXPECT_EQ(pic->Frame().DrawSize, 10000);
    // Half the height of the 4000 mm mesh, so the row crosses the left outline well away from the
    // corners and the horizontal edges.
    const int row = static_cast<int>(pic->Canvas().ToPixelY(2000));
    // Rounding may put the line in either column. The black pixels at 30 and 45 show that it is a
    // thin line and not a filled area.
    EXPECT_TRUE(At(37, row) == kWhite || At(38, row) == kWhite);
    EXPECT_EQ(At(30, row), kBlack);
    EXPECT_EQ(At(45, row), kBlack);
    EXPECT_EQ(At(0, 0), kBlack);
}

TEST_F(PicTest, NumbersAndColourSwitchesInPixels) {
    WriteMesh(Grid(0, 0, 10000, 4000, 2, 1));
    Open("FEMThermalMesh");
    Choose("mnuPlotElementNo");
    Choose("mnuPlotNodalNo");
    EXPECT_GT(CountColour(Rgb(0, 255, 255)), 0) << "element numbers cyan";
    EXPECT_GT(CountColour(Rgb(0, 255, 0)), 0) << "node numbers green";
    EXPECT_EQ(At(0, 0), kBlack);

    Choose("mnuReverse");
    EXPECT_TRUE(Data.ReverseColor);
    EXPECT_TRUE(pic->Item("mnuReverse")->isChecked());
    // Reversing turns each colour into its complement: black into white, cyan into red and green
    // into magenta.
    EXPECT_EQ(At(0, 0), kWhite);
    EXPECT_GT(CountColour(Rgb(255, 0, 0)), 0) << "element numbers red";
    EXPECT_GT(CountColour(Rgb(255, 0, 255)), 0) << "node numbers magenta";
    EXPECT_EQ(CountColour(Rgb(0, 255, 255)), 0);

    // Switched back first, so that the monochrome picture is judged on the black background.
    Choose("mnuReverse");
    Choose("mnuMonochrome");
    EXPECT_TRUE(Data.Monochrome);
    EXPECT_FALSE(Data.ReverseColor);
    EXPECT_EQ(CountColour(Rgb(0, 255, 255)) + CountColour(Rgb(0, 255, 0)), 0) << "every number white";
    EXPECT_EQ(At(0, 0), kBlack);
}

// ---- Zoom and pan -----------------------------------------------------------------

TEST_F(PicTest, ZoomAboutTheTopLeftAndPanByATwentiethOfR) {
    WriteMesh(Grid(0, 0, 10000, 4000, 2, 1));
    Open("FEMThermalMesh");
    const QImageCanvas& canvas = pic->Canvas();
    // The user coordinates of the top left pixel, the point that has to stay put while zooming.
    const double left = canvas.ToUserX(0), top = canvas.ToUserY(0);
    const int drawings = pic->DrawingCount();
    Choose("mnuBig");
    EXPECT_EQ(pic->DrawingCount(), drawings + 1);
    // Enlarging halves the zoom values, 1.3 to 0.65 and 1.2 to 0.6, because they measure how much
    // of the model the window spans. With R = 10000 the width becomes 0.65 x 10000 = 6500.
    EXPECT_EQ(Data.ZoomX, 0.65);
    EXPECT_EQ(Data.ZoomY, 0.6);
    EXPECT_EQ(canvas.ToUserX(0), left);
    EXPECT_EQ(canvas.ToUserY(0), top);
    EXPECT_EQ(canvas.Scale().Width, 6500);
    Choose("mnuSmall");
    EXPECT_EQ(Data.ZoomX, 1.3);
    EXPECT_EQ(Data.ZoomY, 1.2);
    for (int i = 0; i < 3; ++i) Choose("mnuUp");
    // Each step is a twentieth of R, here 10000 / 20 = 500, so three steps make 1500, and the user
    // coordinate at the top edge rises by as much.
    EXPECT_EQ(Data.PanY, 1500);
    EXPECT_EQ(canvas.ToUserY(0), top + 1500);
    Choose("mnuInitial");
    EXPECT_EQ(Data.PanY, 0);
    EXPECT_EQ(Data.MeshExtent, 0) << "R is the window's own";
}

// The pan step is derived from R, which is not known until a picture has been drawn; until then
// the command leaves the pan at 0.
TEST_F(PicTest, APanBeforeAnyDrawingMovesNothing) {
    WriteMesh(Grid(0, 0, 10000, 4000, 2, 1));
    Data.DisplayMode = "FEMThermalMesh";
    pic = new Pic(Data, platform);
    Choose("mnuUp");
    EXPECT_EQ(Data.PanY, 0);
}

// ---- Element range ---------------------------------------------------------------------

TEST_F(PicTest, ElementRangeAsksClampsAndWarns) {
    struct Case {
        const char* Name;
        std::vector<std::string> Answers;
        int First, Last;
        // Counts each box shown, repeated questions included: "abc", "5", " +7 " makes three.
        int Prompts;
        bool Message;
        // An accepted range is drawn twice within the command. An empty answer at either box ends
        // it without a drawing.
        int Drawings;  // after the command
        const char* Refusal = nullptr;  // of an answer asked again, by the box's name
    };
    // The mesh has 5 x 2 = 10 elements. Fractions are cut, so "3.7" gives 3; numbers outside the
    // mesh are clamped, 0 to 1 and 99 to 10; text, or a number beyond 16 bits, is refused and
    // asked again. An inverted range is kept as entered and reported.
    const Case cases[] = {
        {"inverted", {"3.7", "2"}, 3, 2, 2, true, 2},
        {"below one and above E", {"0", "99"}, 1, 10, 2, false, 2},
        {"not a number asks again", {"abc", "5", " +7 "}, 5, 7, 3, false, 2, "開始要素番号は数値で入力してください。"},
        {"full-width digits", {"２", "４"}, 2, 4, 2, false, 2},
        {"empty first changes nothing", {""}, 1, 10, 1, false, 0},
        {"empty second keeps the new first", {"6", ""}, 6, 10, 2, false, 0},
        {"beyond 16 bits asks again", {"40000", "8", "9"}, 8, 9, 3, false, 2,
         "開始要素番号は -32768～32767 の範囲で入力してください。"},
        {"beyond a double asks again", {"3", "1e309", "4"}, 3, 4, 3, false, 2,
         "終了要素番号は -32768～32767 の範囲で入力してください。"},
    };
    WriteMesh(Grid(0, 0, 10000, 4000, 5, 2));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        platform.Messages.clear();
        platform.InputPrompts.clear();
        Open("FEMThermalMesh");
        const UserScale scale = pic->Canvas().Scale();
        // The answers are queued before the command because its boxes ask for them while trigger()
        // is still running.
        for (const std::string& answer : c.Answers) platform.AnswerInput(answer);
        const int drawings = pic->DrawingCount();
        Choose("mnuInputElementNo");
        EXPECT_EQ(pic->View().Mesh.FirstDrawElement, c.First);
        EXPECT_EQ(pic->View().Mesh.LastDrawElement, c.Last);
        EXPECT_EQ(platform.InputPrompts.size(), static_cast<std::size_t>(c.Prompts));
        // Compared before Settle(), so these are drawings made by the command itself; the messages
        // are looked at only after events have run.
        EXPECT_EQ(pic->DrawingCount() - drawings, c.Drawings);
        Settle();
        if (c.Refusal) {
            ASSERT_FALSE(platform.Messages.empty());
            EXPECT_EQ(platform.Messages[0].Text, c.Refusal);
            EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Exclamation);
            EXPECT_EQ(platform.Messages[0].Title, "ＦＥＭ温度解析（要素分割図） - p") << "the box's title";
            // Taken off the list so that the checks below see only what the range itself caused.
            platform.Messages.erase(platform.Messages.begin());
        }
        if (c.Message) {
            ASSERT_EQ(platform.Messages.size(), 1u);
            EXPECT_EQ(platform.Messages[0].Text, "開始要素番号と終了要素番号が不正です。");
            EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Critical);
            EXPECT_EQ(platform.Messages[0].Title, "ＦＥＭ温度解析（要素分割図） - p");
            EXPECT_TRUE(AllBlack()) << "no element";
        } else {
            EXPECT_TRUE(platform.Messages.empty());
        }
        // Limiting the range leaves the scale alone: the elements keep their place and size in the
        // window.
        EXPECT_EQ(pic->Canvas().Scale(), scale) << "the frame of the whole mesh";
        delete pic.data();
    }
}

TEST_F(PicTest, ElementRangePromptsTitlesAndDefaults) {
    WriteMesh(Grid(0, 0, 10000, 4000, 5, 2));
    Open("FEMThermalMesh");
    platform.AnswerInput("3");
    platform.AnswerInput("4");
    Choose("mnuInputElementNo");
    ASSERT_EQ(platform.InputPrompts.size(), 2u);
    EXPECT_EQ(platform.InputPrompts[0], "開始要素番号を入力して下さい\r全要素数：10");
    // The second box repeats the first answer, here 3, so its prompt can be built only after the
    // first has been accepted.
    EXPECT_EQ(platform.InputPrompts[1], "終了要素番号を入力して下さい\r・要素数：10\r・開始要素番号：3");
    EXPECT_EQ(platform.InputTitles[0], "ＦＥＭ温度解析（要素分割図） - p");
    EXPECT_EQ(platform.InputTitles[1], "ＦＥＭ温度解析（要素分割図） - p");
    // On a fresh window the defaults cover the whole mesh, 1 to 10.
    EXPECT_EQ(platform.InputDefaults[0], "1");
    EXPECT_EQ(platform.InputDefaults[1], "10");
    // The next time the boxes offer the range as it stands.
    platform.AnswerInput("");
    Choose("mnuInputElementNo");
    EXPECT_EQ(platform.InputDefaults[2], "3");
}

TEST_F(PicTest, ElementRangeInAContourModeShowsThePlainMeshUntilTheNextRedraw) {
    WriteAll();
    Open("FEMThermalColor");
    const int all = Image().width() * Image().height();
    EXPECT_GT(all - CountColour(kWhite) - CountColour(kBlack), 0) << "the contour's colours";
    platform.AnswerInput("1");
    platform.AnswerInput("2");
    Choose("mnuInputElementNo");
    // White and black together account for each pixel of the picture, so no contour colour is
    // left.
    EXPECT_EQ(CountColour(kWhite) + CountColour(kBlack), all) << "the plain mesh: outlines alone";
    EXPECT_GT(CountColour(kWhite), 0);
}

// ---- Magnification -------------------------------------------------------------------------

TEST_F(PicTest, MagnificationTakesTheLeadingNumber) {
    WriteAll();
    Open("FEMThermalColor");
    struct Case {
        const char* Answer;
        double Factor;
    };
    // The rows build on each other: the empty answer keeps the 2.5 of the row before, "abc" has no
    // leading number and gives 0, and " 3x" gives 3.
    const Case cases[] = {{"2.5", 2.5}, {"２．５", 2.5}, {"", 2.5}, {"abc", 0}, {" 3x", 3}};
    for (const Case& c : cases) {
        platform.AnswerInput(c.Answer);
        const int drawings = pic->DrawingCount();
        Choose("mnuPopupMagnification");
        EXPECT_EQ(pic->Options().PicFactor, c.Factor) << c.Answer;
        // An empty answer counts as cancelling and draws nothing; any other row draws once, even
        // "abc" with its factor of 0.
        EXPECT_EQ(pic->DrawingCount() - drawings, *c.Answer ? 1 : 0) << c.Answer;
    }
    EXPECT_EQ(platform.InputPrompts[0], "倍率を入力してください");
    EXPECT_EQ(platform.InputTitles[0], "倍率");
    EXPECT_EQ(platform.InputDefaults[0], "1");

    // Beyond what a picture scales by, a number beyond a double among them:
    // refused by the box's name with its range, not "Error Number = 6", asked
    // again, and the magnification kept when it is cancelled.
    for (const char* beyond : {"1e309", "-1e309", "1001", "-2000x"}) {
        SCOPED_TRACE(beyond);
        platform.Messages.clear();
        // Sets a factor other than the initial 1, so that the check for 2 below tells a kept value
        // from a reset one.
        platform.AnswerInput("2");
        Choose("mnuPopupMagnification");
        platform.InputPrompts.clear();
        platform.AnswerInput(beyond);
        platform.AnswerInput("");  // asked again: cancelled
        const int drawings = pic->DrawingCount();
        Choose("mnuPopupMagnification");
        // The limits are -1000 and 1000, so 1001 is just outside. "-2000x" is judged by its
        // leading number, -2000.
        EXPECT_EQ(platform.OnlyMessage(), "倍率は -1000～1000 の範囲で入力してください。");
        EXPECT_EQ(platform.InputPrompts.size(), 2u) << "asked again";
        // The string_view makes this a comparison of texts; two char pointers would be compared by
        // address.
        if (std::string_view(beyond) == "1e309" && !platform.Messages.empty())
            ShotWithMessage(pic, platform.Messages[0].Text, platform.Messages[0].Icon, platform.Messages[0].Title,
                            "Pic-magnification-1e309");
        EXPECT_EQ(pic->Options().PicFactor, 2);
        EXPECT_EQ(pic->DrawingCount(), drawings) << "nothing drawn anew";
    }
}

// ---- Clipboard -------------------------------------------------------------------------------

TEST_F(PicTest, TheClipboardTakesTheReversedPictureAndTheWindowStays) {
    WriteMesh(Grid(0, 0, 10000, 4000, 2, 1));
    Open("FEMThermalMesh");
    // A copy of the pixels, to be compared with the window's picture after the command.
    const QImage before = Image().copy();
    Choose("mnuClipBoard");
    ASSERT_TRUE(platform.Clipboard.has_value());
    ASSERT_EQ(platform.Clipboard->Width, 492);
    // The first pixel lies in the background corner, black in the window and white in the copied
    // picture.
    EXPECT_EQ(platform.Clipboard->Pixels[0] & 0xFFFFFF, 0xFFFFFFu) << "white background";
    EXPECT_EQ(Image(), before) << "the window keeps its black picture";
    // Reversing for the clipboard must not leave its mark on the data block or on the menu's tick.
    EXPECT_FALSE(Data.ReverseColor);
    EXPECT_FALSE(pic->Item("mnuReverse")->isChecked());

    Choose("mnuReverse");
    platform.Clipboard.reset();
    Choose("mnuPopupClipBoard");
    ASSERT_TRUE(platform.Clipboard.has_value());
    const RgbImage shown = pic->Canvas().ToRgbImage();
    // With the colours already reversed, the picture goes out as shown and is not turned back to
    // black.
    EXPECT_EQ(platform.Clipboard->Pixels, shown.Pixels) << "the same bitmap";
    EXPECT_TRUE(Data.ReverseColor);
    EXPECT_TRUE(pic->Item("mnuReverse")->isChecked());
}

// ---- Closing -------------------------------------------------------------------------------------

TEST_F(PicTest, EndResetsStepAndColoursAndClosesItsCompanions) {
    WriteAll();
    QPointer<QWidget> stepWindow;
    PicCompanions companions;
    // A child of the picture window, yet a top-level window of its own through Qt::Window, so it
    // is destroyed along with its owner. The lambda records it in stepWindow to let the test
    // follow it.
    companions.StepSelect = [&stepWindow](Pic& owner) { return stepWindow = new QWidget(&owner, Qt::Window); };
    Open("FEMThermalColor", companions);
    Data.DisplayStep = 5;
    Choose("mnuReverse");
    Choose("mnuPopupMaxTemp");
    EXPECT_EQ(Data.MaxViewKind, "Temparature");
    Choose("mnuStepSelectPop");
    // Choosing a single step leaves the all-period view, so the word set by the command before is
    // cleared.
    EXPECT_EQ(Data.MaxViewKind, "");
    ASSERT_TRUE(stepWindow);
    EXPECT_TRUE(stepWindow->isVisible());
    // Set again by hand; it is already empty here, so the last check would otherwise prove nothing
    // about closing.
    Data.MaxViewKind = "Temparature";
    Choose("mnuBig");
    Choose("mnuPicEnd");
    // Lets the deletion requested by closing take place; the pointers are looked at after it.
    Settle();
    EXPECT_TRUE(pic.isNull());
    EXPECT_TRUE(stepWindow.isNull() || !stepWindow->isVisible());
    EXPECT_EQ(Data.DisplayStep, 0);
    EXPECT_FALSE(Data.ReverseColor);
    EXPECT_FALSE(Data.Monochrome);
    // The enlargement before had made this 0.65, so 1.3 shows that closing puts the zoom back.
    EXPECT_EQ(Data.ZoomX, 1.3);
    EXPECT_EQ(Data.MaxViewKind, "");
}

// Unlike the end command, closing by the window's box leaves the step and both colour switches in
// the data block. The pan and the all-period word are reset either way.
TEST_F(PicTest, TheCloseBoxKeepsStepAndColours) {
    WriteAll();
    Open("FEMThermalColor");
    Data.DisplayStep = 5;
    Choose("mnuReverse");
    Choose("mnuMonochrome");
    Choose("mnuUp");
    Choose("mnuStepMaxTemp");
    pic->close();
    Settle();
    EXPECT_TRUE(pic.isNull());
    EXPECT_EQ(Data.DisplayStep, 5);
    EXPECT_TRUE(Data.ReverseColor);
    EXPECT_TRUE(Data.Monochrome);
    EXPECT_EQ(Data.PanY, 0);
    EXPECT_EQ(Data.MaxViewKind, "");
    // The next window opens unchecked over the reversed colours.
    Open("FEMThermalColor");
    EXPECT_FALSE(pic->Item("mnuReverse")->isChecked());
    EXPECT_EQ(At(0, 0), kWhite);
}

TEST_F(PicTest, AnAllPeriodChoiceDrawsAtTheNextRedrawUnderTheSameCaption) {
    WriteAll();
    Open("FEMThermalColor");
    const int drawings = pic->DrawingCount();
    Choose("mnuStepMaxTemp");
    EXPECT_EQ(pic->DrawingCount(), drawings) << "the command itself draws nothing";
    // A marker caption: a redraw that set the title would overwrite it.
    pic->setWindowTitle("x");
    pic->resize(560, 380);
    Settle();
    EXPECT_EQ(pic->DrawingCount(), drawings + 1);
    EXPECT_EQ(pic->windowTitle(), "x") << "the all-period picture leaves the caption";
    // Returns to the single-step picture, whose next redraw writes the mode's caption over the
    // marker.
    Choose("mnuStepSelect");
    pic->resize(500, 360);
    Settle();
    EXPECT_EQ(pic->windowTitle().toStdString(), "ＦＥＭ温度解析　温度分布 - p");
}

// ---- Messages and redraws ------------------------------------------------------------------------

TEST_F(PicTest, NoExtentShowsOneMessageAfterTheDrawingAndABlackPicture) {
    pic_fixtures::Mesh line;
    // All four nodes lie at x = 0, so the mesh has height but no width and no scale can be formed
    // from it.
    line.Nodes = {{0, 0}, {0, 1000}, {0, 2000}, {0, 3000}};
    line.Elements = {{1, 2, 3, 4}};
    WriteMesh(line);
    Data.DisplayMode = "FEMThermalMesh";
    pic = new Pic(Data, platform);
    pic->resize(492, 360);
    // Draws directly, without the window being shown, so that the moment between the drawing and
    // its message can be looked at.
    pic->DrawPicture();
    EXPECT_TRUE(platform.Messages.empty()) << "not from inside the drawing";
    Settle();
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].Text, "節点のＸ座標の値が不正です");
    EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Critical);
    EXPECT_EQ(platform.Messages[0].Title, "ＦＥＭ温度解析（要素分割図） - p");
    pic->show();
    for (int i = 0; i < 5; ++i) {
        // Each pass has a new size and so asks for a redraw; the same fault must not bring up its
        // message again.
        pic->resize(500 + 10 * i, 340 + 5 * i);
        Settle();
    }
    EXPECT_EQ(platform.Messages.size(), 1u);
    EXPECT_TRUE(AllBlack());
}

TEST_F(PicTest, ABurstOfResizesDrawsOnceAndAMinimisedWindowNotAtAll) {
    WriteMesh(Grid(0, 0, 10000, 4000, 2, 1));
    Open("FEMThermalMesh");
    int drawings = pic->DrawingCount();
    // No events run between these resizes, so they are answered by a single drawing at the last
    // size.
    for (int i = 0; i < 5; ++i) pic->resize(500 + 10 * i, 400);
    Settle();
    EXPECT_EQ(pic->DrawingCount(), drawings + 1);
    pic->showMinimized();
    Settle();
    // Read after the minimising has settled, so that only the resize below could add to it.
    drawings = pic->DrawingCount();
    pic->resize(600, 420);
    Settle();
    EXPECT_EQ(pic->DrawingCount(), drawings);
}

TEST_F(PicTest, TheRightButtonOpensThePopUpAtThePointerAndTheLeftDoesNothing) {
    WriteMesh(Grid(0, 0, 10000, 4000, 2, 1));
    Open("FEMThermalMesh");
    const int drawings = pic->DrawingCount();
    QTest::mouseClick(pic->PictureArea(), Qt::LeftButton, {}, QPoint(100, 100));
    Settle();
    EXPECT_FALSE(pic->PopupMenu()->isVisible());
    EXPECT_EQ(pic->DrawingCount(), drawings);
    // A press without a release, since the pop-up opens on the press. The test goes on only
    // because showing the menu does not wait for it to be closed.
    QTest::mousePress(pic->PictureArea(), Qt::RightButton, {}, QPoint(100, 100));
    Settle();
    EXPECT_TRUE(pic->PopupMenu()->isVisible());
    EXPECT_LE((pic->PopupMenu()->pos() - pic->PictureArea()->mapToGlobal(QPoint(100, 100))).manhattanLength(), 2);
    pic->PopupMenu()->close();
}

TEST_F(PicTest, AWordOutsideTheTenReadsNothingAndDrawsNothing) {
    WriteAll();
    // The beginning of two real mode words, which shows that a partial match is not enough.
    Open("FEMThermal");
    EXPECT_TRUE(pic->View().Runs.empty());
    EXPECT_TRUE(pic->windowTitle().isEmpty());
    EXPECT_TRUE(AllBlack());
    EXPECT_TRUE(platform.Messages.empty());
    // rfind with position 0 looks only at the start of the text, so a result of 0 means that it
    // begins with this item.
    EXPECT_EQ(Visible(pic->PopupMenu()->actions()).rfind("表示ステップ選択", 0), 0u) << "nothing hidden";
}

TEST_F(PicTest, AModeWhoseReaderFailedDrawsFromItsOwnViewOnly) {
    WriteAll();
    Open("FEMThermalColor");
    EXPECT_TRUE(pic->View().NodeTemp.IsAllocated());
    // Deleted before the project changes, so that the second window has to load everything into a
    // view of its own.
    delete pic.data();
    // Another project without temperatures: nothing of the first is drawn.
    Data.ProjectBase = (temp_.Path() / "other").string();
    WriteAll();
    Remove(".tmp");
    Open("FEMThermalColor");
    EXPECT_FALSE(pic->View().NodeTemp.IsAllocated());
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].Text, "ファイルが見つかりません。\rother.tmp");
    EXPECT_EQ(platform.Messages[0].Title, "ファイルエラ－");
    EXPECT_EQ(pic->windowTitle().toStdString(), "ＦＥＭ温度解析　温度分布 - other");
    // The mesh was read before the missing file, so its outlines are still drawn without
    // temperatures.
    EXPECT_GT(CountColour(kWhite), 0) << "the outlines";
    EXPECT_FALSE(Data.NodeTemp.IsAllocated()) << "the data block is not written";
}

// ---- Screenshots ---------------------------------------------------------------------------------

// With TSA_SHOTS set to a folder, the window with its menus is saved there.
TEST_F(PicTest, Screenshots) {
    const char* shots = std::getenv("TSA_SHOTS");
    // An ordinary run skips this test; it makes pictures for people to look at and checks little
    // itself.
    if (shots == nullptr) GTEST_SKIP() << "TSA_SHOTS not set";
    std::filesystem::create_directories(shots);
    WriteMesh(Grid(0, 0, 10000, 4000, 5, 2));
    auto save = [&](const char* name) {
        // The window under a strip with its caption, its "画面" menu and
        // the pop-up side by side.
        const QPixmap client = pic->grab();
        // The offscreen picture has no title bar, so 24 rows are added on top for a painted one.
        QPixmap window(client.width(), client.height() + 24);
        window.fill(QColor(60, 60, 90));
        {
            // The inner block ends this painter before the pixmap is used as the source of
            // another.
            QPainter title(&window);
            title.setPen(Qt::white);
            title.drawText(QRect(8, 0, client.width() - 8, 24), Qt::AlignVCenter, pic->windowTitle());
            title.drawPixmap(0, 24, client);
        }
        QMenu* screen = pic->findChild<QMenu*>("mnuPictureScreen");
        // A menu that has not been shown may not have its final size yet, so it is laid out before
        // it is grabbed.
        screen->adjustSize();
        pic->PopupMenu()->adjustSize();
        const QPixmap screenMenu = screen->grab();
        const QPixmap popup = pic->PopupMenu()->grab();
        // The extra 20 pixels are two gaps of 10 between the three pictures; the tallest of them
        // sets the height.
        QPixmap all(window.width() + screenMenu.width() + popup.width() + 20,
                    std::max({window.height(), screenMenu.height(), popup.height()}));
        all.fill(Qt::darkGray);
        QPainter painter(&all);
        painter.drawPixmap(0, 0, window);
        painter.drawPixmap(window.width() + 10, 0, screenMenu);
        painter.drawPixmap(window.width() + screenMenu.width() + 20, 0, popup);
        // Painting has to be finished before the pixmap is saved.
        painter.end();
        ASSERT_TRUE(all.save(QString::fromStdString((std::filesystem::path(shots) / name).string())));
    };
    Open("FEMThermalMesh");
    Choose("mnuPlotElementNo");
    Choose("mnuPlotNodalNo");
    save("pic-thermal-mesh-numbers.png");
    Choose("mnuReverse");
    save("pic-thermal-mesh-reversed.png");
    Choose("mnuReverse");
    Choose("mnuBig");
    save("pic-thermal-mesh-zoomed.png");
    delete pic.data();
    // A temperature window (its contour not drawn yet: the mesh stands in).
    WriteAll();
    // WriteAll() has replaced the 5 x 2 mesh with the full project, whose temperature files this
    // mode needs.
    Open("FEMThermalColor");
    save("pic-thermal-color-menus.png");
}

}  // namespace
