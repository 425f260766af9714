// The content of the all-period extreme list of a result window: for every
// node of the extreme file the window read, the node's extreme over all
// steps and the age at which it occurred, and the node holding the extreme
// of the whole section.  Qt-free; frmMaxList shows it.
#pragma once

#include "DisplayModes.h"

#include <string>
#include <string_view>
#include <vector>

struct ResultView;

struct MaxListContent {
    std::string_view Caption;               // empty: the mode has no list
    std::vector<std::string_view> Headers;  // columns 0..k
    int Rows = 0;                           // data rows 1..Rows (node n in row n)
    // The current cell: the extreme's node (0, the header row, when no node
    // passed the start value) in the mode's marked column.
    int MarkedRow = 0;
    int MarkedColumn = 1;
    ResultDrawer Drawer = ResultDrawer::Mesh;  // of "分布の表示"
};

// The list of the window's loaded mode.  The rows are the nodes of the
// extreme file that were read; an extreme file that was not read gives
// the header row only.  The marked node is found at single precision:
// the first node strictly above 0 (strictly below 10 in the crack-index
// modes) and above (below) every node before it, so a tie marks the lowest.
MaxListContent BuildMaxList(const ResultView& view);

// Cell (row >= 1, column >= 0) as the list shows it: the node number after
// one blank, the values with two decimals.
std::string MaxListCell(const ResultView& view, int row, int column);

// "ヘルプ": the text of the message box, with its carriage returns.
extern const std::string_view MaxListHelpText;
