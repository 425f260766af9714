#include "StepList.h"

#include "DisplayModes.h"
#include "ResultView.h"
#include "platform/ErrorTraps.h"
#include "platform/NumberScanner.h"
#include "platform/Platform.h"
#include "platform/RunTime.h"
#include "project/DeckFields.h"
#include "project/ProgramData.h"

#include <cmath>

namespace {

void Dimension(StepList& list, int steps) {
    list.StepCount = steps;
    list.StepHour.ReDim(steps);
    list.StepDayList.ReDim(steps);
    list.StepDateList.ReDim(steps, 4);
    list.StepsRead = 0;
}

// The hours and the date of step s.
void Keep(StepList& list, int s, double hour, const int date[5]) {
    list.StepHour(s) = hour;
    for (int k = 1; k <= 4; ++k) list.StepDateList(s, k) = date[k];
    list.StepDayList(s) = hour / 24;
}

}  // namespace

void ReadStepSchedule(NumberScanner& in, const ResultLimits& limits, StepList& list) {
    list.Whole = false;
    const ScheduleHeader header = ReadScheduleHeader(in, limits.MaxLift, limits.MaxStep, limits.MaxNode, limits.MaxElement);
    list.LiftCount = header.LiftCount;
    Dimension(list, header.StepCount);
    list.LiftTable.ReDim(header.LiftCount, 3);
    ReadScheduleLifts(in, header, [&list](int l, const ScheduleLift& lift) {
        list.LiftTable(l, 1) = lift.PlacingStep;
        list.LiftTable(l, 2) = lift.Nodes;
        list.LiftTable(l, 3) = lift.Elements;
    });
    double hour = 0;
    for (int s = 0; s <= header.StepCount; ++s) {
        const ScheduleStep step = ReadScheduleStep(in, s, header.LiftCount, hour);
        hour = step.Hour;
        Keep(list, s, step.Hour, step.Date);
        list.StepsRead = s + 1;
    }
    in.ExpectEnd();
    list.Whole = true;
}

void ReadCPStepWindow(NumberScanner& in, const ResultLimits& limits, StepList& list) {
    list.Whole = false;
    list.LiftCount = 0;
    const int steps = ReadCPStepCount(in, limits.MaxStep);
    Dimension(list, steps);
    double hour = 0;
    for (int k = 0; k <= steps; ++k) {
        const CPStep step = ReadCPStep(in, k, hour);
        hour = step.Hour;
        Keep(list, k, step.Hour, step.Date);
        list.StepsRead = k + 1;
    }
    in.ExpectEnd();
    list.Whole = true;
}

bool ReadStepList(StepList& list, const ProgramData& Data, Platform& platform) {
    return ReadStepList(list, Data.DisplayMode, Data, platform);
}

bool ReadStepList(StepList& list, std::string_view displayMode, const ProgramData& Data, Platform& platform) {
    list = StepList();
    const std::optional<MeshSource> mesh = MeshSourceOf(displayMode);
    if (!mesh) return false;
    const bool cp = *mesh == MeshSource::CPSection;
    RunWithFileDialogTrap(platform, [&] {
        NumberScanner in(Data.ProjectBase + (cp ? ".csp" : ".stp"));
        BusyCursor busy(platform);
        if (cp)
            ReadCPStepWindow(in, LimitsOf(Data), list);
        else
            ReadStepSchedule(in, LimitsOf(Data), list);
    });
    // A list refused is refused whole: no step of it is offered.
    if (!list.Whole) list.StepsRead = 0;
    return list.Whole;
}

bool StepsOfRun(const StepList& list, const ResultView& view) {
    const DisplayModeRow* mode = FindDisplayMode(view.DisplayMode);
    if (mode == nullptr || mode->ReaderCount == 0) return true;
    if (!list.Whole || list.StepCount != view.StepCount) return false;
    // ".dis" keeps no lift table; the others keep the one of ".stp".
    if (view.LiftTable.IsAllocated() && list.LiftTable.IsAllocated()) {
        if (list.LiftCount != view.LiftCount) return false;
        for (int l = 1; l <= list.LiftCount; ++l)
            for (int c = 1; c <= 3; ++c)
                if (list.LiftTable(l, c) != view.LiftTable(l, c)) return false;
    }
    if (!view.StepDay.IsAllocated()) return true;
    // The ages stand in the files to three decimals (".tmp") or three
    // significant digits (the others): a schedule whose hours round to the
    // same ages labels the records rightly.
    for (int s = 1; s <= list.StepCount && s <= view.StepDay.UBound(1); ++s) {
        const double day = view.StepDay(s), listed = list.StepDayList(s);
        if (std::abs(listed - day) > 0.0051 * std::abs(day) + 0.0006) return false;
    }
    return true;
}

std::string StepListFile(std::string_view displayMode, const std::string& projectBase) {
    const std::optional<MeshSource> mesh = MeshSourceOf(displayMode);
    if (!mesh) return {};
    return projectBase + (*mesh == MeshSource::CPSection ? ".csp" : ".stp");
}

StepListCheck CheckStepListOfRun(const ResultView& view, const ProgramData& Data, Platform& platform) {
    const DisplayModeRow* mode = FindDisplayMode(view.DisplayMode);
    if (mode == nullptr || mode->ReaderCount == 0) return StepListCheck::OfRun;
    StepList list;
    if (!ReadStepList(list, view.DisplayMode, Data, platform)) return StepListCheck::Unread;
    if (StepsOfRun(list, view)) return StepListCheck::OfRun;
    const std::string results = Data.ProjectBase + std::string(ReaderExtension(mode->ReadersInOrder()[0], mode->Mesh));
    std::string text = WithFileName("解析の後で入力デ－タが保存しなおされています。\r次の結果ファイルは変更前の入力デ－タによるものです。", results);
    if (const std::string remake = platform.RemakeLine(results); !remake.empty()) text += "\r" + remake;
    platform.SetBusy(false);
    platform.MsgBox(text, MsgIcon::Exclamation, "解析結果");
    return StepListCheck::OtherRun;
}
