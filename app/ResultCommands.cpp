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
                try {
                    RequireProjectFiles(Data, ModeFiles(*mode));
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
                companions.StepSelect = [&main](Pic& pic) { return new frmStepSelect(pic, main.Desktop()); };
                companions.MaxList = [&main](Pic& pic) { return new frmMaxList(pic, main.Desktop()); };
                return new Pic(main.Data(), main.Desktop(), std::move(view), std::move(companions));
            });
        });
    }
}
