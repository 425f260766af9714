#include "NodalResultFiles.h"

#include "ResultFields.h"
#include "platform/NumberScanner.h"
#include "platform/RunTime.h"

#include <cmath>
#include <cstdint>

void ReadLiftTable(NumberScanner& in, int liftCount, int stepCount, int maxNodes, int maxElements,
                   Array<int>& LiftTable, int leastModel) {
    LiftTable.ReDim(liftCount + 1, 3);
    int placing = 0;
    for (int l = 1; l <= liftCount; ++l) {
        placing = LiftTable(l, 1) = in.Whole(placing, stepCount);
        LiftTable(l, 2) = in.Whole(leastModel, maxNodes);
        LiftTable(l, 3) = in.Whole(leastModel, maxElements);
    }
    LiftTable(liftCount + 1, 1) = stepCount;
    // Every record is sized by its lift, the table by the last lift.
    for (int l = 1; l < liftCount; ++l)
        if (LiftTable(l, 2) > LiftTable(liftCount, 2)) in.Fail(Err::SubscriptOutOfRange);
}

namespace {

// The step records of the stress files: one per step from the first lift's
// placing to the last step.  The stress analysis computes at least one.
int RecordsOfStressFile(NumberScanner& in, const Array<int>& table, int liftCount) {
    const int records = table(liftCount + 1, 1) - table(1, 1);
    if (records < 1) in.Fail(Err::SubscriptOutOfRange);
    return records;
}

// The smallest and largest nodal stress read, from their start values.
struct StressTrackers {
    double Largest = -100.0;
    double Smallest = 100.0;
};

// The tables a nodal stress reader keeps, all of the same size.
template <typename T>
struct KeptTables {
    NodeStepTable<T>* table[3];
    int count = 0;

    explicit KeptTables(const NodalStressTarget<T>& into)
        : table{into.NodeStress, into.NodeTensileStrength, into.NodeCrackIndex} {
        for (auto* t : table) count += t != nullptr;
    }
    void Allocate(NumberScanner& in, const ResultLimits& limits, int nodes, int steps) {
        const std::size_t each = NodeStepTable<T>::Bytes(nodes, steps);
        CheckTableBudget(each == SIZE_MAX ? each : each * static_cast<std::size_t>(count), limits, in.Path());
        for (auto* t : table)
            if (t != nullptr) t->Allocate(nodes, steps);
    }
    // Reads the values of nodes 1..nodes of record j, each node record
    // opened by its number, tracking the stresses when asked.
    void ReadRecord(NumberScanner& in, int j, int nodes, StressTrackers* stress = nullptr) {
        const FieldRange& value = result_field::Result;
        T* values[3];
        for (int i = 0; i < 3; ++i) {
            values[i] = table[i] != nullptr ? table[i]->StepForWriting(j) : nullptr;
            if (table[i] != nullptr) table[i]->MarkRead(j, false);
        }
        for (int n = 1; n <= nodes; ++n) {
            in.Expect(n);
            for (int i = 0; i < 3; ++i) {
                const double v = in.Value(value);
                if (values[i] != nullptr) values[i][n] = static_cast<T>(v);
                if (i == 0 && stress != nullptr) {
                    if (v > stress->Largest) stress->Largest = v;
                    if (v < stress->Smallest) stress->Smallest = v;
                }
            }
        }
        for (auto* t : table)
            if (t != nullptr) t->MarkRead(j);
    }
    void MarkAllRead() {
        for (auto* t : table)
            if (t != nullptr) t->MarkAllRead();
    }
};

}  // namespace

template <typename T>
ScaleRange ReadTemperatureFile(NumberScanner& in, const ResultLimits& limits, const TemperatureTarget<T>& into,
                               const std::optional<ModelCounts>& mesh) {
    const FieldRange& temperature = result_field::Temperature;
    const int lifts = into.LiftCount = in.Whole(1, limits.MaxLift);
    const int steps = into.StepCount = in.Count(limits.MaxStep);
    Array<int>& table = into.LiftTable;
    ReadLiftTable(in, lifts, steps, limits.MaxNode, limits.MaxElement, table);
    const int rows = table(lifts, 2);
    if (rows < 1) in.Fail(Err::SubscriptOutOfRange);  // the model analysed has nodes
    CheckSameModel(mesh, rows, table(lifts, 3), in.Path());
    CheckTableBudget(NodeStepTable<T>::Bytes(rows, steps), limits, in.Path());
    into.NodeTemp.Allocate(rows, steps);
    into.StepDay.ReDim(steps);

    double smallest = 100.0, largest = 0.0;
    const auto readRecord = [&](int k, int nodes) {
        in.Expect(k);
        into.NodeTemp.MarkRead(k, false);
        into.StepDay(k) = in.Value(result_field::RecordDay);
        T* values = into.NodeTemp.StepForWriting(k);
        for (int n = 1; n <= nodes; ++n) {
            const double t = in.Value(temperature);
            values[n] = static_cast<T>(t);
            if (t < smallest) smallest = t;
            if (t > largest) largest = t;
        }
        into.NodeTemp.MarkRead(k);
    };
    // The records as the thermal analysis writes them, in step order: each
    // lift's from its placing step up to the next lift's, on its own model;
    // a lift without steps still writes the record of its start, which the
    // next lift's start record then replaces under the same step; and the
    // last step's, on the last lift's model.
    for (int l = 1; l <= lifts; ++l) {
        const int records = table(l + 1, 1) - table(l, 1);
        const int written = records == 0 && l < lifts ? 1 : records;
        for (int r = 0; r < written; ++r) readRecord(table(l, 1) + r, table(l, 2));
    }
    readRecord(steps, rows);
    in.ExpectEnd();
    into.NodeTemp.MarkAllRead();

    ScaleRange range;
    range.Min = std::floor(smallest / 10) * 10;
    range.Max = largest < 10 ? std::floor(largest) + 1 : (std::floor(largest / 10) + 1) * 10;
    return range;
}

template <typename T>
void ReadNodalStressFile(NumberScanner& in, const ResultLimits& limits, const NodalStressTarget<T>& into,
                         const std::optional<ModelCounts>& mesh) {
    // The stress analysis computes at least one step, on stages that each
    // have nodes and elements.
    const int lifts = into.LiftCount = in.Whole(1, limits.MaxLift);
    const int steps = into.StepCount = in.Count(limits.MaxStep);
    const int nodes = in.Whole(1, limits.MaxNode);
    into.ElementCount = in.Whole(1, limits.MaxElement);
    Array<int>& table = into.LiftTable;
    ReadLiftTable(in, lifts, steps, nodes, into.ElementCount, table, 1);
    RecordsOfStressFile(in, table, lifts);
    CheckSameModel(mesh, table(lifts, 2), table(lifts, 3), in.Path());
    KeptTables<T> kept(into);
    kept.Allocate(in, limits, nodes, steps);
    if (into.NodeCrackIndex != nullptr) into.NodeCrackIndex->FillNodes(static_cast<T>(UnplacedCrackIndex));
    into.StepDay.ReDim(steps);

    // Records go by their place: the lifts' records follow one another from
    // 1, each opened by its number.
    int j = 0;
    for (int l = 1; l <= lifts; ++l)
        for (int r = table(l, 1); r < table(l + 1, 1); ++r) {
            if (++j > steps) in.Fail(Err::SubscriptOutOfRange);
            in.Expect(j);
            into.StepDay(j) = in.Value(result_field::StepDay);
            kept.ReadRecord(in, j, table(l, 2));
        }
    in.ExpectEnd();
    kept.MarkAllRead();
}

template <typename T>
ScaleRange ReadCPStressFile(NumberScanner& in, const ResultLimits& limits, const NodalStressTarget<T>& into,
                            double crackIndexStart, const std::optional<ModelCounts>& mesh) {
    // The CP analysis computes at least one step, on lifts that each have
    // nodes and elements.
    const int lifts = into.LiftCount = in.Whole(1, limits.MaxLift);
    const int steps = into.StepCount = in.Whole(1, limits.MaxStep);
    const std::uint64_t stepCountAt = in.Position();
    const int nodes = into.NodeCount = in.Whole(1, limits.MaxNode);
    KeptTables<T> kept(into);
    kept.Allocate(in, limits, nodes, steps);
    if (into.NodeCrackIndex != nullptr) into.NodeCrackIndex->FillNodes(static_cast<T>(crackIndexStart));
    into.StepDay.ReDim(steps);
    Array<int>& table = into.CPLiftTable;
    table.ReDim(lifts, 3);

    StressTrackers stress;
    int j = 0;
    for (int l = 1; l <= lifts; ++l) {
        table(l, 1) = in.Count(steps - j);  // no more records than the header announces
        table(l, 2) = in.Whole(1, nodes);
        table(l, 3) = in.Whole(1, limits.MaxElement);
        if (l == lifts) CheckSameModel(mesh, nodes, table(l, 3), in.Path());
        for (int r = 0; r < table(l, 1); ++r) {
            in.Expect(++j);
            into.StepDay(j) = in.Value(result_field::StepDay);
            kept.ReadRecord(in, j, table(l, 2), &stress);
        }
    }
    // The lifts' records are the section's steps, every one of them.
    if (j != steps) in.FailAt(Err::SubscriptOutOfRange, stepCountAt);
    in.ExpectEnd();
    kept.MarkAllRead();

    ScaleRange range;
    range.Min = stress.Smallest <= 0 ? 0.0 : std::floor(stress.Smallest / 10) * 10;
    range.Max = stress.Largest < 10 ? std::floor(stress.Largest + 1) : (std::floor(stress.Largest / 10) + 1) * 10;
    // A section that is never in tension (its largest stress below 0) would
    // get an upper limit at or below the lower 0: an inverted legend that
    // paints every node, drawn at 0, in the colour of the highest tension.
    // It gets the range of a section whose stresses reach 0, 0 to 1.
    if (range.Max <= range.Min) range.Max = range.Min + 1;
    return range;
}

template ScaleRange ReadTemperatureFile<float>(NumberScanner&, const ResultLimits&, const TemperatureTarget<float>&,
                                               const std::optional<ModelCounts>&);
template ScaleRange ReadTemperatureFile<double>(NumberScanner&, const ResultLimits&, const TemperatureTarget<double>&,
                                                const std::optional<ModelCounts>&);
template void ReadNodalStressFile<float>(NumberScanner&, const ResultLimits&, const NodalStressTarget<float>&,
                                         const std::optional<ModelCounts>&);
template void ReadNodalStressFile<double>(NumberScanner&, const ResultLimits&, const NodalStressTarget<double>&,
                                          const std::optional<ModelCounts>&);
template ScaleRange ReadCPStressFile<float>(NumberScanner&, const ResultLimits&, const NodalStressTarget<float>&,
                                            double, const std::optional<ModelCounts>&);
template ScaleRange ReadCPStressFile<double>(NumberScanner&, const ResultLimits&, const NodalStressTarget<double>&,
                                             double, const std::optional<ModelCounts>&);
