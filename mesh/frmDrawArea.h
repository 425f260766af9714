// The block drawing window: the blocks with their division lines, a
// right-click pop-up on a block to divide it in x or y (in equal parts or by
// typed points, through the division dialog), "メッシュ作成" to generate and
// show the mesh, and "終了" to save the divisions to ".wk3" and move the
// work flow on to the initial temperatures.
//
// The divisions given are held until "終了": the close box asks before it
// drops them (platform/InputWindow.h).
//
// The window remembers the divisions of its last "メッシュ作成"; when they
// have changed since, "終了" generates the mesh again, so ".wme" always
// matches ".wk3".  A refused generation leaves the window open and every
// file as it was.
#pragma once

#include "BlockMeshChain.h"

#include "platform/Array.h"
#include "platform/Platform.h"

#include <QMainWindow>

#include <memory>

class DeferredMessage;
class MeshView;
class Platform;
class QAction;
class QLabel;
class QMenu;
struct ProgramData;

class frmDrawArea : public QMainWindow {
public:
    frmDrawArea(ProgramData& Data, Platform& platform, BlockMeshChain chain, QWidget* parent = nullptr);
    ~frmDrawArea() override;

    // Redraws: the mesh once generated, else the blocks and divisions.
    void Form_GotFocus();
    void Form_MouseMove(double x, double y);
    // The right button over a block picks it and pops the menu up at `at`
    // (global pixels); true when a block was hit.
    bool Form_MouseDown(double x, double y, const QPoint& at);

    void MeshGene_Click();
    void MeshEnd_Click();
    void mnuEdit_Click();
    void mnuHelp_Click();
    void mnuXDivide_Regular_Click() { Divide(1, 11); }
    void mnuXDivide_Input_Click() { Divide(1, 21); }
    void mnuYDivide_Regular_Click() { Divide(2, 12); }
    void mnuYDivide_Input_Click() { Divide(2, 22); }

    MeshView* View() const { return view_; }
    QMenu* Popup() const { return mnuPopup_; }
    bool MeshCreated() const { return MeshCreated_ != 0; }

private:
    void Form_Load();
    void DrawPicture();
    void Divide(int direction, int mode);
    // The input box of a division count of the direction (1 x, 2 y).
    static NumberQuestion DivisionQuestion(int direction);
    void ShowMeshItems(bool visible);
    bool DivisionsChangedSince(const Array<int>& count, const Array<double>& lower, const Array<double>& upper) const;

    ProgramData& Data_;
    Platform& platform_;
    BlockMeshChain chain_;
    MeshView* view_;
    std::unique_ptr<DeferredMessage> message_;
    QLabel* lblMouseCoordinateX_;
    QLabel* lblMouseCoordinateY_;
    QMenu* mnuPopup_;
    QAction* Line1_;
    QAction* PlotElementNo_;
    QAction* PlotNodalNo_;
    QAction* Line2_;
    QAction* mnuEdit_;
    int MeshCreated_ = 0;
    // The divisions the mesh on show was generated from.
    Array<int> meshDivCount_;
    Array<double> meshDivLower_;
    Array<double> meshDivUpper_;
    // The divisions as ".wk3" gave them, or as "終了" last wrote them.
    Array<int> loadedDivCount_;
    Array<double> loadedDivLower_;
    Array<double> loadedDivUpper_;
};
