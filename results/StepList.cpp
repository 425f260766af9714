#include "StepList.h"

#include "ResultView.h"
#include "platform/ErrorTraps.h"
#include "platform/NumberScanner.h"
#include "platform/Platform.h"
#include "project/DeckFields.h"
#include "project/ProgramData.h"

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
    ReadScheduleLifts(in, header, [](int, const ScheduleLift&) {});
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
    RunWithRunTimeErrorTrap(platform, [&] {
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
