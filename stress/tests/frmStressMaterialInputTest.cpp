/*
 * Exercises the stress material dialog together with the coefficient, correction and manual table
 * dialogs it leads to. Choosing a kind decides which fields show and which companion dialog opens;
 * OK checks the input and stores the material on the elements flagged in ElementInBand. The
 * dialogs share ProgramData: CurrentCoef carries a and b, ManualPatternNo tells whether a table
 * was saved, and ElementPick counts the OKs an element received. Some orders matter, as a typed
 * coefficient set or a manual table must be confirmed in its own dialog before the material OK can
 * use it.
 */
#include "StressTestSupport.h"
#include "WindowTestSupport.h"
#include "platform/GridEdit.h"
#include "platform/testing/HeldInput.h"
#include "platform/testing/ScriptedPlatform.h"
#include "stress/MaterialFiles.h"
#include "stress/frmCoefficient.h"
#include "stress/frmCorrection.h"
#include "stress/frmManualInput.h"
#include "stress/frmStressMaterialInput.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace {

// The file expected when a project has no correction table yet. Each record is 17 bytes: 5 for the
// row number, 10 for the factor and 2 for the line end. The fourth factor, 0.865, lies halfway
// between 0.730 and 1.000.
const char* const kDefaultCorrection =
    "    1     0.730\r\n    2     0.730\r\n    3     0.730\r\n    4     0.865\r\n"
    "    5     1.000\r\n    6     1.000\r\n    7     1.000\r\n";

class frmStressMaterialInputTest : public WindowTest {
protected:
    // No element is flagged as in the band here; a test that expects stored values sets
    // ElementInBand itself.
    void SetUp() override {
        MakeModel(Data, 9, 4);
        Data.ProjectBase = project.Base();
        Data.InputMode = "StressMaterial";
        Data.StepCount = 3;
        for (int s = 0; s <= 3; ++s) Data.StepHour(s) = 24.0 * s;
    }

    // If the dialog is already open, the registry returns that same window and the factory is not
    // run, so nothing is loaded again.
    frmStressMaterialInput* Open() {
        auto* window = windows.Open<frmStressMaterialInput>(
            "frmStressMaterialInput", [this] { return new frmStressMaterialInput(Data, platform, windows); });
        EXPECT_TRUE(Activate(window));
        return window;
    }
    // Chooses the entry of the material list as a user does.
    static void Choose(QWidget* window, int entry) {
        auto* list = Control<QComboBox>(window, "cboMaterialType");
        list->setCurrentIndex(entry);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is sent by
        // hand.
        emit list->activated(entry);
    }
    template <typename T = QLineEdit>
    static T* Field(QWidget* window, const char* name) {
        return Control<T>(window, name);
    }
    static void Ok(QWidget* window) { Click(Control<QPushButton>(window, "cmdOK")); }

    TempProject project;
    ProgramData Data;
    ScriptedPlatform platform;
};

TEST_F(frmStressMaterialInputTest, LoadShowsTheStartState) {
    // Leftovers from an earlier material: the zeros expected at the end prove that loading clears
    // them.
    Data.CurrentCoef(1) = 6.2;
    Data.CurrentCoef(2) = 0.93;
    QWidget* window = Open();
    EXPECT_EQ(window->windowTitle(), "材料特性値（ＦＥＭ応力解析）の入力");
    auto* list = Field<QComboBox>(window, "cboMaterialType");
    const char* entries[] = {"岩盤・地盤・既設コンクリ－ト", "普通ポルトランドセメント", "早強ポルトランドセメント",
                             "高炉セメントＢ種", "中庸熱ポルトランドセメント", "強度係数の入力",
                             "弾性係数、引張強度の直接入力"};
    ASSERT_EQ(list->count(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(list->itemText(i), QString::fromUtf8(entries[i])) << i;
    EXPECT_EQ(list->currentIndex(), -1);

    const char* labels[][2] = {{"lblMaterialType", "材料の種類："},     {"lblStrength", "圧縮強度（N/mm2）："},
                               {"lblYoung", "ヤング係数（N/mm2）："}, {"lblPoisson", "ポアソン比："},
                               {"lblExpansion", "線膨張係数："},       {"lblThick", "版厚（mm）："}};
    for (const auto& [name, text] : labels)
        EXPECT_EQ(Field<QLabel>(window, name)->text(), QString::fromUtf8(text)) << name;
    EXPECT_EQ(Field<QRadioButton>(window, "opt91")->text(), "材齢９１日");
    EXPECT_EQ(Field<QRadioButton>(window, "opt28")->text(), "材齢２８日");
    EXPECT_TRUE(Field<QRadioButton>(window, "opt91")->isChecked());
    EXPECT_TRUE(Field(window, "txtStrength")->isVisible());
    EXPECT_FALSE(Field(window, "txtYoung")->isVisible());
    EXPECT_FALSE(Field<QLabel>(window, "lblYoung")->isVisible());
    EXPECT_EQ(Field(window, "txtPoisson")->text(), "0.16");
    EXPECT_EQ(Field(window, "txtExpansion")->text(), "0.00001");
    EXPECT_FALSE(Field(window, "txtThick")->isVisible()) << "plane strain";
    EXPECT_FALSE(Field<QLabel>(window, "lblThick")->isVisible());
    // These two hints are looked for by their text among all labels of the window, without relying
    // on object names.
    QStringList texts;
    for (const QLabel* label : window->findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains("一般的なコンクリ－トのポアソン比は、 0.16 です。"));
    EXPECT_TRUE(texts.contains("一般のコンクリ－トの熱膨張率は、0.00001 です。"));
    EXPECT_EQ(Field<QPushButton>(window, "cmdOK")->text(), "O K");
    EXPECT_EQ(Field<QPushButton>(window, "cmdCancel")->text(), "Cancel");

    EXPECT_EQ(Data.CurrentCoef(1), 0);
    EXPECT_EQ(Data.CurrentCoef(2), 0);
    EXPECT_EQ(Data.StepCounter, 3);
    // Loading alone writes the default factors when the project has no .wc1 file.
    EXPECT_EQ(FileText(project.Base() + ".wc1"), kDefaultCorrection);
    EXPECT_TRUE(platform.Messages.empty());
}

TEST_F(frmStressMaterialInputTest, ThicknessIsShownInPlaneStress) {
    // Must be set before Open, since the thickness field is expected to be right as soon as the
    // dialog shows. The other tests run with plane strain, where it is hidden.
    Data.AnalysisType = 1;
    QWidget* window = Open();
    EXPECT_TRUE(Field(window, "txtThick")->isVisible());
    EXPECT_TRUE(Field<QLabel>(window, "lblThick")->isVisible());
}

TEST_F(frmStressMaterialInputTest, RockTakesTheTypedModulusOnTheBandElements) {
    Data.ElementInBand(2) = 1;
    Data.ElementInBand(3) = 1;
    QWidget* window = Open();
    Choose(window, 0);
    EXPECT_TRUE(Field(window, "txtYoung")->isVisible());
    EXPECT_EQ(Focus(), Field(window, "txtYoung"));
    EXPECT_FALSE(Field(window, "txtStrength")->isVisible());
    EXPECT_FALSE(Field<QRadioButton>(window, "opt28")->isVisible());
    EXPECT_FALSE(windows.IsOpen("frmCoefficient"));
    // Goes to the modulus field, which took the focus when the kind was chosen.
    Type("30000");
    // Puts a value in a field this kind hides; the 30000 expected below shows that OK reads the
    // modulus instead.
    Fill(Field(window, "txtStrength"), "99");
    Click(Field<QRadioButton>(window, "opt28"));  // hidden: ignored
    Fill(Field(window, "txtPoisson"), "0.2");
    Ok(window);

    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    for (int e = 1; e <= 4; ++e) {
        const bool inBand = e == 2 || e == 3;
        // Rock is marked by -1, while cement kinds give 0. Elements outside the band must keep
        // zeros in every column, and their pick count must not rise.
        EXPECT_EQ(Data.MaterialCode(e), inBand ? -1 : 0) << e;
        EXPECT_EQ(Data.ElementMaterial(e, 1), inBand ? 30000 : 0) << e;
        EXPECT_EQ(Data.ElementMaterial(e, 2), inBand ? 0.2 : 0) << e;
        EXPECT_EQ(Data.ElementMaterial(e, 3), 0) << e;
        EXPECT_EQ(Data.ElementMaterial(e, 4), inBand ? 0.00001 : 0) << e;
        EXPECT_EQ(Data.ElementPick(e), inBand ? 1 : 0) << e;
    }
    EXPECT_FALSE(window->isVisible());
}

TEST_F(frmStressMaterialInputTest, CementPresetsOpenTheCoefficientDialogAndConvert28Days) {
    Data.ElementInBand(1) = 1;
    QWidget* window = Open();
    // Rock comes first so that its modulus field has to give way again to the strength field.
    Choose(window, 0);
    Choose(window, 1);  // ordinary Portland cement
    EXPECT_EQ(Data.CurrentCoef(1), 4.5);
    EXPECT_EQ(Data.CurrentCoef(2), 0.95);
    auto* coefficients = windows.Find<frmCoefficient>("frmCoefficient");
    ASSERT_NE(coefficients, nullptr);
    EXPECT_EQ(Field(coefficients, "txtCoefficient_0")->text(), "4.5");
    EXPECT_EQ(Field(coefficients, "txtCoefficient_1")->text(), "0.95");
    EXPECT_TRUE(Field(window, "txtStrength")->isVisible());
    EXPECT_FALSE(Field(window, "txtYoung")->isVisible());

    Fill(Field(window, "txtStrength"), "24");
    Click(Field<QRadioButton>(window, "opt28"));
    Ok(window);
    EXPECT_EQ(Data.MaterialCode(1), 0);
    // The strength at 28 days becomes one at 91 days through a and b: 24 * (4.5 + 0.95 * 28) / 28
    // = 746.4 / 28 = 26.657.
    EXPECT_NEAR(Data.ElementMaterial(1, 1), 26.657, 0.0005);
    EXPECT_TRUE(windows.IsOpen("frmCoefficient")) << "the coefficient dialog's OK is its own";
}

TEST_F(frmStressMaterialInputTest, PresetsFollowTheCementAndThe28DayChoiceStays) {
    QWidget* window = Open();
    struct Case {
        int entry;
        double a, b;
    } cases[] = {{2, 2.9, 0.97}, {3, 6.2, 0.93}, {4, 6.2, 0.93}, {5, 6.2, 0.93} /* coefficients keep a, b */};
    // Chosen once, before any kind, so each later choice has a chance to reset it wrongly.
    Click(Field<QRadioButton>(window, "opt28"));
    for (const Case& c : cases) {
        Choose(window, c.entry);
        EXPECT_EQ(Data.CurrentCoef(1), c.a) << c.entry;
        EXPECT_EQ(Data.CurrentCoef(2), c.b) << c.entry;
        EXPECT_TRUE(Field<QRadioButton>(window, "opt28")->isChecked()) << c.entry;
    }
}

TEST_F(frmStressMaterialInputTest, Twenty8DaysNeedsCoefficientsAB) {
    Data.ElementInBand(1) = 1;
    QWidget* window = Open();
    // Loading has set a and b to zero and this entry supplies none, so a strength at 28 days
    // cannot be converted.
    Choose(window, 5);  // typed coefficients, none given yet
    ASSERT_TRUE(windows.IsOpen("frmCoefficient"));
    Fill(Field(window, "txtStrength"), "24");
    Click(Field<QRadioButton>(window, "opt28"));
    Ok(window);
    EXPECT_EQ(platform.OnlyMessage(),
              "強度係数 a, b が設定されていないため、材齢２８日の圧縮強度を材齢９１日に換算できません。");
    EXPECT_TRUE(window->isVisible());
    // The refusal comes before anything is stored, so the element is not counted as picked.
    EXPECT_EQ(Data.ElementPick(1), 0);

    // The coefficient dialog's OK supplies them.
    QWidget* coefficients = windows.Find("frmCoefficient");
    Fill(Field(coefficients, "txtCoefficient_0"), "4.5");
    Fill(Field(coefficients, "txtCoefficient_1"), "0.95");
    // This OK stores the coefficients on the band element and counts a first pick; the material OK
    // below adds the second.
    Ok(coefficients);
    EXPECT_EQ(Focus(), Field(window, "txtStrength")) << "the coefficient OK returns to the strength box";
    // The strength and the 28-day choice survived the refusal, so the second try needs no new
    // input.
    Ok(window);
    EXPECT_NEAR(Data.ElementMaterial(1, 1), 26.657, 0.0005);
    EXPECT_EQ(Data.StrengthCoef(1, 5), 4700);
    EXPECT_EQ(Data.ElementPick(1), 2) << "both OKs count the pick";
}

TEST_F(frmStressMaterialInputTest, DirectInputTakesTheTableSavedBeforeTheOk) {
    Data.ElementInBand(4) = 1;
    QWidget* window = Open();
    Choose(window, 6);
    auto* table = windows.Find<frmManualInput>("frmManualInput");
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(Field(window, "txtStrength")->isVisible());
    EXPECT_FALSE(Field(window, "txtYoung")->isVisible());
    EXPECT_FALSE(Field<QRadioButton>(window, "opt91")->isVisible());

    // Pressed on purpose before the table is saved: the dialog must refuse and leave the pick
    // count at zero.
    Ok(window);
    EXPECT_EQ(platform.OnlyMessage(),
              "弾性係数、引張強度の表が保存されていません。表を「O K」で保存してから、この画面の「O K」を押してください。");
    EXPECT_EQ(Data.ElementPick(4), 0);

    ASSERT_TRUE(Activate(table));
    Type("25000");
    Key(Qt::Key_Return);
    Ok(table);
    // The number rises from 1 to 2 when the table is saved, and the material dialog then accepts
    // its OK.
    EXPECT_EQ(Data.ManualPatternNo, 2) << ::testing::PrintToString(platform.MessageTexts());
    ASSERT_TRUE(Activate(window));
    // The field is hidden for this kind, so its 40 must not reach the element's first column.
    Fill(Field(window, "txtStrength"), "40");
    Ok(window);
    // The one message is the earlier refusal; the second OK adds none.
    EXPECT_EQ(platform.Messages.size(), 1u);
    // The code is now the number of the table just saved, unlike the -1 of rock and the 0 of
    // cement.
    EXPECT_EQ(Data.MaterialCode(4), 1);
    EXPECT_EQ(Data.ElementMaterial(4, 1), 0) << "whatever the strength field holds";
    EXPECT_EQ(Data.ElementPick(4), 1);
}

TEST_F(frmStressMaterialInputTest, EnterMovesOnAndNeverPressesOk) {
    Data.ElementInBand(1) = 1;
    QWidget* window = Open();
    Choose(window, 1);
    // Choosing a cement opened the coefficient dialog, so the material dialog is made active again
    // before keys are sent.
    ASSERT_TRUE(Activate(window));
    Field(window, "txtStrength")->setFocus();
    Type("30");
    Key(Qt::Key_Return);
    EXPECT_EQ(Focus(), Field(window, "txtPoisson"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Focus(), Field(window, "txtExpansion"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Focus(), Field<QPushButton>(window, "cmdOK"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Data.ElementPick(1), 0);
    Key(Qt::Key_Return);  // now on OK, on purpose
    // The 91-day choice is the default, so 30 is stored without conversion.
    EXPECT_EQ(Data.ElementMaterial(1, 1), 30);

    // Without this, Open could not start from a freshly built dialog.
    ReleaseClosed();
    window = Open();
    Choose(window, 0);
    // Choosing rock put the focus on the modulus field; Enter moves on from there even though it
    // is empty.
    Key(Qt::Key_Return);
    EXPECT_EQ(Focus(), Field(window, "txtPoisson")) << "from the modulus";
}

TEST_F(frmStressMaterialInputTest, RefusedOkStoresNothingAndStaysOpen) {
    Data.ElementInBand(1) = 1;
    QWidget* window = Open();
    Ok(window);
    EXPECT_EQ(platform.OnlyMessage(), "材料の種類を選んでください。");
    Choose(window, 1);
    Fill(Field(window, "txtStrength"), "30");
    Fill(Field(window, "txtPoisson"), "0.5");
    Ok(window);
    // Messages pile up over the refusals, so the newest one is read.
    EXPECT_EQ(platform.Messages.back().Text, "ポアソン比は 0～0.4999 の範囲で入力してください。");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Data.ElementMaterial(1, 1), 0);
    EXPECT_EQ(Data.ElementPick(1), 0);
    // Below one half as typed, one half as the deck writes it.
    Fill(Field(window, "txtPoisson"), "0.49999999");
    Ok(window);
    // rfind with position 0 is a prefix test: the message must begin with the range text and go on
    // after a carriage return, unlike the plain message for 0.5.
    EXPECT_EQ(platform.Messages.back().Text.rfind("ポアソン比は 0～0.4999 の範囲で入力してください。\r", 0), 0u);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Data.ElementMaterial(1, 1), 0);
    // The largest the deck keeps below it.
    Fill(Field(window, "txtPoisson"), "0.4999");
    Ok(window);
    // The strength and kind entered before the refusals are still in place, so correcting this one
    // field is enough.
    EXPECT_EQ(Data.ElementMaterial(1, 2), 0.4999);
}

TEST_F(frmStressMaterialInputTest, CorrectionTableSurvivesClosingAndReopening) {
    QWidget* window = Open();
    Choose(window, 1);
    Click(Control<QPushButton>(windows.Find("frmCoefficient"), "cmdCorrection"));
    QWidget* correction = windows.Find<frmCorrection>("frmCorrection");
    ASSERT_NE(correction, nullptr);
    ASSERT_TRUE(Activate(correction));
    Type("0.5");
    Key(Qt::Key_Return);
    Ok(correction);
    const std::string corrected = FileText(project.Base() + ".wc1");
    // Compares the first 17-byte record, the row that was edited.
    EXPECT_EQ(corrected.substr(0, 17), "    1     0.500\r\n");

    // Cancel may ask whether to drop the input, so the answer has to be ready before the click.
    AnswerIfHeld(platform, window);
    Click(Control<QPushButton>(window, "cmdCancel"));
    ReleaseClosed();
    ASSERT_FALSE(windows.IsOpen("frmStressMaterialInput"));
    // Clears the factors in memory, so the values checked below can only come from the file.
    Data.YoungCorrection.Fill(0);
    Open();
    // An existing file is read and left alone; the defaults are not written over it.
    EXPECT_EQ(FileText(project.Base() + ".wc1"), corrected);
    EXPECT_EQ(Data.YoungCorrection(1), 0.5);
    EXPECT_EQ(Data.YoungCorrection(4), 0.865);
}

TEST_F(frmStressMaterialInputTest, OpeningAgainBringsItForwardWithoutLoading) {
    QWidget* window = Open();
    Choose(window, 1);
    // The changed coefficient and the removed file act as markers: a second load would set the 7
    // back to 0 and write the file again.
    Data.CurrentCoef(1) = 7;
    std::filesystem::remove(project.Base() + ".wc1");
    EXPECT_EQ(Open(), window);
    EXPECT_EQ(Data.CurrentCoef(1), 7);
    EXPECT_FALSE(std::filesystem::exists(project.Base() + ".wc1"));
}

TEST_F(frmStressMaterialInputTest, UnwritableCorrectionFileIsReportedAndTheDialogOpens) {
    Data.ProjectBase = project.Folder() + "/missing/proj";
    QWidget* window = Open();
    EXPECT_EQ(platform.OnlyMessage(), "Error Number =  76\rPath not found\rproj.wc1" "\r" + WriteFailureText(Err::PathNotFound));
    EXPECT_TRUE(window->isVisible());
    // The default factors are in memory although they could not be written, and the rest of the
    // loading, such as setting StepCounter, is still carried out.
    EXPECT_EQ(Data.YoungCorrection(4), 0.865);
    EXPECT_EQ(Data.StepCounter, 3);
}

}  // namespace
