// The enabled states of the nineteen work-flow items of the main menu.
//
// The states carry the work flow: an enabled item is a step the user may
// take next.  Windows of every subsystem switch them when a step is
// confirmed, so the states live here, in the data block, and the main window
// only mirrors them onto its menu; no one switches a menu action directly.
// Every other menu item is always enabled and is not modelled.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

// In the order in which File Open enables them.
enum class WorkFlowItem {
    mnuThermalMesh,
    mnuInitialTemp,
    mnuLift,
    mnuMaterial,
    mnuStep,
    mnuAmbient,
    mnuThermalConductivity,
    mnuTemperatureRise,
    mnuSaveTempDat,
    mnuThermalCalcStart,
    mnuFEMMesh,
    mnuFEMFixCondition,
    mnuFEMMaterial,
    mnuSaveStressDat,
    mnuFEMCalcStart,
    mnuCPMMesh,
    mnuCPMMaterial,
    mnuCPMFixCondition,
    mnuCPMCalcStart,
};

inline constexpr int WorkFlowItemCount = 19;

// The menu item's name ("mnuThermalMesh").
std::string_view WorkFlowItemName(WorkFlowItem item);
// The item of a menu item's name; none for an item that is not a work-flow item.
std::optional<WorkFlowItem> FindWorkFlowItem(std::string_view name);

class WorkFlowMenu {
public:
    // Called with an item whose state has just changed.
    using Observer = std::function<void(WorkFlowItem item, bool enabled)>;

    // As designed: every item enabled.
    WorkFlowMenu() { enabled_.fill(true); }
    // A copy takes the states only: the observer belongs to the original's window.
    WorkFlowMenu(const WorkFlowMenu& other) : enabled_(other.enabled_) {}
    WorkFlowMenu& operator=(const WorkFlowMenu& other);

    bool IsEnabled(WorkFlowItem item) const { return enabled_[Index(item)]; }
    void SetEnabled(WorkFlowItem item, bool enabled);
    void Enable(WorkFlowItem item) { SetEnabled(item, true); }
    void Disable(WorkFlowItem item) { SetEnabled(item, false); }

    // One observer at a time (the main window); an empty function detaches it.
    void SetObserver(Observer observer) { observer_ = std::move(observer); }

    // ---- The switches of the work flow ------------------------------------
    // Start-up: the three mesh items only.
    void AfterStartUp();
    // File New: the thermal mesh item, in addition to what is enabled.
    void AfterFileNew();
    // File Open: all nineteen.
    void AfterFileOpen();

    // Thermal branch.
    void BlockMeshFinished();        // the block-mesh window's "終了"
    void InitialTempFinished();      // the mesh window's "終了" in mode "InitialTemp"
    void LiftFinished();             // ... in mode "Lift"
    void ThermalMaterialFinished();  // ... in mode "ThermalMaterial"
    void StepTableGenerated();
    void StepListConfirmed();        // OK of the step list
    void AmbientListConfirmed();     // OK of the ambient-temperature list
    void HeatTransferFinished();     // end of the heat-transfer window
    void TemperatureRiseConfirmed(); // OK of the temperature-rise list, or the composite model's message
    void ThermalDataSaved();

    // FEM stress branch: each command enables its successor as it opens its window.
    void FEMMeshOpened();
    void FEMFixConditionOpened();
    void FEMMaterialOpened();
    void StressDataSaved();

    // CP branch: each command enables the items up to its successor and
    // disables those after it.
    void CPMMeshOpened();
    void CPMMaterialOpened();
    void CPMFixConditionOpened();

    // What taking the item's step switches, once its window is confirmed or
    // its command has run: the switch above that belongs to it ("解析ステップ"
    // generates a table and confirms its list); nothing for the analyses.
    void Taken(WorkFlowItem item);
    // The items to take, in order, to reach `item` with the states as they
    // are: the item alone when it is enabled, else the items of its branch
    // (thermal, FEM stress, CP) from the nearest one before it that is
    // enabled.  None when no item of the branch up to it is enabled.
    std::vector<WorkFlowItem> WayTo(WorkFlowItem item) const;

private:
    static int Index(WorkFlowItem item) { return static_cast<int>(item); }
    // Sets every item from `first` to `last` (inclusive, in the enum order).
    void SetRange(WorkFlowItem first, WorkFlowItem last, bool enabled);

    std::array<bool, WorkFlowItemCount> enabled_{};
    Observer observer_;
};
