// The CP windows driven offscreen as a user drives them: the restraint-
// coefficient window and its chart window, the strength dialog, the CP mesh
// window and the explanation figure.  With TSA_SHOTS set to a folder, each
// window is saved there as a PNG to be looked at.
#include "cpmethod/CPInputDeck.h"
#include "cpmethod/RestraintCoefficientFile.h"
#include "cpmethod/frmCPM.h"
#include "cpmethod/frmCalcRNRM.h"
#include "cpmethod/frmExternal.h"
#include "cpmethod/frmRNRM.h"
#include "cpmethod/frmStrength.h"
#include "mesh/MeshPicture.h"
#include "platform/Files.h"
#include "platform/MeshView.h"
#include "platform/TypedNumber.h"
#include "platform/testing/HeldInput.h"
#include "platform/testing/MessageShots.h"
#include "platform/testing/RecordingCanvas.h"
#include "platform/testing/ScriptedPlatform.h"
#include "platform/testing/Shots.h"
#include "project/ProgramData.h"
#include "project/RestraintCharts.h"
#include "stress/MaterialInput.h"
#include "stress/frmCoefficient.h"
#include "stress/frmManualInput.h"
#include "stress/tests/StressTestSupport.h"
#include "stress/tests/WindowTestSupport.h"

#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include <charconv>
#include <filesystem>

namespace {


// A section of three lifts: a column of three 1000 mm elements, two CP
// steps a lift; every chart a plane v = 0.01 LH - 0.005 EE + 0.5, so that
// hand values check the window.
class CPWindowsTest : public WindowTest {
protected:
    // MakeModel comes first, and the assignments after it put the column in place of its values.
    // The counts must agree with each other: three lifts of two steps make the six CP steps.
    void SetUp() override {
        MakeModel(Data, 8, 3);
        Data.ProjectBase = project.Base();
        Data.LiftCount = 3;
        Data.CPMeshStepCount = 6;
        Data.CPMLiftValue.ReDim(3);
        for (int l = 1; l <= 3; ++l) Data.CPMLiftValue(l) = 2;
        for (int n = 1; n <= 8; ++n) {
            // Odd nodes lie at x = 0 and even ones at 1000. The integer division gives the row, so
            // nodes 5 and 6 are at y = 2000.
            Data.NodeX(n) = (n - 1) % 2 * 1000.0;
            Data.NodeY(n) = (n - 1) / 2 * 1000.0;
        }
        for (int e = 1; e <= 3; ++e) {
            // The corners run counter-clockwise from the lower left: element 2 has the nodes 3, 4,
            // 6, 5.
            const int base = 2 * e - 1;
            Data.ElementNode(e, 1) = base, Data.ElementNode(e, 2) = base + 1;
            Data.ElementNode(e, 3) = base + 3, Data.ElementNode(e, 4) = base + 2;
            Data.ElementLift(e) = e;
        }
        for (int s = 0; s <= 6; ++s) {
            // One step is one day, so step 6 is hour 144 on 7 May 2024.
            Data.StepHour(s) = 24.0 * s;
            Data.StepDateParts(s, 1) = 2024, Data.StepDateParts(s, 2) = 5, Data.StepDateParts(s, 3) = 1 + s;
        }
        Data.ManualInputTable.ReDim(Data.CPMeshStepCount, 2);
        // Has to come before the loops, which take the column counts and the Ec/Er of the rows
        // from the data block as this call leaves it.
        InitRestraintCharts(Data);
        for (int type = 0; type <= 2; ++type)
            for (int coef = 0; coef <= 2; ++coef)
                for (int c = 1; c <= Data.RNRMChartColumnCount(type, coef); ++c) {
                    Data.RNRMChartLH(c, type, coef) = 0.25 * c;
                    for (int r = 1; r <= 26; ++r)
                        Data.RNRMChartValue(r, c, type, coef) = 0.01 * 0.25 * c - 0.005 * Data.RNRMChartEcEr(r) + 0.5;
                }
        // Declares the plane charts above to be the loaded ones; the expected coefficients of the
        // tests below rest on them.
        Data.RNRMChartLoaded = true;
    }

    // The window is made by the factory the first time it is asked for by name. It must be active
    // before a test types into it or asks for the focus.
    frmRNRM* OpenRNRM() {
        auto* window = windows.Open<frmRNRM>("frmRNRM", [this] { return new frmRNRM(Data, platform, windows); });
        EXPECT_TRUE(Activate(window));
        return window;
    }
    // Goes through the button as a user does, so the chart window belongs to the page in front at
    // that moment. Type 0 is the slab with its lift choice; types 1 and 2 choose other charts.
    frmCalcRNRM* Calc(frmRNRM* rnrm, int type) {
        Click(Control<QPushButton>(rnrm, ("cmdCalcR_" + std::to_string(type)).c_str()));
        auto* calc = windows.Find<frmCalcRNRM>("frmCalcRNRM");
        EXPECT_NE(calc, nullptr);
        EXPECT_TRUE(Activate(calc));
        return calc;
    }
    // Does not look at the outcome: after a refusal the message is in the platform's list and the
    // coefficient boxes are empty.
    static void Compute(QWidget* calc, const char* lh, const char* ecEr) {
        Fill(Control<QLineEdit>(calc, "txtLH"), lh);
        Fill(Control<QLineEdit>(calc, "txtEcEr"), ecEr);
        Click(Control<QPushButton>(calc, "cmdCalc"));
    }
    // The boxes k = 0, 1, 2 hold RN, RM1 and RM2; an empty text means that nothing has been
    // computed.
    static QString Shown(QWidget* calc, int k) {
        return Control<QLineEdit>(calc, ("txtRNRM_" + std::to_string(k)).c_str())->text();
    }
    // Leaves the given page in front, so the page typed last is the current one when OK is
    // pressed.
    static void Type3(frmRNRM* w, int page, const char* rn, const char* rm1, const char* rm2) {
        w->Tabs()->setCurrentIndex(page);
        Fill(w->Box(0, page), rn);
        Fill(w->Box(1, page), rm1);
        Fill(w->Box(2, page), rm2);
    }

    TempProject project;
    ProgramData Data;
    ScriptedPlatform platform;
};

// ---- frmRNRM -------------------------------------------------------------------

TEST_F(CPWindowsTest, RestraintWindowHasAPagePerLiftAndEnterWalksThroughThem) {
    frmRNRM* w = OpenRNRM();
    EXPECT_EQ(w->windowTitle(), "外部拘束係数の入力");
    QTabWidget* tabs = w->Tabs();
    ASSERT_EQ(tabs->count(), 20);
    EXPECT_EQ(tabs->tabText(0), "リフト１");
    EXPECT_EQ(tabs->tabText(9), "リフト１０");
    EXPECT_EQ(tabs->tabText(19), "リフト２０");
    // The twenty pages exist whatever the lift count is; those beyond the third lift are disabled.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(tabs->isTabEnabled(i), i < 3) << i;
    EXPECT_EQ(tabs->currentIndex(), 0);
    Shot(w, "frmRNRM.png");

    w->Box(0, 0)->setFocus();
    QTest::keyClicks(Focus(), "0.5");
    Key(Qt::Key_Return);
    EXPECT_EQ(Focus(), w->Box(1, 0));
    // Two more presses pass the third box of lift 1 and bring up the page of lift 2.
    Key(Qt::Key_Return);
    Key(Qt::Key_Return);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(Focus(), w->Box(0, 1));
    tabs->setCurrentIndex(2);
    // The last box of the last enabled page leads to OK and not to the disabled page of lift 4.
    w->Box(2, 2)->setFocus();
    Key(Qt::Key_Return);
    EXPECT_EQ(Focus(), Control<QPushButton>(w, "cmdOK"));
}

TEST_F(CPWindowsTest, RestraintOkWritesTheFileInPrintZones) {
    // Must be set before the window opens, so that two pages have to be filled and not three.
    Data.LiftCount = 2;
    frmRNRM* w = OpenRNRM();
    Type3(w, 0, "0.5", "-0.1", "2.0");
    Type3(w, 1, "0", " ", "0.8");  // a blank is not empty, and not a number: refused where it stands
    w->Box(0, 1)->setText(QString::fromUtf8("０．２５"));  // as an input method gives full-width digits
    Click(Control<QPushButton>(w, "cmdOK"));
    EXPECT_EQ(platform.OnlyMessage(), "リフト２の曲げ拘束係数１に数値を入力してください。");
    EXPECT_FALSE(std::filesystem::exists(project.Base() + ".rnm"));
    // The page with the faulty box is in front and the box has the focus, ready for the
    // correction.
    EXPECT_EQ(Control<QTabWidget>(w, "SSTab1")->currentIndex(), 1);
    EXPECT_EQ(Focus(), w->Box(1, 1));
    platform.Messages.clear();
    w->Box(1, 1)->setText("0");
    Click(Control<QPushButton>(w, "cmdOK"));
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    // The first line is the number of lifts. The values start at print zones 14 columns apart and
    // lose the zero before the point, and the full-width digits arrive as .25.
    EXPECT_EQ(FileText(project.Base() + ".rnm"),
              " 2 \r\n"
              " .5           -.1            2 \r\n"
              " .25           0             .8 \r\n");
    // OK has closed the window, but it is still registered until the closed windows are released.
    ReleaseClosed();
    EXPECT_FALSE(windows.IsOpen("frmRNRM"));
}

// Every box of the restraint windows declares its name and range: below
// it, beyond it and "1e309" are refused with one message naming the box and
// the end it crossed, nothing written or computed.
TEST_F(CPWindowsTest, EveryRestraintBoxRefusesWhatLiesBeyondItsRangeByName) {
    // With one lift, one page filled with valid values leaves the box under test as the only
    // fault.
    Data.LiftCount = 1;
    // The shortest text that reads back as the same number, independent of the locale, so the
    // value typed is exactly the one meant.
    const auto text = [](double v) {
        char buffer[40];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
        return std::string(buffer, r.ptr);
    };
    frmRNRM* w = OpenRNRM();
    for (int k = 0; k < 3; ++k) {
        // The limits come from the box's own declaration, so the values tried follow a change of
        // the range.
        const std::optional<NumberBoxDeclaration> declared = DeclaredNumberBox(w->Box(k, 0));
        ASSERT_TRUE(declared) << k;
        const FieldRange& r = declared->Range;
        for (const std::string& typed : {text(r.Low - 1), text(r.High + 1), std::string("1e309")}) {
            SCOPED_TRACE(declared->Name + " " + typed);
            // Puts valid values back into the three boxes, then the faulty text goes into the one
            // under test.
            Type3(w, 0, "0.5", "0.5", "0.5");
            w->Box(k, 0)->setText(QString::fromStdString(typed));
            // OnlyMessage expects a single message, so those of the round before have to go.
            platform.Messages.clear();
            Click(Control<QPushButton>(w, "cmdOK"));
            const std::string said = platform.OnlyMessage();
            EXPECT_NE(said.find(InRangeText(declared->Name, r)), std::string::npos) << said;
            EXPECT_FALSE(std::filesystem::exists(project.Base() + ".rnm"));
        }
    }
    frmCalcRNRM* calc = Calc(w, 1);
    for (const char* box : {"txtLH", "txtEcEr"}) {
        const std::optional<NumberBoxDeclaration> declared = DeclaredNumberBox(Control<QLineEdit>(calc, box));
        ASSERT_TRUE(declared) << box;
        const FieldRange& r = declared->Range;
        // With a low end of 0.25, a step of 0.125 gives 0.125, which is below the chart but still
        // positive. A whole step would give -0.75, a ratio refused for its sign.
        for (const std::string& typed : {text(r.Low - 0.125), text(r.High + 1), std::string("1e309")}) {
            SCOPED_TRACE(declared->Name + " " + typed);
            platform.Messages.clear();
            // The faulty text goes into the box under test and a valid value into the other.
            // Comparing with a std::string compares the characters; two plain pointers would
            // compare addresses.
            Compute(calc, box == std::string("txtLH") ? typed.c_str() : "2", box == std::string("txtLH") ? "10" : typed.c_str());
            const std::string said = platform.OnlyMessage();
            // The result of TypedNumber is dereferenced, so "1e309" has to count as a number,
            // though one beyond the range, and not as text.
            EXPECT_EQ(said, declared->RefusalOf(*TypedNumber(std::string_view(typed)))) << said;
            EXPECT_NE(said.find(declared->Name), std::string::npos) << said;
            EXPECT_EQ(Shown(calc, 0), "") << "no coefficient of a refused ratio";
        }
    }
}

// Two rounds with two faults each, in opposite order. First a value out of range in lift 1 and an
// empty box in lift 2, then an empty box in lift 1 and a value out of range in lift 2. Both times
// lift 2 is told, so the place in the scan decides and not the kind of fault.
TEST_F(CPWindowsTest, RestraintOkTellsTheLastFaultOfTheScanAndWritesNothing) {
    Data.LiftCount = 2;
    frmRNRM* w = OpenRNRM();
    Type3(w, 0, "2.5", "1", "1");
    Type3(w, 1, "0.5", "", "1");
    Click(Control<QPushButton>(w, "cmdOK"));
    Type3(w, 0, "0.5", "1", "");
    Type3(w, 1, "3", "1", "1");
    Click(Control<QPushButton>(w, "cmdOK"));
    ASSERT_EQ(platform.Messages.size(), 2u);
    EXPECT_EQ(platform.Messages[0].Text,
              "外部拘束係数が入力されていないリフトがあります。\r\r"
              "表の上のタブをクリックし、全てのリフトに外部拘束係数を入力してください。\r\r"
              "リフト２の曲げ拘束係数１は数値で入力してください。");
    EXPECT_EQ(platform.Messages[1].Text,
              "外部拘束係数の値が適切な範囲を越えています。\r\r入力した値の確認を行ってください。\r\r"
              "リフト２の軸拘束係数は -0.1～2.0 の範囲で入力してください。");
    // The page and the focus follow the fault that was told, not the first one found.
    EXPECT_EQ(w->Tabs()->currentIndex(), 1) << "the page of the value told";
    EXPECT_EQ(Focus(), w->Box(0, 1));
    EXPECT_EQ(platform.Messages[1].Icon, MsgIcon::Critical);
    EXPECT_EQ(platform.Messages[1].Title, "");
    EXPECT_FALSE(std::filesystem::exists(project.Base() + ".rnm"));
    EXPECT_TRUE(windows.IsOpen("frmRNRM"));
}

TEST_F(CPWindowsTest, HelpShowsTheFigureThenTheText) {
    frmRNRM* w = OpenRNRM();
    // One menu entry brings up both the figure window and the message text.
    w->findChild<QAction*>("mnuHelp")->trigger();
    auto* figure = windows.Find<frmExternal>("frmExternal");
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->windowTitle(), "L/H, Ec/Er の考え方");
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].Text.substr(0, platform.Messages[0].Text.find('\r')),
              "ＣＰ法により温度応力を計算するためには、岩盤や地盤などの拘束体が");
    // The figure has ink: the dimension lines in blue, texts in black.
    const QImage image = figure->Picture();
    EXPECT_EQ(image.size(), QSize(720, 540));
    int blue = 0, black = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Counts exact colours, the second one without its alpha bits. The limits below are
            // lower bounds, because the shapes of the letters depend on the fonts installed.
            blue += qRed(p) == 0 && qGreen(p) == 0 && qBlue(p) == 192;
            black += (p & 0xFFFFFF) == 0;
        }
    EXPECT_GT(blue, 500);
    EXPECT_GT(black, 2000);
    Shot(figure, "frmExternal.png");
    figure->findChild<QAction*>("mnuEnd")->trigger();
    ReleaseClosed();
    EXPECT_FALSE(windows.IsOpen("frmExternal"));
}

// ---- frmCalcRNRM -----------------------------------------------------------------

TEST_F(CPWindowsTest, ChartWindowShowsTheChartsAndFillsThePageThatOpenedIt) {
    frmRNRM* w = OpenRNRM();
    // Opens the chart window from the page of lift 2, the page that has to receive the values in
    // the end.
    w->Tabs()->setCurrentIndex(1);
    frmCalcRNRM* calc = Calc(w, 1);
    EXPECT_EQ(calc->windowTitle(), "外部拘束係数の自動計算");
    EXPECT_FALSE(Control<QGroupBox>(calc, "Frame3")->isVisible()) << "wall-like";
    auto* grid = Control<QTableWidget>(calc, "MSFlexGrid1_0");
    // One heading row and 26 rows of Ec/Er from 50 down to 0; one heading column and 27 columns of
    // L/H, the last at 27 x 0.25 = 6.75.
    ASSERT_EQ(grid->rowCount(), 27);
    ASSERT_EQ(grid->columnCount(), 28);
    EXPECT_EQ(grid->item(0, 0)->text(), "Ec/Er");
    EXPECT_EQ(grid->item(0, 1)->text(), "0.25");
    EXPECT_EQ(grid->item(0, 27)->text(), "6.75");
    EXPECT_EQ(grid->item(1, 0)->text(), " 50");
    EXPECT_EQ(grid->item(26, 0)->text(), " 0");
    EXPECT_EQ(grid->item(1, 1)->text(), "0.25");   // 0.0025 - 0.25 + 0.5
    EXPECT_EQ(grid->item(26, 4)->text(), "0.51");  // 0.01 + 0.5

    // L/H 1.5, Ec/Er 10: 0.015 - 0.05 + 0.5 = 0.465 in every chart.
    Compute(calc, "1.5", "10");
    EXPECT_TRUE(platform.Messages.empty());
    // 0.465 is shown with two decimals, and it is this rounded text that OK carries over.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Shown(calc, k), "0.47") << k;
    Shot(calc, "frmCalcRNRM.png");
    // The page is the one whose button was pressed, even after a change.
    w->Tabs()->setCurrentIndex(2);
    Click(Control<QPushButton>(calc, "cmdOK"));
    EXPECT_EQ(w->Box(0, 1)->text(), "0.47");
    EXPECT_EQ(w->Box(2, 1)->text(), "0.47");
    // The page in front when OK is pressed stays empty.
    EXPECT_EQ(w->Box(0, 2)->text(), "");
}

// OK with nothing computed, or a coefficient no lift holds, is refused by
// the box's name: the lift's boxes keep what was typed there, and the chart
// window stays open with what it shows.
TEST_F(CPWindowsTest, ChartWindowOkRefusesWhatNoLiftHoldsAndKeepsTheLiftsBoxes) {
    frmRNRM* w = OpenRNRM();
    Type3(w, 0, "0.5", "0.6", "0.7");
    frmCalcRNRM* calc = Calc(w, 1);
    platform.Messages.clear();
    // Nothing has been computed yet, so the first coefficient, RN, is the one named.
    Click(Control<QPushButton>(calc, "cmdOK"));
    EXPECT_EQ(platform.OnlyMessage(), "リフト１の軸拘束係数は数値で入力してください。");
    EXPECT_TRUE(calc->isVisible());
    EXPECT_EQ(w->Box(0, 0)->text(), "0.5") << "kept";
    Compute(calc, "1.5", "10");
    // The result boxes can be typed into. 3 is beyond the upper limit of 2.0 that the restraint
    // window sets for its own boxes.
    Control<QLineEdit>(calc, "txtRNRM_2")->setText("3");
    platform.Messages.clear();
    Click(Control<QPushButton>(calc, "cmdOK"));
    EXPECT_EQ(platform.OnlyMessage(), InRangeText("リフト１の曲げ拘束係数２", RestraintRange()));
    EXPECT_EQ(w->Box(2, 0)->text(), "0.7") << "kept";
    Control<QLineEdit>(calc, "txtRNRM_2")->setText("0.3");
    platform.Messages.clear();
    Click(Control<QPushButton>(calc, "cmdOK"));
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    // The computed RN goes over together with the third value typed by hand.
    EXPECT_EQ(w->Box(0, 0)->text(), "0.47");
    EXPECT_EQ(w->Box(2, 0)->text(), "0.3");
}

// The chart window hands its coefficients back to the window that opened it;
// once that window has gone, OK only closes the chart window.
TEST_F(CPWindowsTest, ChartWindowOutlivingTheRestraintWindowClosesOnOK) {
    frmRNRM* w = OpenRNRM();
    frmCalcRNRM* calc = Calc(w, 1);
    Compute(calc, "1.5", "10");
    w->close();
    // Releases the restraint window for good, so w must not be used from here on; the chart window
    // lives on without it.
    ReleaseClosed();
    ASSERT_FALSE(windows.IsOpen("frmRNRM"));
    Click(Control<QPushButton>(calc, "cmdOK"));
    ReleaseClosed();
    EXPECT_FALSE(windows.IsOpen("frmCalcRNRM"));
    EXPECT_TRUE(platform.Messages.empty());
}

// The messages are not cleared in this test, so the counts checked along the way add up: two for
// the ranges of type 2, a third for the negative L/H, and two more for the slab.
TEST_F(CPWindowsTest, ChartWindowRangesSlabsAndSigns) {
    frmRNRM* w = OpenRNRM();
    frmCalcRNRM* calc = Calc(w, 2);
    Compute(calc, "4.01", "10");  // beyond 16 columns of 0.25
    // The top row of the chart is Ec/Er 50, so 50.01 is just beyond it.
    Compute(calc, "1", "50.01");
    ASSERT_EQ(platform.Messages.size(), 2u);
    EXPECT_EQ(platform.Messages[0].Text,
              "L/Hが外部拘束係数算出図の範囲を越えています。\r外部拘束係数の表を参考にマニュアルで設定してください。");
    EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Exclamation);
    EXPECT_EQ(platform.Messages[1].Text.substr(0, platform.Messages[1].Text.find('\r')),
              "Ec/Erが外部拘束係数算出図の範囲を越えています。");
    AnswerIfHeld(platform, calc);
    Click(Control<QPushButton>(calc, "cmdCancel"));
    ReleaseClosed();

    // A slab: L/H 25 holds the last RN column, RM1 and RM2 are 1.00, and
    // 0.80 for the later lifts.
    calc = Calc(w, 0);
    EXPECT_TRUE(Control<QGroupBox>(calc, "Frame3")->isVisible());
    EXPECT_TRUE(Control<QRadioButton>(calc, "Option1")->isChecked());
    Compute(calc, "25", "0");
    EXPECT_EQ(Shown(calc, 0), "0.55");  // column 21: 0.0525 + 0.5
    EXPECT_EQ(Shown(calc, 1), "1.00");
    EXPECT_EQ(Shown(calc, 2), "1.00");
    Click(Control<QRadioButton>(calc, "Option2"));
    // The later lifts take 0.80 of the values: 0.80 x 0.5525 = 0.442. The choice acts at once,
    // without another press of the calculation button.
    EXPECT_EQ(Shown(calc, 0), "0.44");
    EXPECT_EQ(Shown(calc, 1), "0.80");
    EXPECT_EQ(Shown(calc, 2), "0.80");
    Click(Control<QRadioButton>(calc, "Option1"));
    // Between the first two columns L/H interpolates; an L/H no structure
    // has (0 or negative) is refused before anything is computed.
    Compute(calc, "0.3", "0");
    EXPECT_EQ(Shown(calc, 0), "0.50");  // 0.01 (0.3) + 0.5
    Compute(calc, "0.25", "0");  // the first column itself
    EXPECT_EQ(Shown(calc, 0), "0.50");  // 0.01 (0.25) + 0.5
    // Refused for its sign, with a message of its own and before the range of the chart is looked
    // at.
    Compute(calc, "-55", "0");
    EXPECT_EQ(platform.Messages.back().Text, frmCalcRNRM::LHMessage);
    EXPECT_EQ(Shown(calc, 0), "") << "no coefficient of a refused ratio";
    EXPECT_EQ(platform.Messages.size(), 3u);
    // A slab's L/H beyond its last column takes that column, up to what a
    // structure has: "1e309" is refused by the box's name and range, not
    // taken as the last column without a word.
    for (const char* beyond : {"1e309", "1001"}) {
        SCOPED_TRACE(beyond);
        // Puts a coefficient on show first, so that the empty box after the refusal proves it was
        // cleared.
        Compute(calc, "25", "0");
        Compute(calc, beyond, "0");
        EXPECT_EQ(platform.Messages.back().Text, "L/Hは 0.25～1000 の範囲で入力してください。");
        if (std::string_view(beyond) == "1e309")
            ShotWithMessage(calc, platform.Messages.back().Text, platform.Messages.back().Icon,
                            platform.Messages.back().Title, "frmCalcRNRM-slab-LH-1e309");
        EXPECT_EQ(Shown(calc, 0), "") << "no coefficient of a refused ratio";
    }
    EXPECT_EQ(platform.Messages.size(), 5u);
}

// A ratio no structure has is refused at the chart window's calculation,
// with its box ready for a correction and no coefficient shown; Ec/Er 0, a
// rigid base, is the chart's last row.
TEST_F(CPWindowsTest, ChartWindowRefusesRatiosNoStructureHas) {
    static const std::string below = frmCalcRNRM::LHBelowChartMessage(0.25);
    // Points into the string above, which therefore has to outlive the table of cases.
    const char* const kBelow = below.c_str();
    EXPECT_EQ(below, "L/Hが外部拘束係数算出図の範囲（0.25 以上）を下回っています。\r"
                     "外部拘束係数の表を参考にマニュアルで設定してください。");
    // L/H is checked before Ec/Er: the first case has a fault in both boxes and expects the
    // message for L/H alone. The computed case must stay last, because the OK after the loop
    // carries its result over.
    struct Case {
        const char* LH;
        const char* EcEr;
        const char* Message;  // null: computed
        const char* Box;
    } const cases[] = {
        {"-4", "abc", frmCalcRNRM::LHMessage, "txtLH"},
        {"0", "10", frmCalcRNRM::LHMessage, "txtLH"},
        {"abc", "10", frmCalcRNRM::LHNotANumberMessage, "txtLH"},
        {"", "10", frmCalcRNRM::LHNotANumberMessage, "txtLH"},
        {"2m", "10", frmCalcRNRM::LHNotANumberMessage, "txtLH"},
        // Below the charts' first column (0.25): extrapolated, it would be no coefficient at all.
        {"0.1", "2", kBelow, "txtLH"},
        {"0.2499", "2", kBelow, "txtLH"},
        {"2", "abc", frmCalcRNRM::EcErNotANumberMessage, "txtEcEr"},
        {"2", "1e2x", frmCalcRNRM::EcErNotANumberMessage, "txtEcEr"},
        {"2", "", frmCalcRNRM::EcErNotANumberMessage, "txtEcEr"},
        {"2", "-1", frmCalcRNRM::EcErMessage, "txtEcEr"},
        {"2", "0", nullptr, nullptr},
    };
    frmRNRM* w = OpenRNRM();
    frmCalcRNRM* calc = Calc(w, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.LH) + " / " + c.EcEr);
        platform.Messages.clear();
        // Each case starts from a valid result, so a refusal has something to clear.
        Compute(calc, "2", "10");  // a result shown before
        ASSERT_TRUE(platform.Messages.empty());
        Compute(calc, c.LH, c.EcEr);
        if (!c.Message) {
            EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
            // Ec/Er 0 lies on the chart's last row and is a valid input, not a missing one.
            EXPECT_EQ(Shown(calc, 0), "0.52");  // 0.01 (2) - 0.005 (0) + 0.5
            continue;
        }
        EXPECT_EQ(platform.OnlyMessage(), c.Message);
        EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Exclamation);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(Shown(calc, k), "") << k;
        EXPECT_EQ(Focus(), Control<QLineEdit>(calc, c.Box));
        if (std::string(c.LH) == "-4") Shot(calc, "frmCalcRNRM_refused");
        // Nothing for OK to carry over.
        Click(Control<QRadioButton>(calc, "Option1"));
        EXPECT_EQ(Shown(calc, 0), "");
    }
    Click(Control<QPushButton>(calc, "cmdOK"));
    // The chart window was opened from the first page, so the 0.52 of the last case ends there.
    EXPECT_EQ(w->Box(0, 0)->text(), "0.52");
}

// The charts the program ships start at L/H 0.25: a wall's first lift at
// L/H 0.1 would read 0.01 for all three coefficients, so it is refused at
// its box, naming the first column; the first column itself is computed.
TEST_F(CPWindowsTest, TheShippedWallChartRefusesAnLHBelowItsFirstColumn) {
    // The shipped charts lie beside the test program and take the place of the plane charts of
    // SetUp. Loading returns a value only on failure.
    Data.AppPath = ExecutableFolder();
    ASSERT_FALSE(LoadRestraintCharts(Data).has_value());
    frmRNRM* w = OpenRNRM();
    frmCalcRNRM* calc = Calc(w, 1);
    Compute(calc, "0.1", "2");
    EXPECT_EQ(platform.OnlyMessage(), frmCalcRNRM::LHBelowChartMessage(0.25));
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Shown(calc, k), "") << k;
    EXPECT_EQ(Focus(), Control<QLineEdit>(calc, "txtLH"));
    EXPECT_EQ(Control<QLineEdit>(calc, "txtLH")->selectedText(), "0.1") << "ready to be typed over";
    // A reference into the message list, so it has to be used before the list is cleared two lines
    // on.
    const auto& said = platform.Messages.back();
    ShotWithMessage(calc, said.Text, said.Icon, said.Title, "frmCalcRNRM-below-the-chart");
    platform.Messages.clear();
    Compute(calc, "0.25", "2");
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    // The values of the shipped charts are not repeated here; it is enough that the first column
    // gives a result.
    for (int k = 0; k < 3; ++k) EXPECT_NE(Shown(calc, k), "") << k;
}

// ---- frmStrength ------------------------------------------------------------------

class CPStrengthTest : public CPWindowsTest {
protected:
    // The base class comes first, because it builds the data block. Elements 1 and 3 are in the
    // band, and element 2 stays outside it to show that nothing else is changed.
    void SetUp() override {
        CPWindowsTest::SetUp();
        Data.InputMode = "Strength";
        Data.ElementInBand.ReDim(3);
        Data.ElementInBand(1) = Data.ElementInBand(3) = 1;
    }
    frmStrength* Open() {
        auto* window = windows.Open<frmStrength>("frmStrength", [this] { return new frmStrength(Data, platform, windows); });
        EXPECT_TRUE(Activate(window));
        return window;
    }
    static void Choose(QWidget* window, int entry) {
        auto* list = Control<QComboBox>(window, "cboMaterialType");
        list->setCurrentIndex(entry);
        // Qt sends activated for a choice made by the user and not for setCurrentIndex, so the
        // signal is sent by hand for the window to react.
        emit list->activated(entry);
    }
};

// Takes the whole path of a cement: the choice opens the coefficient dialog, its OK stores the
// coefficients for the band, and the OK of the strength window converts and stores the strength.
TEST_F(CPStrengthTest, ACementAt28DaysGivesTheBandItsStrengthAt91Days) {
    frmStrength* w = Open();
    EXPECT_EQ(w->windowTitle(), "ＣＰ法　強度設定");
    auto* list = Control<QComboBox>(w, "cboMaterialType");
    ASSERT_EQ(list->count(), 6);
    EXPECT_EQ(list->itemText(3), "中庸熱ポルトランドセメント");
    EXPECT_EQ(list->itemText(5), "弾性係数、引張強度の直接入力");
    EXPECT_FALSE(list->isEditable());
    EXPECT_TRUE(Control<QRadioButton>(w, "opt91")->isChecked());
    EXPECT_EQ(Control<QLineEdit>(w, "txtExpansion")->text(), "0.00001");
    EXPECT_EQ(Data.StepCounter, 6);
    // Opening the window has written a correction file, as there was none.
    EXPECT_EQ(FileText(project.Base() + ".wc1").substr(0, 15), "    1     0.730");
    Shot(w, "frmStrength.png");

    Choose(w, 0);
    auto* coefficient = windows.Find<frmCoefficient>("frmCoefficient");
    ASSERT_NE(coefficient, nullptr);
    EXPECT_EQ(Control<QLineEdit>(coefficient, "txtCoefficient_0")->text(), "4.5");
    ASSERT_TRUE(Activate(coefficient));
    Click(Control<QPushButton>(coefficient, "cmdOK"));
    EXPECT_EQ(Data.StrengthCoef(1, 1), 4.5);
    EXPECT_EQ(Data.StrengthCoef(3, 2), 0.95);
    // Element 2 is outside the band and keeps no coefficients.
    EXPECT_EQ(Data.StrengthCoef(2, 1), 0);
    ASSERT_TRUE(Activate(w));
    Fill(Control<QLineEdit>(w, "txtStrength"), "24");
    Click(Control<QRadioButton>(w, "opt28"));
    Click(Control<QPushButton>(w, "cmdOK"));
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    // The strength at 28 days is converted with a = 4.5 and b = 0.95: 24 x (4.5 + 0.95 x 28) / 28
    // = 24 x 31.1 / 28 = 26.657.
    EXPECT_NEAR(Data.ElementMaterial(1, 1), 26.657142857, 1e-9);
    EXPECT_NEAR(Data.ElementMaterial(3, 1), 26.657142857, 1e-9);
    EXPECT_EQ(Data.ElementMaterial(3, 2), 1e-5);
    EXPECT_EQ(Data.ElementMaterial(2, 1), 0);
    // Code 0 says that the strength comes from the formulas and not from a table.
    EXPECT_EQ(Data.MaterialCode(1), 0);
    EXPECT_EQ(Data.ElementPick(1), 2) << "the coefficients' OK and this one";
}

TEST_F(CPStrengthTest, DirectInputOffersOneRowPerCPStepAndNeedsASavedTable) {
    const std::string own = "    1     0.500\r\n    2     0.730\r\n    3     0.730\r\n    4     0.865\r\n"
                            "    5     1.000\r\n    6     1.000\r\n    7     1.000\r\n";
    // Written before the window opens, since opening creates the file when it is missing and must
    // leave an existing one as it is.
    WriteFileText(project.Base() + ".wc1", own);  // the user's own correction
    frmStrength* w = Open();
    EXPECT_EQ(FileText(project.Base() + ".wc1"), own) << "kept";
    Choose(w, 5);
    auto* table = windows.Find<frmManualInput>("frmManualInput");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(Control<QTableWidget>(table, "MSFlexGrid1")->rowCount(), 6);
    // The strength comes from the table in this mode, so its box is hidden.
    EXPECT_FALSE(Control<QLineEdit>(w, "txtStrength")->isVisible());
    ASSERT_TRUE(Activate(w));
    // The table window is open but nothing has been saved in it, so OK is refused and the strength
    // window stays.
    Click(Control<QPushButton>(w, "cmdOK"));
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].Text.substr(0, platform.Messages[0].Text.find('\r')),
              "弾性係数、引張強度の表が保存されていません。");
    EXPECT_TRUE(windows.IsOpen("frmStrength"));
    // A table saved earlier in this window's life: its number is stored.
    Data.ManualPatternNo = 2;
    Click(Control<QPushButton>(w, "cmdOK"));
    // Still the one message from the refusal before: the second OK says nothing.
    EXPECT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(Data.MaterialCode(1), 1);
    EXPECT_EQ(Data.MaterialCode(3), 1);
}

TEST_F(CPStrengthTest, A28DayStrengthWithoutAAndBIsRefused) {
    frmStrength* w = Open();
    Fill(Control<QLineEdit>(w, "txtStrength"), "24");
    Click(Control<QRadioButton>(w, "opt28"));
    // Nothing chosen in the list: refused for that first.
    Click(Control<QPushButton>(w, "cmdOK"));
    // The missing choice is told before the conversion is tried.
    EXPECT_EQ(platform.OnlyMessage(), NoMaterialTypeMessage);
    platform.Messages.clear();
    // "強度係数の入力", its dialog still open: a and b are 0.
    Choose(w, 4);
    ASSERT_TRUE(Activate(w));
    Click(Control<QPushButton>(w, "cmdOK"));
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].Text.substr(0, platform.Messages[0].Text.find('\r')),
              "強度係数 a, b が設定されていないため、材齢２８日の圧縮強度を材齢９１日に換算できません。");
    EXPECT_EQ(Data.ElementMaterial(1, 1), 0);
}

// A cement chosen opens the coefficient dialog; cancelled, it sets nothing,
// and the list shows nothing again, so that OK does not give the band a
// strength without coefficients (which the deck's "終了" would then count as
// an element without strength).  Chosen again and confirmed, it shows it.
TEST_F(CPStrengthTest, AChoiceCancelledInTheCoefficientDialogIsNotShownAsSet) {
    frmStrength* w = Open();
    auto* list = Control<QComboBox>(w, "cboMaterialType");
    Choose(w, 0);
    auto* coefficient = windows.Find<frmCoefficient>("frmCoefficient");
    ASSERT_NE(coefficient, nullptr);
    ASSERT_TRUE(Activate(coefficient));
    Click(Control<QPushButton>(coefficient, "cmdCancel"));
    // Releases the cancelled dialog, so that the search after the next choice finds the new one.
    ReleaseClosed();
    EXPECT_EQ(list->currentIndex(), -1) << "nothing set, nothing shown";
    Fill(Control<QLineEdit>(w, "txtStrength"), "24");
    Click(Control<QPushButton>(w, "cmdOK"));
    EXPECT_EQ(platform.OnlyMessage(), NoMaterialTypeMessage);
    EXPECT_EQ(Data.ElementMaterial(1, 1), 0);
    // No element has got a strength, those in the band included.
    EXPECT_EQ(ElementsWithoutStrength(Data), Data.ElementCount);
    platform.Messages.clear();

    Choose(w, 0);
    coefficient = windows.Find<frmCoefficient>("frmCoefficient");
    ASSERT_TRUE(coefficient && Activate(coefficient));
    Click(Control<QPushButton>(coefficient, "cmdOK"));
    ReleaseClosed();
    EXPECT_EQ(list->currentIndex(), 0);
    ASSERT_TRUE(Activate(w));
    Click(Control<QPushButton>(w, "cmdOK"));
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    // The choice of 91 days was left as it opens, so 24 is stored without conversion.
    EXPECT_EQ(Data.ElementMaterial(1, 1), 24);
    EXPECT_EQ(ElementsWithoutStrength(Data), Data.ElementCount - 2) << "the band's two have their strength";
}

// ---- frmCPM ----------------------------------------------------------------------

TEST_F(CPStrengthTest, MeshWindowSelectsByBandOpensTheDialogAndWritesTheDeckOnlyWhenEveryElementHasAStrength) {
    // Clears the band of SetUp, so that the flags checked below come from the drag.
    Data.ElementInBand(1) = Data.ElementInBand(3) = 0;
    Data.BlockCount = 1;  // left over from the FEM mesh: not drawn over the moved section
    Data.BlockCorner.ReDim(1, 4, 2);
    Data.BlockCorner(1, 3, 1) = 5000, Data.BlockCorner(1, 3, 2) = 5000;
    auto* w = windows.Open<frmCPM>("frmCPM", [this] { return new frmCPM(Data, platform, windows); });
    w->resize(640, 600);
    ASSERT_TRUE(Activate(w));
    // The layout and the first painting have to be done before the drag, because the pixel
    // positions are worked out from the scale of the canvas.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_EQ(w->windowTitle(), "強度設定");
    EXPECT_TRUE(w->findChild<QAction*>("mnuStrength")->isVisible());
    EXPECT_EQ(w->findChild<QMenu*>("Numbering")->title(), "番号表示");

    // A band round the two lower elements.
    MeshView* view = w->View();
    QImageCanvas& canvas = view->Canvas();
    // Turns mesh coordinates in mm into a pixel of the view, at the scale in force when it is
    // called.
    auto pixel = [&](double x, double y) {
        return QPoint(static_cast<int>(canvas.ToPixelX(x)), static_cast<int>(canvas.ToPixelY(y)));
    };
    // The band runs from (-100, -100) to (1100, 2100) and so encloses nodes 1 to 6. Element 3
    // reaches up to y = 3000 and is not wholly inside.
    QTest::mousePress(view, Qt::LeftButton, {}, pixel(-100, -100));
    QTest::mouseMove(view, pixel(500, 1000));
    QTest::mouseMove(view, pixel(1100, 2100));
    QTest::mouseRelease(view, Qt::LeftButton, {}, pixel(1100, 2100));
    EXPECT_EQ(Data.ElementInBand(1), 1);
    EXPECT_EQ(Data.ElementInBand(2), 1);
    EXPECT_EQ(Data.ElementInBand(3), 0);
    EXPECT_EQ(Data.BandX1, 0);
    // Their sides in the band colour, the third element's in white.
    const QImage& image = canvas.Image();
    // The middle of the bottom side of element 1 and of the top side of element 3. The side at y =
    // 2000 would not do, as it belongs to a selected and an unselected element.
    const QPoint lower = pixel(500, 0), upper = pixel(500, 3000);
    // Looks two pixels up and down, because rounding may put the line a row off the computed
    // position; the alpha bits are masked out.
    auto near = [&](QPoint p, QRgb rgb) {
        for (int dy = -2; dy <= 2; ++dy)
            if ((image.pixel(p.x(), p.y() + dy) & 0xFFFFFF) == rgb) return true;
        return false;
    };
    EXPECT_TRUE(near(lower, 0xFFFF00));
    EXPECT_TRUE(near(upper, 0xFFFFFF));
    Shot(w, "frmCPM.png");

    // No block outlines over the section.
    RecordingCanvas recording;
    DrawElementMesh(recording, Data, {MeshWindow::CPM});
    // Block outlines are told by their line width of 3, so no line of that width may be drawn.
    for (const Primitive& p : recording.OfKind(Primitive::Kind::Line)) EXPECT_NE(p.Width, 3);

    w->findChild<QAction*>("mnuStrength")->trigger();
    EXPECT_TRUE(windows.IsOpen("frmStrength"));

    // Ending with elements that have no strength is refused: no deck is written and the window
    // stays open.
    w->findChild<QAction*>("MeshEnd")->trigger();
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].Text.substr(0, platform.Messages[0].Text.find('\r')),
              "強度が設定されていない要素が 3 個あります。");
    EXPECT_FALSE(std::filesystem::exists(project.Base() + ".cpm"));
    EXPECT_TRUE(windows.IsOpen("frmCPM"));
    // A table code is enough for an element to count as having its strength, without a value for
    // the strength itself.
    for (int e = 1; e <= 3; ++e) Data.MaterialCode(e) = 1;
    w->findChild<QAction*>("MeshEnd")->trigger();
    EXPECT_EQ(platform.Messages.size(), 1u);
    // The first line of the deck holds 3 lifts, 6 steps and 8 nodes in columns of 5, which with
    // the line end makes 17 characters.
    EXPECT_EQ(FileText(project.Base() + ".cpm").substr(0, 17), "    3    6    8\r\n");
    ReleaseClosed();
    EXPECT_FALSE(windows.IsOpen("frmCPM"));
}

}  // namespace
