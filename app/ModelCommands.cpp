#include "ModelCommands.h"

#include "StressCommands.h"
#include "frmMDImain.h"
#include "cpmethod/frmCPM.h"
#include "editor/frmBoundary.h"
#include "platform/InputWindow.h"
#include "project/DeckReaders.h"
#include "project/MeshReaders.h"
#include "project/ProgramData.h"
#include "project/ProjectNaming.h"
#include "stress/StressDeck.h"

#include <QPointer>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

namespace {

const char* const kDataFilter = "デ－タ(*.dat)|*.dat";
constexpr const char* kWindowName = "frmBoundary";
const char* const kNoStressMesh =
    "このプロジェクトの温度解析デ－タからメッシュが読み込まれていません。\r「メッシュ読み込み」からやりなおしてください。";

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

// The supports and stress materials given on the model of the thermal deck
// that is in memory (a support listed by the mesh window's "終了", a
// material code or strength coefficients of an element).
bool SupportsHeld(const ProgramData& Data) {
    const int listed = std::min({Data.FixNodeCount, Data.FixNode.IsAllocated() ? Data.FixNode.UBound(1) : 0,
                                 Data.FixFlag.IsAllocated() ? Data.FixFlag.UBound(1) : 0});
    for (int k = 1; k <= listed; ++k)
        if (Data.FixNode(k) >= 1 && Data.FixNode(k) <= Data.NodeCount && (Data.FixFlag(k, 1) != 0 || Data.FixFlag(k, 2) != 0))
            return true;
    return false;
}

bool StressMaterialsHeld(const ProgramData& Data) {
    const int codes = Data.MaterialCode.IsAllocated() ? std::min(Data.ElementCount, Data.MaterialCode.UBound(1)) : 0;
    for (int e = 1; e <= codes; ++e)
        if (Data.MaterialCode(e) != 0) return true;
    const auto& coef = Data.StrengthCoef;
    const int rows = coef.IsAllocated() && coef.Rank() == 2 ? std::min(Data.ElementCount, coef.UBound(1)) : 0;
    for (int e = 1; e <= rows; ++e)
        for (int k = 1; k <= std::min(6, coef.UBound(2)); ++k)
            if (coef(e, k) != 0) return true;
    return false;
}

bool UnsavedStressInputHeld(const ProgramData& Data) {
    return ModelFromProjectDeck(Data) && (SupportsHeld(Data) || StressMaterialsHeld(Data)) &&
           StressInputSignature(Data) != Data.SavedStressInput;
}

bool UnsavedStressMaterialsHeld(const ProgramData& Data) {
    return ModelFromProjectDeck(Data) && StressMaterialsHeld(Data) &&
           StressInputSignature(Data, false) != Data.SavedStressMaterials;
}

}  // namespace

namespace {

// The model set aside belongs to the project open.
const ProgramData* StressModelOfProject(const ProgramData& Data) {
    const ProgramData* aside = Data.StressModelAside.get();
    return aside && aside->ProjectBase == Data.ProjectBase ? aside : nullptr;
}

}  // namespace

bool HoldsUnsavedStressInput(const ProgramData& Data) {
    const ProgramData* aside = StressModelOfProject(Data);
    return UnsavedStressInputHeld(Data) || (aside && UnsavedStressInputHeld(*aside));
}

bool UnsavedStressInputKept(frmMDImain& main, std::string_view command, std::string_view why) {
    return HoldsUnsavedStressInput(main.Data()) && !main.Desktop().AskYesNo(StressInputDropQuestion(command, why));
}

void SetStressModelAside(ProgramData& Data) {
    if (!ModelFromProjectDeck(Data)) return;
    auto aside = std::make_shared<ProgramData>(Data);
    aside->StressModelAside.reset();
    Data.StressModelAside = std::move(aside);
    // Memory holds another model from here on.
    Data.ModelDeck.clear();
}

bool PutStressModelBack(ProgramData& Data) {
    // Memory may hold the deck's model read again (the CP section is cut
    // out of it): the stress input is the one set aside all the same.
    const ProgramData* aside = StressModelOfProject(Data);
    if (!aside) return false;
    // What the deck reader and the stress input put in memory.
    Data.NodeCount = aside->NodeCount;
    Data.ElementCount = aside->ElementCount;
    Data.NodeX = aside->NodeX;
    Data.NodeY = aside->NodeY;
    Data.ElementNode = aside->ElementNode;
    Data.ElementLift = aside->ElementLift;
    Data.ElementMaterial = aside->ElementMaterial;
    Data.MaterialCode = aside->MaterialCode;
    Data.StrengthCoef = aside->StrengthCoef;
    Data.CurrentCoef = aside->CurrentCoef;
    Data.YoungCorrection = aside->YoungCorrection;
    Data.NodeInitialTemp = aside->NodeInitialTemp;
    Data.DatCount = aside->DatCount;
    Data.FixNodeCount = aside->FixNodeCount;
    Data.FixNode = aside->FixNode;
    Data.FixFlag = aside->FixFlag;
    Data.LiftCount = aside->LiftCount;
    Data.LiftTable = aside->LiftTable;
    Data.StepCount = aside->StepCount;
    Data.StepCounter = aside->StepCounter;
    Data.StepHour = aside->StepHour;
    Data.StepDateParts = aside->StepDateParts;
    Data.AmbientTemp = aside->AmbientTemp;
    Data.HeatTransEdgeCount = aside->HeatTransEdgeCount;
    Data.HeatTransEdge = aside->HeatTransEdge;
    Data.HeatTransCoef = aside->HeatTransCoef;
    Data.NodesPerElement = aside->NodesPerElement;
    Data.DofPerNode = aside->DofPerNode;
    Data.GaussPerDirection = aside->GaussPerDirection;
    Data.GaussPerElement = aside->GaussPerElement;
    Data.DimensionCount = aside->DimensionCount;
    Data.ManualPatternNo = aside->ManualPatternNo;
    Data.ManualInputTable = aside->ManualInputTable;
    Data.ModelDeck = aside->ModelDeck;
    Data.ModelDeckSignature = aside->ModelDeckSignature;
    Data.StressModelAside.reset();
    return true;
}

bool InputOfWindowsDropped(frmMDImain& main, std::string_view command, std::string_view opens) {
    const std::string doing = std::string(command) + "を選ぶ";
    // The last opened first: a dialog before the window it belongs to.
    const auto open = main.Windows().OpenWindows();
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        const QPointer<QWidget> window = it->second;
        if (it->first == opens || !window) continue;
        InputWindow* input = InputWindow::Of(window);
        if (!input || !input->InMemory() || !input->HoldsInput()) continue;
        if (!input->MayDrop(doing)) return false;
        if (window) window->close();
    }
    return true;
}

bool StressModelBack(frmMDImain& main, std::string_view command) {
    ProgramData& Data = main.Data();
    if (!StressModelOfProject(Data)) return true;
    if (!InputOfWindowsDropped(main, command, kWindowName)) return false;
    PutStressModelBack(Data);
    return true;
}

bool ReadReplacingStressInput(frmMDImain& main, std::string_view command, const std::function<bool()>& read) {
    const std::string named = "ＣＰＭ応力解析の「" + std::string(command) + "」";
    if (!InputOfWindowsDropped(main, named)) return false;
    SetStressModelAside(main.Data());
    return read();
}

bool MeshWindowHoldsInput(frmMDImain& main) {
    auto* window = main.Windows().Find<frmBoundary>(kWindowName);
    if (!window || window->Mode().Word == std::string_view("Show")) return false;
    MeshWindowAvailable(main, "");
    return true;
}

bool CPStrengthWindowHoldsInput(frmMDImain& main) {
    // A window closed by its "終了" has written them, though it goes only
    // when the events are next taken.
    const QWidget* window = main.Windows().Find("frmCPM");
    if (!window || !window->isVisible()) return false;
    main.Desktop().MsgBox(CPStrengthWindowOpenMessage, MsgIcon::Exclamation);
    main.Windows().Open<frmCPM>("frmCPM", [] { return nullptr; });
    return true;
}

void CloseMeshShown(frmMDImain& main) {
    if (auto* shown = main.Windows().Find<frmBoundary>(kWindowName); shown && shown->Mode().Word == std::string_view("Show")) {
        shown->close();
        delete shown;
    }
}

namespace {

// "拘束条件" and "材料の強度特性" work on the model that "メッシュ読み込み"
// read from the thermal deck: on any other (the thermal mesh, nothing, another
// project's) what the user entered would be lost by that command or saved
// with the wrong numbering, so they say so instead.
// The model set aside by a thermal or CP command comes back first.
bool StressMeshRead(frmMDImain& main, std::string_view command) {
    if (!StressModelBack(main, command)) return false;
    if (ModelFromProjectDeck(main.Data())) return true;
    main.Desktop().MsgBox(kNoStressMesh, MsgIcon::Exclamation);
    return false;
}

// The thermal modes: the project, then the merged mesh, which replaces the
// model the stress input was entered on (set aside, to come back).
bool ReadThermalMesh(frmMDImain& main, const char* command) {
    ProgramData& Data = main.Data();
    EnsureProject(Data, main.Desktop(), kDataFilter, FileDialogKind::Open);
    if (!InputOfWindowsDropped(main, std::string("ＦＥＭ温度解析の「") + command + "」", kWindowName)) return false;
    SetStressModelAside(Data);
    Data.MeshFile = Data.ProjectBase + ".wme";
    return ReadMesh(Data, main.Desktop());
}

}  // namespace

void mnuInitialTemp_Click(frmMDImain& main) {
    if (!MeshWindowAvailable(main, "InitialTemp") || !ReadThermalMesh(main, "初期温度・温度固定境界")) return;
    ProgramData& Data = main.Data();
    Data.NodeInitialTemp.ReDim(Data.NodeCount);
    Data.NodeTempFixed.ReDim(Data.NodeCount);
    OpenMeshWindow(main, "InitialTemp");
}

void mnuLift_Click(frmMDImain& main) {
    if (!MeshWindowAvailable(main, "Lift") || !ReadThermalMesh(main, "打設リフト")) return;
    ProgramData& Data = main.Data();
    Data.ElementHeatGen.ReDim(Data.ElementCount);
    OpenMeshWindow(main, "Lift");
}

void mnuMaterial_Click(frmMDImain& main) {
    // The material table is cleared only once the project is named and its
    // mesh read: a cancelled check leaves it as it was.
    if (!MeshWindowAvailable(main, "ThermalMaterial") || !ReadThermalMesh(main, "材料特性値")) return;
    ProgramData& Data = main.Data();
    Data.ElementMaterial.ReDim(Data.ElementCount, Data.MaterialPropCount);
    OpenMeshWindow(main, "ThermalMaterial");
}

void mnuFEMMesh_Click(frmMDImain& main) {
    if (!MeshWindowAvailable(main, "Show") || CPStrengthWindowHoldsInput(main)) return;
    ProgramData& Data = main.Data();
    EnsureProject(Data, main.Desktop(), kDataFilter, FileDialogKind::Open);
    const std::string command = "ＦＥＭ応力解析の「メッシュ読み込み」";
    if (!InputOfWindowsDropped(main, command, kWindowName)) return;
    // Reading the mesh again starts the stress input afresh: what was never
    // saved is dropped only when the user says so, what was saved is told to
    // be gone from the windows, not dropped quietly.
    const auto saved = [](const ProgramData& d) {
        return ModelFromProjectDeck(d) && (SupportsHeld(d) || StressMaterialsHeld(d)) &&
               StressInputSignature(d) == d.SavedStressInput;
    };
    const ProgramData* aside = StressModelOfProject(Data);
    const bool inputHeld = saved(Data) || (aside && saved(*aside));
    if (UnsavedStressInputKept(main, command)) return;
    Data.StressModelAside.reset();
    ArrayIni(Data);
    Data.ManualInputTable.ReDim(Data.MaxStep, 2);
    if (!ReadTempData(Data, main.Desktop())) {
        // Cleared all the same.
        if (inputHeld) main.Desktop().MsgBox(StressInputClearedMessage, MsgIcon::Exclamation);
        return;
    }
    Data.DofPerNode = 2;
    OpenMeshWindow(main, "Show");
    Data.WorkFlow.FEMMeshOpened();
    if (inputHeld) main.Desktop().MsgBox(StressInputClearedMessage, MsgIcon::Exclamation);
}

void mnuFEMFixCondition_Click(frmMDImain& main) {
    if (!MeshWindowAvailable(main, "Fix") || !StressMeshRead(main, "ＦＥＭ応力解析の「拘束条件」")) return;
    OpenMeshWindow(main, "Fix");
    main.Data().WorkFlow.FEMFixConditionOpened();
}

void mnuFEMMaterial_Click(frmMDImain& main) {
    if (!MeshWindowAvailable(main, "StressMaterial") || !StressMeshRead(main, "ＦＥＭ応力解析の「材料の強度特性」"))
        return;
    ProgramData& Data = main.Data();
    if (UnsavedStressMaterialsHeld(Data) &&
        !main.Desktop().AskYesNo(StressMaterialsDropQuestion))
        return;
    const bool materialsHeld = StressMaterialsHeld(Data) && !UnsavedStressMaterialsHeld(Data);
    // The stress materials are entered afresh.
    Data.ElementMaterial.ReDim(Data.ElementCount, Data.MaterialPropCount);
    OpenMeshWindow(main, "StressMaterial");
    Data.WorkFlow.FEMMaterialOpened();
    Data.ManualPatternNo = 1;
    if (materialsHeld) main.Desktop().MsgBox(StressMaterialsClearedMessage, MsgIcon::Exclamation);
}

void mnuCPMMesh_Click(frmMDImain& main) {
    if (!MeshWindowAvailable(main, "CPMMesh") || CPStrengthWindowHoldsInput(main)) return;
    ProgramData& Data = main.Data();
    EnsureProject(Data, main.Desktop(), kDataFilter, FileDialogKind::Open);
    const bool read = ReadReplacingStressInput(main, "メッシュ作成", [&] {
        ArrayIni(Data);
        return ReadTempData(Data, main.Desktop());
    });
    if (!read) return;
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
