/*
 * Collects the element sides that exchange heat, lift by lift, and keeps them in the .wk7 work
 * file. LineOutInCheck marks the corners inside a rubber band in EdgeInBand,
 * AssignHeatTransferEdges turns the marked sides into entries of the current lift with
 * coefficients and period steps, and MarkBandEdges adds them to EdgeMark. NextHeatTransLift then
 * moves on to the following lift. An entry is identified by its element and side, so selecting a
 * side again overwrites it.
 */
#include "HeatTransferBoundary.h"

#include "mesh/RubberBand.h"
#include "platform/Files.h"
#include "platform/RunTime.h"
#include "platform/TextIO.h"
#include "project/FieldFormat.h"
#include "project/ProgramData.h"
#include "project/WorkFileRows.h"
#include "schedule/TimeStep.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <istream>
#include <ostream>
#include <string>

namespace {

const char* const kNotASide = "境界を指定してください。";

int NextCorner(int k) { return k % 4 + 1; }

// The side whose two corners are the marked ones, or 0.
int MarkedSide(const ProgramData& Data, int e) {
    // Two marked corners that lie opposite each other, such as 1 and 3, end no side and give 0.
    for (int k = 1; k <= 4; ++k)
        if (Data.EdgeInBand(e, k) == 1 && Data.EdgeInBand(e, NextCorner(k)) == 1) return k;
    return 0;
}

// The side a band marked on the element: two corners, and they end one side.
int BandSide(const ProgramData& Data, int e) { return Data.EdgeInBand(e, 0) == 2 ? MarkedSide(Data, e) : 0; }

// The entry of the lift that holds this side of the element, or 0.
int FindEdge(const ProgramData& Data, int lift, int element, int side) {
    // The stored nodes are turned back into a side number, so their order does not matter. The
    // side passed in must not be 0, or an entry whose nodes form no side would match.
    for (int j = 1; j <= Data.HeatTransEdgeCount(lift); ++j)
        if (Data.HeatTransEdge(lift, j, 1) == element &&
            ElementSide(Data, element, Data.HeatTransEdge(lift, j, 2), Data.HeatTransEdge(lift, j, 3)) == side)
            return j;
    return 0;
}

}  // namespace

int ElementSide(const ProgramData& Data, int element, int nodeA, int nodeB) {
    for (int k = 1; k <= 4; ++k) {
        const int first = Data.ElementNode(element, k);
        const int second = Data.ElementNode(element, NextCorner(k));
        if ((first == nodeA && second == nodeB) || (first == nodeB && second == nodeA)) return k;
    }
    return 0;
}

void ClearHeatTransferBoundary(ProgramData& Data) {
    const int edges = MaxEdgesPerLift(Data);
    Data.EdgeMark.ReDim(Data.ElementCount, 4);
    Data.EdgeInBand.ReDim(Data.ElementCount, 4);
    Data.HeatTransEdgeCount.ReDim(Data.MaxLift);
    Data.HeatTransEdge.ReDim(Data.MaxLift, edges, 5);
    Data.HeatTransCoef.ReDim(Data.MaxLift, edges, 3);
}

// Clearing comes before loading, so a missing or unsuitable work file leaves an empty boundary
// instead of the previous one.
WorkFileState BeginHeatTransferInput(ProgramData& Data) {
    ClearHeatTransferBoundary(Data);
    Data.HeatTransLift = 1;
    return LoadHeatTransferBoundaryWorkFile(Data);
}

// Saving comes first: if it throws, the step is not reported as finished.
void EndHeatTransferInput(ProgramData& Data) {
    SaveHeatTransferBoundary(Data);
    Data.WorkFlow.HeatTransferFinished();
}

void LineOutInCheck(ProgramData& Data) {
    Data.EdgeInBand.ReDim(Data.ElementCount, 4);
    for (int e = 1; e <= Data.ElementCount; ++e) {
        // Elements of later lifts are not placed yet and keep their zero marks.
        if (Data.ElementLift(e) > Data.HeatTransLift) continue;
        int inside = 0;
        for (int k = 1; k <= 4; ++k) {
            const int n = Data.ElementNode(e, k);
            if (InBand(Data, Data.NodeX(n), Data.NodeY(n))) {
                Data.EdgeInBand(e, k) = 1;
                ++inside;
            }
        }
        if (inside > 2) {
            // Sides marked before this element would be stored by the next
            // dialog although the picture shows none of them.
            Data.EdgeInBand.ReDim(Data.ElementCount, 4);
            throw UserMessageError(kNotASide, "", MsgIcon::Exclamation);
        }
        // Two corners on a diagonal are unmarked again, so the element counts as not selected and
        // raises no message.
        if (inside == 2 && MarkedSide(Data, e) == 0) {
            for (int k = 1; k <= 4; ++k) Data.EdgeInBand(e, k) = 0;
            inside = 0;
        }
        Data.EdgeInBand(e, 0) = inside;
    }
}

void MarkBandEdges(ProgramData& Data) {
    for (int e = 1; e <= Data.ElementCount; ++e) {
        // Column 0 adds up corners over successive bands, not sides: two bands with two corners
        // each give 4, and a single corner adds 1.
        Data.EdgeMark(e, 0) += Data.EdgeInBand(e, 0);
        for (int k = 1; k <= 4; ++k)
            if (Data.EdgeInBand(e, k) == 1 && Data.EdgeInBand(e, NextCorner(k)) == 1) Data.EdgeMark(e, k) = 1;
    }
}

bool NextHeatTransLift(ProgramData& Data) {
    // After the last lift the number stays one past LiftCount and the marks are left as they are:
    // with three lifts, 3 becomes 4 and the result is true.
    ++Data.HeatTransLift;
    if (Data.HeatTransLift > Data.LiftCount) return true;
    for (int e = 1; e <= Data.ElementCount; ++e)
        for (int k = 0; k <= 4; ++k) Data.EdgeMark(e, k) = 0;
    return false;
}

int AssignHeatTransferEdges(ProgramData& Data, const HeatTransferPeriods& periods) {
    const int lift = Data.HeatTransLift;
    const int capacity = Data.HeatTransEdge.UBound(2);
    // New sides are counted before anything is stored, so a selection that is too large changes
    // nothing. Sides already entered need no room: with a capacity of 10 and 9 entries, a band of
    // two sides still fits if one of them is already stored.
    int added = 0;
    for (int e = 1; e <= Data.ElementCount; ++e)
        if (BandSide(Data, e) != 0 && FindEdge(Data, lift, e, BandSide(Data, e)) == 0) ++added;
    if (Data.HeatTransEdgeCount(lift) + added > capacity)
        throw UserMessageError("１つのリフトに入力できる熱伝達境界は" + std::to_string(capacity) +
                                   "辺までです。\r入力済みの辺にこの選択の辺を加えると超えるため、入力しませんでした。",
                               "", MsgIcon::Exclamation);

    // A period without a start date gets UnusedPeriodStep. The steps apply to every side of the
    // selection and so are worked out once.
    const int secondStep = periods.SecondStart ? DateToStep(Data, *periods.SecondStart) : UnusedPeriodStep;
    const int thirdStep = periods.ThirdStart ? DateToStep(Data, *periods.ThirdStart) : UnusedPeriodStep;
    int stored = 0;
    for (int e = 1; e <= Data.ElementCount; ++e) {
        const int side = BandSide(Data, e);
        if (side == 0) continue;
        int j = FindEdge(Data, lift, e, side);
        if (j == 0) j = ++Data.HeatTransEdgeCount(lift);
        // The lower-numbered corner first: side 4-1 starts at corner 1.
        const int next = NextCorner(side);
        Data.HeatTransEdge(lift, j, 1) = e;
        Data.HeatTransEdge(lift, j, 2) = Data.ElementNode(e, std::min(side, next));
        Data.HeatTransEdge(lift, j, 3) = Data.ElementNode(e, std::max(side, next));
        Data.HeatTransEdge(lift, j, 4) = secondStep;
        Data.HeatTransEdge(lift, j, 5) = thirdStep;
        for (int p = 1; p <= 3; ++p) Data.HeatTransCoef(lift, j, p) = periods.Coef[p - 1];
        // Overwritten entries count too, so the result can be larger than the number of sides
        // added.
        ++stored;
    }
    return stored;
}

void WriteHeatTransferBoundaryFile(std::ostream& out, const ProgramData& Data) {
    // Each lift has a line with its number of sides, written even when that is 0, followed by one
    // line per side. The reader depends on this order. Coefficients keep four decimals, so finer
    // digits are lost on reloading.
    for (int l = 1; l <= Data.LiftCount; ++l) {
        WriteLine(out, PrintLine().Num(Data.HeatTransEdgeCount(l)));
        for (int j = 1; j <= Data.HeatTransEdgeCount(l); ++j) {
            FieldLine line;
            for (int f = 1; f <= 5; ++f) line.Field(Data.HeatTransEdge(l, j, f), "##0", 6);
            for (int p = 1; p <= 3; ++p) line.Field(Data.HeatTransCoef(l, j, p), "0.0000", 15);
            WriteLine(out, line);
        }
    }
}

void SaveHeatTransferBoundary(const ProgramData& Data) {
    StagedFiles files;
    WriteHeatTransferBoundaryFile(files.Open(Data.ProjectBase + ".wk7"), Data);
    // Reached only once the whole text has been written; an exception before it skips the commit.
    files.Commit();
}

bool ReadHeatTransferBoundaryFile(std::istream& in, ProgramData& Data, WorkFileFault* fault) {
    static const char* const kEdgeFields[] = {"要素番号", "第１節点", "第２節点", "期間２の開始ステップ",
                                              "期間３の開始ステップ"};
    static const char* const kCoefFields[] = {"期間１の熱伝達率", "期間２の熱伝達率", "期間３の熱伝達率"};
    if (fault) *fault = {};
    const int capacity = MaxEdgesPerLift(Data);
    // The file is read into local arrays, so one that fails halfway leaves the boundary in Data
    // untouched.
    Array<int> count, edge;
    Array<double> coef;
    count.ReDim(Data.MaxLift);
    edge.ReDim(Data.MaxLift, capacity, 5);
    coef.ReDim(Data.MaxLift, capacity, 3);
    // Tested before the loop because the lift number indexes arrays of MaxLift rows.
    if (Data.LiftCount < 0 || Data.LiftCount > Data.MaxLift) return false;
    const bool read = FaultNoted(fault, [&] {
        WorkFileItems items(in);
        for (int l = 1; l <= Data.LiftCount; ++l) {
            count(l) = items.Whole("辺の数", 0, capacity);
            for (int j = 1; j <= count(l); ++j) {
                for (int f = 1; f <= 5; ++f) edge(l, j, f) = items.Whole(kEdgeFields[f - 1], 0, 32767);
                for (int p = 1; p <= 3; ++p) coef(l, j, p) = items.Number(kCoefFields[p - 1]);
                // A side of an element placed by then, or a file of another mesh.
                const int e = edge(l, j, 1);
                // The range test has to come first, since the two tests after it use e as an
                // index.
                if (e < 1 || e > Data.ElementCount || Data.ElementLift(e) > l ||
                    ElementSide(Data, e, edge(l, j, 2), edge(l, j, 3)) == 0)
                    return false;
            }
        }
        // The edges of more lifts than the mesh has are another model's.
        return items.AtEnd();
    });
    if (!read) return false;
    Data.HeatTransEdgeCount = std::move(count);
    Data.HeatTransEdge = std::move(edge);
    Data.HeatTransCoef = std::move(coef);
    return true;
}

WorkFileState LoadHeatTransferBoundaryWorkFile(ProgramData& Data) {
    const std::string path = Data.ProjectBase + ".wk7";
    if (!FileExists(path)) return WorkFileState::Missing;
    std::ifstream in = OpenInput(path);
    return ReadHeatTransferBoundaryFile(in, Data) ? WorkFileState::Loaded : WorkFileState::DoesNotFit;
}
