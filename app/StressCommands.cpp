#include "StressCommands.h"

#include "frmMDImain.h"
#include "project/ProgramData.h"
#include "project/ProjectNaming.h"
#include "stress/StressAnalysis.h"
#include "stress/StressDeck.h"

void ConnectStressCommands(frmMDImain& main) {
    // Writing the deck enables the analysis.
    main.SetCommand("mnuSaveStressDat", Trap::FileDialog, [&main] {
        EnsureProject(main.Data(), main.Desktop(), std::nullopt, FileDialogKind::Save);
        BusyCursor busy(main.Desktop());
        SaveStressData(main.Data());
    });
    main.SetCommand("mnuFEMCalcStart", Trap::FileDialog, [&main] {
        EnsureProject(main.Data(), main.Desktop(), "デ－タ(*.sdt)|*.sdt", FileDialogKind::Open);
        BusyCursor busy(main.Desktop());
        StressAnalysis(main.Data(), main.Desktop());
    });
}
