#include "HistoryCommands.h"

#include "frmMDImain.h"
#include "history/frmNodeSelect.h"
#include "project/ProgramData.h"
#include "project/ProjectNaming.h"

void ConnectHistoryCommands(frmMDImain& main, frmTimeHistory::NodePickerOpener openNodePicker) {
    if (!openNodePicker)
        openNodePicker = [&main](frmTimeHistory& graph) { frmNodeSelect::Open(graph, main.Data(), main.Desktop()); };
    for (const HistoryCommand& command : HistoryCommands) {
        main.SetCommand(command.Item, Trap::FileDialog, [&main, command, openNodePicker] {
            EnsureProject(main.Data(), main.Desktop(), std::string(command.Filter), FileDialogKind::Open);
            main.Data().HistoryMode = command.Word;
            main.Windows().Open<frmTimeHistory>("frmTimeHistory", [&] {
                frmTimeHistory* window = frmTimeHistory::Load(main.Data(), main.Desktop(), &main);
                window->SetNodePickerOpener(openNodePicker);
                return window;
            });
        });
    }
}
