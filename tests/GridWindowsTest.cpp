// Every window that edits a grid, driven the same way: a refused or odd
// cell value never leaves the window's OK doing nothing silently, and Tab and
// Shift+Tab walk the editable cells without the focus leaving the grid.
// One table of the windows; a window added with a grid belongs in it.
#include "mesh/BlockFiles.h"
#include "mesh/BlockMeshChain.h"
#include "mesh/frmCorner.h"
#include "mesh/frmInputDividedPoint.h"
#include "platform/GridEdit.h"
#include "platform/testing/HeldInput.h"
#include "platform/testing/ScriptedPlatform.h"
#include "platform/testing/MessageShots.h"
#include "platform/testing/TempFolder.h"
#include "project/ProgramData.h"
#include "schedule/frmAmbient.h"
#include "schedule/frmStep.h"
#include "stress/frmCorrection.h"
#include "stress/frmManualInput.h"
#include "stress/tests/WindowTestSupport.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <string>
#include <vector>

namespace {

struct Cell {
    int Row, Column;
};

// One grid window: how it opens on a small project, its grid, three
// editable cells in the order Tab visits them, and the message that refuses
// letters typed into a cell (every cell holds a number: letters are never
// read as 0).
struct GridWindow {
    const char* Name;
    const char* GridName;
    std::function<QWidget*(class GridWindowsTest&)> Open;
    std::vector<Cell> TabOrder;
    std::function<std::string(Cell)> LettersMessage;
    const char* Ok;  // the caption of its OK
    // The value in memory that a cell's typing goes to (once the OK takes it).
    std::function<double(const ProgramData&, Cell)> Held;
    const char* Called = nullptr;  // the window in its question, when not its caption
};

class GridWindowsTest : public WindowTest {
public:
    using WindowTest::owner;
    using WindowTest::windows;

    void SetUp() override {
        SetDefaults(Data);
        ArrayIni(Data);
        Data.ProjectBase = (folder.Path() / "grid").string();
    }
    void TearDown() override {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != &owner && window->isVisible()) CloseDroppingInput(platform, window);
        Settle();
    }


    // Steps 0..2, 12 hours apart from 2024/7/1 0:00, in memory.
    void StepTable() {
        Data.StepCount = 2;
        Data.StepCounter = 2;
        Data.StepHour.ReDim(2);
        Data.StepDate.ReDim(2);
        Data.StepDateParts.ReDim(2, 4);
        for (int s = 0; s <= 2; ++s) {
            Data.StepHour(s) = 12.0 * s;
            Data.StepDate(s) = DateTime::FromParts(2024, 7, 1 + s / 2, 12 * (s % 2), 0, 0);
            Data.StepDateParts(s, 1) = 2024;
            Data.StepDateParts(s, 2) = 7;
            Data.StepDateParts(s, 3) = 1 + s / 2;
            Data.StepDateParts(s, 4) = 12 * (s % 2);
        }
        Data.AmbientTemp.ReDim(2);
    }
    // One block 1000 x 500 mm, its x division to be typed in 4 parts.
    void OneBlock() {
        Data.BlockCount = 1;
        Data.BlockCorner.ReDim(1, 4, 2);
        const double corners[4][2] = {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}};
        for (int k = 0; k < 4; ++k)
            for (int d = 0; d < 2; ++d) Data.BlockCorner(1, k + 1, d + 1) = corners[k][d];
        Data.DivCount.ReDim(1, 2);
        Data.DivLower.ReDim(1, DivisionListUpper, 2);
        Data.DivUpper.ReDim(1, DivisionListUpper, 2);
        Data.CurrentBlock = 1;
        Data.DivMode = 21;
        Data.XDivCount = 4;
    }

    BlockMeshChain Chain() {
        BlockMeshChain chain;
        chain.ShowBlock = chain.ShowCorner = chain.ShowDrawArea = chain.ShowDividedPoint =
            chain.ReturnToDrawArea = [] {};
        return chain;
    }

    GridEdit* AtFirstCellWithCancel(const GridWindow& w, QPointer<QWidget>& window) {
        return AtFirstCell(w, window, /*withCancel=*/true);
    }
    GridEdit* AtFirstCell(const GridWindow& w, QPointer<QWidget>& window, bool withCancel);

    ProgramData Data;
    ScriptedPlatform platform;
    TempFolder folder{"grids"};
};

// The window opened and active, the focus on its grid at the first cell of
// the tab order, no message told yet: its grid; null (the window closed)
// when it has no Cancel and one is asked for.
GridEdit* GridWindowsTest::AtFirstCell(const GridWindow& w, QPointer<QWidget>& window, bool withCancel) {
    window = w.Open(*this);
    EXPECT_TRUE(window);
    if (!window || (withCancel && !window->findChild<QPushButton*>("cmdCancel"))) {
        if (window) window->close();
        Settle();
        return nullptr;
    }
    platform.Messages.clear();
    EXPECT_TRUE(Activate(window));
    auto* grid = Control<GridEdit>(window, w.GridName);
    grid->setFocus();
    grid->setCurrentCell(w.TabOrder[0].Row, w.TabOrder[0].Column);
    return grid;
}

const GridWindow kGridWindows[] = {
    {"frmCorner", "MSFlexGrid1_0",
     [](GridWindowsTest& t) -> QWidget* {
         t.Data.BlockCount = 1;
         return t.windows.Open<frmCorner>("frmCorner", [&] { return new frmCorner(t.Data, t.platform, t.Chain()); });
     },
     {{0, 0}, {0, 1}, {1, 0}}, [](Cell c) { return frmCorner::NotANumberMessage(1, c.Row + 1, c.Column + 1); }, "OK",
     [](const ProgramData& d, Cell c) { return d.BlockCorner(1, c.Row + 1, c.Column + 1); }},
    {"frmInputDividedPoint", "MSFlexGridDPoint",
     [](GridWindowsTest& t) -> QWidget* {
         t.OneBlock();
         return t.windows.Open<frmInputDividedPoint>(
             "frmInputDividedPoint", [&] { return new frmInputDividedPoint(t.Data, t.platform, t.Chain()); });
     },
     {{0, 0}, {1, 0}, {2, 0}}, [](Cell c) { return frmInputDividedPoint::NotANumberMessage(c.Row); }, "ＯＫ",
     [](const ProgramData& d, Cell c) { return d.DivLower(1, c.Row + 1, 1); }, "分割座標の入力"},
    {"frmAmbientList", "MSFlexGrid1",
     [](GridWindowsTest& t) -> QWidget* {
         t.StepTable();
         return t.windows.Open<frmAmbientList>(
             "frmAmbientList", [&] { return new frmAmbientList(t.Data, t.platform, t.windows, &t.owner); });
     },
     {{0, 5}, {1, 5}, {2, 5}}, [](Cell c) { return frmAmbientList::NotANumberMessage(c.Row); }, "O K",
     [](const ProgramData& d, Cell c) { return d.AmbientTemp(c.Row); }},
    {"frmTimeStepCreate", "MSFlexGrid1",
     [](GridWindowsTest& t) -> QWidget* {
         return t.windows.Open<frmTimeStepCreate>(
             "frmTimeStepCreate", [&] { return new frmTimeStepCreate(t.Data, t.platform, t.windows, &t.owner); });
     },
     {{0, 0}, {1, 0}, {2, 0}}, [](Cell c) { return frmTimeStepCreate::NotANumberMessage(c.Row + 1); }, "O K",
     [](const ProgramData& d, Cell c) { return d.StepInterval(c.Row + 1); }},
    {"frmCorrection", "MSFlexGrid1",
     [](GridWindowsTest& t) -> QWidget* {
         return t.windows.Open<frmCorrection>("frmCorrection", [&] { return new frmCorrection(t.Data, t.platform); });
     },
     {{0, 0}, {1, 0}, {2, 0}}, [](Cell c) { return frmCorrection::NotANumberMessage(c.Row + 1); }, "O K",
     [](const ProgramData& d, Cell c) { return d.YoungCorrection(c.Row + 1); }},
    {"frmManualInput", "MSFlexGrid1",
     [](GridWindowsTest& t) -> QWidget* {
         t.StepTable();
         t.Data.ManualPatternNo = 1;  // the first direct-input table, as its command sets it
         return t.windows.Open<frmManualInput>("frmManualInput",
                                               [&] { return new frmManualInput(t.Data, t.platform); });
     },
     {{0, 5}, {0, 6}, {1, 5}}, [](Cell c) { return frmManualInput::NotANumberMessage(c.Row + 1, c.Column); }, "O K",
     [](const ProgramData& d, Cell c) { return d.ManualInputTable(c.Row + 1, c.Column == 5 ? 1 : 2); }},
};

// The window's OK pressed with the mouse, as a user presses it while a cell
// is being typed: the box loses the focus to the button first.
void ClickOk(QWidget* window) {
    auto* ok = window->findChild<QPushButton*>("cmdOK");
    ASSERT_NE(ok, nullptr) << window->objectName().toStdString();
    QTest::mouseClick(ok, Qt::LeftButton);
    Settle();
}

// Letters typed into a cell (or after its digits), then Down: refused with the window's message
// naming the cell's row; the window's OK tells it again at every press and
// goes on with nothing, and Esc in a refused cell gives its earlier value
// back.  Every editable cell of a window refuses alike: letters in the last
// cell of the tab order name its own row.
TEST_F(GridWindowsTest, LettersInEveryGridAreRefusedWithTheirRowAndOkNeverDoesNothingSilently) {
    for (const GridWindow& w : kGridWindows) {
        SCOPED_TRACE(w.Name);
        platform.Messages.clear();
        QPointer<QWidget> window = w.Open(*this);
        ASSERT_TRUE(window);
        ASSERT_TRUE(Activate(window));
        QPointer<GridEdit> grid = Control<GridEdit>(window, w.GridName);
        const Cell last = w.TabOrder.back();
        grid->setFocus();
        grid->setCurrentCell(last.Row, last.Column);
        const QString lastBefore = grid->CellText(last.Row, last.Column);
        // Letters before or after the digits, a thousands comma, two points.
        for (const char* typo : {"x1", "12abc", "1e2x", "2,400", "1.2.3"}) {
            SCOPED_TRACE(typo);
            Type(typo);
            Key(Qt::Key_Return);
            EXPECT_EQ(platform.OnlyMessage(), w.LettersMessage(last));
            Key(Qt::Key_Escape);
            EXPECT_EQ(grid->CellText(last.Row, last.Column), lastBefore);
            platform.Messages.clear();
        }

        const Cell first = w.TabOrder[0];
        const std::string message = w.LettersMessage(first);
        grid->setFocus();
        grid->setCurrentCell(first.Row, first.Column);
        const QString before = grid->CellText(first.Row, first.Column);
        Type("abc");
        Key(Qt::Key_Down);
        ASSERT_EQ(platform.OnlyMessage(), message);
        EXPECT_EQ(Focus(), grid->EditBox()) << "open for a correction";
        for (int press = 1; press <= 3; ++press) {
            ClickOk(window);
            ASSERT_TRUE(window && window->isVisible()) << "press " << press;
            ASSERT_EQ(platform.Messages.size(), 1u + press) << "told again at press " << press;
            EXPECT_EQ(platform.Messages.back().Text, message);
            EXPECT_TRUE(grid->EditBox()->isVisible());
            EXPECT_EQ(grid->EditBox()->text(), "abc");
            EXPECT_EQ(Focus(), grid->EditBox()) << "press " << press;
        }
        Key(Qt::Key_Escape);
        EXPECT_EQ(grid->CellText(first.Row, first.Column), before);
        // Refused at Enter, corrected in the box: OK takes the correction.
        grid->setCurrentCell(first.Row, first.Column);
        Type("x");
        Key(Qt::Key_Return);
        const std::size_t told = platform.Messages.size();
        Key(Qt::Key_Backspace);
        Type("2.5");  // a value every grid's range holds
        ClickOk(window);
        // Gone on (a refused cell keeps the window open), or said why not.
        if (window && window->isVisible()) {
            EXPECT_EQ(platform.Messages.size(), told + 1);
            EXPECT_FALSE(grid->IsEditing());
            EXPECT_EQ(grid->CellText(first.Row, first.Column).trimmed().toDouble(), 2.5);
        }
    }
}

// A number the decks cannot hold typed in a cell whose value goes into a
// deck field (a corner or a division point: the coordinates of nodes; an
// ambient temperature of the step schedule), as the cell keeps it: refused
// at Enter naming the cell and the range, the box open with the text; OK
// tells it again and goes on with nothing; the end of the range is taken.
TEST_F(GridWindowsTest, ANumberTheDecksCannotHoldIsRefusedInItsCell) {
    const struct {
        int Window;  // in kGridWindows
        Cell At;
        const char* Beyond;
        const char* Refusal;
        const char* End;
    } cases[] = {
        // The stress results write a Gauss point's position with "0.000" in 10.
        {0, {2, 0}, "1000000",
         "ブロック１、コーナーＣ のX座標は -99999.99～999999.99 (mm) の範囲で入力してください。", "999999.99"},
        // Kept with two decimals it would be -10^5.
        {0, {0, 1}, "-99999.995",
         "ブロック１、コーナーＡ のY座標は -99999.99～999999.99 (mm) の範囲で入力してください。", "-99999.99"},
        {0, {0, 0}, "-150000", "ブロック１、コーナーＡ のX座標は -99999.99～999999.99 (mm) の範囲で入力してください。",
         "-99999.99"},
        {1, {1, 0}, "1e6", "分割点 1 の分割座標は -99999.99～999999.99 (mm) の範囲で入力してください。", "250"},
        // Kept to one decimal it would be 100000.0.
        {2, {0, 5}, "99999.96", "ステップ 0 の外気温は -9999.9～99999.9 (℃) の範囲で入力してください。", "99999.9"},
        {2, {2, 5}, "-10000", "ステップ 2 の外気温は -9999.9～99999.9 (℃) の範囲で入力してください。", "-9999.9"},
    };
    for (const auto& c : cases) {
        const GridWindow& w = kGridWindows[c.Window];
        SCOPED_TRACE(std::string(w.Name) + " " + c.Beyond);
        platform.Messages.clear();
        QPointer<QWidget> window = w.Open(*this);
        ASSERT_TRUE(window);
        ASSERT_TRUE(Activate(window));
        QPointer<GridEdit> grid = Control<GridEdit>(window, w.GridName);
        grid->setFocus();
        grid->setCurrentCell(c.At.Row, c.At.Column);
        const QString before = grid->CellText(c.At.Row, c.At.Column);
        Type(c.Beyond);
        Key(Qt::Key_Return);
        ASSERT_EQ(platform.OnlyMessage(), c.Refusal);
        EXPECT_EQ(Focus(), grid->EditBox()) << "open for a correction";
        EXPECT_EQ(grid->EditBox()->text(), c.Beyond);
        EXPECT_EQ(grid->CellText(c.At.Row, c.At.Column), before) << "nothing stored";
        ClickOk(window);
        ASSERT_TRUE(window && window->isVisible());
        ASSERT_EQ(platform.Messages.size(), 2u);
        EXPECT_EQ(platform.Messages.back().Text, c.Refusal);
        ShotWithMessage(window, c.Refusal, platform.Messages.back().Icon, platform.Messages.back().Title,
                        (std::string(w.Name) + "-beyond-the-deck").c_str());

        platform.Messages.clear();
        grid->EditBox()->selectAll();
        Type(c.End);
        Key(Qt::Key_Return);
        EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
        EXPECT_EQ(grid->CellText(c.At.Row, c.At.Column).toDouble(), QString(c.End).toDouble());
        CloseDroppingInput(platform, window);
        Settle();
    }
}

// Tab and Shift+Tab on the grid and in the box: the next and previous
// editable cell, the typed value stored on the way, the focus kept.
TEST_F(GridWindowsTest, TabMovesAlongTheEditableCellsInsideTheGrid) {
    for (const GridWindow& w : kGridWindows) {
        SCOPED_TRACE(w.Name);
        QPointer<QWidget> window = w.Open(*this);
        ASSERT_TRUE(window);
        ASSERT_TRUE(Activate(window));
        auto* grid = Control<GridEdit>(window, w.GridName);
        const std::vector<Cell>& cells = w.TabOrder;
        grid->setFocus();
        grid->setCurrentCell(cells[0].Row, cells[0].Column);
        // Typed, Tab, typed, Tab, typed, Enter: three cells in a row.
        Type("1");
        Key(Qt::Key_Tab);
        Type("2");
        Key(Qt::Key_Tab);
        Type("3");
        Key(Qt::Key_Return);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(grid->CellText(cells[i].Row, cells[i].Column).toDouble(), i + 1.0) << "cell " << i;
        EXPECT_EQ(Focus(), grid);
        // Shift+Tab back over the grid, then Tab forward again.
        Key(Qt::Key_Backtab);
        EXPECT_EQ(grid->currentRow(), cells[1].Row);
        EXPECT_EQ(grid->currentColumn(), cells[1].Column);
        QTest::keyClick(Focus(), Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(grid->currentRow(), cells[0].Row);
        EXPECT_EQ(grid->currentColumn(), cells[0].Column);
        Key(Qt::Key_Tab);
        EXPECT_EQ(grid->currentRow(), cells[1].Row);
        EXPECT_EQ(grid->currentColumn(), cells[1].Column);
        EXPECT_EQ(Focus(), grid);
        EXPECT_EQ(platform.Messages.size(), 0u) << platform.Messages.front().Text;
        CloseDroppingInput(platform, window);
        Settle();
    }
}

// Letters left in a cell and the window cancelled: it closes without a
// word about them.
TEST_F(GridWindowsTest, CancelDropsATypedCellQuietly) {
    for (const GridWindow& w : kGridWindows) {
        QPointer<QWidget> window;
        if (!AtFirstCellWithCancel(w, window)) continue;
        SCOPED_TRACE(w.Name);
        Type("abc");
        QTest::mouseClick(Control<QPushButton>(window, "cmdCancel"), Qt::LeftButton);
        Settle();
        EXPECT_TRUE(!window || !window->isVisible());
        EXPECT_TRUE(platform.Messages.empty()) << platform.Messages.front().Text;
    }
}

}  // namespace

namespace {

// Esc ends a cell's edit only; on the grid itself it is the window's Cancel,
// or its close box where it has none.
TEST_F(GridWindowsTest, EscOnTheGridIsCancelAndInACellEndsTheEdit) {
    for (const GridWindow& w : kGridWindows) {
        QPointer<QWidget> window;
        GridEdit* grid = AtFirstCell(w, window, /*withCancel=*/false);
        if (!grid) continue;
        SCOPED_TRACE(w.Name);
        const QString before = grid->CellText(w.TabOrder[0].Row, w.TabOrder[0].Column);
        Type("7");
        Key(Qt::Key_Escape);
        ASSERT_TRUE(window && window->isVisible()) << "the edit ended, not the window";
        EXPECT_FALSE(grid->IsEditing());
        EXPECT_EQ(grid->CellText(w.TabOrder[0].Row, w.TabOrder[0].Column), before);
        Key(Qt::Key_Escape);
        EXPECT_TRUE(!window || !window->isVisible()) << "cancelled";
        EXPECT_TRUE(platform.Messages.empty()) << platform.Messages.front().Text;
        Settle();
    }
}

}  // namespace

namespace {

// A cell typed and never taken by OK: Esc on the grid (Cancel where the
// window has one) and the close box ask first.  Esc in the cell only ends
// its edit; "いいえ" keeps the window as typed; "はい" closes it and leaves
// memory as the window loaded it, so that the window opened again shows
// what the next OK would use.
TEST_F(GridWindowsTest, ATypedCellIsDroppedOnlyAfterAQuestion) {
    for (const GridWindow& w : kGridWindows) {
        QPointer<QWidget> window;
        GridEdit* grid = AtFirstCell(w, window, /*withCancel=*/false);
        ASSERT_TRUE(grid);
        SCOPED_TRACE(w.Name);
        const Cell c = w.TabOrder[0];
        const QString before = grid->CellText(c.Row, c.Column);
        const double held = w.Held(Data, c);
        Type("7");
        Key(Qt::Key_Return);
        ASSERT_NE(grid->CellText(c.Row, c.Column), before);
        const QString typed = grid->CellText(c.Row, c.Column);
        // Esc in a cell ends its edit, and asks nothing.
        Type("8");
        Key(Qt::Key_Escape);
        EXPECT_TRUE(platform.Questions.empty());
        ASSERT_TRUE(window && window->isVisible());
        const std::string question =
            TypedCellsGuard::Question(w.Called ? w.Called : window->windowTitle().toStdString(), w.Ok);
        if (std::string(w.Name) == "frmAmbientList")
            ShotWithQuestion(window, question, "", "frmAmbientList-esc-asks-before-dropping-typed-temperatures");
        platform.AnswerQuestion(false);
        Key(Qt::Key_Escape);
        Settle();
        ASSERT_EQ(platform.Questions.size(), 1u);
        EXPECT_EQ(platform.Questions[0].Text, question);
        ASSERT_TRUE(window && window->isVisible()) << "kept";
        EXPECT_EQ(grid->CellText(c.Row, c.Column), typed);
        // A number typed in the box counts too; "いいえ" leaves it there.
        Type("9");
        platform.AnswerQuestion(false);
        window->close();
        ASSERT_EQ(platform.Questions.size(), 2u);
        ASSERT_TRUE(window && window->isVisible());
        EXPECT_TRUE(grid->IsEditing());
        EXPECT_EQ(grid->EditBox()->text(), "9");
        platform.AnswerQuestion(true);
        window->close();
        Settle();
        ASSERT_EQ(platform.Questions.size(), 3u);
        EXPECT_TRUE(!window || !window->isVisible()) << "closed";
        EXPECT_EQ(w.Held(Data, c), held) << "dropped from memory";
        EXPECT_TRUE(platform.Messages.empty()) << platform.Messages.front().Text;

        QPointer<QWidget> again = w.Open(*this);
        ASSERT_TRUE(again);
        EXPECT_EQ(Control<GridEdit>(again, w.GridName)->CellText(c.Row, c.Column), before) << "as it was";
        again->close();
        Settle();
        EXPECT_EQ(platform.Questions.size(), 3u) << "nothing typed: closed without a question";
        platform.Questions.clear();
        platform.Messages.clear();
    }
}

}  // namespace
