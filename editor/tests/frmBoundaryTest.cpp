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
#include "editor/frmMaterialInput.h"
#include "schedule/frmLift.h"
#include "stress/frmFixedCondition.h"
#include "stress/frmStressMaterialInput.h"
#include "thermal/frmHeatGeneration.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>
#include <fstream>
#include <map>

namespace {

using frmBoundaryTest = BoundaryTest;

// A typed empty list, so that EXPECT_EQ can compare it with the result of Flagged and print both
// on failure.
const std::vector<int> kNoItems;

// The help boxes of each mode, as the documentation of the program gives them.
const std::map<std::string, std::vector<std::string>> kHelp = {
    {"InitialTemp", {
        "初期温度・温度固定境界の設定を行います。\r\r\r①マウスの左ボタンを押しながら領域を選択してください。\r\r②マウスの右ボタンを押して、「初期温度・温度固定境界設定」を選択してください。\r\r③選択した節点の初期温度を入力してください。\r\r④温度固定境界の場合は、Yesをチェックしてください。\r\r\r\r入力値の確認と修正を行うには、Microsoft Excelがインスト－ルされている必要があります。\r\r\r①マウスの右ボタンを押して、「入力値の確認と修正」を選んでください。\r\r②Excelが立ち上がるので、Excel上で確認および修正を行ってください。\r　節点ごとに初期温度、温度固定境界かどうか（1:温度固定境界、0:温度固定境界ではない）が表示されます。\r\r③終了を選択してください。デ－タを修正した場合には、保存するかどうか聞いてきます。",
    }},
    {"Lift", {
        "打設リフトの設定を行います。\r\r①マウスの左ボタンを押しながら岩盤や既設コンクリ－ト、１回に打設するコンクリ－トのリフトを選択してください。\r\r②マウスの右ボタンを押して、「打設リフトの設定」を選択してください。\r\r③リフトの詳細を設定します。\r\r　(1)まず始めにリフト番号を設定します。\r　　 既設コンクリ－トや岩盤、地盤などの非発熱体のリフト番号は、０（ゼロ）を入力してください。\r　　 リフト番号は、打設順に順番に付けてください。\r\r　(2)次に発熱体か非発熱体かを選択します。発熱体の場合には以下の項目を入力します。\r\r　(3)コンクリ－トの打設日を入力します。\r\r　(4)使用するセメントを選択します。セメントのリストに使用するセメントがない場合には「マニュアル入力」を選択します。\r　　 セメントのリストに使用するセメントがない場合には「マニュアル入力」を選択し、断熱温度上昇特性を直接入力します。\r\r　(5)単位セメント量を選択します。リストにない場合は、直接数値で入力することもできます。\r\r　(6)打ち込み温度を選択します。リストにない場合は、直接数値で入力することもできます。\r\r　(7)終局断熱温度上昇量、温度上昇速度に関する定数が計算されます。",
        "入力値の確認と修正を行うには、Microsoft Excelがインスト－ルされている必要があります。\r\r\r①マウスの右ボタンを押して、「入力値の確認と修正」を選んでください。\r\r②Excelが立ち上がるので、Excel上で確認および修正を行ってください。\r　要素ごとにリフト番号が表示されます。\r\r③終了を選択してください。デ－タを書き換えた場合には、保存するかどうか聞いてきます。",
    }},
    {"ThermalMaterial", {
        "材料特性値を設定します。\r\r\r①マウスの左ボタンを押しながら領域を選択してください。\r\r②マウスの右ボタンを押して、「材料特性値の設定」を選択してください。\r\r③熱伝導率、密度、比熱を入力します。。\r\r④入力が終わったら「OK」ボタンを押して、次の領域を選択してください。\r\r\r\r入力値の確認と修正を行うには、Microsoft Excelがインスト－ルされている必要があります。\r\r\r①マウスの右ボタンを押して、「入力値の確認と修正」を選んでください。\r\r②Excelが立ち上がるので、Excel上で確認および修正を行ってください。\r　要素ごとに熱伝導率、密度、比熱が表示されます。\r\r③終了を選択してください。デ－タを修正した場合には、保存するかどうか聞いてきます。",
    }},
    {"Show", {}}, {"Fix", {}}, {"StressMaterial", {}},
};

// "Show" holds no input: its pop-up is the zoom menu alone, a band selects
// nothing and "終了" closes the window without enabling anything.
TEST_F(frmBoundaryTest, ShowSelectsNothing) {
    Mesh(kTwoBlocks);
    // Puts the menu items into their state after start-up, from which the test can see what "終了"
    // enables.
    Data.WorkFlow.AfterStartUp();
    Open("Show");
    EXPECT_EQ(window->windowTitle(), "有限要素メッシュの表示");
    EXPECT_EQ(PopupNames(), (std::vector<std::string>{"Line6", "mnuZoom"}));
    // The band goes round the whole mesh with a margin, so any selection at all would show up as
    // all nodes or all elements.
    Drag(-500, -500, 9500, 4000);
    EXPECT_EQ(Flagged(Data.NodeInBand, Data.NodeCount), kNoItems);
    EXPECT_EQ(Flagged(Data.ElementInBand, Data.ElementCount), kNoItems);
    MenuCommand("mnuHelp");
    EXPECT_TRUE(platform.Messages.empty());
    Shot(window, "show-mode.png");
    MenuCommand("MeshEnd");
    // Called after each close and before the test asks whether a window or dialog is still there.
    ReleaseClosed();
    EXPECT_FALSE(windows.IsOpen("frmBoundary"));
    // Goes through every work-flow item, so an item enabled by mistake is reported by name. Only
    // the three mesh items may be on.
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
    // The band's corners are nodes 1 and 10. Everything on x = 0 and x = 1800 counts, over all
    // three rows.
    EXPECT_EQ(Flagged(Data.NodeInBand, Data.NodeCount), (std::vector<int>{1, 2, 5, 6, 9, 10}));
    Choose("mnuInitialTemp");
    auto* dialog = Dialog<frmInitialTemp>("frmInitialTemp");
    ASSERT_NE(dialog, nullptr);
    Fill(Control<QLineEdit>(dialog, "txtTemperature"), "20");
    // "Yes" makes the nodes fixed. It shows as the 1 in the last column of the file.
    Click(Control<QRadioButton>(dialog, "optYes"));
    Shot(dialog, "frmInitialTemp.png");
    Click(Control<QPushButton>(dialog, "cmdOK"));
    ReleaseClosed();
    EXPECT_EQ(Dialog("frmInitialTemp"), nullptr);

    // Dragged from upper right to lower left.
    Drag(9000, 3600, 7200, 0);
    // The same rule holds with the corners swapped: both columns of the right-hand block, x = 7200
    // and 9000.
    EXPECT_EQ(Flagged(Data.NodeInBand, Data.NodeCount), (std::vector<int>{13, 14, 15, 16, 17, 18}));
    Shot(window, "initial-temp-band.png");
    Choose("mnuInitialTemp");
    dialog = Dialog<frmInitialTemp>("frmInitialTemp");
    ASSERT_NE(dialog, nullptr);
    // The full-width sign, digits and point must be read as -3.5. No radio button is clicked this
    // time, and the file shows 0, so a new dialog starts with "not fixed".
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
    // Nodes 3, 4, 7, 8, 11 and 12 were in neither band and keep 0 and 0. In rows 13 to 18 the
    // minus sign stands where the other numbers have a blank.
    const char* rows[] = {" 1 , 20 , 1 ",  " 2 , 20 , 1 ",  " 3 , 0 , 0 ",    " 4 , 0 , 0 ",    " 5 , 20 , 1 ",
                          " 6 , 20 , 1 ",  " 7 , 0 , 0 ",   " 8 , 0 , 0 ",    " 9 , 20 , 1 ",   " 10 , 20 , 1 ",
                          " 11 , 0 , 0 ",  " 12 , 0 , 0 ",  " 13 ,-3.5 , 0 ", " 14 ,-3.5 , 0 ", " 15 ,-3.5 , 0 ",
                          " 16 ,-3.5 , 0 ", " 17 ,-3.5 , 0 ", " 18 ,-3.5 , 0 "};
    for (const char* row : rows) expected += std::string(row) + "\r\n";
    EXPECT_EQ(File(".ini"), expected);
}

TEST_F(frmBoundaryTest, EachModeHasItsCaptionPopUpAndHelp) {
    struct Case {
        const char* mode;
        const char* caption;
        std::vector<std::string> popup;
    } cases[] = {
        {"InitialTemp", "初期温度・温度固定境界の設定", {"mnuInitialTemp", "Line1", "mnuInitialTempEdit", "Line6", "mnuZoom"}},
        {"Lift", "打設リフトの設定", {"mnuLift", "Line2", "mnuLiftEdit1", "mnuLiftEdit2", "Line6", "mnuZoom"}},
        {"ThermalMaterial", "材料特性値（温度解析）の設定", {"mnuMaterial", "Line3", "mnuMaterialEdit", "Line6", "mnuZoom"}},
        {"Show", "有限要素メッシュの表示", {"Line6", "mnuZoom"}},
        {"Fix", "固定条件の設定", {"mnuFix", "Line4", "mnuFixEdit", "Line6", "mnuZoom"}},
        {"StressMaterial", "材料特性値（応力解析）の設定", {"mnuStressMaterial", "Line5", "mnuStressMaterialEdit", "Line6", "mnuZoom"}},
    };
    // Looked up by object name. A name not listed here makes at() throw, so an unexpected item
    // fails the test.
    const std::map<std::string, std::string> captions = {
        {"mnuInitialTemp", "初期温度・温度固定境界の入力"}, {"mnuInitialTempEdit", "入力値の確認と修正"},
        {"mnuLift", "打設リフトの設定"}, {"mnuLiftEdit1", "入力値の確認と修正（リフト番号）"},
        {"mnuLiftEdit2", "入力値の確認と修正（リフト設定）"}, {"mnuMaterial", "材料特性値の設定"},
        {"mnuMaterialEdit", "入力値の確認と修正"}, {"mnuFix", "固定条件の設定"}, {"mnuFixEdit", "入力値の確認と修正"},
        {"mnuStressMaterial", "材料特性値の設定"}, {"mnuStressMaterialEdit", "入力値の確認と修正"}, {"mnuZoom", "ズ－ム"}};
    Mesh(kTwoBlocks);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Open(c.mode);
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.caption));
        // Twice: the second right click shows the same items.
        EXPECT_EQ(PopupNames(), c.popup);
        // The second right click, whose menu is kept this time so that the captions can be read.
        QMenu* popup = RightClick();
        ASSERT_EQ(popup->actions().size(), static_cast<qsizetype>(c.popup.size()));
        for (QAction* action : popup->actions()) {
            // The item with a submenu is the zoom menu and is looked up under that name.
            // Separators have no caption to compare and are skipped.
            const std::string name = action->menu() ? "mnuZoom" : action->objectName().toStdString();
            if (action->isSeparator()) continue;
            EXPECT_EQ(action->text().toStdString(), captions.at(name)) << name;
        }
        popup->hide();
        // Emptied first, so that only the help boxes are compared. Their number and order count
        // too: the lift mode shows two, three of the modes show none.
        platform.Messages.clear();
        MenuCommand("mnuHelp");
        EXPECT_EQ(platform.MessageTexts(), kHelp.at(c.mode));
        for (const ShownMessage& m : platform.Messages) {
            EXPECT_EQ(m.Icon, MsgIcon::None);
            EXPECT_EQ(m.Title, "");
        }
        platform.Messages.clear();
        // The items without a table do nothing.
        for (const char* inert : {"mnuFixEdit", "mnuStressMaterialEdit"})
            if (std::find(c.popup.begin(), c.popup.end(), inert) != c.popup.end()) {
                // These items may neither report an error nor hand a file to the spreadsheet.
                Choose(inert);
                EXPECT_TRUE(platform.Messages.empty());
                EXPECT_TRUE(platform.SpreadsheetOpened.empty());
            }
        // Closed so that the next round opens the window afresh in its own mode.
        window->close();
        ReleaseClosed();
    }
}

// The band cases through the mouse: a node on the band's edge is inside; a
// reversed drag selects the same; an element with three of its nodes inside
// is not selected; a node of no enclosed element is flagged only as a node;
// a click without a drag empties the selection.
TEST_F(frmBoundaryTest, BandCasesThroughTheMouse) {
    Mesh(kTwoBlocks);
    // Node 18 raised out of the rectangle: element 10 keeps three nodes in
    // the band of the right-hand block.
    Data.NodeY(18) = 4500;
    Open("ThermalMaterial");
    Drag(7200, 0, 9000, 3600);
    // Element 8 has all four nodes inside. Element 10 has lost node 18, now at y = 4500 and above
    // the band.
    EXPECT_EQ(Flagged(Data.ElementInBand, Data.ElementCount), (std::vector<int>{8}));
    Drag(9000, 3600, 7200, 0);
    EXPECT_EQ(Flagged(Data.ElementInBand, Data.ElementCount), (std::vector<int>{8}));
    // The band reaches 600 to each side of (3600, 1800) and meets no other node.
    Drag(3000, 1200, 4200, 2400);
    EXPECT_EQ(Flagged(Data.ElementInBand, Data.ElementCount), kNoItems) << "node 7 alone";
    Drag(0, 0, 3600, 1800);
    EXPECT_EQ(Flagged(Data.ElementInBand, Data.ElementCount), (std::vector<int>{1, 2}));
    const Color yellow = Rgb(255, 255, 0);
    // The point (900, 0) is the middle of element 1's bottom side and (900, 1800) of its top side,
    // away from the nodes.
    EXPECT_EQ(At(900, 0), yellow) << "the sides of a selected element";
    // A redraw (a resize) draws the selection again.
    window->resize(window->size() + QSize(40, 30));
    // The resize and the redraw arrive as events, so these have to be handled before the colours
    // are read again.
    QTest::qWait(5);
    ProcessEvents();
    EXPECT_EQ(At(900, 0), yellow);
    EXPECT_EQ(At(900, 1800), yellow);
    // The point is the middle of element 3. Even a click inside an element selects nothing and
    // takes the earlier selection away.
    ClickAt(4500, 900);
    EXPECT_EQ(Flagged(Data.ElementInBand, Data.ElementCount), kNoItems);
    EXPECT_NE(At(900, 0), yellow);
    window->close();
    ReleaseClosed();

    Open("InitialTemp");
    Drag(3000, 1200, 4200, 2400);
    EXPECT_EQ(Flagged(Data.NodeInBand, Data.NodeCount), (std::vector<int>{7}));
    EXPECT_EQ(At(3600, 1800), yellow) << "the disc of a selected node";
    // Dragged from upper right to lower left. Node 18 would be the sixth in this band, but it was
    // raised to y = 4500.
    Drag(9000, 3600, 5400, 1800);
    EXPECT_EQ(Flagged(Data.NodeInBand, Data.NodeCount), (std::vector<int>{8, 12, 15, 16, 17}));
    ClickAt(4500, 900);
    EXPECT_EQ(Flagged(Data.NodeInBand, Data.NodeCount), kNoItems);
}

// Lifts: two lifts with their dates, the proposals of ordinary cement at
// 300 kg/m3 and 15 °C, a composite-model lift that opens the composition
// dialog; "終了" writes the three lift files.
TEST_F(frmBoundaryTest, LiftsThroughTheMenus) {
    Mesh(kTwoBlocks);
    Data.WorkFlow.AfterStartUp();
    Open("Lift");
    Drag(0, 0, 5400, 1800);
    EXPECT_EQ(Flagged(Data.ElementInBand, Data.ElementCount), (std::vector<int>{1, 2, 3}));
    Choose("mnuLift");
    auto* lift = Dialog<frmLift>("frmLift");
    ASSERT_NE(lift, nullptr);
    EXPECT_EQ(lift->windowTitle(), "打設リフトの設定を行います。");
    // A new dialog starts without heat generation: Option2 is checked, and the date and the cement
    // frame are hidden.
    EXPECT_FALSE(Control<QGroupBox>(lift, "Frame1")->isVisible());
    EXPECT_FALSE(Control<QDateEdit>(lift, "DTPicker1")->isVisible());
    EXPECT_TRUE(Control<QRadioButton>(lift, "Option2")->isChecked());
    auto* liftNo = Control<QComboBox>(lift, "cboLiftNo");
    ASSERT_EQ(liftNo->count(), 11);
    // The numbers are padded to two places, hence the blank before the 0. The eleven entries are
    // lifts 0 to 10, so the index equals the lift number.
    EXPECT_EQ(liftNo->itemText(0), " 0");
    EXPECT_EQ(liftNo->itemText(10), "10");
    liftNo->setCurrentIndex(1);
    // Qt emits activated only when the user chooses an entry, not for setCurrentIndex, so the test
    // emits it to make the dialog react.
    emit liftNo->activated(1);
    // Choosing a lift other than 0 turns heat generation on and brings up the fields that go with
    // it.
    EXPECT_TRUE(Control<QRadioButton>(lift, "Option1")->isChecked());
    EXPECT_TRUE(Control<QDateEdit>(lift, "DTPicker1")->isVisible());
    EXPECT_TRUE(Control<QComboBox>(lift, "cboCement")->isVisible());
    Control<QDateEdit>(lift, "DTPicker1")->setDate(QDate(2026, 4, 1));
    auto* cement = Control<QComboBox>(lift, "cboCement");
    cement->setCurrentIndex(0);
    emit cement->activated(0);
    // The proposals are worked out from cement, cement content and placing temperature together,
    // so they are read only after all three are set. They appear in the files' number format, with
    // a leading blank and no zero before the point.
    Fill(Control<QComboBox>(lift, "cboCementKG"), "300");
    Fill(Control<QComboBox>(lift, "cboConcreteTemp"), "15");
    EXPECT_EQ(Control<QLineEdit>(lift, "txtFinalTemp")->text(), " 46.5");
    EXPECT_EQ(Control<QLineEdit>(lift, "txtRiseRate")->text(), " .8445");
    Shot(lift, "frmLift.png");
    Click(Control<QPushButton>(lift, "cmdOK"));
    ReleaseClosed();
    EXPECT_EQ(Dialog("frmLift"), nullptr);

    Drag(0, 1800, 5400, 3600);
    Shot(window, "lift-mode.png");
    Choose("mnuLift");
    // The first dialog is gone, so the dialog and its controls are looked up again; the old
    // pointers must not be used.
    lift = Dialog<frmLift>("frmLift");
    ASSERT_NE(lift, nullptr);
    liftNo = Control<QComboBox>(lift, "cboLiftNo");
    liftNo->setCurrentIndex(2);
    emit liftNo->activated(2);
    Control<QDateEdit>(lift, "DTPicker1")->setDate(QDate(2026, 4, 10));
    Click(Control<QCheckBox>(lift, "Check1"));
    // The composite model takes its values from the composition dialog, so the frame with the
    // cement values disappears and that dialog opens at once.
    EXPECT_FALSE(Control<QGroupBox>(lift, "Frame1")->isVisible());
    auto* composition = Dialog<frmHeatGeneration>("frmHeatGeneration");
    ASSERT_NE(composition, nullptr);
    Shot(lift, "frmLift-composite.png");
    Shot(composition, "frmHeatGeneration.png");
    // The current lift is already 2 although OK has not been pressed, so the composition dialog
    // opens with the right lift.
    EXPECT_EQ(Data.CurrentLift, 2);
    // Cancelling the composition does not take back the check mark: the lift is still stored as
    // composite, with 999 in the four places.
    Click(Control<QPushButton>(composition, "cmdCancel"));
    Click(Control<QPushButton>(lift, "cmdOK"));
    ReleaseClosed();
    // The part after << is evaluated only when the expectation fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();

    MenuCommand("MeshEnd");
    ReleaseClosed();
    EXPECT_FALSE(windows.IsOpen("frmBoundary"));
    EXPECT_TRUE(Data.WorkFlow.IsEnabled(WorkFlowItem::mnuMaterial));
    EXPECT_EQ(Data.LiftCount, 2);
    // Elements 7 to 10 were never selected. They are listed with lift 0, have no heat flag, and
    // add no row to the lift table.
    EXPECT_EQ(File(".lf1"), "要素番号,リフト番号\r\n"
                            " 1 , 1 \r\n 2 , 1 \r\n 3 , 1 \r\n 4 , 2 \r\n 5 , 2 \r\n 6 , 2 \r\n"
                            " 7 , 0 \r\n 8 , 0 \r\n 9 , 0 \r\n 10 , 0 \r\n");
    EXPECT_EQ(File(".lf2"), "リフト番号,年,月,日,Ｋ(Ｑ∞),α,t0,s\r\n"
                            " 1 , 2026 , 4 , 1 , 46.5 , .8445 , 0 , 1 \r\n"
                            " 2 , 2026 , 4 , 10 , 999 , 999 , 999 , 999 \r\n");
    EXPECT_EQ(File(".wk6"), " 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n");
}

// Thermal materials of the two blocks, typed in half and full width; the
// range warning as a box is left.
TEST_F(frmBoundaryTest, ThermalMaterialThroughTheMenus) {
    Mesh(kTwoBlocks);
    Data.WorkFlow.AfterStartUp();
    Open("ThermalMaterial");
    // The values stand in the order of the boxes: conductivity, density, specific heat. Both bands
    // include the line x = 5400, yet no element is in both, since an element must lie inside as a
    // whole: 1 to 6 on the left, 7 to 10 on the right.
    struct Band {
        double x1, y1, x2, y2;
        const char* values[3];
    } bands[] = {{0, 0, 5400, 3600, {"2.7", "2400", "1.15"}}, {5400, 0, 9000, 3600, {"３．５", "２６５０", "0.88"}}};
    for (const Band& b : bands) {
        Drag(b.x1, b.y1, b.x2, b.y2);
        Choose("mnuMaterial");
        auto* dialog = Dialog<frmMaterialInput>("frmMaterialInput");
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "材料特性値の入力");
        for (int i = 0; i < 3; ++i)
            Fill(Control<QLineEdit>(dialog, ("txtProperty_" + std::to_string(i)).c_str()), b.values[i]);
        Shot(dialog, "frmMaterialInput.png");
        Click(Control<QPushButton>(dialog, "cmdOK"));
        ReleaseClosed();
    }
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    Shot(window, "thermal-material.png");
    MenuCommand("MeshEnd");
    ReleaseClosed();
    EXPECT_TRUE(Data.WorkFlow.IsEnabled(WorkFlowItem::mnuStep));
    std::string expected = "要素番号,熱伝導率,密度,比熱,数字の１\r\n";
    // The second set was partly typed in full width and must be written in plain digits, with 0.88
    // as .88.
    for (int e = 1; e <= 10; ++e)
        expected += " " + std::to_string(e) + (e <= 6 ? " , 2.7 , 2400 , 1.15 , 1 \r\n" : " , 3.5 , 2650 , .88 , 1 \r\n");
    EXPECT_EQ(File(".mat"), expected);
}

TEST_F(frmBoundaryTest, MaterialBoxesWarnWhenLeftOutOfRange) {
    Mesh(kTwoBlocks);
    Open("ThermalMaterial");
    Choose("mnuMaterial");
    auto* dialog = Dialog<frmMaterialInput>("frmMaterialInput");
    ASSERT_NE(dialog, nullptr);
    // The warning comes when a box loses the focus, and focus changes reach the boxes only in an
    // active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    // The limits themselves are allowed: 1, 3000 and 0.5 pass, while 5.01, 499 and 0.49 are just
    // outside and warn.
    struct Case {
        int box;
        const char* text;
        const char* warning;  // null: none
    } cases[] = {
        {0, "1", nullptr},
        {0, "5.01", "入力された熱伝導率が標準的な範囲(1～5W/m℃）を越えています。"},
        {1, "3000", nullptr},
        {1, "499", "入力された密度が標準的な範囲(500～3000kg/m3）を越えています。"},
        {2, "0.5", nullptr},
        {2, "0.49", "入力された比熱が標準的な範囲(0.5～5kJ/kg℃）を越えています。"},
        // Nothing OK refuses is first offered to go on with: an empty box, 0
        // or below (the run refuses them).
        {2, "", nullptr},
        {2, "-5", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto* box = Control<QLineEdit>(dialog, ("txtProperty_" + std::to_string(c.box)).c_str());
        Fill(box, c.text);
        platform.Messages.clear();  // the box left for this one may have warned
        // Tab moves the focus on, which makes the dialog check the box just left.
        QTest::keyClick(box, Qt::Key_Tab);
        ProcessEvents();
        if (!c.warning) {
            EXPECT_TRUE(platform.Messages.empty());
            continue;
        }
        ASSERT_EQ(platform.Messages.size(), 1u);
        EXPECT_EQ(platform.Messages[0].Text, std::string(c.warning) + "\rこのまま処理を続けても良いですか。");
        EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Critical);
        // The warning only asks whether to go on and does not clear or correct the box.
        EXPECT_EQ(box->text(), QString::fromUtf8(c.text)) << "the value stays";
    }
}

// Supports and stress materials land on exactly the selected items.
TEST_F(frmBoundaryTest, SupportsAndStressMaterialsThroughTheMenus) {
    Mesh(kTwoBlocks);
    Open("Fix");
    // A strip along the bottom edge: nodes 1 to 4, 13 and 14 are fixed in both directions.
    Drag(-300, -300, 9300, 300);
    Choose("mnuFix");
    auto* fix = Dialog<frmFixedCondition>("frmFixedCondition");
    ASSERT_NE(fix, nullptr);
    Click(Control<QRadioButton>(fix, "optXY"));
    Shot(fix, "frmFixedCondition.png");
    Click(Control<QPushButton>(fix, "cmdOK"));
    ReleaseClosed();
    // A strip along the left edge: nodes 1, 5 and 9. Node 1 is selected a second time, now for x
    // only.
    Drag(-300, -300, 300, 3900);
    Choose("mnuFix");
    fix = Dialog<frmFixedCondition>("frmFixedCondition");
    ASSERT_NE(fix, nullptr);
    Click(Control<QRadioButton>(fix, "optX"));
    Click(Control<QPushButton>(fix, "cmdOK"));
    ReleaseClosed();
    Shot(window, "fix-mode.png");
    MenuCommand("MeshEnd");
    ReleaseClosed();
    // The list is in ascending order. Node 1 has y = 0, so the later condition replaces the
    // earlier one and is not added to it.
    const int nodes[] = {1, 2, 3, 4, 5, 9, 13, 14};
    const int x[] = {1, 1, 1, 1, 1, 1, 1, 1};
    const int y[] = {0, 1, 1, 1, 0, 0, 1, 1};
    ASSERT_EQ(Data.FixNodeCount, 8);
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(Data.FixNode(k), nodes[k - 1]) << k;
        EXPECT_EQ(Data.FixFlag(k, 1), x[k - 1]) << k;
        EXPECT_EQ(Data.FixFlag(k, 2), y[k - 1]) << k;
    }

    Data.StepCount = 3;
    Open("StressMaterial");
    Drag(5400, 0, 9000, 3600);
    Choose("mnuStressMaterial");
    auto* material = Dialog<frmStressMaterialInput>("frmStressMaterialInput");
    ASSERT_NE(material, nullptr);
    auto* type = Control<QComboBox>(material, "cboMaterialType");
    type->setCurrentIndex(0);
    // Sent by hand because setting the index alone does not count as a choice by the user.
    emit type->activated(0);
    Fill(Control<QLineEdit>(material, "txtYoung"), "20000");
    Shot(window, "stress-material-mode.png");
    Shot(material, "frmStressMaterialInput.png");
    Click(Control<QPushButton>(material, "cmdOK"));
    ReleaseClosed();
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    // Looks at every element, so a value written outside the band would fail as well. The first
    // material type is stored with code -1, and the Young's modulus in column 1.
    for (int e = 1; e <= Data.ElementCount; ++e) {
        EXPECT_EQ(Data.MaterialCode(e), e >= 7 ? -1 : 0) << e;
        EXPECT_EQ(Data.ElementMaterial(e, 1), e >= 7 ? 20000 : 0) << e;
        EXPECT_EQ(Data.ElementPick(e), e >= 7 ? 1 : 0) << e;
    }
}

// The lift item with nothing selected refuses; so do the dialogs' OKs with
// a box that holds no number, and then nothing is stored.
TEST_F(frmBoundaryTest, RefusalsStoreNothing) {
    Mesh(kTwoBlocks);
    Open("Lift");
    // Chosen without any drag before it, so no element is selected and the dialog must not open.
    Choose("mnuLift");
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].Text, "リフト設定を行う領域が選択されていません。");
    EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Exclamation);
    EXPECT_EQ(platform.Messages[0].Title, "領域選択エラ－");
    EXPECT_EQ(Dialog("frmLift"), nullptr);
    // A refused command may not count a pick either.
    EXPECT_EQ(Flagged(Data.ElementPick, Data.ElementCount), kNoItems);

    platform.Messages.clear();
    Drag(0, 0, 1800, 1800);
    Choose("mnuLift");
    auto* lift = Dialog<frmLift>("frmLift");
    ASSERT_NE(lift, nullptr);
    auto* liftNo = Control<QComboBox>(lift, "cboLiftNo");
    liftNo->setCurrentIndex(1);
    emit liftNo->activated(1);
    // Emptied after choosing the lift, so that the final temperature is the one thing wrong.
    Fill(Control<QLineEdit>(lift, "txtFinalTemp"), "");
    Click(Control<QPushButton>(lift, "cmdOK"));
    EXPECT_EQ(platform.OnlyMessage(), "「終局断熱温度上昇量」に数値を入力してください。");
    EXPECT_EQ(Data.LiftEdited, 0);
    EXPECT_EQ(Data.ElementLift(1), 0);
    // The dialog stays open, so the user can correct the box without typing the rest again.
    EXPECT_TRUE(lift->isVisible());
    // What is typed in the dialog goes with it once the user agrees.
    const std::string liftCaption = "「" + lift->windowTitle().toStdString() + "」";
    // The answer has to be ready beforehand, because close() asks the question before it returns.
    platform.AnswerQuestion(true);
    window->close();
    ReleaseClosed();
    ASSERT_EQ(platform.Questions.size(), 1u);
    // rfind with position 0 is a test for "begins with": the question opens with the caption of
    // the dialog whose input would be lost.
    EXPECT_EQ(platform.Questions[0].Text.rfind(liftCaption, 0), 0u);
    platform.Questions.clear();
    EXPECT_EQ(Dialog("frmLift"), nullptr) << "closed with the window";

    platform.Messages.clear();
    Open("InitialTemp");
    Drag(0, 0, 1800, 1800);
    Choose("mnuInitialTemp");
    auto* initial = Dialog<frmInitialTemp>("frmInitialTemp");
    ASSERT_NE(initial, nullptr);
    // OK is pressed on the untouched dialog, whose temperature box is still empty.
    Click(Control<QPushButton>(initial, "cmdOK"));
    EXPECT_EQ(platform.OnlyMessage(), "初期温度（℃）に数値を入力してください。");
    EXPECT_EQ(Data.InitialTempEdited, 0);
    EXPECT_EQ(Flagged(Data.NodePick, Data.NodeCount), kNoItems);
    window->close();
    ReleaseClosed();
    EXPECT_EQ(Dialog("frmInitialTemp"), nullptr) << "closed with the window";

    platform.Messages.clear();
    Open("ThermalMaterial");
    Drag(0, 0, 1800, 1800);
    Choose("mnuMaterial");
    auto* material = Dialog<frmMaterialInput>("frmMaterialInput");
    ASSERT_NE(material, nullptr);
    Fill(Control<QLineEdit>(material, "txtProperty_0"), "2.7");
    Fill(Control<QLineEdit>(material, "txtProperty_1"), "abc");
    Fill(Control<QLineEdit>(material, "txtProperty_2"), "1.1");
    // Boxes left during the filling may have warned; only what OK reports is of interest.
    platform.Messages.clear();
    Click(Control<QPushButton>(material, "cmdOK"));
    EXPECT_EQ(platform.MessageTexts().back(), "密度に数値を入力してください。");
    EXPECT_EQ(Data.MaterialEdited, 0);
    // The conductivity was a valid 2.7, yet it is not stored either: OK checks all boxes before it
    // writes the first value.
    EXPECT_EQ(Data.ElementMaterial(1, 1), 0);
}

// A placing date before the previous lift's warns as the picker is left and
// is refused at OK; the same day passes.
TEST_F(frmBoundaryTest, PlacingDateBeforeThePreviousLift) {
    Mesh(kTwoBlocks);
    // Lift 1 gets its date straight in memory, without a visit to the dialog. The tests below
    // choose lift 2 and are measured against 10 April.
    Data.LiftData(1, 1) = 2026;
    Data.LiftData(1, 2) = 4;
    Data.LiftData(1, 3) = 10;
    Open("Lift");
    Drag(0, 0, 1800, 1800);
    Choose("mnuLift");
    auto* lift = Dialog<frmLift>("frmLift");
    ASSERT_NE(lift, nullptr);
    // Needed for the focus change that triggers the date check.
    ASSERT_TRUE(QTest::qWaitForWindowActive(lift));
    auto* liftNo = Control<QComboBox>(lift, "cboLiftNo");
    liftNo->setCurrentIndex(2);
    emit liftNo->activated(2);
    auto* picker = Control<QDateEdit>(lift, "DTPicker1");
    picker->setDate(QDate(2026, 4, 9));
    // The picker must have the focus first, or clicking the other box would not count as leaving
    // it.
    picker->setFocus();
    ProcessEvents();
    // Leaving the picker for a box of the dialog (Tab moves between the date's parts).
    QTest::mouseClick(Control<QLineEdit>(lift, "txtFinalTemp"), Qt::LeftButton);
    ProcessEvents();
    const std::string message = "打設日が前リフトの打設日より前になっています。";
    ASSERT_EQ(platform.OnlyMessage(), message);
    EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Critical);
    EXPECT_EQ(Data.CurrentLift, 2);
    // Both values are filled in, so the date is the only reason left for OK to refuse.
    Fill(Control<QLineEdit>(lift, "txtFinalTemp"), "40");
    Fill(Control<QLineEdit>(lift, "txtRiseRate"), "1.2");
    platform.Messages.clear();
    Click(Control<QPushButton>(lift, "cmdOK"));
    // Only the last message is compared, since the date check may already have warned as the focus
    // moved to the button.
    EXPECT_EQ(platform.MessageTexts().back(), message);
    EXPECT_EQ(Data.LiftEdited, 0);
    EXPECT_EQ(Data.ElementLift(1), 0);
    EXPECT_TRUE(lift->isVisible());
    platform.Messages.clear();
    // The same dialog is still open and only the date is corrected, to the day of lift 1 itself.
    // Element 1 then gets lift 2, with day 10 in column 3.
    picker->setDate(QDate(2026, 4, 10));
    Click(Control<QPushButton>(lift, "cmdOK"));
    ReleaseClosed();
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    EXPECT_EQ(Data.ElementLift(1), 2);
    EXPECT_EQ(Data.LiftData(2, 3), 10);
}

// "終了" that cannot write its file says so and keeps the window with its
// input; nothing is enabled.
TEST_F(frmBoundaryTest, EndThatCannotWriteKeepsTheWindow) {
    Mesh(kTwoBlocks);
    Data.WorkFlow.AfterStartUp();
    Open("InitialTemp");
    Drag(0, 0, 1800, 1800);
    Choose("mnuInitialTemp");
    auto* initial = Dialog<frmInitialTemp>("frmInitialTemp");
    ASSERT_NE(initial, nullptr);
    Fill(Control<QLineEdit>(initial, "txtTemperature"), "18");
    Click(Control<QPushButton>(initial, "cmdOK"));
    ReleaseClosed();
    // Moved to a missing folder only after the input was confirmed, so nothing but the writing at
    // "終了" can fail.
    Data.ProjectBase = (dir_ / "missing-folder" / "proj").string();
    MenuCommand("MeshEnd");
    ReleaseClosed();
    ASSERT_EQ(platform.Messages.size(), 1u);
    // Only the beginning is compared, which is enough to tell the error report from other
    // messages.
    EXPECT_EQ(platform.Messages[0].Text.rfind("Error Number =  ", 0), 0u) << platform.Messages[0].Text;
    // The window stays, the next step stays locked and the values remain in memory, so the user
    // can repeat "終了" once the cause is gone.
    EXPECT_TRUE(windows.IsOpen("frmBoundary"));
    EXPECT_FALSE(Data.WorkFlow.IsEnabled(WorkFlowItem::mnuLift));
    EXPECT_EQ(Data.NodePick(1), 1);
    EXPECT_EQ(Data.NodeInitialTemp(1), 18);
}

// Reopening a mode starts from its work file: one changed node keeps every
// other node's value.  A file of another mesh is named and not read.
TEST_F(frmBoundaryTest, ReopeningKeepsTheEarlierInput) {
    Mesh(kTwoBlocks);
    Open("InitialTemp");
    Drag(-300, -300, 9300, 3900);
    Choose("mnuInitialTemp");
    Fill(Control<QLineEdit>(Dialog("frmInitialTemp"), "txtTemperature"), "12.5");
    Click(Control<QPushButton>(Dialog("frmInitialTemp"), "cmdOK"));
    ReleaseClosed();
    MenuCommand("MeshEnd");
    ReleaseClosed();

    // As the menu command opens it again: the values in memory cleared.
    Data.NodeInitialTemp.Fill(0);
    Open("InitialTemp");
    EXPECT_TRUE(platform.Messages.empty());
    // The band holds node 7 at (3600, 1800) and nothing else.
    Drag(3300, 1500, 3900, 2100);
    Choose("mnuInitialTemp");
    Fill(Control<QLineEdit>(Dialog("frmInitialTemp"), "txtTemperature"), "30");
    Click(Control<QPushButton>(Dialog("frmInitialTemp"), "cmdOK"));
    ReleaseClosed();
    MenuCommand("MeshEnd");
    ReleaseClosed();
    std::string expected = "節点番号,初期温度,温度固定\r\n";
    // One changed node among 18; a mode that started from zeros would show 0 for the other 17.
    for (int n = 1; n <= 18; ++n) expected += " " + std::to_string(n) + (n == 7 ? " , 30 , 0 \r\n" : " , 12.5 , 0 \r\n");
    EXPECT_EQ(File(".ini"), expected);

    // A file of four nodes.
    std::ofstream(Data.ProjectBase + ".ini", std::ios::binary) << ("節点番号,初期温度,温度固定\r\n 1 , 5 , 0 \r\n 2 , 5 , 0 \r\n 3 , 5 , 0 \r\n 4 , 5 , 0 \r\n");
    // Cleared so that a value taken from the unfitting file would be seen: node 1 must stay 0, not
    // become 5.
    Data.NodeInitialTemp.Fill(0);
    Open("InitialTemp");
    ASSERT_EQ(platform.Messages.size(), 1u);
    // The message has to give the full path, so the user knows which file was left out.
    EXPECT_NE(platform.Messages[0].Text.find(Data.ProjectBase + ".ini"), std::string::npos) << platform.Messages[0].Text;
    EXPECT_EQ(Data.NodeInitialTemp(1), 0);
}

// The spreadsheet items write the mode's file while a dialog was confirmed,
// then hand it over; with nothing to hand over they report the error.
TEST_F(frmBoundaryTest, SpreadsheetItems) {
    Mesh(kTwoBlocks);
    Open("ThermalMaterial");
    // Nothing was confirmed and there is no earlier file, so the item has nothing to write and
    // nothing to show.
    Choose("mnuMaterialEdit");
    EXPECT_EQ(platform.OnlyMessage(), "Error Number =  53\rFile not found");
    EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Exclamation);
    EXPECT_TRUE(platform.SpreadsheetOpened.empty());
    platform.Messages.clear();
    Drag(0, 0, 1800, 1800);
    Choose("mnuMaterial");
    auto* dialog = Dialog("frmMaterialInput");
    for (int i = 0; i < 3; ++i) Fill(Control<QLineEdit>(dialog, ("txtProperty_" + std::to_string(i)).c_str()), "2");
    // Density is set again because 2 lies below its standard range of 500 to 3000.
    Fill(Control<QLineEdit>(dialog, "txtProperty_1"), "2400");
    Click(Control<QPushButton>(dialog, "cmdOK"));
    ReleaseClosed();
    Choose("mnuMaterialEdit");
    // Confirmed input is saved first, so the spreadsheet is given a file that holds it.
    EXPECT_EQ(platform.SpreadsheetOpened, (std::vector<std::string>{Data.ProjectBase + ".mat"}));
    EXPECT_TRUE(Exists(".mat"));
    window->close();
    ReleaseClosed();

    Open("Lift");
    Drag(0, 0, 1800, 1800);
    Choose("mnuLift");
    // OK without touching a field stores what the dialog starts with, lift 0. That is enough to
    // make the mode write its files.
    Click(Control<QPushButton>(Dialog("frmLift"), "cmdOK"));
    ReleaseClosed();
    Choose("mnuLiftEdit1");
    Choose("mnuLiftEdit2");
    EXPECT_EQ(platform.SpreadsheetOpened.back(), Data.ProjectBase + ".lf2");
    // The list has gone on growing since the material table: .mat, .lf1 and .lf2.
    EXPECT_EQ(platform.SpreadsheetOpened.size(), 3u);
}

// A disk that fills up as a confirmed table is saved for the spreadsheet:
// the report of the failed write, explained as every command's; the earlier
// table kept, and nothing handed over.
TEST_F(frmBoundaryTest, AFullDiskAsATableIsSavedForTheSpreadsheetIsExplained) {
    Mesh(kTwoBlocks);
    std::ofstream(Data.ProjectBase + ".mat", std::ios::binary) << "earlier table\r\n";
    // On Linux /dev/full can be opened, but each write to it fails for want of space. Saving goes
    // through a .part file next to the table, so this link makes the disk seem full at that step
    // only.
    std::filesystem::create_symlink("/dev/full", Data.ProjectBase + ".mat.part");
    Open("ThermalMaterial");
    Drag(0, 0, 1800, 1800);
    Choose("mnuMaterial");
    auto* dialog = Dialog("frmMaterialInput");
    for (int i = 0; i < 3; ++i) Fill(Control<QLineEdit>(dialog, ("txtProperty_" + std::to_string(i)).c_str()), "2");
    Click(Control<QPushButton>(dialog, "cmdOK"));
    ReleaseClosed();
    // Drops the range warning that the density of 2 may have raised while the boxes were filled.
    platform.Messages.clear();
    Choose("mnuMaterialEdit");
    // The report has four parts: error number, its text, the file's name without folder, and the
    // explanation shared with other failed writes.
    EXPECT_EQ(platform.OnlyMessage(), "Error Number =  61\rDisk full\rproj.mat\r" + WriteFailureText(Err::DiskFull));
    EXPECT_TRUE(platform.SpreadsheetOpened.empty());
    // The new table takes the old one's place only after it is written completely, so a failure
    // leaves the old bytes.
    EXPECT_EQ(File(".mat"), "earlier table\r\n");
    // The unfinished .part file has been removed as well, here the link itself.
    EXPECT_FALSE(std::filesystem::is_symlink(Data.ProjectBase + ".mat.part"));
}

// On a desktop without a spreadsheet every item writes its file as before
// and says once that nothing could show it, naming the file to open by hand.
TEST_F(frmBoundaryTest, SpreadsheetItemsWithoutASpreadsheetNameTheFile) {
    Mesh(kTwoBlocks);
    // From here on the platform double refuses to open files, as a desktop without a spreadsheet
    // would.
    platform.DesktopOpens = false;
    struct Case {
        const char* Mode;
        const char* Item;
        const char* Extension;
    } cases[] = {
        {"InitialTemp", "mnuInitialTempEdit", ".ini"},
        {"Lift", "mnuLiftEdit1", ".lf1"},
        {"Lift", "mnuLiftEdit2", ".lf2"},
        {"ThermalMaterial", "mnuMaterialEdit", ".mat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Item);
        Open(c.Mode);
        const std::string path = Data.ProjectBase + c.Extension;
        { std::ofstream(path) << "table\r\n"; }
        // Tables left by earlier cases are no valid work files, and opening a mode may have
        // reported them. Only the message of the item itself is wanted.
        platform.Messages.clear();
        Choose(c.Item);
        // The request was made with the right path and only then failed, so the error is about the
        // spreadsheet and not about the file.
        EXPECT_EQ(platform.SpreadsheetOpened.back(), path);
        EXPECT_EQ(platform.OnlyMessage(), "Error Number =  429\r表計算ソフトを起動できませんでした。\r"
                                          "次のファイルを表計算ソフトで開いて、確認と修正を行ってください。\r" + path);
        EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Exclamation);
        window->close();
        ReleaseClosed();
    }
}

// A work file checked in a spreadsheet and saved there with a typo is not
// read when its mode opens; the message names the file, the line and the
// field, so the user can mend it rather than type everything again.
TEST_F(frmBoundaryTest, AHandEditedWorkFileIsNamedByLineAndFieldWhenItsModeOpens) {
    Mesh(kTwoBlocks);
    std::string ini = "節点番号,初期温度,温度固定\r\n";
    for (int n = 1; n <= Data.NodeCount; ++n) ini += " " + std::to_string(n) + (n == 2 ? " , 2O , 0 \r\n" : " , 20 , 0 \r\n");
    std::ofstream(Data.ProjectBase + ".ini", std::ios::binary) << ini;
    Open("InitialTemp");
    // One typing error gives one message, not one for each row or column.
    ASSERT_EQ(platform.Messages.size(), 1u);
    const std::string& text = platform.Messages[0].Text;
    // Searches for the part that names file, line, field, the text found and the allowed range.
    // What may follow after it is left open.
    EXPECT_NE(text.find("次のファイルは今のメッシュに合わないため、読み込みませんでした。\r" + Data.ProjectBase + ".ini\r" +
                        std::filesystem::path(Data.ProjectBase).filename().string() +
                        ".ini の 3 行目「初期温度」が「2O」です。-999999.99 から 9999999.99 の数値でなければなりません。\r"),
              std::string::npos)
        << text;
}

}  // namespace
