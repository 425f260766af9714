#include "StressCommands.h"

#include "MissingFiles.h"
#include "frmMDImain.h"
#include "project/ProgramData.h"
#include "project/ProjectNaming.h"
#include "stress/StressAnalysis.h"
#include "stress/StressDeck.h"

bool RefuseModelOfAnotherProject(frmMDImain& main) {
    if (!main.Data().ModelOfAnotherProject) return false;
    main.Desktop().MsgBox("応力解析の入力（メッシュ、拘束条件、材料）は、前に開いていたプロジェクトのものです。\r" +
                              MenuPath("mnuFEMMesh") + "から入力し直してください。",
                          MsgIcon::Exclamation);
    return true;
}

void ConnectStressCommands(frmMDImain& main) {
    // Writing the deck enables the analysis.
    main.SetCommand("mnuSaveStressDat", Trap::FileDialog, [&main] {
        if (RefuseModelOfAnotherProject(main)) return;
        EnsureProject(main.Data(), main.Desktop(), std::nullopt, FileDialogKind::Save);
        BusyCursor busy(main.Desktop());
        SaveStressData(main.Data());
    });
    main.SetCommand("mnuFEMCalcStart", Trap::FileDialog, [&main] {
        EnsureProject(main.Data(), main.Desktop(), "デ－タ(*.sdt)|*.sdt", FileDialogKind::Open);
        // The thermal schedule, the temperature increments of the thermal
        // analysis and the stress deck, in the order the user makes them.
        static constexpr std::string_view inputs[] = {".stp", ".del", ".sdt"};
        RequireProjectFiles(main.Data(), inputs);
        // The windows showing the stress results read them anew.
        static const std::vector<std::string> results = {".sot", ".sre", ".sra", ".dis", ".fem", ".fmx"};
        main.WriteProjectFiles(results, [&main] {
            BusyCursor busy(main.Desktop());
            StressAnalysis(main.Data(), main.Desktop());
        });
    });
}
