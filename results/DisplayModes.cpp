/*
 * Ties each mode word to its mesh, readers, caption, hidden menu items and drawers in one constant
 * table, and answers lookups from it. FindDisplayMode turns a word into a row; ModeFiles and
 * ShownFile then derive file extensions from that row through ReaderExtension. The table lives as
 * long as the program, so the rows and spans handed out stay valid.
 */
#include "DisplayModes.h"

#include "ResultMesh.h"

namespace {

using R = ResultReader;
using D = ResultDrawer;

// The mesh modes offer neither magnification nor step menus; the pop-up
// keeps the clipboard copy, a separator and the zoom.
constexpr std::string_view kMeshHidden[] = {
    "mnuMagnification", "mnuStep",           "mnuStepSelect",    "mnuPicLine8",
    "mnuStepMaxTemp",   "mnuStepMaxStress",  "mnuStepMinCrackIndex",
    "mnuStepSelectPop", "mnuPicLine9",       "mnuPopupMaxTemp",  "mnuPopupMaxStress",
    "mnuPopupMinCrackIndex", "mnuPicLine5",  "mnuPicLine7",      "mnuPopupMagnification",
};
// Deformation and crosses: the step choice alone.
constexpr std::string_view kStepOnlyHidden[] = {
    "mnuPicLine8", "mnuStepMaxTemp",  "mnuStepMaxStress",  "mnuStepMinCrackIndex",
    "mnuPicLine9", "mnuPopupMaxTemp", "mnuPopupMaxStress", "mnuPopupMinCrackIndex",
};
// Each contour offers the all-period picture of its own quantity, and no
// monochrome (the ramp colours do not follow it).
constexpr std::string_view kTemperatureHidden[] = {
    "mnuMonochrome", "mnuStepMaxStress", "mnuStepMinCrackIndex", "mnuPopupMaxStress", "mnuPopupMinCrackIndex",
};
// Shared by the FEM and CP stress contours. An item that appears in both the menu and the pop-up
// has to be listed under both names.
constexpr std::string_view kStressHidden[] = {
    "mnuMonochrome", "mnuStepMaxTemp", "mnuStepMinCrackIndex", "mnuPopupMaxTemp", "mnuPopupMinCrackIndex",
};
// The crack rows run R::MaxStress as their second reader, while their all-period drawers paint the
// crack minimum.
constexpr std::string_view kCrackHidden[] = {
    "mnuMonochrome", "mnuStepMaxTemp", "mnuStepMaxStress", "mnuPopupMaxTemp", "mnuPopupMaxStress",
};

// ReaderCount must match the readers listed: an unfilled slot holds the enumerator of value 0,
// R::Temp, so a count of 2 with one reader would also run Temp. The per-step reader comes first,
// since ShownFile takes the first one. Where AllPeriodWord is empty, the last D::Mesh merely fills
// the field.
constexpr DisplayModeRow kModes[] = {
    {"FEMThermalMesh", MeshSource::ThermalDeck, 0, {}, "ＦＥＭ温度解析（要素分割図）", kMeshHidden, D::Mesh, {}, D::Mesh},
    {"FEMThermalColor", MeshSource::ThermalDeck, 2, {R::Temp, R::MaxTemp}, "ＦＥＭ温度解析　温度分布",
     kTemperatureHidden, D::ThermalColor, "Temparature", D::MaxTemp},
    {"FEMStressDeformation", MeshSource::StressDeck, 1, {R::Displacement}, "ＦＥＭ応力解析（変形図）",
     kStepOnlyHidden, D::Deformation, {}, D::Mesh},
    {"FEMStressMesh", MeshSource::StressDeck, 0, {}, "ＦＥＭ応力解析（要素分割図）", kMeshHidden, D::Mesh, {}, D::Mesh},
    {"FEMStressColor", MeshSource::StressDeck, 2, {R::StressS1, R::MaxStress}, "ＦＥＭ応力解析　応力分布（色）",
     kStressHidden, D::StressColor, "Stress", D::MaxStressF},
    {"FEMStressArrow", MeshSource::StressDeck, 1, {R::StressAll}, "ＦＥＭ応力解析　応力分布（矢印）", kStepOnlyHidden,
     D::StressArrow, {}, D::Mesh},
    {"FEMCrackIndex", MeshSource::StressDeck, 2, {R::FEMCrackIndex, R::MaxStress},
     "ＦＥＭ応力解析　ひび割れ指数の分布", kCrackHidden, D::FEMCrackIndex, "Crack", D::MaxCrackF},
    {"CPMStressMesh", MeshSource::CPSection, 0, {}, "ＣＰ法応力解析（要素分割図）", kMeshHidden, D::Mesh, {}, D::Mesh},
    {"CPMStressColor", MeshSource::CPSection, 2, {R::CPMStress, R::MaxStress}, "ＣＰ法応力解析　応力分布（色）",
     kStressHidden, D::CPStressColor, "Stress", D::MaxStressC},
    {"CPMCrackIndex", MeshSource::CPSection, 2, {R::CPMCrackIndex, R::MaxStress},
     "ＣＰ法応力解析　ひび割れ指数の分布", kCrackHidden, D::CPMCrackIndex, "Crack", D::MaxCrackC},
};

}  // namespace

std::span<const DisplayModeRow> DisplayModes() { return kModes; }

const DisplayModeRow* FindDisplayMode(std::string_view word) {
    // Iterates by reference, because the address returned must be that of the table row and not of
    // a loop copy.
    for (const DisplayModeRow& mode : kModes)
        if (mode.Word == word) return &mode;
    return nullptr;
}

// The mesh matters for MaxStress alone, whose file differs between the CP section and the FEM
// decks.
std::string_view ReaderExtension(ResultReader reader, MeshSource mesh) {
    switch (reader) {
    case R::Temp: return ".tmp";
    case R::Displacement: return ".dis";
    // Both readers open the same file and differ in how many components they take from it.
    case R::StressS1:
    case R::StressAll: return ".sre";
    case R::FEMCrackIndex: return ".fem";
    case R::CPMStress:
    case R::CPMCrackIndex: return ".cst";
    case R::MaxTemp: return ".mtp";
    case R::MaxStress: return mesh == MeshSource::CPSection ? ".cmx" : ".fmx";
    }
    // Reached for a value that is none of the enumerators; without a default label the compiler
    // can warn when a new reader has no case.
    return {};
}

// For "CPMCrackIndex" the result is the mesh extension, ".cst" and ".cmx"; a mode without readers
// yields the mesh extension alone.
std::vector<std::string_view> ModeFiles(const DisplayModeRow& mode) {
    std::vector<std::string_view> files{MeshExtension(mode.Mesh)};
    for (const ResultReader reader : mode.ReadersInOrder()) files.push_back(ReaderExtension(reader, mode.Mesh));
    return files;
}

std::string_view ShownFile(const DisplayModeRow& mode) {
    // The count is tested first because indexing an empty span is undefined. "FEMCrackIndex" gives
    // ".fem", its first reader's file, and not the ".fmx" of its second.
    return mode.ReaderCount > 0 ? ReaderExtension(mode.ReadersInOrder()[0], mode.Mesh) : MeshExtension(mode.Mesh);
}
