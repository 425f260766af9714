// A table of numbers edited through one text box floated over the current
// cell, as every table window of the program edits its grid.
//
// The grid has one fixed header row (the horizontal header) and one fixed
// column (the vertical header, whose title stands in the corner); rows and
// columns below count the data cells from 0.  The grid itself never edits:
//   - typing a character starts an edit holding that character; Enter or F2
//     starts one holding the cell's text (caret at the end), a blank one
//     holding the cell's text with the caret at the start; Delete or
//     Backspace starts an empty one; other control characters do nothing;
//   - in the box, Enter commits, Esc cancels, Up and Down commit and move one
//     row (staying put at the first and last row); other keys edit the text;
//   - Tab and Shift+Tab, on the grid or in the box (which commits first),
//     move to the next and previous editable cell, row by row, as in a
//     spreadsheet; they stay put at the first and last one, so the focus
//     never leaves the grid by them (Ctrl+Tab is left to the window);
//   - leaving the box any other way (a click elsewhere, scrolling the grid)
//     commits too; switching to another window does not.
// A commit reads the text by the grammar of a typed number
// (platform/TypedNumber.h: "２０" is 20; "12abc", "10²", empty: none, 0) and
// applies the column's rule: the cell shows the number in the column's
// format, the box hides, and the window stores the number read back from
// the shown text, so the stored value is the displayed one.  A column whose
// rule has a NonNumberMessage (or one naming the row, NonNumberMessageOf,
// or a declaration of its cells, Declared) refuses a text without a number
// instead: the
// message, the cell keeps its text and the box stays open with the focus,
// to be corrected or abandoned with Esc.  Every later attempt to end that
// edit (Enter, a click elsewhere, the window's OK through FinishEdit) checks
// the text again and tells the message again, once per attempt: a refused
// box never makes OK do nothing silently.  A number beyond the range its
// cells declare is handled alike, and so is a number beyond a double
// ("1e309"), which no format shows: refused by the declared range, or else
// as beyond the range of a number, the cell named as its declaration or its
// refusal of a text without a number names it ("材齢 1 日の補正係数は…"), or
// by its row and column titles.  A click on a button leaves the
// telling to the button (OK finishes the edit; Cancel drops it quietly).
// A column without a rule refuses with ReadOnlyMessage and keeps the box
// open.
//
// A window whose typing always edits one column (a table with a single
// column of input) names it with SetKeyPressColumn: a typed character
// (Enter and Backspace too) moves to that column of the current row first;
// F2, Delete and the input method start in the current column.
//
// A window of grids asks before it drops typed cells (TypedCellsGuard).
#pragma once

#include <QString>
#include <QTableWidget>

#include "InputWindow.h"
#include "NumberBox.h"
#include "RunTime.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Platform;
class QHeaderView;
class QLineEdit;

// The width the head of `column` needs to show its title whole: the
// header's own measure of it, in bold where the header draws the current
// column's head so.  A column given a narrower width in twips takes this.
int ColumnHeadWidth(const QHeaderView* header, int column);

class GridEdit : public QTableWidget {
public:
    static constexpr const char* ReadOnlyMessage = "この欄は、デ－タの入力や変更はできません。";

    struct ColumnRule {
        std::function<QString(double)> Format{};          // the cell text of a committed number
        std::function<void(int row, double value)> Store{};  // the window's table entry
        std::string NonNumberMessage{};                       // empty: a text without a number is 0
        MsgIcon NonNumberIcon = MsgIcon::Exclamation;
        // The refusal naming the row (a data row from 0); when set, it is
        // told in place of NonNumberMessage.
        std::function<std::string(int row)> NonNumberMessageOf{};
        // The cell of a row as a box declares itself (NumberBox.h): the name
        // its refusals give it and the range of what it holds, the range of
        // the quantity its file's reader holds the field to.  A number the
        // range does not hold, as the cell would show and store it (one
        // beyond a double included), is refused by the declaration's
        // RefusalOf, told and kept in the open box like a text without a
        // number; a text without a number, when the rule words no refusal
        // of its own above, by NotANumberText(name).
        std::function<NumberBoxDeclaration(int row)> Declared{};
    };

    explicit GridEdit(Platform& platform, QWidget* parent = nullptr);

    // Makes a column editable.
    void SetColumnRule(int column, ColumnRule rule);
    // The columns made editable, and the declaration of a cell of one;
    // none for a cell whose column declares nothing.
    std::vector<int> EditableColumns() const;
    std::optional<NumberBoxDeclaration> DeclaredCell(int row, int column) const;
    // The column that typed characters edit; -1 (as made): the current one.
    void SetKeyPressColumn(int column) { keyPressColumn_ = column; }

    // The grid's shape: data rows and columns, the header row's titles, the
    // title of the fixed column.  Every cell starts empty and centred.
    void SetShape(int rows, const QStringList& columnTitles, const QString& fixedColumnTitle);
    // Texts of the fixed column, one per data row.
    void SetRowTitles(const QStringList& titles);
    void SetCellText(int row, int column, const QString& text);
    QString CellText(int row, int column) const;

    // Sizes in twips (1/1440 inch), widened where a title or the cells'
    // text would not fit (set the texts first).
    void SetRowHeightTwips(int twips);
    void SetColumnWidthTwips(int column, int twips);  // -1: the fixed column
    // Headers and every cell, without scroll bars.
    QSize ContentSize() const;

    // The text box "txtForEdit" and the cell it edits.
    QLineEdit* EditBox() const { return txtForEdit_; }
    int EditRow() const { return editRow_; }
    int EditCol() const { return editCol_; }
    bool IsEditing() const { return editing_; }

    // Starts an edit of the current cell as if `character` (a Unicode code
    // point) had been typed on the grid.
    void ShowEditBox(char32_t character);

    // Ends an edit in progress as leaving the box does (nothing when none
    // is); false when its column refused it or its number did not read.
    // Windows call it before they save, so that no typed value is lost.
    bool FinishEdit();
    // Ends an edit in progress as Esc in the box does: nothing committed.
    void CancelEdit();

    // A commit changed a cell's text since the shape was set or the edits
    // were forgotten, or the box holds a number not yet committed.
    bool HoldsEdits() const;
    void ForgetEdits() { edited_ = false; }

    static int TwipsToPixels(const QWidget* widget, int twips);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend class GridEditBox;

    bool DoEditBoxKeyDown(QKeyEvent* event);  // false: ordinary text editing
    void EditBoxLostFocus();
    bool LeaveEditBox();  // focus back to the grid, then the commit; false when refused
    void ReopenEditBox();  // after a refusal: the box keeps its text and takes the focus
    bool Commit(bool tell = true);  // tell: a text without a number is told, not only refused
    void MoveRow(int step);
    void MoveToEditableCell(bool forward);
    bool IsEditableColumn(int column) const { return rules_.count(column) > 0 || column == keyPressColumn_; }
    // The cell as a message names it: "Step. 3 の時間増分".
    std::string CellName(int row, int column) const;

    Platform& platform_;
    QLineEdit* txtForEdit_;
    QObject* cornerTitle_ = nullptr;  // paints the fixed column's title
    QString fixedColumnTitle_;
    std::map<int, ColumnRule> rules_;
    int editRow_ = -1;
    int editCol_ = -1;
    int keyPressColumn_ = -1;
    bool editing_ = false;  // the box is open and has not been left yet
    bool edited_ = false;   // a commit changed a cell's text
};

// The grids of a window hold their typed cells until its OK takes them: the
// window's input (platform/InputWindow.h).  Every other way out (Esc, the
// close box, Cancel, the program's end) asks first while they hold any:
// "いいえ" keeps the window open as it was typed; "はい" runs `drop`, which
// puts back in memory what the window loaded, so that nothing dropped stays
// to be shown or used, and the window closes.  A window whose OK alone takes
// the cells into memory has no `drop`.
class TypedCellsGuard : public InputWindow {
public:
    // `ok`: the caption of the window's OK; `name`: the window as the
    // question names it, when not by its caption.
    TypedCellsGuard(QWidget* window, Platform& platform, std::vector<GridEdit*> grids, std::string ok,
                    std::function<void()> drop, std::string name = {});

    bool Held() const { return HoldsInput(); }

    // The guard of a window of grids, or null.
    static TypedCellsGuard* Of(const QWidget* window);

protected:
    void TakeInput() override;

private:
    std::vector<GridEdit*> grids_;
};
