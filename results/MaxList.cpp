/*
 * Builds the list of all-period extremes for the window's display mode and formats its cells.
 * BuildMaxList and MaxListCell each look the mode up in kModes and pick the table through TableOf,
 * so the marked column and the cell texts draw on the same data. Neither keeps state: a cell is
 * worked out from the view at each call.
 */
#include "MaxList.h"

#include "ResultView.h"
#include "project/FieldFormat.h"

#include <algorithm>

namespace {

enum class Kind { Temperature, Stress, Crack };

struct ListMode {
    std::string_view Word;
    std::string_view Caption;
    Kind Of;
    ResultDrawer Drawer;
};

constexpr ListMode kModes[] = {
    {"FEMThermalColor", "全期間を通じての最高温度", Kind::Temperature, ResultDrawer::MaxTemp},
    {"FEMStressColor", "全期間を通じての最大応力", Kind::Stress, ResultDrawer::MaxStressF},
    {"CPMStressColor", "全期間を通じての最大応力", Kind::Stress, ResultDrawer::MaxStressC},
    {"FEMCrackIndex", "全期間を通じての最小ひび割れ指数", Kind::Crack, ResultDrawer::MaxCrackF},
    {"CPMCrackIndex", "全期間を通じての最小ひび割れ指数", Kind::Crack, ResultDrawer::MaxCrackC},
};

// The pointer goes into the constant table and stays valid; null means the mode has no list.
const ListMode* ModeOf(std::string_view word) {
    for (const ListMode& mode : kModes)
        if (mode.Word == word) return &mode;
    return nullptr;
}

// The table of the value in column c (1..4) of a row, and its column there.
const Array<double>& TableOf(const ResultView& view, Kind kind, int c) {
    // Temperature has one table, whatever the column. Otherwise columns 1 and 2 are the stress and
    // its time, 3 and 4 the crack index and its time.
    if (kind == Kind::Temperature) return view.MaxTempNode;
    return c <= 2 ? view.MaxStressNode : view.MinCrackNode;
}

}  // namespace

// The extern declaration in the header gives this constant external linkage; a namespace-scope
// const would otherwise be local to this file.
const std::string_view MaxListHelpText =
    "全期間を通じての最高温度、最大応力、最小ひび割れ指数を表示します。\r\r\r"
    "経過材齢は、第１リフト打ち込みから最大値あるいは最小値が発生するまでの経過材齢です。\r\r"
    "「分布の表示」を選択すると最大値あるいは最小値の分布が表示されます。";

MaxListContent BuildMaxList(const ResultView& view) {
    MaxListContent list;
    const ListMode* mode = ModeOf(view.DisplayMode);
    if (mode == nullptr) return list;
    list.Caption = mode->Caption;
    list.Drawer = mode->Drawer;
    switch (mode->Of) {
    case Kind::Temperature: list.Headers = {"節点番号", "最高温度(℃)", "時間 (day)"}; break;
    case Kind::Stress: list.Headers = {"節点番号", "最大応力(N/mm2)", "時間 (day)", "ひび割れ指数", "時間 (day)"}; break;
    case Kind::Crack: list.Headers = {"節点番号", "最大応力(N/mm2)", "時間(day)", "ひび割れ指数", "時間(day)"}; break;
    }
    // With 500 nodes and 320 rows read the list has 320 rows; a negative count gives none.
    list.Rows = std::max(0, std::min(view.MaxListNodeCount, view.MaxListRowsRead));

    const bool smallest = mode->Of == Kind::Crack;
    // Column 3 makes TableOf choose the crack-index table, column 1 the temperature or stress
    // table.
    list.MarkedColumn = smallest ? 3 : 1;
    const Array<double>& table = TableOf(view, mode->Of, list.MarkedColumn);
    // The extreme is compared at single precision, as the list has always
    // marked it: values equal to seven digits mark the lowest node.
    float extreme = smallest ? 10.0f : 0.0f;
    for (int n = 1; n <= list.Rows; ++n) {
        const auto v = view.ExtremeAt(table, n, 1);
        // A node without a value keeps its row but cannot be marked.
        if (!v) continue;
        const float value = static_cast<float>(*v);
        // Stresses 2.5, 3.1, 3.1 mark node 2, as the second 3.1 is not strictly larger.
        if (smallest ? value < extreme : value > extreme) {
            extreme = value;
            list.MarkedRow = n;
        }
    }
    return list;
}

std::string MaxListCell(const ResultView& view, int row, int column) {
    const ListMode* mode = ModeOf(view.DisplayMode);
    if (mode == nullptr || row < 1) return {};
    if (column == 0) return " " + std::to_string(row);
    const int columns = mode->Of == Kind::Temperature ? 2 : 4;
    if (column > columns) return {};
    // Odd columns hold the value (index 1) and even ones its time (index 2), so column 4 in a
    // stress mode is the time of the crack index.
    const auto v = view.ExtremeAt(TableOf(view, mode->Of, column), row, column % 2 == 1 ? 1 : 2);
    return v ? FormatRight(*v, "0.00", 0) : std::string();
}
