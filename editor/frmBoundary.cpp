/*
 * Runs the mesh window from its loading to its closing, with the row of the mode table in mode_
 * deciding what is selected, offered in the pop-up and stored. A band passes from the view's
 * handlers into the band fields of the shared data block, where the checks turn it into selection
 * flags that the drawing and the dialogs read. Dialogs go through OpenDialog, which remembers
 * their names so that CloseDialogs can close them before the window goes. The input as last stored
 * is kept in opened_, and the difference from it decides whether closing has anything to ask.
 */
#include "frmBoundary.h"

#include "WorkFileCheck.h"

#include "cpmethod/CPSection.h"
#include "editor/MeshInputMode.h"
#include "editor/ModelInput.h"
#include "editor/ModelWorkFiles.h"
#include "frmInitialTemp.h"
#include "frmMaterialInput.h"
#include "mesh/MeshPicture.h"
#include "mesh/RubberBand.h"
#include "platform/DeferredMessage.h"
#include "platform/ErrorTraps.h"
#include "platform/Files.h"
#include "platform/InputWindow.h"
#include "platform/MeshView.h"
#include "platform/ViewMenus.h"
#include "platform/WindowRegistry.h"
#include "project/ProgramData.h"
#include "project/RunRecord.h"
#include "schedule/frmLift.h"
#include "stress/frmFixedCondition.h"
#include "stress/frmStressMaterialInput.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <cassert>

namespace {


const char* const kNoLiftRegion = "リフト設定を行う領域が選択されていません。";
const char* const kRegionTitle = "領域選択エラ－";

}  // namespace

// Builds the menus and the view first, then loads the mode's input and takes opened_ from the
// result. That order matters: a snapshot taken before BeginMeshInput would make the values read
// from the work file look like input given during the stay. The mode must be in the table, as
// mode_ is used from the caption onwards.
frmBoundary::frmBoundary(ProgramData& Data, Platform& platform, WindowRegistry& windows, QWidget* parent)
    : QMainWindow(parent), data_(Data), platform_(platform), windows_(windows),
      mode_(FindMode(Data.InputMode)) {
    assert(mode_ && "the mesh window opens only in a mode of its table");
    setObjectName("frmBoundary");
    setWindowTitle(QString::fromUtf8(mode_->Caption));

    view_ = new MeshView(this);
    setCentralWidget(view_);
    message_ = std::make_unique<DeferredMessage>(platform, this);

    QMenu* numbering = menuBar()->addMenu(QString::fromUtf8("番号表示"));
    numbering->setObjectName("Numbering");
    numbering->menuAction()->setObjectName("Numbering");
    PlotElementNo = AddNumberToggle(numbering, "PlotElementNo", ElementNumbersCaption, [this] { view_->RedrawNow(); });
    PlotNodalNo = AddNumberToggle(numbering, "PlotNodalNo", NodeNumbersCaption, [this] { view_->RedrawNow(); });
    QAction* mnuHelp = menuBar()->addAction(QString::fromUtf8("ヘルプ"));
    mnuHelp->setObjectName("mnuHelp");
    connect(mnuHelp, &QAction::triggered, this, Trapped(platform, Trap::RunTimeError, [this] { mnuHelp_Click(); }));
    QAction* MeshEnd = menuBar()->addAction(QString::fromUtf8("終了"));
    MeshEnd->setObjectName("MeshEnd");
    // Not wrapped in Trapped like the help item, because MeshEnd_Click sets its own trap around
    // the storing and must go on after it to see whether the job was stored.
    connect(MeshEnd, &QAction::triggered, this, [this] { MeshEnd_Click(); });

    mnuPopup = new QMenu(QString::fromUtf8("ポップアップ"), this);
    mnuPopup->setObjectName("mnuPopup");
    zoom_ = new ZoomMenu(this, SharedView(Data), [this] { return MeshPanStep(data_); }, [this] { view_->RedrawNow(); });

    view_->SetHandlers({
        .Redraw = [this] { Redraw(); },
        .Activated = [this] { data_.BandDrawn = 0; },
        .MouseMoved = {},
        .BandStarted = [this](double x, double y) { BandStarted(x, y); },
        .BandMoved =
            [this](const BandEvent& band) {
                // The checks read the band from the data block, not from the event, so each move
                // stores the free corner here. BandDrawn = 1 is what lets them select at all.
                data_.BandX2 = band.X2;
                data_.BandY2 = band.Y2;
                data_.BandDrawn = 1;
            },
        .BandFinished = [this](const BandEvent& band) { BandFinished(band); },
        .ContextMenuRequested = [this](const QPoint& at, double, double) { BuildPopup()->popup(at); },
    });
    resize(800, 640);

    // Form_Load.
    WorkFileState state = WorkFileState::Missing;
    // When the reading raises a run-time error the trap deals with it and state stays Missing, so
    // TellUnreadWorkFile below adds no second message.
    RunWithRunTimeErrorTrap(platform_, [&] { state = BeginMeshInput(data_); });
    // What the stay gives is held until "終了" stores it; the closing asks
    // about it once the dialogs are closed (closeEvent).
    opened_ = HeldInputArrays(data_, mode_->Word);
    // Only modes whose word holds input get an InputWindow; the other code therefore tests
    // InputWindow::Of for null. Held compares memory with opened_, Drop restores opened_, and
    // Taken makes the present values the new opened_.
    if (WordHoldsInput(mode_->Word))
        new InputWindow(this, platform_, "終了",
                        {.Held = [this] { return HeldInputArrays(data_, mode_->Word) != opened_; },
                         .Drop = [this] { PutBackInputArrays(data_, mode_->Word, opened_); },
                         .Taken = [this] { opened_ = HeldInputArrays(data_, mode_->Word); }},
                        {}, /*asksAtClose=*/false);
    TellUnreadWorkFile(state);
}

frmBoundary::~frmBoundary() = default;

void frmBoundary::closeEvent(QCloseEvent* event) {
    // The dialogs first, each asking about what is typed in it, then what
    // the stay gave.
    InputWindow* input = InputWindow::Of(this);
    // The order of the || counts: MayDrop is reached only when every dialog has closed, so a user
    // who keeps one dialog open is not also asked about dropping the stay's input.
    if (!CloseDialogs() || (input && !input->MayDrop())) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void frmBoundary::TellUnreadWorkFile(WorkFileState state) {
    // A missing file is passed over in silence; only one that was there and did not fit is told.
    if (state != WorkFileState::DoesNotFit) return;
    platform_.MsgBox(UnreadWorkFileText(data_, mode_->WorkFiles), MsgIcon::Exclamation);
}

// ---- Picture and band -------------------------------------------------------

void frmBoundary::Redraw() {
    const DrawStatus status =
        DrawElementMesh(view_->Canvas(), data_, {MeshWindow::Boundary, PlotElementNo->isChecked(), PlotNodalNo->isChecked()});
    // Marks go on top of the mesh, and only when it was really drawn; the status is reported
    // either way.
    if (status == DrawStatus::Drawn) DrawBandMarks(view_->Canvas(), data_);
    message_->Report(status);
}

void frmBoundary::BandStarted(double x, double y) {
    // A new band replaces the selection: its marks go with the redraw.
    if (data_.NodeInBand.IsAllocated()) data_.NodeInBand.Fill(0);
    // The flags are emptied before RedrawNow, as Redraw paints the marks from them. Both corners
    // then start at the pressed point, giving a band of no size until the first move.
    if (data_.ElementInBand.IsAllocated()) data_.ElementInBand.Fill(0);
    view_->RedrawNow();
    data_.BandX1 = data_.BandX2 = x;
    data_.BandY1 = data_.BandY2 = y;
}

// Applies the checks the mode asks for to the corners stored by the last move, then marks the
// result and resets the band. For a click BandDrawn is 0, and the checks then just empty the
// selection.
void frmBoundary::BandFinished(const BandEvent& band) {
    // A click without a drag selects nothing.
    if (!band.Dragged) data_.BandDrawn = 0;
    switch (mode_->Selects) {
    case BandSelects::Nothing: break;
    case BandSelects::Nodes: NodeOutInCheck(data_); break;
    case BandSelects::Elements: ElementOutInCheck(data_); break;
    case BandSelects::ElementsThenNodes: {
        // ElementOutInCheck leaves BandDrawn at 0, so the flag is remembered and set again;
        // without that NodeOutInCheck would take the same drag for a click and select no nodes.
        const bool drawn = data_.BandDrawn == 1;
        ElementOutInCheck(data_);
        if (drawn) data_.BandDrawn = 1;
        NodeOutInCheck(data_);
        break;
    }
    }
    // Needed for the mode that selects nothing, where no check has run to reset it.
    data_.BandDrawn = 0;
    if (mode_->Selects != BandSelects::Nothing) {
        DrawBandMarks(view_->Canvas(), data_);
        view_->update();
    }
    data_.BandX1 = data_.BandY1 = data_.BandX2 = data_.BandY2 = 0;
}

// Refills the one menu object at every call. The zoom menu belongs to the window, so clear() takes
// it out of the list without deleting it, and it can be added again at the end.
QMenu* frmBoundary::BuildPopup() {
    mnuPopup->clear();
    for (const PopupEntry& entry : mode_->Popup) {
        // An entry without a caption becomes a separator, and one without a command is shown but
        // connected to nothing.
        QAction* action = entry.Caption ? mnuPopup->addAction(QString::fromUtf8(entry.Caption)) : mnuPopup->addSeparator();
        action->setObjectName(entry.Name);
        if (auto* command = entry.Command)
            connect(action, &QAction::triggered, this,
                    Trapped(platform_, Trap::RunTimeError, [this, command] { command(*this); }));
    }
    mnuPopup->addSeparator()->setObjectName("Line6");
    mnuPopup->addMenu(zoom_);
    return mnuPopup;
}

// ---- Dialogs ---------------------------------------------------------------

QWidget* frmBoundary::OpenDialog(WindowName name, const std::function<QWidget*()>& load,
                                 std::initializer_list<const char*> opensToo) {
    // Names are noted before the dialog opens, including those it may open itself later. Sorting
    // puts equal names side by side, which std::unique needs to remove them, so a dialog opened
    // twice is listed once.
    dialogs_.emplace_back(name.View());
    for (const char* dialog : opensToo) dialogs_.emplace_back(dialog);
    std::sort(dialogs_.begin(), dialogs_.end());
    dialogs_.erase(std::unique(dialogs_.begin(), dialogs_.end()), dialogs_.end());
    // Asked before Open, which would make the answer true in every case. A dialog merely brought
    // forward already has its connection, and a second one would request the redraw twice.
    const bool opening = !windows_.IsOpen(name);
    QWidget* dialog = windows_.Open<QWidget>(name, load);
    // What the dialog gave shows once it is gone.
    if (opening) connect(dialog, &QObject::destroyed, view_, [view = view_] { view->RequestRedraw(); });
    return dialog;
}

// Tries every listed dialog, even after one has refused. A name whose window is not found or not
// visible counts as closed; only the refusing ones stay in dialogs_, so a later attempt asks just
// those again.
bool frmBoundary::CloseDialogs() {
    std::vector<std::string> open;
    for (const std::string& name : dialogs_) {
        QWidget* dialog = windows_.Find(name);
        if (dialog && dialog->isVisible() && !dialog->close()) open.push_back(name);
    }
    dialogs_ = std::move(open);
    return dialogs_.empty();
}

void frmBoundary::mnuInitialTemp_Click() {
    OpenDialog("frmInitialTemp", [this] { return new frmInitialTemp(data_, platform_); });
}

void frmBoundary::mnuMaterial_Click() {
    OpenDialog("frmMaterialInput", [this] { return new frmMaterialInput(data_, platform_); });
}

void frmBoundary::mnuLift_Click() {
    bool selected = false;
    // Elements are numbered from 1, and the search stops at the first selected one.
    for (int e = 1; e <= data_.ElementCount && !selected; ++e) selected = data_.ElementInBand(e) == 1;
    if (!selected) {
        platform_.MsgBox(kNoLiftRegion, MsgIcon::Exclamation, kRegionTitle);
        return;
    }
    // Counted as the dialog opens, whether or not it is confirmed.
    AddElementPicks(data_);
    // frmHeatGeneration is listed too, so that closing this window reaches it although it is not
    // opened from here.
    OpenDialog("frmLift", [this] { return new frmLift(data_, platform_, windows_); }, {"frmHeatGeneration"});
}

void frmBoundary::mnuFix_Click() {
    OpenDialog("frmFixedCondition", [this] { return new frmFixedCondition(data_, platform_); });
}

void frmBoundary::mnuStressMaterial_Click() {
    OpenDialog("frmStressMaterialInput", [this] { return new frmStressMaterialInput(data_, platform_, windows_); },
               {"frmCoefficient", "frmManualInput", "frmCorrection"});
}

// Nothing is cleared until CreateCPMMesh reports the files as written. A refusal returns before
// EndMeshInput, which keeps the selection for another try, and the result tells the caller whether
// another band could help.
frmBoundary::SectionCut frmBoundary::CutCPSection() {
    const CPMMeshStatus status = CreateCPMMesh(data_);
    if (!status.Written) {
        platform_.MsgBox(status.Message, status.Icon, status.Title);
        return status.ThermalRunFirst ? SectionCut::ThermalRunFirst : SectionCut::Refused;
    }
    EndMeshInput(data_);
    // The windows of the CP section show the new one.
    windows_.ProjectFilesReplaced(platform_, data_.ProjectBase, FilesWrittenBy(Analysis::CPSection), true);
    return SectionCut::Written;
}

void frmBoundary::mnuCPMMeshSelect_Click() {
    if (CutCPSection() == SectionCut::Written) close();
}

// ---- Spreadsheet -------------------------------------------------------------

void frmBoundary::OpenInSpreadsheet(int edited, const char* extension, const std::function<void()>& save) {
    // A failure goes to the item's trap, which explains a failed save as
    // every command's.
    if (edited == 1) {
        // Saving comes first: if it raises an error, Taken is skipped and the input still counts
        // as held, so closing will ask about it.
        save();
        InputWindow::Of(this)->Taken();
    }
    const std::string path = data_.ProjectBase + extension;
    // Nothing to hand over: said here, as the spreadsheet would only fail.
    if (!FileExists(path)) throw RunTimeError(Err::FileNotFound);
    OpenTableInSpreadsheet(platform_, path);
}

void frmBoundary::mnuInitialTempEdit_Click() {
    OpenInSpreadsheet(data_.InitialTempEdited, ".ini", [this] { SaveInitialTempFile(data_); });
}

void frmBoundary::mnuLiftEdit1_Click() {
    OpenInSpreadsheet(data_.LiftEdited, ".lf1", [this] { SaveLiftFiles(data_); });
}

// Shares the edited flag and the save with mnuLiftEdit1_Click; the two items differ only in the
// file they hand over.
void frmBoundary::mnuLiftEdit2_Click() {
    OpenInSpreadsheet(data_.LiftEdited, ".lf2", [this] { SaveLiftFiles(data_); });
}

void frmBoundary::mnuMaterialEdit_Click() {
    OpenInSpreadsheet(data_.MaterialEdited, ".mat", [this] { SaveThermalMaterialFile(data_); });
}

// ---- Menu bar ------------------------------------------------------------------

void frmBoundary::mnuHelp_Click() {
    for (std::string_view text : mode_->Help) platform_.MsgBox(text);
}

// Goes in a fixed order: dialogs, storing, Taken, closing. Each step that fails returns with the
// window still open.
void frmBoundary::MeshEnd_Click() {
    // Values typed in a dialog and not applied by its OK are not what "終了"
    // stores: each dialog asks before they go, and "いいえ" keeps all open.
    if (!CloseDialogs()) return;
    // A job that cannot be stored keeps the window open with its input.
    bool stored = false;
    // stored stays false both when End returns false and when an error is caught by the trap, so
    // either one keeps the window.
    RunWithRunTimeErrorTrap(platform_, [this, &stored] { stored = mode_->End(*this); });
    if (!stored) return;
    // Makes the stored values the new opened_ before close(), so that closeEvent finds no
    // difference and does not ask about input just stored.
    if (InputWindow* input = InputWindow::Of(this)) input->Taken();
    close();
}
