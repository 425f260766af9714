/*
 * Drives WorkFlowMenu through its events and compares the enabled items after each. A new menu has
 * everything enabled, AfterStartUp narrows that to the three mesh items, and later events switch
 * on the next items of a branch or take later ones back. Events act on the state left by earlier
 * ones, so the order of calls within a test is part of what it checks.
 */
#include "project/WorkFlow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using enum WorkFlowItem;

// The enabled items, by name, in menu order.
std::vector<std::string> Enabled(const WorkFlowMenu& menu) {
    std::vector<std::string> names;
    for (int i = 0; i < WorkFlowItemCount; ++i) {
        // The cast relies on the items being numbered from 0 without gaps, in menu order.
        const auto item = static_cast<WorkFlowItem>(i);
        if (menu.IsEnabled(item)) names.emplace_back(WorkFlowItemName(item));
    }
    return names;
}

// A menu that has had no event yet serves as the full list, which the count of 19 below confirms.
std::vector<std::string> AllItems() {
    WorkFlowMenu menu;
    return Enabled(menu);
}

TEST(WorkFlowMenu, FileCommandsAfterStartUp) {
    WorkFlowMenu menu;
    EXPECT_EQ(Enabled(menu).size(), 19u) << "as designed every item is enabled";
    menu.AfterStartUp();
    const std::vector<std::string> meshItems = {"mnuThermalMesh", "mnuFEMMesh", "mnuCPMMesh"};
    EXPECT_EQ(Enabled(menu), meshItems);
    menu.AfterFileNew();
    EXPECT_EQ(Enabled(menu), meshItems) << "File New adds the thermal mesh item, already on";
    menu.AfterFileOpen();
    EXPECT_EQ(Enabled(menu), AllItems());
    menu.AfterFileNew();
    EXPECT_EQ(Enabled(menu), AllItems()) << "File New after File Open disables nothing";
}

TEST(WorkFlowMenu, SwitchesOfTheBranches) {
    // Each case gets its own menu just after start-up, so no case depends on another; the expected
    // names must stand in menu order, since whole lists are compared.
    struct Case {
        const char* name;
        void (WorkFlowMenu::*event)();
        std::vector<std::string> enabled;  // starting from start-up
    } cases[] = {
        {"block mesh finished", &WorkFlowMenu::BlockMeshFinished,
         {"mnuThermalMesh", "mnuInitialTemp", "mnuFEMMesh", "mnuCPMMesh"}},
        {"FEM mesh opened", &WorkFlowMenu::FEMMeshOpened,
         {"mnuThermalMesh", "mnuFEMMesh", "mnuFEMFixCondition", "mnuCPMMesh"}},
        {"CP mesh opened", &WorkFlowMenu::CPMMeshOpened,
         {"mnuThermalMesh", "mnuFEMMesh", "mnuCPMMesh", "mnuCPMMaterial"}},
        {"CP strength opened", &WorkFlowMenu::CPMMaterialOpened,
         {"mnuThermalMesh", "mnuFEMMesh", "mnuCPMMesh", "mnuCPMMaterial", "mnuCPMFixCondition"}},
        {"CP restraint opened", &WorkFlowMenu::CPMFixConditionOpened,
         {"mnuThermalMesh", "mnuFEMMesh", "mnuCPMMesh", "mnuCPMMaterial", "mnuCPMFixCondition", "mnuCPMCalcStart"}},
        {"thermal data saved", &WorkFlowMenu::ThermalDataSaved,
         {"mnuThermalMesh", "mnuThermalCalcStart", "mnuFEMMesh", "mnuCPMMesh"}},
        {"stress data saved", &WorkFlowMenu::StressDataSaved,
         {"mnuThermalMesh", "mnuFEMMesh", "mnuFEMCalcStart", "mnuCPMMesh"}},
    };
    for (const auto& c : cases) {
        WorkFlowMenu menu;
        menu.AfterStartUp();
        (menu.*c.event)();
        EXPECT_EQ(Enabled(menu), c.enabled) << c.name;
    }
}

TEST(WorkFlowMenu, DisablingSwitchesTakeBackTheLaterThermalSteps) {
    WorkFlowMenu menu;
    menu.AfterFileOpen();
    // File Open enabled everything, so these items are off because a new step table takes them
    // back, while mnuStep itself stays on.
    menu.StepTableGenerated();
    for (auto item : {mnuAmbient, mnuThermalConductivity, mnuTemperatureRise, mnuSaveTempDat, mnuThermalCalcStart})
        EXPECT_FALSE(menu.IsEnabled(item)) << WorkFlowItemName(item);
    EXPECT_TRUE(menu.IsEnabled(mnuStep));
    menu.StepListConfirmed();
    menu.AmbientListConfirmed();
    menu.HeatTransferFinished();
    menu.TemperatureRiseConfirmed();
    EXPECT_TRUE(menu.IsEnabled(mnuSaveTempDat));
    // Confirming the lists leads only as far as saving; the calculation is switched on by
    // ThermalDataSaved, as in the table of cases above.
    EXPECT_FALSE(menu.IsEnabled(mnuThermalCalcStart));

    menu.BlockMeshFinished();
    EXPECT_TRUE(menu.IsEnabled(mnuThermalMesh));
    EXPECT_TRUE(menu.IsEnabled(mnuInitialTemp));
    // Walks the thermal items by number, from mnuLift to mnuThermalCalcStart, so it depends on
    // their order in the enum.
    for (int i = static_cast<int>(mnuLift); i <= static_cast<int>(mnuThermalCalcStart); ++i)
        EXPECT_FALSE(menu.IsEnabled(static_cast<WorkFlowItem>(i))) << i;
    EXPECT_TRUE(menu.IsEnabled(mnuFEMCalcStart)) << "the stress branches are left alone";

    menu.CPMMeshOpened();
    EXPECT_FALSE(menu.IsEnabled(mnuCPMFixCondition));
    EXPECT_FALSE(menu.IsEnabled(mnuCPMCalcStart));
}

TEST(WorkFlowMenu, ObserverHearsChangesOnlyAndIsNotCopied) {
    WorkFlowMenu menu;
    std::vector<std::pair<WorkFlowItem, bool>> heard;
    menu.SetObserver([&](WorkFlowItem item, bool enabled) { heard.emplace_back(item, enabled); });
    menu.AfterStartUp();
    // 19 items less the 3 mesh items that stay enabled leaves 16 changes to report.
    EXPECT_EQ(heard.size(), 16u);
    heard.clear();
    menu.AfterFileNew();
    EXPECT_TRUE(heard.empty());

    WorkFlowMenu copy = menu;
    // mnuLift is off after start-up, so this is a real change that an observer would have heard.
    copy.Enable(mnuLift);
    EXPECT_TRUE(heard.empty()) << "a copy does not talk to the original's window";
    EXPECT_FALSE(menu.IsEnabled(mnuLift));
}

TEST(WorkFlowMenu, NamesRoundTrip) {
    for (int i = 0; i < WorkFlowItemCount; ++i) {
        const auto item = static_cast<WorkFlowItem>(i);
        EXPECT_EQ(FindWorkFlowItem(WorkFlowItemName(item)), item);
    }
    // A name that is no work flow item gives an empty result, not some default item.
    EXPECT_FALSE(FindWorkFlowItem("mnuFileNew").has_value());
}

}  // namespace
