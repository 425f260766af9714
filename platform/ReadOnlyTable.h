// A large read-only table: the list windows show thousands of rows, so the
// cells are asked of the window when they are painted instead of being
// stored one item per cell.  The first column plays the grid's fixed column
// (its title stands in the header row like the others); every cell is
// centred.
#pragma once

#include <QAbstractTableModel>
#include <QTableView>

#include <functional>

class ReadOnlyTableModel : public QAbstractTableModel {
public:
    using CellText = std::function<QString(int row, int column)>;

    explicit ReadOnlyTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // The titles, the number of rows below them and what each cell shows.
    void SetTable(QStringList titles, int rows, CellText cell);

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(titles_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList titles_;
    int rows_ = 0;
    CellText cell_;
};

class ReadOnlyTable : public QTableView {
public:
    explicit ReadOnlyTable(QWidget* parent = nullptr);

    ReadOnlyTableModel& Model() { return *model_; }
    const ReadOnlyTableModel& Model() const { return *model_; }
    QString CellText(int row, int column) const;

    // Every row this high, in twips (widened to the font).
    void SetRowHeightTwips(int twips);
    // At least this wide, in twips, or as wide as the title.
    void SetColumnWidthTwips(int column, int twips);
    // Header and every column; rows up to `rows` (then a scroll bar).
    QSize SizeFor(int rows) const;
    // Header and every column, and room for `rows` rows whatever the table
    // holds now: a list that is filled later, or filled anew, keeps its height.
    QSize SizeForRows(int rows) const;

private:
    ReadOnlyTableModel* model_;
};
