// Whether each list a user sees in a window shows the rows it holds.  A
// table that is given its fixed size before it is filled, or a grid clipped
// by its window or tab page, holds its rows and shows none: its model, its
// current index and its keys all work, and only the eye sees nothing.  So
// this looks at what the window shows, rendered:
//   - the part of the viewport that lies inside every widget around it (a
//     tab page, a frame, the window itself) is at least a text line high;
//   - it shows as many rows as the list holds, up to as many as its height
//     takes, each at least a text line high;
//   - each row shown has a text (in one of its cells, or the row's title in
//     the vertical header), and the first cell with a text is drawn with
//     ink in the window's picture, not left blank.
//   - a table's column titles stand whole in their sections: each section
//     is as wide as its header says its title needs (in bold, as the head
//     of the current column is drawn), so no title is clipped or elided.
//
//   for (const std::string& fault : ListsMissingTheirRows(window)) ADD_FAILURE() << fault;
#pragma once

#include "platform/GridEdit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QSet>
#include <QTableView>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace list_rows {

inline std::string Describe(const QWidget* widget) {
    std::string text = widget->metaObject()->className();
    if (!widget->objectName().isEmpty()) text += " \"" + widget->objectName().toStdString() + "\"";
    if (widget->window() && widget->window() != widget)
        text += " of \"" + widget->window()->objectName().toStdString() + "\"";
    return text;
}

// The part of `widget` that lies inside each of its ancestors up to its
// window, in window pixels.
inline QRect ShownPart(const QWidget* widget) {
    const QWidget* window = widget->window();
    QRect shown(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (const QWidget* a = widget->parentWidget(); a && a != window; a = a->parentWidget())
        shown &= QRect(a->mapTo(window, QPoint(0, 0)), a->size());
    return shown & window->rect();
}

// Whether the rectangle of a picture holds two colours at least: a text
// drawn there leaves its ink on the cell's background.
inline bool HasInk(const QImage& image, QRect area) {
    area &= image.rect();
    if (area.isEmpty()) return false;
    const QRgb first = image.pixel(area.topLeft());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != first) return true;
    return false;
}

// The columns of the list, left to right as shown.
inline std::vector<int> Columns(const QAbstractItemView* view) {
    const int count = view->model()->columnCount(view->rootIndex());
    std::vector<int> columns;
    const auto* table = qobject_cast<const QTableView*>(view);
    for (int visual = 0; visual < count; ++visual) {
        const int logical = table ? table->horizontalHeader()->logicalIndex(visual) : visual;
        if (!table || !table->isColumnHidden(logical)) columns.push_back(logical);
    }
    return columns;
}

}  // namespace list_rows

// What one list shows, as the window's picture `image` (window pixels, or
// scaled by its device pixel ratio) has it.
struct ListLook {
    int Rows = 0;      // rows the list holds
    int Capacity = 0;  // rows its shown height takes
    int Shown = 0;     // rows shown a text line high at least
    QRect Viewport;    // the part of the viewport shown, window pixels
    std::vector<std::string> Faults;
};

inline ListLook LookAtList(const QAbstractItemView* view, const QImage& image) {
    using namespace list_rows;
    ListLook look;
    const std::string name = Describe(view);
    const QAbstractItemModel* model = view->model();
    if (!model) {
        look.Faults.push_back(name + " has no model");
        return look;
    }
    const QWidget* window = view->window();
    const QModelIndex root = view->rootIndex();
    look.Rows = model->rowCount(root);
    look.Viewport = ShownPart(view->viewport());
    const int line = view->fontMetrics().height();
    if (look.Rows == 0) {
        look.Faults.push_back(name + " holds no rows");
        return look;
    }
    if (look.Viewport.height() < line) {
        look.Faults.push_back(name + " holds " + std::to_string(look.Rows) + " rows and shows none: its viewport is " +
                              std::to_string(std::max(look.Viewport.height(), 0)) + " px high");
        return look;
    }
    const std::vector<int> columns = Columns(view);
    if (columns.empty()) {
        look.Faults.push_back(name + " shows no column");
        return look;
    }
    const QPoint origin = view->viewport()->mapTo(window, QPoint(0, 0));
    const auto* table = qobject_cast<const QTableView*>(view);
    if (table && table->horizontalHeader()->isVisible()) {
        const QHeaderView* header = table->horizontalHeader();
        for (const int c : columns) {
            const QString title = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            const int needed = ColumnHeadWidth(header, c);
            if (header->sectionSize(c) < needed)
                look.Faults.push_back(name + ": the title \"" + title.toStdString() + "\" of column " +
                                      std::to_string(c) + " needs " + std::to_string(needed) + " px and has " +
                                      std::to_string(header->sectionSize(c)));
        }
    }
    const bool titledRows = table && table->verticalHeader()->isVisible();
    const double ratio = image.devicePixelRatio();
    int rowHeight = 0;
    for (int r = 0; r < look.Rows; ++r) {
        const QRect cell = view->visualRect(model->index(r, columns.front(), root)).translated(origin);
        const QRect seen = cell & look.Viewport;
        if (cell.isEmpty() || seen.height() < std::min(cell.height(), line)) continue;
        // A table's cell leaves its row's last pixel to the grid line.
        if (rowHeight == 0) rowHeight = table ? table->rowHeight(r) : cell.height();
        ++look.Shown;
        const std::string row = name + ", row " + std::to_string(r);
        if (cell.height() < line) {
            look.Faults.push_back(row + " is " + std::to_string(cell.height()) + " px high, less than a text line (" +
                                  std::to_string(line) + ")");
            continue;
        }
        // The first cell with a text among the columns shown.
        bool texted = titledRows && !model->headerData(r, Qt::Vertical, Qt::DisplayRole).toString().trimmed().isEmpty();
        for (const int c : columns) {
            const QModelIndex index = model->index(r, c, root);
            const QRect area = view->visualRect(index).translated(origin) & look.Viewport;
            const QString text = model->data(index, Qt::DisplayRole).toString();
            if (area.width() < 4 || text.trimmed().isEmpty()) continue;
            texted = true;
            // Inside the grid lines at its right and bottom edges.
            const QRect inner = area.adjusted(2, 2, -2, -2);
            const QRect pixels(QPoint(static_cast<int>(inner.left() * ratio), static_cast<int>(inner.top() * ratio)),
                               QPoint(static_cast<int>(inner.right() * ratio), static_cast<int>(inner.bottom() * ratio)));
            if (!HasInk(image, pixels))
                look.Faults.push_back(row + ": the text \"" + text.toStdString() + "\" of column " +
                                      std::to_string(c) + " is not drawn");
            break;
        }
        if (!texted) look.Faults.push_back(row + " is shown without a text");
    }
    look.Capacity = rowHeight > 0 ? look.Viewport.height() / rowHeight : 0;
    const int expected = std::min(look.Rows, std::max(look.Capacity, 1));
    if (look.Shown < expected)
        look.Faults.push_back(name + " holds " + std::to_string(look.Rows) + " rows and shows " +
                              std::to_string(look.Shown) + " in a viewport of " +
                              std::to_string(look.Viewport.height()) + " px that takes " + std::to_string(expected));
    return look;
}

// The lists a user sees in the window: its visible item views, but the
// headers of tables and the pop-up lists of combo boxes.
inline std::vector<QAbstractItemView*> ListsShown(const QWidget* window) {
    std::vector<QAbstractItemView*> lists;
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        bool inCombo = false;
        for (const QObject* o = view->parent(); o && !inCombo; o = o->parent()) inCombo = qobject_cast<const QComboBox*>(o);
        if (!inCombo && !qobject_cast<QHeaderView*>(view) && view->window() == window && view->isVisible())
            lists.push_back(view);
    }
    return lists;
}

// Every fault of every list the window shows, one line each; a window that
// shows no list is a fault too (the caller names windows that have one).
inline std::vector<std::string> ListsMissingTheirRows(QWidget* window) {
    const std::vector<QAbstractItemView*> lists = ListsShown(window);
    if (lists.empty()) return {list_rows::Describe(window) + " shows no list"};
    const QImage image = window->grab().toImage();
    std::vector<std::string> faults;
    for (const QAbstractItemView* view : lists) {
        const ListLook look = LookAtList(view, image);
        faults.insert(faults.end(), look.Faults.begin(), look.Faults.end());
    }
    return faults;
}
