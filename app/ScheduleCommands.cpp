#include "ScheduleCommands.h"

#include "ModelCommands.h"

#include "editor/ModelWorkFiles.h"
#include "editor/WorkFileCheck.h"
#include "editor/frmConductivity.h"
#include "frmMDImain.h"
#include "mesh/BlockFiles.h"
#include "platform/Files.h"
#include "platform/WindowRegistry.h"
#include "project/MeshReaders.h"
#include "project/ProgramData.h"
#include "project/ProjectNaming.h"
#include "schedule/ScheduleFiles.h"
#include "schedule/StepLists.h"
#include "schedule/frmAmbient.h"
#include "schedule/frmStep.h"
#include "thermal/CalcHeatRise.h"

#include <fstream>

namespace {

constexpr const char* kDataFilter = "デ－タ(*.dat)|*.dat";
constexpr const char* kCompositeMessage = "複合水和発熱モデルでは、断熱温度上昇量は表示されません。\r次にお進みください。";

void ReadProjectMesh(ProgramData& Data, Platform& platform) {
    Data.MeshFile = Data.ProjectBase + ".wme";
    ReadMesh(Data, platform);
}

// The step calendar from the project's step files; false (with the message
// of the window that needs it) when they do not give one.
bool RebuildCalendar(ProgramData& Data, Platform& platform, const char* message, const char* title) {
    try {
        RebuildStepDate(Data);
        return true;
    } catch (const RunTimeError&) {
    } catch (const UserMessageError&) {
    }
    platform.MsgBox(message, MsgIcon::Exclamation, title);
    return false;
}

}  // namespace

void ConnectScheduleCommands(frmMDImain& main) {
    // The two that read the merged mesh over the stress model ask before
    // they drop supports and stress materials never saved.
    main.SetCommand("mnuStep", Trap::RunTimeError, [&main] {
        if (UnsavedStressInputKept(main, "ＦＥＭ温度解析の「解析ステップ」")) return;
        mnuStep_Click(main.Data(), main.Desktop(), main.Windows());
    });
    main.SetCommand("mnuAmbient", Trap::RunTimeError,
                    [&main] { mnuAmbient_Click(main.Data(), main.Desktop(), main.Windows()); });
    main.SetCommand("mnuThermalConductivity", Trap::FileDialog, [&main] {
        if (UnsavedStressInputKept(main, "ＦＥＭ温度解析の「熱伝達境界」")) return;
        mnuThermalConductivity_Click(main.Data(), main.Desktop(), main.Windows());
    });
    main.SetCommand("mnuTemperatureRise", Trap::RunTimeError,
                    [&main] { mnuTemperatureRise_Click(main.Data(), main.Desktop(), main.Windows()); });
}

void mnuStep_Click(ProgramData& Data, Platform& platform, WindowRegistry& windows) {
    EnsureProject(Data, platform, kDataFilter, FileDialogKind::Open);
    ReadProjectMesh(Data, platform);
    {
        std::ifstream lf1 = OpenInput(Data.ProjectBase + ".lf1");
        std::ifstream lf2 = OpenInput(Data.ProjectBase + ".lf2");
        // Files that do not cover the mesh and its lifts end here as the
        // reading past their end would.
        if (!ReadElementLiftFile(lf1, Data) || !ReadLiftTableFile(lf2, Data)) {
            // A field edited by hand is named, with the input that writes it again.
            for (const char* extension : {".lf1", ".lf2"})
                if (const std::string fault = WorkFileFieldFault(Data, extension); !fault.empty())
                    throw UserMessageError(fault + "\r「打設リフト」を入力し直してください。", "", MsgIcon::Exclamation);
            throw RunTimeError(Err::InputPastEnd);
        }
    }
    // The presets of the step window follow the project's own lifts.
    Data.CompositeHeatModel = 0;
    for (int l = 1; l <= Data.LiftCount; ++l)
        if (Data.LiftData(l, 4) == 999) Data.CompositeHeatModel = 1;
    windows.Open<frmStep>("frmStep", [&] { return new frmStep(Data, platform, windows, windows.Owner()); });
}

void mnuAmbient_Click(ProgramData& Data, Platform& platform, WindowRegistry& windows) {
    if (!windows.IsOpen("frmAmbient") &&
        !RebuildCalendar(Data, platform, "解析ステップの設定を行った後に、外気温の設定を行ってください。",
                         "外気温設定エラ－"))
        return;
    windows.Open<frmAmbient>("frmAmbient", [&] { return new frmAmbient(Data, platform, windows, windows.Owner()); });
}

void mnuThermalConductivity_Click(ProgramData& Data, Platform& platform, WindowRegistry& windows) {
    EnsureProject(Data, platform, kDataFilter, FileDialogKind::Open);
    ReadProjectMesh(Data, platform);
    {
        std::ifstream wk4 = OpenInput(Data.ProjectBase + ".wk4");
        ReadLiftDateFile(wk4, Data);
        std::ifstream wk2 = OpenInput(Data.ProjectBase + ".wk2");
        ReadBlockCornersWithCount(wk2, Data);
    }
    // The coefficient dialog turns dates into steps of the calendar.
    RebuildStepDate(Data);
    Data.HeatTransLift = 1;
    windows.Open<frmConductivity>("frmConductivity",
                                  [&] { return new frmConductivity(Data, platform, windows, windows.Owner()); });
}

void mnuTemperatureRise_Click(ProgramData& Data, Platform& platform, WindowRegistry& windows) {
    if (!RebuildCalendar(Data, platform, "解析ステップの設定を行った後に、断熱温度上昇量の計算を行ってください。\r",
                         "断熱温度上昇設定エラ－"))
        return;
    Data.CompositeHeatModel = 0;
    CalcHeatRise(Data);
    if (Data.CompositeHeatModel != 0) {
        platform.MsgBox(kCompositeMessage);
        Data.WorkFlow.TemperatureRiseConfirmed();
        return;
    }
    if (auto* list = windows.Find<frmTempRiseList>("frmTempRiseList")) list->Form_Load();
    windows.Open<frmTempRiseList>("frmTempRiseList",
                                  [&] { return new frmTempRiseList(Data, platform, windows.Owner()); });
}
