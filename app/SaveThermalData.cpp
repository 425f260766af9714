/*
 * Names the project and then writes the deck inside one trap, so a cancelled dialog ends the
 * command before SaveTempData runs.
 */
#include "SaveThermalData.h"

#include "ThermalDeck.h"
#include "platform/ErrorTraps.h"
#include "platform/Platform.h"
#include "project/ProgramData.h"
#include "project/ProjectNaming.h"

bool SaveThermalData(ProgramData& Data, Platform& platform) {
    return RunWithFileDialogTrap(platform, [&] {
        EnsureProject(Data, platform, std::nullopt, FileDialogKind::Save);
        BusyCursor busy(platform);
        SaveTempData(Data);
    });
}
