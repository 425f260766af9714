#include "ThermalCommands.h"

#include "ProgramData.h"
#include "SaveThermalData.h"
#include "frmMDImain.h"

void ConnectThermalCommands(frmMDImain& main) {
    // "温度解析デ－タの保存": the thermal analysis may run once a deck is written.
    main.SetCommand("mnuSaveTempDat", Trap::FileDialog, [&main] {
        if (SaveThermalData(main.Data(), main.Desktop())) main.Data().WorkFlow.ThermalDataSaved();
    });
}
