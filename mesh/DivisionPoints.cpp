#include "DivisionPoints.h"

#include "MeshGenerator.h"
#include "platform/NumberFormat.h"
#include "platform/RunTime.h"
#include "project/ProgramData.h"
#include "project/Quantities.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

namespace {

double Corner(const ProgramData& Data, int block, int corner, int axis) { return Data.BlockCorner(block, corner, axis); }

// Corners of a direction: the first edge runs from `start` to `end`, the
// opposite edge from `oppositeStart` to `oppositeEnd`.
struct EdgePair {
    int start, end, oppositeStart, oppositeEnd;
};

EdgePair EdgesOf(int direction) {
    assert(direction == 1 || direction == 2);
    return direction == 1 ? EdgePair{1, 2, 4, 3} : EdgePair{1, 4, 2, 3};
}

// More parts than the generator takes would only be refused later, after
// the user typed every point.
void CheckCount(const ProgramData& Data, int n) {
    if (!quantity::DivisionCount.Holds(n) || n > Data.DivLower.UBound(2) - 1)
        throw UserMessageError(DivisionCountMessage());
}

// Both edges of the pair need a run in the direction: every point of the
// opposite edge is placed at a fraction of the first edge, and the picture
// and the generator slope along both.
void CheckExtent(const ProgramData& Data, int block, int direction) {
    const EdgePair e = EdgesOf(direction);
    const bool first = Corner(Data, block, e.end, direction) != Corner(Data, block, e.start, direction);
    const bool opposite =
        Corner(Data, block, e.oppositeEnd, direction) != Corner(Data, block, e.oppositeStart, direction);
    if (!first || !opposite)
        throw UserMessageError(direction == 1
                                   ? "ブロックの辺ＡＢか辺ＤＣにＸ方向の幅がないため、Ｘ方向に分割できません。"
                                   : "ブロックの辺ＡＤか辺ＢＣにＹ方向の高さがないため、Ｙ方向に分割できません。");
}

}  // namespace

std::string DivisionCountMessage() {
    return "分割数は1から" + std::to_string(quantity::MostDivisions) + "までの整数で入力してください。";
}

int DivModeDirection(int divMode) { return divMode == 12 || divMode == 22 ? 2 : 1; }

bool DivModeIsEqual(int divMode) { return divMode == 11 || divMode == 12; }

void CheckDivision(const ProgramData& Data, int block, int direction, int n) {
    CheckCount(Data, n);
    CheckExtent(Data, block, direction);
}

int StartDivision(ProgramData& Data) {
    const int direction = DivModeDirection(Data.DivMode);
    const int n = direction == 1 ? Data.XDivCount : Data.YDivCount;
    CheckExtent(Data, Data.CurrentBlock, direction);
    if (DivModeIsEqual(Data.DivMode)) {
        DivideEqually(Data, Data.CurrentBlock, direction, n);
    } else {
        CheckCount(Data, n);
        Data.DivCount(Data.CurrentBlock, direction) = n;
    }
    return n;
}

void DivideEqually(ProgramData& Data, int block, int direction, int n) {
    CheckCount(Data, n);
    const EdgePair e = EdgesOf(direction);
    const double start = Corner(Data, block, e.start, direction);
    const double oppositeStart = Corner(Data, block, e.oppositeStart, direction);
    const double s1 = (Corner(Data, block, e.end, direction) - start) / n;
    const double s2 = (Corner(Data, block, e.oppositeEnd, direction) - oppositeStart) / n;
    Data.DivCount(block, direction) = n;
    for (int i = 1; i <= n + 1; ++i) {
        Data.DivLower(block, i, direction) = (i - 1) * s1 + start;
        Data.DivUpper(block, i, direction) = (i - 1) * s2 + oppositeStart;
    }
}

void StoreTypedPoint(ProgramData& Data, int block, int direction, int index, double value) {
    assert(std::isfinite(value));
    const EdgePair e = EdgesOf(direction);
    const double start = Corner(Data, block, e.start, direction);
    const double end = Corner(Data, block, e.end, direction);
    const double oppositeStart = Corner(Data, block, e.oppositeStart, direction);
    const double oppositeEnd = Corner(Data, block, e.oppositeEnd, direction);
    if (end == start)
        throw UserMessageError(direction == 1
                                   ? "ブロックの辺ＡＢにＸ方向の幅がないため、分割座標を入力できません。"
                                   : "ブロックの辺ＡＤにＹ方向の高さがないため、分割座標を入力できません。");
    Data.DivLower(block, index, direction) = value;
    Data.DivUpper(block, index, direction) = oppositeStart + (value - start) * (oppositeEnd - oppositeStart) / (end - start);
}

bool LastPointOnCorner(const ProgramData& Data, int block, int direction) {
    const EdgePair e = EdgesOf(direction);
    const int n = Data.DivCount(block, direction);
    const double last = Data.DivLower(block, n + 1, direction);
    const double corner = Corner(Data, block, e.end, direction);
    // An equal division may miss the corner by a rounding unit; the mesh
    // keeps two decimals, so only a difference there is one the user made.
    return FormatNumber(last, "0.00") == FormatNumber(corner, "0.00");
}
