#include "SaveThermalData.h"

#include "ProgramData.h"
#include "ProjectNaming.h"
#include "ThermalDeck.h"
#include "platform/ErrorTraps.h"
#include "platform/Platform.h"

bool SaveThermalData(ProgramData& Data, Platform& platform) {
    return RunWithFileDialogTrap(platform, [&] {
        EnsureProject(Data, platform, std::nullopt, FileDialogKind::Save);
        BusyCursor busy(platform);
        SaveTempData(Data);
    });
}
