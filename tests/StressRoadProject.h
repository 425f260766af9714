// The stress branch of a road project, with no window: the mesh read back
// from the thermal deck, supports and stress materials given through the
// functions the mesh window and its dialogs call.
#pragma once

#include "RoadProject.h"

#include "project/DeckReaders.h"
#include "stress/MaterialInput.h"

#include <array>
#include <vector>

class StressRoad : public RoadTest {
protected:
    // "メッシュ読み込み": the last stage of the thermal deck, shown.
    void OpenFEMMesh() {
        ArrayIni(Data);
        Data.ManualInputTable.ReDim(Data.MaxStep, 2);
        ASSERT_TRUE(ReadTempData(Data, platform));
        Data.DofPerNode = 2;
        Data.InputMode = "Show";
        BeginMeshInput(Data);
        Data.WorkFlow.FEMMeshOpened();
        EndMeshInput(Data);
    }

    // "拘束条件": the mesh window in "Fix"; each band gets the support
    // dialog's choice (1 x, 2 y, 3 both); "終了" lists them.
    void Supports(const std::vector<std::array<double, 5>>& bands) {
        Data.InputMode = "Fix";
        BeginMeshInput(Data);
        Data.WorkFlow.FEMFixConditionOpened();
        for (const auto& [x1, y1, x2, y2, code] : bands) {
            DragBand(x1, y1, x2, y2);
            ApplySupport(Data, static_cast<int>(code));
        }
        EndMeshInput(Data);
    }

    // "材料の強度特性": the mesh window in "StressMaterial".
    void OpenStressMaterials() {
        Data.ElementMaterial.ReDim(Data.ElementCount, Data.MaterialPropCount);
        Data.InputMode = "StressMaterial";
        BeginMeshInput(Data);
        Data.WorkFlow.FEMMaterialOpened();
        Data.ManualPatternNo = 1;
    }

    // A band, then the material dialog with a cement: the cement presets a
    // and b, the coefficient dialog's OK keeps its defaults for c to f, and
    // the dialog's OK stores a 28-day strength converted to 91 days.
    void CementMaterial(double x1, double y1, double x2, double y2, const char* cement, double strength28,
                        double poisson, double expansion) {
        DragBand(x1, y1, x2, y2);
        BeginStressMaterialInput(Data);
        const MaterialType* type = FindMaterialType(cement);
        ASSERT_NE(type, nullptr);
        Data.CurrentCoef(1) = type->A;
        Data.CurrentCoef(2) = type->B;
        ApplyStrengthCoefficients(Data, {type->A, type->B, 0.44, 0.5, 4700, 0.5});
        StressMaterialFields fields;
        fields.Type = type;
        fields.Strength = strength28;
        fields.Strength28Days = true;
        fields.Poisson = poisson;
        fields.Expansion = expansion;
        fields.Thickness = 1000;
        ApplyStressMaterial(Data, MakeStressMaterial(Data, fields, false));
    }

    // A band, then the material dialog with rock, ground or existing
    // concrete of the modulus typed.
    void RockMaterial(double x1, double y1, double x2, double y2, double young, double poisson, double expansion) {
        DragBand(x1, y1, x2, y2);
        BeginStressMaterialInput(Data);
        StressMaterialFields fields;
        fields.Type = FindMaterialType("岩盤・地盤・既設コンクリ－ト");
        ASSERT_NE(fields.Type, nullptr);
        fields.Young = young;
        fields.Poisson = poisson;
        fields.Expansion = expansion;
        fields.Thickness = 1000;
        ApplyStressMaterial(Data, MakeStressMaterial(Data, fields, false));
    }

    // The element whose corner 1 (lower left) lies at (x, y), or 0.
    int ElementAt(double x, double y) const {
        const int n = NodeAt(x, y);
        for (int e = 1; e <= Data.ElementCount; ++e)
            if (Data.ElementNode(e, 1) == n) return e;
        return 0;
    }
};

