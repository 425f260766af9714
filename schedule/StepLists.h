// The two read-only lists of the thermal work flow: the step list
// "解析ステップ" (frmStepList), shown after every build of the step table,
// and the temperature-rise list "断熱温度上昇量" (frmTempRiseList).  Their
// "O K" confirms the stage and enables the next menu item.  Both show
// StepCount + 1 rows and read their cells from the data block as they are
// painted, so a table of 10000 steps opens at once.
#pragma once

#include "TimeStep.h"

#include <QWidget>

#include <optional>

class Platform;
class QPushButton;
class ReadOnlyTable;
class WindowRegistry;
struct ProgramData;

class frmStepList : public QWidget {
public:
    // Shows `built`, or else the table in memory (Form_Load).
    frmStepList(ProgramData& Data, Platform& platform, WindowRegistry& windows, QWidget* parent = nullptr,
                std::optional<BuiltStepTable> built = {});

    // Fills the list from the step table in memory.  When the table is not
    // whole the message is shown, the list stays empty and "O K" is disabled.
    void Form_Load();
    // Shows a table just built and not yet in use: nothing of it is in
    // memory or in the files before "O K".
    void ShowBuilt(BuiltStepTable table);
    // Puts the table shown into use (UseTimeStep writes ".wk4" and ".wk5"),
    // disables the later thermal items and enables "外気温", closes the
    // time-step window (which writes the end date), its manual table and
    // the list.
    void cndOK_Click();
    // Closed any other way (Esc, its close box) the list confirms nothing
    // and the table it showed is gone: the schedule, its files and the
    // menus are as they were, and the window the table was built in takes
    // the focus back, as the list says under its table (ReturnNote).
    static constexpr const char* ReturnNote =
        "「O K」で解析ステップを確定します。閉じると（Esc）、確定せずに「解析ステップの設定」に戻ります。";

    ReadOnlyTable* Grid() const { return MSFlexGrid1; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ProgramData& data_;
    Platform& platform_;
    WindowRegistry& windows_;
    // Fills the grid with steps 0..count of those hours and dates.
    void Fill(int count, const Array<double>& hours, const Array<DateTime>& dates);

    ReadOnlyTable* MSFlexGrid1;
    QPushButton* cndOK;
    bool confirmed_ = false;
    std::optional<BuiltStepTable> built_;  // the table shown, not yet in use
};

class frmTempRiseList : public QWidget {
public:
    frmTempRiseList(ProgramData& Data, Platform& platform, QWidget* parent = nullptr);

    void Form_Load();
    // Enables "温度解析デ－タの保存" and closes the list.
    void cmdOK_Click();

    ReadOnlyTable* Grid() const { return MSFlexGrid1; }

private:
    ProgramData& data_;
    Platform& platform_;
    ReadOnlyTable* MSFlexGrid1;
    QPushButton* cmdOK;
};

// The step table in memory covers steps 0..StepCount: hours and dates.
bool StepTableInMemory(const ProgramData& Data);
