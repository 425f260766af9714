// "全期間を通じての…": the all-period extreme list of a result window
// (MaxList.h), opened by the window's three all-period items.
//
// It is built once from the window's loaded mode and view and stays as it
// is while open; the window owns it and closes it when it closes, so the
// list never outlives the tables it shows.  "分布の表示" draws the
// all-period picture of the loaded mode into the window, whatever
// MaxViewKind holds, and leaves the list open.  "閉じる" and "終了" only
// close it (and it is deleted, so the next opening builds it again).
// When the result window reads its files again the list is built again
// from the new numbers (FollowReload).  Its caption names the project:
// "全期間を通じての最小ひび割れ指数 - wall1".
#pragma once

#include "MaxList.h"
#include "Pic.h"

#include <QMainWindow>

class Pic;
class Platform;
class QPushButton;
class ReadOnlyTable;

class frmMaxList : public QMainWindow, public PicCompanion {
public:
    static constexpr int ClientWidth = 529;   // 7935 twips, or wider for the grid's columns
    static constexpr int ClientHeight = 494;  // 7410 twips

    frmMaxList(Pic& owner, Platform& platform);

    ReadOnlyTable* Grid() const { return grid_; }
    const MaxListContent& Content() const { return content_; }

    // ---- PicCompanion ------------------------------------------------------
    void FollowReload() override;

    void cmdDraw_Click();
    void cmdCancel_Click();
    void mnuHelp_Click();
    void mnuEnd_Click();

private:
    // The caption, the grid's rows and the marked cell from the owner's view.
    void ShowContent();

    Pic& owner_;
    Platform& platform_;
    MaxListContent content_;
    ReadOnlyTable* grid_ = nullptr;
};
