/*
 * Shows the blocks with their divisions and, once it has been generated, the finite-element mesh.
 * A right click stores the block under the pointer and opens the division menu; Divide asks for a
 * count, checks it and passes it on through the shared data block. MeshGene_Click makes the mesh
 * and switches the picture to it, and MeshEnd_Click makes sure of a current mesh, saves the
 * divisions and closes. Two copies of the division arrays steer this: the loaded set tells whether
 * input is unsaved, the mesh set whether the mesh is out of date.
 */
#include "frmDrawArea.h"

#include "BlockFiles.h"
#include "BlockPicture.h"
#include "DivisionPoints.h"
#include "MeshGenerator.h"
#include "mesh/MeshPicture.h"
#include "platform/DeferredMessage.h"
#include "platform/ErrorTraps.h"
#include "platform/InputWindow.h"
#include "platform/MeshView.h"
#include "platform/TextIO.h"
#include "platform/TypedNumber.h"
#include "platform/ViewMenus.h"
#include "project/FieldFormat.h"
#include "project/ProgramData.h"
#include "project/Quantities.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include <cmath>

namespace {

struct DivideItem {
    const char* prompt;
    const char* title;
    const char* name;  // as its refusals name the box
};

// Entry 0 is left empty so that the direction, 1 for X and 2 for Y, indexes the table directly.
const DivideItem kDivideItems[3] = {{},
                                    {"Ｘ方向の分割数を入力してください。", "Ｘ方向分割数入力", "Ｘ方向の分割数"},
                                    {"Ｙ方向の分割数を入力してください。", "Ｙ方向分割数入力", "Ｙ方向の分割数"}};

}  // namespace

frmDrawArea::frmDrawArea(ProgramData& Data, Platform& platform, BlockMeshChain chain, QWidget* parent)
    : QMainWindow(parent), Data_(Data), platform_(platform), chain_(std::move(chain)) {
    setObjectName("frmDrawArea");
    setWindowTitle(QString::fromUtf8("メッシュの表示"));
    message_ = std::make_unique<DeferredMessage>(platform_, this);
    auto trapped = [this](auto procedure) { return Trapped(platform_, Trap::RunTimeError, procedure); };
    // view_ has not been created yet. The lambda captures this and reads the member when a toggle
    // is used, so the menu can be built before the view.
    auto redraw = [this] { view_->RedrawNow(); };

    QMenu* Mesh = menuBar()->addMenu(QString::fromUtf8("メッシュ作成"));
    Mesh->setObjectName("MeshMenu");
    Mesh->menuAction()->setObjectName("Mesh");
    QAction* MeshGene = Mesh->addAction(QString::fromUtf8("メッシュ作成"));
    MeshGene->setObjectName("MeshGene");
    Line1_ = Mesh->addSeparator();
    Line1_->setObjectName("Line1");
    PlotElementNo_ = AddNumberToggle(Mesh, "PlotElementNo", ElementNumbersCaption, redraw);
    PlotNodalNo_ = AddNumberToggle(Mesh, "PlotNodalNo", NodeNumbersCaption, redraw);
    Line2_ = Mesh->addSeparator();
    Line2_->setObjectName("Line2");
    mnuEdit_ = Mesh->addAction(QString::fromUtf8("節点座標、要素番号の確認と修正"));
    mnuEdit_->setObjectName("mnuEdit");
    QAction* mnuHelp = menuBar()->addAction(QString::fromUtf8("ヘルプ"));
    mnuHelp->setObjectName("mnuHelp");
    QAction* MeshEnd = menuBar()->addAction(QString::fromUtf8("終了"));
    MeshEnd->setObjectName("MeshEnd");

    // The pop-up's source menu is never on the menu bar.
    mnuPopup_ = new QMenu(QString::fromUtf8("ポップアップ"), this);
    mnuPopup_->setObjectName("mnuPopup");
    QMenu* mnuMeshDivideX = mnuPopup_->addMenu(QString::fromUtf8("Ｘ方向のメッシュ分割"));
    mnuMeshDivideX->menuAction()->setObjectName("mnuMeshDivideX");
    QAction* mnuXDivide_Regular = mnuMeshDivideX->addAction(QString::fromUtf8("等分割"));
    mnuXDivide_Regular->setObjectName("mnuXDivide_Regular");
    QAction* mnuXDivide_Input = mnuMeshDivideX->addAction(QString::fromUtf8("分割座標を入力"));
    mnuXDivide_Input->setObjectName("mnuXDivide_Input");
    QMenu* mnuMeshDivideY = mnuPopup_->addMenu(QString::fromUtf8("Ｙ方向のメッシュ分割"));
    mnuMeshDivideY->menuAction()->setObjectName("mnuMeshDivideY");
    QAction* mnuYDivide_Regular = mnuMeshDivideY->addAction(QString::fromUtf8("等分割"));
    mnuYDivide_Regular->setObjectName("mnuYDivide_Regular");
    QAction* mnuYDivide_Input = mnuMeshDivideY->addAction(QString::fromUtf8("分割座標を入力"));
    mnuYDivide_Input->setObjectName("mnuYDivide_Input");

    connect(MeshGene, &QAction::triggered, this, trapped([this] { MeshGene_Click(); }));
    connect(MeshEnd, &QAction::triggered, this, trapped([this] { MeshEnd_Click(); }));
    connect(mnuEdit_, &QAction::triggered, this, trapped([this] { mnuEdit_Click(); }));
    connect(mnuHelp, &QAction::triggered, this, trapped([this] { mnuHelp_Click(); }));
    connect(mnuXDivide_Regular, &QAction::triggered, this, trapped([this] { mnuXDivide_Regular_Click(); }));
    connect(mnuXDivide_Input, &QAction::triggered, this, trapped([this] { mnuXDivide_Input_Click(); }));
    connect(mnuYDivide_Regular, &QAction::triggered, this, trapped([this] { mnuYDivide_Regular_Click(); }));
    connect(mnuYDivide_Input, &QAction::triggered, this, trapped([this] { mnuYDivide_Input_Click(); }));
    // Both entries of a direction lead to the same question, since equal spacing and typed
    // positions each start from a count; the direction alone decides the wording.
    for (QAction* x : {mnuXDivide_Regular, mnuXDivide_Input})
        DeclareNumberQuestions(x, [] { return std::vector{DivisionQuestion(1)}; });
    for (QAction* y : {mnuYDivide_Regular, mnuYDivide_Input})
        DeclareNumberQuestions(y, [] { return std::vector{DivisionQuestion(2)}; });

    view_ = new MeshView(this);
    view_->setObjectName("Picture");
    view_->setMinimumSize(640, 420);
    setCentralWidget(view_);
    MeshViewHandlers handlers;
    handlers.Redraw = [this] { DrawPicture(); };
    handlers.MouseMoved = [this](double x, double y) { Form_MouseMove(x, y); };
    handlers.ContextMenuRequested = [this](const QPoint& at, double x, double y) { Form_MouseDown(x, y, at); };
    view_->SetHandlers(std::move(handlers));

    // The mouse read-out, fixed-width so that the columns stay put.
    auto* readout = new QWidget(this);
    auto* readoutLayout = new QHBoxLayout(readout);
    readoutLayout->setContentsMargins(4, 0, 4, 0);
    lblMouseCoordinateX_ = new QLabel(readout);
    lblMouseCoordinateX_->setObjectName("lblMouseCoordinateX");
    lblMouseCoordinateY_ = new QLabel(readout);
    lblMouseCoordinateY_->setObjectName("lblMouseCoordinateY");
    for (QLabel* label : {lblMouseCoordinateX_, lblMouseCoordinateY_}) {
        label->setFont(QFont(QStringLiteral("Monospace")));
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("X: 0000000.00")));
        readoutLayout->addWidget(label);
    }
    readoutLayout->addStretch();
    statusBar()->addWidget(readout, 1);
    statusBar()->setSizeGripEnabled(false);

    // Closing the window (by "終了" or the close box) puts the view back.
    ResetViewOnUnload(this, SharedView(Data_));
    resize(820, 680);

    // The divisions have to be loaded before the input window below takes its reference copies, or
    // those copies would lack what the file supplied.
    RunInTrap(platform_, Trap::RunTimeError, [this] { Form_Load(); });
    // The divisions given are held until "終了" writes them; its close box
    // writes nothing, and drops them once the user agrees.
    new InputWindow(this, platform_, "終了",
                    {.Held = [this] { return DivisionsChangedSince(loadedDivCount_, loadedDivLower_, loadedDivUpper_); },
                     .Drop =
                         [this] {
                             Data_.DivCount = loadedDivCount_;
                             Data_.DivLower = loadedDivLower_;
                             Data_.DivUpper = loadedDivUpper_;
                         },
                     .Taken =
                         [this] {
                             loadedDivCount_ = Data_.DivCount;
                             loadedDivLower_ = Data_.DivLower;
                             loadedDivUpper_ = Data_.DivUpper;
                         }});
    // Fills the loaded copies for the first time. Until then they hold no divisions, and what
    // Form_Load has just read would look like a change made by the user.
    InputWindow::Of(this)->Taken();
}

frmDrawArea::~frmDrawArea() = default;

void frmDrawArea::Form_Load() {
    ShowMeshItems(false);
    // The division lists, empty, then what ".wk3" holds for these blocks.
    LoadBlockDivisionFile(Data_);
    // DrawPicture chooses by this flag and not by the mesh data, so the window opens on the blocks
    // even if the data block still holds an earlier mesh.
    MeshCreated_ = 0;
    view_->RequestRedraw();
}

// The number toggles, the edit entry and their separators make sense only with a mesh, so they are
// shown and hidden together.
void frmDrawArea::ShowMeshItems(bool visible) {
    for (QAction* item : {Line1_, PlotElementNo_, PlotNodalNo_, Line2_, mnuEdit_}) item->setVisible(visible);
}

void frmDrawArea::DrawPicture() {
    BusyCursor busy(platform_);
    const DrawStatus status =
        MeshCreated_ ? DrawElementMesh(view_->Canvas(), Data_,
                                       {MeshWindow::DrawArea, PlotElementNo_->isChecked(), PlotNodalNo_->isChecked()})
                     : DrawBlockDivision(view_->Canvas(), Data_);
    // Both drawings hand back a status instead of showing a message. It goes through message_,
    // because a box opened in the middle of a redraw could set off another redraw.
    message_->Report(status);
}

void frmDrawArea::Form_GotFocus() {
    // Must precede the redraw, as the redraw ends in message_->Report. MeshGene_Click keeps the
    // same order.
    message_->PictureChanged();
    view_->RedrawNow();
}

void frmDrawArea::Form_MouseMove(double x, double y) {
    lblMouseCoordinateX_->setText(QString::fromStdString(FormatRight(x, "0.##", 7)));
    lblMouseCoordinateY_->setText(QString::fromStdString(FormatRight(y, "0.##", 7)));
    // BlockAt gives 0 when no block lies under the pointer; the title then asks the user to move
    // onto one. Otherwise it names the block that a right click would choose.
    const int block = BlockAt(Data_, x, y);
    setWindowTitle(block ? QString::fromUtf8("マウス右クリックで") + QString::fromStdString(NumberText(block)) +
                               QString::fromUtf8("番目のブロックのメッシュ分割を行います。")
                         : QString::fromUtf8("メッシュ分割を行います。マウスを任意のブロック上に移動してください。"));
}

bool frmDrawArea::Form_MouseDown(double x, double y, const QPoint& at) {
    const int block = BlockAt(Data_, x, y);
    if (!block) return false;
    // Set before the menu opens: popup() returns at once, and the action picked later finds its
    // block only through CurrentBlock. A click outside the blocks returns earlier and leaves the
    // former choice in place.
    Data_.CurrentBlock = block;
    mnuPopup_->popup(at);
    return true;
}

// The direction must be 1 or 2, since entry 0 of the table has no texts. One message covers both
// ends of the permitted range.
NumberQuestion frmDrawArea::DivisionQuestion(int direction) {
    const DivideItem& item = kDivideItems[direction];
    const std::string own = DivisionCountMessage();
    return {item.prompt, item.title, "", {item.name, quantity::DivisionCount, own, own}};
}

void frmDrawArea::Divide(int direction, int mode) {
    // The division entries are ordinary actions and can be triggered without a right click, so the
    // block number is checked before anything is asked.
    if (Data_.CurrentBlock < 1 || Data_.CurrentBlock > Data_.BlockCount) return;
    // A count with a fraction is rounded (halves to the even count).
    const std::optional<double> typed = platform_.AskNumber(DivisionQuestion(direction));
    // No answer means no change: the counts and the mode keep their values and no dialog opens.
    if (!typed) return;
    const int count = RoundToInt(*typed);
    // The check comes before the assignments, so a refusal thrown from it leaves XDivCount,
    // YDivCount and DivMode untouched.
    CheckDivision(Data_, Data_.CurrentBlock, direction, count);
    (direction == 1 ? Data_.XDivCount : Data_.YDivCount) = count;
    Data_.DivMode = mode;
    // The call passes no arguments, so the block, the count and the mode must all be in the data
    // block by now.
    chain_.ShowDividedPoint();
}

bool frmDrawArea::DivisionsChangedSince(const Array<int>& count, const Array<double>& lower,
                                        const Array<double>& upper) const {
    // All three arrays are compared because the count alone can hide a change: four equal
    // divisions replaced by four typed ones leave DivCount the same while the bounds differ.
    return !(count == Data_.DivCount && lower == Data_.DivLower && upper == Data_.DivUpper);
}

void frmDrawArea::MeshGene_Click() {
    // A refusal ends here with its message: the picture, the menu and the
    // files stay as they were.
    CreateMesh(Data_);
    // Reached only when CreateMesh returns normally. The flag must be set before the redraw, or
    // DrawPicture would show the blocks again.
    MeshCreated_ = 1;
    // Records which divisions the mesh was made from. If a block is divided anew afterwards, these
    // copies no longer match Data_ and MeshEnd_Click generates the mesh again.
    meshDivCount_ = Data_.DivCount;
    meshDivLower_ = Data_.DivLower;
    meshDivUpper_ = Data_.DivUpper;
    message_->PictureChanged();
    view_->RedrawNow();
    platform_.MsgBox("メッシュ分割完了");
    ShowMeshItems(true);
}

void frmDrawArea::MeshEnd_Click() {
    // Ending without a mesh, or with one older than the latest divisions, generates it now; an
    // up-to-date mesh is not made twice. If CreateMesh refuses by throwing, nothing below runs: no
    // division file is written, the work flow is not told that the step is finished and the window
    // stays open.
    if (!MeshCreated_ || DivisionsChangedSince(meshDivCount_, meshDivLower_, meshDivUpper_)) CreateMesh(Data_);
    SaveBlockDivisionFile(Data_);
    // Reported only after the mesh exists and the divisions are saved, so that the step does not
    // count as finished while either is missing.
    Data_.WorkFlow.BlockMeshFinished();
    CloseWithInputTaken(this);
}

// The menu entry stays hidden until MeshGene_Click has succeeded, so the table is offered only
// after a mesh was made in this window. For a project base ending in "beam" the name ends in
// "beam.wme".
void frmDrawArea::mnuEdit_Click() { OpenTableInSpreadsheet(platform_, Data_.ProjectBase + ".wme"); }

void frmDrawArea::mnuHelp_Click() {
    platform_.MsgBox(
        "ブロックごとに要素分割を行います。\r\r\r"
        "①分割を行うブロックの上にマウスを持って行き、マウスの右ボタンをクリックします。\r\r"
        "②ｘ方向とｙ方向のどちらを分割するかを選択します。\r\r"
        "③等間隔に分割するか、分割幅を自分で設定するかを選択します。\r\r"
        "分割終了後は、「メッシュ作成」あるいは「終了」をクリックしてください。\r\r\r\r"
        "分割終了後に入力値の確認を修正を行うことができます。ただし、Microsoft Excelがインスト－ルされている必要があります。\r\r\r"
        "①「メッシュ作成」→「節点座標、要素番号の確認と修正」を選んでください。\r\r"
        "②Excelが立ち上がるので、Excel上で確認と修正を行ってください。\r\r"
        "③総節点数、総要素数の後に節点座標、要素構成節点番号が表示されます。");
}
