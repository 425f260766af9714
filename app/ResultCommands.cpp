#include "ResultCommands.h"

#include "MissingFiles.h"
#include "frmMDImain.h"
#include "project/ProgramData.h"
#include "project/ProjectNaming.h"
#include "results/DisplayModes.h"
#include "results/Pic.h"
#include "results/ResultView.h"
#include "results/frmMaxList.h"
#include "results/frmStepSelect.h"

#include <cassert>
#include <string>
#include <utility>
#include <vector>

void ConnectResultCommands(frmMDImain& main) {
    for (const PictureCommand& command : PictureCommands) {
        main.SetCommand(command.Item, Trap::FileDialog, [&main, command] {
            ProgramData& Data = main.Data();
            Platform& platform = main.Desktop();
            EnsureProject(Data, platform, std::string(command.Filter), FileDialogKind::Open);
            // The word goes in before the window loads: its opening reads by it.
            Data.DisplayMode = command.Word;
            Pic* shown = main.Windows().Find<Pic>("Pic");
            ResultView view;
            const bool sameWindow = shown && shown->LoadedMode() == command.Word && shown->LoadedBase() == Data.ProjectBase;
            // The window of the same mode and project only comes forward,
            // unless one of its files changed since it read them.
            if (!sameWindow || shown->FilesChanged()) {
                // Every file is there before any is read, and all are read
                // whole before the window changes: one message at most.
                const DisplayModeRow* mode = FindDisplayMode(command.Word);
                assert(mode);
                // The step list labels the records: it is needed as much.
                std::vector<std::string_view> files = ModeFiles(*mode);
                if (mode->ReaderCount > 0) files.push_back(mode->Mesh == MeshSource::CPSection ? ".csp" : ".stp");
                try {
                    RequireProjectFiles(Data, files);
                } catch (...) {
                    if (sameWindow) shown->MarkEarlierRun();
                    throw;
                }
                if (!LoadWholeResultView(view, Data, platform)) {
                    if (sameWindow) shown->MarkEarlierRun();
                    return;
                }
                if (shown) shown->Reload(std::move(view));
            }
            main.Windows().Open<Pic>("Pic", [&main, &view] {
                PicCompanions companions;
                // The step window labels the window's records with the list's
                // steps: it opens only on the list of the run that wrote
                // them, and not at all on a list refused.
                companions.StepSelect = [&main](Pic& pic) -> QWidget* {
                    switch (CheckResultsOfToday(pic.View(), main.Data(), main.Desktop())) {
                    case ResultsCheck::Current: return new frmStepSelect(pic, main.Desktop());
                    case ResultsCheck::Unread: return nullptr;
                    case ResultsCheck::Stale: pic.MarkEarlierRun(); return nullptr;
                    }
                    return nullptr;
                };
                // The extreme list likewise shows the extremes of today's inputs only.
                companions.MaxList = [&main](Pic& pic) -> QWidget* {
                    if (CheckResultsOfToday(pic.View(), main.Data(), main.Desktop()) != ResultsCheck::Current) {
                        pic.MarkEarlierRun();
                        return nullptr;
                    }
                    return new frmMaxList(pic, main.Desktop());
                };
                return new Pic(main.Data(), main.Desktop(), std::move(view), std::move(companions));
            });
        });
    }
}
