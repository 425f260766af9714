/*
 * Drives the manual table of modulus and tensile strength with simulated keys and clicks, then
 * compares the grid, the table in ProgramData, the scripted platform's messages and the written
 * .yg files. The fixture fills Data before a window exists, because Open passes Data and the
 * platform to the window's constructor. A committed edit goes from the edit box into
 * Data.ManualInputTable at once; OK then writes the file numbered by ManualPatternNo and raises
 * that number. A refused or failed save leaves both the number and the open window as they were.
 */
#include "StressTestSupport.h"
#include "WindowTestSupport.h"
#include "platform/GridEdit.h"
#include "platform/testing/ScriptedPlatform.h"
#include "stress/MaterialFiles.h"
#include "stress/frmManualInput.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>

namespace {

// The values double as grid column indexes, so their order must match the titles checked in the
// first test.
enum Column { Hours, Year, Month, Day, Hour, Young, Tensile };

class frmManualInputTest : public WindowTest {
protected:
    void SetUp() override {
        MakeModel(Data, 4, 2);
        Data.ProjectBase = project.Base();
        SetSteps(4);
    }

    // Steps every 12 hours from 2024/4/1 0:00.
    void SetSteps(int count) {
        Data.StepCount = count;
        Data.StepCounter = count;
        // Slot 0 is the starting time and gets no grid row: row r shows step r + 1. Step 3, for
        // example, lies at 36 h, on day 1 + 3 / 2 = 2 at hour 12 * (3 % 2) = 12, and appears in
        // row 2. The day is not carried into the next month, so large counts give day numbers past
        // 30.
        for (int s = 0; s <= count; ++s) {
            // Step 1 lies at 12.5 h while its date parts still say 12 o'clock, so a fraction must
            // show in the hours column and cannot have been worked out from the date.
            Data.StepHour(s) = 12.0 * s + (s == 1 ? 0.5 : 0);
            Data.StepDateParts(s, 1) = 2024;
            Data.StepDateParts(s, 2) = 4;
            Data.StepDateParts(s, 3) = 1 + s / 2;
            Data.StepDateParts(s, 4) = 12 * (s % 2);
        }
    }

    // Fetches the grid anew each time, since a reopened window has its own; a test that reopens
    // must not keep the earlier window pointer.
    frmManualInput* Open() {
        auto* window =
            windows.Open<frmManualInput>("frmManualInput", [this] { return new frmManualInput(Data, platform); });
        EXPECT_TRUE(Activate(window));
        grid = Control<GridEdit>(window, "MSFlexGrid1");
        grid->setFocus();
        return window;
    }
    // The closed window has to leave the registry first, or the open below would not build and
    // load a new one.
    void Reopen() {
        ReleaseClosed();
        ASSERT_FALSE(windows.IsOpen("frmManualInput"));
        Open();
    }
    void Ok(QWidget* window) { Click(Control<QPushButton>(window, "cmdOK")); }

    TempProject project;
    ProgramData Data;
    ScriptedPlatform platform;
    GridEdit* grid = nullptr;
};

TEST_F(frmManualInputTest, FirstTableStartsEmptyBesideTheSteps) {
    QWidget* window = Open();
    EXPECT_EQ(window->windowTitle(), "弾性係数、引張強度のマニュアル設定");
    ASSERT_EQ(grid->rowCount(), 4);
    ASSERT_EQ(grid->columnCount(), 7);
    const char* titles[] = {"経過時間(h)", "年", "月", "日", "時", "弾性係数(N/mm2)", "引張強度(N/mm2)"};
    for (int c = 0; c < 7; ++c) EXPECT_EQ(grid->horizontalHeaderItem(c)->text(), QString::fromUtf8(titles[c])) << c;
    EXPECT_EQ(grid->verticalHeaderItem(0)->text(), " 1");
    EXPECT_EQ(grid->verticalHeaderItem(3)->text(), " 4");
    EXPECT_EQ(grid->CellText(0, Hours), " 12.5");
    EXPECT_EQ(grid->CellText(1, Hours), " 24");
    EXPECT_EQ(grid->CellText(0, Year), " 2024");
    EXPECT_EQ(grid->CellText(0, Month), " 4");
    EXPECT_EQ(grid->CellText(1, Day), " 2");
    EXPECT_EQ(grid->CellText(0, Hour), " 12");
    EXPECT_EQ(grid->CellText(1, Hour), " 0");
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(grid->CellText(r, Young), "") << r;
        EXPECT_EQ(grid->CellText(r, Tensile), "") << r;
    }
    // The selection starts on the first modulus cell, which is why other tests type straight after
    // Open without choosing a cell.
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->currentColumn(), Young);
    EXPECT_EQ(Control<QPushButton>(window, "cmdOK")->text(), "O K");
    EXPECT_EQ(Control<QPushButton>(window, "cmdCancel")->text(), "Cancel");
}

TEST_F(frmManualInputTest, OkSavesTheNextTableWithUntypedRowsAsZero) {
    QWidget* window = Open();
    Type("25000");
    Key(Qt::Key_Return);
    EXPECT_EQ(grid->CellText(0, Young), "   25000.0") << "as the column shows its values";
    Ok(window);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(Data.ManualPatternNo, 2);
    // Each record takes 37 bytes: 5 for the step, 15 for each value and 2 for the line end. Other
    // tests cut the file by this length.
    EXPECT_EQ(FileText(project.Base() + ".yg1"),
              "    1     2.5000E+04     0.0000E+00\r\n"
              "    2     0.0000E+00     0.0000E+00\r\n"
              "    3     0.0000E+00     0.0000E+00\r\n"
              "    4     0.0000E+00     0.0000E+00\r\n");
}

TEST_F(frmManualInputTest, EditedValuesKeepOneDecimalAndFileValuesShowTheirFormat) {
    // The file covers two of the four steps, so rows 2 and 3 show what a short file leaves in
    // place.
    WriteFileText(ManualModulusPath(project.Base(), 1),
                  "    1     2.5000E+04     2.5000E+00\r\n    2     2.6000E+04     2.6000E+00\r\n");
    Data.ManualInputTable(3, 1) = 27000;  // left from an earlier table: kept past the file's end
    QWidget* window = Open();
    EXPECT_EQ(grid->CellText(0, Young), "   25000.0");
    EXPECT_EQ(grid->CellText(0, Tensile), "      2.50");
    EXPECT_EQ(grid->CellText(2, Young), "   27000.0");
    // Once a file has been loaded, an untouched zero is shown as a number; with no file the same
    // cell is blank.
    EXPECT_EQ(grid->CellText(3, Tensile), "      0.00");

    grid->setCurrentCell(1, Tensile);
    Type("1.23");
    Key(Qt::Key_Return);
    // 1.23 is rounded to 1.2 before it is stored, and the column then formats it with two
    // decimals. The limit applies to edits, not to the 2.50 read from the file.
    EXPECT_EQ(grid->CellText(1, Tensile), "      1.20") << "one decimal kept, shown as the column shows";
    EXPECT_EQ(Data.ManualInputTable(2, 2), 1.2);
    Ok(window);
    // Skips the first 37-byte record and takes the second, that of step 2.
    EXPECT_EQ(FileText(project.Base() + ".yg1").substr(37, 37), "    2     2.6000E+04     1.2000E+00\r\n");
}

TEST_F(frmManualInputTest, NextPatternStartsFromTheTableJustSaved) {
    QWidget* window = Open();
    Type("30000");
    Key(Qt::Key_Right);  // not an edit key in the box: the box keeps editing
    Key(Qt::Key_Return);
    grid->setCurrentCell(0, Tensile);
    Type("2.5");
    // Down commits the value just as Return does.
    Key(Qt::Key_Down);
    Ok(window);
    Reopen();
    EXPECT_EQ(grid->CellText(0, Young), "   30000.0");
    EXPECT_EQ(grid->CellText(0, Tensile), "      2.50");
    // Reopen returns no window, and the earlier pointer belongs to the closed one, so the new
    // window is looked up by name.
    Ok(windows.Find("frmManualInput"));
    EXPECT_EQ(Data.ManualPatternNo, 3);
    EXPECT_EQ(FileText(project.Base() + ".yg2"), FileText(project.Base() + ".yg1"));
}

TEST_F(frmManualInputTest, ReadOnlyColumnsRefuseEdits) {
    Open();
    grid->setCurrentCell(2, Hours);
    Type("5");
    Key(Qt::Key_Return);
    EXPECT_EQ(platform.OnlyMessage(), "この欄は、デ－タの入力や変更はできません。");
    EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Critical);
    EXPECT_EQ(grid->CellText(2, Hours), " 36");
    EXPECT_EQ(Data.StepHour(3), 36);
}

TEST_F(frmManualInputTest, TableWithoutModulusOrWithNegativeValuesIsNotSaved) {
    QWidget* window = Open();
    Ok(window);
    EXPECT_EQ(platform.OnlyMessage(), "弾性係数が入力されていません。");
    grid->setFocus();
    Type("25000");
    // Commits 25000 for step 1 and moves to step 2, the step named in the messages below.
    Key(Qt::Key_Down);
    // Below the table's range, or beyond what its reader takes: refused
    // where it is typed, by the step's name and the range.
    for (const char* typed : {"-5", "2000000", "1e309"}) {
        // The values are below the range, above it, and too large for a double, whose limit is
        // near 1.8E+308.
        SCOPED_TRACE(typed);
        platform.Messages.clear();
        Type(typed);
        Key(Qt::Key_Return);
        EXPECT_EQ(platform.OnlyMessage(), "ステップ 2 の弾性係数は 0～1000000 の範囲で入力してください。");
        EXPECT_EQ(Data.ManualInputTable(2, 1), 0) << "nothing stored";
        // Leaves the refused entry, so the next value is typed afresh into the same cell.
        Key(Qt::Key_Escape);
    }
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Data.ManualPatternNo, 1);
    EXPECT_FALSE(std::filesystem::exists(project.Base() + ".yg1"));
}

TEST_F(frmManualInputTest, CancelSavesNothing) {
    QWidget* window = Open();
    Type("25000");
    Key(Qt::Key_Return);
    // Return has already put the value in memory, before any OK, so Cancel has to undo it there as
    // well.
    const double typed = Data.ManualInputTable(1, 1);
    // Asked first; dropped, the value is gone from memory too.
    platform.AnswerQuestion(true);
    Click(Control<QPushButton>(window, "cmdCancel"));
    EXPECT_EQ(platform.Questions.size(), 1u);
    EXPECT_NE(Data.ManualInputTable(1, 1), typed);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(Data.ManualPatternNo, 1);
    EXPECT_FALSE(std::filesystem::exists(project.Base() + ".yg1"));
}

TEST_F(frmManualInputTest, FailedWriteIsReportedAndTheTableStaysOpen) {
    // The folder does not exist, so opening finds no table and the write on OK fails. The message
    // carries the bare file name, not the path.
    Data.ProjectBase = project.Folder() + "/missing/proj";
    QWidget* window = Open();
    Type("25000");
    Key(Qt::Key_Return);
    Ok(window);
    EXPECT_EQ(platform.OnlyMessage(), "Error Number =  76\rPath not found\rproj.yg1" "\r" + WriteFailureText(Err::PathNotFound));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Data.ManualPatternNo, 1);
}

TEST_F(frmManualInputTest, TenThousandStepsOpenScrollAndSave) {
    SetSteps(10000);
    QWidget* window = Open();
    ASSERT_EQ(grid->rowCount(), 10000);
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    // A point just above the viewport's lower edge must fall on the last row, which proves the
    // scroll range reaches the end.
    EXPECT_EQ(grid->rowAt(grid->viewport()->height() - 2), 9999);
    EXPECT_EQ(grid->verticalHeaderItem(9999)->text(), " 10000");
    EXPECT_EQ(grid->CellText(9999, Hours), " 120000");

    grid->setCurrentCell(9998, Young);
    Type("31000");
    Key(Qt::Key_Down);
    Type("32000");
    // There is no row below the last one: Down still commits the value, and the selection stays
    // where it is.
    Key(Qt::Key_Down);
    EXPECT_EQ(grid->currentRow(), 9999);
    Ok(window);
    const std::string file = FileText(project.Base() + ".yg1");
    // Step 10000 fills the five-character number field exactly, so its record is still 37 bytes
    // long.
    EXPECT_EQ(file.size(), 10000u * 37);
    EXPECT_EQ(file.substr(file.size() - 74),
              " 9999     3.1000E+04     0.0000E+00\r\n10000     3.2000E+04     0.0000E+00\r\n");
}

}  // namespace
