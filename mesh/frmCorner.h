// The corner dialog "コ－ナ－座標の入力": the corners A (lower left), B, C, D
// (counter-clockwise) of every block in mm, one tab page and one grid per
// block.  It starts from ".wk2" when that file was written for the same
// number of blocks; its OK writes ".wk2" and opens the block drawing
// window, its Cancel goes back to the block-count dialog.
#pragma once

#include "BlockMeshChain.h"

#include <QWidget>

#include <array>
#include <string>

class GridEdit;
class Platform;
class QTabWidget;
struct ProgramData;

class frmCorner : public QWidget {
public:
    static constexpr int PageCount = 10;
    // The refusal of a corner without a number: "ブロック1、コーナーＡ のX座標は数値で入力してください。".
    static std::string NotANumberMessage(int block, int corner, int axis);
    // The refusal of a coordinate the decks cannot hold: corner 1..4 (A..D)
    // of block b, axis 1 x or 2 y.
    static std::string OutOfRangeMessage(int block, int corner, int axis);
    static std::string CornerName(int block, int corner, int axis);  // "ブロック1、コーナーＡ のX座標"

    frmCorner(ProgramData& Data, Platform& platform, BlockMeshChain chain, QWidget* parent = nullptr);

    void cmdOK_Click();
    void cmdCancel_Click();
    void mnuHelp_Click();

    GridEdit* Grid(int index) const { return MSFlexGrid1_[index]; }

private:
    void Form_Load();

    ProgramData& Data_;
    Platform& platform_;
    BlockMeshChain chain_;
    QTabWidget* SSTab1_;
    std::array<GridEdit*, PageCount> MSFlexGrid1_{};
};
