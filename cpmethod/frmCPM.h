// The CP mesh window "強度設定": the CP section drawn as a mesh, elements
// marked with rubber bands and given their concrete through the pop-up item
// "強度設定" (frmStrength), and "終了", which writes the CP input deck
// ".cpm" and closes.  The window keeps nothing of its own: the section and
// its strengths live in the data block.  Modeless.
#pragma once

#include "project/InputArrays.h"

#include <QWidget>

#include <memory>

class DeferredMessage;
class MeshView;
class Platform;
class QAction;
class QMenu;
class WindowRegistry;
struct ProgramData;

class frmCPM : public QWidget {
public:
    frmCPM(ProgramData& Data, Platform& platform, WindowRegistry& windows, QWidget* parent = nullptr);
    ~frmCPM() override;

    void mnuStrength_Click();
    void mnuHelp_Click();
    void MeshEnd_Click();

    MeshView* View() const { return view_; }
    QMenu* Popup() const { return mnuPopup; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    // Closes the strength dialog, which asks about what is typed in it;
    // false when the user keeps it.
    bool CloseStrengthDialog();
    void DrawElementMesh();

    ProgramData& data_;
    Platform& platform_;
    WindowRegistry& windows_;
    MeshView* view_;
    std::unique_ptr<DeferredMessage> message_;
    QAction* PlotElementNo;
    QAction* PlotNodalNo;
    QMenu* mnuPopup;
    QAction* mnuStrength;
    InputArrays opened_;  // the strengths as the window found them, or as last written
};
