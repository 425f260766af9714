#include "MeshCommands.h"

#include "ModelCommands.h"
#include "frmMDImain.h"
#include "mesh/BlockFiles.h"
#include "mesh/frmBlock.h"
#include "mesh/frmCorner.h"
#include "mesh/frmDrawArea.h"
#include "mesh/frmInputDividedPoint.h"
#include "project/ProgramData.h"
#include "project/ProjectNaming.h"

namespace {

// Every window of the chain loads afresh from the data block and the work
// files: one still open (or closed but not yet released) goes first, without
// writing anything, as its close box would.
template <typename Window>
void ShowAfresh(frmMDImain& main, WindowName name) {
    WindowRegistry& windows = main.Windows();
    delete windows.Find(name);
    windows.Open<Window>(name, [&main] {
        return new Window(main.Data(), main.Desktop(), MakeBlockMeshChain(main), &main);
    });
}

}  // namespace

void ConnectMeshCommands(frmMDImain& main) {
    main.SetCommand("mnuThermalMesh", Trap::FileDialog, [&main] { mnuThermalMesh_Click(main); });
}

void mnuThermalMesh_Click(frmMDImain& main) {
    EnsureProject(main.Data(), main.Desktop(), "デ－タ(*.dat)|*.dat", FileDialogKind::Open);
    // The chain starts afresh and generates the mesh anew: what its windows
    // (or others) hold in memory is asked about first, and the FEM stress
    // model is set aside.
    if (!InputOfWindowsDropped(main, "ＦＥＭ温度解析の「メッシュ作成」")) return;
    SetStressModelAside(main.Data());
    // Block files edited by hand are read up to what is no number: told
    // where, so the windows that follow are seen to start from there.
    if (const std::string faults = BlockFileFaults(main.Data()); !faults.empty())
        main.Desktop().MsgBox(faults + "\rそこから後は読み込みませんでした。ブロックの画面で入力し直してください。",
                              MsgIcon::Exclamation);
    MakeBlockMeshChain(main).ShowBlock();
}

BlockMeshChain MakeBlockMeshChain(frmMDImain& main) {
    BlockMeshChain chain;
    chain.ShowBlock = [&main] { ShowAfresh<frmBlock>(main, "frmBlock"); };
    chain.ShowCorner = [&main] { ShowAfresh<frmCorner>(main, "frmCorner"); };
    chain.ShowDrawArea = [&main] {
        // The division lists are re-dimensioned for the new blocks: a
        // division dialog of the old ones must not write into them.
        delete main.Windows().Find("frmInputDividedPoint");
        ShowAfresh<frmDrawArea>(main, "frmDrawArea");
    };
    chain.ShowDividedPoint = [&main] { ShowAfresh<frmInputDividedPoint>(main, "frmInputDividedPoint"); };
    chain.ReturnToDrawArea = [&main] {
        auto* area = main.Windows().Find<frmDrawArea>("frmDrawArea");
        if (!area) return;
        main.Windows().Open<frmDrawArea>("frmDrawArea", [area] { return area; });
        area->Form_GotFocus();
    };
    return chain;
}
