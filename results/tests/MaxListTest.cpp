// The all-period extreme list: headers, cells and the marked node by mode.
#include "results/MaxList.h"
#include "results/ResultView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// One node's extremes in the order of the list's columns 1 to 4, each value followed by the day it
// occurred.
struct Row {
    double MaxStress, StressDay, MinCrack, CrackDay;
};

// Fills both the stress and the crack table whatever the mode is, so the same rows serve either
// kind of list. The tables count from 1 and the vector from 0: rows[0] becomes node 1.
ResultView StressView(const char* mode, const std::vector<Row>& rows) {
    ResultView view;
    view.DisplayMode = mode;
    const int n = static_cast<int>(rows.size());
    view.MaxListNodeCount = view.MaxListRowsRead = n;
    view.MaxStressNode.ReDim(n, 2);
    view.MinCrackNode.ReDim(n, 2);
    for (int i = 1; i <= n; ++i) {
        const Row& r = rows[static_cast<std::size_t>(i - 1)];
        view.MaxStressNode(i, 1) = r.MaxStress;
        view.MaxStressNode(i, 2) = r.StressDay;
        view.MinCrackNode(i, 1) = r.MinCrack;
        view.MinCrackNode(i, 2) = r.CrackDay;
    }
    return view;
}

TEST(MaxList, CaptionsHeadersAndDrawersByMode) {
    struct Case {
        const char* Mode;
        const char* Caption;
        std::vector<std::string_view> Headers;
        int MarkedColumn;
        ResultDrawer Drawer;
    };
    // The two header lists differ only in the blank before "(day)", which the crack modes leave
    // out. The comparison is exact, so they cannot be merged.
    const std::vector<std::string_view> stress = {"節点番号", "最大応力(N/mm2)", "時間 (day)", "ひび割れ指数", "時間 (day)"};
    const std::vector<std::string_view> crack = {"節点番号", "最大応力(N/mm2)", "時間(day)", "ひび割れ指数", "時間(day)"};
    const Case cases[] = {
        {"FEMThermalColor", "全期間を通じての最高温度", {"節点番号", "最高温度(℃)", "時間 (day)"}, 1, ResultDrawer::MaxTemp},
        {"FEMStressColor", "全期間を通じての最大応力", stress, 1, ResultDrawer::MaxStressF},
        {"CPMStressColor", "全期間を通じての最大応力", stress, 1, ResultDrawer::MaxStressC},
        {"FEMCrackIndex", "全期間を通じての最小ひび割れ指数", crack, 3, ResultDrawer::MaxCrackF},
        {"CPMCrackIndex", "全期間を通じての最小ひび割れ指数", crack, 3, ResultDrawer::MaxCrackC},
    };
    for (const Case& c : cases) {
        ResultView view;
        view.DisplayMode = c.Mode;
        const MaxListContent list = BuildMaxList(view);
        EXPECT_EQ(list.Caption, c.Caption) << c.Mode;
        EXPECT_EQ(list.Headers, c.Headers) << c.Mode;
        EXPECT_EQ(list.MarkedColumn, c.MarkedColumn) << c.Mode;
        EXPECT_EQ(list.Drawer, c.Drawer) << c.Mode;
        EXPECT_EQ(list.Rows, 0) << "nothing read: the header row only";
        EXPECT_EQ(list.MarkedRow, 0);
    }
    // A mode without an all-period list is recognised by its empty caption.
    ResultView other;
    other.DisplayMode = "FEMStressArrow";
    EXPECT_TRUE(BuildMaxList(other).Caption.empty());
}

TEST(MaxList, CellsInTheFixedPointFormWithTwoDecimals) {
    ResultView view = StressView("FEMStressColor", {{1, 2, 3, 4}, {0.5, 7, -1.234, 58.456}});
    view.MaxListNodeCount = view.MaxListRowsRead = 7;  // rows 3..7 never filled: zeros
    // Column 0 is made from the row number itself, with a blank in front, and needs no value from
    // the tables.
    EXPECT_EQ(MaxListCell(view, 7, 0), " 7");
    EXPECT_EQ(MaxListCell(view, 2, 1), "0.50");
    EXPECT_EQ(MaxListCell(view, 2, 2), "7.00");
    // Rounded to the nearest hundredth: -1.234 gives -1.23, and 58.456 below gives 58.46.
    EXPECT_EQ(MaxListCell(view, 2, 3), "-1.23");
    EXPECT_EQ(MaxListCell(view, 2, 4), "58.46");
    // The stress list has columns 0 to 4, so 5 lies past its end and yields an empty text. The
    // temperature list ends at column 2, so there 3 does.
    EXPECT_EQ(MaxListCell(view, 2, 5), "");

    ResultView temperature;
    temperature.DisplayMode = "FEMThermalColor";
    temperature.MaxListNodeCount = temperature.MaxListRowsRead = 1;
    temperature.MaxTempNode.ReDim(1, 2);
    temperature.MaxTempNode(1, 1) = 58.456;
    temperature.MaxTempNode(1, 2) = 12;
    EXPECT_EQ(MaxListCell(temperature, 1, 1), "58.46");
    EXPECT_EQ(MaxListCell(temperature, 1, 2), "12.00");
    EXPECT_EQ(MaxListCell(temperature, 1, 3), "");
}

TEST(MaxList, TheMarkedNode) {
    struct Case {
        const char* Name;
        const char* Mode;
        std::vector<Row> Rows;
        int MarkedRow;
    };
    // Neighbouring floats near 2 lie about 2.4e-7 apart, so 1e-9 vanishes when rounded. Compared
    // as doubles, row 3 would win the tie case; as floats it equals row 2, which comes first.
    const double nearlyTwo = 2.0 + 1e-9;  // equal to 2 at single precision
    // A marked row of 0 means none. A stress must be above 0 to be marked, so 0 and -1 mark
    // nothing; a crack index must be below 10, so 10 and 12 mark nothing either.
    const Case cases[] = {
        {"largest stress", "FEMStressColor", {{1, 0, 5, 0}, {3, 0, 0.4, 0}, {2, 0, 1, 0}}, 2},
        {"smallest crack index", "FEMCrackIndex", {{1, 0, 5, 0}, {3, 0, 0.4, 0}, {2, 0, 0.3, 0}}, 3},
        {"tie: the lowest node", "CPMStressColor", {{1, 0, 5, 0}, {2, 0, 1, 0}, {nearlyTwo, 0, 1, 0}}, 2},
        {"never in tension", "FEMStressColor", {{0, 0, 5, 0}, {-1, 0, 5, 0}}, 0},
        {"no index below 10", "CPMCrackIndex", {{1, 0, 10, 0}, {1, 0, 12, 0}}, 0},
        {"no nodes", "FEMStressColor", {}, 0},
    };
    for (const Case& c : cases) {
        const MaxListContent list = BuildMaxList(StressView(c.Mode, c.Rows));
        EXPECT_EQ(list.MarkedRow, c.MarkedRow) << c.Name;
        EXPECT_EQ(list.Rows, static_cast<int>(c.Rows.size())) << c.Name;
    }
}

TEST(MaxList, OnlyTheRowsReadAreListed) {
    ResultView view = StressView("FEMStressColor", {{1, 0, 5, 0}, {3, 0, 5, 0}, {9, 0, 5, 0}});
    // The unread row holds 9, the largest stress of all. Had it been considered, the mark would
    // fall on row 3 instead of on the 3 in row 2.
    view.MaxListRowsRead = 2;  // the file ended in row 3
    const MaxListContent list = BuildMaxList(view);
    EXPECT_EQ(list.Rows, 2);
    EXPECT_EQ(list.MarkedRow, 2);
}

}  // namespace
