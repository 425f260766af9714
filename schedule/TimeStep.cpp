#include "TimeStep.h"

#include "ScheduleFiles.h"
#include "StepDate.h"
#include "platform/Files.h"
#include "platform/InputLimits.h"
#include "platform/RunTime.h"
#include "platform/TextIO.h"
#include "project/ProgramData.h"
#include "project/Quantities.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Hundredths = std::int64_t;  // hundredths of an hour

constexpr int kSchemeRows = 24;
constexpr const char* kStepTitle = "解析ステップ設定エラ－";

// The increments I(1..24) of a scheme and the one used after them; Count is
// the number of table rows in use (1 for the 0.24 h scheme).
struct Increments {
    std::array<double, kSchemeRows + 1> Table{};  // 1-based
    int Count = 0;
    double After = 0;

    Hundredths At(int k) const { return ToHundredths(k <= Count ? Table[k] : After); }
    static Hundredths ToHundredths(double hours) {
        // Increments far beyond any schedule end their lift in one step anyway.
        return std::llround(std::min(hours, 1e9) * 100.0);
    }
};

Increments Preset(std::initializer_list<std::pair<int, double>> runs, double after) {
    Increments inc;
    for (auto [times, hours] : runs)
        for (int i = 0; i < times; ++i) inc.Table[++inc.Count] = hours;
    assert(inc.Count == kSchemeRows);
    inc.After = after;
    return inc;
}

Increments SchemeIncrements(int pattern, const Array<double>& intervals) {
    switch (pattern) {
    case StepScheme::Normal: return Preset({{1, 1}, {1, 2}, {3, 3}, {6, 6}, {2, 12}, {5, 24}, {6, 48}}, 48);
    case StepScheme::Detailed: return Preset({{4, 1}, {4, 2}, {4, 3}, {4, 6}, {4, 12}, {4, 24}}, 24);
    // Goes on with 12 h, not with its last row of 6 h.
    case StepScheme::SuperDetailed: return Preset({{6, 1}, {3, 2}, {4, 3}, {3, 4}, {8, 6}}, 12);
    case StepScheme::Manual: {
        Increments inc;
        for (int k = 1; k <= kSchemeRows; ++k) inc.Table[k] = intervals(k);
        inc.Count = kSchemeRows;
        inc.After = intervals(kSchemeRows);
        return inc;
    }
    case StepScheme::CompositeModel: {
        Increments inc;
        inc.Table[1] = 0.24;
        inc.Count = 1;
        inc.After = 0.24;
        return inc;
    }
    default:
        assert(!"no command sets this step scheme");
        throw std::logic_error("unknown step scheme");
    }
}

// A zero or negative increment would give steps that never reach the next
// placing or that go back in time: every increment is held to the range of
// the cell that types it, in its words.
void CheckIncrements(const Increments& inc) {
    for (int k = 1; k <= inc.Count; ++k)
        if (!quantity::StepIncrement.Holds(inc.Table[k]))
            throw UserMessageError(InRangeText(StepIncrementName(k), quantity::StepIncrement), kStepTitle);
}

// Whole hour boundaries passed from a to b (24 a day between two midnights).
Hundredths HourBoundaries(DateTime a, DateTime b) {
    auto hourOf = [](DateTime t) {
        const std::int64_t s = t.Seconds();
        return s >= 0 ? s / 3600 : -((3599 - s) / 3600);
    };
    return hourOf(b) - hourOf(a);
}

DateTime PlacingDate(const ProgramData& Data, int lift) {
    const auto& d = Data.LiftData;
    if (d.IsAllocated() && d.Rank() == 2 && lift <= d.UBound(1) && d.UBound(2) >= 3) {
        const auto whole = [](double v) { return WholeIn(v, -999999, 999999); };
        const std::optional<int> y = whole(d(lift, 1)), m = whole(d(lift, 2)), day = whole(d(lift, 3));
        if (y && m && day && DateTime::IsValidDate(*y, *m, *day)) return DateTime::FromDate(*y, *m, *day);
    }
    throw UserMessageError("リフト" + NumberText(lift) + " の打設日が設定されていません。", kStepTitle);
}

// The steps of every lift, in hundredths of an hour since the placing of lift
// 1; placingStep[l] is the step on which lift l is placed.  Stops as soon as
// the table would need more than maxStep steps.
//
// With placingOnFifth every lift but the first is placed on a step that is a
// multiple of 5: the composite model keeps every fifth step only, and its
// records belong to the lifts only when the placings fall on kept steps.
// Whole days of 0.24 h steps come to 100 steps a day, so only a lift placed
// on the same day as the next one needs it: it gets five steps of zero length
// instead of one.
struct Walk {
    std::vector<Hundredths> Hour{0};
    std::vector<int> PlacingStep;
};

Walk WalkSteps(const std::vector<DateTime>& liftDate, int liftCount, const Increments& inc, int maxStep,
               bool placingOnFifth) {
    Walk walk;
    walk.PlacingStep.assign(static_cast<std::size_t>(liftCount) + 1, 0);
    auto addStep = [&](Hundredths hour) {
        if (static_cast<int>(walk.Hour.size()) > maxStep)
            throw UserMessageError("ステップ数が上限の" + NumberText(maxStep) + " を超えます。\r" +
                                       "時間間隔を大きくするか、解析終了日を早めてください。",
                                   kStepTitle);
        walk.Hour.push_back(hour);
    };
    for (int l = 1; l <= liftCount; ++l) {
        const Hundredths start = HourBoundaries(liftDate[1], liftDate[l]) * 100;
        const Hundredths period = HourBoundaries(liftDate[l], liftDate[l + 1]) * 100;
        const int placing = static_cast<int>(walk.Hour.size()) - 1;
        walk.PlacingStep[l] = placing;
        Hundredths t = 0;
        for (int k = 1; t < period; ++k) {
            t += inc.At(k);
            addStep(start + std::min(t, period));  // the last step lands on the next placing
        }
        if (period == 0) addStep(start);
        if (placingOnFifth && l < liftCount)
            while ((static_cast<int>(walk.Hour.size()) - 1 - placing) % 5 != 0) addStep(start + period);
    }
    return walk;
}

// The table in the data block and the one built trade places.
void SwapTable(ProgramData& Data, BuiltStepTable& table) {
    std::swap(table.StepPattern, Data.StepPattern);
    std::swap(table.StepCount, Data.StepCount);
    std::swap(table.LiftDate, Data.LiftDate);
    std::swap(table.StepHour, Data.StepHour);
    std::swap(table.StepDate, Data.StepDate);
    std::swap(table.LiftTable, Data.LiftTable);
    std::swap(table.StepInterval, Data.StepInterval);
}

}  // namespace

void CheckPlacingDates(const ProgramData& Data, DateTime endDate) {
    if (Data.LiftCount < 1)
        throw UserMessageError("打設リフトが設定されていません。\r打設リフトの設定を行ってください。", kStepTitle);
    DateTime previous;
    for (int l = 1; l <= Data.LiftCount; ++l) {
        const DateTime placing = PlacingDate(Data, l);
        if (l >= 2 && placing < previous)
            throw UserMessageError("リフト" + NumberText(l) + " の打設日が前リフトの打設日より前になっています。",
                                   kStepTitle);
        previous = placing;
    }
    if (DateTime::DaysBetween(previous, endDate) < 1)
        throw UserMessageError("解析終了日が打設日よりも前になっています。", "", MsgIcon::Critical);
    // Every step's hours count from the first placing; the step table holds
    // no more than MaxStepHour, and the dates of the steps follow from them.
    if (HourBoundaries(PlacingDate(Data, 1), endDate) > MaxStepHour)
        throw UserMessageError(LongAnalysisMessage(), "", MsgIcon::Critical);
}

DateTime DefaultEndDate(const ProgramData& Data, DateTime today) {
    if (Data.LiftCount < 1) return today;
    try {
        const DateTime last = PlacingDate(Data, Data.LiftCount);
        if (DateTime::DaysBetween(last, today) < 1) return last.AddDays(kDefaultAnalysisDays);
    } catch (const UserMessageError&) {
        // A lift without its date yet: the step window tells that at its buttons.
    }
    return today;
}

std::string StepIncrementName(int step) { return "Step. " + NumberText(step) + " の時間増分"; }

int LongestAnalysisDays() { return static_cast<int>(MaxStepHour / 24); }

std::string LongAnalysisMessage() {
    return "解析終了日は、リフト1 の打設日から " + std::to_string(LongestAnalysisDays()) + " 日以内にしてください。";
}

BuiltStepTable BuildTimeStep(const ProgramData& Data, DateTime endDate, int pattern, const Array<double>& intervals) {
    CheckPlacingDates(Data, endDate);
    if (Data.ElementCount > 0 && (!Data.ElementLift.IsAllocated() || Data.ElementLift.UBound() < Data.ElementCount))
        throw RunTimeError(Err::SubscriptOutOfRange);
    const Increments inc = SchemeIncrements(pattern, intervals);
    CheckIncrements(inc);

    const int liftCount = Data.LiftCount;
    std::vector<DateTime> liftDate(static_cast<std::size_t>(liftCount) + 2);
    for (int l = 1; l <= liftCount; ++l) liftDate[l] = PlacingDate(Data, l);
    liftDate[liftCount + 1] = endDate;
    const Walk walk = WalkSteps(liftDate, liftCount, inc, Data.MaxStep, pattern == StepScheme::CompositeModel);

    BuiltStepTable built;
    built.StepPattern = pattern;
    built.StepInterval = intervals;
    if (pattern != StepScheme::Manual)
        for (int k = 1; k <= inc.Count; ++k) built.StepInterval(k) = inc.Table[k];
    built.LiftDate.ReDim(liftCount + 1);
    for (int l = 1; l <= liftCount + 1; ++l) built.LiftDate(l) = liftDate[l];
    built.StepHour.ReDim(Data.MaxStep);
    built.StepDate.ReDim(Data.MaxStep);
    built.StepCount = static_cast<int>(walk.Hour.size()) - 1;
    for (int s = 0; s <= built.StepCount; ++s) {
        built.StepHour(s) = static_cast<double>(walk.Hour[s]) / 100.0;
        built.StepDate(s) = StepDateAt(liftDate[1], built.StepHour(s));
    }
    built.LiftTable.ReDim(liftCount, 3);
    for (int l = 1; l <= liftCount; ++l) built.LiftTable(l, 1) = walk.PlacingStep[l];
    return built;
}

void UseTimeStep(ProgramData& Data, BuiltStepTable table) {
    SwapTable(Data, table);  // `table` now holds the previous one
    try {
        StagedFiles files;
        WriteLiftDateFile(files.Open(Data.ProjectBase + ".wk4"), Data);
        WriteStepTableFile(files.Open(Data.ProjectBase + ".wk5"), Data);
        files.Commit();
    } catch (...) {
        SwapTable(Data, table);
        throw;
    }
}

void CreateTimeStep(ProgramData& Data, DateTime endDate) {
    UseTimeStep(Data, BuildTimeStep(Data, endDate, Data.StepPattern, Data.StepInterval));
}

int DateToStep(const ProgramData& Data, DateTime date) {
    for (int i = 1; i <= Data.StepCount; ++i)
        if (DateTime::DaysBetween(date, Data.StepDate(i)) >= 0) return i;
    return Data.StepCount + 1;
}
