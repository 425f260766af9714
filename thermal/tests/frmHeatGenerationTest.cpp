/*
 * Drives the cement composition window with real Qt clicks and key presses, while a scripted
 * platform supplies the answers to file dialogs and questions and records the messages. The tests
 * fill the boxes and press OK, Cancel, a menu entry or Enter. They then compare four results: the
 * recorded messages, the focus, the shared ProgramData and the files in a temporary folder.
 * Answers have to be queued before the action that uses them, and recorded messages cleared
 * between two actions, because both lists live as long as the test. One test also feeds the same
 * file to the thermal run, to hold both readers to the same wording.
 */
#include "thermal/frmHeatGeneration.h"

#include "platform/Files.h"
#include "platform/TextIO.h"
#include "thermal/HydrationHeat.h"
#include "platform/testing/QtTestApp.h"
#include "platform/testing/ScriptedPlatform.h"
#include "platform/testing/TempFolder.h"
#include "project/ProgramData.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>


#include <filesystem>
#include <map>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The fields by object name, and a typical ordinary Portland cement.
const std::map<std::string, std::string> kFilled = {
    {"txtUnitCement", "300"}, {"txtWaterPowderRatio", "50"}, {"Text1_0", "9"},  {"Text1_1", "9.5"},
    {"Text1_2", "55"},        {"Text1_3", "19"},             {"Text1_4", "4.3"}, {"Text2_0", "100"},
    {"Text2_1", "0"},         {"Text2_2", "0"},              {"Text2_3", "0"},   {"Text3_0", "3380"},
    {"Text3_1", "0"},         {"Text3_2", "0"},              {"Text3_3", "0"},
};

// Fifteen values in file order, each with a blank on both sides and ended by CR LF. The sixteenth
// line, the admixture type, is left off so that a test can append its own, such as " 3 \r\n". The
// map above can't supply this order: it sorts by key, so "Text1_0" comes before "txtUnitCement".
const std::string kOrdinaryFile =
    " 300 \r\n 50 \r\n 9 \r\n 9.5 \r\n 55 \r\n 19 \r\n 4.3 \r\n 100 \r\n 0 \r\n 0 \r\n 0 \r\n 3380 \r\n 0 \r\n 0 \r\n 0 \r\n";

// One window over one ProgramData and one scripted platform, all built afresh for each test. The
// order of the data members matters for both construction and destruction.
class frmHeatGenerationTest : public ::testing::Test {
protected:
    // Qt needs its application object before the first widget is built, so this runs once, ahead
    // of the first SetUp.
    static void SetUpTestSuite() { TestApplication(); }

    // ProjectBase is a path without extension; the lift's file name comes from adding to it, so
    // lift 1 gives "dam.a01" in the temporary folder.
    void SetUp() override {
        Data.ProjectBase = (dir_ / "dam").string();
        Data.CurrentLift = 1;
        window_ = std::make_unique<frmHeatGeneration>(Data, platform);
        window_->show();
        window_->activateWindow();
        // Focus is reported only for an active window, so the focus checks would see nothing
        // without this wait. A failed ASSERT in SetUp also keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }
    void TearDown() override { window_.reset(); }

    frmHeatGeneration& Window() { return *window_; }
    // A wrong name is recorded as a failure and null is still returned: ASSERT can't be used here,
    // since it needs a function returning void.
    QLineEdit* Field(const std::string& name) {
        auto* field = window_->findChild<QLineEdit*>(QString::fromStdString(name));
        EXPECT_NE(field, nullptr) << name;
        return field;
    }
    // The number in the object name is also the type written on the file's last line. The tests
    // pin these coefficients: type 1 gives 5.0, type 3 gives 1.2 and type 4 gives 0.6.
    QRadioButton* Option(int type) {
        return window_->findChild<QRadioButton*>(QStringLiteral("Option1_%1").arg(type));
    }
    QAction* Menu(const char* name) { return window_->findChild<QAction*>(name); }
    // Sets all fifteen boxes, so it also restores a box that an earlier case cleared. It chooses
    // no admixture; a test that needs one checks an Option itself.
    void FillAll() {
        for (const auto& [name, text] : kFilled) Field(name)->setText(QString::fromStdString(text));
    }
    void ClickOK() { QTest::mouseClick(window_->findChild<QPushButton*>("cmdOK"), Qt::LeftButton); }
    // The key goes to the box itself after it gets the focus, so a later FocusName tells whether
    // Enter moved on or stayed.
    void PressEnter(const std::string& name) {
        Field(name)->setFocus();
        QTest::keyClick(Field(name), Qt::Key_Return);
    }
    std::string FocusName() const {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName().toStdString() : std::string();
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // A missing file reads as "(none)", which a comparison can tell from an empty file.
    std::string Read(const std::string& path) const { return FileExists(path) ? ReadWholeFile(path) : "(none)"; }
    // Counts any entry in the folder, so a file written under an unexpected name is noticed too.
    // It is of use only in tests that have put no file there themselves.
    bool AnyFileWritten() const { return !fs::is_empty(dir_); }

    // The window works on this very object: a CurrentLift changed after the window was built still
    // decides which file OK writes.
    ProgramData Data;
    ScriptedPlatform platform;
    TempFolder temp_{"heatgen"};
    // Initialized from temp_, so it has to be declared after it.
    const fs::path dir_ = temp_.Path();
    // Declared last and so destroyed first, before the Data and platform it was given.
    std::unique_ptr<frmHeatGeneration> window_;
};

TEST_F(frmHeatGenerationTest, CaptionNamesTheLiftAndTheControlsCarryTheirTexts) {
    EXPECT_EQ(Window().windowTitle().toStdString(), "リフト 1 のセメントの鉱物組成の設定");
    Data.CurrentLift = 12;
    // Never shown: the caption must already hold the lift number once the constructor is done.
    frmHeatGeneration other(Data, platform);
    EXPECT_EQ(other.windowTitle().toStdString(), "リフト 12 のセメントの鉱物組成の設定");

    EXPECT_EQ(Option(3)->text().toStdString(), "高性能AE減衰剤（遅延型）");
    for (int type = 1; type <= 4; ++type) EXPECT_FALSE(Option(type)->isChecked()) << "nothing chosen at first";
    for (const auto& [name, text] : kFilled) EXPECT_TRUE(Field(name)->text().isEmpty()) << name;
    EXPECT_EQ(window_->findChild<QPushButton*>("cmdOK")->text().toStdString(), "OK.");
    EXPECT_EQ(Menu("mnuFileOpen")->text().toStdString(), "設定ファイル読み込み");
    EXPECT_EQ(Menu("mnuFileSave")->text().toStdString(), "設定ファイル書き込み");
    EXPECT_EQ(Menu("mnuHelp")->text().toStdString(), "ヘルプ");
    EXPECT_EQ(window_->findChild<QMenu*>("mnuFile")->title().toStdString(), "ファイル");
}

// Each missing field in turn: its message alone (no icon, no title), the
// focus on it, nothing stored or written, the dialog still open.
TEST_F(frmHeatGenerationTest, MissingFieldGivesItsMessageAndWritesNothing) {
    const std::string gypsum =
        "二水石膏の鉱物組成が入力されていません。\r"
        "これはセメント試験成績表にあるSO3量に、組成式量に基づいて2.15を掛けて求めた値です。\r\r"
        "正確には、セメント中のSO3は石膏のみならずクリンカ－中に微量に含まれるものもあるようですが、全て石膏中のものとして取り扱います。\r\r"
        "石膏の形態としては、全て２水和物を想定しています。\r";
    // Nine of the fifteen boxes are required. The other six, Text2_1 to Text2_3 and Text3_1 to
    // Text3_3, may stay empty and are left out here.
    const struct {
        const char* empty;
        std::string message;
    } cases[] = {
        {"txtUnitCement", "単位粉体量(kg/m3)が入力されていません。"},
        {"txtWaterPowderRatio", "水粉体比(%)が入力されていません。"},
        {"Text1_0", "アルミネ－トの鉱物組成が入力されていません。"},
        {"Text1_1", "フェライトの鉱物組成が入力されていません。"},
        {"Text1_2", "エ－ライトの鉱物組成が入力されていません。"},
        {"Text1_3", "ビ－ライトの鉱物組成が入力されていません。"},
        {"Text1_4", gypsum},
        {"Text2_0", "セメントの粉体比率が入力されていません。"},
        {"Text3_0", "セメントの比表面積が入力されていません。"},
    };
    for (const auto& c : cases) {
        FillAll();
        // Without a choice the admixture would be missing as well, and the case would no longer
        // have a single cause.
        Option(2)->setChecked(true);
        Field(c.empty)->clear();
        platform.Messages.clear();
        ClickOK();
        // ASSERT, because the next lines index Messages[0].
        ASSERT_EQ(platform.OnlyMessage(), c.message) << c.empty;
        EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::None);
        EXPECT_EQ(platform.Messages[0].Title, "");
        EXPECT_EQ(FocusName(), c.empty);
        EXPECT_TRUE(Window().isVisible()) << c.empty;
        EXPECT_FALSE(AnyFileWritten()) << c.empty;
        EXPECT_EQ(Data.UnitPowder, 0) << c.empty;
    }

    // No admixture chosen.
    window_.reset();
    // The loop left option 2 checked, and a radio button in an exclusive group can't simply be
    // unchecked; a new window starts with none chosen.
    window_ = std::make_unique<frmHeatGeneration>(Data, platform);
    window_->show();
    FillAll();
    platform.Messages.clear();
    ClickOK();
    EXPECT_EQ(platform.OnlyMessage(), "混和剤の種類が入力されていません。");
    EXPECT_FALSE(AnyFileWritten());
}

// Checking stops at the first gap: nine required boxes and the admixture are all missing, yet one
// message comes.
TEST_F(frmHeatGenerationTest, EmptyUnitPowderIsTheOnlyMessageWhenEverythingIsEmpty) {
    ClickOK();
    EXPECT_EQ(platform.OnlyMessage(), "単位粉体量(kg/m3)が入力されていません。");
    EXPECT_FALSE(AnyFileWritten());
}

// OK stores the fields, writes the lift's file named with two digits and
// closes; fly ash and the limestone Blaine value left empty become 0.  A
// blank is no number, nor is one with text behind it: refused by the
// field's name, with nothing written, until it is one.
TEST_F(frmHeatGenerationTest, OKWritesTheLiftsFileWithEmptyOptionalFieldsAsZero) {
    Data.CurrentLift = 7;
    FillAll();
    Field("Text2_2")->clear();
    Field("Text3_3")->clear();
    Field("Text2_3")->setText(" ");
    // Two boxes are wrong at once. Text1_1 is checked before Text2_3, so the first OK names only
    // the ferrite, and the blank is reported once "9.5" is back.
    Field("Text1_1")->setText("9.5abc");
    Option(3)->setChecked(true);
    ClickOK();
    EXPECT_EQ(platform.OnlyMessage(), "フェライトの鉱物組成は数値で入力してください。");
    platform.Messages.clear();
    Field("Text1_1")->setText("9.5");
    ClickOK();
    EXPECT_EQ(platform.OnlyMessage(), "石灰石微粉末の粉体比率は数値で入力してください。");
    EXPECT_FALSE(AnyFileWritten());
    EXPECT_TRUE(Window().isVisible());
    platform.Messages.clear();
    Field("Text2_3")->setText("0");
    ClickOK();
    // The text after << is evaluated only when the check fails, that is when there is a message,
    // so [0] never meets an empty list.
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts()[0];
    EXPECT_EQ(Read(Path("dam.a07")), kOrdinaryFile + " 3 \r\n");
    // The zeros put in for the two cleared boxes are shown in the boxes as well as written to the
    // file.
    EXPECT_EQ(Field("Text2_2")->text().toStdString(), "0");
    EXPECT_EQ(Field("Text3_3")->text().toStdString(), "0");
    EXPECT_EQ(Data.UnitPowder, 300);
    EXPECT_EQ(Data.MineralC4AF, 9.5);
    EXPECT_EQ(Data.RatioLimestone, 0);
    EXPECT_EQ(Data.AdmixCoef, 1.2);
    EXPECT_FALSE(Window().isVisible());

    // Lift 10 after the dialog was opened for another lift: the file of the
    // lift in hand at OK.
    window_ = std::make_unique<frmHeatGeneration>(Data, platform);
    window_->show();
    Data.CurrentLift = 10;
    FillAll();
    Option(1)->setChecked(true);
    ClickOK();
    EXPECT_EQ(Read(Path("dam.a10")), kOrdinaryFile + " 1 \r\n");
    EXPECT_EQ(Data.AdmixCoef, 5.0);
}

TEST_F(frmHeatGenerationTest, CancelStoresAndWritesNothing) {
    FillAll();
    Option(1)->setChecked(true);
    // Typed and not confirmed: Cancel asks before it drops the fields.
    platform.AnswerQuestion(true);
    // The click runs its handler to the end before it returns, so the answer to the question has
    // to be waiting already.
    QTest::mouseClick(window_->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    EXPECT_EQ(platform.Questions.size(), 1u);
    EXPECT_FALSE(Window().isVisible());
    EXPECT_FALSE(AnyFileWritten());
    EXPECT_EQ(Data.UnitPowder, 0);
    EXPECT_EQ(Data.AdmixCoef, 0);
}

TEST_F(frmHeatGenerationTest, SettingsSavedAndLoadedBackGiveTheSameFields) {
    FillAll();
    // A fraction, and different from the usual 0, so the round trip shows that this value really
    // passes through the file.
    Field("Text3_1")->setText("4330.5");
    Option(4)->setChecked(true);
    platform.AnswerFile(Path("opc.set"));
    Menu("mnuFileSave")->trigger();
    ASSERT_EQ(platform.FileDialogs.size(), 1u);
    EXPECT_EQ(platform.FileDialogs[0].Request.Kind, FileDialogKind::Save);
    EXPECT_EQ(platform.FileDialogs[0].Request.Title, "ファイル名を入力してください。");
    EXPECT_EQ(platform.FileDialogs[0].Filter, "デ－タ(*.set)|*.set");
    EXPECT_EQ(platform.FileDialogs[0].Request.FileName, "");
    EXPECT_TRUE(Window().isVisible());
    // Saving the settings stores the fields in Data too, though the window stays open.
    EXPECT_EQ(Data.AdmixCoef, 0.6);

    // Back to the defaults, so what the new window shows and stores after loading can come only
    // from the file.
    Data = ProgramData();
    Data.ProjectBase = (dir_ / "dam").string();
    window_ = std::make_unique<frmHeatGeneration>(Data, platform);
    window_->show();
    platform.AnswerFile(Path("opc.set"));
    Menu("mnuFileOpen")->trigger();
    EXPECT_TRUE(platform.Messages.empty());
    EXPECT_EQ(platform.FileDialogs.back().Request.Kind, FileDialogKind::Open);
    for (const auto& [name, text] : kFilled)
        EXPECT_EQ(Field(name)->text().toStdString(), name == "Text3_1" ? "4330.5" : text) << name;
    EXPECT_TRUE(Option(4)->isChecked());
    EXPECT_EQ(Data.AdmixCoef, 0.6);
    EXPECT_EQ(Data.BlaineSlag, 4330.5);
}

// Each box holds what its line of the file holds (a content, a percentage,
// a surface not negative, a percentage at most 100): saving refuses
// anything else before asking for a name, and writes nothing.
TEST_F(frmHeatGenerationTest, SavingRefusesANumberBeyondItsBoxsRange) {
    FillAll();
    Field("Text3_1")->setText("-1");
    // The refused save must not use this answer up: it stays queued and serves the second save
    // below, which queues none of its own.
    platform.AnswerFile(Path("huge.set"));
    Menu("mnuFileSave")->trigger();
    EXPECT_EQ(platform.OnlyMessage(), "高炉スラグの比表面積は 0～100000 の範囲で入力してください。");
    EXPECT_TRUE(platform.FileDialogs.empty());
    EXPECT_FALSE(AnyFileWritten());

    // The upper limit itself is allowed.
    Field("Text3_1")->setText("100000");
    platform.Messages.clear();
    Menu("mnuFileSave")->trigger();
    EXPECT_TRUE(platform.Messages.empty());
    // Read back through the program's own reader, which shows that the largest value is written in
    // a form it accepts.
    std::istringstream in(Read(Path("huge.set")));
    ReadCementComposition(Data, in);
    EXPECT_EQ(Data.BlaineSlag, 100000);
}

// A lift's composition file edited by hand is read by one reader at the
// thermal run and at "設定ファイル読み込み": full-width digits as a box reads
// them ("３００" is 300, not 0: a lift with no heat), and a value with
// letters behind it ("300kg") or beyond its box's range refused by both in
// the same words, naming the file, the line and the field, nothing taken.
TEST_F(frmHeatGenerationTest, TheWindowAndTheThermalRunReadACompositionFileAlike) {
    const std::string file = CementCompositionFile(Data, 1);
    // Returns either the refusal's text or "(taken) " with the stored number, the same form as
    // byTheWindow, so one expected string serves both. NumberText puts a blank before a positive
    // number, hence the two blanks in "(taken)  300".
    const auto byTheRun = [&]() -> std::string {
        HydrationConstants constants;  // divisors that are not 0
        constants.HydConst7 = 110;
        constants.HydConst10 = 50;
        constants.HydConst13 = constants.HydConst14 = 1;
        constants.TempWeight = 0.5;
        HydrationHeatRun run(constants);
        try {
            run.LoadComposition(Data, 1);
        } catch (const UserMessageError& e) {
            return e.Text();
        }
        return "(taken) " + NumberText(Data.UnitPowder);
    };
    const auto byTheWindow = [&]() -> std::string {
        platform.Messages.clear();
        platform.AnswerFile(file);
        Menu("mnuFileOpen")->trigger();
        if (!platform.Messages.empty()) return platform.Messages.back().Text;
        return "(taken) " + NumberText(Data.UnitPowder);
    };
    const struct {
        const char* UnitPowder;
        std::string Said;
    } cases[] = {
        {"３００", "(taken)  300"},
        {"300", "(taken)  300"},
        {"300kg", "dam.a01 の 1 行目「単位粉体量(kg/m3)」が「300kg」です。0 から 3000 の数値でなければなりません。\r"
                  "「打設リフト」を入力し直してください。"},
        {"-300", "dam.a01 の 1 行目「単位粉体量(kg/m3)」が「-300」です。0 から 3000 の数値でなければなりません。\r"
                 "「打設リフト」を入力し直してください。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.UnitPowder);
        // substr(5) cuts off " 300 ", so the case's value takes its place and the rest starts at
        // the line end. The stream is a temporary, closed at the end of this statement, so the
        // file is complete before it is read.
        std::ofstream(file, std::ios::binary) << " " << c.UnitPowder << kOrdinaryFile.substr(5) << " 3 \r\n";
        // A marker that no case contains, set again before the second reader so that it can't pass
        // on the value left by the first.
        Data.UnitPowder = 123;
        EXPECT_EQ(byTheRun(), c.Said);
        Data.UnitPowder = 123;
        EXPECT_EQ(byTheWindow(), c.Said);
        // Full-width "３００" must appear in the box as plain "300".
        if (c.Said.starts_with("(taken)")) EXPECT_EQ(Field("txtUnitCement")->text().toStdString(), "300");
        else EXPECT_EQ(Data.UnitPowder, 123) << "nothing taken";
    }
}

// Saved with no admixture chosen: type 0, and loading it leaves the current
// choice and coefficient as they are; a type 3 file chooses its option.
TEST_F(frmHeatGenerationTest, SettingsTypeZeroLeavesTheChoiceAndTypeThreeChoosesIt) {
    FillAll();
    // Saved just as typed, ".5", but shown as "0.5" once loaded back.
    Field("Text1_0")->setText(".5");
    Field("Text2_1")->clear();  // no check on saving: stored as 0
    platform.AnswerFile(Path("none.set"));
    Menu("mnuFileSave")->trigger();
    EXPECT_EQ(Read(Path("none.set")),
              " 300 \r\n 50 \r\n .5 \r\n 9.5 \r\n 55 \r\n 19 \r\n 4.3 \r\n 100 \r\n 0 \r\n 0 \r\n 0 \r\n 3380 \r\n 0 \r\n"
              " 0 \r\n 0 \r\n 0 \r\n");

    Option(1)->setChecked(true);
    // Set by hand to match option 1, so that a load storing a coefficient for type 0 would be
    // noticed.
    Data.AdmixCoef = 5.0;
    platform.AnswerFile(Path("none.set"));
    Menu("mnuFileOpen")->trigger();
    EXPECT_TRUE(Option(1)->isChecked());
    EXPECT_EQ(Data.AdmixCoef, 5.0);
    EXPECT_EQ(Field("Text1_0")->text().toStdString(), "0.5") << "a zero before the point";

    std::ofstream(Path("three.set")) << kOrdinaryFile << " 3 \r\n";
    platform.AnswerFile(Path("three.set"));
    Menu("mnuFileOpen")->trigger();
    EXPECT_TRUE(Option(3)->isChecked());
    EXPECT_FALSE(Option(1)->isChecked());
    EXPECT_EQ(Data.AdmixCoef, 1.2);
}

TEST_F(frmHeatGenerationTest, SettingsFileErrorsAreReportedAndChangeNothing) {
    // Cancelling the file dialog is not silent here: it is reported with a title and an icon,
    // unlike the messages for missing fields.
    platform.CancelFile();
    Menu("mnuFileOpen")->trigger();
    EXPECT_EQ(platform.OnlyMessage(), "ファイルを選んでください。");
    EXPECT_EQ(platform.Messages[0].Title, "ファイルエラ－");
    EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Exclamation);

    platform.Messages.clear();
    platform.AnswerFile(Path("missing.set"));
    Menu("mnuFileOpen")->trigger();
    EXPECT_EQ(platform.OnlyMessage(), "ファイルが見つかりません。\rmissing.set");

    // A file that ends early: reported, and neither the data nor the fields
    // take half of it.
    Data.UnitPowder = 123;
    Field("txtUnitCement")->setText("123");
    // Three lines of the sixteen. The 300 and 50 are readable, but Data keeps 123 and 0: values
    // are stored only once the whole file has been read.
    std::ofstream(Path("short.set")) << " 300 \r\n 50 \r\n 9 \r\n";
    platform.Messages.clear();
    platform.AnswerFile(Path("short.set"));
    Menu("mnuFileOpen")->trigger();
    EXPECT_EQ(platform.OnlyMessage(), "Error Number =  62\rInput past end of file\rshort.set") << "named";
    EXPECT_EQ(Data.UnitPowder, 123);
    EXPECT_EQ(Data.WaterPowderRatio, 0);
    EXPECT_EQ(Field("txtUnitCement")->text().toStdString(), "123");
}

// Enter looks only at whether the box is empty: a blank in txtWaterPowderRatio moves on, though OK
// would refuse one. An empty required box keeps the focus and gives a message; an empty optional
// one becomes 0 and moves on.
TEST_F(frmHeatGenerationTest, EnterMovesOnOrAsksForTheField) {
    const struct {
        const char* field;
        const char* text;  // "" leaves it empty
        const char* focus;
        const char* message;  // "" none
        const char* after;    // the field's text afterwards
    } cases[] = {
        {"txtUnitCement", "", "txtUnitCement", "単位粉体量(kg/m3)が入力されていません。", ""},
        {"txtUnitCement", "300", "txtWaterPowderRatio", "", "300"},
        {"txtWaterPowderRatio", "", "txtWaterPowderRatio", "水粉体比(%)が入力されていません。", ""},
        {"txtWaterPowderRatio", " ", "Text1_0", "", " "},
        {"Text1_2", "", "Text1_2", "鉱物組成が入力されていません。", ""},
        {"Text1_3", "19", "Text1_4", "", "19"},
        {"Text1_4", "4.3", "Text2_0", "", "4.3"},
        {"Text2_0", "", "Text2_0", "セメントの粉体比率が入力されていません。", ""},
        {"Text2_1", "", "Text2_2", "", "0"},
        {"Text2_3", "", "Text3_0", "", "0"},
        {"Text3_0", "", "Text3_0", "セメントの比表面積が入力されていません。", ""},
        {"Text3_2", "3280", "Text3_3", "", "3280"},
        {"Text3_3", "", "cmdOK", "", "0"},
    };
    for (const auto& c : cases) {
        Field(c.field)->setText(QString::fromUtf8(c.text));
        platform.Messages.clear();
        PressEnter(c.field);
        EXPECT_EQ(FocusName(), c.focus) << c.field << " '" << c.text << "'";
        // Compares the whole list, so a case without a message also fails if one appears.
        EXPECT_EQ(platform.MessageTexts(), std::string(c.message).empty()
                                               ? std::vector<std::string>{}
                                               : std::vector<std::string>{c.message})
            << c.field;
        EXPECT_EQ(Field(c.field)->text().toStdString(), c.after) << c.field;
    }
    // Enter in the last box only moves the focus to cmdOK; it doesn't press it.
    EXPECT_FALSE(AnyFileWritten());
}

// Help uses the same message channel as the errors, so the scripted platform catches it; its
// paragraphs are parted by bare carriage returns.
TEST_F(frmHeatGenerationTest, HelpExplainsTheModel) {
    Menu("mnuHelp")->trigger();
    EXPECT_EQ(platform.OnlyMessage(),
              "複合水和発熱モデルとは、セメントの鉱物組成によって断熱温度上昇量を求めるモデルです。\r\r\r"
              "このモデルを使うためには、リフトごとに鉱物組成を入力する必要があります。\r\r\r"
              "CS2Hは、二水石膏です。これはセメント試験成績表にあるSO3量に、組成式量に基づいて2.15を掛けて求めた値です。\r\r"
              "正確には、セメント中のSO3は石膏のみならずクリンカ－中に微量に含まれるものもあるようですが、全て石膏中のものとして取り扱います。\r\r"
              "石膏の形態としては、全て２水和物を想定しています。\r");
    EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::None);
    EXPECT_EQ(platform.Messages[0].Title, "");
}

}  // namespace
