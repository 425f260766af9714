#include "ThermalCommands.h"

#include "MissingFiles.h"
#include "ModelCommands.h"
#include "SaveThermalData.h"
#include "ScheduleCommands.h"
#include "frmMDImain.h"
#include "project/ProgramData.h"
#include "project/RunRecord.h"
#include "thermal/ThermalAnalysis.h"

void ConnectThermalCommands(frmMDImain& main) {
    // "温度解析デ－タの保存": the thermal analysis may run once a deck is written.
    // The windows drawn from the deck or labelled by the schedule read them
    // anew, or say that they show the run before.  It reads the merged mesh
    // over the stress model, which it sets aside; saved, the deck is another
    // model, and supports and stress materials never saved are asked about
    // first.
    main.SetCommand("mnuSaveTempDat", Trap::FileDialog, [&main] {
        // A deck of stages the lifts no longer have is not written.
        RequireStagesOfTheLifts(main.Data());
        const char* const command = "ＦＥＭ温度解析の「温度解析デ－タの保存」";
        if (!InputOfWindowsDropped(main, command) || UnsavedStressInputKept(main, command)) return;
        SetStressModelAside(main.Data());
        // A save refused (a work file edited by hand) writes nothing, and
        // no window reads anything anew.
        static const std::vector<std::string> deck = {".dat", ".stp", ".kis"};
        main.WriteProjectFilesUnlessRefused(deck, [&main] {
            if (!SaveThermalData(main.Data(), main.Desktop())) return false;
            // A deck saved anew is another model: the stress input set aside goes.
            main.Data().StressModelAside.reset();
            main.Data().WorkFlow.ThermalDataSaved();
            return true;
        });
    });
    // "温度解析": the run reports its own end; a failure ends it with its
    // message and the program goes on.
    // The windows showing the thermal results read them anew.
    main.SetCommand("mnuThermalCalcStart", Trap::RunTimeError, [&main] {
        static const std::vector<std::string> results = FilesWrittenBy(Analysis::Thermal);
        main.WriteProjectFiles(results, [&main] { mnuThermalCalcStart_Click(main.Data(), main.Desktop()); });
    });
}

void mnuThermalCalcStart_Click(ProgramData& Data, Platform& platform) {
    // The deck and the schedule that saving the thermal data writes.
    static constexpr std::string_view inputs[] = {".dat", ".stp"};
    RequireProjectFiles(Data, inputs);
    ThermalAnalysis(Data, platform);
}
