// The lift dialog on its own, offscreen: four elements, of which the last
// rubber band of the mesh window selected elements 1 and 2.
#include "platform/testing/HeldInput.h"
#include "ScheduleWindowTest.h"

#include "schedule/LiftAssignment.h"
#include "schedule/frmLift.h"
#include "thermal/frmHeatGeneration.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>

#include <cmath>
#include <string>
#include <vector>

namespace {

const char* const kCements[] = {"普通ポルトランドセメント",   "中庸熱ポルトランドセメント", "早強ポルトランドセメント",
                                "低熱ポルトランドセメント",   "高炉セメントＢ種",           "フライアッシュセメントＢ種",
                                "マニュアル入力"};
const char* const kManual = "マニュアル入力";
const char* const kPlacingBeforePrevious = "打設日が前リフトの打設日より前になっています。";

// The controls that belong to the adiabatic model, and of them the two lists
// that a typed ("マニュアル入力") cement does without, with their labels.
const char* const kModelLines[] = {"Label7",          "Label8",       "Label9",      "Label10", "Label11",
                                   "Label12",         "Label13",      "cboCement",   "cboCementKG",
                                   "cboConcreteTemp", "txtFinalTemp", "txtRiseRate", "txtT0",   "txtS"};
const char* const kProposalInputs[] = {"Label8", "Label9", "cboCementKG", "cboConcreteTemp"};

class frmLiftTest : public ScheduleWindowTest {
protected:
    void SetUp() override {
        ScheduleWindowTest::SetUp();
        Data.ElementCount = 4;
        Data.ElementInBand.ReDim(Data.ElementCount);
        Data.ElementInBand(1) = 1;
        Data.ElementInBand(2) = 1;
    }

    // The day the window takes as today, read once with the platform: a
    // test that runs across midnight still sees one day.
    QDate Today() const {
        const DateTime today = platform.Today();
        return QDate(today.Year(), today.Month(), today.Day());
    }

    frmLift* Open() {
        auto* dialog = windows.Open<frmLift>("frmLift", [this] { return new frmLift(Data, platform, windows); });
        EXPECT_TRUE(Activate(dialog));
        return dialog;
    }
    frmLift* Dialog() { return windows.Find<frmLift>("frmLift"); }

    // An item of a list picked with the mouse.
    static void Pick(QComboBox* list, const char* text) {
        const int index = list->findText(QString::fromUtf8(text));
        ASSERT_GE(index, 0) << text;
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    void PickLift(QWidget* dialog, const char* text) { Pick(Control<QComboBox>(dialog, "cboLiftNo"), text); }
    void PickCement(QWidget* dialog, const char* name) { Pick(Control<QComboBox>(dialog, "cboCement"), name); }
    // The whole text of a box typed over key by key, full-width characters
    // too, as an input method hands them over.
    static void Retype(QLineEdit* box, const char* text) {
        box->setFocus();
        box->selectAll();
        if (!*text) QTest::keyClick(box, Qt::Key_Delete);
        for (const QChar c : QString::fromUtf8(text)) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
    }
    static void Retype(QWidget* dialog, const char* box, const char* text) {
        Retype(Control<QLineEdit>(dialog, box), text);
    }
    // Typed into the edit line of an editable list.
    static void TypeInList(QWidget* dialog, const char* list, const char* text) {
        Retype(Control<QComboBox>(dialog, list)->lineEdit(), text);
    }
    static QString Box(QWidget* dialog, const char* name) { return Control<QLineEdit>(dialog, name)->text(); }
    static bool Shown(QWidget* dialog, const char* name) { return Control<QWidget>(dialog, name)->isVisible(); }
    static void Press(QWidget* dialog, const char* button) { Control<QPushButton>(dialog, button)->click(); }

    // A lift with its date, a typed cement and all four values: everything OK needs.
    frmLift* FilledLift(const char* lift = " 1", QDate date = QDate(2026, 4, 1)) {
        frmLift* dialog = Open();
        PickLift(dialog, lift);
        Control<QDateEdit>(dialog, "DTPicker1")->setDate(date);
        PickCement(dialog, kManual);
        Retype(dialog, "txtFinalTemp", "40");
        Retype(dialog, "txtRiseRate", "1.2");
        Retype(dialog, "txtT0", "0.5");
        Retype(dialog, "txtS", "0.8");
        return dialog;
    }

    std::vector<double> Row(int lift) const {
        std::vector<double> row;
        for (int k = 1; k <= 7; ++k) row.push_back(Data.LiftData(lift, k));
        return row;
    }
    std::vector<int> Lifts() const {
        std::vector<int> lifts;
        for (int e = 1; e <= Data.ElementCount; ++e) lifts.push_back(Data.ElementLift(e));
        return lifts;
    }
    std::vector<int> HeatFlags() const {
        std::vector<int> flags;
        for (int e = 1; e <= Data.ElementCount; ++e) flags.push_back(Data.ElementHeatGen(e));
        return flags;
    }
    // Nothing of the lift reached the data block.
    void ExpectNothingStored(int lift) {
        EXPECT_EQ(Data.LiftEdited, 0);
        EXPECT_EQ(Lifts(), (std::vector<int>{0, 0, 0, 0}));
        EXPECT_EQ(HeatFlags(), (std::vector<int>{0, 0, 0, 0}));
        EXPECT_EQ(Row(lift), std::vector<double>(7, 0.0));
    }
};

TEST_F(frmLiftTest, ControlsAndCaptionsAtLoad) {
    frmLift* dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), "打設リフトの設定を行います。");
    struct Caption {
        const char* Name;
        const char* Text;
    };
    for (const Caption& c : {Caption{"Label1", "リフト番号(打設順）と打設日を入力してください。"},
                             Caption{"Label3", "既設コンクリ－ト、地盤、岩盤など非発熱体の"},
                             Caption{"Label4", "リフト番号は０を入力してください。"}, Caption{"Label5", "リフト番号："},
                             Caption{"Label6", "打設日："}, Caption{"Label2", "複合水和発熱モデルを使用"},
                             Caption{"Label7", "使用セメント："}, Caption{"Label8", "単位セメント量："},
                             Caption{"Label9", "打ち込み温度："}, Caption{"Label10", "終局断熱温度上昇量"},
                             Caption{"Label11", "温度上昇速度に関する定数"},
                             Caption{"Label12", "温度上昇の原点t0 (日)"}, Caption{"Label13", "速度パラメータ s"}})
        EXPECT_EQ(Control<QLabel>(dialog, c.Name)->text(), QString::fromUtf8(c.Text)) << c.Name;
    EXPECT_EQ(Control<QRadioButton>(dialog, "Option1")->text(), "発熱体");
    EXPECT_EQ(Control<QRadioButton>(dialog, "Option2")->text(), "非発熱体");
    EXPECT_EQ(Control<QGroupBox>(dialog, "Frame1")->title(), "示方書に準拠した断熱温度上昇モデル");
    EXPECT_EQ(Control<QCheckBox>(dialog, "Check1")->text(), "") << "a bare box; the label beside it speaks";
    EXPECT_EQ(Control<QPushButton>(dialog, "cmdOK")->text(), "OK");
    EXPECT_EQ(Control<QPushButton>(dialog, "cmdCancel")->text(), "Cancel");

    auto items = [](QComboBox* list) {
        std::vector<std::string> texts;
        for (int i = 0; i < list->count(); ++i) texts.push_back(list->itemText(i).toStdString());
        return texts;
    };
    auto* liftNo = Control<QComboBox>(dialog, "cboLiftNo");
    EXPECT_EQ(items(liftNo), (std::vector<std::string>{" 0", " 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8", " 9", "10"}));
    EXPECT_FALSE(liftNo->isEditable());
    auto* cement = Control<QComboBox>(dialog, "cboCement");
    EXPECT_EQ(items(cement), std::vector<std::string>(std::begin(kCements), std::end(kCements)));
    EXPECT_FALSE(cement->isEditable());
    auto* content = Control<QComboBox>(dialog, "cboCementKG");
    ASSERT_EQ(content->count(), 31);
    for (int i = 0; i < 31; ++i) EXPECT_EQ(content->itemText(i), QString::number(200 + 10 * i));
    EXPECT_TRUE(content->isEditable());
    auto* temperature = Control<QComboBox>(dialog, "cboConcreteTemp");
    EXPECT_EQ(items(temperature), (std::vector<std::string>{"10", "20", "30"}));
    EXPECT_TRUE(temperature->isEditable());
    for (QComboBox* list : {liftNo, cement, content, temperature}) {
        EXPECT_EQ(list->currentIndex(), -1) << list->objectName().toStdString();
        EXPECT_EQ(list->currentText(), "") << list->objectName().toStdString();
    }
    EXPECT_EQ(Box(dialog, "txtFinalTemp"), "");
    EXPECT_EQ(Box(dialog, "txtRiseRate"), "");
    EXPECT_EQ(Box(dialog, "txtT0"), "0.0");
    EXPECT_EQ(Box(dialog, "txtS"), "1.0");
    EXPECT_EQ(Control<QDateEdit>(dialog, "DTPicker1")->date(), Today());

    // Only the lift number and the heat choice are offered at first.
    EXPECT_TRUE(Control<QRadioButton>(dialog, "Option2")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(dialog, "Check1")->isChecked());
    for (const char* name : {"Label1", "Label3", "Label4", "Label5", "cboLiftNo", "Option1", "Option2", "cmdOK", "cmdCancel"})
        EXPECT_TRUE(Shown(dialog, name)) << name;
    for (const char* name : {"Label6", "DTPicker1", "Frame1", "Check1", "Label2"}) EXPECT_FALSE(Shown(dialog, name)) << name;
    for (const char* name : kModelLines) EXPECT_FALSE(Shown(dialog, name)) << name;
    Shot(dialog, "frmLift-load");
}

// A positive lift number brings the placing date and "発熱体" with the whole
// model; choosing one again puts today back in the picker; lift 0 changes
// nothing.
TEST_F(frmLiftTest, ALiftNumberBringsTheDateAndTheModel) {
    frmLift* dialog = Open();
    PickLift(dialog, " 3");
    EXPECT_TRUE(Control<QRadioButton>(dialog, "Option1")->isChecked());
    for (const char* name : {"Label6", "DTPicker1", "Frame1", "Check1", "Label2"}) EXPECT_TRUE(Shown(dialog, name)) << name;
    for (const char* name : kModelLines) EXPECT_TRUE(Shown(dialog, name)) << name;
    auto* picker = Control<QDateEdit>(dialog, "DTPicker1");
    EXPECT_EQ(picker->date(), Today());
    Shot(dialog, "frmLift-heat");

    picker->setDate(QDate(2025, 11, 3));
    PickLift(dialog, " 4");
    EXPECT_EQ(picker->date(), Today()) << "a new lift number starts from today again";

    picker->setDate(QDate(2025, 11, 3));
    PickLift(dialog, " 0");
    EXPECT_EQ(picker->date(), QDate(2025, 11, 3));
    EXPECT_TRUE(Shown(dialog, "DTPicker1"));
    EXPECT_TRUE(Control<QRadioButton>(dialog, "Option1")->isChecked());
    EXPECT_TRUE(platform.Messages.empty());
}

// "非発熱体" hides the model's lines but leaves the empty frame, the check
// box and its label; "発熱体" brings the lines back.
TEST_F(frmLiftTest, TheHeatChoiceShowsAndHidesTheModel) {
    frmLift* dialog = Open();
    Click(Control<QRadioButton>(dialog, "Option1"));
    for (const char* name : kModelLines) EXPECT_TRUE(Shown(dialog, name)) << name;
    EXPECT_FALSE(Shown(dialog, "DTPicker1")) << "the date comes with a lift number";
    Click(Control<QRadioButton>(dialog, "Option2"));
    EXPECT_TRUE(Control<QRadioButton>(dialog, "Option2")->isChecked());
    for (const char* name : {"Frame1", "Check1", "Label2"}) EXPECT_TRUE(Shown(dialog, name)) << name;
    for (const char* name : kModelLines) EXPECT_FALSE(Shown(dialog, name)) << name;
    Click(Control<QRadioButton>(dialog, "Option1"));
    for (const char* name : kModelLines) EXPECT_TRUE(Shown(dialog, name)) << name;
}

// Q∞ = a C + b and r = g C + h with a, b, g, h of the cement's row, linear in
// the placing temperature between 10, 20 and 30 °C, continued with the end
// slopes to 0 and 40 °C and held beyond.  Every expected text below is
// worked by hand from the coefficient table.
TEST_F(frmLiftTest, ProposalsFromCementContentAndTemperature) {
    struct Case {
        const char* Cement;
        const char* Content;
        const char* Temperature;
        const char* FinalTemp;
        const char* RiseRate;
    };
    const Case cases[] = {
        // Ordinary, 15 °C: a .115, b 12, g .00265, h .0495.
        {"普通ポルトランドセメント", "300", "15", " 46.5", " .8445"},
        // 25 °C, halfway between the 20 and 30 °C rows: a .11, b 12.5, g .0039, h .1505.
        {"普通ポルトランドセメント", "300", "25", " 45.5", " 1.3205"},
        // Beyond 40 °C the 40 °C values: a .11, b 11, g .0042, h .71.
        {"普通ポルトランドセメント", "300", "45", " 44", " 1.97"},
        // The table rows themselves.
        {"中庸熱ポルトランドセメント", "300", "10", " 39", " .393"},
        {"早強ポルトランドセメント", "250", "30", " 42.5", " 2.07"},
        {"低熱ポルトランドセメント", "400", "20", " 48", " .551"},
        // 5 °C, on the 10-20 line: a .13, b 13.85, g .00105, h -.023.
        {"高炉セメントＢ種", "300", "5", " 52.85", " .292"},
        // Below 0 °C the 0 °C values: a .13, b 14.5, g .0008, h -.08.
        {"高炉セメントＢ種", "300", "-5", " 53.5", " .16"},
        // 0 °C: a .16, b 2.9, g .0003, h .001.
        {"フライアッシュセメントＢ種", "300", "0", " 50.9", " .091"},
        // 35 °C, on the 20-30 line: a .14, b 4.5, g .00355, h .624.
        {"フライアッシュセメントＢ種", "300", "35", " 46.5", " 1.689"},
        // Full-width digits as an input method gives them; 12.5 °C: a .1175, b 11.5, g .002075, h .09225.
        {"普通ポルトランドセメント", "２００", "１２．５", " 35", " .50725"},
        // A content or temperature that is not one number proposes nothing: the constants are emptied.
        {"早強ポルトランドセメント", "300kg", "20", "", ""},
        {"早強ポルトランドセメント", "300", "abc", "", ""},
        {"早強ポルトランドセメント", "2,400", "20", "", ""},
    };
    frmLift* dialog = Open();
    PickLift(dialog, " 1");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Cement) + " " + c.Content + " " + c.Temperature);
        PickCement(dialog, c.Cement);
        TypeInList(dialog, "cboCementKG", c.Content);
        TypeInList(dialog, "cboConcreteTemp", c.Temperature);
        EXPECT_EQ(Box(dialog, "txtFinalTemp"), QString::fromUtf8(c.FinalTemp));
        EXPECT_EQ(Box(dialog, "txtRiseRate"), QString::fromUtf8(c.RiseRate));
    }
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    Shot(dialog, "frmLift-proposal");
}

// The proposal needs all three; picked or typed, each change of one of them
// proposes again.  "マニュアル入力" hides the content and temperature and,
// once both are given, proposes zero.
TEST_F(frmLiftTest, AProposalNeedsCementContentAndTemperature) {
    frmLift* dialog = Open();
    PickLift(dialog, " 1");
    TypeInList(dialog, "cboCementKG", "300");
    Control<QComboBox>(dialog, "cboConcreteTemp")->setCurrentIndex(1);  // 20 °C, picked
    EXPECT_EQ(Box(dialog, "txtFinalTemp"), "") << "no cement yet";
    EXPECT_EQ(Box(dialog, "txtRiseRate"), "");
    PickCement(dialog, "低熱ポルトランドセメント");
    EXPECT_EQ(Box(dialog, "txtFinalTemp"), " 38");  // .10 x 300 + 8
    EXPECT_EQ(Box(dialog, "txtRiseRate"), " .431");  // .0012 x 300 + .071
    Control<QComboBox>(dialog, "cboCementKG")->setCurrentIndex(0);  // 200, picked
    EXPECT_EQ(Box(dialog, "txtFinalTemp"), " 28");
    EXPECT_EQ(Box(dialog, "txtRiseRate"), " .311");

    PickCement(dialog, kManual);
    EXPECT_EQ(Box(dialog, "txtFinalTemp"), " 0");
    EXPECT_EQ(Box(dialog, "txtRiseRate"), " 0");
    for (const char* name : kProposalInputs) EXPECT_FALSE(Shown(dialog, name)) << name;
    for (const char* name : {"Label7", "cboCement", "txtFinalTemp", "txtRiseRate", "txtT0", "txtS"})
        EXPECT_TRUE(Shown(dialog, name)) << name;
    Shot(dialog, "frmLift-manual");
    PickCement(dialog, "早強ポルトランドセメント");
    for (const char* name : kProposalInputs) EXPECT_TRUE(Shown(dialog, name)) << name;
    EXPECT_EQ(Box(dialog, "txtFinalTemp"), " 38");  // .13 x 200 + 12
    EXPECT_EQ(Box(dialog, "txtRiseRate"), " 1.15");  // .0025 x 200 + .65
}

TEST_F(frmLiftTest, ManualBeforeContentAndTemperatureLeavesTheBoxes) {
    frmLift* dialog = Open();
    PickLift(dialog, " 1");
    Retype(dialog, "txtFinalTemp", "41");
    PickCement(dialog, kManual);
    EXPECT_EQ(Box(dialog, "txtFinalTemp"), "41");
    EXPECT_EQ(Box(dialog, "txtRiseRate"), "");
}

// OK: the band's elements get the lift and the heat flag, the lift's row the
// date and the four values, the edited flag is raised, and the dialog closes.
TEST_F(frmLiftTest, OkStoresTheLiftOnTheSelectedElements) {
    Data.CurrentLift = 7;
    frmLift* dialog = FilledLift(" 1", QDate(2026, 4, 1));
    Retype(dialog, "txtFinalTemp", "４２．５");
    Shot(dialog, "frmLift-filled");
    Press(dialog, "cmdOK");
    ReleaseClosed();
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(Lifts(), (std::vector<int>{1, 1, 0, 0}));
    EXPECT_EQ(HeatFlags(), (std::vector<int>{1, 1, 0, 0}));
    EXPECT_EQ(Row(1), (std::vector<double>{2026, 4, 1, 42.5, 1.2, 0.5, 0.8}));
    EXPECT_EQ(Data.CurrentLift, 1);
    EXPECT_EQ(Data.LiftEdited, 1);
}

// The proposals are stored as shown; the default t0 and s too.
TEST_F(frmLiftTest, OkStoresTheProposal) {
    frmLift* dialog = Open();
    PickLift(dialog, "10");
    Control<QDateEdit>(dialog, "DTPicker1")->setDate(QDate(2027, 1, 31));
    PickCement(dialog, "普通ポルトランドセメント");
    TypeInList(dialog, "cboCementKG", "300");
    TypeInList(dialog, "cboConcreteTemp", "15");
    Press(dialog, "cmdOK");
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    EXPECT_EQ(Lifts(), (std::vector<int>{10, 10, 0, 0}));
    EXPECT_EQ(Row(10), (std::vector<double>{2027, 1, 31, 46.5, 0.8445, 0, 1}));
}

// "非発熱体" leaves every heat flag as it was; the hidden boxes are stored
// as they stand, an empty one as 0.  Without a lift number chosen the lift
// is 0 and its row gets the date the hidden picker holds, today.
TEST_F(frmLiftTest, NonHeatGeneratingLiftZero) {
    Data.ElementHeatGen(2) = 1;  // left from an earlier lift of the same elements
    Data.ElementLift(3) = 2;
    frmLift* dialog = Open();
    Press(dialog, "cmdOK");
    ReleaseClosed();
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(Lifts(), (std::vector<int>{0, 0, 2, 0}));
    EXPECT_EQ(HeatFlags(), (std::vector<int>{0, 1, 0, 0}));
    const QDate today = Today();
    EXPECT_EQ(Row(0), (std::vector<double>{double(today.year()), double(today.month()), double(today.day()), 0, 0, 0, 1}));
    EXPECT_EQ(Data.LiftEdited, 1);

    // A heat-generating lift made non-heat-generating before OK: the boxes
    // typed while they showed are stored as well.
    frmLift* again = FilledLift(" 2", QDate(2026, 4, 8));
    Click(Control<QRadioButton>(again, "Option2"));
    Press(again, "cmdOK");
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    EXPECT_EQ(Lifts(), (std::vector<int>{2, 2, 2, 0}));
    EXPECT_EQ(HeatFlags(), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(Row(2), (std::vector<double>{2026, 4, 8, 40, 1.2, 0.5, 0.8}));
}

// A box the user sees must hold a number; the refusal names the box, puts
// the focus in it, stores nothing and keeps the dialog open.  A number beyond
// the range of a double is refused with the run-time report.
TEST_F(frmLiftTest, OkRefusesABoxWithoutANumber) {
    struct Case {
        const char* Box;
        const char* Text;
        const char* Message;
        bool Focused;
    };
    const Case cases[] = {
        {"txtFinalTemp", "", "「終局断熱温度上昇量」に数値を入力してください。", true},
        {"txtRiseRate", "abc", "「温度上昇速度に関する定数」に数値を入力してください。", true},
        {"txtT0", " ", "「温度上昇の原点t0 (日)」に数値を入力してください。", true},
        {"txtS", "s=1", "「速度パラメータ s」に数値を入力してください。", true},
        {"txtFinalTemp", ".", "「終局断熱温度上昇量」に数値を入力してください。", true},
        // Beyond a double: refused by name with the range, as any number beyond it.
        {"txtRiseRate", "1e999",
         "「温度上昇速度に関する定数」は 0～100 の範囲で入力してください。", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Box) + " \"" + c.Text + "\"");
        frmLift* dialog = FilledLift();
        auto* box = Control<QLineEdit>(dialog, c.Box);
        Retype(box, c.Text);
        platform.Messages.clear();
        Press(dialog, "cmdOK");
        ASSERT_EQ(platform.OnlyMessage(), c.Message);
        EXPECT_EQ(platform.Messages[0].Title, "");
        if (c.Focused) {
            EXPECT_EQ(Focus(), box);
        }
        EXPECT_TRUE(dialog->isVisible());
        ExpectNothingStored(1);
        AnswerIfHeld(platform, dialog);
        Press(dialog, "cmdCancel");
        ReleaseClosed();
        platform.Messages.clear();
    }
}

// The placing date of lift L >= 2 may not lie before lift L - 1's: a warning
// as the picker is left, a refusal at OK.  The same day passes; lift 1 and a
// lift whose previous lift has no date yet are not checked.
TEST_F(frmLiftTest, PlacingDateAgainstThePreviousLift) {
    Data.LiftData(1, 1) = 2026;
    Data.LiftData(1, 2) = 4;
    Data.LiftData(1, 3) = 10;
    struct Case {
        const char* Lift;
        QDate Date;
        bool Refused;
    };
    const Case cases[] = {
        {" 2", QDate(2026, 4, 9), true},
        {" 2", QDate(2025, 12, 31), true},
        {" 2", QDate(2026, 4, 10), false},
        {" 2", QDate(2026, 4, 11), false},
        {" 1", QDate(2020, 1, 1), false},  // no lift before it
        {" 3", QDate(2020, 1, 1), false},  // lift 2 has no date yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Lift) + " " + c.Date.toString().toStdString());
        const int lift = std::stoi(c.Lift);
        frmLift* dialog = FilledLift(c.Lift, c.Date);
        Press(dialog, "cmdOK");
        ReleaseClosed();
        if (c.Refused) {
            ASSERT_EQ(platform.OnlyMessage(), kPlacingBeforePrevious);
            EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Critical);
            EXPECT_EQ(platform.Messages[0].Title, "");
            EXPECT_EQ(Dialog(), dialog) << "stays open";
            EXPECT_EQ(Data.CurrentLift, lift);
            ExpectNothingStored(lift);
            AnswerIfHeld(platform, dialog);
            Press(dialog, "cmdCancel");
            ReleaseClosed();
        } else {
            EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
            EXPECT_EQ(Dialog(), nullptr);
            EXPECT_EQ(Row(lift)[2], c.Date.day());
            for (int l = 1; l <= 3; ++l)
                for (int k = 1; k <= 7; ++k) Data.LiftData(l, k) = 0;
            Data.LiftData(1, 1) = 2026;
            Data.LiftData(1, 2) = 4;
            Data.LiftData(1, 3) = 10;
            for (int e = 1; e <= Data.ElementCount; ++e) Data.ElementLift(e) = Data.ElementHeatGen(e) = 0;
            Data.LiftEdited = 0;
        }
        platform.Messages.clear();
    }
}

// A lift table edited by hand may hold a year no int holds (the reader of
// ".lf2" refuses it, but memory may hold any double): the earlier lift then
// has no date to compare with, and nothing is cast that an int cannot hold
// (UBSan: "1e+10 is outside the range of representable values of type
// 'int'").
TEST_F(frmLiftTest, APreviousLiftsYearBeyondAnIntIsNoDate) {
    for (const double year : {1e10, 2147483648.0, -1e300, std::nan("")}) {
        SCOPED_TRACE(year);
        Data.LiftData(1, 1) = year;
        Data.LiftData(1, 2) = 4;
        Data.LiftData(1, 3) = 10;
        EXPECT_NO_THROW(CheckLiftPlacingDate(Data, 2, DateTime::FromDate(2026, 4, 9)));
    }
}

TEST_F(frmLiftTest, LeavingThePickerWarnsAndKeepsTheDate) {
    Data.LiftData(1, 1) = 2026;
    Data.LiftData(1, 2) = 4;
    Data.LiftData(1, 3) = 10;
    frmLift* dialog = Open();
    PickLift(dialog, " 2");
    auto* picker = Control<QDateEdit>(dialog, "DTPicker1");
    picker->setDate(QDate(2026, 4, 9));
    picker->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Focus(), picker);
    QTest::mouseClick(Control<QLineEdit>(dialog, "txtT0"), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(platform.OnlyMessage(), kPlacingBeforePrevious);
    EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Critical);
    EXPECT_EQ(Data.CurrentLift, 2);
    EXPECT_EQ(picker->date(), QDate(2026, 4, 9)) << "a warning only";
    EXPECT_EQ(Data.LiftEdited, 0);

    platform.Messages.clear();
    picker->setDate(QDate(2026, 4, 10));
    picker->setFocus();
    QApplication::processEvents();
    QTest::mouseClick(Control<QLineEdit>(dialog, "txtT0"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
}

TEST_F(frmLiftTest, CancelStoresNothing) {
    for (bool composite : {false, true}) {
        SCOPED_TRACE(composite ? "composite" : "typed");
        frmLift* dialog = FilledLift(" 3");
        if (composite) Click(Control<QCheckBox>(dialog, "Check1"));
        // Typed and not confirmed: Cancel asks before it drops the boxes.
        platform.Questions.clear();
        platform.AnswerQuestion(true);
        Press(dialog, "cmdCancel");
        EXPECT_EQ(platform.Questions.size(), 1u);
        ReleaseClosed();
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
        ExpectNothingStored(3);
    }
}

// The composite model: ticking the box hides the adiabatic model, makes the
// dialog's lift the current one and opens its composition dialog; OK then
// marks the lift's four values with 999, whatever the boxes hold.
TEST_F(frmLiftTest, CompositeModelOpensTheCompositionAndMarksTheLift) {
    frmLift* dialog = Open();
    PickLift(dialog, " 2");
    Control<QDateEdit>(dialog, "DTPicker1")->setDate(QDate(2026, 4, 10));
    auto* composite = Control<QCheckBox>(dialog, "Check1");
    Click(composite);
    EXPECT_TRUE(composite->isChecked());
    EXPECT_EQ(Data.CurrentLift, 2);
    EXPECT_FALSE(Shown(dialog, "Frame1"));
    for (const char* name : kModelLines) EXPECT_FALSE(Shown(dialog, name)) << name;
    for (const char* name : {"Check1", "Label2", "DTPicker1", "Option1", "Option2"}) EXPECT_TRUE(Shown(dialog, name)) << name;
    auto* composition = windows.Find<frmHeatGeneration>("frmHeatGeneration");
    ASSERT_NE(composition, nullptr);
    EXPECT_TRUE(composition->isVisible());
    EXPECT_EQ(composition->windowTitle(), "リフト 2 のセメントの鉱物組成の設定");
    Shot(dialog, "frmLift-composite");
    // The composition window, wider than a small screen's middle allows,
    // opens wholly on the screen, its left edge and captions in view.
    const QRect area = composition->screen()->availableGeometry();
    const QRect placed = composition->geometry();
    EXPECT_GE(placed.left(), area.left()) << "opened at x = " << placed.left();
    EXPECT_GE(placed.top(), area.top());
    if (placed.width() <= area.width()) {
        EXPECT_LE(placed.right(), area.right());
    }
    ShotOfScreen({dialog, composition}, "frmHeatGeneration-on-the-screen");

    // Cleared, the model comes back and the composition dialog stays; ticked
    // again, the open composition dialog is brought forward, not loaded anew.
    Click(composite);
    EXPECT_FALSE(composite->isChecked());
    EXPECT_TRUE(Shown(dialog, "Frame1"));
    for (const char* name : kModelLines) EXPECT_TRUE(Shown(dialog, name)) << name;
    EXPECT_EQ(windows.Find<frmHeatGeneration>("frmHeatGeneration"), composition);
    Click(composite);
    EXPECT_EQ(windows.Find<frmHeatGeneration>("frmHeatGeneration"), composition);

    // The boxes are empty, but hidden: not asked for.
    Press(dialog, "cmdOK");
    ReleaseClosed();
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(Lifts(), (std::vector<int>{2, 2, 0, 0}));
    EXPECT_EQ(HeatFlags(), (std::vector<int>{1, 1, 0, 0}));
    EXPECT_EQ(Row(2), (std::vector<double>{2026, 4, 10, 999, 999, 999, 999}));
    EXPECT_EQ(Data.LiftEdited, 1);
    EXPECT_TRUE(windows.IsOpen("frmHeatGeneration")) << "the composition is the user's to finish";
}

// The lines of the adiabatic model show only while they count: for a
// heat-generating lift without the composite model.  Choosing "発熱体" again
// while the box is ticked, or clearing the box of a non-heat-generating
// lift, leaves them hidden, so OK asks for no box whose value is not stored.
TEST_F(frmLiftTest, TheModelShowsOnlyWhileItCounts) {
    frmLift* dialog = Open();
    PickLift(dialog, " 2");
    Control<QDateEdit>(dialog, "DTPicker1")->setDate(QDate(2026, 4, 10));
    auto* composite = Control<QCheckBox>(dialog, "Check1");
    Click(composite);
    Click(Control<QRadioButton>(dialog, "Option2"));
    Click(Control<QRadioButton>(dialog, "Option1"));
    EXPECT_TRUE(composite->isChecked());
    EXPECT_FALSE(Shown(dialog, "Frame1"));
    for (const char* name : kModelLines) EXPECT_FALSE(Shown(dialog, name)) << name;
    for (const char* name : {"Check1", "Label2"}) EXPECT_TRUE(Shown(dialog, name)) << name;

    Click(Control<QRadioButton>(dialog, "Option2"));
    Click(composite);
    EXPECT_FALSE(composite->isChecked());
    EXPECT_TRUE(Shown(dialog, "Frame1")) << "the empty frame, as after any choice of 非発熱体";
    for (const char* name : kModelLines) EXPECT_FALSE(Shown(dialog, name)) << name;
    Click(Control<QRadioButton>(dialog, "Option1"));
    for (const char* name : kModelLines) EXPECT_TRUE(Shown(dialog, name)) << name;

    Click(composite);
    Click(Control<QRadioButton>(dialog, "Option2"));
    Click(Control<QRadioButton>(dialog, "Option1"));
    Press(dialog, "cmdOK");
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    EXPECT_EQ(Row(2), (std::vector<double>{2026, 4, 10, 999, 999, 999, 999}));
}

// A typed cement keeps the content and the temperature hidden whenever the
// model comes back: typing into them would overwrite the typed values with
// the zero proposal.
TEST_F(frmLiftTest, ATypedCementKeepsContentAndTemperatureHidden) {
    frmLift* dialog = FilledLift(" 1");
    auto expectTypedCementLines = [&] {
        for (const char* name : kProposalInputs) EXPECT_FALSE(Shown(dialog, name)) << name;
        for (const char* name : {"Label7", "cboCement", "txtFinalTemp", "txtRiseRate", "txtT0", "txtS"})
            EXPECT_TRUE(Shown(dialog, name)) << name;
    };
    // Away by "非発熱体" and back by "発熱体".
    Click(Control<QRadioButton>(dialog, "Option2"));
    Click(Control<QRadioButton>(dialog, "Option1"));
    expectTypedCementLines();
    // Away by the composite model and back by clearing its box.
    Click(Control<QCheckBox>(dialog, "Check1"));
    Click(Control<QCheckBox>(dialog, "Check1"));
    expectTypedCementLines();
    EXPECT_EQ(Box(dialog, "txtFinalTemp"), "40");
    EXPECT_EQ(Box(dialog, "txtRiseRate"), "1.2");
}

}  // namespace
