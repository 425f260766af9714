#include "NodalResultFiles.h"

#include "platform/NumberScanner.h"
#include "platform/RunTime.h"

#include <cmath>

void ReadLiftTable(NumberScanner& in, int liftCount, int stepCount, int maxNodes, int maxElements,
                   Array<int>& LiftTable) {
    LiftTable.ReDim(liftCount + 1, 3);
    int placing = 0;
    for (int l = 1; l <= liftCount; ++l) {
        placing = LiftTable(l, 1) = in.Whole(placing, stepCount);
        LiftTable(l, 2) = in.Count(maxNodes);
        LiftTable(l, 3) = in.Count(maxElements);
    }
    LiftTable(liftCount + 1, 1) = stepCount;
    // Every record is sized by its lift, the table by the last lift.
    for (int l = 1; l < liftCount; ++l)
        if (LiftTable(l, 2) > LiftTable(liftCount, 2)) in.Fail(Err::SubscriptOutOfRange);
}

namespace {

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
    // opened by its number (dropped), tracking the stresses when asked.
    void ReadRecord(NumberScanner& in, int j, int nodes, StressTrackers* stress = nullptr) {
        T* values[3];
        for (int i = 0; i < 3; ++i) {
            values[i] = table[i] != nullptr ? table[i]->StepForWriting(j) : nullptr;
            if (table[i] != nullptr) table[i]->MarkRead(j, false);
        }
        for (int n = 1; n <= nodes; ++n) {
            in.Skip(1);
            for (int i = 0; i < 3; ++i) {
                const double v = in.Number();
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
    const int lifts = into.LiftCount = in.Count(limits.MaxLift);
    const int steps = into.StepCount = in.Count(limits.MaxStep);
    Array<int>& table = into.LiftTable;
    ReadLiftTable(in, lifts, steps, limits.MaxNode, limits.MaxElement, table);
    const int rows = lifts > 0 ? table(lifts, 2) : 0;
    if (lifts > 0) CheckSameModel(mesh, rows, table(lifts, 3), in.Path());
    CheckTableBudget(NodeStepTable<T>::Bytes(rows, steps), limits, in.Path());
    into.NodeTemp.Allocate(rows, steps);
    into.StepDay.ReDim(steps);

    double smallest = 100.0, largest = 0.0;
    const auto readRecord = [&](int nodes) {
        const int k = in.Whole(0, steps);
        into.NodeTemp.MarkRead(k, false);
        into.StepDay(k) = in.Number();
        T* values = into.NodeTemp.StepForWriting(k);
        for (int n = 1; n <= nodes; ++n) {
            const double t = in.Number();
            values[n] = static_cast<T>(t);
            if (t < smallest) smallest = t;
            if (t > largest) largest = t;
        }
        into.NodeTemp.MarkRead(k);
    };
    for (int l = 1; l <= lifts; ++l)
        for (int r = table(l, 1); r < table(l + 1, 1); ++r) readRecord(table(l, 2));
    readRecord(rows);  // the last step, on the last lift's model
    into.NodeTemp.MarkAllRead();

    ScaleRange range;
    range.Min = std::floor(smallest / 10) * 10;
    range.Max = largest < 10 ? std::floor(largest) + 1 : (std::floor(largest / 10) + 1) * 10;
    return range;
}

template <typename T>
void ReadNodalStressFile(NumberScanner& in, const ResultLimits& limits, const NodalStressTarget<T>& into,
                         const std::optional<ModelCounts>& mesh) {
    const int lifts = into.LiftCount = in.Count(limits.MaxLift);
    const int steps = into.StepCount = in.Count(limits.MaxStep);
    const int nodes = in.Count(limits.MaxNode);
    into.ElementCount = in.Count(limits.MaxElement);
    Array<int>& table = into.LiftTable;
    ReadLiftTable(in, lifts, steps, nodes, into.ElementCount, table);
    if (lifts > 0) CheckSameModel(mesh, table(lifts, 2), table(lifts, 3), in.Path());
    KeptTables<T> kept(into);
    kept.Allocate(in, limits, nodes, steps);
    if (into.NodeCrackIndex != nullptr) into.NodeCrackIndex->FillNodes(static_cast<T>(UnplacedCrackIndex));
    into.StepDay.ReDim(steps);

    // Records go by their place: the lifts' records follow one another from 1.
    int j = 0;
    for (int l = 1; l <= lifts; ++l)
        for (int r = table(l, 1); r < table(l + 1, 1); ++r) {
            if (++j > steps) in.Fail(Err::SubscriptOutOfRange);
            in.Skip(1);  // step number
            into.StepDay(j) = in.Number();
            kept.ReadRecord(in, j, table(l, 2));
        }
    kept.MarkAllRead();
}

template <typename T>
ScaleRange ReadCPStressFile(NumberScanner& in, const ResultLimits& limits, const NodalStressTarget<T>& into,
                            double crackIndexStart, const std::optional<ModelCounts>& mesh) {
    const int lifts = into.LiftCount = in.Count(limits.MaxLift);
    const int steps = into.StepCount = in.Count(limits.MaxStep);
    const int nodes = into.NodeCount = in.Count(limits.MaxNode);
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
        table(l, 2) = in.Count(nodes);
        table(l, 3) = in.Count(limits.MaxElement);
        if (l == lifts) CheckSameModel(mesh, nodes, table(l, 3), in.Path());
        for (int r = 0; r < table(l, 1); ++r) {
            ++j;
            in.Skip(1);  // step number
            into.StepDay(j) = in.Number();
            kept.ReadRecord(in, j, table(l, 2), &stress);
        }
    }
    kept.MarkAllRead();

    ScaleRange range;
    range.Min = stress.Smallest <= 0 ? 0.0 : std::floor(stress.Smallest / 10) * 10;
    range.Max = stress.Largest < 10 ? std::floor(stress.Largest + 1) : (std::floor(stress.Largest / 10) + 1) * 10;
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
