// The node picker: the mesh of the graph window's quantity, on which the
// user drags bands to pick the nodes whose histories the graph plots.
//
// It belongs to the time-history window that opened it (a child window,
// closed with it), exists at most once and keeps its mesh, picks, band and
// extent to itself (history/NodePicking.h); of the data block it changes
// only the shared view state.  Coming back to it from another window of the
// program clears the picks and the node numbers; its own pop-up menu and
// message boxes do not count as leaving it.
//
// It knows the stamp of its mesh file; when the graph window reads its
// files again and the mesh changed, the picker reads it again (FollowMesh)
// and keeps the picks of the nodes the new mesh has.  Its caption names the
// project: "出力する節点を選択してください。 - wall1".
#pragma once

#include "history/NodePicking.h"
#include "platform/FileStamps.h"

#include <QMainWindow>

#include <memory>

class DeferredMessage;
class MeshView;
class Platform;
class QAction;
class QMenu;
class ZoomMenu;
class frmTimeHistory;
struct ProgramData;

class frmNodeSelect : public QMainWindow {
public:
    static constexpr const char* Caption = "出力する節点を選択してください。";

    // Brings the graph's picker forward, or reads the mesh of the graph's
    // loaded word and shows a new one; a mesh that does not read whole is
    // reported once and no picker opens (null).  A mesh of other counts than the one
    // the graph's file was read with is reported as a result file of
    // another model, and no picker opens (null).
    static frmNodeSelect* Open(frmTimeHistory& graph, ProgramData& Data, Platform& platform);

    frmNodeSelect(frmTimeHistory& graph, ProgramData& Data, Platform& platform, ResultMesh mesh);
    ~frmNodeSelect() override;

    // Whether the mesh file changed since the picker read it.
    bool MeshChanged() const { return meshStamps_.Changed(); }
    // Reads the mesh again; the picks of nodes it still has stay.  A read
    // that fails (its message shown) keeps the mesh shown and marks the caption.
    void FollowMesh();

    const ResultMesh& Mesh() const { return mesh_; }
    const PickerState& State() const { return state_; }
    MeshView* View() const { return view_; }
    QMenu* Popup() const { return mnuPopup_; }
    ZoomMenu* Zoom() const { return zoom_; }

    // ---- Commands -----------------------------------------------------------
    void mnuDrawGraph_Click();  // "グラフ表示"
    void mnuClear_Click();      // "クリア"
    void mnuEnd_Click();        // "終了"

protected:
    void changeEvent(QEvent* event) override;

private:
    void BuildMenus();
    QAction* AddItem(QMenu* menu, const char* name, const char* caption, void (frmNodeSelect::*command)());
    void Redraw();
    void Activated();
    void ShowCaption(bool earlierRun);

    frmTimeHistory& graph_;
    ProgramData& Data_;
    Platform& platform_;
    ResultMesh mesh_;
    FileStamps meshStamps_;
    PickerState state_;
    bool leftForOther_ = false;  // another window of the program was active since

    MeshView* view_ = nullptr;
    std::unique_ptr<DeferredMessage> message_;
    QMenu* mnuPopup_ = nullptr;
    ZoomMenu* zoom_ = nullptr;
    QAction* mnuNodeNo_ = nullptr;
    QAction* mnuElementNo_ = nullptr;
};
