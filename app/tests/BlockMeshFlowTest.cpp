// The block-mesh chain driven through the main window as a user drives it:
// "メッシュ作成" of the thermal menu, the block count, the corners, the
// drawing window with its pop-up divisions, "メッシュ作成" and "終了".
#include "app/MeshCommands.h"
#include "app/frmMDImain.h"
#include "mesh/BlockFiles.h"
#include "mesh/MeshGenerator.h"
#include "mesh/frmBlock.h"
#include "mesh/frmCorner.h"
#include "mesh/frmDrawArea.h"
#include "mesh/frmInputDividedPoint.h"
#include "platform/GridEdit.h"
#include "platform/MeshView.h"
#include "platform/testing/HeldInput.h"
#include "platform/testing/QtTestApp.h"
#include "platform/testing/Shots.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/WindowDriver.h"
#include "project/ProgramData.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

using Corners = std::array<std::array<double, 2>, 4>;  // A, B, C, D

// Block 1 from x 0 to 1000, block 2 from 1000 to 2000, both 500 high.
constexpr Corners kBlock1{{{0, 0}, {1000, 0}, {1000, 500}, {0, 500}}};
// The blocks touch along x 1000: B and C of block 1 are A and D of block 2. The shared-edge check
// of the mouse test relies on this.
constexpr Corners kBlock2{{{1000, 0}, {2000, 0}, {2000, 500}, {1000, 500}}};

// Binary mode keeps "\r\n" as it stands in the file, so the expected texts can spell out the line
// ends. A file that cannot be opened gives an empty string, not an error.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// Each test gets its own temporary folder, scripted platform, project data and main window. A test
// queues the answer to a dialog first and then triggers the command that asks for it, since the
// command takes the answer while it runs. Results are read from three places: the open windows,
// the fields of Data, and the work files beside the project.
class BlockMeshFlowTest : public ::testing::Test {
protected:
    // Qt allows no widget before the application object exists, so it is asked for ahead of the
    // first SetUp.
    static void SetUpTestSuite() { TestApplication(); }

    // The defaults and the work-flow state are put into Data before the window is built on it. The
    // mesh commands are connected last, as they need the finished window.
    void SetUp() override {
        SetDefaults(Data);
        Data.WorkFlow.AfterStartUp();
        main = std::make_unique<frmMDImain>(Data, platform);
        ConnectMeshCommands(*main);
        main->show();
    }

    // The window goes first, while the data and platform it was built on still live. Settle then
    // runs before the script is dropped, so that anything still pending meets the platform as the
    // test left it.
    void TearDown() override {
        main.reset();
        WindowDriver::Settle();
        platform.ForgetScript();
    }

    // "proj" is the name FileNewAndThermalMesh answers for the new project, so File(".wk1") is the
    // block count file of that project.
    fs::path File(const char* extension) const { return folder.Path() / (std::string("proj") + extension); }
    std::string Read(const char* extension) const { return Slurp(File(extension)); }

    // Every project file by name, for refusals that must change nothing.
    std::map<std::string, std::string> ProjectFiles() const {
        // Names map to whole contents, so comparing two of these maps finds a file added, removed
        // or changed by a single byte.
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            files[entry.path().filename().string()] = Slurp(entry.path());
        return files;
    }

    // The common start: afterwards the project is named and frmBlock is open, waiting for its
    // count. The file answer has to be queued before mnuFileNew is triggered.
    void FileNewAndThermalMesh() {
        ui.AnswerFile((folder.Path() / "proj.dat").string());
        ui.Trigger(main.get(), "mnuFileNew");
        ui.Trigger(main.get(), "mnuThermalMesh");
        WindowDriver::Settle();
    }

    // frmBlock: the count typed into the combo box, then OK (the button or
    // the menu's "OK", which leaves the focus in the box).
    void EnterBlockCount(const QString& typed, bool viaMenu = false) {
        QWidget* block = ui.Window("frmBlock");
        auto* combo = ui.Find<QComboBox>(block, "cboRectangular");
        // The box opens with a count already in it; without clearing it the typed keys would join
        // that text.
        combo->setEditText(QString());
        WindowDriver::TypeText(combo->lineEdit(), typed);
        if (viaMenu)
            ui.Trigger(block, "mnuOK");
        else
            ui.Click(block, "cmdOK");
        WindowDriver::Settle();
    }

    // frmCorner: the corners of block `index` + 1 typed into its page.
    void EnterCorners(int index, const Corners& corners) {
        // The page index counts from 0 and is also the suffix of the grid's name, so block 2 is
        // page 1 with MSFlexGrid1_1. Rows are the corners A to D, columns are x and y.
        // QString::number writes six significant digits, enough for the round coordinates here; a
        // longer value would be typed rounded.
        QWidget* corner = ui.Window("frmCorner");
        ui.Find<QTabWidget>(corner, "SSTab1")->setCurrentIndex(index);
        auto* grid = ui.Find<GridEdit>(corner, QStringLiteral("MSFlexGrid1_%1").arg(index));
        for (int k = 0; k < 4; ++k)
            for (int d = 0; d < 2; ++d)
                EXPECT_TRUE(WindowDriver::TypeIntoCell(grid, k, d, QString::number(corners[k][d])));
    }

    // Two blocks entered and confirmed: the drawing window is open.
    QWidget* UpToDrawArea() {
        // Works only from a fresh main window or one whose mesh windows may be replaced, since it
        // begins with a new project. No division has been entered yet when it returns.
        FileNewAndThermalMesh();
        EnterBlockCount(Q("２"));  // full-width, as an input method gives it
        EnterCorners(0, kBlock1);
        EnterCorners(1, kBlock2);
        ui.Click(ui.Window("frmCorner"), "cmdOK");
        WindowDriver::Settle();
        return ui.Window("frmDrawArea");
    }

    // A right click on the picture at the model point (x, y) mm.
    void RightClick(QWidget* area, double x, double y) {
        // The canvas turns model millimetres into pixels and the cast drops the fraction, so the
        // click can land up to a pixel away from the point. Callers therefore aim well inside a
        // block, such as (500, 250) in block 1, and not at its edges.
        auto* view = ui.Find<MeshView>(area, "Picture");
        const QPoint at(static_cast<int>(view->Canvas().ToPixelX(x)), static_cast<int>(view->Canvas().ToPixelY(y)));
        // The pointer is moved before the press, as with a real mouse, because the window's
        // caption follows the move and not the click.
        WindowDriver::MoveMouse(view, at);
        QTest::mousePress(view, Qt::RightButton, Qt::NoModifier, at);
        QTest::mouseRelease(view, Qt::RightButton, Qt::NoModifier, at);
        // The pop-up is hidden again so that it does not stay over the window. Its commands are
        // triggered by name afterwards and do not need it on screen.
        if (auto* popup = area->findChild<QMenu*>("mnuPopup")) popup->hide();
    }

    // A pop-up command on the block at (x, y) with the count answered.
    void Divide(QWidget* area, double x, double y, const char* item, const char* count) {
        // The right click chooses the block, so it comes before the command, and the count is
        // queued before the command asks for it. With an accepted count the division dialog is
        // left open, and the caller has to confirm or cancel it.
        RightClick(area, x, y);
        ui.AnswerInput(count);
        ui.Trigger(area, item);
        WindowDriver::Settle();
    }

    // The division dialog's points typed, then its OK.
    void TypePointsAndConfirm(const std::vector<const char*>& points) {
        // Row i takes point i, starting with the edge's first end at row 0. A division into n
        // parts therefore needs n + 1 points: three for a count of 2.
        QWidget* dialog = ui.Window("frmInputDividedPoint");
        auto* grid = ui.Find<GridEdit>(dialog, "MSFlexGridDPoint");
        for (std::size_t i = 0; i < points.size(); ++i)
            EXPECT_TRUE(WindowDriver::TypeIntoCell(grid, static_cast<int>(i), 0, Q(points[i])));
        ui.Click(dialog, "cmdOK");
        WindowDriver::Settle();
    }

    // Reads the first column from top to bottom, blank cells included as empty strings, so a blank
    // grid can be told from one filled with zeros.
    QStringList Column(GridEdit* grid) const {
        QStringList cells;
        for (int r = 0; r < grid->rowCount(); ++r) cells << grid->CellText(r, 0);
        return cells;
    }

    // The enabled work-flow items of the thermal menu, by name.
    std::vector<std::string> EnabledThermalItems() const {
        // The result follows the order of this list, and comparisons with it depend on that order.
        // A menu item missing from the list would go unnoticed.
        std::vector<std::string> names;
        for (const char* name : {"mnuThermalMesh", "mnuInitialTemp", "mnuLift", "mnuMaterial", "mnuStep", "mnuAmbient",
                                 "mnuThermalConductivity", "mnuTemperatureRise", "mnuSaveTempDat",
                                 "mnuThermalCalcStart"})
            if (main->MenuItem(name)->isEnabled()) names.push_back(name);
        return names;
    }

    // Members are destroyed in reverse order: the main window goes first and the folder last,
    // after whatever might still write into it. The driver is built on the platform and so has to
    // follow it.
    TempFolder folder{"blockmesh"};
    ScriptedPlatform platform;
    WindowDriver ui{platform};
    ProgramData Data;
    std::unique_ptr<frmMDImain> main;
};

// Goes through the chain once without a refusal and compares each work file after the step that
// writes it. Block 1 gets 4 by 2 parts and block 2 gets 2 by 2, so the mesh must have 8 + 4 = 12
// elements.
TEST_F(BlockMeshFlowTest, ScriptedFlowFromFileNewToTheEndOfTheBlockMesh) {
    FileNewAndThermalMesh();
    QWidget* block = ui.Window("frmBlock");
    Shot(block, "frmBlock");
    EnterBlockCount(Q("２"));
    // The full-width digit is stored as a plain number, with a space before it for the sign and
    // one after it.
    EXPECT_EQ(Read(".wk1"), " 2 \r\n");
    EXPECT_EQ(WindowDriver::OpenWindow("frmBlock"), nullptr);

    EnterCorners(0, kBlock1);
    EnterCorners(1, kBlock2);
    QWidget* corner = ui.Window("frmCorner");
    auto* tabs = ui.Find<QTabWidget>(corner, "SSTab1");
    // Only pages of blocks that exist can be chosen: with two blocks, pages 0 and 1 are open and
    // page 2 is closed.
    EXPECT_TRUE(tabs->isTabEnabled(1));
    EXPECT_FALSE(tabs->isTabEnabled(2));
    Shot(corner, "frmCorner");
    ui.Click(corner, "cmdOK");
    WindowDriver::Settle();
    // x from column 1, y from the next 14-column print zone.
    EXPECT_EQ(Read(".wk2"),
              " 2 \r\n"
              " 0             0 \r\n"
              " 1000          0 \r\n"
              " 1000          500 \r\n"
              " 0             500 \r\n"
              " 1000          0 \r\n"
              " 2000          0 \r\n"
              " 2000          500 \r\n"
              " 1000          500 \r\n");

    QWidget* area = ui.Window("frmDrawArea");
    ASSERT_NE(area, nullptr);
    Shot(area, "frmDrawArea_blocks");

    // Block 1 in x, four equal parts.
    RightClick(area, 500, 250);
    EXPECT_EQ(area->windowTitle(), Q("マウス右クリックで 1番目のブロックのメッシュ分割を行います。"));
    EXPECT_EQ(Data.CurrentBlock, 1);
    ui.AnswerInput("4");
    ui.Trigger(area, "mnuXDivide_Regular");
    WindowDriver::Settle();
    // The prompt names the direction, which shows that the X command and not the Y command asked.
    EXPECT_EQ(platform.InputPrompts.back(), "Ｘ方向の分割数を入力してください。");
    QWidget* dialog = ui.Window("frmInputDividedPoint");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), Q("1番目のブロックの分割座標を入力します。"));
    auto* points = ui.Find<GridEdit>(dialog, "MSFlexGridDPoint");
    // Four equal parts of 1000 are 250 wide and have five points. The row headers number them from
    // 0, so the last row reads 4.
    EXPECT_EQ(Column(points), (QStringList{"0", "250", "500", "750", "1000"}));
    EXPECT_EQ(points->verticalHeaderItem(4)->text(), "4");
    Shot(dialog, "frmInputDividedPoint");
    ui.Click(dialog, "cmdOK");
    WindowDriver::Settle();
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(platform.Messages.empty()) << platform.Messages.front().Text;
    EXPECT_EQ(WindowDriver::OpenWindow("frmInputDividedPoint"), nullptr);

    // Each block needs both directions for elements: block 1 in y and
    // block 2 in x in equal parts, block 2 in y by typed points.
    Divide(area, 500, 250, "mnuYDivide_Regular", "2");
    ui.Click(ui.Window("frmInputDividedPoint"), "cmdOK");
    Divide(area, 1500, 250, "mnuXDivide_Regular", "2");
    ui.Click(ui.Window("frmInputDividedPoint"), "cmdOK");
    Divide(area, 1500, 250, "mnuYDivide_Input", "2");
    // The "Input" command fills in nothing: the three points of two parts open blank and have to
    // be typed.
    EXPECT_EQ(Column(ui.Find<GridEdit>(ui.Window("frmInputDividedPoint"), "MSFlexGridDPoint")),
              (QStringList{"", "", ""}));
    // The middle point is typed in full-width digits; that it was read as 250 shows later in
    // ".wk3".
    TypePointsAndConfirm({"0", "２５０", "500"});
    EXPECT_TRUE(platform.Messages.empty());
    Shot(area, "frmDrawArea_divided");

    // "メッシュ作成": the mesh, its message and the mesh-only items.
    EXPECT_FALSE(ui.Action(area, "mnuEdit")->isVisible());
    ui.Trigger(area, "MeshGene");
    EXPECT_EQ(platform.OnlyMessage(), "メッシュ分割完了");
    for (const char* item : {"Line1", "PlotElementNo", "PlotNodalNo", "Line2", "mnuEdit"})
        EXPECT_TRUE(ui.Action(area, item)->isVisible()) << item;
    ui.Trigger(area, "PlotElementNo");
    ui.Trigger(area, "PlotNodalNo");
    Shot(area, "frmDrawArea_numbered_mesh");
    // Cleared so that the checks that follow see only what mnuEdit shows, not the message of the
    // finished mesh.
    platform.Messages.clear();
    ui.Trigger(area, "mnuEdit");
    EXPECT_EQ(platform.SpreadsheetOpened, std::vector<std::string>{(folder.Path() / "proj.wme").string()});
    EXPECT_TRUE(platform.Messages.empty());
    // Without a spreadsheet: one message naming the mesh file to open by hand.
    platform.DesktopOpens = false;
    ui.Trigger(area, "mnuEdit");
    EXPECT_EQ(platform.OnlyMessage(), "Error Number =  429\r表計算ソフトを起動できませんでした。\r"
                                      "次のファイルを表計算ソフトで開いて、確認と修正を行ってください。\r" +
                                          (folder.Path() / "proj.wme").string());
    platform.Messages.clear();
    platform.DesktopOpens = true;

    // "終了": the divisions, the mesh as the generator makes it, the menus.
    ui.Trigger(area, "MeshEnd");
    WindowDriver::Settle();
    EXPECT_EQ(WindowDriver::OpenWindow("frmDrawArea"), nullptr);
    // After the block count comes each block's x division and then its y division: the number of
    // parts, then two values for each point, one for the lower and one for the upper edge. Both
    // edges of these rectangles are equally long, so the values come in equal pairs: 250 and 250,
    // 500 and 500.
    EXPECT_EQ(Read(".wk3"),
              " 2 \r\n"
              " 4 \r\n 0 \r\n 0 \r\n 250 \r\n 250 \r\n 500 \r\n 500 \r\n 750 \r\n 750 \r\n 1000 \r\n 1000 \r\n"
              " 2 \r\n 0 \r\n 0 \r\n 250 \r\n 250 \r\n 500 \r\n 500 \r\n"
              " 2 \r\n 1000 \r\n 1000 \r\n 1500 \r\n 1500 \r\n 2000 \r\n 2000 \r\n"
              " 2 \r\n 0 \r\n 0 \r\n 250 \r\n 250 \r\n 500 \r\n 500 \r\n");
    // The mesh is made a second time from fresh data that has only the corners and what ".wk3"
    // says. Equal text in ".wme" shows that the saved divisions are enough to give the same mesh
    // again.
    ProgramData expected;
    SetDefaults(expected);
    expected.BlockCount = 2;
    expected.BlockCorner.ReDim(2, 4, 2);
    // BlockCorner counts blocks, corners and coordinates from 1, the C++ arrays from 0, hence the
    // k - 1 and d - 1.
    for (int k = 1; k <= 4; ++k)
        for (int d = 1; d <= 2; ++d) {
            expected.BlockCorner(1, k, d) = kBlock1[k - 1][d - 1];
            expected.BlockCorner(2, k, d) = kBlock2[k - 1][d - 1];
        }
    std::istringstream wk3(Read(".wk3"));
    ReadBlockDivisionFile(wk3, expected);
    // The indices are block, point and direction, with points counted from 1: block 2, its second
    // point, y. That is the typed 250.
    EXPECT_EQ(expected.DivLower(2, 2, 2), 250);
    const GeneratedMesh mesh = GenerateMesh(expected);
    EXPECT_EQ(mesh.Elements.size(), 12u);
    EXPECT_EQ(Read(".wme"), mesh.ElementMeshText);
    // Finishing the mesh opens exactly one further step, the initial temperature; the later ones
    // stay disabled.
    EXPECT_EQ(EnabledThermalItems(), (std::vector<std::string>{"mnuThermalMesh", "mnuInitialTemp"}));
    EXPECT_EQ(Data.ZoomX, 1.3);
}

// Covers both answers to the file dialog. Cancelling ends the command with a message and opens no
// window; choosing a file names the project and goes on to the block count.
TEST_F(BlockMeshFlowTest, ThermalMeshWithoutAProjectAsksForOneFirst) {
    Data.WorkFlow.AfterFileNew();  // the item enabled, no project named
    ui.CancelFile();
    ui.Trigger(main.get(), "mnuThermalMesh");
    // An ASSERT and not an EXPECT: the next lines index the first dialog, which would be out of
    // range if none had been shown.
    ASSERT_EQ(platform.FileDialogs.size(), 1u);
    EXPECT_EQ(platform.FileDialogs[0].Request.Kind, FileDialogKind::Open);
    EXPECT_EQ(platform.FileDialogs[0].Filter, "デ－タ(*.dat)|*.dat");
    EXPECT_EQ(platform.OnlyMessage(), "ファイルを選んでください。");
    EXPECT_EQ(WindowDriver::OpenWindow("frmBlock"), nullptr);

    ui.AnswerFile((folder.Path() / "other.dat").string());
    ui.Trigger(main.get(), "mnuThermalMesh");
    // The project base is the chosen path without its extension; the work files add their own to
    // it.
    EXPECT_EQ(Data.ProjectBase, (folder.Path() / "other").string());
    EXPECT_NE(WindowDriver::OpenWindow("frmBlock"), nullptr);
}

// A block count edited by hand to "3x": the command says where the file
// stopped being read, and the block dialog starts from the count before.
TEST_F(BlockMeshFlowTest, AHandEditedBlockFileIsNamedWhenTheChainStarts) {
    // EnterBlockCount writes a valid ".wk1" first, which is then overwritten by hand.
    FileNewAndThermalMesh();
    EnterBlockCount("3");
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the command reads it.
    std::ofstream(File(".wk1"), std::ios::binary) << " 3x \r\n";
    platform.Messages.clear();
    ui.Trigger(main.get(), "mnuThermalMesh");
    WindowDriver::Settle();
    EXPECT_EQ(platform.OnlyMessage(), "proj.wk1 の 1 行目「ブロック数」が「3x」です。0 から 20 の整数でなければなりません。\r"
                                      "そこから後は読み込みませんでした。ブロックの画面で入力し直してください。");
    EXPECT_NE(WindowDriver::OpenWindow("frmBlock"), nullptr);
}

// Three values are kept apart here: the 3 in ".wk1", the 7 typed into the dialog, and
// Data.BlockCount, which follows the typing until Cancel puts it back.
TEST_F(BlockMeshFlowTest, CornerCancelReopensTheCountOfWk1NotOneTypedSince) {
    FileNewAndThermalMesh();
    EnterBlockCount("3");
    ASSERT_EQ(Read(".wk1"), " 3 \r\n");
    // A second block-count dialog: 7 typed and taken on leaving, then cancelled.
    ui.Trigger(main.get(), "mnuThermalMesh");
    QWidget* block = ui.Window("frmBlock");
    auto* combo = ui.Find<QComboBox>(block, "cboRectangular");
    // The count is shown with the space of its sign, so the expected text is " 3" and not "3".
    EXPECT_EQ(combo->currentText(), " 3");
    combo->setEditText(QString());
    WindowDriver::TypeText(combo->lineEdit(), "7");
    // The handler is called directly, so the typed count is taken whether or not the window system
    // moves the focus during the test.
    static_cast<frmBlock*>(block)->cboRectangular_LostFocus();
    EXPECT_EQ(Data.BlockCount, 7);
    // Cancel asks before the count typed goes, and puts back the one loaded.
    platform.AnswerQuestion(true);
    ui.Click(block, "cmdCancel");
    WindowDriver::Settle();
    EXPECT_EQ(platform.Questions.size(), 1u);
    EXPECT_EQ(Data.BlockCount, 3);

    // Cancelling the corners leads one step back, to a block dialog that again shows the count
    // from the file.
    ui.Click(ui.Window("frmCorner"), "cmdCancel");
    WindowDriver::Settle();
    EXPECT_EQ(WindowDriver::OpenWindow("frmCorner"), nullptr);
    EXPECT_EQ(ui.Find<QComboBox>(ui.Window("frmBlock"), "cboRectangular")->currentText(), " 3");
    EXPECT_EQ(Data.BlockCount, 3);
    EXPECT_TRUE(platform.Messages.empty());
}

// A corner never typed shows blank: OK refuses it as it refuses a cell
// typed blank, on its page with the cell current, and writes no corners;
// it is not taken as (0, 0).
TEST_F(BlockMeshFlowTest, ACornerNeverTypedIsRefusedAsABlankTypedOne) {
    // Block 1 is complete and block 2 lacks only corner D, so just one cell can be the first to be
    // refused: D's x, in row 3, column 0.
    FileNewAndThermalMesh();
    EnterBlockCount("2");
    EnterCorners(0, kBlock1);
    QWidget* corner = ui.Window("frmCorner");
    ui.Find<QTabWidget>(corner, "SSTab1")->setCurrentIndex(1);
    auto* grid = ui.Find<GridEdit>(corner, "MSFlexGrid1_1");
    for (int k = 0; k < 3; ++k)  // corner D left as it opened
        for (int d = 0; d < 2; ++d) EXPECT_TRUE(WindowDriver::TypeIntoCell(grid, k, d, QString::number(kBlock2[k][d])));
    // Page 0 is brought to the front before OK. Finding page 1 current afterwards then shows that
    // the refusal turned the page.
    ui.Find<QTabWidget>(corner, "SSTab1")->setCurrentIndex(0);
    platform.Messages.clear();
    ui.Click(corner, "cmdOK");
    WindowDriver::Settle();
    EXPECT_EQ(platform.OnlyMessage(), "ブロック２、コーナーＤ のX座標は数値で入力してください。");
    EXPECT_EQ(WindowDriver::OpenWindow("frmCorner"), corner) << "stays open";
    EXPECT_EQ(ui.Find<QTabWidget>(corner, "SSTab1")->currentIndex(), 1) << "on the page of the blank corner";
    EXPECT_EQ(grid->currentRow(), 3);
    EXPECT_FALSE(fs::exists(Data.ProjectBase + ".wk2")) << "no corners written";
    EXPECT_EQ(WindowDriver::OpenWindow("frmDrawArea"), nullptr);

    // With the blank corner filled in, the same window accepts OK, so the refusal has left it
    // usable and kept the other corners.
    EXPECT_TRUE(WindowDriver::TypeIntoCell(grid, 3, 0, "1000"));
    EXPECT_TRUE(WindowDriver::TypeIntoCell(grid, 3, 1, "500"));
    platform.Messages.clear();
    ui.Click(corner, "cmdOK");
    WindowDriver::Settle();
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    EXPECT_NE(WindowDriver::OpenWindow("frmDrawArea"), nullptr);
}

// Runs each refused input against a finished project and compares the whole folder after every
// case. Each case opens the chain again from the menu, so it also depends on the files being
// readable as they were saved.
TEST_F(BlockMeshFlowTest, RefusalsLeaveEveryFileByteIdentical) {
    // A finished block mesh first, so that every work file exists.
    QWidget* area = UpToDrawArea();
    Divide(area, 500, 250, "mnuXDivide_Regular", "2");
    ui.Click(ui.Window("frmInputDividedPoint"), "cmdOK");
    Divide(area, 500, 250, "mnuYDivide_Regular", "1");
    ui.Click(ui.Window("frmInputDividedPoint"), "cmdOK");
    // Only block 1 is divided, into 2 by 1 parts, which is enough for a mesh. "MeshEnd" makes it
    // without "MeshGene" having been used before.
    ui.Trigger(area, "MeshEnd");
    WindowDriver::Settle();
    // The reference for all cases. A case that did write something would also make the ones after
    // it fail.
    const auto files = ProjectFiles();
    ASSERT_EQ(files.size(), 6u) << "wk1 wk2 wk3 wno wel wme";
    platform.Messages.clear();

    // act drives the windows up to the refusal and may leave them open; the loop below closes
    // them.
    struct Case {
        const char* name;
        std::function<void()> act;
        std::string message;  // empty: nothing shown
    };
    // Returns a function to be run later in the loop. The text is captured by value and this stays
    // valid, as the cases are used only within this test.
    auto count = [this](const char* typed) {
        return [this, typed] {
            ui.Trigger(main.get(), "mnuThermalMesh");
            EnterBlockCount(Q(typed));
        };
    };
    // Goes through the count and corner windows without changing anything, then gives the refused
    // answer in the drawing window. The two parts of block 1 must already be there, which shows
    // that the divisions came back from the file.
    auto division = [this](const char* item, const char* answer) {
        return [this, item, answer] {
            ui.Trigger(main.get(), "mnuThermalMesh");
            EnterBlockCount("2");  // writes ".wk1" with the same count
            ui.Click(ui.Window("frmCorner"), "cmdOK");
            WindowDriver::Settle();
            QWidget* area = ui.Window("frmDrawArea");
            EXPECT_EQ(Data.DivCount(1, 1), 2) << "the divisions of \".wk3\"";
            RightClick(area, 500, 250);
            ui.AnswerInput(answer);
            // A refused count is asked again: cancelled then.
            if (*answer) ui.AnswerInput("");
            ui.Trigger(area, item);
            WindowDriver::Settle();
            EXPECT_EQ(WindowDriver::OpenWindow("frmInputDividedPoint"), nullptr);
            area->close();
        };
    };
    // The counts lie just outside what is accepted: 0 and 11 blocks, 0 and 50 divisions. Text
    // without a number gets the message for too few blocks, but a message of its own for
    // divisions.
    const Case cases[] = {
        {"eleven blocks", count("11"), frmBlock::TooManyMessage},
        {"full-width twelve", count("１２"), frmBlock::TooManyMessage},
        {"no blocks", count("0"), frmBlock::TooFewMessage},
        {"a count without a number", count("abc"), frmBlock::TooFewMessage},
        {"an empty block",
         [this] {
             ui.Trigger(main.get(), "mnuThermalMesh");
             EnterBlockCount("2");  // the same count: ".wk1" as it was
             EnterCorners(1, Corners{});
             ui.Click(ui.Window("frmCorner"), "cmdOK");
             // The corners typed go when the dialog is closed below.
             platform.AnswerQuestion(true);
         },
         "デ－タが入力されていないブロックがあります。\r\r"
         "表の上のタブをクリックし、全てのブロックにデ－タを入力してください。"},
        {"a corner without a number",
         [this] {
             ui.Trigger(main.get(), "mnuThermalMesh");
             EnterBlockCount("2");
             QWidget* corner = ui.Window("frmCorner");
             auto* grid = ui.Find<GridEdit>(corner, "MSFlexGrid1_0");
             // TypeIntoCell returns false when the cell refuses the text. Cell and data both keep
             // the earlier 1000, the x of corner B in block 1.
             EXPECT_FALSE(WindowDriver::TypeIntoCell(grid, 1, 0, "abc"));
             EXPECT_EQ(grid->CellText(1, 0), "1000");
             EXPECT_EQ(Data.BlockCorner(1, 2, 1), 1000);
             // The refused edit is still open in the cell, so Escape ends it before the window is
             // closed.
             QTest::keyClick(grid->EditBox(), Qt::Key_Escape);
             corner->close();
         },
         frmCorner::NotANumberMessage(1, 2, 1)},
        {"fifty divisions", division("mnuXDivide_Regular", "50"), "分割数は1から49までの整数で入力してください。"},
        {"zero divisions", division("mnuYDivide_Input", "0"), "分割数は1から49までの整数で入力してください。"},
        {"a division count without a number", division("mnuXDivide_Input", "x"), "Ｘ方向の分割数は数値で入力してください。"},
        {"an empty answer", division("mnuXDivide_Regular", ""), ""},
    };
    // Messages are cleared before each case and leftover windows are closed after it, so no case
    // sees the traces of the one before. The name of the case is added to each failure, since the
    // lines are shared.
    for (const Case& c : cases) {
        platform.Messages.clear();
        c.act();
        WindowDriver::Settle();
        if (c.message.empty())
            EXPECT_TRUE(platform.Messages.empty()) << c.name;
        else
            EXPECT_EQ(platform.OnlyMessage(), c.message) << c.name;
        EXPECT_EQ(ProjectFiles(), files) << c.name;
        for (const char* name : {"frmBlock", "frmCorner", "frmDrawArea"})
            if (QWidget* window = WindowDriver::OpenWindow(name)) CloseDroppingInput(platform, window);
        WindowDriver::Settle();
    }
}

// Edge A-B runs from (0, 0) to (0, 0), while D-C is 1000 wide. One edge without width is enough
// for a refusal, and the division counts must still be 0 afterwards.
TEST_F(BlockMeshFlowTest, EdgeWithoutWidthIsRefusedBeforeTheDialogOpens) {
    FileNewAndThermalMesh();
    EnterBlockCount("1");
    // A and B share x: edge A-B has no width.
    EnterCorners(0, Corners{{{0, 0}, {0, 0}, {1000, 500}, {0, 500}}});
    ui.Click(ui.Window("frmCorner"), "cmdOK");
    WindowDriver::Settle();
    QWidget* area = ui.Window("frmDrawArea");
    // Sets the block directly in place of a right click on the picture.
    Data.CurrentBlock = 1;
    ui.AnswerInput("4");
    ui.Trigger(area, "mnuXDivide_Regular");
    WindowDriver::Settle();
    EXPECT_EQ(platform.OnlyMessage(), "ブロックの辺ＡＢか辺ＤＣにＸ方向の幅がないため、Ｘ方向に分割できません。");
    EXPECT_EQ(WindowDriver::OpenWindow("frmInputDividedPoint"), nullptr);
    EXPECT_EQ(Data.XDivCount, 0);
    EXPECT_EQ(Data.DivCount(1, 1), 0);
}

// Calls the mouse handlers directly with model coordinates, so no pixel rounding comes between the
// point given and the text expected.
TEST_F(BlockMeshFlowTest, MouseReadOutAndCaptionHint) {
    QWidget* area = UpToDrawArea();
    auto* drawArea = static_cast<frmDrawArea*>(area);
    drawArea->Form_MouseMove(12, 12.345);
    // The read-out is seven characters wide, right-aligned, with at most two decimals: 12 keeps
    // its bare point as "12." and 12.345 becomes "12.35".
    EXPECT_EQ(ui.Find<QLabel>(area, "lblMouseCoordinateX")->text(), "    12.");
    EXPECT_EQ(ui.Find<QLabel>(area, "lblMouseCoordinateY")->text(), "  12.35");
    EXPECT_EQ(area->windowTitle(), Q("マウス右クリックで 1番目のブロックのメッシュ分割を行います。"));
    drawArea->Form_MouseMove(1000, 250);  // the shared edge: the higher block
    EXPECT_EQ(area->windowTitle(), Q("マウス右クリックで 2番目のブロックのメッシュ分割を行います。"));
    drawArea->Form_MouseMove(-10, 250);
    EXPECT_EQ(area->windowTitle(), Q("メッシュ分割を行います。マウスを任意のブロック上に移動してください。"));
    // A right click beside every block pops nothing up and keeps the block.
    Data.CurrentBlock = 2;
    // The return value tells whether the pop-up is to appear. A false must also leave CurrentBlock
    // alone, so it is set to 2 beforehand and checked after.
    EXPECT_FALSE(drawArea->Form_MouseDown(-10, 250, {}));
    EXPECT_EQ(Data.CurrentBlock, 2);
}

// A half goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4; ordinary rounding up would
// give 3 and 4. Blanks around the number and full-width digits are accepted as well.
TEST_F(BlockMeshFlowTest, TypedCountsAreRoundedHalvesToEven) {
    FileNewAndThermalMesh();
    struct CountCase {
        const char* typed;
        const char* wk1;
        bool viaMenu;
    } const blockCounts[] = {{"2.5", " 2 \r\n", false},      {"3.5", " 4 \r\n", false},
                             {"１０", " 10 \r\n", false},    {" 3 ", " 3 \r\n", false},
                             {"1", " 1 \r\n", false},
                             {"6", " 6 \r\n", true}};
    for (const auto& [typed, wk1, viaMenu] : blockCounts) {
        // The first count finds the dialog open from the start of the chain. An accepted count
        // closes it, so later ones open it from the menu unless it is already up.
        if (!WindowDriver::OpenWindow("frmBlock")) ui.Trigger(main.get(), "mnuThermalMesh");
        EnterBlockCount(Q(typed), viaMenu);
        EXPECT_EQ(Read(".wk1"), wk1) << typed;
        ui.Window("frmCorner")->close();
    }
    WindowDriver::Settle();
    // A count with more than a number is no count, refused as one without a
    // number is; the dialog stays with the text to be corrected and the file
    // keeps the last count.
    ui.Trigger(main.get(), "mnuThermalMesh");
    EnterBlockCount(Q(" 3 blocks"));
    EXPECT_EQ(platform.OnlyMessage(), frmBlock::TooFewMessage);
    ASSERT_TRUE(WindowDriver::OpenWindow("frmBlock"));
    EXPECT_EQ(ui.Find<QComboBox>(ui.Window("frmBlock"), "cboRectangular")->currentText(), Q(" 3 blocks"));
    // The 6 is the last count of the table above; the refused text has not reached the file.
    EXPECT_EQ(Read(".wk1"), " 6 \r\n");
    CloseDroppingInput(platform, ui.Window("frmBlock"));
    platform.Messages.clear();
    WindowDriver::Settle();

    // The division count of the input box, and Cancel in the dialog: the
    // block is divided all the same.
    QWidget* area = UpToDrawArea();
    // The last entry starts with a full-width space before a full-width digit and still counts as
    // 5.
    const std::pair<const char*, int> divisions[] = {{"2.5", 2}, {"3.5", 4}, {"　５", 5}};
    for (const auto& [typed, count] : divisions) {
        Divide(area, 500, 250, "mnuXDivide_Regular", typed);
        EXPECT_EQ(Data.XDivCount, count) << typed;
        EXPECT_EQ(Data.DivMode, 11);
        ui.Click(ui.Window("frmInputDividedPoint"), "cmdCancel");
        WindowDriver::Settle();
        // The division is stored before the dialog opens, so Cancel does not take it away. Point
        // index 2 is the end of the first part: 500, 250 and 200 for counts of 2, 4 and 5.
        EXPECT_EQ(Data.DivCount(1, 1), count) << typed;
        EXPECT_EQ(Data.DivLower(1, 2, 1), 1000.0 / count) << typed;
    }
    EXPECT_TRUE(platform.Messages.empty());
}

TEST_F(BlockMeshFlowTest, ElevenDivisionsGiveTheDialogAScrollingGrid) {
    QWidget* area = UpToDrawArea();
    // Ten parts need 11 rows and have no permanent scroll bar, eleven need 12 rows and have one:
    // the two sides of the limit.
    for (const auto& [count, scrolls] : {std::pair{"10", false}, std::pair{"11", true}}) {
        Divide(area, 500, 250, "mnuYDivide_Regular", count);
        auto* grid = ui.Find<GridEdit>(ui.Window("frmInputDividedPoint"), "MSFlexGridDPoint");
        EXPECT_EQ(grid->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, scrolls) << count;
        EXPECT_EQ(grid->rowCount(), std::atoi(count) + 1);
        ui.Click(ui.Window("frmInputDividedPoint"), "cmdOK");
    }
}

// Each accepted cell goes into the data at once, before OK. The refused text therefore leaves the
// 1400 typed earlier, on the lower and the upper edge alike.
TEST_F(BlockMeshFlowTest, TypedPointWithoutANumberIsRefusedAndTheEditStaysOpen) {
    QWidget* area = UpToDrawArea();
    Divide(area, 1500, 250, "mnuXDivide_Input", "2");
    auto* grid = ui.Find<GridEdit>(ui.Window("frmInputDividedPoint"), "MSFlexGridDPoint");
    EXPECT_TRUE(WindowDriver::TypeIntoCell(grid, 1, 0, "1400"));
    EXPECT_FALSE(WindowDriver::TypeIntoCell(grid, 1, 0, "abc"));
    EXPECT_EQ(platform.OnlyMessage(), "分割点 1 の分割座標は数値で入力してください。");
    EXPECT_EQ(Data.DivLower(2, 2, 1), 1400);
    EXPECT_EQ(Data.DivUpper(2, 2, 1), 1400);
}

// A division point never typed shows blank: OK refuses it as a point typed
// blank, with its cell current and the dialog open, and nothing of the
// division is confirmed.
TEST_F(BlockMeshFlowTest, ADivisionPointNeverTypedIsRefusedAsABlankTypedOne) {
    // Both ends are typed and only the middle point is left blank, so the refusal must name point
    // 1, which is also row 1 as points count from 0.
    QWidget* area = UpToDrawArea();
    Divide(area, 1500, 250, "mnuXDivide_Input", "2");
    QWidget* dialog = ui.Window("frmInputDividedPoint");
    auto* grid = ui.Find<GridEdit>(dialog, "MSFlexGridDPoint");
    EXPECT_TRUE(WindowDriver::TypeIntoCell(grid, 0, 0, "1000"));
    EXPECT_TRUE(WindowDriver::TypeIntoCell(grid, 2, 0, "2000"));  // point 1 left as it opened
    platform.Messages.clear();
    ui.Click(dialog, "cmdOK");
    WindowDriver::Settle();
    EXPECT_EQ(platform.OnlyMessage(), frmInputDividedPoint::NotANumberMessage(1));
    EXPECT_EQ(WindowDriver::OpenWindow("frmInputDividedPoint"), dialog) << "stays open";
    EXPECT_EQ(grid->currentRow(), 1);

    // Filling in the blank point lets the same dialog close, and the 1500 is then found in the
    // data as the second point of block 2.
    EXPECT_TRUE(WindowDriver::TypeIntoCell(grid, 1, 0, "1500"));
    platform.Messages.clear();
    ui.Click(dialog, "cmdOK");
    WindowDriver::Settle();
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    EXPECT_EQ(WindowDriver::OpenWindow("frmInputDividedPoint"), nullptr);
    EXPECT_EQ(Data.DivLower(2, 2, 1), 1500);
}

// All four corners have x 0, so the picture has height but no width. The window still opens, and
// the error is shown once.
TEST_F(BlockMeshFlowTest, BlocksWithoutWidthShowTheXMessageOnceAfterTheDrawing) {
    FileNewAndThermalMesh();
    EnterBlockCount("1");
    EnterCorners(0, Corners{{{0, 0}, {0, 0}, {0, 500}, {0, 500}}});
    ui.Click(ui.Window("frmCorner"), "cmdOK");
    WindowDriver::Settle();
    QWidget* area = ui.Window("frmDrawArea");
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].Text, "節点のＸ座標の値が不正です");
    EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Critical);
    EXPECT_EQ(platform.Messages[0].Title, "メッシュの表示");
    // A new size makes the window draw again, which would repeat the message if each drawing
    // reported the error.
    area->resize(area->width() + 40, area->height());
    WindowDriver::Settle();
    EXPECT_EQ(platform.Messages.size(), 1u) << "the same picture again: no second message";
}

// The last point has to equal the end of the edge without any tolerance, so 999.999 against 1000
// warns. Uneven parts such as 0, 100, 500 are accepted, since only the ends are compared.
TEST_F(BlockMeshFlowTest, EndPointCheckIsExact) {
    QWidget* area = UpToDrawArea();
    struct Case {
        const char* item;
        const char* count;
        std::vector<const char*> typed;
        bool warns;
    } const cases[] = {
        {"mnuXDivide_Regular", "4", {}, false},
        {"mnuXDivide_Regular", "15", {}, true},  // the 15th of 1000 ends one unit in the last place above it
        {"mnuXDivide_Input", "2", {"0", "400", "999.999"}, true},
        {"mnuYDivide_Input", "2", {"0", "100", "500"}, false},
    };
    for (const Case& c : cases) {
        platform.Messages.clear();
        Divide(area, 500, 250, c.item, c.count);
        // An empty list means that the computed points are confirmed as they stand.
        if (c.typed.empty()) {
            ui.Click(ui.Window("frmInputDividedPoint"), "cmdOK");
            WindowDriver::Settle();
        } else {
            TypePointsAndConfirm(c.typed);
        }
        if (c.warns)
            EXPECT_EQ(platform.OnlyMessage(), frmInputDividedPoint::MismatchMessage) << c.item << " " << c.count;
        else
            EXPECT_TRUE(platform.Messages.empty()) << c.item << " " << c.count;
        // A mismatch only warns: the dialog closes in every case, with or without the message.
        EXPECT_EQ(WindowDriver::OpenWindow("frmInputDividedPoint"), nullptr);
    }
    // The cases all work on block 1, so what remains in y is the last one: two parts with the
    // middle point at 100.
    EXPECT_EQ(Data.DivCount(1, 2), 2);
    EXPECT_EQ(Data.DivLower(1, 2, 2), 100);
}

// First checks that "MeshEnd" on undivided blocks changes neither files nor menus, then that it
// does not reuse a mesh older than the divisions.
TEST_F(BlockMeshFlowTest, EndGeneratesAgainAfterDivisionsChangedAndARefusalKeepsTheWindowOpen) {
    QWidget* area = UpToDrawArea();
    // Nothing divided: the generator refuses, nothing is written.
    ui.Trigger(area, "MeshEnd");
    WindowDriver::Settle();
    EXPECT_EQ(platform.OnlyMessage(), "要素ができません。ブロックをＸ方向とＹ方向の両方に分割してください。");
    EXPECT_FALSE(fs::exists(File(".wk3")));
    EXPECT_FALSE(fs::exists(File(".wme")));
    EXPECT_NE(WindowDriver::OpenWindow("frmDrawArea"), nullptr);
    EXPECT_EQ(EnabledThermalItems(), std::vector<std::string>{"mnuThermalMesh"});
    platform.Messages.clear();

    // One part in each direction makes one element of each block, two in all.
    for (const auto& [x, item] : {std::pair{500.0, "mnuXDivide_Regular"}, std::pair{500.0, "mnuYDivide_Regular"},
                                  std::pair{1500.0, "mnuXDivide_Regular"}, std::pair{1500.0, "mnuYDivide_Regular"}}) {
        Divide(area, x, 250, item, "1");
        ui.Click(ui.Window("frmInputDividedPoint"), "cmdOK");
    }
    ui.Trigger(area, "MeshGene");
    EXPECT_EQ(Data.ElementCount, 2);
    // Block 1 in two parts after the mesh: "終了" makes the mesh of them.
    Divide(area, 500, 250, "mnuXDivide_Regular", "2");
    ui.Click(ui.Window("frmInputDividedPoint"), "cmdOK");
    ui.Trigger(area, "MeshEnd");
    WindowDriver::Settle();
    EXPECT_EQ(WindowDriver::OpenWindow("frmDrawArea"), nullptr);
    // Block 1 now has two elements and block 2 still one. A count of 2 here would mean that the
    // earlier mesh had been kept.
    EXPECT_EQ(Data.ElementCount, 3);
    // The saved text must match a mesh made from the current data, so the file was brought up to
    // date as well as the count.
    EXPECT_EQ(GenerateMesh(Data).ElementMeshText, Read(".wme"));
}

}  // namespace
