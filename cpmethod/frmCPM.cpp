/*
 * Shows the section mesh and lets the user drag a band over elements, then open the strength
 * dialog for them from the popup menu. The band handlers put the selection into the shared
 * ProgramData, which is also handed to the dialog and the drawing functions. Strengths given stay
 * in memory until the end command saves the input deck; closing the window in another way first
 * goes through the dialog and the check for held input.
 */
#include "frmCPM.h"

#include "CPInputDeck.h"
#include "frmStrength.h"
#include "mesh/MeshPicture.h"
#include "mesh/RubberBand.h"
#include "platform/DeferredMessage.h"
#include "platform/ErrorTraps.h"
#include "platform/InputWindow.h"
#include "platform/MeshView.h"
#include "platform/ViewMenus.h"
#include "platform/WindowRegistry.h"
#include "project/ProgramData.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace {

const char* const kHelp =
    "材料の強度を設定します。\r\r"
    "材料の強度は、圧縮強度をもとに計算します。\r\r\r"
    "①マウスの左ボタンを押しながら、強度を設定する領域を選択します。\r\r"
    "②マウスの右ボタンを押して、「強度設定」を選択してください。\r\r"
    "③セメントの種類と28日圧縮強度または91日圧縮強度、線膨張係数を入力してください。";

// Sizes an array for entries up to count, with a negative count taken as 0; callers use it to drop
// old marks and picks.
void ClearTo(Array<int>& a, int count) {
    a.ReDim(std::max(count, 0));
}

}  // namespace

frmCPM::frmCPM(ProgramData& Data, Platform& platform, WindowRegistry& windows, QWidget* parent)
    : QWidget(parent, Qt::Window), data_(Data), platform_(platform), windows_(windows) {
    setObjectName("frmCPM");
    // The window deletes itself when it closes, so it must be created with new and not be used
    // after a close that was accepted.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    QMenu* Numbering = bar->addMenu(QString::fromUtf8("番号表示"));
    Numbering->setObjectName("Numbering");
    // The lambda reads view_ only when the toggle fires, so it may be set up here although the
    // view is created further down.
    PlotElementNo = AddNumberToggle(Numbering, "PlotElementNo", ElementNumbersCaption, [this] { view_->RedrawNow(); });
    PlotNodalNo = AddNumberToggle(Numbering, "PlotNodalNo", NodeNumbersCaption, [this] { view_->RedrawNow(); });
    QAction* mnuHelp = bar->addAction(QString::fromUtf8("ヘルプ"));
    mnuHelp->setObjectName("mnuHelp");
    QAction* MeshEnd = bar->addAction(QString::fromUtf8("終了"));
    MeshEnd->setObjectName("MeshEnd");

    mnuPopup = new QMenu(QString::fromUtf8("ポップアップ"), this);
    mnuPopup->setObjectName("mnuPopup");
    mnuStrength = mnuPopup->addAction(QString::fromUtf8("強度設定"));
    mnuStrength->setObjectName("mnuStrength");
    // Hidden until Form_Load finds the input mode that uses it.
    mnuStrength->setVisible(false);

    view_ = new MeshView(this);
    layout->addWidget(view_);
    // Needed before the first redraw, because DrawElementMesh reports through it.
    message_ = std::make_unique<DeferredMessage>(platform, this);
    view_->SetHandlers({
        .Redraw = [this] { DrawElementMesh(); },
        .Activated = [this] { data_.BandDrawn = 0; },
        .BandStarted =
            [this](double x, double y) {
                // A new band starts a new selection: the marks of the last go.
                ClearTo(data_.ElementInBand, data_.ElementCount);
                view_->RedrawNow();
                data_.BandX1 = x;
                data_.BandY1 = y;
            },
        .BandMoved =
            [this](const BandEvent& b) {
                data_.BandX2 = b.X2;
                data_.BandY2 = b.Y2;
                data_.BandDrawn = 1;
            },
        .BandFinished =
            [this](const BandEvent&) {
                // The check is handed only data_, so it has to run before the band corners there
                // are cleared below. The marks go straight onto the canvas, and update then brings
                // them to the screen.
                if (data_.InputMode == "Strength") {
                    ElementOutInCheck(data_);
                    DrawBandMarks(view_->Canvas(), data_);
                }
                data_.BandX1 = data_.BandY1 = data_.BandX2 = data_.BandY2 = 0;
                view_->update();
            },
        .ContextMenuRequested = [this](const QPoint& at, double, double) { mnuPopup->popup(at); },
    });

    connect(mnuStrength, &QAction::triggered, this,
            Trapped(platform, Trap::RunTimeError, [this] { mnuStrength_Click(); }));
    connect(mnuHelp, &QAction::triggered, this, [this] { mnuHelp_Click(); });
    connect(MeshEnd, &QAction::triggered, this, Trapped(platform, Trap::RunTimeError, [this] { MeshEnd_Click(); }));
    resize(800, 600);
    // Comes last because it uses the menu action created above.
    Form_Load();
}

frmCPM::~frmCPM() = default;

// Sizes the pick and band arrays to the current mesh, so no selection from an earlier window
// carries over, then takes the strengths as they stand as the baseline for later comparison.
void frmCPM::Form_Load() {
    ClearTo(data_.NodePick, data_.NodeCount);
    ClearTo(data_.ElementPick, data_.ElementCount);
    ClearTo(data_.FixCondition, data_.NodeCount);
    ClearTo(data_.NodeInBand, data_.NodeCount);
    ClearTo(data_.ElementInBand, data_.ElementCount);
    if (data_.InputMode == "Strength") {
        setWindowTitle(QString::fromUtf8("強度設定"));
        mnuStrength->setVisible(true);
    }
    // The strengths given are held until "終了" writes them; its close box
    // writes nothing, and drops them once the user agrees.
    opened_ = HeldInputArrays(data_, "Strength");
    // Held compares the present strengths with opened_, Drop puts opened_ back, and Taken moves
    // the baseline up to the present, after which nothing counts as held. The object is not stored
    // here; closeEvent finds it again through InputWindow::Of.
    new InputWindow(this, platform_, "終了",
                    {.Held = [this] { return HeldInputArrays(data_, "Strength") != opened_; },
                     .Drop = [this] { PutBackInputArrays(data_, "Strength", opened_); },
                     .Taken = [this] { opened_ = HeldInputArrays(data_, "Strength"); }},
                    {}, /*asksAtClose=*/false);
}

void frmCPM::closeEvent(QCloseEvent* event) {
    // The strength dialog first, with what is typed in it, then the strengths given.
    if (!CloseStrengthDialog() || !InputWindow::Of(this)->MayDrop()) {
        // Reached when either question is refused. If the dialog stays open, the held strengths
        // are not asked about at all.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// True when there is no dialog, when it is hidden, or when it agrees to close; false only when a
// visible dialog refuses.
bool frmCPM::CloseStrengthDialog() {
    QWidget* dialog = windows_.Find("frmStrength");
    return !dialog || !dialog->isVisible() || dialog->close();
}

void frmCPM::DrawElementMesh() {
    // The leading colons pick the free function; without them the name would mean this member.
    message_->Report(::DrawElementMesh(view_->Canvas(), data_,
                                       {MeshWindow::CPM, PlotElementNo->isChecked(), PlotNodalNo->isChecked()}));
    // Drawn after the mesh so that the marks lie on top, and on each redraw so that the selection
    // survives a repaint.
    DrawBandMarks(view_->Canvas(), data_);
}

void frmCPM::mnuStrength_Click() {
    // The name must match the one CloseStrengthDialog looks up, or the dialog would not be closed
    // before saving.
    windows_.Open<frmStrength>("frmStrength", [this] { return new frmStrength(data_, platform_, windows_); });
}

void frmCPM::mnuHelp_Click() { platform_.MsgBox(kHelp); }

void frmCPM::MeshEnd_Click() {
    // A strength typed in the dialog and not applied is not in the deck.
    if (!CloseStrengthDialog()) return;
    // Refused or failed, the deck is not replaced and the window stays, so
    // the strengths typed so far are not lost.
    SaveCPMInputDeck(data_);
    // An error raised by the save skips this line and goes to the trap set in the constructor.
    CloseWithInputTaken(this);
}
