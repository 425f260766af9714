#include "DeckFields.h"

#include "platform/NumberScanner.h"
#include "platform/RunTime.h"

NodeRecord ReadNodeRecord(NumberScanner& in, int n) {
    in.Expect(n);
    NodeRecord node;
    node.X = in.Value(deck_field::Coordinate);
    node.Y = in.Value(deck_field::Coordinate);
    return node;
}

void ReadStepDate(NumberScanner& in, int parts[5]) {
    // The hour is printed as a whole hour ("07.00" or "7"): a fraction is
    // rounded as every whole-number field is.
    parts[1] = in.Whole(-deck_field::LargestYear, deck_field::LargestYear);
    parts[2] = in.Whole(1, 12);
    parts[3] = in.Whole(1, 31);
    parts[4] = in.Whole(0, 23);
}

ScheduleHeader ReadScheduleHeader(NumberScanner& in, int maxLift, int maxStep, int maxNode, int maxElement) {
    ScheduleHeader h;
    // The deck writer saves a schedule only with its lifts.
    h.LiftCount = in.Whole(1, maxLift);
    h.StepCount = in.Count(maxStep);
    h.LargestAt = in.NextItemOffset();
    h.LargestNodes = in.Count(maxNode);
    h.LargestElements = in.Count(maxElement);
    return h;
}

ScheduleLift ReadScheduleLift(NumberScanner& in, const ScheduleHeader& header, int previousPlacing) {
    ScheduleLift lift;
    lift.PlacingStep = in.Whole(previousPlacing, header.StepCount);
    lift.Nodes = in.Count(header.LargestNodes);
    lift.Elements = in.Count(header.LargestElements);
    return lift;
}

void CheckScheduleLargest(NumberScanner& in, const ScheduleHeader& header, int largestNodes, int largestElements) {
    if (largestNodes != header.LargestNodes || largestElements != header.LargestElements)
        in.FailAt(Err::SubscriptOutOfRange, header.LargestAt);
}

ScheduleStep ReadScheduleStep(NumberScanner& in, int s, int liftCount, double previousHour) {
    in.Expect(s);
    ScheduleStep step;
    step.Hour = in.Value(deck_field::StepHour);
    if (s > 0 && step.Hour < previousHour) in.Fail(Err::SubscriptOutOfRange);
    ReadStepDate(in, step.Date);
    step.Ambient = in.Value(deck_field::AmbientTemperature);
    for (int l = 1; l <= liftCount; ++l) in.Value(deck_field::TemperatureRise);
    return step;
}

int ReadCPStepCount(NumberScanner& in, int maxStep) { return in.Count(maxStep); }

CPStep ReadCPStep(NumberScanner& in, int k, double previousHour) {
    in.Expect(k);
    CPStep step;
    step.Hour = in.Value(deck_field::CPStepHour);
    if (k > 0 && step.Hour < previousHour) in.Fail(Err::SubscriptOutOfRange);
    ReadStepDate(in, step.Date);
    return step;
}
