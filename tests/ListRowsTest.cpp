// Every window that shows a table or a list shows its rows: the windows are
// opened from the menus on a copy of examples/wall1 as a user opens them,
// each in the states that fill its list (a block's tab turned, a scheme
// chosen, the analyses run, a step chosen, the windows reloaded after a
// run), rendered offscreen, and every list in them must show as many rows
// as it holds up to its height, each row with its text drawn
// (platform/testing/ListRows.h).
//
// A window added to the program with a list belongs in this walk: it ends
// by naming every window that has one and fails for one never looked at.
#include "MainWindowRoad.h"
#include "WallSectionRoad.h"

#include "app/frmMDImain.h"
#include "editor/frmBoundary.h"
#include "platform/Files.h"
#include "platform/MeshView.h"
#include "platform/ReadOnlyTable.h"
#include "platform/testing/HeldInput.h"
#include "platform/testing/ListRows.h"
#include "platform/testing/ScriptedPlatform.h"
#include "platform/testing/Shots.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/WindowDriver.h"
#include "project/ProgramData.h"
#include "results/frmStepSelect.h"
#include "stress/tests/WindowTestSupport.h"

#include <QComboBox>
#include <QMenu>
#include <QTabWidget>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

using wall_section::kWidth;
constexpr int kStepRows = 15;    // the step window's height in rows

class ListRows : public WallExampleProgram {
protected:
    ListRows() : WallExampleProgram("rows") {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartOnWallExample());
        OpenWall();
    }
    void TearDown() override {
        platform.ForgetScript();
        main.reset();
        Settle();
    }

    void OpenWall() {
        platform.AnswerFile((folder_.Path() / "wall1.dat").string());
        Menu("mnuFileOpen");
        ASSERT_EQ(Data.ProjectBase, (folder_.Path() / "wall1").string());
    }
    void Menu(const char* item) { ChooseMenu(*main, item); }
    static QWidget* Shown(const char* name) { return WindowDriver::OpenWindow(QString::fromUtf8(name)); }
    // Cancel lets what was chosen go (the question it asks answered "はい").
    void Press(const char* window, const char* button) {
        if (std::string_view(button) == "cmdCancel") AnswerIfHeld(platform, Shown(window));
        WindowDriver::Click(WindowDriver::Window(QString::fromUtf8(window)), QString::fromUtf8(button));
        Settle();
    }
    static void Trigger(const char* window, const char* item) {
        WindowDriver::Trigger(WindowDriver::Window(QString::fromUtf8(window)), QString::fromUtf8(item));
        Settle();
    }
    void CloseWindow(const char* name) {
        if (QWidget* window = Shown(name)) CloseDroppingInput(platform, window);
        Settle();
    }

    // The window, rendered as a user sees it, and every list in it looked
    // at; its picture is kept as <window>-<shot>.png when shots are asked for.
    void Check(const char* name, const std::string& state, const char* shot = nullptr) {
        QWidget* window = Shown(name);
        ASSERT_NE(window, nullptr) << name << " is not open (" << state << ")";
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << state;
        Settle();
        for (const std::string& fault : ListsMissingTheirRows(window)) ADD_FAILURE() << state << ": " << fault;
        checked_[name].insert(state);
        if (shot) Shot(window, ("rows-" + std::string(name) + "-" + shot).c_str());
    }

    // A band dragged across the mesh window of the last command, mm.
    void BandOverMesh(double y1, double y2) {
        auto* boundary = main->Windows().Find<frmBoundary>("frmBoundary");
        ASSERT_NE(boundary, nullptr);
        ASSERT_TRUE(Activate(boundary));
        Settle();
        wall_section::Band(boundary->View(), -100, y1, kWidth + 100, y2);
    }
    void PopupItem(const char* item) {
        auto* boundary = main->Windows().Find<frmBoundary>("frmBoundary");
        ASSERT_NE(boundary, nullptr);
        QAction* action = boundary->BuildPopup()->findChild<QAction*>(item);
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
        Settle();
    }

    // The step window open: fifteen rows high, the current step chosen and
    // in view, as the grid's own rows and the window's picture show them.
    void CheckStepWindow(const std::string& state, int currentRow, const char* shot = nullptr) {
        Check("frmStepSelect", state, shot);
        auto* steps = dynamic_cast<frmStepSelect*>(Shown("frmStepSelect"));
        ASSERT_NE(steps, nullptr);
        ReadOnlyTable* grid = steps->Grid();
        ASSERT_GE(steps->RowCount(), kStepRows) << state;
        const ListLook look = LookAtList(grid, steps->grab().toImage());
        EXPECT_EQ(look.Shown, kStepRows) << state;
        const QModelIndex current = grid->currentIndex();
        ASSERT_TRUE(current.isValid()) << state;
        EXPECT_EQ(current.row(), currentRow) << state;
        const QRect cell = grid->visualRect(current).translated(grid->viewport()->mapTo(steps, QPoint(0, 0)));
        EXPECT_TRUE(look.Viewport.contains(cell)) << state << ": the current step lies outside the list";
        EXPECT_EQ(grid->CellText(current.row(), 0).trimmed().toInt(), currentRow) << state;
    }
    // A row of the step window chosen with the mouse.
    static void ChooseStep(int row) {
        auto* steps = dynamic_cast<frmStepSelect*>(Shown("frmStepSelect"));
        ASSERT_NE(steps, nullptr);
        ReadOnlyTable* grid = steps->Grid();
        grid->scrollTo(grid->Model().index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->Model().index(row, 1)).center());
        Settle();
        ASSERT_EQ(grid->currentIndex().row(), row);
    }

    void WalkBlockMesh();
    void WalkSchedule();
    void WalkStressInput();
    void WalkResults();
    void WalkCP();

    std::map<std::string, std::set<std::string>> checked_;
};

void ListRows::WalkBlockMesh() {
    Menu("mnuThermalMesh");
    Press("frmBlock", "cmdOK");
    QWidget* corner = Shown("frmCorner");
    ASSERT_NE(corner, nullptr);
    auto* tabs = Control<QTabWidget>(corner, "SSTab1");
    for (int page = 0; page < tabs->count(); ++page) {
        if (!tabs->isTabEnabled(page)) continue;
        tabs->setCurrentIndex(page);
        Check("frmCorner", "block " + std::to_string(page + 1), page == 0 ? "block1" : nullptr);
    }
    Press("frmCorner", "cmdOK");
    // A few divisions, and more than the grid's height takes.
    for (const char* item : {"mnuXDivide_Input", "mnuYDivide_Input"})
        for (const char* divisions : {"4", "30"}) {
            Data.CurrentBlock = 2;
            platform.AnswerInput(divisions);
            Trigger("frmDrawArea", item);
            const std::string state = std::string(item) + ", " + divisions + " divisions";
            Check("frmInputDividedPoint", state, item[3] == 'X' ? divisions : nullptr);
            Press("frmInputDividedPoint", "cmdCancel");
        }
    CloseWindow("frmDrawArea");
}

void ListRows::WalkSchedule() {
    Menu("mnuStep");
    Press("frmStep", "cmdManual");
    Check("frmTimeStepCreate", "opened", "opened");
    CloseWindow("frmTimeStepCreate");
    // The example's own scheme, "超詳細", so that the ambient list below finds
    // the example's temperatures for as many steps.
    Press("frmStep", "cmdAuto_2");
    Check("frmStepList", "the example's steps", "steps");
    Press("frmStepList", "cndOK");

    Menu("mnuAmbient");
    auto* place = Control<QComboBox>(Shown("frmAmbient"), "cboPlace");
    place->setCurrentIndex(1);
    emit place->activated(1);
    Settle();
    Press("frmAmbient", "cmdManual");
    Check("frmAmbientList", "a place chosen", "place");
    Press("frmAmbientList", "cmdOK");

    Menu("mnuThermalConductivity");
    Trigger("frmConductivity", "mnuEnd");

    Menu("mnuTemperatureRise");
    Check("frmTempRiseList", "opened", "opened");
    CloseWindow("frmTempRiseList");
}

void ListRows::WalkStressInput() {
    Menu("mnuFEMMesh");
    Trigger("frmBoundary", "MeshEnd");
    Menu("mnuFEMMaterial");
    BandOverMesh(-100, 2100);
    PopupItem("mnuStressMaterial");
    // Each kind of material, for the tables the kinds open beside the dialog.
    auto* kinds = Control<QComboBox>(Shown("frmStressMaterialInput"), "cboMaterialType");
    for (int entry = 0; entry < kinds->count(); ++entry) {
        kinds->setCurrentIndex(entry);
        emit kinds->activated(entry);
        Settle();
        const std::string kind = kinds->itemText(entry).toStdString();
        if (Shown("frmManualInput")) {
            Check("frmManualInput", kind, "direct");
            CloseWindow("frmManualInput");
        }
        if (Shown("frmCoefficient")) {
            Press("frmCoefficient", "cmdCorrection");
            Check("frmCorrection", kind, checked_.count("frmCorrection") ? nullptr : "opened");
            CloseWindow("frmCorrection");
            CloseWindow("frmCoefficient");
        }
    }
    Press("frmStressMaterialInput", "cmdCancel");
    Trigger("frmBoundary", "MeshEnd");
}

void ListRows::WalkResults() {
    // Opened again: the walk through the schedule generated a step table,
    // which holds back the later thermal items.
    OpenWall();
    Menu("mnuThermalCalcStart");
    Menu("mnuFEMCalcStart");
    platform.Messages.clear();

    Menu("mnuFEMThermalContour");
    Trigger("Pic", "mnuStepSelect");
    auto* steps = dynamic_cast<frmStepSelect*>(Shown("frmStepSelect"));
    ASSERT_NE(steps, nullptr);
    const int last = steps->RowCount() - 1;
    CheckStepWindow("temperature, opened", last, "temperature");
    ChooseStep(40);
    CheckStepWindow("temperature, step 40 chosen", 40);
    // A re-run while the list is open: it is read again in place and keeps
    // the step chosen.
    Menu("mnuThermalCalcStart");
    platform.Messages.clear();
    ASSERT_EQ(Shown("frmStepSelect"), steps);
    CheckStepWindow("temperature, after a re-run", 40, "reloaded");
    ChooseStep(3);
    CheckStepWindow("temperature, step 3 chosen", 3, "top");
    Press("frmStepSelect", "cndOK");
    Trigger("Pic", "mnuStepMaxTemp");
    Check("frmMaxList", "highest temperatures", "temperature");
    Trigger("Pic", "mnuPicEnd");

    Menu("mnuFEMStressColor");
    Trigger("Pic", "mnuStepSelect");
    CheckStepWindow("stress, opened", last);
    // Shown again while it plays the steps, with its list as it was.
    Press("frmStepSelect", "CmdAll");
    ASSERT_EQ(Shown("frmStepSelect"), nullptr);
    Trigger("Pic", "mnuStepSelect");
    CheckStepWindow("stress, shown again while playing", last);
    Press("frmStepSelect", "cndOK");
    Trigger("Pic", "mnuStepMaxStress");
    Check("frmMaxList", "largest stresses");
    Trigger("Pic", "mnuPicEnd");

    Menu("mnuFEMStressCrackIndexContour");
    Trigger("Pic", "mnuStepMinCrackIndex");
    Check("frmMaxList", "smallest crack indices", "crack");
    Trigger("Pic", "mnuPicEnd");
}

void ListRows::WalkCP() {
    wall_section::CutOutSection(*main, -100, 1900, kWidth + 100, 5400);
    wall_section::GiveStrengths(*main, platform);
    Menu("mnuCPMFixCondition");
    for (int type = 0; type < 3; ++type) {
        Press("frmRNRM", ("cmdCalcR_" + std::to_string(type)).c_str());
        auto* tabs = Control<QTabWidget>(Shown("frmCalcRNRM"), "SSTab1");
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            Check("frmCalcRNRM", "structure type " + std::to_string(type) + ", chart " + std::to_string(page),
                  type == 0 && page == 0 ? "slab-RN" : nullptr);
        }
        Press("frmCalcRNRM", "cmdCancel");
    }
    CloseWindow("frmRNRM");
    wall_section::RestrainFromCharts(*main, platform);
    wall_section::RunCP(*main, platform);

    Menu("mnuCPMStressContour");
    Trigger("Pic", "mnuStepSelect");
    auto* steps = dynamic_cast<frmStepSelect*>(Shown("frmStepSelect"));
    ASSERT_NE(steps, nullptr);
    CheckStepWindow("CP stress, opened", steps->RowCount() - 1, "cp");
    Trigger("Pic", "mnuStepMaxStress");
    Check("frmMaxList", "CP largest stresses", "cp-stress");
    Trigger("Pic", "mnuPicEnd");

    Menu("mnuCPMStressCrackIndexContour");
    Trigger("Pic", "mnuStepMinCrackIndex");
    Check("frmMaxList", "CP smallest crack indices");
    Trigger("Pic", "mnuPicEnd");
}

TEST_F(ListRows, EveryListShowsItsRowsInEveryWindowThatHasOne) {
    WalkBlockMesh();
    WalkSchedule();
    WalkStressInput();
    WalkResults();
    WalkCP();

    const char* const windows[] = {
        "frmCorner",     "frmInputDividedPoint", "frmTimeStepCreate", "frmStepList",  "frmAmbientList",
        "frmTempRiseList", "frmManualInput",     "frmCorrection",     "frmStepSelect", "frmMaxList",
        "frmCalcRNRM",
    };
    for (const char* name : windows) EXPECT_TRUE(checked_.count(name)) << name << " was never checked";
}

}  // namespace
