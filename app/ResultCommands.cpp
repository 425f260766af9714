#include "ResultCommands.h"

#include "frmMDImain.h"
#include "project/ProgramData.h"
#include "project/ProjectNaming.h"
#include "results/Pic.h"
#include "results/frmMaxList.h"
#include "results/frmStepSelect.h"

#include <string>
#include <utility>

void ConnectResultCommands(frmMDImain& main) {
    for (const PictureCommand& command : PictureCommands) {
        main.SetCommand(command.Item, Trap::FileDialog, [&main, command] {
            ProgramData& Data = main.Data();
            EnsureProject(Data, main.Desktop(), std::string(command.Filter), FileDialogKind::Open);
            // The word goes in before the window loads: its opening reads by it.
            Data.DisplayMode = command.Word;
            main.Windows().Open<Pic>("Pic", [&main] {
                PicCompanions companions;
                companions.StepSelect = [&main](Pic& pic) { return new frmStepSelect(pic, main.Desktop()); };
                companions.MaxList = [&main](Pic& pic) { return new frmMaxList(pic, main.Desktop()); };
                return new Pic(main.Data(), main.Desktop(), std::move(companions));
            });
        });
    }
}
