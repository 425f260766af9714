/*
 * Shows or takes the division points of one block in one direction, in a one-column grid beside an
 * example figure. Construction builds the widgets, loads the grid and then sets up the guard;
 * loading keeps the block and direction in members, which the later handlers use. Each typed point
 * goes to the division lists as soon as the grid stores it, so "ＯＫ" copies nothing: it refuses
 * blanks, tells the guard that the points are taken, closes and hands control to the chain.
 */
#include "frmInputDividedPoint.h"

#include "BlockExamples.h"
#include "DivisionPoints.h"
#include "MeshGenerator.h"
#include "platform/ErrorTraps.h"
#include "platform/GridEdit.h"
#include "platform/MeshView.h"
#include "platform/OkCancelRow.h"
#include "project/ProgramData.h"
#include "project/Quantities.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// General number form, up to 15 significant digits: the 15th part of 1000,
// one unit in the last place above 1000, shows as 1000.
QString PointText(double value) { return QString::number(value, 'g', 15); }

}  // namespace

frmInputDividedPoint::frmInputDividedPoint(ProgramData& Data, Platform& platform, BlockMeshChain chain,
                                           QWidget* parent)
    : QWidget(parent, Qt::Dialog), Data_(Data), platform_(platform), chain_(std::move(chain)) {
    setObjectName("frmInputDividedPoint");

    auto* layout = new QHBoxLayout(this);
    MSFlexGridDPoint_ = new GridEdit(platform_, this);
    MSFlexGridDPoint_->setObjectName("MSFlexGridDPoint");
    layout->addWidget(MSFlexGridDPoint_, 0, Qt::AlignTop);

    auto* right = new QVBoxLayout;
    auto* explanation = new QLabel(QString::fromUtf8("座標は次のように入力します。"), this);
    explanation->setObjectName("Label1");
    right->addWidget(explanation);
    auto* example = new QLabel(QString::fromUtf8("例えば、４分割の場合"), this);
    example->setObjectName("Label2");
    right->addWidget(example);
    figureX_ = new MeshView(this);
    figureX_->setObjectName("FigureX");
    figureY_ = new MeshView(this);
    figureY_->setObjectName("FigureY");
    for (auto [figure, direction] : {std::pair{figureX_, 1}, std::pair{figureY_, 2}}) {
        figure->setFixedSize(180, 150);
        MeshViewHandlers handlers;
        // The figure and direction are captured by value, because a redraw comes long after the
        // loop's variables are gone.
        handlers.Redraw = [figure, direction] { DrawDivisionExample(figure->Canvas(), direction); };
        figure->SetHandlers(std::move(handlers));
        right->addWidget(figure);
    }
    right->addStretch();
    const OkCancelRow buttons = MakeOkCancelRow(this, QString::fromUtf8("ＯＫ"));
    buttons.cmdCancel->setText(QString::fromUtf8("キャンセル"));
    right->addLayout(buttons.Row);
    layout->addLayout(right);

    connect(buttons.cmdOK, &QPushButton::clicked, this, Trapped(platform_, Trap::RunTimeError, [this] { cmdOK_Click(); }));
    connect(buttons.cmdCancel, &QPushButton::clicked, this,
            Trapped(platform_, Trap::RunTimeError, [this] { cmdCancel_Click(); }));

    // Has to run before the guard is made: the guard's function copies both lists at that moment,
    // and they must already hold what StartDivision stored.
    RunInTrap(platform_, Trap::RunTimeError, [this] { Form_Load(); });
    // Points typed and not taken by "ＯＫ" leave the lists as loading left
    // them (the count and an equal division stay).
    new TypedCellsGuard(this, platform_, {MSFlexGridDPoint_}, "ＯＫ",
                        [this, lower = Data_.DivLower, upper = Data_.DivUpper] {
                            Data_.DivLower = lower;
                            Data_.DivUpper = upper;
                        },
                        "分割座標の入力");
}

std::string frmInputDividedPoint::PointName(int point) { return "分割点 " + std::to_string(point) + " の分割座標"; }

std::string frmInputDividedPoint::NotANumberMessage(int point) { return NotANumberText(PointName(point)); }

std::string frmInputDividedPoint::OutOfRangeMessage(int point) {
    return PointName(point) + "は " + CoordinateRangeText() + " (mm) の範囲で入力してください。";
}

void frmInputDividedPoint::Form_Load() {
    // Held for the life of the dialog, so that a point typed later goes to the block and direction
    // the grid was loaded for, whatever Data holds by then.
    block_ = Data_.CurrentBlock;
    direction_ = DivModeDirection(Data_.DivMode);
    setWindowTitle(QString::number(block_) + QString::fromUtf8("番目のブロックの分割座標を入力します。"));
    figureX_->setVisible(direction_ == 1);
    figureY_->setVisible(direction_ == 2);

    // The count, and the points of an equal division, are stored now.
    const int n = StartDivision(Data_);

    GridEdit* grid = MSFlexGridDPoint_;
    grid->SetShape(n + 1, {QString::fromUtf8("分割座標")}, QString::fromUtf8("分割点"));
    // n parts have n + 1 points, titled from 0: 4 parts give the rows 0 to 4.
    QStringList numbers;
    for (int i = 0; i <= n; ++i) numbers << QString::number(i);
    grid->SetRowTitles(numbers);
    // In typed mode the cells stay blank, even where the lists hold older points; cmdOK_Click
    // relies on this to find the points that were not typed.
    if (DivModeIsEqual(Data_.DivMode))
        for (int i = 1; i <= n + 1; ++i) grid->SetCellText(i - 1, 0, PointText(Data_.DivLower(block_, i, direction_)));
    grid->SetColumnRule(0, {.Format = PointText,
                            .Store = [this](int row, double value) {
                                // Row r of the grid is point r and list entry r + 1.
                                RunInTrap(platform_, Trap::RunTimeError, [&] {
                                    StoreTypedPoint(Data_, block_, direction_, row + 1, value);
                                });
                            },
                            .Declared = [](int row) {
                                const std::string own = OutOfRangeMessage(row);
                                return NumberBoxDeclaration{PointName(row), quantity::Coordinate, own, own};
                            }});
    grid->SetRowHeightTwips(300);
    grid->SetColumnWidthTwips(-1, 1200);
    grid->SetColumnWidthTwips(0, 1200);
    QSize size = grid->ContentSize();
    // From 13 rows on (header included) the grid keeps a fixed height and scrolls.
    if (n + 2 > 12) {
        // 10 parts make 11 points and a header, 12 rows, and still show in full; 11 parts are the
        // first to be cut to this height. The added width is room for the scroll bar, which would
        // otherwise take it from the columns.
        size.setHeight(GridEdit::TwipsToPixels(grid, 3696));
        size.setWidth(size.width() + GridEdit::TwipsToPixels(grid, 300));
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    grid->setFixedSize(size);
    grid->setCurrentCell(0, 0);
    grid->setFocus();
}

void frmInputDividedPoint::cmdOK_Click() {
    GridEdit* grid = MSFlexGridDPoint_;
    // A cell still being edited is finished first, so that its text counts below; if that fails,
    // the dialog stays open.
    if (!grid->FinishEdit()) return;
    // A point never typed shows blank: refused as a cell typed blank is, not
    // taken as whatever the division held there.
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->CellText(r, 0).trimmed().isEmpty()) {
            grid->setCurrentCell(r, 0);
            grid->setFocus(Qt::OtherFocusReason);
            platform_.MsgBox(NotANumberMessage(r), MsgIcon::Exclamation);
            return;
        }
    // Comes after the blank check, so that a refused "ＯＫ" leaves the points untaken, and before
    // close(), so that the guard knows of it when the window goes.
    TypedCellsGuard::Of(this)->Taken();
    // Exact: the last point of the first edge on its end corner (B.x, D.y).
    const int n = Data_.DivCount(block_, direction_);
    // The corners A, B, C, D are numbered 1 to 4: the x points end on B (2), the y points on D
    // (4). With 4 parts in x, entry 5 is compared with B's x. A mismatch is only reported; the
    // points are kept and the dialog closes all the same.
    const int endCorner = direction_ == 1 ? 2 : 4;
    if (Data_.DivLower(block_, n + 1, direction_) != Data_.BlockCorner(block_, endCorner, direction_))
        platform_.MsgBox(MismatchMessage);
    close();
    // chain_ is a member read after close(), so closing must not destroy the dialog at once.
    chain_.ReturnToDrawArea();
}

void frmInputDividedPoint::cmdCancel_Click() { close(); }
