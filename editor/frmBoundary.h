// The mesh window: the finite-element mesh on which the user drags rubber
// bands to select nodes or elements, and gives them values through the
// dialogs of its pop-up menu.  One window serves every input mode; the mode
// is taken from InputMode when the window loads and kept for its whole stay
// (editor/BoundaryModes.h says what a mode holds, frmBoundaryModes.cpp
// holds the modes).
//
// A left press redraws and starts a band; the release runs the mode's checks
// and marks the selection: yellow discs on the nodes, the element sides four
// pixels wide.  The marks are drawn again at every redraw (resize,
// activation), so the selection a dialog's OK will use is always visible; a
// new band or a click without a drag clears it.
//
// Closing the window (by "終了" or the close box) closes the dialogs it
// opened first, so no later OK lands on a selection that is gone; each asks
// about values typed in it and not applied.  What the stay gave in a mode
// with input is held until "終了" stores it: the close box asks before it
// drops it (platform/InputWindow.h), and "はい" puts memory back as the
// window found it.
#pragma once

#include "BoundaryModes.h"
#include "editor/ModelWorkFiles.h"
#include "platform/WindowRegistry.h"
#include "project/InputArrays.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class DeferredMessage;
class MeshView;
class Platform;
class QAction;
class QMenu;
class WindowRegistry;
class ZoomMenu;
struct BandEvent;
struct ProgramData;

class frmBoundary : public QMainWindow {
public:
    // Form_Load: the selection allocated afresh and the mode's work file read
    // back (BeginMeshInput).  A work file that does not fit the mesh is
    // named in a message and not read.  InputMode must be a mode of the table.
    frmBoundary(ProgramData& Data, Platform& platform, WindowRegistry& windows, QWidget* parent = nullptr);
    ~frmBoundary() override;

    const BoundaryMode& Mode() const { return *mode_; }
    MeshView* View() const { return view_; }
    ProgramData& Data() const { return data_; }
    Platform& Desktop() const { return platform_; }

    // ---- Commands of the menu bar -----------------------------------------
    void MeshEnd_Click();
    void mnuHelp_Click();

    // ---- Commands of the pop-up groups -------------------------------------
    void mnuInitialTemp_Click();
    void mnuLift_Click();
    void mnuMaterial_Click();
    void mnuFix_Click();
    void mnuStressMaterial_Click();
    // "ＣＰ法解析領域選択": cuts the section out and closes the window.
    void mnuCPMMeshSelect_Click();
    // The four "入力値の確認と修正": the file is written first while the
    // mode's edited flag is 1, then handed to the spreadsheet.
    void mnuInitialTempEdit_Click();
    void mnuLiftEdit1_Click();
    void mnuLiftEdit2_Click();
    void mnuMaterialEdit_Click();

    // The CP section of the selection cut out into ".cm", ".csp" and ".cdt"
    // (CreateCPMMesh), the selection then cleared.  A refusal is shown once
    // and leaves the files, the selection and the window as they were, so
    // that another band can be tried; ThermalRunFirst when no band can be
    // cut before the thermal run is made (anew), which the refusal said, so
    // that "終了" still leaves the window.
    // A file that cannot be read or written raises its run-time error for
    // the command's trap, the selection and the window left as they were.
    enum class SectionCut { Written, Refused, ThermalRunFirst };
    SectionCut CutCPSection();

    // The pop-up for the mode, as a right click shows it (built anew each time).
    QMenu* BuildPopup();

    // Opens (or brings forward) a dialog of this window through the window
    // registry; closing the window closes it, and the dialogs named in
    // `opensToo` that it may open itself.
    QWidget* OpenDialog(WindowName name, const std::function<QWidget*()>& load,
                        std::initializer_list<const char*> opensToo = {});

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The row of a mode word (exact, case-sensitive) in the window's table, or null.
    static const BoundaryMode* FindMode(std::string_view word);
    void Redraw();
    void BandStarted(double x, double y);
    void BandFinished(const BandEvent& band);
    void OpenInSpreadsheet(int edited, const char* extension, const std::function<void()>& save);
    // False when a dialog stays open (its user kept what is typed in it).
    bool CloseDialogs();
    void TellUnreadWorkFile(WorkFileState state);

    ProgramData& data_;
    Platform& platform_;
    WindowRegistry& windows_;
    const BoundaryMode* mode_;
    MeshView* view_ = nullptr;
    std::unique_ptr<DeferredMessage> message_;
    ZoomMenu* zoom_ = nullptr;
    QMenu* mnuPopup = nullptr;
    QAction* PlotElementNo = nullptr;
    QAction* PlotNodalNo = nullptr;
    std::vector<std::string> dialogs_;  // names of the dialogs to close with the window
    InputArrays opened_;                // the mode's input as the window found it, or as last stored
};
