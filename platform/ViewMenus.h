// The view commands that the picture windows share.
//
// ZoomMenu is the submenu "ズ－ム" (mnuZoom) with "元に戻す" (mnuInitial),
// "拡大" (mnuBig), "縮小" (mnuSmall), "上に移動" (mnuUp), "下に移動"
// (mnuDown), "右に移動" (mnuRight), "左に移動" (mnuLeft).  Each item changes
// the shared view state (platform/ViewFrame.h) and redraws the window; the
// pan step is asked of the window at the moment of the command (R/5 in the
// mesh windows and the node picker, R/20 in the result window).  One menu
// serves the menu bar and the pop-up alike:
//   auto* zoom = new ZoomMenu(this, SharedView(Data), [this] { return MeshPanStep(Data); },
//                             [this] { view_->RedrawNow(); });
//   menuBar()->addMenu(zoom);   // and/or
//   mnuPopup->addMenu(zoom);
// Making it also puts the view back to the defaults when the window is
// unloaded (ResetViewOnUnload).
#pragma once

#include "ViewFrame.h"

#include <QMenu>

#include <functional>

class QAction;

class ZoomMenu : public QMenu {
public:
    ZoomMenu(QWidget* window, ViewState view, std::function<double()> panStep, std::function<void()> redraw);

    QAction* Item(ViewCommand command) const { return items_[static_cast<int>(command)]; }

private:
    QAction* items_[7] = {};
};

// The view back to 1.3, 1.2, 0, 0 when the window is destroyed (a window of
// the program is destroyed when it closes).  The view state must outlive it.
void ResetViewOnUnload(QWidget* window, ViewState view);

// The two number toggles of every mesh picture: checkable items, unchecked
// when made; choosing one flips its mark and redraws.  The captions are
// "要素番号表示" and "節点番号表示"; the object names are the window's.
inline constexpr const char* ElementNumbersCaption = "要素番号表示";
inline constexpr const char* NodeNumbersCaption = "節点番号表示";
QAction* AddNumberToggle(QMenu* menu, const char* objectName, const char* caption, std::function<void()> redraw);
