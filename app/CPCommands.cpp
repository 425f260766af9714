#include "CPCommands.h"

#include "MissingFiles.h"
#include "ModelCommands.h"
#include "cpmethod/CPMethodAnalysis.h"
#include "cpmethod/frmCPM.h"
#include "cpmethod/frmRNRM.h"
#include "frmMDImain.h"
#include "project/DeckReaders.h"
#include "project/ProgramData.h"
#include "project/ProjectNaming.h"
#include "project/RunRecord.h"

namespace {

constexpr const char* kDatFilter = "デ－タ(*.dat)|*.dat";
constexpr const char* kCpmFilter = "デ－タ(*.cpm)|*.cpm";

// The cut-out section the strength and restraint windows read.
constexpr std::string_view kSection[] = {".cm", ".csp"};
// What the CP analysis reads, in the order the user makes it: the section's
// steps and temperature increments, its strengths, its restraint coefficients.
constexpr std::string_view kCPInputs[] = {".csp", ".cdt", ".cpm", ".rnm"};

}  // namespace

void ConnectCPCommands(frmMDImain& main) {
    // Each reads the section afresh; a section that cannot be read opens
    // no window and switches no item.  Reading replaces the model the FEM
    // stress input was entered on: they wait while the mesh window holds
    // input, and tell what they drop of it that was never saved.
    main.SetCommand("mnuCPMMaterial", Trap::FileDialog, [&main] {
        if (MeshWindowHoldsInput(main)) return;
        // Open already: brought forward with the strengths typed in it.
        if (const QWidget* open = main.Windows().Find("frmCPM"); open && open->isVisible()) {
            main.Windows().Open<frmCPM>("frmCPM", [] { return nullptr; });
            return;
        }
        ProgramData& Data = main.Data();
        EnsureProject(Data, main.Desktop(), kDatFilter, FileDialogKind::Open);
        RequireProjectFiles(Data, kSection);
        const bool read = ReadReplacingStressInput(main, "強度設定", [&] {
            ArrayIni(Data);
            Data.ManualPatternNo = 1;
            return ReadCPMData(Data, main.Desktop());
        });
        if (!read) return;
        CloseMeshShown(main);
        Data.ManualInputTable.ReDim(Data.CPMeshStepCount, 2);
        Data.InputMode = "Strength";
        main.Windows().Open<frmCPM>("frmCPM", [&] { return new frmCPM(Data, main.Desktop(), main.Windows()); });
        Data.WorkFlow.CPMMaterialOpened();
    });
    main.SetCommand("mnuCPMFixCondition", Trap::FileDialog, [&main] {
        if (MeshWindowHoldsInput(main) || CPStrengthWindowHoldsInput(main)) return;
        ProgramData& Data = main.Data();
        EnsureProject(Data, main.Desktop(), kDatFilter, FileDialogKind::Open);
        RequireProjectFiles(Data, kSection);
        const bool read = ReadReplacingStressInput(main, "拘束条件（外部拘束係数）", [&] {
            ArrayIni(Data);
            return ReadCPMData(Data, main.Desktop());
        });
        if (!read) return;
        CloseMeshShown(main);
        main.Windows().Open<frmRNRM>("frmRNRM", [&] { return new frmRNRM(Data, main.Desktop(), main.Windows()); });
        Data.WorkFlow.CPMFixConditionOpened();
    });
    main.SetCommand("mnuCPMCalcStart", Trap::FileDialog, [&main] {
        EnsureProject(main.Data(), main.Desktop(), kCpmFilter, FileDialogKind::Open);
        RequireProjectFiles(main.Data(), kCPInputs);
        // The windows showing the CP results read them anew.
        static const std::vector<std::string> results = FilesWrittenBy(Analysis::CPMethod);
        main.WriteProjectFiles(results, [&main] {
            BusyCursor busy(main.Desktop());
            CPMethodAnalysis(main.Data(), main.Desktop());
        });
    });
}
