/*
 * Turns the text of the thermal, stress, schedule and CP decks into structs, checking each value
 * against its field range or against counts read earlier. A NumberScanner is the shared state:
 * each function consumes items strictly in file order, and names the field before reading it so
 * that a failure can say what was expected. Counts come first, because they size the arrays and
 * bound the node, element, lift and step numbers that follow. Small record readers such as
 * ReadNodeRecord and ReadScheduleStep are called in loops by the whole-deck readers, which carry
 * the previous hour or number forward to enforce order. The stream overloads load the text, take
 * the default capacities and pass on to the scanner versions.
 */
#include "DeckFields.h"

#include "ProgramData.h"
#include "platform/NumberScanner.h"
#include "platform/RunTime.h"
#include "platform/TextIO.h"

#include <iterator>
#include <vector>

NodeRecord ReadNodeRecord(NumberScanner& in, int n) {
    in.Field("節点番号");
    // The number in the file has to equal n, so a lost, repeated or swapped record is caught here
    // instead of shifting every later value.
    in.Expect(n);
    NodeRecord node;
    in.Field("x 座標");
    node.X = in.Value(deck_field::Coordinate);
    in.Field("y 座標");
    node.Y = in.Value(deck_field::Coordinate);
    // No field name of this record is left standing for whatever the caller reads next.
    in.Field(nullptr);
    return node;
}

void ReadStepDate(NumberScanner& in, int parts[5]) {
    // The hour is printed as a whole hour ("07.00" or "7"): a fraction is
    // rounded as every whole-number field is.
    in.Field("年");
    // Parts are filled from index 1, so that they line up with columns 1 to 4 of the StepDate
    // tables. Day and month are checked separately: 31 passes for every month.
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
    // The offset is taken before the two counts are read. Whether they are true is known only
    // after the last lift, and CheckScheduleLargest then reports the error back at this place.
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
    // The lower bound keeps placing steps from going backwards, though two lifts may share a step.
    // The first lift gets the range 0 to 0. With 10 steps and a second lift placed at 3, the third
    // may stand at 3 to 10.
    lift.PlacingStep = in.Whole(previousPlacing, first ? 0 : header.StepCount);
    in.Field("節点数");
    lift.Nodes = in.Count(header.LargestNodes);
    in.Field("要素数");
    lift.Elements = in.Count(header.LargestElements);
    return lift;
}

void CheckScheduleLargest(NumberScanner& in, const ScheduleHeader& header, int largestNodes, int largestElements) {
    // ReadScheduleLift already refuses counts above the header's, so a difference here means that
    // no lift reached them. The two maxima are compared separately and may come from different
    // lifts: a header of 120 nodes and 100 elements fails if the largest lift has only 118 nodes.
    if (largestNodes != header.LargestNodes || largestElements != header.LargestElements)
        in.FailAt(Err::SubscriptOutOfRange, header.LargestAt);
}

ScheduleStep ReadScheduleStep(NumberScanner& in, int s, int liftCount, double previousHour, double* rises) {
    in.Field("ステップ番号");
    in.Expect(s);
    ScheduleStep step;
    in.Field("経過時間");
    step.Hour = in.Value(deck_field::StepHour);
    // Step 0 has no predecessor, so its hour is not compared. Equal hours pass; only a step back
    // fails.
    if (s > 0 && step.Hour < previousHour) in.Fail(Err::SubscriptOutOfRange, "前のステップの経過時間以上の数値");
    ReadStepDate(in, step.Date);
    in.Field("外気温");
    step.Ambient = in.Value(deck_field::AmbientTemperature);
    in.Field("断熱温度上昇量");
    for (int l = 1; l <= liftCount; ++l) {
        // Each rise is read even when the caller passes no array, because the scanner must move
        // past it to reach the next step. A given array needs liftCount + 1 places, as index 0 is
        // left alone.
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
    // One row more than there are lifts, for the closing row written once the lifts are read.
    d.LiftTable.ReDim(d.LiftCount + 1, 3);
    // ReadScheduleLifts numbers the lifts from 1 and checks each before handing it over; the
    // largest counts are checked after the last one, so the table is already full when that check
    // fails.
    ReadScheduleLifts(in, header, [&d](int l, const ScheduleLift& lift) {
        d.LiftTable(l, 1) = lift.PlacingStep;
        d.LiftTable(l, 2) = lift.Nodes;
        d.LiftTable(l, 3) = lift.Elements;
    });
    // The closing row lets a lift's row always be followed by one with a step in column 1. For 3
    // lifts and 20 steps, row 4 holds 20.
    d.LiftTable(d.LiftCount + 1, 1) = d.StepCount;
    d.StepHour.ReDim(d.StepCount);
    d.StepDate.ReDim(d.StepCount, 4);
    d.AmbientTemp.ReDim(d.StepCount);
    d.HeatRise.ReDim(d.StepCount, d.LiftCount);
    // One buffer serves all steps, since each step overwrites every place from 1 to LiftCount
    // before it is copied out.
    std::vector<double> rises(static_cast<std::size_t>(d.LiftCount) + 1);
    double hour = 0;
    // StepCount is the number of the last step, not the number of records: a count of 5 means six
    // records, 0 to 5.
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
    // The scanner is given a view of this string, so the string is declared first and outlives it.
    const std::string text(std::istreambuf_iterator<char>(in), {});
    NumberScanner scanner(std::string_view(text), path);
    const ProgramData& capacities = DefaultProgramData();
    return ReadStepScheduleDeck(scanner, capacities.MaxLift, capacities.MaxStep, capacities.MaxNode,
                                capacities.MaxElement);
}

// Kept apart from the step loop so that a caller can compare the count with its section before
// reading any step, as ReadCPMSteps does.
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
    // The same rule as in ReadScheduleStep: equal hours pass, and step 0 is not compared, so the
    // caller's starting value does not matter.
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
    // Runs through StepCount itself, so even a count of 0 calls for one record, step 0.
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
    return ReadCPStepWindowDeck(scanner, DefaultProgramData().MaxStep);
}

namespace {

// The node records of a stage, into xy (node, 1..2) mm.
void ReadStageNodes(NumberScanner& in, int nodes, Array<double>& xy) {
    xy.ReDim(nodes, 2);
    for (int n = 1; n <= nodes; ++n) {
        const NodeRecord node = ReadNodeRecord(in, n);
        xy(n, 1) = node.X;
        xy(n, 2) = node.Y;
    }
}

// An element record's number, then its four corners, nodes of the stage.
void ReadElementCorners(NumberScanner& in, int e, int nodes, Array<int>& corners) {
    static const char* const kCorners[] = {"第1節点", "第2節点", "第3節点", "第4節点"};
    in.Field("要素番号");
    in.Expect(e);
    for (int k = 1; k <= 4; ++k) {
        in.Field(kCorners[k - 1]);
        // Corners are checked against the stage's own node count, not the capacity, so each can
        // index the stage's node table directly. That is why the node count must be read before
        // any element.
        corners(e, k) = in.Whole(1, nodes);
    }
}

}  // namespace

CPSectionDeck ReadCPSectionDeck(NumberScanner& in, int maxLift, int maxStep, int maxNode, int maxElement) {
    CPSectionDeck d;
    // The cut-out writes a section only with its lifts.
    in.Field("リフト数");
    d.LiftCount = in.Whole(1, maxLift);
    in.Field("ステップ数");
    d.StepCount = in.Count(maxStep);
    d.LiftSteps.ReDim(d.LiftCount);
    in.Field("リフトのステップ数");
    int steps = 0;
    // The assignment on the right runs first: each count is stored for its lift and then added.
    // Lifts of 4, 3 and 3 steps add up to 10 and match a step count of 10; 4, 3 and 2 are refused
    // below.
    for (int l = 1; l <= d.LiftCount; ++l) steps += d.LiftSteps(l) = in.Count(maxStep);
    // The lifts' steps make up the section's steps; a section that does not
    // add up cannot be matched with its results.
    if (steps != d.StepCount) in.Fail(Err::SubscriptOutOfRange);
    in.Field("節点の総数");
    d.NodeCount = in.Count(maxNode);
    in.Field("要素の総数");
    d.ElementCount = in.Count(maxElement);
    ReadStageNodes(in, d.NodeCount, d.NodeXY);
    d.ElementNode.ReDim(d.ElementCount, 4);
    d.ElementLift.ReDim(d.ElementCount);
    for (int e = 1; e <= d.ElementCount; ++e) {
        ReadElementCorners(in, e, d.NodeCount, d.ElementNode);
        in.Field("リフト番号");
        // Zero is accepted as well as the section's lifts, so code that indexes by this number
        // must allow for 0.
        d.ElementLift(e) = in.Whole(0, d.LiftCount);
    }
    // The end of the text is left to the caller, which names its own field and calls ExpectEnd.
    in.Field(nullptr);
    return d;
}

ThermalDeckStage ReadThermalDeckStage(NumberScanner& in, int maxNode, int maxElement, int liftCount) {
    ThermalDeckStage d;
    in.Field("節点の総数");
    d.NodeCount = in.Count(maxNode);
    in.Field("要素の総数");
    d.ElementCount = in.Count(maxElement);
    in.Field("１要素当りの節点数");
    // A range with equal ends admits one value only. The corner loops and the four-column tables
    // below rely on it.
    d.NodesPerElement = in.Whole(4, 4);
    in.Field("１節点当りの自由度数");
    d.DofPerNode = in.Whole(1, 1);
    in.Field("使用するガウス積分点の数");
    d.GaussPerDirection = in.Whole(1, 3);
    in.Field("ガウス積分点の総数");
    d.GaussPerElement = in.Whole(-9999, 99999);
    in.Field("次元の数");
    d.DimensionCount = in.Whole(2, 2);
    in.Field("温度が規定されている節点の総数");
    // Bounded by the stage's nodes, because the list further down is strictly ascending and so
    // cannot hold more entries than there are nodes.
    d.FixCount = in.Count(d.NodeCount);
    in.Field("内部発熱を有する要素の総数");
    d.HeatCount = in.Count(d.ElementCount);
    in.Field("熱伝達境界の総数");
    // The limit comes from the node capacity, not from this stage's node count: a capacity of 1000
    // allows 250 edges.
    d.EdgeCount = in.Count(RoundToInt(maxNode / 4.0));

    ReadStageNodes(in, d.NodeCount, d.NodeXY);
    static const char* const kMaterials[] = {"熱伝導率", "密度", "比熱", "厚さ"};
    d.ElementNode.ReDim(d.ElementCount, 4);
    d.ElementLift.ReDim(d.ElementCount);
    d.ElementMaterial.ReDim(d.ElementCount, 4);
    for (int e = 1; e <= d.ElementCount; ++e) {
        ReadElementCorners(in, e, d.NodeCount, d.ElementNode);
        in.Field("リフト番号");
        d.ElementLift(e) = in.Whole(0, liftCount);
        for (int k = 1; k <= 4; ++k) {
            in.Field(kMaterials[k - 1]);
            d.ElementMaterial(e, k) = in.Value(deck_field::Material);
        }
    }
    d.FixNode.ReDim(d.FixCount);
    d.FixValue.ReDim(d.FixCount);
    int previous = 0;
    for (int j = 1; j <= d.FixCount; ++j) {
        in.Field("温度規定節点");
        // The lower bound moves past the node just read, which forces ascending order and rules
        // out duplicates: after node 7 the next must be at least 8.
        previous = d.FixNode(j) = in.Whole(previous + 1, d.NodeCount);
        in.Field("規定温度");
        d.FixValue(j) = in.Value(deck_field::FixedTemperature);
    }
    d.HeatElement.ReDim(d.HeatCount);
    // Element numbers are a separate series; without this reset the first one would have to exceed
    // the last fixed node.
    previous = 0;
    in.Field("内部発熱要素");
    for (int j = 1; j <= d.HeatCount; ++j) previous = d.HeatElement(j) = in.Whole(previous + 1, d.ElementCount);
    d.Edge.ReDim(d.EdgeCount, 5);
    d.EdgeCoef.ReDim(d.EdgeCount, 3);
    for (int j = 1; j <= d.EdgeCount; ++j) {
        in.Field("熱伝達境界の要素番号");
        // Edges carry no order, so one element may appear several times, once for each of its
        // edges.
        d.Edge(j, 1) = in.Whole(1, d.ElementCount);
        in.Field("熱伝達境界の節点番号");
        d.Edge(j, 2) = in.Whole(1, d.NodeCount);
        d.Edge(j, 3) = in.Whole(1, d.NodeCount);
        in.Field("熱伝達境界の期間のステップ");
        // The period's steps are held only to the width of their field, since this reader is not
        // given the schedule's step count.
        for (int k = 4; k <= 5; ++k) d.Edge(j, k) = in.Whole(-deck_field::LargestEdgeField, deck_field::LargestEdgeField);
        in.Field("熱伝達率");
        for (int k = 1; k <= 3; ++k) d.EdgeCoef(j, k) = in.Value(deck_field::HeatTransferCoef);
    }
    d.InitialTemp.ReDim(d.NodeCount);
    in.Field("初期温度");
    for (int n = 1; n <= d.NodeCount; ++n) d.InitialTemp(n) = in.Value(deck_field::InitialTemperature);
    in.Field(nullptr);
    return d;
}

StressDeckStage ReadStressDeckStage(NumberScanner& in, int maxNode, int maxElement, int liftCount) {
    StressDeckStage d;
    in.Field("節点の総数");
    d.NodeCount = in.Count(maxNode);
    in.Field("要素の総数");
    d.ElementCount = in.Count(maxElement);
    in.Field("固定点の総数");
    d.FixCount = in.Count(d.NodeCount);
    in.Field("１要素当りの節点数");
    d.NodesPerElement = in.Whole(4, 4);
    in.Field("１節点当りの自由度数");
    d.DofPerNode = in.Whole(2, 2);
    in.Field("材料特性パラメ－タの数");
    d.MaterialPropCount = in.Whole(4, 4);
    in.Field("使用するカウス積分点の数");
    d.GaussPerDirection = in.Whole(2, 3);
    in.Field("カウス積分点の総数");
    // The total must be the square of the points per direction: 2 gives 4 and 3 gives 9, and
    // nothing else passes.
    d.GaussPerElement = in.Whole(d.GaussPerDirection * d.GaussPerDirection, d.GaussPerDirection * d.GaussPerDirection);
    in.Field("次元の数");
    d.DimensionCount = in.Whole(2, 2);
    in.Field("応力成分の数");
    d.StressCompCount = in.Whole(3, 3);
    in.Field("解析タイプ");
    d.AnalysisType = in.Whole(1, 2);

    ReadStageNodes(in, d.NodeCount, d.NodeXY);
    static const char* const kMaterials[] = {"強度または弾性係数", "ポアソン比", "版厚", "線膨張係数"};
    static const char* const kCoefficients[] = {"係数 a", "係数 b", "係数 c", "係数 d", "係数 e", "係数 f"};
    d.ElementNode.ReDim(d.ElementCount, 4);
    d.ElementLift.ReDim(d.ElementCount);
    d.MaterialCode.ReDim(d.ElementCount);
    d.ElementMaterial.ReDim(d.ElementCount, 4);
    d.StrengthCoef.ReDim(d.ElementCount, 6);
    for (int e = 1; e <= d.ElementCount; ++e) {
        ReadElementCorners(in, e, d.NodeCount, d.ElementNode);
        in.Field("リフト番号");
        d.ElementLift(e) = in.Whole(0, liftCount);
        in.Field("材料コード");
        d.MaterialCode(e) = in.Whole(-9999, 99999);
        for (int k = 1; k <= 4; ++k) {
            in.Field(kMaterials[k - 1]);
            d.ElementMaterial(e, k) = in.Value(deck_field::Material);
        }
        for (int k = 1; k <= 6; ++k) {
            in.Field(kCoefficients[k - 1]);
            // Each coefficient has its own printed format and therefore its own range; the table
            // of ranges starts at 0 while the columns start at 1.
            d.StrengthCoef(e, k) = in.Value(deck_field::StrengthCoef[k - 1]);
        }
    }
    d.FixNode.ReDim(d.FixCount);
    d.FixFlag.ReDim(d.FixCount, 2);
    int previous = 0;
    for (int j = 1; j <= d.FixCount; ++j) {
        in.Field("固定点の節点番号");
        // Strictly ascending, as for the fixed temperatures, so a node has at most one support
        // record carrying the flags of both directions.
        previous = d.FixNode(j) = in.Whole(previous + 1, d.NodeCount);
        in.Field("固定の印");
        for (int k = 1; k <= 2; ++k) d.FixFlag(j, k) = in.Whole(0, 1);
    }
    in.Field(nullptr);
    return d;
}
