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

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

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

// The numbers of a work file, commas taken as blanks, after `skipLines`
// lines; nothing when the file is not there or holds anything else.
std::optional<std::vector<double>> NumbersOf(const std::string& path, int skipLines) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string line;
    for (int i = 0; i < skipLines; ++i) std::getline(in, line);
    std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (char& c : rest)
        if (c == ',' || c == '/') c = ' ';
    std::istringstream numbers(rest);
    std::vector<double> values;
    for (std::string word; numbers >> word;) {
        char* end = nullptr;
        const double v = std::strtod(word.c_str(), &end);
        if (end == word.c_str() || *end != '\0') return std::nullopt;
        values.push_back(v);
    }
    return values;
}

}  // namespace

void RequireStagesOfTheLifts(const ProgramData& Data) {
    const std::string& base = Data.ProjectBase;
    // ".lf1": element, lift per row; ".lf2": lift, year, month, day and four
    // values per row; ".wk4": the lift count, the lift dates and the end
    // date as year month day, then the lift of every element.
    const auto lf1 = NumbersOf(base + ".lf1", 1), lf2 = NumbersOf(base + ".lf2", 1), wk4 = NumbersOf(base + ".wk4", 0);
    if (!lf1 || !lf2 || !wk4 || wk4->empty() || lf1->size() % 2 != 0 || lf2->size() % 8 != 0) return;
    const int lifts = static_cast<int>((*wk4)[0]);
    const std::size_t firstElement = 1 + 3 * static_cast<std::size_t>(lifts + 1);
    if (lifts < 0 || wk4->size() < firstElement) return;
    bool same = wk4->size() - firstElement == lf1->size() / 2 && lf2->size() / 8 >= static_cast<std::size_t>(lifts);
    int largest = 0;
    for (std::size_t e = 0; same && e < lf1->size() / 2; ++e) {
        const double lift = (*lf1)[2 * e + 1];
        same = lift == (*wk4)[firstElement + e];
        largest = std::max(largest, static_cast<int>(lift));
    }
    same = same && largest == lifts;
    for (int l = 0; same && l < lifts; ++l)
        for (int k = 0; k < 3; ++k) same = same && (*lf2)[8 * l + 1 + k] == (*wk4)[1 + 3 * l + k];
    if (same) return;
    throw UserMessageError("解析ステップを設定した後で打設リフトが変更されています。\r" + MenuPath("mnuStep") +
                               "で解析ステップを設定しなおしてください。",
                           "解析ステップ", MsgIcon::Exclamation);
}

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
    windows.Open<frmAmbient>("frmAmbient", [&] { return new frmAmbient(Data, platform, windows, windows.Owner()); });
}

void mnuThermalConductivity_Click(ProgramData& Data, Platform& platform, WindowRegistry& windows) {
    EnsureProject(Data, platform, kDataFilter, FileDialogKind::Open);
    RequireStagesOfTheLifts(Data);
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
