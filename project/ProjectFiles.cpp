#include "ProjectFiles.h"

std::span<const EditableFile> EditableFiles() {
    static const std::vector<EditableFile> files = {
        {".wk1", "メッシュ作成", {"mnuThermalMesh"}},
        {".wk2", "メッシュ作成", {"mnuThermalMesh", "mnuThermalConductivity"}},
        {".wk3", "メッシュ作成", {"mnuThermalMesh"}},
        {".wme", "メッシュ作成",
         {"mnuStep", "mnuThermalConductivity", "mnuSaveTempDat", "mnuInitialTemp", "mnuLift", "mnuMaterial"}},
        {".ini", "初期温度・温度固定境界", {"mnuInitialTemp", "mnuSaveTempDat"}},
        {".lf1", "打設リフト", {"mnuStep", "mnuThermalConductivity", "mnuTemperatureRise", "mnuSaveTempDat", "mnuLift"}},
        {".lf2", "打設リフト",
         {"mnuStep", "mnuThermalConductivity", "mnuTemperatureRise", "mnuSaveTempDat", "mnuThermalCalcStart",
          "mnuLift"}},
        {".wk6", "打設リフト", {"mnuLift", "mnuSaveTempDat"}},
        {".mat", "材料特性値", {"mnuMaterial", "mnuSaveTempDat"}},
        {".wk4", "解析ステップ",
         {"mnuAmbient", "mnuThermalConductivity", "mnuTemperatureRise", "mnuSaveTempDat", "mnuThermalCalcStart"}},
        {".wk5", "解析ステップ", {"mnuAmbient", "mnuThermalConductivity", "mnuTemperatureRise", "mnuSaveTempDat"}},
        {".wk9", "解析ステップ", {"mnuStep"}},
        {".wk8", "外気温", {"mnuSaveTempDat"}},
        {".wk7", "熱伝達境界", {"mnuThermalConductivity", "mnuSaveTempDat"}},
        // The step schedule, read by the runs and by the mesh of the stress branch.
        {".stp", "", {"mnuFEMMesh", "mnuThermalCalcStart", "mnuFEMCalcStart"}},
        // The thermal deck, read by the run, the meshes of both stress
        // branches and the pictures of its results; the stress deck, by its
        // run and the pictures of its results.
        {".dat", "", {"mnuThermalCalcStart", "mnuFEMMesh", "mnuCPMMesh", "mnuFEMThermalContour"}},
        {".sdt", "", {"mnuFEMCalcStart", "mnuFEMStressColor"}},
        // The correction of Young's modulus by age, read by the stress run
        // for the elements of the formulas; a table of moduli typed step by
        // step, for the elements that name it.
        {".wc1", "", {"mnuFEMCalcStart"}},
        {".yg1", "", {"mnuFEMCalcStart"}},
        // The CP branch: the section cut out (its mesh and steps), its
        // strengths and its restraint coefficients.  The increments the
        // cut-out computes (".cdt") are results, as ".del" is.
        {".cm", "", {"mnuCPMMaterial", "mnuCPMFixCondition", "mnuCPMStressContour"}},
        {".csp", "", {"mnuCPMMaterial", "mnuCPMFixCondition", "mnuCPMCalcStart", "mnuCPMStressContour"}},
        {".cpm", "", {"mnuCPMCalcStart"}},
        {".rnm", "", {"mnuCPMCalcStart"}},
        // A lift of the composite hydration-heat model: its cement
        // composition (".a01" to ".a99", one a lift), and the full step
        // schedule its thermal run reads in place of ".stp".
        {".a01", "打設リフト", {"mnuThermalCalcStart"}},
        {".kis", "", {"mnuThermalCalcStart"}},
    };
    return files;
}

const EditableFile* FindEditableFile(std::string_view extension) {
    for (const EditableFile& file : EditableFiles())
        if (file.Extension == extension) return &file;
    return nullptr;
}
