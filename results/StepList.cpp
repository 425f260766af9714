#include "StepList.h"

#include "ResultView.h"
#include "platform/ErrorTraps.h"
#include "platform/NumberScanner.h"
#include "platform/Platform.h"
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
void ReadStepTime(NumberScanner& in, StepList& list, int s) {
    list.StepHour(s) = in.Number();
    for (int k = 1; k <= 4; ++k) list.StepDateList(s, k) = in.Int();
    list.StepDayList(s) = list.StepHour(s) / 24;
}

}  // namespace

void ReadStepSchedule(NumberScanner& in, const ResultLimits& limits, StepList& list) {
    list.Whole = false;
    list.LiftCount = in.Count(limits.MaxLift);
    const int steps = in.Count(limits.MaxStep);
    in.Skip(2);  // largest stage's node and element counts
    Dimension(list, steps);
    for (int l = 1; l <= list.LiftCount; ++l) in.Skip(3);  // the lift table
    for (int s = 0; s <= steps; ++s) {
        in.Skip(1);  // step number
        ReadStepTime(in, list, s);
        in.Skip(1 + list.LiftCount);  // ambient temperature, temperature rises
        list.StepsRead = s + 1;
    }
    list.Whole = true;
}

void ReadCPStepWindow(NumberScanner& in, const ResultLimits& limits, StepList& list) {
    list.Whole = false;
    list.LiftCount = 0;
    const int steps = in.Count(limits.MaxStep);
    Dimension(list, steps);
    for (int k = 0; k <= steps; ++k) {
        in.Skip(1);  // CP step number
        ReadStepTime(in, list, k);
        list.StepsRead = k + 1;
    }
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
    return list.Whole;
}
