/*
 * Shows a table whose cell texts come from a callback, so nothing is stored per cell. SetTable
 * replaces titles, row count and callback together; the view then asks the model for the cells it
 * paints. Row heights and column widths are set by the window, in twips, and the size functions
 * add them up, so they give the final size only after those calls.
 */
#include "ReadOnlyTable.h"

#include "GridEdit.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

void ReadOnlyTableModel::SetTable(QStringList titles, int rows, CellText cell) {
    // The reset brackets all three changes, so an attached view never sees new titles with an old
    // row count, and drops its indexes into the old table.
    beginResetModel();
    titles_ = std::move(titles);
    rows_ = std::max(rows, 0);
    cell_ = std::move(cell);
    endResetModel();
}

QVariant ReadOnlyTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignCenter);
    // Before the first SetTable the callback is empty, and calling it would throw.
    if (role != Qt::DisplayRole || !cell_) return {};
    return cell_(index.row(), index.column());
}

QVariant ReadOnlyTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The bounds check also covers SetColumnWidthTwips, which may ask for a column without a title
    // and then gets an empty text.
    if (orientation != Qt::Horizontal || section < 0 || section >= titles_.size()) return {};
    if (role == Qt::DisplayRole) return titles_[section];
    if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignCenter);
    return {};
}

ReadOnlyTable::ReadOnlyTable(QWidget* parent) : QTableView(parent), model_(new ReadOnlyTableModel(this)) {
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    // Fixed sizes: no row or column is measured from its cells, which would
    // read every one of them.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
}

QString ReadOnlyTable::CellText(int row, int column) const {
    return model_->data(model_->index(row, column), Qt::DisplayRole).toString();
}

void ReadOnlyTable::SetRowHeightTwips(int twips) {
    // The font's height plus 4 pixels is the floor, so a small twips value can't clip the text.
    verticalHeader()->setDefaultSectionSize(std::max(GridEdit::TwipsToPixels(this, twips), fontMetrics().height() + 4));
}

void ReadOnlyTable::SetColumnWidthTwips(int column, int twips) {
    const QString title = model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    const int titleWidth = horizontalHeader()->fontMetrics().horizontalAdvance(title) + 12;
    setColumnWidth(column, std::max({GridEdit::TwipsToPixels(this, twips), titleWidth,
                                     ColumnHeadWidth(horizontalHeader(), column)}));
}

// With 3 rows in the model, asking for 10 gives the height of 3.
QSize ReadOnlyTable::SizeFor(int rows) const { return SizeForRows(std::min(rows, model_->rowCount())); }

QSize ReadOnlyTable::SizeForRows(int rows) const {
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < model_->columnCount(); ++c) width += columnWidth(c);
    // Before the table is first laid out its header may not have its height yet.
    const int header = std::max(horizontalHeader()->height(), horizontalHeader()->sizeHint().height());
    // With a frame of 1, a header of 24 and 10 rows of 20 pixels, this is 2 + 24 + 200 = 226.
    const int height = 2 * frameWidth() + header + rows * verticalHeader()->defaultSectionSize();
    return {width, height};
}
