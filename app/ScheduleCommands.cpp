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
#include "project/WorkFileRows.h"
#include "schedule/ScheduleFiles.h"
#include "schedule/StepLists.h"
#include "schedule/frmAmbient.h"
#include "schedule/frmStep.h"
#include "thermal/CalcHeatRise.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kDataFilter = "デ－タ(*.dat)|*.dat";
constexpr const char* kCompositeMessage = "複合水和発熱モデルでは、断熱温度上昇量は表示されません。\r次にお進みください。";

bool ReadProjectMesh(ProgramData& Data, Platform& platform) {
    Data.MeshFile = Data.ProjectBase + ".wme";
    return ReadMesh(Data, platform);
}

// The step calendar from the project's step files; false (with the message
// of the window that needs it) when they do not give one.
bool RebuildCalendar(ProgramData& Data, Platform& platform, const char* message, const char* title) {
    try {
        RebuildStepDate(Data);
        return true;
    } catch (const WorkFileError&) {
        // A field edited by hand is told as every reader of the file tells it.
        throw;
    } catch (const RunTimeError&) {
    } catch (const UserMessageError&) {
    }
    platform.MsgBox(message, MsgIcon::Exclamation, title);
    return false;
}

// A work file of the project read by its one reader; nothing when it is
// missing or does not read whole (left to the reader that needs it).  A
// field that holds no value of its kind raises its WorkFileError.
template <typename Read>
auto ReadIfWhole(const std::string& path, Read read) -> std::optional<decltype(read(std::declval<std::istream&>()))> {
    if (!FileExists(path)) return std::nullopt;
    try {
        return ReadWholeWorkFile(path, read);
    } catch (const RunTimeError&) {
        return std::nullopt;
    }
}

}  // namespace

void RequireStagesOfTheLifts(const ProgramData& Data) {
    const std::string& base = Data.ProjectBase;
    const int maxLift = Data.MaxLift;
    const auto lf1 = ReadIfWhole(base + ".lf1", [&](std::istream& in) { return ReadElementLiftRows(in, maxLift); });
    const auto lf2 = ReadIfWhole(base + ".lf2", [&](std::istream& in) { return ReadLiftTableRows(in, maxLift); });
    const auto wk4 = ReadIfWhole(base + ".wk4", [&](std::istream& in) { return ReadLiftDates(in, maxLift); });
    if (!lf1 || !lf2 || !wk4) return;
    // The stages: which lift every element is in, how many lifts there are
    // and when each is placed.
    const int lifts = wk4->LiftCount;
    const int largest = lf1->empty() ? 0 : *std::max_element(lf1->begin(), lf1->end());
    bool same = wk4->ElementLift == *lf1 && largest == lifts && static_cast<int>(lf2->size()) >= lifts;
    for (int l = 1; same && l <= lifts; ++l) {
        const LiftTableRow& row = (*lf2)[static_cast<std::size_t>(l) - 1];
        const DateTime date = wk4->Date(l);
        same = row[1] == date.Year() && row[2] == date.Month() && row[3] == date.Day();
    }
    if (same) return;
    throw UserMessageError("解析ステップを設定した後で打設リフトが変更されています。\r" + MenuPath("mnuStep") +
                               "で解析ステップを設定しなおしてください。",
                           "解析ステップ", MsgIcon::Exclamation);
}

void ConnectScheduleCommands(frmMDImain& main) {
    // The two that read the merged mesh over the stress model set it aside,
    // once the windows holding input in memory let them.
    main.SetCommand("mnuStep", Trap::RunTimeError, [&main] {
        if (!InputOfWindowsDropped(main, "ＦＥＭ温度解析の「解析ステップ」", "frmStep")) return;
        SetStressModelAside(main.Data());
        mnuStep_Click(main.Data(), main.Desktop(), main.Windows());
    });
    main.SetCommand("mnuAmbient", Trap::RunTimeError,
                    [&main] { mnuAmbient_Click(main.Data(), main.Desktop(), main.Windows()); });
    main.SetCommand("mnuThermalConductivity", Trap::FileDialog, [&main] {
        if (!InputOfWindowsDropped(main, "ＦＥＭ温度解析の「熱伝達境界」", "frmConductivity")) return;
        SetStressModelAside(main.Data());
        mnuThermalConductivity_Click(main.Data(), main.Desktop(), main.Windows());
    });
    main.SetCommand("mnuTemperatureRise", Trap::RunTimeError,
                    [&main] { mnuTemperatureRise_Click(main.Data(), main.Desktop(), main.Windows()); });
}

void mnuStep_Click(ProgramData& Data, Platform& platform, WindowRegistry& windows) {
    EnsureProject(Data, platform, kDataFilter, FileDialogKind::Open);
    if (!ReadProjectMesh(Data, platform)) return;
    // Files that do not cover the mesh and its lifts end here as the reading
    // past their end would; a field edited by hand is named, with the input
    // that writes it again.
    ReadFittingWorkFile(Data.ProjectBase + ".lf1",
                        [&](std::istream& in, WorkFileFault& fault) { return ReadElementLiftFile(in, Data, &fault); });
    ReadFittingWorkFile(Data.ProjectBase + ".lf2",
                        [&](std::istream& in, WorkFileFault& fault) { return ReadLiftTableFile(in, Data, &fault); });
    // The presets of the step window follow the project's own lifts.
    Data.CompositeHeatModel = 0;
    for (int l = 1; l <= Data.LiftCount; ++l)
        if (Data.LiftData(l, 4) == 999) Data.CompositeHeatModel = 1;
    // An end date edited by hand into no date is not taken: the window
    // shows today's, and writes the file anew when it closes.
    if (!windows.IsOpen("frmStep"))
        if (const std::string fault = WorkFileFieldFault(Data, ".wk9"); !fault.empty())
            platform.MsgBox(fault + "\r解析終了日には今日の日付を表示します。「解析ステップの設定」を閉じると、表示している" +
                                "解析終了日で書きなおされます。",
                            MsgIcon::Exclamation, "解析ステップ");
    windows.Open<frmStep>("frmStep", [&] { return new frmStep(Data, platform, windows, windows.Owner()); });
}

void mnuAmbient_Click(ProgramData& Data, Platform& platform, WindowRegistry& windows) {
    // Temperatures of steps laid on stages the lifts no longer have would
    // be typed or computed for nothing.
    RequireStagesOfTheLifts(Data);
    if (!windows.IsOpen("frmAmbient") &&
        !RebuildCalendar(Data, platform, "解析ステップの設定を行った後に、外気温の設定を行ってください。",
                         "外気温設定エラ－"))
        return;
    windows.Open<frmAmbient>("frmAmbient", [&] {
        return new frmAmbient(Data, platform, windows, windows.Owner(), [&Data] { RequireStagesOfTheLifts(Data); });
    });
}

void mnuThermalConductivity_Click(ProgramData& Data, Platform& platform, WindowRegistry& windows) {
    EnsureProject(Data, platform, kDataFilter, FileDialogKind::Open);
    RequireStagesOfTheLifts(Data);
    if (!ReadProjectMesh(Data, platform)) return;
    ReadWholeWorkFile(Data.ProjectBase + ".wk4", [&](std::istream& in) { ReadLiftDateFile(in, Data); });
    ReadWholeWorkFile(Data.ProjectBase + ".wk2", [&](std::istream& in) { ReadBlockCornersWithCount(in, Data); });
    // The coefficient dialog turns dates into steps of the calendar.
    RebuildStepDate(Data);
    Data.HeatTransLift = 1;
    windows.Open<frmConductivity>("frmConductivity",
                                  [&] { return new frmConductivity(Data, platform, windows, windows.Owner()); });
}

void mnuTemperatureRise_Click(ProgramData& Data, Platform& platform, WindowRegistry& windows) {
    RequireStagesOfTheLifts(Data);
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
