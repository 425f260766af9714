#include "MeshInputMode.h"

#include "ModelInput.h"
#include "project/ProgramData.h"

#include <algorithm>
#include <string>

namespace {

// The supports entered at an earlier stay, picked again with their
// conditions, so that "終了" lists them beside the new ones.  A list left from
// another model (ArrayIni clears the nodes, not the count) names no node.
void RestoreSupports(ProgramData& Data) {
    if (Data.FixNode.Rank() != 1 || Data.FixFlag.Rank() != 2) return;
    const int count = std::min({Data.FixNodeCount, Data.FixNode.UBound(1), Data.FixFlag.UBound(1)});
    for (int k = 1; k <= count; ++k) {
        const int node = Data.FixNode(k);
        if (node < 1 || node > Data.NodeCount) continue;
        const int code = Data.FixFlag(k, 1) + 2 * Data.FixFlag(k, 2);
        if (code == 0) continue;
        Data.FixCondition(node) = code;
        Data.NodePick(node) = 1;
    }
}

}  // namespace

WorkFileState BeginMeshInput(ProgramData& Data) {
    AllocateSelection(Data);
    const std::string& mode = Data.InputMode;
    if (mode == "InitialTemp") {
        Data.InitialTempEdited = 0;
        return LoadInitialTempWorkFile(Data);
    }
    if (mode == "Lift") {
        Data.LiftEdited = 0;
        return LoadLiftWorkFiles(Data);
    }
    if (mode == "ThermalMaterial") {
        Data.MaterialEdited = 0;
        return LoadThermalMaterialWorkFile(Data);
    }
    if (mode == "Fix") RestoreSupports(Data);
    return WorkFileState::Missing;
}

void EndMeshInput(ProgramData& Data) {
    const std::string& mode = Data.InputMode;
    if (mode == "InitialTemp") {
        if (Data.InitialTempEdited == 1) SaveInitialTempFile(Data);
        Data.WorkFlow.InitialTempFinished();
    } else if (mode == "Lift") {
        if (Data.LiftEdited == 1) SaveLiftFiles(Data);
        Data.WorkFlow.LiftFinished();
    } else if (mode == "ThermalMaterial") {
        if (Data.MaterialEdited == 1) SaveThermalMaterialFile(Data);
        Data.WorkFlow.ThermalMaterialFinished();
    } else if (mode == "Fix") {
        BuildFixNodeList(Data);
    }
    ClearSelection(Data);
}
