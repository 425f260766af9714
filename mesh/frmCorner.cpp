/*
 * Builds a tab page with a grid for each possible block and keeps the cells and Data_.BlockCorner
 * in step. Each grid column gets a rule that formats, stores and declares its cells, so an
 * accepted number goes straight into the data block. Form_Load enables and fills the pages in use.
 * cmdOK_Click closes open edits, looks for blocks without data and then for blank cells, and only
 * then saves and moves on; a guard keeps the corners as loaded in case the typed ones are dropped.
 */
#include "frmCorner.h"

#include "BlockExamples.h"
#include "BlockFiles.h"
#include "MeshGenerator.h"
#include "platform/ErrorTraps.h"
#include "platform/Files.h"
#include "platform/GridEdit.h"
#include "platform/MeshView.h"
#include "platform/OkCancelRow.h"
#include "platform/TextIO.h"
#include "project/ProgramData.h"
#include "project/Quantities.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <fstream>

namespace {

// Indexed by page from 0. The tabs and CornerName both read this table, so a refusal names the
// block just as its tab does.
constexpr const char* kTabCaptions[frmCorner::PageCount] = {"ブロック１", "ブロック２", "ブロック３", "ブロック４",
                                                            "ブロック５", "ブロック６", "ブロック７", "ブロック８",
                                                            "ブロック９", "ブロック１０"};

// A corner as the cell shows it: the shortest decimal text, no blank.
QString CornerText(double value) { return QString::number(value, 'g', 15); }

}  // namespace

frmCorner::frmCorner(ProgramData& Data, Platform& platform, BlockMeshChain chain, QWidget* parent)
    : QWidget(parent, Qt::Dialog), Data_(Data), platform_(platform), chain_(std::move(chain)) {
    setObjectName("frmCorner");
    setWindowTitle(QString::fromUtf8("コ－ナ－座標の入力"));

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    QAction* mnuHelp = bar->addAction(QString::fromUtf8("ヘルプ"));
    mnuHelp->setObjectName("mnuHelp");

    auto* Label1 = new QLabel(QString::fromUtf8("矩形領域のコーナーの座標を入力してください。"), this);
    Label1->setObjectName("Label1");
    layout->addWidget(Label1);
    auto* Label2 = new QLabel(QString::fromUtf8("座標はmm単位で入力します。"), this);
    Label2->setObjectName("Label2");
    layout->addWidget(Label2);

    auto* row = new QHBoxLayout;
    SSTab1_ = new QTabWidget(this);
    SSTab1_->setObjectName("SSTab1");
    SSTab1_->setUsesScrollButtons(true);
    for (int page = 0; page < PageCount; ++page) {
        auto* tab = new QWidget;
        auto* tabLayout = new QVBoxLayout(tab);
        auto* grid = new GridEdit(platform_, tab);
        grid->setObjectName(QStringLiteral("MSFlexGrid1_%1").arg(page));
        grid->EditBox()->setObjectName(QStringLiteral("txtForEdit_%1").arg(page));
        // Pages, rows and columns count from 0, BlockCorner from 1. Page 0, row 2, column 1
        // therefore stores into BlockCorner(1, 3, 2), the Y coordinate of corner C in the first
        // block. The lambdas copy page and column, as the loop variables are gone when a cell is
        // edited.
        for (int column = 0; column < 2; ++column)
            grid->SetColumnRule(column, {.Format = CornerText,
                                         .Store = [this, page, column](int r, double v) {
                                             Data_.BlockCorner(page + 1, r + 1, column + 1) = v;
                                         },
                                         .Declared = [page, column](int r) {
                                             // The message states the whole range, so the same
                                             // text serves for a value too low and one too high.
                                             const std::string own = OutOfRangeMessage(page + 1, r + 1, column + 1);
                                             return NumberBoxDeclaration{CornerName(page + 1, r + 1, column + 1),
                                                                         quantity::Coordinate, own, own};
                                         }});
        tabLayout->addWidget(grid);
        tabLayout->addStretch();
        MSFlexGrid1_[page] = grid;
        SSTab1_->addTab(tab, QString::fromUtf8(kTabCaptions[page]));
    }
    // Wide enough for the first pages' tabs; the rest scroll.
    SSTab1_->setMinimumWidth(440);
    row->addWidget(SSTab1_, 1);

    auto* Shape1 = new MeshView(this);
    Shape1->setObjectName("Shape1");
    Shape1->setFixedSize(140, 140);
    MeshViewHandlers handlers;
    handlers.Redraw = [Shape1] { DrawCornerExample(Shape1->Canvas()); };
    Shape1->SetHandlers(std::move(handlers));
    row->addWidget(Shape1, 0, Qt::AlignTop);
    layout->addLayout(row);

    const OkCancelRow buttons = MakeOkCancelRow(this, QStringLiteral("OK"));
    buttons.cmdOK->setToolTip(QString::fromUtf8("次に進みます。"));
    buttons.cmdCancel->setToolTip(QString::fromUtf8("操作を取り消します。"));
    layout->addLayout(buttons.Row);

    connect(buttons.cmdOK, &QPushButton::clicked, this, Trapped(platform_, Trap::RunTimeError, [this] { cmdOK_Click(); }));
    connect(buttons.cmdCancel, &QPushButton::clicked, this,
            Trapped(platform_, Trap::RunTimeError, [this] { cmdCancel_Click(); }));
    connect(mnuHelp, &QAction::triggered, this, Trapped(platform_, Trap::RunTimeError, [this] { mnuHelp_Click(); }));

    // The corners must be loaded before the guard is made, because its lambda takes a full copy of
    // BlockCorner on creation and puts that copy back later.
    RunInTrap(platform_, Trap::RunTimeError, [this] { Form_Load(); });
    // Corners typed and never saved leave memory as ".wk2" has them.
    std::vector<GridEdit*> grids(MSFlexGrid1_.begin(), MSFlexGrid1_.end());
    new TypedCellsGuard(this, platform_, std::move(grids), "OK",
                        [this, loaded = Data_.BlockCorner] { Data_.BlockCorner = loaded; });
}

// Callers must pass block 1 to 10 and corner 1 to 4, as both index tables directly; an axis other
// than 1 reads as Y. CornerName(2, 3, 1) gives "ブロック２、コーナーＣ のX座標".
std::string frmCorner::CornerName(int block, int corner, int axis) {
    static const char* const letters[] = {"Ａ", "Ｂ", "Ｃ", "Ｄ"};
    return std::string(kTabCaptions[block - 1]) + "、コーナー" + letters[corner - 1] + " の" +
           (axis == 1 ? "X座標" : "Y座標");
}

std::string frmCorner::NotANumberMessage(int block, int corner, int axis) {
    return NotANumberText(CornerName(block, corner, axis));
}

std::string frmCorner::OutOfRangeMessage(int block, int corner, int axis) {
    return CornerName(block, corner, axis) + "は " + CoordinateRangeText() + " (mm) の範囲で入力してください。";
}

void frmCorner::Form_Load() {
    // Corners all zero, then those of ".wk2" when it holds this many blocks.
    const bool matches = LoadBlockCornerFile(Data_);
    const QStringList letters{QString::fromUtf8("Ａ"), QString::fromUtf8("Ｂ"), QString::fromUtf8("Ｃ"),
                              QString::fromUtf8("Ｄ")};
    for (int page = 0; page < PageCount; ++page) {
        GridEdit* grid = MSFlexGrid1_[page];
        const int b = page + 1;
        const bool used = b <= Data_.BlockCount;
        SSTab1_->setTabEnabled(page, used);
        // Pages beyond the block count are disabled and get no shape, titles or cells, so code
        // that reads cells has to stop at BlockCount, as the blank check in cmdOK_Click does.
        if (!used) continue;
        grid->SetShape(4, {QString::fromUtf8("X座標"), QString::fromUtf8("Y座標")}, QString());
        grid->SetRowTitles(letters);
        // Without a matching file the cells stay blank although the corners hold 0. cmdOK_Click
        // relies on this difference: a 0 from the file or typed shows as "0" and passes its blank
        // check, a corner never typed does not.
        if (matches)
            for (int k = 1; k <= 4; ++k)
                for (int d = 1; d <= 2; ++d) grid->SetCellText(k - 1, d - 1, CornerText(Data_.BlockCorner(b, k, d)));
        // A twip is a twentieth of a point, so rows are 15 points high and columns 60 points wide.
        // The grid's size is fixed after these calls because ContentSize depends on them.
        grid->SetRowHeightTwips(300);
        for (int column = -1; column < 2; ++column) grid->SetColumnWidthTwips(column, 1200);
        grid->setFixedSize(grid->ContentSize());
        grid->setCurrentCell(0, 0);
    }
    SSTab1_->setCurrentIndex(0);
}

void frmCorner::cmdOK_Click() {
    // A cell still being typed counts; a refused one keeps the dialog open,
    // on its page, with the box to be corrected.
    for (int page = 0; page < PageCount; ++page) {
        GridEdit* grid = MSFlexGrid1_[page];
        // True means that this page holds nothing up. Otherwise OK ends here, before any check or
        // save, and the page is brought forward if its cell is still open for correction.
        if (grid->FinishEdit()) continue;
        if (grid->IsEditing()) {
            SSTab1_->setCurrentIndex(page);
            grid->EditBox()->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    for (int b = 1; b <= Data_.BlockCount; ++b) {
        int zeroX = 0, zeroY = 0;
        for (int k = 1; k <= 4; ++k) {
            zeroX += Data_.BlockCorner(b, k, 1) == 0;
            zeroY += Data_.BlockCorner(b, k, 2) == 0;
        }
        // A block counts as empty only when all eight numbers are 0. The rectangle (0,0), (10,0),
        // (10,5), (0,5) gives zeroX 2 and zeroY 2 and passes. This check precedes the one for
        // blank cells, so a wholly empty block gets the general message instead of one about its
        // first cell.
        if (zeroX == 4 && zeroY == 4) {
            platform_.MsgBox("デ－タが入力されていないブロックがあります。\r\r"
                             "表の上のタブをクリックし、全てのブロックにデ－タを入力してください。",
                             MsgIcon::Critical);
            return;
        }
    }
    // A corner never typed shows blank and holds 0: refused as a cell typed
    // blank is, not taken as the origin.
    for (int page = 0; page < std::min(Data_.BlockCount, PageCount); ++page) {
        GridEdit* grid = MSFlexGrid1_[page];
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 2; ++c)
                if (grid->CellText(r, c).trimmed().isEmpty()) {
                    // The page and cell are selected before the message appears, so the user finds
                    // the blank cell ready once the box is closed.
                    SSTab1_->setCurrentIndex(page);
                    grid->setCurrentCell(r, c);
                    grid->setFocus(Qt::OtherFocusReason);
                    platform_.MsgBox(NotANumberMessage(page + 1, r + 1, c + 1), MsgIcon::Exclamation);
                    return;
                }
    }
    SaveBlockCornerFile(Data_);
    // The guard must hear that the corners are taken before close() runs, or they would still
    // count as unsaved input. An exception from the save skips this line, so the input stays
    // marked as not taken and the dialog stays open.
    TypedCellsGuard::Of(this)->Taken();
    chain_.ShowDrawArea();
    close();
}

void frmCorner::cmdCancel_Click() {
    // Asked before the block dialog is shown: if the input may not be dropped, this dialog stays
    // and no second one appears.
    if (!TypedCellsGuard::Of(this)->MayDrop()) return;
    chain_.ShowBlock();
    close();
}

void frmCorner::mnuHelp_Click() {
    platform_.MsgBox(
        "メッシュ分割を行う矩形ブロックのコ－ナ－の座標を入力します。\r\r\r"
        "座標は、ブロックごとにmm単位で入力します。\r\r\r"
        "①コ－ナ－のｘ座標、ｙ座標を入力します。\r\r"
        "　座標は、左下がAで、反時計回りに順に入力します。\r\r"
        "②１番目のブロックが終わったら、２番目、３番目と進みます。\r\r"
        "　上部のタブをクリックするとブロックの移動が行えます。");
}
