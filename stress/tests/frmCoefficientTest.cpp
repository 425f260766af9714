/*
 * Drives the strength coefficient dialog offscreen and checks what it shows and what it stores.
 * Boxes a and b start from Data.CurrentCoef, while c to f start from standard values. OK writes
 * the six values to the elements in the band and to CurrentCoef, and Cancel or a refused value
 * leaves both alone. Tests that reopen the dialog call ReleaseClosed in between, so that a new
 * window is built from Data.
 */
#include "StressTestSupport.h"
#include "WindowTestSupport.h"
#include "platform/testing/ScriptedPlatform.h"
#include "stress/frmCoefficient.h"
#include "stress/frmCorrection.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace {

// Gives each test a fresh model of 4 nodes and 3 elements with no band, so a test marks the
// elements it wants OK to reach.
class frmCoefficientTest : public WindowTest {
protected:
    void SetUp() override {
        MakeModel(Data, 4, 3);
        Data.ProjectBase = project.Base();
        Data.InputMode = "StressMaterial";
    }

    // The registry builds the window through the lambda. Waiting for activation matters because
    // typed keys go to whatever has the focus.
    frmCoefficient* Open() {
        auto* window = windows.Open<frmCoefficient>(
            "frmCoefficient", [this] { return new frmCoefficient(Data, platform, windows); });
        EXPECT_TRUE(Activate(window));
        return window;
    }
    // Boxes count from 0 and coefficients from 1: box i shows coefficient i + 1.
    static QLineEdit* Box(QWidget* window, int i) {
        return Control<QLineEdit>(window, QStringLiteral("txtCoefficient_%1").arg(i).toUtf8().constData());
    }
    static QStringList Boxes(QWidget* window) {
        QStringList texts;
        for (int i = 0; i < 6; ++i) texts << Box(window, i)->text();
        return texts;
    }

    TempProject project;
    ProgramData Data;
    ScriptedPlatform platform;
};

TEST_F(frmCoefficientTest, ShowsItsTextsAndTheStandardValues) {
    Data.CurrentCoef(1) = 4.5;
    Data.CurrentCoef(2) = 0.95;
    QWidget* window = Open();
    EXPECT_EQ(window->windowTitle(), "強度係数の設定");
    EXPECT_EQ(Boxes(window), QStringList({"4.5", "0.95", "0.44", "0.5", "4700", "0.5"}));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Control<QLabel>(window, QStringLiteral("lblCoefficient_%1").arg(i).toUtf8().constData())->text(),
                  QString(QChar('a' + i)));
    EXPECT_EQ(Control<QPushButton>(window, "cmdOK")->text(), "OK");
    EXPECT_EQ(Control<QPushButton>(window, "cmdCancel")->text(), "Cancel");
    EXPECT_EQ(Control<QPushButton>(window, "cmdCorrection")->text(), "ヤング係数の補正係数 φ の設定");
    EXPECT_EQ(Control<QAction>(window, "mnuHelp")->text(), "ヘルプ");
    EXPECT_EQ(Control<QMenu>(window, "mnuEnd")->title(), "終了");
    EXPECT_EQ(Control<QAction>(window, "mnuOK")->text(), "OK");
    EXPECT_TRUE(Control<QAction>(window, "mnuLine")->isSeparator());
    EXPECT_EQ(Control<QAction>(window, "mnuCancel")->text(), "Cancel");
    QStringList texts;
    for (const QLabel* label : window->findChildren<QLabel*>()) texts << label->text();
    for (const char* text : {"圧縮強度：", "圧縮強度～引張強度：", "圧縮強度～ヤング係数：", "fc'(t)=", "a+bt", "fc'(91)",
                             "ft(t)=", "c fc'(t)", "E(t)=", "e fc'(t)", "φ"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
}

// b is shown with two decimals (0.9 as "0.90"), and a zero leaves its box empty. The last case
// shows that a and b are treated separately.
TEST_F(frmCoefficientTest, BoxesAAndBShowTheCurrentSet) {
    struct Case {
        double a, b;
        const char* shownA;
        const char* shownB;
    } cases[] = {{2.9, 0.97, "2.9", "0.97"}, {6.2, 0.9, "6.2", "0.90"}, {0, 0, "", ""}, {4.5, 0, "4.5", ""}};
    for (const Case& c : cases) {
        Data.CurrentCoef(1) = c.a;
        Data.CurrentCoef(2) = c.b;
        // Built directly, not through the registry, so each case reads CurrentCoef anew.
        frmCoefficient window(Data, platform, windows);
        EXPECT_EQ(Box(&window, 0)->text(), c.shownA) << c.a;
        EXPECT_EQ(Box(&window, 1)->text(), c.shownB) << c.b;
    }
}

TEST_F(frmCoefficientTest, OkStoresOnTheBandAndBecomesTheCurrentSet) {
    Data.ElementInBand(2) = 1;
    QWidget* window = Open();
    Fill(Box(window, 0), "5");
    Fill(Box(window, 1), "0.9");
    Fill(Box(window, 2), "0.4427");
    Click(Control<QPushButton>(window, "cmdOK"));
    EXPECT_FALSE(window->isVisible());
    // Element 2 is in the band and takes all six values, three typed and three standard; element 1
    // is outside it and stays at 0.
    const double expected[6] = {5, 0.9, 0.4427, 0.5, 4700, 0.5};
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(Data.StrengthCoef(2, k), expected[k - 1]) << k;
        EXPECT_EQ(Data.StrengthCoef(1, k), 0) << k;
        EXPECT_EQ(Data.CurrentCoef(k), expected[k - 1]) << k;
    }
    EXPECT_EQ(Data.ElementPick(2), 1);
    EXPECT_EQ(Data.ElementPick(3), 0);

    // Opened again: a and b of that OK, the standard values for the rest.
    ReleaseClosed();
    window = Open();
    // c is back at 0.44 although CurrentCoef(3) holds 0.4427: only a and b are taken from the
    // current set.
    EXPECT_EQ(Boxes(window), QStringList({"5", "0.90", "0.44", "0.5", "4700", "0.5"}));
}

// An a of 0 is below the 0.01 limit, so the whole set is refused, the valid b included.
TEST_F(frmCoefficientTest, CoefficientsWithoutAPositiveStrengthAreRefused) {
    Data.ElementInBand(1) = 1;
    QWidget* window = Open();
    Fill(Box(window, 0), "0");
    Fill(Box(window, 1), "0.95");
    Click(Control<QPushButton>(window, "cmdOK"));
    EXPECT_EQ(platform.OnlyMessage(), "係数 a は 0.01～99999.99 の範囲で入力してください。");
    EXPECT_TRUE(window->isVisible());
    // Checked on b, because a stored a of 0 would look the same as nothing stored.
    EXPECT_EQ(Data.StrengthCoef(1, 2), 0);
    EXPECT_EQ(Data.CurrentCoef(2), 0);
    EXPECT_EQ(Data.ElementPick(1), 0);
}

TEST_F(frmCoefficientTest, MenuOkAndCancel) {
    Data.ElementInBand(3) = 1;
    Data.CurrentCoef(1) = 4.5;
    Data.CurrentCoef(2) = 0.95;
    QWidget* window = Open();
    // No box was edited, so Cancel closes without a question and no answer is prepared.
    Control<QAction>(window, "mnuCancel")->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(Data.StrengthCoef(3, 1), 0);
    ReleaseClosed();

    window = Open();
    Control<QAction>(window, "mnuOK")->trigger();
    EXPECT_FALSE(window->isVisible());
    // OK without typing stores what the boxes show: a from the current set and the standard 4700
    // for e.
    EXPECT_EQ(Data.StrengthCoef(3, 1), 4.5);
    EXPECT_EQ(Data.StrengthCoef(3, 5), 4700);
}

TEST_F(frmCoefficientTest, EnterMovesThroughTheBoxesToOk) {
    Data.CurrentCoef(1) = 4.5;
    Data.CurrentCoef(2) = 0.95;
    QWidget* window = Open();
    Box(window, 0)->setFocus();
    for (int i = 1; i < 6; ++i) {
        Key(Qt::Key_Return);
        EXPECT_EQ(Focus(), Box(window, i)) << i;
    }
    // From the last box Enter only moves the focus to OK. It must not press it, hence the check
    // that the window is still there.
    Key(Qt::Key_Return);
    EXPECT_EQ(Focus(), Control<QPushButton>(window, "cmdOK"));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(frmCoefficientTest, HelpMessage) {
    QWidget* window = Open();
    Control<QAction>(window, "mnuHelp")->trigger();
    // Stops the test when no message came, since the lines below index the list.
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].Text,
              "強度係数を設定します。強度係数は要素ごとに設定することができます。\r\r\r"
              "a,b,c,d,e,f の各係数を設定してください。\r\r"
              "a,b は圧縮強度の強度発現を決める係数で、セメントの種類によって決まります。\r\r"
              "c は圧縮強度と引張強度を関係づけるための係数で、コンクリ－トの乾燥の程度によって異なります。"
              "標準値は0.4427です。\r\r"
              "通常、引張強度は圧縮強度のルートに比例するため、d の標準値は0.5です。\r\r"
              "e は圧縮強度とヤング係数を関係づけるための係数で、標準値は4700です。\r\r"
              "通常、ヤング係数は圧縮強度のルートに比例するため、f の標準値は0.5です。\r\r\r"
              "「ヤング係数の補正係数φの設定」をクリックすると、補正係数が設定できます。\r\r"
              "補正係数は、材齢７日までの補正係数を設定します。\r\r"
              "なお、補正係数は１パターンのみで、要素ごとの設定はできません。\r\r"
              "ヤング係数の補正係数を設定しない場合には、標準の値（材齢3日まで0.73、５日以降1.0）が設定されます。");
    EXPECT_EQ(platform.Messages[0].Title, "");
    EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::None);
}

TEST_F(frmCoefficientTest, CorrectionTableStaysOpenWhenThisDialogCloses) {
    QWidget* window = Open();
    Click(Control<QPushButton>(window, "cmdCorrection"));
    ASSERT_TRUE(windows.IsOpen("frmCorrection"));
    Click(Control<QPushButton>(window, "cmdCancel"));
    // This destroys the closed dialog. A correction window that were its child would be destroyed
    // with it, so the check must come after this call.
    ReleaseClosed();
    EXPECT_FALSE(windows.IsOpen("frmCoefficient"));
    EXPECT_TRUE(windows.IsOpen("frmCorrection"));
}

}  // namespace
