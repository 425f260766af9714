// How the windows of the block-mesh chain open one another: frmBlock, then
// frmCorner, then frmDrawArea, which opens frmInputDividedPoint for each
// division.  The main window keeps each window once (app/MeshCommands.cpp);
// a window only says which one comes next.  Every Show loads its window
// afresh from the data block and the work files, closing one left open.
#pragma once

#include <functional>

struct BlockMeshChain {
    std::function<void()> ShowBlock;         // the block count, from ".wk1"
    std::function<void()> ShowCorner;        // the corners, from ".wk2"
    std::function<void()> ShowDrawArea;      // the blocks and their divisions, from ".wk3"
    std::function<void()> ShowDividedPoint;  // the division task CurrentBlock, DivMode and the count set
    // The division dialog has closed: the drawing window comes forward and
    // draws the new division lines.
    std::function<void()> ReturnToDrawArea;
};
