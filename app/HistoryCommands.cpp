#include "HistoryCommands.h"

#include "MissingFiles.h"
#include "frmMDImain.h"
#include "history/NodePicking.h"
#include "history/frmNodeSelect.h"
#include "project/ProgramData.h"
#include "project/ProjectNaming.h"
#include "results/ResultMesh.h"

#include <utility>

void ConnectHistoryCommands(frmMDImain& main, frmTimeHistory::NodePickerOpener openNodePicker) {
    if (!openNodePicker)
        openNodePicker = [&main](frmTimeHistory& graph) { frmNodeSelect::Open(graph, main.Data(), main.Desktop()); };
    for (const HistoryCommand& command : HistoryCommands) {
        main.SetCommand(command.Item, Trap::FileDialog, [&main, command, openNodePicker] {
            ProgramData& Data = main.Data();
            Platform& platform = main.Desktop();
            EnsureProject(Data, platform, std::string(command.Filter), FileDialogKind::Open);
            Data.HistoryMode = command.Word;
            frmTimeHistory* shown = main.Windows().Find<frmTimeHistory>("frmTimeHistory");
            HistoryData loaded;
            bool ofRun = false;
            const bool sameWindow =
                shown && shown->Loaded().HistoryMode == command.Word && shown->LoadedBase() == Data.ProjectBase;
            // The window of the same word and project only comes forward,
            // unless its file or its picker's mesh changed since read.
            if (!sameWindow || shown->FilesChanged()) {
                // The picker's mesh, the result file and the step list that
                // labels it are all there, and the file is read whole and
                // held to the list, before the window changes.  A failed
                // ".fem" or ".cst" raises into this command's trap; a failed
                // ".tmp", or a list saved anew since the run, has shown its
                // own message.  The window of the same word then says that
                // it shows the earlier run.
                try {
                    RequireProjectFiles(Data, HistoryFiles(command.Word));
                    // The picker's mesh is read whole first: refused, it
                    // has said so once and no graph opens without it.
                    ResultMesh mesh;
                    if (!LoadResultMesh(mesh, PickerMeshSource(command.Word), Data, platform)) {
                        if (sameWindow) shown->MarkEarlierRun();
                        return;
                    }
                    ofRun = LoadHistoryOfRun(loaded, Data, platform, command.Word);
                } catch (...) {
                    if (sameWindow) shown->MarkEarlierRun();
                    throw;
                }
                if (!ofRun) {
                    if (sameWindow) shown->MarkEarlierRun();
                    return;
                }
                if (shown) shown->Reload(std::move(loaded));
            }
            main.Windows().Open<frmTimeHistory>("frmTimeHistory", [&] {
                auto* window = new frmTimeHistory(Data, platform, std::move(loaded), &main);
                window->SetNodePickerOpener(openNodePicker);
                return window;
            });
        });
    }
}
