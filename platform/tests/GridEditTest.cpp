/*
 * Drives a GridEdit in a shown window with simulated keys, clicks and input-method events, and
 * checks the cell's text, the number stored, the focus and the messages told. Input goes to the
 * widget that has the focus, so the first character of an edit reaches the grid and the following
 * ones the box it opened. A commit passes the typed text through the column's rule, whose results
 * the fixture records in `stored`; a refusal shows as a message in the scripted platform, with the
 * box left open. The tests lean on the fixture's starting state: every cell of column 1 holds
 * 0.500 and nothing is stored yet.
 */
#include "platform/GridEdit.h"
#include "platform/TypedNumber.h"
#include "platform/testing/QtTestApp.h"
#include "platform/testing/ScriptedPlatform.h"

#include <QApplication>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// gtest finds this printer by the namespace of its argument, so it has to stand in the global
// namespace with QString; inside the unnamed one below it would not be found and a failed
// comparison would print less readably.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// A window with a grid of 30 rows: column 0 read-only, column 1 three
// decimals, column 2 one decimal; the stored values land in `stored`.
class GridEditTest : public ::testing::Test {
protected:
    // The fixture holds a QWidget as a member, and Qt needs its application object before the
    // first widget is constructed. This runs before the first fixture is built; SetUp would be too
    // late.
    static void SetUpTestSuite() { TestApplication(); }

    void SetUp() override {
        // Small enough that the 30 rows do not fit, which the scrolling tests depend on.
        window_.resize(300, 200);
        // The layout, grid and button get window_ as their parent and are deleted with it, so the
        // fixture keeps plain pointers and deletes nothing.
        auto* layout = new QVBoxLayout(&window_);
        grid = new GridEdit(platform, &window_);
        grid->setObjectName("MSFlexGrid1");
        layout->addWidget(grid);
        other = new QPushButton("other", &window_);
        layout->addWidget(other);
        grid->SetShape(30, {"name", "factor", "value"}, "No");
        QStringList titles;
        for (int r = 0; r < 30; ++r) {
            titles << QStringLiteral(" %1").arg(r + 1);
            grid->SetCellText(r, 0, QStringLiteral("row %1").arg(r + 1));
            grid->SetCellText(r, 1, "0.500");
        }
        grid->SetRowTitles(titles);
        // -1 means that nothing was stored: no test commits that number, so a cell still at -1
        // after an edit shows that its Store was not called.
        stored.assign(30, {-1, -1});
        // Column 0 gets no rule, and edits of it are expected to be refused. These two rules carry
        // no refusal text, so a text without a number is stored as 0; tests that want it refused
        // replace the rule.
        grid->SetColumnRule(1, {[](double v) { return QString::number(v, 'f', 3); },
                                [this](int row, double v) { stored[row][0] = v; }});
        grid->SetColumnRule(2, {[](double v) { return QString::number(v, 'f', 1); },
                                [this](int row, double v) { stored[row][1] = v; }});
        window_.show();
        window_.activateWindow();
        // Qt reports a focus widget only while a window is active. Without this wait Focus() could
        // be null and the keys would have no receiver.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        grid->setFocus();
        grid->setCurrentCell(0, 1);
    }

    // Asked anew for each key, because the focus moves between the grid and the box during an
    // edit.
    QWidget* Focus() const { return QApplication::focusWidget(); }
    void Key(Qt::Key key) { QTest::keyClick(Focus(), key); }
    // One character at a time to whatever has the focus, as a user types.
    void Type(const char* text) {
        // Sends plain chars, so it suits ASCII text; the tests of full-width characters build
        // their key events by hand.
        for (const char* c = text; *c; ++c) QTest::keyClick(Focus(), *c);
    }
    QLineEdit* Box() const { return grid->EditBox(); }

    ScriptedPlatform platform;
    GridEdit* grid = nullptr;
    QPushButton* other = nullptr;
    // One entry per grid row: [0] is the number stored from column 1, [1] the one from column 2.
    std::vector<std::array<double, 2>> stored;

private:
    // Declared last so that it is destroyed first: the grid inside it was given `platform` and has
    // rules that write to `stored`, and both must still exist while it goes.
    QWidget window_;
};

TEST_F(GridEditTest, TypedNumberIsShownInTheColumnFormatAndStoredAsShown) {
    Type("0.8");
    EXPECT_TRUE(Box()->isVisible());
    EXPECT_EQ(Focus(), Box());
    EXPECT_EQ(Box()->text(), "0.8");
    Key(Qt::Key_Return);
    EXPECT_FALSE(Box()->isVisible());
    EXPECT_EQ(Focus(), grid);
    EXPECT_EQ(grid->CellText(0, 1), "0.800");
    EXPECT_EQ(stored[0][0], 0.8);

    grid->setCurrentCell(3, 1);
    Type("0.81256");
    Key(Qt::Key_Enter);
    EXPECT_EQ(grid->CellText(3, 1), "0.813");
    // Three decimals turn 0.81256 into "0.813", and the number stored is that of the text. The
    // exact comparison holds because "0.813" read back gives the same double as the literal.
    EXPECT_EQ(stored[3][0], 0.813) << "the displayed value, not the typed one";

    grid->setCurrentCell(4, 2);
    Type("abc");
    Key(Qt::Key_Return);
    EXPECT_EQ(grid->CellText(4, 2), "0.0");
    EXPECT_EQ(stored[4][1], 0);
    EXPECT_TRUE(platform.Messages.empty());
}

TEST_F(GridEditTest, KeysThatStartAnEdit) {
    struct Case {
        const char* name;
        Qt::Key key;
        bool starts;
        const char* text;
        // The caret's place in the opened box: 5 is the end of "0.500", 0 its start.
        int caret;
    } cases[] = {
        {"a digit", Qt::Key_7, true, "7", 1},
        {"Enter: the cell's text", Qt::Key_Return, true, "0.500", 5},
        {"F2: the cell's text", Qt::Key_F2, true, "0.500", 5},
        {"blank: the cell's text, caret at the start", Qt::Key_Space, true, "0.500", 0},
        {"Delete: empty", Qt::Key_Delete, true, "", 0},
        {"Backspace: empty", Qt::Key_Backspace, true, "", 0},
        {"Tab", Qt::Key_Tab, false, "", 0},
        {"Esc", Qt::Key_Escape, false, "", 0},
        {"an arrow", Qt::Key_Right, false, "", 0},
    };
    for (const Case& c : cases) {
        grid->setFocus();
        grid->setCurrentCell(5, 1);
        Key(c.key);
        EXPECT_EQ(Box()->isVisible(), c.starts) << c.name;
        // With no box open there is nothing more to check, and the Esc below is meant for the box.
        if (!c.starts) continue;
        EXPECT_EQ(Box()->text().toStdString(), c.text) << c.name;
        EXPECT_EQ(Box()->cursorPosition(), c.caret) << c.name;
        EXPECT_EQ(grid->EditRow(), 5);
        EXPECT_EQ(grid->EditCol(), 1);
        EXPECT_TRUE(grid->visualRect(grid->currentIndex()).contains(Box()->geometry())) << c.name;
        // Drops the edit, so the next case finds 0.500 in the cell again; the check after the loop
        // relies on this too.
        Key(Qt::Key_Escape);
    }
    EXPECT_EQ(grid->CellText(5, 1), "0.500");
}

TEST_F(GridEditTest, ComposedCharacterStartsAnEditWithIt) {
    grid->setCurrentCell(7, 1);
    QInputMethodEvent composed;
    composed.setCommitString(QString::fromUtf8("２"));
    // An input method delivers finished text as this event and not as a key press, so the grid has
    // to start an edit from both. sendEvent returns after the event is handled, so the box can be
    // checked at once.
    QApplication::sendEvent(grid, &composed);
    EXPECT_TRUE(Box()->isVisible());
    EXPECT_EQ(Box()->text(), QString::fromUtf8("２"));
    EXPECT_EQ(grid->EditRow(), 7);
    Key(Qt::Key_Escape);
}

TEST_F(GridEditTest, DeleteThenEnterStoresZero) {
    grid->setCurrentCell(1, 1);
    // Opens an empty box. Committed under a rule without a refusal text, the empty text counts as
    // 0 and replaces the 0.500.
    Key(Qt::Key_Delete);
    Key(Qt::Key_Return);
    EXPECT_EQ(grid->CellText(1, 1), "0.000");
    EXPECT_EQ(stored[1][0], 0);
}

TEST_F(GridEditTest, EscCancels) {
    grid->setCurrentCell(2, 1);
    Type("9");
    Key(Qt::Key_Escape);
    EXPECT_FALSE(Box()->isVisible());
    EXPECT_EQ(Focus(), grid);
    EXPECT_EQ(grid->CellText(2, 1), "0.500");
    EXPECT_EQ(stored[2][0], -1);
}

TEST_F(GridEditTest, UpAndDownCommitAndMoveButNotPastTheEnds) {
    grid->setCurrentCell(0, 1);
    Type("1");
    Key(Qt::Key_Up);
    EXPECT_EQ(stored[0][0], 1);
    EXPECT_EQ(grid->currentRow(), 0) << "Up on the first row stays";

    // Up has committed and given the focus back to the grid, so this starts a second edit of the
    // same cell, with the digit in place of the old text.
    Type("2");
    Key(Qt::Key_Down);
    EXPECT_EQ(stored[0][0], 2);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 1);

    grid->setCurrentCell(29, 2);
    Type("3");
    Key(Qt::Key_Down);
    EXPECT_EQ(stored[29][1], 3);
    EXPECT_EQ(grid->currentRow(), 29) << "Down on the last row stays";
    EXPECT_FALSE(Box()->isVisible());
}

TEST_F(GridEditTest, DownScrollsTheNewRowIntoView) {
    const int bottom = grid->rowAt(grid->viewport()->height() - 1);
    ASSERT_GT(bottom, 0);
    // Leaves room for the three moves below: from row 24 at most they end on row 27, short of the
    // last row, 29, where Down would stay.
    ASSERT_LT(bottom, 25);
    grid->setCurrentCell(bottom, 1);
    for (int k = 0; k < 3; ++k) {
        Type("4");
        Key(Qt::Key_Down);
    }
    EXPECT_EQ(grid->currentRow(), bottom + 3);
    EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(grid->currentIndex())));
    // With bottom at 4, the edits go into rows 4, 5 and 6 and the current cell ends on row 7, so
    // the last number stored is in bottom + 2.
    EXPECT_EQ(stored[bottom + 2][0], 4);
}

TEST_F(GridEditTest, ReadOnlyColumnRefusesWithItsMessageAndKeepsTheBox) {
    grid->setCurrentCell(3, 0);
    // The box opens on a read-only column as well; the refusal comes at the commit.
    Type("5");
    Key(Qt::Key_Return);
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].Text, "この欄は、デ－タの入力や変更はできません。");
    EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Critical);
    EXPECT_EQ(platform.Messages[0].Title, "");
    EXPECT_EQ(grid->CellText(3, 0), "row 4");
    EXPECT_TRUE(Box()->isVisible()) << "the refused box stays until the next edit or Esc";

    grid->setCurrentCell(3, 1);
    Type("6");
    Key(Qt::Key_Return);
    // 6 and not 56: the refused text does not carry over into the next cell's edit. Giving it up
    // tells nothing either, as the count below shows.
    EXPECT_EQ(stored[3][0], 6);
    EXPECT_EQ(platform.Messages.size(), 1u);
}

TEST_F(GridEditTest, LeavingTheBoxCommitsIntoTheEditedCell) {
    grid->setCurrentCell(6, 2);
    Type("12.34");
    // visualRect gives viewport coordinates, so the click is sent to the viewport and not to the
    // grid.
    const QRect target = grid->visualRect(grid->model()->index(8, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, target.center());
    EXPECT_EQ(grid->CellText(6, 2), "12.3");
    EXPECT_EQ(stored[6][1], 12.3);
    EXPECT_EQ(grid->CellText(8, 1), "0.500");
    EXPECT_EQ(grid->currentRow(), 8);

    Type("7");
    QTest::mouseClick(other, Qt::LeftButton);
    EXPECT_EQ(stored[8][0], 7);
}

TEST_F(GridEditTest, ScrollingCommits) {
    grid->setCurrentCell(0, 2);
    Type("8");
    // Moves the bar from the program, with no key, click or change of focus, so the scrolling
    // itself must end the edit.
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->value() + 5);
    EXPECT_FALSE(Box()->isVisible());
    EXPECT_EQ(stored[0][1], 8);
    EXPECT_EQ(grid->CellText(0, 2), "8.0");
}

TEST_F(GridEditTest, FinishEditCommitsWhatIsTyped) {
    EXPECT_TRUE(grid->FinishEdit()) << "nothing to finish";
    grid->setCurrentCell(9, 1);
    Type("0.25");
    EXPECT_TRUE(grid->FinishEdit());
    EXPECT_EQ(stored[9][0], 0.25);
    grid->setCurrentCell(9, 0);
    Type("1");
    // False because column 0 refuses the text; true stands for an edit committed or none open.
    EXPECT_FALSE(grid->FinishEdit());
}

// A number beyond a double has no text in any format: refused as beyond
// the range of a number, the cell named by its row and column titles, and
// kept in the open box to be corrected, as a text without a number is.
// A column's own refusal names its own range.
TEST_F(GridEditTest, NumberTooLargeIsRefusedByTheCellsNameAndNothingChanges) {
    grid->setCurrentCell(2, 1);
    Type("1e999");
    Key(Qt::Key_Return);
    // The row is named by its title, which counts from 1, so row index 2 appears as No 3.
    EXPECT_EQ(platform.OnlyMessage(), "No 3 のfactorは -1.79769313486231E+308～1.79769313486231E+308 の範囲で入力してください。");
    EXPECT_TRUE(Box()->isVisible());
    EXPECT_EQ(Box()->text(), "1e999");
    EXPECT_EQ(grid->CellText(2, 1), "0.500");
    EXPECT_EQ(stored[2][0], -1);
    Key(Qt::Key_Escape);

    grid->SetColumnRule(2, {.Format = [](double v) { return QString::number(v, 'f', 1); },
                            .Store = [this](int row, double v) { stored[row][1] = v; },
                            .Declared = [](int) {
                                const std::string own = "value は ±1000 未満です。";
                                // Both messages are the same text, so the test does not depend on
                                // which of the two is chosen.
                                return NumberBoxDeclaration{"value", FieldRange{.Low = -1000, .High = 1000}, own, own};
                            }});
    for (const char* typed : {"-1e999", "１ｅ９９９"}) {
        SCOPED_TRACE(typed);
        platform.Messages.clear();
        grid->setCurrentCell(4, 2);
        for (const QChar c : QString::fromUtf8(typed)) {
            // The key code says nothing here and the character is in the event's text, so the edit
            // must start from the text.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(Focus(), &press);
        }
        Key(Qt::Key_Return);
        EXPECT_EQ(platform.OnlyMessage(), "value は ±1000 未満です。");
        EXPECT_EQ(stored[4][1], -1);
        Key(Qt::Key_Escape);
    }
}

TEST_F(GridEditTest, TypedCharactersEditTheForcedColumnOtherKeysTheCurrentOne) {
    grid->SetKeyPressColumn(2);
    struct Case {
        const char* name;
        Qt::Key key;
        int column;
    } cases[] = {
        {"a digit", Qt::Key_4, 2},        {"Enter", Qt::Key_Return, 2}, {"Backspace", Qt::Key_Backspace, 2},
        {"F2", Qt::Key_F2, 0},            {"Delete", Qt::Key_Delete, 0},
    };
    for (const Case& c : cases) {
        grid->setFocus();
        // Column 0 differs from the forced column 2, so EditCol shows which of the two a key
        // chose.
        grid->setCurrentCell(4, 0);
        Key(c.key);
        ASSERT_TRUE(Box()->isVisible()) << c.name;
        EXPECT_EQ(grid->EditRow(), 4) << c.name;
        EXPECT_EQ(grid->EditCol(), c.column) << c.name;
        Key(Qt::Key_Escape);
    }
    grid->setCurrentCell(6, 1);
    Type("9");
    Key(Qt::Key_Return);
    EXPECT_EQ(stored[6][1], 9) << "stored in the forced column";
    EXPECT_EQ(grid->CellText(6, 2), "9.0");
}

TEST_F(GridEditTest, AColumnCanRefuseATextWithoutANumber) {
    grid->SetColumnRule(2, {[](double v) { return QString::number(v, 'f', 1); },
                            [this](int row, double v) { stored[row][1] = v; },
                            "数値を入力してください。", MsgIcon::Exclamation});
    grid->SetCellText(3, 2, "1.5");
    struct Case {
        const char* name;
        const char* typed;
    } cases[] = {{"letters", "abc"}, {"a lone sign", "-"}, {"nothing", ""}};
    for (const Case& c : cases) {
        platform.Messages.clear();
        grid->setFocus();
        grid->setCurrentCell(3, 2);
        // Opens an empty box first, because the case with nothing typed sends no key of its own.
        Key(Qt::Key_Delete);
        Type(c.typed);
        Key(Qt::Key_Return);
        ASSERT_EQ(platform.Messages.size(), 1u) << c.name;
        EXPECT_EQ(platform.Messages[0].Text, "数値を入力してください。");
        EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Exclamation);
        EXPECT_EQ(grid->CellText(3, 2), "1.5") << c.name;
        EXPECT_EQ(stored[3][1], -1) << c.name;
        EXPECT_TRUE(Box()->isVisible()) << c.name;
        EXPECT_EQ(Focus(), Box()) << c.name << ": open for a correction";
        EXPECT_FALSE(grid->FinishEdit()) << c.name;
        EXPECT_EQ(platform.Messages.size(), 2u) << c.name << ": the window's OK is told again";
        EXPECT_EQ(Focus(), Box()) << c.name;
        Key(Qt::Key_Escape);
    }
    // Corrected in the open box.
    grid->setCurrentCell(3, 2);
    Type("x");
    Key(Qt::Key_Down);
    EXPECT_EQ(grid->currentRow(), 3) << "a refused edit does not move on";
    // Goes to the box that is still open and erases the "x", so the text becomes "2.5" and not
    // "x2.5".
    Key(Qt::Key_Backspace);
    Type("2.5");
    Key(Qt::Key_Return);
    EXPECT_EQ(stored[3][1], 2.5);
    EXPECT_EQ(grid->CellText(3, 2), "2.5");
}

// A click on a button while the box holds a refused text: the box loses the
// focus to the button, which tells the refusal if it asks for the edit to
// finish (an OK), once per click, and says nothing if it does not (a
// Cancel).  A click on another cell tells it at once.
TEST_F(GridEditTest, EachClickOnAButtonTellsARefusalOnce) {
    grid->SetColumnRule(2, {[](double v) { return QString::number(v, 'f', 1); },
                            [this](int row, double v) { stored[row][1] = v; }, "数値を入力してください。"});
    int finishes = 0;
    // The handler refers to a local and stays connected until the button is destroyed, so `other`
    // must not be clicked after this test's body ends.
    QObject::connect(other, &QPushButton::clicked, [&] {
        ++finishes;
        EXPECT_FALSE(grid->FinishEdit());
    });
    grid->setCurrentCell(4, 2);
    Type("abc");
    for (int click = 1; click <= 3; ++click) {
        QTest::mouseClick(other, Qt::LeftButton);
        // Lets queued events run before the count, so that a message told twice or a late change
        // of focus would show.
        QApplication::processEvents();
        EXPECT_EQ(finishes, click);
        EXPECT_EQ(platform.Messages.size(), static_cast<std::size_t>(click)) << "click " << click;
        EXPECT_EQ(Focus(), Box()) << "click " << click;
        EXPECT_EQ(Box()->text(), "abc");
    }
    // Without a click in between, OK by a menu item finishes the edit alone.
    EXPECT_FALSE(grid->FinishEdit());
    EXPECT_EQ(platform.Messages.size(), 4u) << "told";
    // A button that does not finish the edit: nothing told, the box kept.
    QPushButton cancel("cancel", grid->window());
    cancel.setGeometry(0, 0, 60, 24);
    cancel.show();
    QTest::mouseClick(&cancel, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(platform.Messages.size(), 4u);
    EXPECT_EQ(Focus(), Box());
    // Another cell clicked: told, and the box stays over its own cell.
    const QRect target = grid->visualRect(grid->model()->index(1, 1));
    ASSERT_TRUE(grid->viewport()->rect().contains(target.center()));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, target.center());
    QApplication::processEvents();
    EXPECT_EQ(platform.Messages.size(), 5u);
    EXPECT_EQ(grid->EditRow(), 4);
    EXPECT_EQ(Focus(), Box());
    Key(Qt::Key_Escape);
    EXPECT_TRUE(grid->FinishEdit());
    EXPECT_EQ(stored[4][1], -1);
}

// Tab and Shift+Tab walk the editable columns (1 and 2 here; 0 is
// read-only) row by row, on the grid and from the box, and stay inside.
TEST_F(GridEditTest, TabWalksTheEditableCellsAndNeverLeavesTheGrid) {
    struct Case {
        const char* name;
        int row, column;     // the current cell before the key
        bool editing;        // a digit typed first, so the key leaves the box
        Qt::Key key;
        // Going backwards is tried in both forms, as Key_Tab with Shift and as Key_Backtab.
        Qt::KeyboardModifiers modifiers;
        int toRow, toColumn;
    } cases[] = {
        {"Tab", 3, 1, false, Qt::Key_Tab, Qt::NoModifier, 3, 2},
        {"Tab at the row's end", 3, 2, false, Qt::Key_Tab, Qt::NoModifier, 4, 1},
        {"Tab from a read-only cell", 3, 0, false, Qt::Key_Tab, Qt::NoModifier, 3, 1},
        {"Shift+Tab", 3, 2, false, Qt::Key_Tab, Qt::ShiftModifier, 3, 1},
        {"Backtab at the row's start", 3, 1, false, Qt::Key_Backtab, Qt::ShiftModifier, 2, 2},
        {"Tab on the last cell stays", 29, 2, false, Qt::Key_Tab, Qt::NoModifier, 29, 2},
        {"Shift+Tab on the first cell stays", 0, 1, false, Qt::Key_Backtab, Qt::ShiftModifier, 0, 1},
        {"Tab from the box commits and moves", 5, 1, true, Qt::Key_Tab, Qt::NoModifier, 5, 2},
        {"Shift+Tab from the box", 5, 1, true, Qt::Key_Backtab, Qt::ShiftModifier, 4, 2},
    };
    for (const Case& c : cases) {
        grid->setFocus();
        grid->setCurrentCell(c.row, c.column);
        if (c.editing) Type("9");
        QTest::keyClick(Focus(), c.key, c.modifiers);
        EXPECT_EQ(grid->currentRow(), c.toRow) << c.name;
        EXPECT_EQ(grid->currentColumn(), c.toColumn) << c.name;
        EXPECT_EQ(Focus(), grid) << c.name;
        EXPECT_FALSE(Box()->isVisible()) << c.name;
        if (c.editing) {
            // Index 0 fits because both editing cases start in column 1.
            EXPECT_EQ(stored[c.row][0], 9) << c.name;
        }
    }
    EXPECT_TRUE(platform.Messages.empty());
}

// A refused text holds the box where it is on Tab, as on Down.
TEST_F(GridEditTest, TabFromARefusedBoxStays) {
    grid->SetColumnRule(2, {[](double v) { return QString::number(v, 'f', 1); },
                            [this](int row, double v) { stored[row][1] = v; }, "数値を入力してください。"});
    grid->setCurrentCell(6, 2);
    Type("x");
    Key(Qt::Key_Tab);
    // One message, although Tab both asks for a commit and would take the focus from the box.
    EXPECT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(grid->currentRow(), 6);
    EXPECT_EQ(grid->currentColumn(), 2);
    EXPECT_EQ(Focus(), Box());
    Key(Qt::Key_Escape);
}

TEST_F(GridEditTest, FullWidthTypingReadsAsItsNumber) {
    grid->setCurrentCell(8, 2);
    // Characters of an input method, one key event each.
    for (const QChar c : QString::fromUtf8("－３．５")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(Focus(), &press);
    }
    // The box keeps the characters as typed; they become -3.5 at the commit.
    EXPECT_EQ(Box()->text(), QString::fromUtf8("－３．５"));
    Key(Qt::Key_Return);
    EXPECT_EQ(stored[8][1], -3.5);
    EXPECT_EQ(grid->CellText(8, 2), "-3.5");
}

TEST_F(GridEditTest, ShapeAndSizes) {
    EXPECT_EQ(grid->rowCount(), 30);
    EXPECT_EQ(grid->columnCount(), 3);
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "factor");
    EXPECT_EQ(grid->verticalHeaderItem(0)->text(), " 1");
    EXPECT_EQ(grid->item(0, 1)->textAlignment(), Qt::AlignCenter);
    // The table's own cell editor must stay off, since edits go through the grid's box.
    EXPECT_FALSE(grid->item(0, 1)->flags() & Qt::ItemIsEditable);
    // A twip is 1/1440 of an inch, so 1440 of them span as many pixels as the screen has per
    // logical inch.
    EXPECT_EQ(GridEdit::TwipsToPixels(grid, 1440), grid->logicalDpiX());
    grid->SetColumnWidthTwips(1, 1200);
    EXPECT_EQ(grid->columnWidth(1), GridEdit::TwipsToPixels(grid, 1200));
    // 15 twips are one pixel at 96 dpi, far narrower than the title, so the column must come out
    // wider than asked.
    grid->SetColumnWidthTwips(2, 15);
    EXPECT_GT(grid->columnWidth(2), grid->fontMetrics().horizontalAdvance("value")) << "a title is never cut";
}

}  // namespace
