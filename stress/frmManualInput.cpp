/*
 * Shows one grid row for each calculation step and writes typed moduli and strengths straight into
 * the project's ManualInputTable through the column rules. OK finishes the open cell, checks the
 * table, saves it under the current ManualPatternNo and then raises that number. Until the guard
 * is told that the values were taken, it holds a copy of the loaded table with which to undo the
 * edits.
 */
#include "frmManualInput.h"

#include "MaterialFiles.h"
#include "MaterialInput.h"
#include "platform/ErrorTraps.h"
#include "platform/GridEdit.h"
#include "platform/NumberFormat.h"
#include "platform/OkCancelRow.h"
#include "platform/TextIO.h"
#include "project/FieldFormat.h"
#include "project/ProgramData.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Grid columns after the fixed step column.
enum Column { Hours, Year, Month, Day, Hour, Young, Tensile, ColumnCount };

QString Text(const std::string& text) { return QString::fromStdString(text); }

// A typed value is kept to one decimal and shown as the column shows the
// values it was loaded with.
double OneDecimal(double value) { return LeadingNumber(FormatNumber(value, "0.0")); }
QString YoungText(double value) { return Text(FormatRight(value, "#####0.0", 10)); }
// A loaded strength shows two decimals, but a typed one has passed OneDecimal first: 2.34 appears
// as 2.30.
QString TensileText(double value) { return Text(FormatRight(value, "##0.00", 10)); }

}  // namespace

frmManualInput::frmManualInput(ProgramData& Data, Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Dialog), data_(Data) {
    setObjectName("frmManualInput");
    setWindowTitle(QString::fromUtf8("弾性係数、引張強度のマニュアル設定"));
    auto* layout = new QVBoxLayout(this);
    MSFlexGrid1 = new GridEdit(platform, this);
    MSFlexGrid1->setObjectName("MSFlexGrid1");
    layout->addWidget(MSFlexGrid1);

    const OkCancelRow buttons = MakeOkCancelRow(this, QStringLiteral("O K"));
    auto* cmdOK = buttons.cmdOK;
    auto* cmdCancel = buttons.cmdCancel;
    layout->addLayout(buttons.Row);

    connect(cmdOK, &QPushButton::clicked, this, Trapped(platform, Trap::RunTimeError, [this] { cmdOK_Click(); }));
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // Must run before the guard is made: the guard's function copies ManualInputTable at that
    // moment, and the copy has to be the table as loaded, not what was in memory before.
    Form_Load();
    // Values typed and never saved leave memory as the table's file has them.
    new TypedCellsGuard(this, platform, {MSFlexGrid1}, "O K",
                        [this, loaded = data_.ManualInputTable] { data_.ManualInputTable = loaded; });
}

void frmManualInput::Form_Load() {
    const int filled = LoadManualInputTable(data_, data_.ManualPatternNo);
    // A negative step count becomes an empty grid.
    const int rows = std::max(data_.StepCounter, 0);
    GridEdit& grid = *MSFlexGrid1;
    grid.setUpdatesEnabled(false);
    grid.SetShape(rows,
                  {QString::fromUtf8("経過時間(h)"), QString::fromUtf8("年"), QString::fromUtf8("月"),
                   QString::fromUtf8("日"), QString::fromUtf8("時"), QString::fromUtf8("弾性係数(N/mm2)"),
                   QString::fromUtf8("引張強度(N/mm2)")},
                  QString::fromUtf8("ステップ"));
    QStringList steps;
    steps.reserve(rows);
    for (int s = 1; s <= rows; ++s) {
        steps << Text(NumberText(s));
        grid.SetCellText(s - 1, Hours, Text(std::string(1, ' ').append(PlainNumberText(data_.StepHour(s)))));
        // k counts 1 to 4 from the Hours column, so the parts land in Year, Month, Day and Hour;
        // grid rows start at 0 where steps start at 1.
        for (int k = 1; k <= 4; ++k) grid.SetCellText(s - 1, Hours + k, Text(NumberText(data_.StepDateParts(s, k))));
        // A table without a single modulus shows its values empty.
        if (filled >= 1) {
            grid.SetCellText(s - 1, Young, YoungText(data_.ManualInputTable(s, 1)));
            grid.SetCellText(s - 1, Tensile, TensileText(data_.ManualInputTable(s, 2)));
        }
    }
    grid.SetRowTitles(steps);
    grid.SetRowHeightTwips(300);
    const int widths[ColumnCount] = {1000, 600, 400, 400, 400, 1600, 1600};
    grid.SetColumnWidthTwips(-1, 800);
    for (int c = 0; c < ColumnCount; ++c) grid.SetColumnWidthTwips(c, widths[c]);
    // Format and Store are separate: the first only makes the cell's text, the second puts the
    // number into the table, with row 0 going to step 1.
    grid.SetColumnRule(Young, {.Format = [](double v) { return YoungText(OneDecimal(v)); },
                               .Store = [this](int row, double value) { data_.ManualInputTable(row + 1, 1) = value; },
                               .Declared = [](int row) {
                                   return NumberBoxDeclaration{YoungModulusName(row + 1), YoungModulusRange()};
                               }});
    grid.SetColumnRule(Tensile, {.Format = [](double v) { return TensileText(OneDecimal(v)); },
                                 .Store = [this](int row, double value) { data_.ManualInputTable(row + 1, 2) = value; },
                                 .Declared = [](int row) {
                                     return NumberBoxDeclaration{TensileStrengthName(row + 1), TensileStrengthRange()};
                                 }});
    if (rows > 0) grid.setCurrentCell(0, Young);
    grid.setFocus();
    grid.setUpdatesEnabled(true);

    // Every column in view; the rows scroll.
    const int scrollBar = grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);
    grid.setMinimumWidth(grid.ContentSize().width() + scrollBar + 2);
    grid.setMinimumHeight(grid.horizontalHeader()->sizeHint().height() + 15 * grid.verticalHeader()->defaultSectionSize());
}

std::string frmManualInput::NotANumberMessage(int step, int column) {
    return NotANumberText(column == Young ? YoungModulusName(step) : TensileStrengthName(step));
}

void frmManualInput::cmdOK_Click() {
    // The cell still being edited has to reach the table before the check and the save read it; if
    // it can't be finished, the window stays open and nothing is written.
    if (!MSFlexGrid1->FinishEdit()) return;
    // An exception from the check skips the save, so no file is written and the number stays.
    CheckManualModulus(data_.ManualInputTable, data_.StepCounter);
    SaveManualModulus(ManualModulusPath(data_.ProjectBase, data_.ManualPatternNo), data_.ManualInputTable,
                      data_.StepCounter);
    // Has to precede close(), or the guard would still count the values as unsaved and put the
    // loaded table back.
    TypedCellsGuard::Of(this)->Taken();
    // Raised only after the save: a table written under 3 leaves 4 for the next one, and a save
    // that throws uses up no number.
    data_.ManualPatternNo += 1;
    close();
}

void frmManualInput::cmdCancel_Click() { close(); }
