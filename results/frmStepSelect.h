// "解析ステップ": the step window of a result window, opened by its
// "表示ステップ選択".  It lists the steps of the window's loaded mode
// (StepList.h: the FEM schedule ".stp", or the CP section's ".csp" whose
// row k is ".cst" record k) and shows the chosen one, or plays them all.
//
//   - "O K": DisplayStep = the current row, the window closes, and the
//     per-step picture of the loaded mode is drawn at once (not the redraw
//     dispatcher, whatever MaxViewKind holds).  The current row starts on
//     the last step, so "O K" alone shows the last one.
//   - "全ステップ表示": the window hides and Timer1 (20 ms) draws steps 0 to
//     the last one, one a tick; after the last the window closes and
//     DisplayStep stays on it, so later redraws of the result window show
//     it.  A tick that falls due while a step is drawn is not queued: the
//     timer fires once when the drawing is over.  While hidden the result
//     window's "表示ステップ選択" shows it again with its list, and "O K"
//     then stops the animation and draws the step chosen.
//   - A step that cannot be framed (a mesh without extent) ends the
//     animation; the result window shows its message once, afterwards.
//   - A list that did not read whole shows the run-time-error report while
//     opening and lists the steps read; with none, "O K" only closes.
//
// The result window owns it (its child) and closes it when it closes, which
// stops the timer: no tick or "O K" draws into a closed window.  When the
// result window reads its files again the list is read again too
// (FollowReload), keeping the chosen row where the new list has it.  Its
// caption names the project: "解析ステップ - wall1".
#pragma once

#include "Pic.h"
#include "StepList.h"
#include "platform/FileStamps.h"

#include <QTimer>
#include <QWidget>

#include <string>

class Pic;
class Platform;
class QLabel;
class QPushButton;
class ReadOnlyTable;

class frmStepSelect : public QWidget, public PicCompanion {
public:
    static constexpr int TimerInterval = 20;  // ms
    static constexpr int RowHeight = 20;      // 300 twips
    static constexpr int ColumnWidths[7] = {53, 80, 80, 40, 40, 40, 40};  // 800, 1200, 1200, 600 twips

    frmStepSelect(Pic& owner, Platform& platform);

    const StepList& Steps() const { return steps_; }
    ReadOnlyTable* Grid() const { return grid_; }
    QTimer& Timer1() { return timer_; }
    bool Animating() const { return timer_.isActive(); }
    // The rows listed: the steps read.
    int RowCount() const { return steps_.StepsRead; }
    // The text of a cell of row s (step s), column 0..6.
    std::string CellText(int s, int column) const;

    // ---- PicCompanion ------------------------------------------------------
    void FollowReload() override;
    bool FilesChanged() const override { return stamps_.Changed(); }

    void cndOK_Click();
    void CmdAll_Click();
    void Timer1_Timer();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Reads the list of the owner's mode and shows it, the current row on
    // `row` when the list has it, else on the last step.
    void ReadList(int row);

    Pic& owner_;
    Platform& platform_;
    StepList steps_;
    FileStamps stamps_;
    QLabel* label_ = nullptr;
    ReadOnlyTable* grid_ = nullptr;
    QTimer timer_;
    bool ticking_ = false;
};

// The plain number text of a step list cell: a blank before a number that is
// not negative, no zero before the point, no trailing zeros (" 5", " .5").
std::string StepCellNumber(double value);
// The age column: days rounded as FormatRight(days, "#0.00", 5) shows
// them, then as a plain number (1.00 -> " 1", 0.50 -> " .5").
std::string StepAgeText(double days);
