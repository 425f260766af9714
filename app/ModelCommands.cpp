#include "ModelCommands.h"

#include "StressCommands.h"
#include "frmMDImain.h"
#include "editor/frmBoundary.h"
#include "project/DeckReaders.h"
#include "project/MeshReaders.h"
#include "project/ProgramData.h"
#include "project/ProjectNaming.h"

#include <string>
#include <string_view>

namespace {

const char* const kDataFilter = "デ－タ(*.dat)|*.dat";
const char* const kWindowName = "frmBoundary";

// Whether a command may load the mesh window in `mode` now.  A window in the
// same mode is brought forward, one with another mode's input is brought
// forward with the request to finish it first; both end the command.
bool MeshWindowAvailable(frmMDImain& main, std::string_view mode) {
    auto* window = main.Windows().Find<frmBoundary>(kWindowName);
    if (!window) return true;
    const std::string_view open = window->Mode().Word;
    if (open == "Show" && mode != "Show") return true;
    if (open != mode)
        main.Desktop().MsgBox(std::string("メッシュの画面は「") + window->Mode().Caption +
                                  "」の入力中です。\r入力を「終了」で終えてから、選び直してください。",
                              MsgIcon::Exclamation);
    main.Windows().Open<frmBoundary>(kWindowName, [] { return nullptr; });
    return false;
}

// Loads and shows the mesh window in InputMode = mode; a window in "Show"
// is closed first.
void OpenMeshWindow(frmMDImain& main, const char* mode) {
    if (auto* shown = main.Windows().Find<frmBoundary>(kWindowName)) {
        shown->close();
        delete shown;
    }
    ProgramData& Data = main.Data();
    Data.InputMode = mode;
    main.Windows().Open<frmBoundary>(kWindowName,
                                     [&main] { return new frmBoundary(main.Data(), main.Desktop(), main.Windows()); });
}

// The thermal modes: the project, then the merged mesh.
bool ReadThermalMesh(frmMDImain& main) {
    ProgramData& Data = main.Data();
    EnsureProject(Data, main.Desktop(), kDataFilter, FileDialogKind::Open);
    Data.MeshFile = Data.ProjectBase + ".wme";
    return ReadMesh(Data, main.Desktop());
}

}  // namespace

void mnuInitialTemp_Click(frmMDImain& main) {
    if (!MeshWindowAvailable(main, "InitialTemp") || !ReadThermalMesh(main)) return;
    ProgramData& Data = main.Data();
    Data.NodeInitialTemp.ReDim(Data.NodeCount);
    Data.NodeTempFixed.ReDim(Data.NodeCount);
    OpenMeshWindow(main, "InitialTemp");
}

void mnuLift_Click(frmMDImain& main) {
    if (!MeshWindowAvailable(main, "Lift") || !ReadThermalMesh(main)) return;
    ProgramData& Data = main.Data();
    Data.ElementHeatGen.ReDim(Data.ElementCount);
    OpenMeshWindow(main, "Lift");
}

void mnuMaterial_Click(frmMDImain& main) {
    // The material table is cleared only once the project is named and its
    // mesh read: a cancelled check leaves it as it was.
    if (!MeshWindowAvailable(main, "ThermalMaterial") || !ReadThermalMesh(main)) return;
    ProgramData& Data = main.Data();
    Data.ElementMaterial.ReDim(Data.ElementCount, Data.MaterialPropCount);
    OpenMeshWindow(main, "ThermalMaterial");
}

void mnuFEMMesh_Click(frmMDImain& main) {
    if (!MeshWindowAvailable(main, "Show")) return;
    ProgramData& Data = main.Data();
    EnsureProject(Data, main.Desktop(), kDataFilter, FileDialogKind::Open);
    ArrayIni(Data);
    Data.ManualInputTable.ReDim(Data.MaxStep, 2);
    if (!ReadTempData(Data, main.Desktop())) return;
    Data.DofPerNode = 2;
    OpenMeshWindow(main, "Show");
    Data.WorkFlow.FEMMeshOpened();
}

void mnuFEMFixCondition_Click(frmMDImain& main) {
    if (!MeshWindowAvailable(main, "Fix") || RefuseModelOfAnotherProject(main)) return;
    OpenMeshWindow(main, "Fix");
    main.Data().WorkFlow.FEMFixConditionOpened();
}

void mnuFEMMaterial_Click(frmMDImain& main) {
    if (!MeshWindowAvailable(main, "StressMaterial") || RefuseModelOfAnotherProject(main)) return;
    ProgramData& Data = main.Data();
    // The stress materials are entered afresh.
    Data.ElementMaterial.ReDim(Data.ElementCount, Data.MaterialPropCount);
    OpenMeshWindow(main, "StressMaterial");
    Data.WorkFlow.FEMMaterialOpened();
    Data.ManualPatternNo = 1;
}

void mnuCPMMesh_Click(frmMDImain& main) {
    if (!MeshWindowAvailable(main, "CPMMesh")) return;
    ProgramData& Data = main.Data();
    EnsureProject(Data, main.Desktop(), kDataFilter, FileDialogKind::Open);
    ArrayIni(Data);
    if (!ReadTempData(Data, main.Desktop())) return;
    Data.DofPerNode = 2;
    // The analysed mesh has no blocks to outline.
    Data.BlockCount = 0;
    OpenMeshWindow(main, "CPMMesh");
    Data.WorkFlow.CPMMeshOpened();
}

void ConnectModelCommands(frmMDImain& main) {
    main.SetCommand("mnuInitialTemp", Trap::FileDialog, [&main] { mnuInitialTemp_Click(main); });
    main.SetCommand("mnuLift", Trap::FileDialog, [&main] { mnuLift_Click(main); });
    main.SetCommand("mnuMaterial", Trap::FileDialog, [&main] { mnuMaterial_Click(main); });
    main.SetCommand("mnuFEMMesh", Trap::FileDialog, [&main] { mnuFEMMesh_Click(main); });
    main.SetCommand("mnuFEMFixCondition", Trap::RunTimeError, [&main] { mnuFEMFixCondition_Click(main); });
    main.SetCommand("mnuFEMMaterial", Trap::RunTimeError, [&main] { mnuFEMMaterial_Click(main); });
    main.SetCommand("mnuCPMMesh", Trap::FileDialog, [&main] { mnuCPMMesh_Click(main); });
}
