// Every button of every window takes a click aimed at its middle, in every
// state that shows, hides or moves controls: the windows are opened from
// the menus on a copy of examples/wall1 as a user opens them, each state is
// reached as a user reaches it (a material kind chosen, a tab turned, a
// box ticked), and in each the middle of every visible, enabled button must
// be that button, with no other widget of the window and no window that
// stays above it lying over it (platform/testing/ButtonReach.h).
//
// Offscreen the windows are laid out with the offscreen fonts; run the
// executable on a real display (DISPLAY=:7 QT_QPA_PLATFORM=xcb) to check
// the layout a user sees, and what the window system puts under the point.
//
// Each window looked at has a caption, too: an empty one would show the
// executable's file name on the desktop.
//
// A window added to the program belongs in this walk: it ends by naming
// every window that has buttons and fails for one never looked at.
#include "MainWindowRoad.h"
#include "WallSectionRoad.h"

#include "app/StartUp.h"
#include "app/frmMDImain.h"
#include "cpmethod/frmCPM.h"
#include "cpmethod/frmRNRM.h"
#include "editor/frmBoundary.h"
#include "history/frmNodeSelect.h"
#include "history/frmTimeHistory.h"
#include "mesh/frmDrawArea.h"
#include "platform/Files.h"
#include "platform/MeshView.h"
#include "platform/QtPlatform.h"
#include "platform/testing/HeldInput.h"
#include "platform/testing/ButtonReach.h"
#include "platform/testing/ScriptedPlatform.h"
#include "platform/testing/TempFolder.h"
#include "project/ProgramData.h"
#include "results/Pic.h"
#include "stress/tests/WindowTestSupport.h"

#include <QComboBox>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr double kWidth = 6000;  // examples/wall1: 6 m wide, rock up to 2000 mm, lifts up to 5300 mm

class ButtonCentres : public WallExampleProgram {
protected:
    ButtonCentres() : WallExampleProgram("centres") {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartOnWallExample());
        platform.AnswerFile((folder_.Path() / "wall1.dat").string());
        Menu("mnuFileOpen");
        ASSERT_EQ(Data.ProjectBase, (folder_.Path() / "wall1").string());
    }
    void TearDown() override {
        platform.ForgetScript();
        main.reset();
        Settle();
    }

    void Menu(const char* item) { ChooseMenu(*main, item); }

    // The visible window of that object name (a window of the registry, or
    // one owned by another window, as the step list of the result window).
    static QWidget* Shown(const char* name) {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String(name) && window->isVisible()) return window;
        return nullptr;
    }

    // The window brought forward as a user brings it before clicking, then
    // every button of it looked at.
    void Check(const char* name, const std::string& state) {
        QWidget* window = Shown(name);
        ASSERT_NE(window, nullptr) << name << " is not open (" << state << ")";
        CheckWindow(window, state);
    }
    void CheckWindow(QWidget* window, const std::string& state) {
        // Offscreen every window is a layer of its own, nothing to raise.
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) window->raise();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << state;
        Settle();
        const std::string name = window->objectName().toStdString();
        for (const std::string& fault : ButtonsMissingTheirClick(window))
            ADD_FAILURE() << name << ", " << state << ": " << fault;
        checked_[name].insert(state);
        if (window->windowTitle().isEmpty()) untitled_.insert(name);
    }

    // A combo box's entry chosen as a user chooses it from its list.
    static void Choose(QWidget* window, const char* comboName, int entry) {
        auto* list = Control<QComboBox>(window, comboName);
        ASSERT_NE(list, nullptr);
        list->setCurrentIndex(entry);
        emit list->activated(entry);
        Settle();
    }
    // Cancel lets what was chosen go (the question it asks answered "はい").
    void Press(QWidget* window, const char* buttonName) {
        auto* button = Control<QAbstractButton>(window, buttonName);
        ASSERT_NE(button, nullptr);
        if (std::string_view(buttonName) == "cmdCancel") AnswerIfHeld(platform, window);
        Click(button);
        Settle();
    }
    static void Trigger(QWidget* window, const char* actionName) {
        auto* action = window->findChild<QAction*>(actionName);
        ASSERT_NE(action, nullptr) << actionName;
        action->trigger();
        Settle();
    }
    void CloseWindow(const char* name) {
        if (QWidget* window = Shown(name)) CloseDroppingInput(platform, window);
        Settle();
    }

    // A band dragged over a mesh picture, mm.
    static void Band(MeshView* view, double x1, double y1, double x2, double y2) {
        wall_section::Band(view, x1, y1, x2, y2);
    }

    // The mesh window of the last command, a band over the elements or
    // nodes between the heights, then the pop-up item.
    frmBoundary* MeshWindowWithBand(double y1, double y2) {
        auto* boundary = main->Windows().Find<frmBoundary>("frmBoundary");
        EXPECT_NE(boundary, nullptr);
        if (!boundary) return nullptr;
        EXPECT_TRUE(Activate(boundary));
        Settle();
        Band(boundary->View(), -100, y1, kWidth + 100, y2);
        return boundary;
    }
    void PopupItem(frmBoundary* boundary, const char* item) {
        QAction* action = boundary->BuildPopup()->findChild<QAction*>(item);
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
        Settle();
    }

    void WalkBlockMesh();
    void WalkMeshInput();
    void WalkSchedule();
    void WalkStressInput();
    void WalkFrame();
    void WalkResultsAndCP();

    // The states looked at, window by window, and the windows seen without
    // a caption (the desktop would show the executable's name).
    std::map<std::string, std::set<std::string>> checked_;
    std::set<std::string> untitled_;
};

// ---- The thermal branch ---------------------------------------------------------

void ButtonCentres::WalkBlockMesh() {
    Menu("mnuThermalMesh");
    Check("frmBlock", "three blocks");
    Press(Shown("frmBlock"), "cmdOK");
    QWidget* corner = Shown("frmCorner");
    ASSERT_NE(corner, nullptr);
    auto* tabs = Control<QTabWidget>(corner, "SSTab1");
    for (int page = 0; page < tabs->count(); ++page) {
        if (!tabs->isTabEnabled(page)) continue;
        tabs->setCurrentIndex(page);
        Check("frmCorner", "block " + std::to_string(page + 1));
    }
    Press(corner, "cmdOK");
    Check("frmDrawArea", "blocks");
    for (const char* item : {"mnuXDivide_Regular", "mnuXDivide_Input", "mnuYDivide_Regular", "mnuYDivide_Input"}) {
        Data.CurrentBlock = 2;
        platform.AnswerInput("4");
        Trigger(Shown("frmDrawArea"), item);
        Check("frmInputDividedPoint", item);
        Press(Shown("frmInputDividedPoint"), "cmdCancel");
    }
    CloseWindow("frmDrawArea");
}

void ButtonCentres::WalkMeshInput() {
    Menu("mnuInitialTemp");
    Check("frmBoundary", "InitialTemp");
    frmBoundary* boundary = MeshWindowWithBand(-100, 5400);
    PopupItem(boundary, "mnuInitialTemp");
    Check("frmInitialTemp", "opened");
    Press(Shown("frmInitialTemp"), "optYes");
    Check("frmInitialTemp", "fixed");
    Press(Shown("frmInitialTemp"), "cmdCancel");
    Trigger(Shown("frmBoundary"), "MeshEnd");

    Menu("mnuLift");
    Check("frmBoundary", "Lift");
    boundary = MeshWindowWithBand(1900, 3600);
    PopupItem(boundary, "mnuLift");
    Check("frmLift", "opened");
    QWidget* lift = Shown("frmLift");
    Choose(lift, "cboLiftNo", 0);
    Press(lift, "Option2");
    Check("frmLift", "lift 0, no heat");
    Choose(lift, "cboLiftNo", 1);
    Check("frmLift", "lift 1, heat");
    auto* cement = Control<QComboBox>(lift, "cboCement");
    for (int entry = 0; entry < cement->count(); ++entry) {
        Choose(lift, "cboCement", entry);
        Check("frmLift", "cement " + cement->itemText(entry).toStdString());
    }
    Press(lift, "Check1");
    Check("frmLift", "composite model");
    Check("frmHeatGeneration", "opened");
    Press(Shown("frmHeatGeneration"), "Option1_2");
    Check("frmHeatGeneration", "admixture chosen");
    Press(Shown("frmHeatGeneration"), "cmdCancel");
    Press(lift, "Check1");
    Check("frmLift", "composite model untried");
    Press(lift, "Option2");
    Check("frmLift", "lift 1, no heat");
    Press(lift, "cmdCancel");
    Trigger(Shown("frmBoundary"), "MeshEnd");

    Menu("mnuMaterial");
    Check("frmBoundary", "ThermalMaterial");
    boundary = MeshWindowWithBand(-100, 5400);
    PopupItem(boundary, "mnuMaterial");
    Check("frmMaterialInput", "opened");
    Press(Shown("frmMaterialInput"), "cmdCancel");
    Trigger(Shown("frmBoundary"), "MeshEnd");
}

void ButtonCentres::WalkSchedule() {
    Menu("mnuStep");
    Check("frmStep", "opened");
    Press(Shown("frmStep"), "cmdManual");
    Check("frmTimeStepCreate", "opened");
    CloseWindow("frmTimeStepCreate");
    // The example's own scheme, "超詳細", so that the ambient list below finds
    // the example's temperatures for as many steps.
    Press(Shown("frmStep"), "cmdAuto_2");
    Check("frmStepList", "the example's steps");
    Press(Shown("frmStepList"), "cndOK");

    Menu("mnuAmbient");
    Check("frmAmbient", "opened");
    Choose(Shown("frmAmbient"), "cboPlace", 1);
    Check("frmAmbient", "a place chosen");
    Press(Shown("frmAmbient"), "cmdManual");
    Check("frmAmbientList", "opened");
    Press(Shown("frmAmbientList"), "cmdOK");

    Menu("mnuThermalConductivity");
    Check("frmConductivity", "lift 1");
    Trigger(Shown("frmConductivity"), "mnuConductivity");
    Check("frmConductIn", "lift 1");
    Press(Shown("frmConductIn"), "cmdCancel");
    Trigger(Shown("frmConductivity"), "mnuEnd");

    Menu("mnuTemperatureRise");
    Check("frmTempRiseList", "opened");
}

// ---- The FEM stress branch ------------------------------------------------------

void ButtonCentres::WalkStressInput() {
    Menu("mnuFEMMesh");
    Check("frmBoundary", "Show");
    Menu("mnuFEMFixCondition");
    Check("frmBoundary", "Fix");
    frmBoundary* boundary = MeshWindowWithBand(-100, 100);
    PopupItem(boundary, "mnuFix");
    Check("frmFixedCondition", "opened");
    Press(Shown("frmFixedCondition"), "optXY");
    Check("frmFixedCondition", "both directions");
    Press(Shown("frmFixedCondition"), "cmdCancel");
    Trigger(Shown("frmBoundary"), "MeshEnd");

    Menu("mnuFEMMaterial");
    Check("frmBoundary", "StressMaterial");
    for (const int planeKind : {2, 1}) {
        Data.AnalysisType = planeKind;
        const std::string plane = planeKind == 2 ? "plane strain" : "plane stress";
        boundary = MeshWindowWithBand(-100, 2100);
        PopupItem(boundary, "mnuStressMaterial");
        QWidget* material = Shown("frmStressMaterialInput");
        ASSERT_NE(material, nullptr);
        Check("frmStressMaterialInput", plane + ", opened");
        auto* kinds = Control<QComboBox>(material, "cboMaterialType");
        // Each kind from the start, and each after every other: a kind's
        // controls may be left where another kind put them.
        for (int entry = 0; entry < kinds->count(); ++entry)
            for (int before = -1; before < kinds->count(); ++before) {
                if (before >= 0) Choose(material, "cboMaterialType", before);
                Choose(material, "cboMaterialType", entry);
                Check("frmStressMaterialInput", plane + ", " + kinds->itemText(entry).toStdString() + " after " +
                                                    (before < 0 ? "nothing" : kinds->itemText(before).toStdString()));
            }
        Press(material, "cmdCancel");
    }
    Data.AnalysisType = 2;
    for (const char* name : {"frmCoefficient", "frmManualInput"}) Check(name, "beside the material dialog");
    Press(Shown("frmCoefficient"), "cmdCorrection");
    Check("frmCorrection", "opened");
    Trigger(Shown("frmBoundary"), "MeshEnd");
}

// ---- The frame ------------------------------------------------------------------

void ButtonCentres::WalkFrame() {
    Menu("mnuHelpVersion");
    Check("frmVersion", "opened");
    Menu("mnuOption");
    Check("frmOption", "opened");
    Press(Shown("frmOption"), "optT_2");
    Check("frmOption", "ICCG chosen");

    std::unique_ptr<QMessageBox> box(NewMessageBox("計算終了", MsgIcon::None, "", main.get()));
    box->setObjectName("QMessageBox");
    box->show();
    CheckWindow(box.get(), "計算終了");
}

// ---- After the analyses: the CP branch and the results -------------------------

void ButtonCentres::WalkResultsAndCP() {
    // Opened again: the walk through the schedule generated a step table,
    // which holds back the later thermal items.
    platform.AnswerFile((folder_.Path() / "wall1.dat").string());
    Menu("mnuFileOpen");
    Menu("mnuThermalCalcStart");
    Menu("mnuFEMCalcStart");
    platform.Messages.clear();

    Menu("mnuFEMStressColor");
    Check("Pic", "stress colours");
    Trigger(Shown("Pic"), "mnuStepSelect");
    Check("frmStepSelect", "opened");
    Trigger(Shown("Pic"), "mnuStepMaxStress");
    Check("frmMaxList", "largest stresses");
    Trigger(Shown("Pic"), "mnuPicEnd");

    Menu("mnuFEMThermalTimeHistory");
    Check("frmTimeHistory", "temperature");
    Trigger(Shown("frmTimeHistory"), "mnuPlotNode");
    Check("frmNodeSelect", "temperature");
    CloseWindow("frmNodeSelect");
    CloseWindow("frmTimeHistory");

    Menu("mnuCPMMesh");
    frmBoundary* boundary = MeshWindowWithBand(1900, 5400);
    Check("frmBoundary", "CPMMesh");
    PopupItem(boundary, "mnuCPMMeshSelect");

    Menu("mnuCPMMaterial");
    auto* cpm = main->Windows().Find<frmCPM>("frmCPM");
    ASSERT_NE(cpm, nullptr);
    ASSERT_TRUE(Activate(cpm));
    Settle();
    Band(cpm->View(), -100, -100, kWidth + 100, 3500);
    Check("frmCPM", "section");
    Trigger(cpm, "mnuStrength");
    QWidget* strength = Shown("frmStrength");
    ASSERT_NE(strength, nullptr);
    Check("frmStrength", "opened");
    auto* kinds = Control<QComboBox>(strength, "cboMaterialType");
    for (int entry = 0; entry < kinds->count(); ++entry) {
        Choose(strength, "cboMaterialType", entry);
        Check("frmStrength", kinds->itemText(entry).toStdString());
    }
    Press(strength, "cmdCancel");
    // Its "終了" would refuse the section left without strengths, and the
    // next command waits while the window is open.
    CloseWindow("frmCPM");

    Menu("mnuCPMFixCondition");
    auto* rnrm = main->Windows().Find<frmRNRM>("frmRNRM");
    ASSERT_NE(rnrm, nullptr);
    for (int page = 0; page < rnrm->Tabs()->count(); ++page) {
        if (!rnrm->Tabs()->isTabEnabled(page)) continue;
        rnrm->Tabs()->setCurrentIndex(page);
        Check("frmRNRM", "lift " + std::to_string(page + 1));
    }
    for (int type = 0; type < 3; ++type) {
        Press(rnrm, ("cmdCalcR_" + std::to_string(type)).c_str());
        Check("frmCalcRNRM", "structure type " + std::to_string(type));
        if (type == 0) {
            Press(Shown("frmCalcRNRM"), "Option2");
            Check("frmCalcRNRM", "structure type 0, later lifts");
        }
        Press(Shown("frmCalcRNRM"), "cmdCancel");
    }
    Trigger(rnrm, "mnuHelp");
    Check("frmExternal", "opened");
}

// The walk, one window after the other, each closed or cancelled before
// the next but where a later one needs it; then every window with buttons
// must have been looked at.
TEST_F(ButtonCentres, EveryButtonTakesAClickAtItsMiddleInEveryWindowAndState) {
    WalkBlockMesh();
    WalkMeshInput();
    WalkSchedule();
    WalkStressInput();
    WalkFrame();
    WalkResultsAndCP();

    const char* const windows[] = {
        "frmBlock",          "frmCorner",         "frmDrawArea",       "frmInputDividedPoint", "frmBoundary",
        "frmInitialTemp",    "frmLift",           "frmHeatGeneration", "frmMaterialInput",     "frmStep",
        "frmTimeStepCreate", "frmStepList",       "frmAmbient",        "frmAmbientList",       "frmConductivity",
        "frmConductIn",      "frmTempRiseList",   "frmFixedCondition", "frmStressMaterialInput", "frmCoefficient",
        "frmManualInput",    "frmCorrection",     "frmVersion",        "frmOption",            "QMessageBox",
        "Pic",               "frmStepSelect",     "frmMaxList",        "frmTimeHistory",       "frmNodeSelect",
        "frmCPM",            "frmStrength",       "frmRNRM",           "frmCalcRNRM",          "frmExternal",
    };
    for (const char* name : windows) EXPECT_TRUE(checked_.count(name)) << name << " was never checked";
    // Every window has a caption of its own.
    for (const std::string& name : untitled_) ADD_FAILURE() << name << " has no caption";
}

}  // namespace
