/*
 * Keeps which steps of the thermal, FEM and CP branches may be taken, and switches them as steps
 * are finished. After construction each change goes through SetEnabled, which tells the observer
 * about real changes only. Taken picks the switch that belongs to an item, while WayTo only reads
 * the states and lists the steps still to go. Ranges, branch limits and names all rest on the
 * order of the enum, so a reordered enum changes what they mean.
 */
#include "WorkFlow.h"

#include <cassert>

namespace {

// One name per enumerator, in the order of the enum, as both lookups below go by position. A new
// item needs its name at the same place and a higher WorkFlowItemCount.
constexpr std::array<std::string_view, WorkFlowItemCount> kNames = {
    "mnuThermalMesh",     "mnuInitialTemp",     "mnuLift",
    "mnuMaterial",        "mnuStep",            "mnuAmbient",
    "mnuThermalConductivity", "mnuTemperatureRise", "mnuSaveTempDat",
    "mnuThermalCalcStart", "mnuFEMMesh",        "mnuFEMFixCondition",
    "mnuFEMMaterial",     "mnuSaveStressDat",   "mnuFEMCalcStart",
    "mnuCPMMesh",         "mnuCPMMaterial",     "mnuCPMFixCondition",
    "mnuCPMCalcStart",
};

}  // namespace

std::string_view WorkFlowItemName(WorkFlowItem item) {
    const int i = static_cast<int>(item);
    assert(i >= 0 && i < WorkFlowItemCount);
    return kNames[i];
}

std::optional<WorkFlowItem> FindWorkFlowItem(std::string_view name) {
    for (int i = 0; i < WorkFlowItemCount; ++i)
        if (kNames[i] == name) return static_cast<WorkFlowItem>(i);
    return std::nullopt;
}

WorkFlowMenu& WorkFlowMenu::operator=(const WorkFlowMenu& other) {
    // Goes through SetEnabled instead of copying the array, so that this menu's own observer hears
    // of each state that differs.
    for (int i = 0; i < WorkFlowItemCount; ++i) SetEnabled(static_cast<WorkFlowItem>(i), other.enabled_[i]);
    return *this;
}

void WorkFlowMenu::SetEnabled(WorkFlowItem item, bool enabled) {
    bool& state = enabled_[Index(item)];
    if (state == enabled) return;
    // Stored before the observer is called, so an observer that asks IsEnabled gets the new state.
    state = enabled;
    if (observer_) observer_(item, enabled);
}

void WorkFlowMenu::SetRange(WorkFlowItem first, WorkFlowItem last, bool enabled) {
    assert(Index(first) <= Index(last));
    for (int i = Index(first); i <= Index(last); ++i) SetEnabled(static_cast<WorkFlowItem>(i), enabled);
}

void WorkFlowMenu::AfterStartUp() {
    using enum WorkFlowItem;
    for (int i = 0; i < WorkFlowItemCount; ++i) {
        const auto item = static_cast<WorkFlowItem>(i);
        // Switches the other items off as well, whatever state they had before.
        SetEnabled(item, item == mnuThermalMesh || item == mnuFEMMesh || item == mnuCPMMesh);
    }
}

void WorkFlowMenu::AfterFileNew() { Enable(WorkFlowItem::mnuThermalMesh); }

void WorkFlowMenu::AfterFileOpen() { SetRange(WorkFlowItem::mnuThermalMesh, WorkFlowItem::mnuCPMCalcStart, true); }

void WorkFlowMenu::BlockMeshFinished() {
    using enum WorkFlowItem;
    Enable(mnuThermalMesh);
    Enable(mnuInitialTemp);
    // A new mesh closes the thermal steps from the lift on, so they open again one by one; the FEM
    // and CP items keep their states.
    SetRange(mnuLift, mnuThermalCalcStart, false);
}

// These single switches open the next step and close nothing: repeating a step leaves later steps
// that were already open as they are.
void WorkFlowMenu::InitialTempFinished() { Enable(WorkFlowItem::mnuLift); }
void WorkFlowMenu::LiftFinished() { Enable(WorkFlowItem::mnuMaterial); }
void WorkFlowMenu::ThermalMaterialFinished() { Enable(WorkFlowItem::mnuStep); }

void WorkFlowMenu::StepTableGenerated() {
    // The analysis steps behind a new step table are closed until its list is confirmed, which
    // opens mnuAmbient again.
    SetRange(WorkFlowItem::mnuAmbient, WorkFlowItem::mnuThermalCalcStart, false);
}

void WorkFlowMenu::StepListConfirmed() { Enable(WorkFlowItem::mnuAmbient); }
void WorkFlowMenu::AmbientListConfirmed() { Enable(WorkFlowItem::mnuThermalConductivity); }
void WorkFlowMenu::HeatTransferFinished() { Enable(WorkFlowItem::mnuTemperatureRise); }
void WorkFlowMenu::TemperatureRiseConfirmed() { Enable(WorkFlowItem::mnuSaveTempDat); }
void WorkFlowMenu::ThermalDataSaved() { Enable(WorkFlowItem::mnuThermalCalcStart); }

void WorkFlowMenu::FEMMeshOpened() { Enable(WorkFlowItem::mnuFEMFixCondition); }
void WorkFlowMenu::FEMFixConditionOpened() { Enable(WorkFlowItem::mnuFEMMaterial); }
void WorkFlowMenu::FEMMaterialOpened() { Enable(WorkFlowItem::mnuSaveStressDat); }
void WorkFlowMenu::StressDataSaved() { Enable(WorkFlowItem::mnuFEMCalcStart); }

void WorkFlowMenu::CPMMeshOpened() {
    using enum WorkFlowItem;
    // Unlike the FEM switches, the CP ones set the whole branch: here mesh and material are open
    // and the other two closed, whatever was open before.
    SetRange(mnuCPMMesh, mnuCPMMaterial, true);
    SetRange(mnuCPMFixCondition, mnuCPMCalcStart, false);
}

void WorkFlowMenu::CPMMaterialOpened() {
    using enum WorkFlowItem;
    SetRange(mnuCPMMesh, mnuCPMFixCondition, true);
    Disable(mnuCPMCalcStart);
}

void WorkFlowMenu::CPMFixConditionOpened() { SetRange(WorkFlowItem::mnuCPMMesh, WorkFlowItem::mnuCPMCalcStart, true); }

void WorkFlowMenu::Taken(WorkFlowItem item) {
    using enum WorkFlowItem;
    switch (item) {
    case mnuThermalMesh: BlockMeshFinished(); break;
    case mnuInitialTemp: InitialTempFinished(); break;
    case mnuLift: LiftFinished(); break;
    case mnuMaterial: ThermalMaterialFinished(); break;
    case mnuStep:
        // The order matters: generating the table closes mnuAmbient and confirming the list opens
        // it. The other way round it would stay closed.
        StepTableGenerated();
        StepListConfirmed();
        break;
    case mnuAmbient: AmbientListConfirmed(); break;
    case mnuThermalConductivity: HeatTransferFinished(); break;
    case mnuTemperatureRise: TemperatureRiseConfirmed(); break;
    case mnuSaveTempDat: ThermalDataSaved(); break;
    case mnuFEMMesh: FEMMeshOpened(); break;
    case mnuFEMFixCondition: FEMFixConditionOpened(); break;
    case mnuFEMMaterial: FEMMaterialOpened(); break;
    case mnuSaveStressDat: StressDataSaved(); break;
    case mnuCPMMesh: CPMMeshOpened(); break;
    case mnuCPMMaterial: CPMMaterialOpened(); break;
    case mnuCPMFixCondition: CPMFixConditionOpened(); break;
    case mnuThermalCalcStart:
    case mnuFEMCalcStart:
    case mnuCPMCalcStart: break;
    }
}

std::vector<WorkFlowItem> WorkFlowMenu::WayTo(WorkFlowItem item) const {
    using enum WorkFlowItem;
    // Each branch ends with its calculation item, so two comparisons in enum order find the branch
    // and its first item.
    const WorkFlowItem first = item <= mnuThermalCalcStart ? mnuThermalMesh
                               : item <= mnuFEMCalcStart   ? mnuFEMMesh
                                                           : mnuCPMMesh;
    // Walks back to the nearest enabled item but not past the start of the branch. After
    // AfterStartUp, the way to mnuMaterial goes back to mnuThermalMesh and gives four items: mesh,
    // initial temperature, lift, material.
    int from = Index(item);
    while (!enabled_[from] && from > Index(first)) --from;
    // The walk also stops at the first item when that one is disabled, so the state has to be
    // looked at once more.
    if (!enabled_[from]) return {};
    std::vector<WorkFlowItem> way;
    for (int i = from; i <= Index(item); ++i) way.push_back(static_cast<WorkFlowItem>(i));
    return way;
}
