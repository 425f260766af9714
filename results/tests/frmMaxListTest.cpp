// The extreme list offscreen, opened from the result window's step menu.
#include "ResultProject.h"
#include "platform/ReadOnlyTable.h"
#include "platform/testing/QtTestApp.h"
#include "platform/testing/Shots.h"
#include "results/Pic.h"
#include "results/frmMaxList.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {


// The fixture opens a result window whose list factory it supplies itself, so a test can drive the
// list through the real menu and still hold a pointer to it. Both windows are held by QPointer,
// which turns null once Qt destroys the object; the tests read that as "closed".
class MaxListWindowTest : public ResultProjectTest {
protected:
    static void SetUpTestSuite() { TestApplication(); }
    // A test that closed the window itself leaves pic null here, and deleting null does nothing.
    void TearDown() override { delete pic.data(); }

    // The project files and the display mode must be in place before Pic is constructed, so this
    // order matters.
    void Open(const char* word) {
        WriteAll();
        Data.DisplayMode = word;
        PicCompanions companions;
        companions.MaxList = [this](Pic& owner) {
            // Counting constructions lets a test tell a list that was brought forward again from
            // one that was built anew.
            ++built;
            return list = new frmMaxList(owner, platform);
        };
        pic = new Pic(Data, platform, companions);
        // Closing the window now also deletes it, which is what lets pic become null after
        // pic->close().
        pic->setAttribute(Qt::WA_DeleteOnClose);
        pic->show();
        Settle();
    }
    void Choose(const char* item) {
        QAction* action = pic->Item(item);
        // A failed ASSERT leaves this helper but not the test that called it, so the tests check
        // list again after choosing an item.
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
        Settle();
    }
    QAction* ListItem(const char* name) const {
        for (QAction* action : list->menuBar()->actions())
            if (action->objectName() == name) return action;
        // A null result is not checked by the callers, which trigger the action directly; the name
        // has to be one on the menu bar.
        return nullptr;
    }
    void Click(const char* button) {
        auto* b = list->findChild<QPushButton*>(button);
        ASSERT_NE(b, nullptr) << button;
        b->click();
        Settle();
    }

    QPointer<Pic> pic;
    QPointer<frmMaxList> list;
    int built = 0;
};

TEST_F(MaxListWindowTest, TheStressListOfTheStrip) {
    Open("FEMStressColor");
    Choose("mnuStepMaxStress");
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->windowTitle(), "全期間を通じての最大応力 - p");
    ReadOnlyTable& grid = *list->Grid();
    // The five columns beside a vertical scroll bar, none behind a
    // horizontal one: the window widens to them.
    int columns = 0;
    for (int c = 0; c < 5; ++c) columns += grid.columnWidth(c);
    // The frame counts twice, left and right. The scroll bar's size hint is used, so its width is
    // reserved whether or not it is showing.
    EXPECT_LE(columns + grid.verticalScrollBar()->sizeHint().width() + 2 * grid.frameWidth(), grid.width());
    EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
    EXPECT_GE(list->centralWidget()->width(), grid.geometry().right());
    EXPECT_GE(list->centralWidget()->width(), frmMaxList::ClientWidth);
    EXPECT_EQ(list->centralWidget()->height(), frmMaxList::ClientHeight);
    const int nodes = pic->View().MaxListNodeCount;
    ASSERT_GT(nodes, 2);
    EXPECT_EQ(grid.Model().rowCount(), nodes);
    ASSERT_EQ(grid.Model().columnCount(), 5);
    EXPECT_EQ(grid.Model().headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "時間 (day)");
    // Rows count from 0 and nodes from 1, so row 6 holds node 7; the leading blank is the place of
    // the sign.
    EXPECT_EQ(grid.CellText(6, 0), " 7");
    EXPECT_EQ(grid.CellText(0, 1), "0.75");  // 0.5 + 0.25 x node 1
    EXPECT_GE(grid.columnWidth(0), 100);
    // Stress grows with the node: the last node is marked, in column 1.
    EXPECT_EQ(grid.currentIndex().row(), nodes - 1);
    EXPECT_EQ(grid.currentIndex().column(), 1);
    QStringList bar;
    for (QAction* action : list->menuBar()->actions()) bar << action->text();
    EXPECT_EQ(bar, (QStringList{"ヘルプ", "終了"}));
    Shot(list, "max_list_stress");

    // "分布の表示" draws the all-period picture of the mode even after the
    // step selection emptied MaxViewKind, and the list stays.
    Data.MaxViewKind.clear();
    // The count is taken just before the click, so that pictures drawn while opening do not matter
    // and the click must add exactly one.
    const int drawn = pic->DrawingCount();
    Click("cmdDraw");
    EXPECT_EQ(pic->DrawingCount(), drawn + 1);
    EXPECT_EQ(list->Content().Drawer, ResultDrawer::MaxStressF);
    EXPECT_TRUE(list->isVisible());
    // The button draws the picture without storing its kind: the emptied MaxViewKind stays empty.
    EXPECT_EQ(Data.MaxViewKind, "");

    // Chosen again: brought forward as it is.
    grid.setCurrentIndex(grid.Model().index(0, 0));
    Choose("mnuStepMaxStress");
    EXPECT_EQ(built, 1);
    EXPECT_EQ(grid.currentIndex().row(), 0);

    // Closing the result window closes the list.
    pic->close();
    Settle();
    // Either outcome counts as closed, a deleted list or a hidden one; the null test comes first
    // so that a deleted list is not dereferenced.
    EXPECT_TRUE(list.isNull() || !list->isVisible());
}

TEST_F(MaxListWindowTest, TheCrackListMarksTheSmallestIndex) {
    Open("FEMCrackIndex");
    Choose("mnuStepMinCrackIndex");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->windowTitle(), "全期間を通じての最小ひび割れ指数 - p");
    EXPECT_EQ(list->Grid()->Model().headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), "時間(day)");
    EXPECT_EQ(list->Grid()->currentIndex().row(), 0);  // node 1
    EXPECT_EQ(list->Grid()->currentIndex().column(), 3);
    Shot(list, "max_list_crack");
}

TEST_F(MaxListWindowTest, HelpEndAndCloseBuildAgain) {
    Open("FEMThermalColor");
    Choose("mnuStepMaxTemp");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Grid()->Model().columnCount(), 3);
    ListItem("mnuHelp")->trigger();
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].Text,
              "全期間を通じての最高温度、最大応力、最小ひび割れ指数を表示します。\r\r\r"
              "経過材齢は、第１リフト打ち込みから最大値あるいは最小値が発生するまでの経過材齢です。\r\r"
              "「分布の表示」を選択すると最大値あるいは最小値の分布が表示されます。");
    EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::None);
    EXPECT_EQ(platform.Messages[0].Title, "");

    // The spelling is that of the stored word. It is set here to show that leaving by the menu
    // does not touch it.
    Data.MaxViewKind = "Temparature";
    ListItem("mnuEnd")->trigger();
    Settle();
    EXPECT_TRUE(list.isNull());
    EXPECT_EQ(Data.MaxViewKind, "Temparature");
    Choose("mnuStepMaxTemp");
    ASSERT_TRUE(list);
    Click("cmdCancel");
    EXPECT_TRUE(list.isNull());
    // One build for each opening: the first list was destroyed by its end item, so the second
    // choice had to construct another.
    EXPECT_EQ(built, 2);
    EXPECT_TRUE(pic->isVisible());
}

TEST_F(MaxListWindowTest, AMissingExtremeFileListsTheHeaderRowOnly) {
    WriteAll();
    // The file is removed after WriteAll and before the window exists. Open cannot be used here,
    // because it would write the whole project again.
    Remove(".fmx");
    Data.DisplayMode = "FEMStressColor";
    PicCompanions companions;
    companions.MaxList = [this](Pic& owner) { return list = new frmMaxList(owner, platform); };
    pic = new Pic(Data, platform, companions);
    pic->show();
    Settle();
    Choose("mnuStepMaxStress");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Grid()->Model().rowCount(), 0);
    // With no rows there is no extreme to mark, so the current index has to be invalid rather than
    // row 0.
    EXPECT_FALSE(list->Grid()->currentIndex().isValid());
}

}  // namespace

// The keyboard of the list, which has nothing to accept: Enter presses the
// button it is typed on, and nothing in the list itself; Esc is "閉じる".
TEST_F(MaxListWindowTest, EnterPressesTheButtonItIsOnAndEscCloses) {
    Open("FEMStressColor");
    Choose("mnuStepMaxStress");
    ASSERT_TRUE(list);
    list->activateWindow();
    // Key presses depend on focus, and focus needs an active window, hence the wait before any key
    // is sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    auto* draw = list->findChild<QPushButton*>("cmdDraw");
    draw->setFocus(Qt::TabFocusReason);
    const int drawn = pic->DrawingCount();
    QTest::keyClick(draw, Qt::Key_Return);
    Settle();
    EXPECT_EQ(pic->DrawingCount(), drawn + 1);
    ASSERT_TRUE(list && list->isVisible());
    ReadOnlyTable* grid = list->Grid();
    grid->setFocus(Qt::TabFocusReason);
    QTest::keyClick(grid, Qt::Key_Return);
    Settle();
    // Still one more than at the start: Enter in the grid added no picture to the one drawn by the
    // button.
    EXPECT_EQ(pic->DrawingCount(), drawn + 1);
    ASSERT_TRUE(list && list->isVisible());
    QTest::keyClick(grid, Qt::Key_Escape);
    Settle();
    EXPECT_TRUE(list.isNull());
    EXPECT_TRUE(pic->isVisible());
}
