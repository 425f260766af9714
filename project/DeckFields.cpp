#include "DeckFields.h"

#include "ProgramData.h"
#include "platform/NumberScanner.h"
#include "platform/RunTime.h"

#include <iterator>
#include <vector>

NodeRecord ReadNodeRecord(NumberScanner& in, int n) {
    in.Field("節点番号");
    in.Expect(n);
    NodeRecord node;
    in.Field("x 座標");
    node.X = in.Value(deck_field::Coordinate);
    in.Field("y 座標");
    node.Y = in.Value(deck_field::Coordinate);
    in.Field(nullptr);
    return node;
}

void ReadStepDate(NumberScanner& in, int parts[5]) {
    // The hour is printed as a whole hour ("07.00" or "7"): a fraction is
    // rounded as every whole-number field is.
    in.Field("年");
    parts[1] = in.Whole(-deck_field::LargestYear, deck_field::LargestYear);
    in.Field("月");
    parts[2] = in.Whole(1, 12);
    in.Field("日");
    parts[3] = in.Whole(1, 31);
    in.Field("時");
    parts[4] = in.Whole(0, 23);
}

ScheduleHeader ReadScheduleHeader(NumberScanner& in, int maxLift, int maxStep, int maxNode, int maxElement) {
    ScheduleHeader h;
    // The deck writer saves a schedule only with its lifts.
    in.Field("リフト数");
    h.LiftCount = in.Whole(1, maxLift);
    in.Field("ステップ数");
    h.StepCount = in.Count(maxStep);
    h.LargestAt = in.NextItemOffset();
    in.Field("最終ステージの節点数");
    h.LargestNodes = in.Count(maxNode);
    in.Field("最終ステージの要素数");
    h.LargestElements = in.Count(maxElement);
    return h;
}

ScheduleLift ReadScheduleLift(NumberScanner& in, const ScheduleHeader& header, int previousPlacing, bool first) {
    ScheduleLift lift;
    // The step counter starts with the first lift.
    in.Field("打設ステップ");
    lift.PlacingStep = in.Whole(previousPlacing, first ? 0 : header.StepCount);
    in.Field("節点数");
    lift.Nodes = in.Count(header.LargestNodes);
    in.Field("要素数");
    lift.Elements = in.Count(header.LargestElements);
    return lift;
}

void CheckScheduleLargest(NumberScanner& in, const ScheduleHeader& header, int largestNodes, int largestElements) {
    if (largestNodes != header.LargestNodes || largestElements != header.LargestElements)
        in.FailAt(Err::SubscriptOutOfRange, header.LargestAt);
}

ScheduleStep ReadScheduleStep(NumberScanner& in, int s, int liftCount, double previousHour, double* rises) {
    in.Field("ステップ番号");
    in.Expect(s);
    ScheduleStep step;
    in.Field("経過時間");
    step.Hour = in.Value(deck_field::StepHour);
    if (s > 0 && step.Hour < previousHour) in.Fail(Err::SubscriptOutOfRange, "前のステップの経過時間以上の数値");
    ReadStepDate(in, step.Date);
    in.Field("外気温");
    step.Ambient = in.Value(deck_field::AmbientTemperature);
    in.Field("断熱温度上昇量");
    for (int l = 1; l <= liftCount; ++l) {
        const double rise = in.Value(deck_field::TemperatureRise);
        if (rises) rises[l] = rise;
    }
    return step;
}

StepScheduleDeck ReadStepScheduleDeck(NumberScanner& in, int maxLift, int maxStep, int maxNode, int maxElement) {
    StepScheduleDeck d;
    const ScheduleHeader header = ReadScheduleHeader(in, maxLift, maxStep, maxNode, maxElement);
    d.LiftCount = header.LiftCount;
    d.StepCount = header.StepCount;
    d.LargestNodes = header.LargestNodes;
    d.LargestElements = header.LargestElements;
    d.LiftTable.ReDim(d.LiftCount + 1, 3);
    ReadScheduleLifts(in, header, [&d](int l, const ScheduleLift& lift) {
        d.LiftTable(l, 1) = lift.PlacingStep;
        d.LiftTable(l, 2) = lift.Nodes;
        d.LiftTable(l, 3) = lift.Elements;
    });
    d.LiftTable(d.LiftCount + 1, 1) = d.StepCount;
    d.StepHour.ReDim(d.StepCount);
    d.StepDate.ReDim(d.StepCount, 4);
    d.AmbientTemp.ReDim(d.StepCount);
    d.HeatRise.ReDim(d.StepCount, d.LiftCount);
    std::vector<double> rises(static_cast<std::size_t>(d.LiftCount) + 1);
    double hour = 0;
    for (int s = 0; s <= d.StepCount; ++s) {
        const ScheduleStep step = ReadScheduleStep(in, s, d.LiftCount, hour, rises.data());
        hour = d.StepHour(s) = step.Hour;
        for (int k = 1; k <= 4; ++k) d.StepDate(s, k) = step.Date[k];
        d.AmbientTemp(s) = step.Ambient;
        for (int l = 1; l <= d.LiftCount; ++l) d.HeatRise(s, l) = rises[static_cast<std::size_t>(l)];
    }
    in.Field("最後のステップの後");
    in.ExpectEnd();
    return d;
}

StepScheduleDeck ReadStepScheduleDeck(std::istream& in, const std::string& path) {
    const std::string text(std::istreambuf_iterator<char>(in), {});
    NumberScanner scanner(std::string_view(text), path);
    ProgramData capacities;
    SetDefaults(capacities);
    return ReadStepScheduleDeck(scanner, capacities.MaxLift, capacities.MaxStep, capacities.MaxNode,
                                capacities.MaxElement);
}

int ReadCPStepCount(NumberScanner& in, int maxStep) {
    in.Field("ステップ数");
    return in.Count(maxStep);
}

CPStep ReadCPStep(NumberScanner& in, int k, double previousHour) {
    in.Field("ステップ番号");
    in.Expect(k);
    CPStep step;
    in.Field("経過時間");
    step.Hour = in.Value(deck_field::CPStepHour);
    if (k > 0 && step.Hour < previousHour) in.Fail(Err::SubscriptOutOfRange, "前のステップの経過時間以上の数値");
    ReadStepDate(in, step.Date);
    return step;
}

CPStepWindowDeck ReadCPStepWindowDeck(NumberScanner& in, int maxStep) {
    CPStepWindowDeck d;
    d.StepCount = ReadCPStepCount(in, maxStep);
    d.StepHour.ReDim(d.StepCount);
    d.StepDate.ReDim(d.StepCount, 4);
    double hour = 0;
    for (int k = 0; k <= d.StepCount; ++k) {
        const CPStep step = ReadCPStep(in, k, hour);
        hour = d.StepHour(k) = step.Hour;
        for (int c = 1; c <= 4; ++c) d.StepDate(k, c) = step.Date[c];
    }
    in.Field("最後のステップの後");
    in.ExpectEnd();
    return d;
}

CPStepWindowDeck ReadCPStepWindowDeck(std::istream& in, const std::string& path) {
    const std::string text(std::istreambuf_iterator<char>(in), {});
    NumberScanner scanner(std::string_view(text), path);
    ProgramData capacities;
    SetDefaults(capacities);
    return ReadCPStepWindowDeck(scanner, capacities.MaxStep);
}
