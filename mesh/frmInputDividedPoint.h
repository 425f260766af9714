// The division-point dialog: the points of one block in one direction.  The
// drawing window sets CurrentBlock, DivMode and the count first (and has
// refused counts and blocks that cannot be divided).  An equal division is
// computed and stored when the dialog loads and only shown; for typed
// points the user types each point of the first edge (A-B for x, A-D for y)
// and the matching point of the opposite edge is stored with it.
#pragma once

#include "BlockMeshChain.h"

#include <QWidget>

#include <string>

class GridEdit;
class MeshView;
class Platform;
struct ProgramData;

class frmInputDividedPoint : public QWidget {
public:
    static constexpr const char* MismatchMessage = "分割された座標がブロックの座標と一致しません。";
    // The refusal of a point without a number: "分割点 3 の分割座標は数値で入力してください。".
    static std::string NotANumberMessage(int point);
    // The refusal of a point (0, 1, ... as the rows name them) that the
    // decks' coordinates cannot hold.
    static std::string OutOfRangeMessage(int point);
    static std::string PointName(int point);  // "分割点 3 の分割座標"

    frmInputDividedPoint(ProgramData& Data, Platform& platform, BlockMeshChain chain, QWidget* parent = nullptr);

    void cmdOK_Click();
    void cmdCancel_Click();

    GridEdit* Grid() const { return MSFlexGridDPoint_; }

private:
    void Form_Load();

    ProgramData& Data_;
    Platform& platform_;
    BlockMeshChain chain_;
    GridEdit* MSFlexGridDPoint_;
    MeshView* figureX_;
    MeshView* figureY_;
    int direction_ = 1;
    int block_ = 0;
};
