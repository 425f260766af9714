// The result window "Pic": the mesh and results of one display mode.
//
// Opening reads the files of the word in DisplayMode at that moment into
// the window's own ResultView; that word is the window's loaded mode.  The
// caption, the hidden items, every redraw, the step window and the extreme
// list follow the loaded mode, so the drawers never read tables of a mode
// that was not read.  A result command for another mode (or another
// project) while the window is open reloads it (Reload): the window
// becomes one opened anew in that mode, where it stands and at its size.
//
// Drawing.  The first picture comes with the first resize (showing the
// window); a burst of resizes draws once and a minimised window draws
// nothing (platform/MeshView.h).  Activation does not redraw: the picture
// stays until a resize or a command.  DrawPicture goes by the mode table
// (DisplayModes.h): in a contour mode whose all-period word is in
// MaxViewKind it draws the all-period picture and leaves the caption and
// menus; otherwise it sets the caption, hides the mode's items and draws the
// picture of the displayed step.  Drawers return a status that the window
// shows afterwards, once (platform/DeferredMessage.h).
//
// Closing by "終了" sets DisplayStep to 0 and both colour switches off; any
// close puts zoom and pan back to 1.3, 1.2, 0, 0, empties MaxViewKind and
// closes the step window and the extreme list the window opened.
//
// The window shows what its files hold now, as results of today's inputs.
// It knows the files it was loaded from and those the verdict on its
// results rests on (ResultView::Stamps: the inputs the runs' records name,
// project/RunRecord.h), and the step list of its step window; when a
// command writes some of them (ProjectFilesReplaced, through the window
// registry) or a result command of its own mode finds one changed, it reads
// them all again (Refresh) and keeps what the user set.  A read that fails,
// or finds the results no longer of today's inputs, shows its one message
// and leaves the window on what it showed, its caption saying so
// ("（前回の計算結果）"), until a read succeeds; meanwhile its picture goes
// to no clipboard and it opens no step window or extreme list.  The
// caption names the project: "ＦＥＭ温度解析　温度分布 - wall1".
#pragma once

#include "ResultPicture.h"
#include "ResultView.h"
#include "StepList.h"
#include "platform/Platform.h"
#include "platform/WindowRegistry.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class DeferredMessage;
class MeshView;
class Platform;
class QAction;
class QImageCanvas;
class QMenu;
class ZoomMenu;
struct ProgramData;

class Pic;

// A window of the result window (its step window, its extreme list) that
// shows what the result window read.
class PicCompanion {
public:
    // The result window has read its files again, in the same mode: show
    // the new files' steps or numbers.
    virtual void FollowReload() = 0;
    // Whether a file the companion read itself has changed since.
    virtual bool FilesChanged() const { return false; }

protected:
    ~PicCompanion() = default;
};

// The step window and the extreme list that the step menus open; each
// makes its window for the result window (null: nothing to open).
struct PicCompanions {
    std::function<QWidget*(Pic&)> StepSelect;  // "表示ステップ選択"
    std::function<QWidget*(Pic&)> MaxList;     // the three all-period items
};

class Pic : public QMainWindow, public ProjectFilesWindow {
public:
    // The client area a window opens with (7380 x 4845 twips).
    static constexpr int ClientWidth = 492;
    static constexpr int ClientHeight = 323;
    static constexpr double FontPointSize = 13.5;

    // Form_Load: centres the window on the screen, PicFactor 1, reads the
    // files of Data.DisplayMode, every reader in turn whatever the one
    // before met (LoadResultView).  Draws nothing.
    Pic(ProgramData& Data, Platform& platform, PicCompanions companions = {}, QWidget* parent = nullptr);
    // The same over the files read already for Data.DisplayMode
    // (LoadWholeResultView): how the result commands open the window.
    Pic(ProgramData& Data, Platform& platform, ResultView loaded, PicCompanions companions = {},
        QWidget* parent = nullptr);
    ~Pic() override;

    // The open window in the mode of `loaded`, read for Data.DisplayMode
    // and ProjectBase: what closing it and opening it again would do (zoom
    // and pan back, MaxViewKind empty, the step window and the extreme list
    // closed; magnification 1, numbers off, every item shown until the
    // mode hides its own), but in place and at its size, the colour items
    // checked as the switches stand.  The picture is drawn at once.
    // When `loaded` is of the window's own mode and project (its files read
    // again), the window keeps what the user set instead: the step (the
    // last one when the new run has fewer), the all-period view, zoom and
    // pan, the magnification, the element range as far as the new mesh
    // has it, the numbers, and its step window and extreme list, which show
    // the new files'.
    void Reload(ResultView loaded);

    // Reads the files of the loaded mode again (Data.ProjectBase must be
    // the window's project) and reloads in place; on a failure, after its
    // one message, the window stays as it was and says so in its caption.
    // True when the files were read whole.
    bool Refresh();
    // Whether a file of the window, or one its step window read, changed
    // since it was read.
    bool FilesChanged() const;
    // The window shows a run its files no longer hold (a refresh failed).
    bool ShowsEarlierRun() const { return earlierRun_; }
    // Says so in the caption, until the files are read whole again.
    void MarkEarlierRun();
    // Before the picture leaves the window (the clipboard): a window that
    // shows an earlier run, or whose files were written since it read them,
    // reads them again; false, after that reading's one message, when it
    // still cannot show results of today's inputs.
    bool ShowsTodaysResults();
    // The caption of the loaded mode with the project's name (and the mark
    // of an earlier run); what the per-step pictures set.
    QString Caption() const;

    // ---- ProjectFilesWindow ------------------------------------------------
    const std::string& WindowProject() const override { return loadedBase_; }
    // A window of `base` that read one of the files refreshes after a
    // complete command; after one that stopped halfway it refreshes
    // nothing (the files may be cut short) but marks its caption when a
    // file changed.
    void ProjectFilesReplaced(const std::string& base, const std::vector<std::string>& extensions,
                              bool complete) override;

    // The redraw dispatcher (caption, hidden items, drawer).
    void DrawPicture();
    // The picture of the loaded mode and MaxViewKind, caption and menus untouched.
    void RedrawCurrentView();
    // A drawer of the window by kind (the step window and the extreme list
    // draw the per-step and all-period pictures this way); the mesh picture
    // while that drawer is not built.
    void Draw(ResultDrawer drawer);
    // The per-step picture (the step window's "O K" and its animation
    // ticks) and the all-period picture (the extreme list's "分布の表示")
    // of the loaded mode; the mesh picture for a mode without one.
    // Each returns how the drawing went (Drawn while the window is minimised
    // and the drawing is put off).
    DrawStatus DrawPerStep();
    DrawStatus DrawAllPeriod();

    // Told of every picture drawn into the window: its drawer (Mesh for a
    // word outside the ten) and the step it showed.  For tests and logs.
    using DrawnHook = std::function<void(ResultDrawer drawer, int step)>;
    void SetDrawnHook(DrawnHook hook) { drawnHook_ = std::move(hook); }

    const std::string& LoadedMode() const { return view_.DisplayMode; }
    // The project whose files the window read.
    const std::string& LoadedBase() const { return loadedBase_; }
    // The data block the window was opened on (DisplayStep for the step window).
    ProgramData& ProgramBlock() const { return Data; }
    const ResultView& View() const { return view_; }
    const ResultFrame& Frame() const { return frame_; }
    const PictureOptions& Options() const { return options_; }
    MeshView* PictureArea() const { return area_; }
    QImageCanvas& Canvas();
    QMenu* PopupMenu() const { return popup_; }
    // The menu item of that objectName, or null.
    QAction* Item(std::string_view name) const;
    int DrawingCount() const { return drawings_; }

    // ---- Commands of the menus ------------------------------------------
    void mnuInputElementNo_Click();
    void mnuMagnification_Click();
    void mnuReverse_Click();
    void mnuMonochrome_Click();
    void mnuClipBoard_Click();
    void mnuStepSelect_Click();
    void mnuStepMax_Click(const char* maxViewKind);
    void mnuPicEnd_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Drawing { Picture, CurrentView, Drawer };

    void BuildMenus();
    // Form_Unload: zoom and pan back to the defaults, MaxViewKind empty,
    // the companions closed.
    void Unload();
    QAction* AddItem(QMenu* menu, const char* name, const char* caption, void (Pic::*command)());
    QAction* AddSeparator(QMenu* menu, const char* name);
    DrawStatus Redraw(Drawing what, ResultDrawer drawer = ResultDrawer::Mesh);
    void Paint(PictureCanvas& canvas, Drawing what, ResultDrawer drawer);
    DrawStatus PaintPicture(PictureCanvas& canvas);
    DrawStatus PaintCurrentView(PictureCanvas& canvas);
    void HideModeItems(const DisplayModeRow& mode);
    // The input box of the first or the last element drawn, and of the
    // magnification, as they would ask now.
    NumberQuestion ElementQuestion(bool first) const;
    NumberQuestion MagnificationQuestion() const;
    // The element number answered, rounded down; none for an empty answer.
    std::optional<int> AskElementNumber(bool first);
    void OpenCompanion(const std::function<QWidget*(Pic&)>& make, QPointer<QWidget>& window);
    // The same mode read again: the view replaced, what the user set kept.
    void KeepViewAndReload(ResultView loaded);
    // The files of the window: those of its view and the step list of its mode.
    bool ReadsFile(const std::string& path) const;

    ProgramData& Data;
    Platform& platform_;
    PicCompanions companions_;
    ResultView view_;
    std::string loadedBase_;
    ResultFrame frame_;
    PictureOptions options_;
    MeshView* area_ = nullptr;
    std::unique_ptr<DeferredMessage> message_;
    QMenu* popup_ = nullptr;
    ZoomMenu* zoom_ = nullptr;
    QAction* plotElementNo_ = nullptr;
    QAction* plotNodalNo_ = nullptr;
    QAction* reverse_ = nullptr;
    QAction* monochrome_ = nullptr;
    Drawing next_ = Drawing::Picture;
    ResultDrawer nextDrawer_ = ResultDrawer::Mesh;
    int drawings_ = 0;
    DrawStatus lastStatus_ = DrawStatus::Drawn;
    ResultDrawer drawn_ = ResultDrawer::Mesh;  // the drawer of the picture being painted
    DrawnHook drawnHook_;
    QPointer<QWidget> stepSelect_;
    QPointer<QWidget> maxList_;
    bool earlierRun_ = false;
};

