// The time-history window offscreen, driven through its menus as a user
// would; the series are handed over as the node picker will.
#include "history/frmTimeHistory.h"

#include "platform/Files.h"
#include "platform/MeshView.h"
#include "platform/testing/ErrorOf.h"
#include "platform/testing/QtTestApp.h"
#include "platform/testing/Shots.h"
#include "results/tests/ResultProject.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>


namespace {

using namespace result_files;


// Nine series over 30 days: a temperature rise and fall per node.
PlotSeries NineSeries() {
    // Steps are 1.5 days apart, so step 30 falls on day 45.
    PlotSeries s;
    s.Allocate(9, 30);
    for (int j = 0; j <= 30; ++j) s.StepDay(j) = 1.5 * j;
    for (int k = 1; k <= 9; ++k) {
        // Gives nodes 3, 21, 31 and so on up to 91, so the legend has numbers of one and of two
        // digits.
        s.PlotNode(k) = k == 1 ? 3 : 10 * k + 1;
        // The curve peaks where 0.02 j * j reaches 3, near step 12. For k = 1 that is 12.3 + 22 *
        // 12 / 5.88 - 0.2, about 57. Larger k gives a higher peak, which keeps the nine curves
        // apart.
        for (int j = 1; j <= 30; ++j) s.PlotValue(j, k) = 12.3 + (20 + 2 * k) * j / (3.0 + 0.02 * j * j) - 0.2 * k;
    }
    return s;
}

// One series from day 1 at 20 to day 4 at 40 (steps 0..4, one day apart).
PlotSeries OneSeries(int node = 3) {
    PlotSeries s;
    s.Allocate(1, 4);
    s.PlotNode(1) = node;
    for (int j = 0; j <= 4; ++j) s.StepDay(j) = j;
    // The leading 0 only lines the array up with the step numbers; the loop below starts at 1 and
    // does not store it.
    const double v[] = {0, 20, 30, 35, 40};
    for (int j = 1; j <= 4; ++j) s.PlotValue(j, 1) = v[j];
    return s;
}

// Opens the graph window on freshly written result files, hands it made-up series through
// ShowSeries, works its menus with answers queued in the platform, and checks axes, pixels,
// messages and the clipboard. Open comes first in the tests that need a window, and series are
// given afterwards, because the window draws nothing without them. Points are given in axis units
// and turned into pixels by the canvas's current transform, so they follow the typed axes and the
// window size.
class frmTimeHistoryTest : public ResultProjectTest {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    void SetUp() override {
        ResultProjectTest::SetUp();
        // Written anew for each test, so a test can remove a file to provoke an error without
        // affecting the others.
        WriteAll();
    }
    void TearDown() override {
        delete window;  // a window still open
        QApplication::processEvents();
    }

    void Open(const char* word) {
        Data.HistoryMode = word;
        window = frmTimeHistory::Load(Data, platform);
        // Keeps a closed window alive, so a test can still question it and TearDown can delete it
        // once.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        Settle();
    }
    // A resize or a menu choice may post its drawing for later; pixels are read after these
    // passes.
    static void Settle() {
        for (int i = 0; i < 4; ++i) QApplication::processEvents();
    }
    // Returns null for an unknown name. Menus are found as well as their items, through the action
    // that carries the menu's name.
    QAction* Item(const char* name) const { return window->findChild<QAction*>(name); }
    void Choose(const char* name) {
        QAction* item = Item(name);
        ASSERT_NE(item, nullptr) << name;
        item->trigger();
        Settle();
    }
    QImageCanvas& Canvas() const { return window->View()->Canvas(); }
    Color At(double x, double y) {
        const QImage& image = Canvas().Image();
        const QRgb p = image.pixel(static_cast<int>(Canvas().ToPixelX(x)), static_cast<int>(Canvas().ToPixelY(y)));
        return Rgb(qRed(p), qGreen(p), qBlue(p));
    }
    // The colour is found within a pixel of the point (lines of width 2).
    bool Near(double x, double y, Color color) {
        // Searches a block of three by three pixels, since a line can land one pixel beside the
        // truncated position. The point must lie at least one pixel inside the image.
        const QImage& image = Canvas().Image();
        const int px = static_cast<int>(Canvas().ToPixelX(x)), py = static_cast<int>(Canvas().ToPixelY(y));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QRgb p = image.pixel(px + dx, py + dy);
                if (Rgb(qRed(p), qGreen(p), qBlue(p)) == color) return true;
            }
        return false;
    }
    bool AllBlack() {
        // Samples one pixel in nine to stay quick; the mask drops the alpha byte, so opaque black
        // counts as 0.
        const QImage& image = Canvas().Image();
        for (int py = 0; py < image.height(); py += 3)
            for (int px = 0; px < image.width(); px += 3)
                if ((image.pixel(px, py) & 0xFFFFFF) != 0) return false;
        return true;
    }
    void Shot(const char* name) const { ::Shot(window, name); }

    frmTimeHistory* window = nullptr;
};

TEST_F(frmTimeHistoryTest, OpensCentredCaptionedByItsQuantityAndProjectAndStaysBlackWithoutSeries) {
    Open("Temperature");
    EXPECT_TRUE(platform.Messages.empty());
    EXPECT_EQ(window->windowTitle(), "ＦＥＭ温度解析　材齢と温度の関係 - p");
    EXPECT_EQ(window->View()->size(), QSize(500, 333));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Compared with the same whole-number halves, so an odd difference in size rounds alike on
    // both sides.
    EXPECT_EQ(window->pos(), QPoint((screen.width() - window->width()) / 2, (screen.height() - window->height()) / 2));
    EXPECT_EQ(window->Loaded().HistoryMode, "Temperature");
    EXPECT_EQ(window->Loaded().StepCount, 8);
    EXPECT_EQ(window->Series().PlotNodeCount, 0);
    EXPECT_TRUE(AllBlack());
    window->resize(640, 420);
    Settle();
    EXPECT_TRUE(AllBlack()) << "a resize draws nothing without series";
    // Black pixels alone would not tell an empty drawing from none at all, so the counter is
    // checked too.
    EXPECT_EQ(window->Drawings(), 0);
    EXPECT_TRUE(platform.Messages.empty());
}

TEST_F(frmTimeHistoryTest, MenusCarryTheirNamesCaptionsAndMarks) {
    // Set before Open to show that the marks at loading do not follow the flags.
    Data.ReverseColor = Data.Monochrome = true;  // left by the result window
    Open("FEMStress");
    const struct {
        const char* name;
        const char* caption;
    } items[] = {
        {"mnuPlotNode", "出力節点設定"},   {"mnuAutoAxis", "自動軸設定"},
        {"mnuXaxis", "Ｘ軸設定"},          {"mnuYaxis", "Ｙ軸設定"},
        {"mnuLine_0", "ＤＯＴ+LINE"},      {"mnuLine_1", "ＬＩＮＥ表示"},
        {"mnuLine_2", "DOT 表示"},         {"mnuReverse", "画面色反転"},
        {"mnuMonochrome", "モノクロ表示"}, {"mnuClipBoard", "画像をクリップボ－ドに保存"},
        {"mnuFileWrite", "数値をファイルに出力"}, {"mnuPrint", "印刷"},
        {"mnuEnd", "終了"},                {"mnuPopupPlotNode", "出力節点設定"},
        {"mnuPopupCripBoard", "画像をクリップボ－ドに保存"}, {"mnuPopupFileWrite", "数値をファイルに出力"},
        {"mnuPopupPrint", "印刷"},         {"mnuPlot", "プロット設定"},
        {"mnuAxis", "軸設定"},             {"mnuLineDifine", "LINE設定"},
        {"mnuScreen", "画面"},
    };
    for (const auto& item : items) {
        QAction* action = Item(item.name);
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_EQ(action->text().toStdString(), item.caption) << item.name;
        EXPECT_TRUE(action->isEnabled()) << item.name;
    }
    // Dots with lines is the kind of drawing at the start; the three kinds exclude one another, as
    // the choice of the third shows below.
    EXPECT_TRUE(Item("mnuLine_0")->isChecked());
    EXPECT_FALSE(Item("mnuLine_1")->isChecked());
    EXPECT_FALSE(Item("mnuReverse")->isChecked()) << "unchecked at loading whatever the flag";
    EXPECT_FALSE(Item("mnuMonochrome")->isChecked());
    EXPECT_EQ(window->Popup()->objectName(), "mnuPopup");
    EXPECT_FALSE(window->menuBar()->actions().contains(window->Popup()->menuAction()));

    window->ShowSeries(OneSeries());
    Choose("mnuLine_2");
    EXPECT_EQ(window->Lines(), GraphLines::Dot);
    EXPECT_FALSE(Item("mnuLine_0")->isChecked());
    // The flag was on: the first choice turns it off.
    Choose("mnuReverse");
    EXPECT_FALSE(Data.ReverseColor);
    EXPECT_FALSE(Item("mnuReverse")->isChecked());
    // The mark is set from the flag after each choice and is not toggled on its own: a flag at
    // true with no mark goes to false with no mark, then to true with a mark.
    Choose("mnuReverse");
    EXPECT_TRUE(Data.ReverseColor);
    EXPECT_TRUE(Item("mnuReverse")->isChecked());
}

TEST_F(frmTimeHistoryTest, TitlesFollowTheLoadedWord) {
    const struct {
        const char* word;
        const char* title;
    } cases[] = {{"Temperature", "温度（℃)"}, {"FEMTensileStrength", "引張強度（N/mm^2）"},
                 {"CPMCrackIndex", "ひび割れ指数"}, {"Unknown", ""}};
    for (const auto& c : cases) {
        Open(c.word);
        // Changed after loading, so titles read from Data instead of the loaded copy would come
        // out as those of the stress.
        Data.HistoryMode = "FEMStress";  // another command only brought the window forward
        window->ShowSeries(OneSeries());
        Settle();
        EXPECT_EQ(window->Axes().AxisYTitle, c.title) << c.word;
        // An unknown word leaves both titles empty, the one for days included.
        EXPECT_EQ(window->Axes().AxisXTitle, *c.title ? "経過日数（day）" : "") << c.word;
        // Open replaces the pointer, so the window of this round is deleted before the next one.
        delete window;
        window = nullptr;
    }
    EXPECT_TRUE(platform.Messages.empty());
}

TEST_F(frmTimeHistoryTest, AMissingTemperatureFileIsReportedAndTheWindowOpensEmpty) {
    // Removed after SetUp wrote it and before the load that looks for it.
    Remove(".tmp");
    Open("Temperature");
    // A missing temperature file is reported by the window itself and is not fatal, unlike the
    // stress files in the next test.
    EXPECT_EQ(platform.OnlyMessage(), "Error Number =  53\rFile not found\rp.tmp");
    EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Exclamation);
    EXPECT_TRUE(AllBlack());
}

TEST_F(frmTimeHistoryTest, AMissingStressFileMakesNoWindow) {
    for (const char* word : {"FEMStress", "CPMTensileStrength"}) {
        Remove(".fem");
        Remove(".cst");
        Data.HistoryMode = word;
        // Load is expected to throw before there is a window. Should it return one, the delete
        // disposes of it and the comparison fails.
        EXPECT_EQ(ErrorOf([&] { delete frmTimeHistory::Load(Data, platform); }), Err::FileNotFound) << word;
    }
    EXPECT_TRUE(platform.Messages.empty()) << "the opening command reports it";
}

TEST_F(frmTimeHistoryTest, SeriesColoursInNormalReversedAndMonochrome) {
    Open("Temperature");
    window->ShowSeries(OneSeries());
    Settle();
    // X 0..5, Y 20..50: the segment from day 1 at 20 to day 2 at 30 lies on the
    // frame's bottom at its start; its midpoint (1.5, 25) is well inside.
    ASSERT_EQ(window->Axes().AxisYMin, 20);
    ASSERT_EQ(window->Axes().AxisYMax, 50);
    const double midX = 2.5, midY = 32.5;  // segment 2..3, from 30 to 35
    EXPECT_EQ(At(midX, midY), Rgb(0, 255, 255));
    EXPECT_TRUE(Near(5, 45, Rgb(255, 255, 255))) << "the frame's right edge";
    // Above the highest value, 40, and short of the right edge, so neither the curve nor the frame
    // passes through it.
    EXPECT_EQ(At(4.75, 45.5), Rgb(0, 0, 0)) << "the background";

    Choose("mnuReverse");
    EXPECT_EQ(At(midX, midY), Rgb(255, 0, 0)) << "cyan reversed";
    EXPECT_TRUE(Near(5, 45, Rgb(0, 0, 0))) << "a black frame";
    EXPECT_EQ(At(4.75, 45.5), Rgb(255, 255, 255)) << "a white background";

    Choose("mnuMonochrome");
    // Both flags are on: monochrome makes the series white, and the reversal then turns it black.
    // With the reversal off again it is white.
    EXPECT_EQ(At(midX, midY), Rgb(0, 0, 0)) << "white series, reversed";
    Choose("mnuReverse");
    EXPECT_EQ(At(midX, midY), Rgb(255, 255, 255));
    EXPECT_TRUE(platform.Messages.empty());
}

TEST_F(frmTimeHistoryTest, TheClipboardTakesTheReversedPictureAndTheWindowStaysAsItWas) {
    Open("Temperature");
    window->ShowSeries(OneSeries());
    Settle();
    // A deep copy; the canvas may draw into its own image again while the reversed picture is
    // made.
    const QImage before = Canvas().Image().copy();
    Choose("mnuClipBoard");
    ASSERT_TRUE(platform.Clipboard);
    const RgbImage& copy = *platform.Clipboard;
    ASSERT_EQ(copy.Width, before.width());
    ASSERT_EQ(copy.Height, before.height());
    auto pixel = [&](double x, double y) {
        // Pixels lie row after row, so the index is y * Width + x. The copy has the size of the
        // window's image, which lets the canvas transform serve for both.
        const std::uint32_t p = copy.Pixels[static_cast<std::size_t>(Canvas().ToPixelY(y)) * copy.Width +
                                            static_cast<std::size_t>(Canvas().ToPixelX(x))];
        return p & 0xFFFFFF;
    };
    EXPECT_EQ(pixel(4.75, 45.5), 0xFFFFFFu) << "white background";
    EXPECT_EQ(pixel(2.5, 32.5), 0xFF0000u) << "cyan reversed to red";
    // Pixel for pixel the same, so the reversal made for the copy leaves no trace on the screen.
    EXPECT_EQ(Canvas().Image(), before);
    EXPECT_FALSE(Data.ReverseColor);
    EXPECT_FALSE(Item("mnuReverse")->isChecked());

    // Reversed on screen: the copy is reversed all the same, and the pop-up's
    // twin does what the bar's item does.
    Choose("mnuReverse");
    const QImage reversed = Canvas().Image().copy();
    Choose("mnuPopupCripBoard");
    EXPECT_EQ(platform.Clipboard->Pixels, copy.Pixels);
    EXPECT_EQ(Canvas().Image(), reversed);
    EXPECT_TRUE(Data.ReverseColor);
    EXPECT_TRUE(Item("mnuReverse")->isChecked());
}

TEST_F(frmTimeHistoryTest, TheGraphIgnoresTheZoomOfOtherWindows) {
    Open("Temperature");
    window->ShowSeries(OneSeries());
    Settle();
    const QImage before = Canvas().Image().copy();
    Data.ZoomX = 0.65;  // "拡大" in another window
    // Changing Data alone draws nothing. One pixel wider and back forces new drawings and ends at
    // the first size, where the two pictures can be compared.
    window->resize(window->width() + 1, window->height());
    Settle();
    window->resize(window->width() - 1, window->height());
    Settle();
    EXPECT_EQ(Canvas().Image(), before);
}

TEST_F(frmTimeHistoryTest, ABurstOfResizesRecomputesAndDrawsOnce) {
    Open("Temperature");
    window->ShowSeries(OneSeries());
    Settle();
    // The values have not changed, so the recomputed axis must end at the same maximum whatever
    // the size.
    const double top = window->Axes().AxisYMax;
    const int drawings = window->Drawings();
    // No events run between the resizes, which end at a width of 600, so a drawing per resize
    // would show in the counter.
    for (int i = 1; i <= 5; ++i) window->resize(500 + 20 * i, 400);
    QApplication::processEvents();
    // Drawn once, at the last size, with the font of that width.
    EXPECT_EQ(window->Drawings(), drawings + 1);
    EXPECT_EQ(Canvas().PixelWidth(), 600);
    EXPECT_EQ(Canvas().FontPointSize(), 9);
    EXPECT_EQ(window->Axes().AxisYMax, top);
    window->resize(1000, 400);
    Settle();
    // The sizes fit 15 points for 1000 pixels of width, cut to a whole number: 600 gives 9, and
    // 500 gives 7.5 and so 7.
    EXPECT_EQ(Canvas().FontPointSize(), 15);
    window->resize(500, 400);
    Settle();
    EXPECT_EQ(Canvas().FontPointSize(), 7);
}

TEST_F(frmTimeHistoryTest, TypedAxesAskAgainAsTheyShould) {
    Open("Temperature");
    window->ShowSeries(OneSeries());
    Settle();
    // "abc" asks again, then 5; a maximum of 3 asks again, an empty answer
    // leaves it; "0" asks again, "-2" is 2.  Each answer asked again is
    // refused by the box's name, saying why.
    for (const char* answer : {"abc", "５", "3", "", "0", "-2"}) platform.AnswerInput(answer);
    Choose("mnuXaxis");
    EXPECT_EQ(platform.InputPrompts,
              (std::vector<std::string>{"Ｘ軸最小値を入力して下さい", "Ｘ軸最小値を入力して下さい",
                                        "Ｘ軸最大値を入力して下さい", "Ｘ軸最大値を入力して下さい",
                                        "Ｘ軸罫線間隔を入力して下さい", "Ｘ軸罫線間隔を入力して下さい"}));
    EXPECT_EQ(window->Axes().AxisXMin, 5);
    // The automatic maximum was 5, so this is the refused answer: it is stored before it is
    // checked, and the empty answer then keeps it. The axis ends up running from 5 down to 3.
    EXPECT_EQ(window->Axes().AxisXMax, 3);
    EXPECT_EQ(window->Axes().AxisXStep, 2);
    EXPECT_EQ(window->Axes().AxisXManual, 1);
    EXPECT_EQ(platform.MessageTexts(),
              (std::vector<std::string>{"Ｘ軸最小値は数値で入力してください。",
                                        "Ｘ軸最大値はＸ軸最小値より大きい値を入力してください。",
                                        "Ｘ軸罫線間隔は 0 でない値を入力してください。"}));
    platform.Messages.clear();
    // Mirrored (day 5 left of day 3) and empty: no series colour inside the
    // frame; only the legend keeps its sample.
    const QImage& image = Canvas().Image();
    // With the ends swapped, day 5 is at the left edge. Three pixels are left out on each side to
    // keep clear of the frame.
    const int left = static_cast<int>(Canvas().ToPixelX(5)) + 3, right = static_cast<int>(Canvas().ToPixelX(3)) - 3;
    // Makes sure the loops below look at something and do not pass by being empty.
    ASSERT_LT(left, right);
    for (int py = static_cast<int>(Canvas().ToPixelY(50)) + 3; py < Canvas().ToPixelY(20) - 3; ++py)
        for (int px = left; px < right; ++px) ASSERT_NE(image.pixel(px, py) & 0xFFFFFF, 0x00FFFFu) << px << "," << py;

    // A resize keeps the typed axis; "自動軸設定" gives it back.
    window->resize(520, 400);
    Settle();
    EXPECT_EQ(window->Axes().AxisXMin, 5);
    Choose("mnuAutoAxis");
    // The automatic range of the series is back, 0 to 5, and the manual mark is gone.
    EXPECT_EQ(window->Axes().AxisXMin, 0);
    EXPECT_EQ(window->Axes().AxisXMax, 5);
    EXPECT_EQ(window->Axes().AxisXManual, 0);

    // The Y twin, three empty answers: typed all the same.
    platform.InputPrompts.clear();
    // An empty answer is accepted at once for each of the three questions, so none is asked twice.
    for (int i = 0; i < 3; ++i) platform.AnswerInput("");
    Choose("mnuYaxis");
    EXPECT_EQ(platform.InputPrompts, (std::vector<std::string>{"Ｙ軸最小値を入力して下さい", "Ｙ軸最大値を入力して下さい",
                                                               "Ｙ軸罫線間隔を入力して下さい"}));
    // Going through the questions is enough to make the axis manual, even though no value changed.
    EXPECT_EQ(window->Axes().AxisYManual, 1);
    EXPECT_EQ(window->Axes().AxisYMin, 20);
}

TEST_F(frmTimeHistoryTest, TypingAnAxisOnANeverDrawnWindowTellsOnceAndEmptyIntervalsEnd) {
    Open("Temperature");
    // This gives X a range of 0 to 10 and no interval. Without series Y still has no extent, and
    // that is what the message complains of.
    for (const char* answer : {"0", "10", ""}) platform.AnswerInput(answer);
    Choose("mnuXaxis");
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].Text, "節点のＹ座標の値が不正です");
    EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Critical);
    EXPECT_EQ(platform.Messages[0].Title, "ＦＥＭ温度解析　材齢と温度の関係 - p") << "the window's caption";
    // An empty answer leaves the interval as it was, here 0, and drawing has to cope with that
    // without looping over grid lines.
    EXPECT_EQ(window->Axes().AxisXStep, 0);
    // Y typed too, with its interval left empty: drawn without a grid.
    for (const char* answer : {"0", "1", ""}) platform.AnswerInput(answer);
    // Once Y runs from 0 to 1 both axes have an extent, so the drawing succeeds and the message
    // count stays at one.
    Choose("mnuYaxis");
    EXPECT_EQ(platform.Messages.size(), 1u);
    EXPECT_TRUE(Near(10, 0.5, Rgb(255, 255, 255))) << "the frame's right edge";
    // A resize draws again with the typed axes and must not bring the message back.
    window->resize(600, 400);
    Settle();
    EXPECT_EQ(platform.Messages.size(), 1u);
}

TEST_F(frmTimeHistoryTest, PrintShowsTheNoticeAndTheRightButtonThePopUp) {
    Open("Temperature");
    Choose("mnuPopupPrint");
    EXPECT_EQ(platform.OnlyMessage(),
              "印刷機能は、現在サポ－トされておりません。\r\r計算結果を印刷するは、「画像をクリップボ－ドに保存」を選択し、\r"
              "印刷したい画像をクリップボ－ドに保存した後に、\rWord等のアプリケ－ションで「貼り付け」を選択します。\r"
              "印刷したい場合には、アプリケ－ションの印刷を実行すれば印刷されます。");
    EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::None);
    EXPECT_EQ(platform.Messages[0].Title, "");

    // The view can draw a selection band with the left button; in this window a left click must
    // leave neither a band nor a menu.
    QTest::mouseClick(window->View(), Qt::LeftButton, {}, QPoint(100, 100));
    Settle();
    EXPECT_FALSE(window->Popup()->isVisible());
    EXPECT_TRUE(window->View()->BandRect().isEmpty());
    QTest::mouseClick(window->View(), Qt::RightButton, {}, QPoint(100, 100));
    Settle();
    EXPECT_TRUE(window->Popup()->isVisible());
    // Closed by hand, so that no pop-up is still open when the window is deleted.
    window->Popup()->hide();
}

TEST_F(frmTimeHistoryTest, TheNodePickerHookAndTheEnd) {
    Open("Temperature");
    int opened = 0;
    // The hook refers to locals of this test, which is fine as long as it runs from the menu
    // choices made here.
    window->SetNodePickerOpener([&](frmTimeHistory& w) {
        EXPECT_EQ(&w, window);
        ++opened;
    });
    Choose("mnuPlotNode");
    Choose("mnuPopupPlotNode");
    EXPECT_EQ(opened, 2);

    // Both are switched on so that the end has something to reset: the two flags live in Data,
    // which other windows share.
    Data.ReverseColor = Data.Monochrome = true;
    Choose("mnuEnd");
    EXPECT_FALSE(Data.ReverseColor);
    EXPECT_FALSE(Data.Monochrome);
    // The closed window can still be asked, since Open turned off deletion on closing.
    EXPECT_FALSE(window->isVisible());
}

TEST_F(frmTimeHistoryTest, ExportFromThePopUp) {
    Open("Temperature");
    window->ShowSeries(OneSeries(12));
    // The file name is queued first, as the export asks for it while the menu choice runs.
    platform.AnswerFile((temp_.Path() / "h.txt").string());
    Choose("mnuPopupFileWrite");
    EXPECT_TRUE(platform.Messages.empty());
    // Step 0 is left out of the table. Lines end in CR LF, and days and values have two decimals.
    EXPECT_EQ(ReadWholeFile((temp_.Path() / "h.txt").string()),
              "Step No.   Day       Node. 12\r\n"
              "    1      1.00       20.00\r\n"
              "    2      2.00       30.00\r\n"
              "    3      3.00       35.00\r\n"
              "    4      4.00       40.00\r\n");
}

TEST_F(frmTimeHistoryTest, ScreenshotsOfNineSeries) {
    Open("Temperature");
    window->ShowSeries(NineSeries());
    Settle();
    // Checked before the pictures, which are there for the eye and are not compared with anything.
    EXPECT_TRUE(platform.Messages.empty());
    Shot("nine-series");
    Choose("mnuReverse");
    Shot("nine-series-reversed");
    Choose("mnuLine_2");
    // The reversal is still on here, so this picture shows it together with monochrome.
    Choose("mnuMonochrome");
    Shot("nine-series-dots-monochrome");
    window->resize(1000, 700);
    Settle();
    Choose("mnuLine_0");
    // Monochrome and the reversal are toggled off again, so the large picture is in the normal
    // colours.
    Choose("mnuMonochrome");
    Choose("mnuReverse");
    Shot("nine-series-large");
}

// A series at 3E+38 beside one of temperatures in the window: between the
// plot's left edge and where the labels begin, on the rows of the labels
// above the lowest (between the grid lines), nothing is drawn: no label runs
// over the plot.
TEST_F(frmTimeHistoryTest, LabelsOfASeriesAtTheLargestFloatStayLeftOfThePlot) {
    Open("Temperature");
    window->resize(900, 640);
    Settle();
    PlotSeries s;
    s.Allocate(2, 4);
    s.PlotNode(1) = 3;
    s.PlotNode(2) = 7;
    const double temperature[] = {0, 12.3, 30.1, 45.0, 58.7};
    for (int j = 0; j <= 4; ++j) {
        s.StepDay(j) = 10.0 * j;
        // Close below the largest float, about 3.4E+38, so a sum or a margin worked out in float
        // could overflow. Step 0 is kept at 0 for both series.
        s.PlotValue(j, 1) = j == 0 ? 0 : 3e38;
        s.PlotValue(j, 2) = temperature[j];
    }
    window->ShowSeries(s);
    Settle();
    EXPECT_TRUE(platform.Messages.empty());
    Shot("series-at-the-largest-float");
    const GraphAxes& a = window->Axes();
    // Exact equality: the automatic axis takes the largest value itself as its end, without
    // rounding it up.
    ASSERT_EQ(a.AxisYMax, 3e38);
    const QImage& image = Canvas().Image();
    // Three pixels past the plot's left edge, to keep the frame out of the scan.
    const int left = static_cast<int>(Canvas().ToPixelX(a.AxisXMin)) + 3;
    // The scanned strip ends a twentieth of XRange to the right of that edge.
    const int room = static_cast<int>(Canvas().ToPixelX(a.AxisXMin + a.XRange / 20));
    ASSERT_GT(room - left, 20);
    int looked = 0;
    for (int i = 1; i <= 10; ++i) {
        const int row = static_cast<int>(Canvas().ToPixelY(a.AxisYMin + i * a.AxisYStep));
        // Rows within two pixels of the label's height are left out, because the grid line runs
        // there.
        for (int dy : {-5, -4, -3, 3, 4, 5})
            for (int px = left; px < room; ++px, ++looked)
                EXPECT_EQ(image.pixel(px, row + dy) & 0xFFFFFF, 0u) << "label " << i << " at " << px << ", " << row + dy;
    }
    // Ten labels with six rows each and more than 20 columns make over 1200 pixels, so this fails
    // if the loops were cut short.
    EXPECT_GT(looked, 1000);
}

}  // namespace
