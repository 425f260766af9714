// The mesh window driven through the mouse and its menus, on the two-block
// mesh of BoundaryDriver.h:
//
//   y 3600   9 -- 10 -- 11 -- 12 -- 17 -- 18
//            | e4  | e5  | e6  | e9  | e10 |
//   y 1800   5 --  6 --  7 --  8 -- 15 -- 16
//            | e1  | e2  | e3  | e7  | e8  |
//   y    0   1 --  2 --  3 --  4 -- 13 -- 14
//           x 0  1800  3600  5400  7200  9000
#include "BoundaryDriver.h"

#include "editor/frmInitialTemp.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using frmBoundaryTest = BoundaryTest;

const std::vector<int> kNoItems;

// "Show" holds no input: its pop-up is the zoom menu alone, a band selects
// nothing and "終了" closes the window without enabling anything.
TEST_F(frmBoundaryTest, ShowSelectsNothing) {
    Mesh(kTwoBlocks);
    Data.WorkFlow.AfterStartUp();
    Open("Show");
    EXPECT_EQ(window->windowTitle(), "有限要素メッシュの表示");
    EXPECT_EQ(PopupNames(), (std::vector<std::string>{"Line6", "mnuZoom"}));
    Drag(-500, -500, 9500, 4000);
    EXPECT_EQ(Flagged(Data.NodeInBand, Data.NodeCount), kNoItems);
    EXPECT_EQ(Flagged(Data.ElementInBand, Data.ElementCount), kNoItems);
    MenuCommand("mnuHelp");
    EXPECT_TRUE(platform.Messages.empty());
    Shot(window, "show-mode.png");
    MenuCommand("MeshEnd");
    ReleaseClosed();
    EXPECT_FALSE(windows.IsOpen("frmBoundary"));
    for (int i = 0; i < WorkFlowItemCount; ++i) {
        const auto item = static_cast<WorkFlowItem>(i);
        EXPECT_EQ(Data.WorkFlow.IsEnabled(item), item == WorkFlowItem::mnuThermalMesh || item == WorkFlowItem::mnuFEMMesh ||
                                                     item == WorkFlowItem::mnuCPMMesh)
            << WorkFlowItemName(item);
    }
}

// Two bands and the initial-temperature dialog, the second temperature typed
// in full width through an input method; "終了" writes ".ini" and enables
// the lift item.
TEST_F(frmBoundaryTest, InitialTempThroughTheMenus) {
    Mesh(kTwoBlocks);
    Data.WorkFlow.AfterStartUp();
    Open("InitialTemp");
    EXPECT_EQ(window->windowTitle(), "初期温度・温度固定境界の設定");
    EXPECT_EQ(PopupNames(), (std::vector<std::string>{"mnuInitialTemp", "Line1", "mnuInitialTempEdit", "Line6", "mnuZoom"}));

    // Corner to corner: the nodes on the band's edges are inside.
    Drag(0, 0, 1800, 3600);
    EXPECT_EQ(Flagged(Data.NodeInBand, Data.NodeCount), (std::vector<int>{1, 2, 5, 6, 9, 10}));
    Choose("mnuInitialTemp");
    auto* dialog = Dialog<frmInitialTemp>("frmInitialTemp");
    ASSERT_NE(dialog, nullptr);
    Fill(Control<QLineEdit>(dialog, "txtTemperature"), "20");
    Click(Control<QRadioButton>(dialog, "optYes"));
    Shot(dialog, "frmInitialTemp.png");
    Click(Control<QPushButton>(dialog, "cmdOK"));
    ReleaseClosed();
    EXPECT_EQ(Dialog("frmInitialTemp"), nullptr);

    // Dragged from upper right to lower left.
    Drag(9000, 3600, 7200, 0);
    EXPECT_EQ(Flagged(Data.NodeInBand, Data.NodeCount), (std::vector<int>{13, 14, 15, 16, 17, 18}));
    Shot(window, "initial-temp-band.png");
    Choose("mnuInitialTemp");
    dialog = Dialog<frmInitialTemp>("frmInitialTemp");
    ASSERT_NE(dialog, nullptr);
    Fill(Control<QLineEdit>(dialog, "txtTemperature"), "－３．５");
    Click(Control<QPushButton>(dialog, "cmdOK"));
    ReleaseClosed();
    EXPECT_TRUE(platform.Messages.empty());
    Shot(window, "initial-temp-picks.png");

    MenuCommand("MeshEnd");
    ReleaseClosed();
    EXPECT_FALSE(windows.IsOpen("frmBoundary"));
    EXPECT_TRUE(Data.WorkFlow.IsEnabled(WorkFlowItem::mnuLift));
    std::string expected = "節点番号,初期温度,温度固定\r\n";
    const char* rows[] = {" 1 , 20 , 1 ",  " 2 , 20 , 1 ",  " 3 , 0 , 0 ",    " 4 , 0 , 0 ",    " 5 , 20 , 1 ",
                          " 6 , 20 , 1 ",  " 7 , 0 , 0 ",   " 8 , 0 , 0 ",    " 9 , 20 , 1 ",   " 10 , 20 , 1 ",
                          " 11 , 0 , 0 ",  " 12 , 0 , 0 ",  " 13 ,-3.5 , 0 ", " 14 ,-3.5 , 0 ", " 15 ,-3.5 , 0 ",
                          " 16 ,-3.5 , 0 ", " 17 ,-3.5 , 0 ", " 18 ,-3.5 , 0 "};
    for (const char* row : rows) expected += std::string(row) + "\r\n";
    EXPECT_EQ(File(".ini"), expected);
}

}  // namespace
