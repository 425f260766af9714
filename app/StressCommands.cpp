#include "StressCommands.h"

#include "MissingFiles.h"
#include "ModelCommands.h"
#include "frmMDImain.h"
#include "project/ProgramData.h"
#include "project/ProjectNaming.h"
#include "project/RunRecord.h"
#include "stress/StressAnalysis.h"
#include "stress/StressDeck.h"

void ConnectStressCommands(frmMDImain& main) {
    // Writing the deck enables the analysis.
    main.SetCommand("mnuSaveStressDat", Trap::FileDialog, [&main] {
        EnsureProject(main.Data(), main.Desktop(), std::nullopt, FileDialogKind::Save);
        // The model of the deck with its input, set aside by a thermal or CP
        // command, is the one saved.
        if (!StressModelBack(main, "ＦＥＭ応力解析の「応力解析デ－タの保存」")) return;
        // The stress windows drawn on the deck read it anew.
        static const std::vector<std::string> deck = {".sdt"};
        main.WriteProjectFiles(deck, [&main] {
            BusyCursor busy(main.Desktop());
            SaveStressData(main.Data());
        });
    });
    main.SetCommand("mnuFEMCalcStart", Trap::FileDialog, [&main] {
        EnsureProject(main.Data(), main.Desktop(), "デ－タ(*.sdt)|*.sdt", FileDialogKind::Open);
        // The thermal schedule, the temperature increments of the thermal
        // analysis and the stress deck, in the order the user makes them.
        static constexpr std::string_view inputs[] = {".stp", ".del", ".sdt"};
        RequireProjectFiles(main.Data(), inputs);
        // The windows showing the stress results read them anew.
        static const std::vector<std::string> results = FilesWrittenBy(Analysis::FEMStress);
        main.WriteProjectFiles(results, [&main] {
            BusyCursor busy(main.Desktop());
            StressAnalysis(main.Data(), main.Desktop());
        });
    });
}
