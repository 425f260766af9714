/*
 * Drives the table of Young's modulus correction factors for ages 1 to 7 and checks it against its
 * ".wc1" file. Opening loads the file over the defaults, a committed cell goes straight into
 * Data.YoungCorrection, and only OK or the end menu writes the file. Cancel brings the values in
 * memory back. Input is sent as keys to the focused grid, so Open sets the focus and the grid
 * pointer before a test types.
 */
#include "StressTestSupport.h"
#include "WindowTestSupport.h"
#include "platform/GridEdit.h"
#include "platform/testing/ScriptedPlatform.h"
#include "stress/frmCorrection.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>

namespace {

// The defaults as they are saved: age in 5 columns, factor in 10 with three decimals, CRLF. Age 4
// lies midway between 0.73 and 1.0, hence 0.865.
const char* const kDefaultCorrection =
    "    1     0.730\r\n    2     0.730\r\n    3     0.730\r\n    4     0.865\r\n"
    "    5     1.000\r\n    6     1.000\r\n    7     1.000\r\n";

// Starts without a file; a test that needs one writes it to path before it opens the window.
class frmCorrectionTest : public WindowTest {
protected:
    void SetUp() override {
        Data.ProjectBase = project.Base();
        path = project.Base() + ".wc1";
    }

    // Also points grid at the new window's table and gives it the focus, so keys typed next start
    // at the first row.
    frmCorrection* Open() {
        auto* window =
            windows.Open<frmCorrection>("frmCorrection", [this] { return new frmCorrection(Data, platform); });
        EXPECT_TRUE(Activate(window));
        grid = Control<GridEdit>(window, "MSFlexGrid1");
        grid->setFocus();
        return window;
    }
    // The old window has to be gone before Open, or the registry would still know it and the file
    // would not be read again. Until Open returns, grid points at the released table.
    void Reopen() {
        ReleaseClosed();
        ASSERT_FALSE(windows.IsOpen("frmCorrection"));
        Open();
    }
    QStringList Factors() const {
        QStringList shown;
        for (int r = 0; r < 7; ++r) shown << grid->CellText(r, 0);
        return shown;
    }

    TempProject project;
    std::string path;
    ProgramData Data;
    ScriptedPlatform platform;
    GridEdit* grid = nullptr;
};

TEST_F(frmCorrectionTest, ShowsTheFactorsOfTheFileOverTheDefaults) {
    WriteFileText(path, "    1     0.500\r\n    2     0.550\r\n    3     0.600\r\n    4     0.865\r\n"
                        "    5     1.000\r\n    6     1.000\r\n    7     1.000\r\n");
    QWidget* window = Open();
    EXPECT_EQ(window->windowTitle(), "ヤング係数の補正係数の入力");
    EXPECT_EQ(grid->rowCount(), 7);
    EXPECT_EQ(grid->columnCount(), 1);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "補正係数");
    // Row r stands for age r + 1, and the heading begins with a space.
    for (int r = 0; r < 7; ++r) EXPECT_EQ(grid->verticalHeaderItem(r)->text(), QStringLiteral(" %1").arg(r + 1));
    EXPECT_EQ(Factors(), QStringList({"0.500", "0.550", "0.600", "0.865", "1.000", "1.000", "1.000"}));
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->currentColumn(), 0);
    EXPECT_EQ(Control<QPushButton>(window, "cmdOK")->text(), "O K");
    EXPECT_EQ(Control<QPushButton>(window, "cmdCancel")->text(), "Cancel");
    EXPECT_EQ(Control<QAction>(window, "mnuHelp")->text(), "ヘルプ");
    EXPECT_EQ(Control<QAction>(window, "mnuEnd")->text(), "終了");
    EXPECT_EQ(Control<QMenu>(window, "mnuPopup")->title(), "ポップアップ");
    EXPECT_EQ(Control<QAction>(window, "mnuPopupHelp")->text(), "ヘルプ");
}

TEST_F(frmCorrectionTest, TypedFactorIsShownStoredAndSaved) {
    QWidget* window = Open();
    EXPECT_EQ(Factors(), QStringList({"0.730", "0.730", "0.730", "0.865", "1.000", "1.000", "1.000"}));
    // From the first row to the second, which is age 2. Return then commits without moving on, so
    // the next Down reaches age 3.
    Key(Qt::Key_Down);
    Type("0.8");
    Key(Qt::Key_Return);
    EXPECT_EQ(grid->CellText(1, 0), "0.800");
    EXPECT_EQ(Data.YoungCorrection(2), 0.8);
    Key(Qt::Key_Down);
    Type("0.7777");
    // Leaving the cell with an arrow commits it as Return does. 0.7777 is rounded to 0.778 for the
    // table as well as for the display, so the file and the memory agree.
    Key(Qt::Key_Down);
    EXPECT_EQ(grid->CellText(2, 0), "0.778");
    EXPECT_EQ(Data.YoungCorrection(3), 0.778) << "the table holds the displayed value";
    EXPECT_FALSE(std::filesystem::exists(path)) << "nothing is written before OK";

    Click(Control<QPushButton>(window, "cmdOK"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(FileText(path),
              "    1     0.730\r\n    2     0.800\r\n    3     0.778\r\n    4     0.865\r\n"
              "    5     1.000\r\n    6     1.000\r\n    7     1.000\r\n");
}

TEST_F(frmCorrectionTest, CancelLeavesTheFileAndReopeningShowsIt) {
    WriteFileText(path, kDefaultCorrection);
    QWidget* window = Open();
    Type("0.9");
    Key(Qt::Key_Return);
    // Asked first; dropped, the factor is gone from memory too.
    platform.AnswerQuestion(true);
    Click(Control<QPushButton>(window, "cmdCancel"));
    EXPECT_EQ(platform.Questions.size(), 1u);
    EXPECT_EQ(Data.YoungCorrection(1), 0.73);
    EXPECT_EQ(FileText(path), kDefaultCorrection);
    Reopen();
    EXPECT_EQ(grid->CellText(0, 0), "0.730");
}

TEST_F(frmCorrectionTest, MenuEndSavesLikeOkWithTheEditInProgress) {
    QWidget* window = Open();
    // No Return follows, so the menu has to commit the open edit before it saves.
    Type("0.6");  // still in the box
    Control<QAction>(window, "mnuEnd")->trigger();
    EXPECT_FALSE(window->isVisible());
    // The first line is 5 + 10 characters and the CRLF, 17 in all.
    EXPECT_EQ(FileText(path).substr(0, 17), "    1     0.600\r\n");
}

// Not positive, or beyond what ".wc1" keeps (three decimals) and its
// reader takes (at most 10): refused where it is typed, by the age's name
// and the range, nothing stored, the file as it was.
TEST_F(frmCorrectionTest, AFactorBeyondItsRangeIsRefusedWhereItIsTyped) {
    // In turn: zero, a value that three decimals round to 0.000, a negative one, one above 10, and
    // one too large for a double.
    for (const char* typed : {"0", "0.0004", "-1", "10.5", "1e309"}) {
        SCOPED_TRACE(typed);
        // OnlyMessage expects a single message, so those of the pass before are dropped.
        platform.Messages.clear();
        WriteFileText(path, kDefaultCorrection);
        // Releases the window closed at the end of the pass before, so that this pass loads the
        // file again.
        ReleaseClosed();
        QWidget* window = Open();
        // Four steps down from the first row reach age 5, whose default is 1.000.
        for (int k = 0; k < 4; ++k) Key(Qt::Key_Down);
        Type(typed);
        Key(Qt::Key_Return);
        EXPECT_EQ(platform.OnlyMessage(), "材齢 5 日の補正係数は 0.001～10 の範囲で入力してください。");
        EXPECT_EQ(Data.YoungCorrection(5), 1.0) << "nothing stored";
        EXPECT_EQ(grid->CellText(4, 0), "1.000");
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(FileText(path), kDefaultCorrection);
        // Prepared before close() in case the refused entry makes it ask; the next pass needs this
        // window closed.
        platform.AnswerQuestion(true);
        window->close();
    }
}

TEST_F(frmCorrectionTest, FailedWriteIsReportedAndTheWindowStays) {
    // The folder does not exist, so opening finds no file and saving fails with error 76. The
    // message names the file without its folder.
    Data.ProjectBase = project.Folder() + "/missing/proj";
    QWidget* window = Open();
    Click(Control<QPushButton>(window, "cmdOK"));
    EXPECT_EQ(platform.OnlyMessage(), "Error Number =  76\rPath not found\rproj.wc1" "\r" + WriteFailureText(Err::PathNotFound));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(frmCorrectionTest, HelpFromTheMenuAndTheRightButtonPopUp) {
    QWidget* window = Open();
    Control<QAction>(window, "mnuHelp")->trigger();
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].Text,
              "ヤング係数の補正係数を設定します。\r\r\r"
              "材齢７日までの補正係数を入力してください。\r\r"
              "各材齢間は線形補間されます。\r\r"
              "なお、補正係数は１パタ－ンのみで、要素ごとの設定はできません。");
    EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::None);

    auto* popup = Control<QMenu>(window, "mnuPopup");
    EXPECT_FALSE(popup->isVisible());
    // A point near the lower left corner, sent to the window itself and not to the grid.
    QTest::mouseClick(window, Qt::RightButton, {}, QPoint(4, window->height() - 4));
    EXPECT_TRUE(popup->isVisible());
    Control<QAction>(window, "mnuPopupHelp")->trigger();
    // Triggering the action from code does not close the menu, so it is hidden by hand.
    popup->hide();
    EXPECT_EQ(platform.Messages.size(), 2u);
    EXPECT_EQ(platform.Messages[1].Text, platform.Messages[0].Text);
}

}  // namespace
