#include "GridEdit.h"

#include "ErrorTraps.h"
#include "Platform.h"
#include "TextIO.h"
#include "TypedNumber.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionHeader>

#include <algorithm>
#include <cmath>

namespace {

// Tab or Shift+Tab without Ctrl or Alt (Ctrl+Tab turns a window's pages).
bool IsCellMoveKey(const QKeyEvent* event) {
    return (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

bool IsBackward(const QKeyEvent* event) {
    return event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
}

}  // namespace

// The floating box: its keys and its loss of focus belong to the grid.
class GridEditBox : public QLineEdit {
public:
    GridEditBox(GridEdit& grid, QWidget* parent) : QLineEdit(parent), grid_(grid) {}

protected:
    // Tab and Shift+Tab reach the box as keys, not as a move of the focus.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::KeyPress && IsCellMoveKey(static_cast<QKeyEvent*>(event))) {
            grid_.DoEditBoxKeyDown(static_cast<QKeyEvent*>(event));
            return true;
        }
        return QLineEdit::event(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (!grid_.DoEditBoxKeyDown(event)) QLineEdit::keyPressEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        // Another window coming forward (a message box, a pop-up menu) is
        // not the user leaving the cell.
        if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
            grid_.EditBoxLostFocus();
    }

private:
    GridEdit& grid_;
};

namespace {

// The corner over the fixed column shows that column's title like a header.
class CornerTitle : public QObject {
public:
    CornerTitle(QAbstractButton* corner, QString title) : QObject(corner), title_(std::move(title)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        auto* corner = static_cast<QAbstractButton*>(watched);
        QStyleOptionHeader option;
        option.initFrom(corner);
        // The corner button is disabled (it would select the whole grid);
        // its title reads like the other headers all the same.
        option.state |= QStyle::State_Enabled;
        option.palette.setCurrentColorGroup(QPalette::Active);
        option.rect = corner->rect();
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.text = title_;
        option.textAlignment = Qt::AlignCenter;
        QPainter painter(corner);
        corner->style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
        return true;
    }

private:
    QString title_;
};

}  // namespace

GridEdit::GridEdit(Platform& platform, QWidget* parent) : QTableWidget(parent), platform_(platform) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setWordWrap(false);
    setAttribute(Qt::WA_InputMethodEnabled);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    SetRowHeightTwips(300);

    txtForEdit_ = new GridEditBox(*this, viewport());
    txtForEdit_->setObjectName("txtForEdit");
    txtForEdit_->setFrame(false);
    txtForEdit_->setAlignment(Qt::AlignCenter);
    txtForEdit_->hide();
}

int ColumnHeadWidth(const QHeaderView* header, int column) {
    int width = header->sectionSizeHint(column);
    if (header->highlightSections() && header->model()) {
        const QString title = header->model()->headerData(column, header->orientation(), Qt::DisplayRole).toString();
        QFont bold = header->font();
        bold.setBold(true);
        width += std::max(0, QFontMetrics(bold).horizontalAdvance(title) - header->fontMetrics().horizontalAdvance(title));
    }
    return width;
}

int GridEdit::TwipsToPixels(const QWidget* widget, int twips) {
    return (twips * widget->logicalDpiX() + 720) / 1440;
}

void GridEdit::SetColumnRule(int column, ColumnRule rule) { rules_[column] = std::move(rule); }

std::vector<int> GridEdit::EditableColumns() const {
    std::vector<int> columns;
    for (const auto& [column, rule] : rules_) columns.push_back(column);
    return columns;
}

std::optional<NumberBoxDeclaration> GridEdit::DeclaredCell(int row, int column) const {
    const auto rule = rules_.find(column);
    if (rule == rules_.end() || !rule->second.Declared) return std::nullopt;
    return rule->second.Declared(row);
}

void GridEdit::SetShape(int rows, const QStringList& columnTitles, const QString& fixedColumnTitle) {
    clear();
    edited_ = false;
    setColumnCount(static_cast<int>(columnTitles.size()));
    setRowCount(rows);
    setHorizontalHeaderLabels(columnTitles);
    delete cornerTitle_;
    cornerTitle_ = nullptr;
    if (auto* corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        cornerTitle_ = new CornerTitle(corner, fixedColumnTitle);
        corner->installEventFilter(cornerTitle_);
    }
    verticalHeader()->setMinimumWidth(fontMetrics().horizontalAdvance(fixedColumnTitle) + 12);
    fixedColumnTitle_ = fixedColumnTitle;
}

std::string GridEdit::CellName(int row, int column) const {
    // The name the column's refusal of a text without a number gives the
    // cell, "材齢 1 日の補正係数" of "材齢 1 日の補正係数は数値で入力してください。".
    if (const auto rule = rules_.find(column); rule != rules_.end()) {
        const ColumnRule& r = rule->second;
        if (r.Declared) return r.Declared(row).Name;
        const std::string notANumber = r.NonNumberMessageOf ? r.NonNumberMessageOf(row) : r.NonNumberMessage;
        const std::string tail = NotANumberText("");
        if (notANumber.size() > tail.size() && notANumber.ends_with(tail))
            return notANumber.substr(0, notANumber.size() - tail.size());
    }
    // Else by the titles of its row and column.
    const auto title = [](const QTableWidgetItem* item) { return item ? item->text().trimmed() : QString(); };
    QString rowTitle = title(verticalHeaderItem(row));
    // A bare number names the row only under the fixed column's title ("材齢（日） 3").
    bool bare = false;
    rowTitle.toInt(&bare);
    if (bare || rowTitle.isEmpty()) rowTitle = (fixedColumnTitle_.trimmed() + u' ' + rowTitle).trimmed();
    return (rowTitle + QStringLiteral(" の") + title(horizontalHeaderItem(column))).toStdString();
}

void GridEdit::SetRowTitles(const QStringList& titles) { setVerticalHeaderLabels(titles); }

void GridEdit::SetCellText(int row, int column, const QString& text) {
    QTableWidgetItem* cell = item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem(text);
        cell->setTextAlignment(Qt::AlignCenter);
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(row, column, cell);
    } else {
        cell->setText(text);
    }
}

QString GridEdit::CellText(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

void GridEdit::SetRowHeightTwips(int twips) {
    const int height = std::max(TwipsToPixels(this, twips), fontMetrics().height() + 4);
    verticalHeader()->setMinimumSectionSize(height);
    verticalHeader()->setDefaultSectionSize(height);
}

void GridEdit::SetColumnWidthTwips(int column, int twips) {
    const int width = TwipsToPixels(this, twips);
    if (column < 0) {
        verticalHeader()->setMinimumWidth(std::max(verticalHeader()->minimumWidth(), width));
        return;
    }
    const QFontMetrics metrics = fontMetrics();
    const QTableWidgetItem* title = horizontalHeaderItem(column);
    int needed = title ? metrics.horizontalAdvance(title->text()) : 0;
    // Cells of one column hold texts of one kind: the first rows and the
    // last one show how wide they get, without a pass over every row.
    const int sampled = std::min(rowCount(), 200);
    for (int row = 0; row < sampled; ++row) needed = std::max(needed, metrics.horizontalAdvance(CellText(row, column)));
    if (rowCount() > 0) needed = std::max(needed, metrics.horizontalAdvance(CellText(rowCount() - 1, column)));
    setColumnWidth(column, std::max({width, needed + 12, ColumnHeadWidth(horizontalHeader(), column)}));
}

QSize GridEdit::ContentSize() const {
    int width = std::max(verticalHeader()->minimumWidth(), verticalHeader()->sizeHint().width());
    for (int c = 0; c < columnCount(); ++c) width += columnWidth(c);
    const int height = horizontalHeader()->sizeHint().height() + rowCount() * verticalHeader()->defaultSectionSize();
    return {width + 2 * frameWidth(), height + 2 * frameWidth()};
}

void GridEdit::ShowEditBox(char32_t character) {
    const QModelIndex cell = currentIndex();
    if (!cell.isValid()) return;
    QString text;
    bool caretAtStart = false;
    switch (character) {
    case U'\r': text = CellText(cell.row(), cell.column()); break;
    case U'\b': break;
    case U' ':
        text = CellText(cell.row(), cell.column());
        caretAtStart = true;
        break;
    default:
        if (character < 32) return;
        text = QString::fromUcs4(&character, 1);
        break;
    }
    scrollTo(cell);
    const QRect rect = visualRect(cell);
    txtForEdit_->setGeometry(rect.left() + 1, rect.top() + 1, rect.width() - 2, rect.height() - 1);
    txtForEdit_->setText(text);
    txtForEdit_->setCursorPosition(caretAtStart ? 0 : static_cast<int>(text.size()));
    txtForEdit_->show();
    txtForEdit_->raise();
    editRow_ = cell.row();
    editCol_ = cell.column();
    editing_ = true;
    txtForEdit_->setFocus(Qt::OtherFocusReason);
}

bool GridEdit::event(QEvent* event) {
    // Before QWidget takes Tab to move the focus to the next control.
    if (event->type() == QEvent::KeyPress && IsCellMoveKey(static_cast<QKeyEvent*>(event))) {
        MoveToEditableCell(!IsBackward(static_cast<QKeyEvent*>(event)));
        return true;
    }
    return QTableWidget::event(event);
}

void GridEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete) {
        ShowEditBox(U'\b');
        return;
    }
    if (event->key() == Qt::Key_F2) {
        ShowEditBox(U'\r');
        return;
    }
    const QString text = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!text.isEmpty() && !command) {
        const char32_t character = text.toUcs4().value(0);
        if (character == U'\r' || character == U'\b' || character >= 32) {
            if (keyPressColumn_ >= 0 && keyPressColumn_ < columnCount() && currentRow() >= 0)
                setCurrentCell(currentRow(), keyPressColumn_);
            ShowEditBox(character);
            return;
        }
    }
    QTableWidget::keyPressEvent(event);
}

// A character composed by an input method starts an edit as a typed one
// does, and the composition goes on in the box.
void GridEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (!editing_ && (!event->commitString().isEmpty() || !event->preeditString().isEmpty())) {
        ShowEditBox(U'\b');
        if (editing_) {
            QCoreApplication::sendEvent(txtForEdit_, event);
            return;
        }
    }
    QTableWidget::inputMethodEvent(event);
}

void GridEdit::scrollContentsBy(int dx, int dy) {
    QTableWidget::scrollContentsBy(dx, dy);
    if (editing_) LeaveEditBox();
}

bool GridEdit::DoEditBoxKeyDown(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape: CancelEdit(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: LeaveEditBox(); return true;
    case Qt::Key_Up:
        if (LeaveEditBox()) MoveRow(-1);
        return true;
    case Qt::Key_Down:
        if (LeaveEditBox()) MoveRow(+1);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (!IsCellMoveKey(event)) return false;
        if (LeaveEditBox()) MoveToEditableCell(!IsBackward(event));
        return true;
    default: return false;
    }
}

void GridEdit::CancelEdit() {
    if (!editing_ && txtForEdit_->isHidden()) return;
    // Hidden before the grid takes the focus, so nothing is committed.
    editing_ = false;
    txtForEdit_->hide();
    setFocus(Qt::OtherFocusReason);
}

void GridEdit::EditBoxLostFocus() {
    if (!editing_) return;
    editing_ = false;
    // The focus has gone to a button being pressed: a text it refuses is left
    // to the button, told when an OK asks for the edit to finish (after the
    // click, not inside the press) and dropped by a Cancel without a word.
    Commit(/*tell=*/!qobject_cast<QAbstractButton*>(QApplication::focusWidget()));
}

bool GridEdit::LeaveEditBox() {
    // The commit follows the move of the focus, as when the user clicks
    // elsewhere; it must not wait for a focus event, which an inactive
    // window never gets.
    const bool wasEditing = editing_;
    editing_ = false;
    setFocus(Qt::OtherFocusReason);
    return !wasEditing || Commit();
}

void GridEdit::ReopenEditBox() {
    editing_ = true;
    txtForEdit_->setFocus(Qt::OtherFocusReason);
    txtForEdit_->selectAll();
}

bool GridEdit::FinishEdit() {
    if (!editing_) return true;
    editing_ = false;
    if (txtForEdit_->hasFocus()) setFocus(Qt::OtherFocusReason);
    return Commit();
}

bool GridEdit::HoldsEdits() const {
    if (edited_) return true;
    // Letters would be refused, not kept: only a number counts as typed.
    return editing_ && txtForEdit_->text() != CellText(editRow_, editCol_) && TypedNumber(txtForEdit_->text()).has_value();
}

bool GridEdit::Commit(bool tell) {
    if (txtForEdit_->isHidden()) return true;
    const auto rule = rules_.find(editCol_);
    if (rule == rules_.end()) {
        platform_.MsgBox(ReadOnlyMessage, MsgIcon::Critical);
        return false;
    }
    const std::optional<double> typed = TypedNumber(txtForEdit_->text());
    const ColumnRule& r = rule->second;
    const std::optional<NumberBoxDeclaration> declared =
        r.Declared ? std::optional(r.Declared(editRow_)) : std::nullopt;
    if (!typed && (r.NonNumberMessageOf || !r.NonNumberMessage.empty() || declared)) {
        if (tell) {
            const std::string refusal = r.NonNumberMessageOf       ? r.NonNumberMessageOf(editRow_)
                                        : !r.NonNumberMessage.empty() ? r.NonNumberMessage
                                                                      : NotANumberText(declared->Name);
            platform_.MsgBox(refusal, r.NonNumberIcon);
        }
        ReopenEditBox();
        return false;
    }
    bool refused = false;
    const auto refuse = [&](const std::string& refusal) {
        if (tell) platform_.MsgBox(refusal, r.NonNumberIcon);
        ReopenEditBox();
        refused = true;
    };
    const bool stored = RunWithRunTimeErrorTrap(platform_, [&] {
        // A number beyond a double has no text in the column's format: the
        // column's range refuses it, or else the range of a number.
        if (typed && !std::isfinite(*typed))
            return refuse(declared ? declared->RefusalOf(*typed)
                                   : InRangeText(CellName(editRow_, editCol_), GeneralNumberRange()));
        const QString shown = r.Format(typed.value_or(0));
        const double value = LeadingNumber(shown.toStdString());
        if (declared && !declared->Range.Holds(value)) return refuse(declared->RefusalOf(value));
        edited_ = edited_ || shown != CellText(editRow_, editCol_);
        SetCellText(editRow_, editCol_, shown);
        txtForEdit_->hide();
        r.Store(editRow_, value);
    });
    return stored && !refused;
}

void GridEdit::MoveRow(int step) {
    const int row = currentRow() + step;
    if (row < 0 || row >= rowCount()) return;
    setCurrentCell(row, currentColumn());
    scrollTo(currentIndex());
}

void GridEdit::MoveToEditableCell(bool forward) {
    const int columns = columnCount();
    if (columns == 0 || rowCount() == 0) return;
    const int step = forward ? 1 : -1;
    const int last = rowCount() * columns - 1;
    const int from = std::max(currentRow(), 0) * columns + std::max(currentColumn(), 0);
    for (int cell = from + step; cell >= 0 && cell <= last; cell += step) {
        if (!IsEditableColumn(cell % columns)) continue;
        setCurrentCell(cell / columns, cell % columns);
        scrollTo(currentIndex());
        return;
    }
}

// ---- TypedCellsGuard --------------------------------------------------------------

TypedCellsGuard::TypedCellsGuard(QWidget* window, Platform& platform, std::vector<GridEdit*> grids, std::string ok,
                                 std::function<void()> drop, std::string name)
    : InputWindow(window, platform, std::move(ok), {}, std::move(name)), grids_(std::move(grids)) {
    SetInput({.Held = [this] { return std::any_of(grids_.begin(), grids_.end(),
                                                  [](const GridEdit* grid) { return grid->HoldsEdits(); }); },
              .Drop = std::move(drop)});
}

void TypedCellsGuard::TakeInput() {
    // A dropped cell being typed goes with the rest; one taken was finished.
    for (GridEdit* grid : grids_) {
        grid->CancelEdit();
        grid->ForgetEdits();
    }
}

TypedCellsGuard* TypedCellsGuard::Of(const QWidget* window) {
    return dynamic_cast<TypedCellsGuard*>(InputWindow::Of(window));
}
