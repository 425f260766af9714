// The time-step window "解析ステップの設定" (frmStep): the placing dates of
// up to ten lifts, the analysis end date, and the five ways to build the step
// table (three preset schemes, the manual table frmTimeStepCreate and the
// composite model's 0.24-h steps).  Every build shows its table in the step
// list, whose "O K" alone puts it into use; the end date is kept in ".wk9"
// whenever the window closes.  A date being typed is asked about before it
// goes (platform/InputWindow.h), and the window's closing closes its manual
// table and step list.
#pragma once

#include "platform/Array.h"
#include "platform/FieldRange.h"

#include <QWidget>

#include <array>
#include <string>

class Platform;
class DateBox;
class QLabel;
class QPushButton;
class WindowRegistry;
class DateTime;
struct ProgramData;

class frmStep : public QWidget {
public:
    frmStep(ProgramData& Data, Platform& platform, WindowRegistry& windows, QWidget* parent = nullptr);

    void cmdAuto_Click(int Index);
    void cmdManual_Click();
    void Command1_Click();
    void cmdCancel_Click() { close(); }
    void mnuHelp_Click();

    // Builds the table of the scheme with those increments and shows it in
    // the step list; nothing is in use, in memory, in the files or in the
    // menus, before the list's "O K" (the manual table's "O K" ends here).
    void BuildStepTable(int pattern, const Array<double>& intervals);

    DateTime EndDate() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    // The refusal of an end date not after the last placing (and of lifts
    // without dates); raises with the message.
    void CheckEndDate() const;

    ProgramData& data_;
    Platform& platform_;
    WindowRegistry& windows_;
    std::array<QLabel*, 11> lblLiftNo{};  // 1..10
    std::array<QLabel*, 11> lblData{};
    DateBox* DTPicker1;
    std::array<QPushButton*, 3> cmdAuto{};
    std::array<QLabel*, 3> lblMaxInterval{};
    QPushButton* cmdManual;
    QPushButton* Command1;
    QPushButton* cmdCancel;
};

// The manual increment table "タイムステップのマニュアル設定": 24 rows of
// increments in hours, showing those held; a typed key edits column 1 of the
// current row, and the commit shows one decimal.  "O K" builds with what the
// rows show and stays open under the step list, whose "O K" stores them in
// StepInterval; closed any other way with rows typed, the table asks first
// and leaves StepInterval as it was.
class GridEdit;
class TypedCellsGuard;

class frmTimeStepCreate : public QWidget {
public:
    frmTimeStepCreate(ProgramData& Data, Platform& platform, WindowRegistry& windows, QWidget* parent = nullptr);

    static constexpr const char* StepWindowClosedMessage =
        "「解析ステップの設定」の画面が閉じられています。\r"
        "「解析ステップ」で開いてから、もう一度「O K」を押してください。";
    // The refusal of letters in the increment of a step (1..24).
    // The increment a cell holds, in its one decimal: 0.1 h to the longest
    // analysis; beyond it refused by the row's name and the range.
    static FieldRange IncrementRange();
    static std::string OutOfRangeMessage(int step);
    static std::string NotANumberMessage(int step);

    // Builds with the time-step window's end date and the increments shown;
    // a refusal leaves the table open as typed.
    void cmdOK_Click();

    GridEdit* Grid() const { return MSFlexGrid1; }

private:
    ProgramData& data_;
    Platform& platform_;
    WindowRegistry& windows_;
    GridEdit* MSFlexGrid1;
    QPushButton* cmdOK;
    TypedCellsGuard* guard_;
};

// The lift count as the step window takes it: the largest element lift.
int StepWindowLiftCount(const ProgramData& Data);
