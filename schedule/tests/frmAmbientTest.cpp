// The ambient window and its per-step list, offscreen.
#include "ScheduleWindowTest.h"

#include "platform/GridEdit.h"
#include "platform/NumberFormat.h"
#include "project/FieldFormat.h"
#include "schedule/AmbientTemp.h"
#include "schedule/frmAmbient.h"

#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <string>
#include <vector>

namespace {

// Works the ambient temperature window and its per-step list through their real controls, then
// checks the data block, the messages, the grid cells and the work file. Each test starts from the
// same lift and daily steps, sets what the project already holds, opens the window, and picks or
// types values. The window's OK or manual button fills one temperature for each step and opens the
// list, and the list's own OK writes the file and closes both windows. Data, platform and windows
// are shared by the tests and the windows under test, so a value must be in Data before Open for
// the boxes to show it.
class frmAmbientTest : public ScheduleWindowTest {
protected:
    // Lift 1 placed on 1 April 2024; two steps of a day.
    void SetUp() override {
        ScheduleWindowTest::SetUp();
        Data.LiftCount = 1;
        Data.LiftDate.ReDim(2);
        Data.LiftDate(1) = DateTime::FromDate(2024, 4, 1);
        // The entry after the only lift falls on 3 April, the day of the last step (48 hours after
        // 1 April).
        Data.LiftDate(2) = DateTime::FromDate(2024, 4, 3);
        Data.StepCount = 2;
        // ReDim takes the highest index, not a count: indexes 0 to 2 are all written below.
        Data.StepHour.ReDim(2);
        Data.StepDate.ReDim(2);
        for (int s = 0; s <= 2; ++s) {
            // Two steps need three entries, because step 0 is the start: 0, 24 and 48 hours, on 1,
            // 2 and 3 April.
            Data.StepHour(s) = 24.0 * s;
            Data.StepDate(s) = Data.LiftDate(1).AddHours(24.0 * s);
        }
    }
    frmAmbient* Open() {
        auto* window = windows.Open<frmAmbient>("frmAmbient", [this] { return new frmAmbient(Data, platform, windows); });
        EXPECT_TRUE(Activate(window));
        return window;
    }
    // Finds the place by its text, so a test does not depend on the order of the list. The ASSERT
    // leaves only this helper; the calling test goes on after a failure.
    void ChoosePlace(frmAmbient* window, const char* name) {
        auto* places = Control<QComboBox>(window, "cboPlace");
        const int position = places->findText(QString::fromUtf8(name));
        ASSERT_GE(position, 0);
        places->setCurrentIndex(position);
        // Qt sends activated only for a choice made by the user, so setCurrentIndex alone would
        // not look like a pick.
        emit places->activated(position);
    }
    QString Box(QWidget* window, const char* name) { return Control<QLineEdit>(window, name)->text(); }
    // Null while no list is open, which the refusal tests rely on.
    frmAmbientList* List() { return windows.Find<frmAmbientList>("frmAmbientList"); }
};

TEST_F(frmAmbientTest, PreviewOfTokyoOnTheFirstOfApril) {
    frmAmbient* window = Open();
    EXPECT_EQ(Control<QComboBox>(window, "cboPlace")->count(), 47);
    EXPECT_EQ(Control<QComboBox>(window, "cboPlace")->currentIndex(), -1);
    ChoosePlace(window, "東京");
    EXPECT_EQ(Box(window, "txtLatitude"), " 35.68");
    EXPECT_EQ(Box(window, "txtHeight"), " 5.3");
    // m = 4 + 1/30: T0 = 11.5543, S = -1.04847, T = 0.68 S + T0 - 0.0318 = 10.8096.
    EXPECT_EQ(Box(window, "txtAmbient"), "10.8");
    EXPECT_EQ(Box(window, "txtAmbientNew"), "10.8");
    // setText does not move the focus, so the correction must reach Data as the text changes, not
    // when the box is left.
    Control<QLineEdit>(window, "txtRevision")->setText(QString::fromUtf8("－２"));  // full width: -2
    EXPECT_EQ(Data.AmbientCorrection, -2);
    // The correction is added to the preview: 10.8 - 2 = 8.8.
    EXPECT_EQ(Box(window, "txtAmbientNew"), "8.8");
    // A correction leaves the mode at 0, the formula; a typed constant would make it 1.
    EXPECT_EQ(Data.AmbientMode, 0);
    Shot(window, "frmAmbient");
}

// A constant typed into "外気温" is used as it stands, no correction added:
// "補正後外気温" shows it, not the corrected preview of the formula.
TEST_F(frmAmbientTest, TheCorrectedTemperatureFollowsAConstantTyped) {
    frmAmbient* window = Open();
    ChoosePlace(window, "東京");
    Control<QLineEdit>(window, "txtRevision")->setText("-2");
    ASSERT_EQ(Box(window, "txtAmbientNew"), "8.8");
    QLineEdit* ambient = Control<QLineEdit>(window, "txtAmbient");
    ambient->setFocus();
    // Selected so that the typing replaces the preview; otherwise the digits would join the text
    // already there.
    ambient->selectAll();
    TypeCharacters("１２");
    // With the correction of -2 applied this would read 10.0.
    EXPECT_EQ(Box(window, "txtAmbientNew"), "12.0");
    // The x is added to the digits already typed, so the box as a whole is no longer a number.
    TypeCharacters("x");
    EXPECT_EQ(Box(window, "txtAmbientNew"), "") << "no number, no temperature";
}

TEST_F(frmAmbientTest, BoxesShowThePlaceHeldAndOkComputesEveryStep) {
    Data.Latitude = 43.05;
    Data.Elevation = 17.2;
    frmAmbient* window = Open();
    EXPECT_EQ(Box(window, "txtLatitude"), " 43.05");
    EXPECT_EQ(Box(window, "txtHeight"), " 17.2");
    Control<QPushButton>(window, "cmdOK")->click();
    ASSERT_NE(List(), nullptr);
    EXPECT_TRUE(platform.Messages.empty());
    const DateTime d = Data.StepDate(1);
    // The month is a fraction with the day over 30: step 1 is 2 April, so 4 + 2/30 = 4.0667.
    const double expected = AmbientFormula(FoldMonth(4 + 2.0 / 30), 43.05, 17.2);
    EXPECT_EQ(d.Day(), 2);
    EXPECT_NEAR(Data.AmbientTemp(1), expected, 1e-12);
    // The grid shows two decimals while Data keeps the full value, hence the tolerance above and
    // the formatted text here.
    EXPECT_EQ(List()->Grid()->CellText(1, 5).toStdString(), FormatNumber(expected, "0.00"));
    EXPECT_TRUE(windows.IsOpen("frmAmbient")) << "the window stays open beside its list";
}

TEST_F(frmAmbientTest, OkWithoutALatitudeIsRefused) {
    frmAmbient* window = Open();
    // SetUp gives no latitude and no place is chosen, so OK has nothing to compute from.
    Control<QPushButton>(window, "cmdOK")->click();
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].Text, "施工場所あるいは施工場所の緯度と標高を入力して下さい。");
    EXPECT_EQ(platform.Messages[0].Title, "外気温設定エラ－");
    EXPECT_EQ(List(), nullptr);
}

// OK never takes a temperature out of the window's ranges without their
// warning: at most one message, for what no box warned about when it was
// left.  A new project holds latitude 0, whose preview (46.9 ℃ on 1 April)
// clicked into and taken over as the constant is refused like the formula.
TEST_F(frmAmbientTest, OkWarnsOfValuesNoBoxWarnedAbout) {
    struct Case {
        const char* name;
        std::function<void()> held;              // the data block as the window opens
        std::function<void(frmAmbient*)> typed;  // what the user does before OK
        std::vector<std::string> messages;
        bool listOpens;
    };
    const auto nothing = [] {};
    const auto untouched = [](frmAmbient*) {};
    const auto clickAmbient = [](frmAmbient* w) {
        QTest::mouseClick(Control<QLineEdit>(w, "txtAmbient"), Qt::LeftButton);
    };
    const Case cases[] = {
        {"a new project's preview taken as the constant", nothing, clickAmbient,
         {"施工場所あるいは施工場所の緯度と標高を入力して下さい。"}, false},
        {"a latitude held from an earlier use", [this] { Data.Latitude = 20; }, untouched,
         {"入力された緯度が標準の範囲を越えています。"}, true},
        {"an elevation held from an earlier use",
         [this] {
             // A latitude in range leaves the elevation as the only value to warn about.
             Data.Latitude = 35;
             Data.Elevation = 3500;
         },
         untouched, {"入力された標高が標準の範囲を越えています。"}, true},
        {"the preview of a held latitude taken as the constant", [this] { Data.Latitude = 20; }, clickAmbient,
         {"入力された緯度が標準の範囲を越えています。"}, true},
        {"steps computed below -20 from values in range",
         [this] {
             // 45 and 3000 are the bounds themselves and pass without a warning, so the one
             // message must come from the computed temperatures.
             Data.Latitude = 45;
             Data.Elevation = 3000;
             for (int s = 0; s <= 2; ++s) Data.StepDate(s) = DateTime::FromDate(2024, 1, 1 + s);
         },
         untouched, {"入力された外気温が標準の範囲を越えています。"}, true},
        {"a latitude warned about as its box was left", nothing,
         [](frmAmbient* w) {
             // The warning comes when the focus moves to the height box; OK must then add no
             // second one.
             Fill(Control<QLineEdit>(w, "txtLatitude"), "20");
             Control<QLineEdit>(w, "txtHeight")->setFocus();
         },
         {"入力された緯度が標準の範囲を越えています。"}, true},
        {"a typed constant warned about as its box was left", nothing,
         [](frmAmbient* w) { Fill(Control<QLineEdit>(w, "txtAmbient"), "60"); },
         {"入力された外気温が標準の範囲を越えています。"}, true},
        {"a place in range", nothing, [&](frmAmbient* w) { ChoosePlace(w, "東京"); }, {}, true},
        {"a place's preview taken as the constant", nothing,
         [&](frmAmbient* w) {
             // The pick comes first, so the click takes over a preview of 10.8, which is in range.
             ChoosePlace(w, "東京");
             clickAmbient(w);
         },
         {}, true},
    };
    for (const Case& c : cases) {
        // The cases share one data block, so the place and the step dates are put back before
        // each; one case moves the steps to January.
        Data.Latitude = Data.Elevation = 0;
        for (int s = 0; s <= 2; ++s) Data.StepDate(s) = Data.LiftDate(1).AddHours(24.0 * s);
        c.held();
        platform.Messages.clear();
        frmAmbient* window = Open();
        c.typed(window);
        auto* ok = Control<QPushButton>(window, "cmdOK");
        ok->setFocus();  // the box is left as a click on OK leaves it
        // click() does not move the focus by itself, so without the line above the last box would
        // never be left.
        ok->click();
        std::vector<std::string> told;
        for (const auto& m : platform.Messages) told.push_back(m.Text);
        // Whole lists are compared, so a missing, extra or reordered message fails.
        EXPECT_EQ(told, c.messages) << c.name;
        EXPECT_EQ(List() != nullptr, c.listOpens) << c.name;
        if (&c == &cases[0]) Shot(window, "frmAmbient_new_project");
        if (List()) List()->close();
        window->close();
        // The closed windows are released here so that the next case opens a fresh one on its own
        // data.
        ReleaseClosed();
    }
}

// OK again while the list is open: the list is computed afresh, and a value
// already warned about is not warned about again.
TEST_F(frmAmbientTest, OkAgainWarnsNoMore) {
    Data.Latitude = 20;
    frmAmbient* window = Open();
    auto* ok = Control<QPushButton>(window, "cmdOK");
    ok->click();
    ASSERT_NE(List(), nullptr);
    ok->click();
    // One message in total for both clicks, given by the first.
    EXPECT_EQ(platform.OnlyMessage(), "入力された緯度が標準の範囲を越えています。");
    ASSERT_NE(List(), nullptr);
    EXPECT_TRUE(windows.IsOpen("frmAmbient"));
}

TEST_F(frmAmbientTest, ATypedConstantGoesToEveryStepWithoutCorrection) {
    frmAmbient* window = Open();
    auto* ambient = Control<QLineEdit>(window, "txtAmbient");
    // A correction is set on purpose: if it were added, the steps would hold 15.5 instead of 12.5.
    Fill(Control<QLineEdit>(window, "txtRevision"), "3");
    Fill(ambient, "12.5");
    EXPECT_EQ(Data.AmbientMode, 1);
    // Return only moves the focus to OK; the list is not computed until the button is clicked.
    Key(Qt::Key_Return);
    EXPECT_EQ(Focus(), Control<QPushButton>(window, "cmdOK"));
    Control<QPushButton>(window, "cmdOK")->click();
    for (int s = 0; s <= 2; ++s) EXPECT_EQ(Data.AmbientTemp(s), 12.5);
}

TEST_F(frmAmbientTest, RangeWarningsWhenABoxIsLeft) {
    frmAmbient* window = Open();
    Fill(Control<QLineEdit>(window, "txtLatitude"), "45");
    Control<QLineEdit>(window, "txtHeight")->setFocus();
    EXPECT_TRUE(platform.Messages.empty()) << "the bound itself is accepted";
    // One above the highest elevation accepted.
    Fill(Control<QLineEdit>(window, "txtHeight"), "3001");
    Control<QLineEdit>(window, "txtLatitude")->setFocus();
    EXPECT_EQ(platform.OnlyMessage(), "入力された標高が標準の範囲を越えています。");
    EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Critical);
    EXPECT_EQ(Data.Elevation, 3001) << "kept";
}

TEST_F(frmAmbientTest, ATypedTemperatureIsStoredAsShownAndWrittenExactly) {
    // The elevation stays 0, which does not stop OK as a latitude of 0 does.
    Data.Latitude = 35.68;
    frmAmbient* window = Open();
    Control<QPushButton>(window, "cmdOK")->click();
    frmAmbientList* list = List();
    ASSERT_TRUE(Activate(list));
    GridEdit* grid = list->Grid();
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->currentColumn(), 5);
    grid->setCurrentCell(1, 0);
    grid->setFocus();
    Type("12.34");  // the key moves to the temperature column
    Key(Qt::Key_Return);
    EXPECT_EQ(grid->CellText(1, 5), "12.30") << "kept to one decimal, shown as every temperature of the list";
    // The rounding applies to the stored value and not just to the display: 12.34 becomes 12.3, so
    // the file below reads 12.30.
    EXPECT_EQ(Data.AmbientTemp(1), 12.3);
    Shot(list, "frmAmbientList");
    Control<QPushButton>(list, "cmdOK")->click();
    ReleaseClosed();
    const std::string line0 = " 0 " + std::string(11, ' ') + FormatRight(Data.AmbientTemp(0), "##0.00", 10) + "\r\n";
    const std::string line2 = " 2 " + std::string(11, ' ') + FormatRight(Data.AmbientTemp(2), "##0.00", 10) + "\r\n";
    // The step count comes first, then a line for each step from 0, with the temperature
    // right-aligned in ten characters and CRLF line ends.
    EXPECT_EQ(File(".wk8"), " 2 \r\n" + line0 + " 1 " + std::string(11, ' ') + "     12.30\r\n" + line2);
    EXPECT_TRUE(Data.WorkFlow.IsEnabled(WorkFlowItem::mnuThermalConductivity));
    EXPECT_FALSE(windows.IsOpen("frmAmbient"));
    EXPECT_FALSE(windows.IsOpen("frmAmbientList"));
}

// The ambient window's OK or マニュアル設定 while the list holds temperatures
// typed and not taken by its O K: asked first; "いいえ" keeps the list as
// typed and computes nothing, "はい" drops them and fills the list anew.
TEST_F(frmAmbientTest, RecomputingOverTypedTemperaturesAsksFirst) {
    Data.Latitude = 35.68;
    frmAmbient* window = Open();
    Control<QPushButton>(window, "cmdOK")->click();
    frmAmbientList* list = List();
    ASSERT_TRUE(Activate(list));
    // Kept to show later that recomputing gives back exactly this value in place of the typed 30.
    const double computed = Data.AmbientTemp(1);
    list->Grid()->setCurrentCell(1, 5);
    list->Grid()->setFocus();
    Type("30");
    Key(Qt::Key_Return);
    ASSERT_EQ(Data.AmbientTemp(1), 30.0);
    const std::string question = TypedCellsGuard::Question("外気温", "O K", "外気温の設定をやりなおす");
    for (const char* button : {"cmdOK", "cmdManual"}) {
        SCOPED_TRACE(button);
        platform.Questions.clear();
        // The answer is set before the click, because the question is asked while the click is
        // handled.
        platform.AnswerQuestion(false);
        Control<QPushButton>(window, button)->click();
        ASSERT_EQ(platform.Questions.size(), 1u);
        EXPECT_EQ(platform.Questions[0].Text, question);
        EXPECT_EQ(List(), list);
        EXPECT_EQ(list->Grid()->CellText(1, 5), "30.00");
        EXPECT_EQ(Data.AmbientTemp(1), 30.0);
        // Refusing must also leave the mode alone, even for the manual button, which would
        // otherwise change it.
        EXPECT_EQ(Data.AmbientMode, 0);
    }
    platform.AnswerQuestion(true);
    Control<QPushButton>(window, "cmdOK")->click();
    EXPECT_EQ(Data.AmbientTemp(1), computed);
    EXPECT_EQ(list->Grid()->CellText(1, 5).toStdString(), FormatNumber(computed, "0.00"));
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    // Nothing typed since: the list closes without a question.
    list->close();
    // The questions were last cleared in the loop's second pass, so the two are that pass's and
    // the one answered with yes; a question on closing would make three.
    EXPECT_EQ(platform.Questions.size(), 2u);
}

TEST_F(frmAmbientTest, ManualModeRefusesAnEmptyTemperature) {
    // Disabled first, so that the check after the refused OK shows that OK did not enable it.
    Data.WorkFlow.Disable(WorkFlowItem::mnuThermalConductivity);
    frmAmbient* window = Open();
    Control<QPushButton>(window, "cmdManual")->click();
    EXPECT_EQ(Data.AmbientMode, 2) << "no work file";
    frmAmbientList* list = List();
    ASSERT_TRUE(Activate(list));
    EXPECT_EQ(list->Grid()->CellText(0, 5), "");
    list->Grid()->setFocus();
    // Down takes each value and moves on a row, which fills steps 0 and 1 and leaves step 2 empty.
    for (const char* t : {"10", "11"}) {
        Type(t);
        Key(Qt::Key_Down);
    }
    Control<QPushButton>(list, "cmdOK")->click();
    EXPECT_EQ(platform.OnlyMessage(), "外気温が入力されていないステップがあります。\r外気温を入力してください。");
    EXPECT_FALSE(Exists(".wk8"));
    EXPECT_FALSE(Data.WorkFlow.IsEnabled(WorkFlowItem::mnuThermalConductivity));
    list->Grid()->setCurrentCell(2, 5);
    list->Grid()->setFocus();
    // No Return follows, so OK itself has to take the cell still being edited.
    Type("9");
    Control<QPushButton>(list, "cmdOK")->click();
    EXPECT_TRUE(Exists(".wk8"));
    // Read back by the manual button: the file's temperatures, mode 1.
    ReleaseClosed();
    frmAmbient* again = Open();
    // The same button now finds the file written above and reads it instead of starting with empty
    // cells.
    Control<QPushButton>(again, "cmdManual")->click();
    EXPECT_EQ(Data.AmbientMode, 1);
    // The list is looked up anew, since the earlier pointer belongs to the list that was closed
    // and released.
    EXPECT_EQ(List()->Grid()->CellText(2, 5), "9.00");
}

}  // namespace
