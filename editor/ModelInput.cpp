/*
 * Turns the last rubber band into values stored on the mesh. Items whose band flag is 1 receive
 * the dialog's values, and the flags are then added to the pick counters, so a pick above 1 means
 * that several bands have reached the item. Supports take one more step: their codes stay on the
 * nodes until the list is built from them at the end. The arrays are sized by capacity, while the
 * loops run over the mesh in memory.
 */
#include "ModelInput.h"

#include "project/ProgramData.h"

void AllocateSelection(ProgramData& Data) {
    Data.NodePick.ReDim(Data.MaxNode);
    Data.FixCondition.ReDim(Data.MaxNode);
    Data.NodeInBand.ReDim(Data.MaxNode);
    Data.ElementPick.ReDim(Data.MaxElement);
    Data.ElementInBand.ReDim(Data.MaxElement);
    Data.BandDrawn = 0;
}

void ClearSelection(ProgramData& Data) {
    for (int i = 1; i <= Data.NodeCount; ++i) {
        Data.NodePick(i) = 0;
        Data.FixCondition(i) = 0;
        Data.NodeInBand(i) = 0;
    }
    for (int e = 1; e <= Data.ElementCount; ++e) {
        Data.ElementPick(e) = 0;
        Data.ElementInBand(e) = 0;
    }
}

void AssignInitialTemp(ProgramData& Data, double temperature, bool fixed) {
    for (int i = 1; i <= Data.NodeCount; ++i) {
        if (Data.NodeInBand(i) == 1) {
            Data.NodeInitialTemp(i) = temperature;
            if (fixed) Data.NodeTempFixed(i) = 1;
        }
        Data.NodePick(i) += Data.NodeInBand(i);
    }
    // Raised even when the band held no node; EndMeshInput writes the file only when this is 1.
    Data.InitialTempEdited = 1;
}

void AddElementPicks(ProgramData& Data) {
    for (int e = 1; e <= Data.ElementCount; ++e) Data.ElementPick(e) += Data.ElementInBand(e);
}

void AssignThermalMaterial(ProgramData& Data, double conductivity, double density, double specificHeat) {
    for (int e = 1; e <= Data.ElementCount; ++e) {
        if (Data.ElementInBand(e) == 1) {
            Data.ElementMaterial(e, 1) = conductivity;
            Data.ElementMaterial(e, 2) = density;
            Data.ElementMaterial(e, 3) = specificHeat;
            Data.ElementMaterial(e, 4) = 1.0;
        }
        Data.ElementPick(e) += Data.ElementInBand(e);
    }
    Data.MaterialEdited = 1;
}

void BuildFixNodeList(ProgramData& Data) {
    int count = 0;
    for (int i = 1; i <= Data.NodeCount; ++i) {
        const int code = Data.FixCondition(i);
        // A picked node without a direction is free: listing it would carry
        // whatever flags its row of the list held before.
        if (Data.NodePick(i) <= 0 || code < 1 || code > 3) continue;
        ++count;
        Data.FixNode(count) = i;
        // The code is 1 for x plus 2 for y: code 3 gives the flags 1 and 1, code 2 gives 0 and 1.
        // RestoreSupports rebuilds the code from these flags by the same sum.
        Data.FixFlag(count, 1) = code == 1 || code == 3 ? 1 : 0;
        Data.FixFlag(count, 2) = code == 2 || code == 3 ? 1 : 0;
    }
    // Rows past this count are not cleared, so a user of the list must stop here.
    Data.FixNodeCount = count;
}
