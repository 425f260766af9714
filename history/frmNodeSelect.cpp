/*
 * Runs the window in which nodes are picked for a time-history graph and hands their series to
 * that graph. Open brings up the picker the graph already has, or loads a mesh, checks it against
 * the counts of the graph's file and builds a new window. After that the handlers given to
 * MeshView write each band into state_, PickNodesInBand turns it into picks, and RedrawNow shows
 * them. The draw command passes the picks to ShowSeries and closes the window, which is deleted on
 * closing.
 */
#include "frmNodeSelect.h"

#include "frmTimeHistory.h"
#include "platform/DeferredMessage.h"
#include "platform/ErrorTraps.h"
#include "platform/MeshView.h"
#include "platform/Platform.h"
#include "platform/ViewMenus.h"
#include "project/ProgramData.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace {

constexpr int ClientWidth = 600;
constexpr int ClientHeight = 450;

}  // namespace

frmNodeSelect* frmNodeSelect::Open(frmTimeHistory& graph, ProgramData& Data, Platform& platform) {
    // The picker is a direct child of its graph, so this search finds the one belonging to this
    // graph. An open picker is brought forward with its mesh and picks as they are.
    frmNodeSelect* picker = graph.findChild<frmNodeSelect*>(QString(), Qt::FindDirectChildrenOnly);
    if (picker == nullptr) {
        const MeshSource source = PickerMeshSource(graph.Loaded().HistoryMode);
        FileStamps stamps;
        // Taken before the mesh is read, so that a file changed during the reading is not recorded
        // under its newer stamp.
        stamps.Take(Data.ProjectBase + MeshExtension(source));
        ResultMesh mesh;
        // A mesh refused has said so once: no picker on what was read of it.
        if (!LoadResultMesh(mesh, source, Data, platform)) return nullptr;
        // Nodes are picked only on the mesh the graph's file was read with:
        // on another (a section cut out anew since, the graph showing the
        // earlier run) a node's number would name another place.  Said as
        // the reading says it, and no picker opens.
        const std::optional<ModelCounts>& read = graph.Loaded().MeshCounts;
        if (read && mesh.Loaded && (mesh.NodeCount != read->NodeCount || mesh.ElementCount != read->ElementCount)) {
            const std::string file = Data.ProjectBase + std::string(HistoryResultExtension(graph.Loaded().HistoryMode));
            RunInTrap(platform, Trap::RunTimeError,
                      [&] { CheckSameModel(mesh.Counts(), read->NodeCount, read->ElementCount, file); });
            return nullptr;
        }
        // The graph is the Qt parent and owns the picker, so the plain pointer needs no delete
        // here.
        picker = new frmNodeSelect(graph, Data, platform, std::move(mesh));
        picker->meshStamps_ = std::move(stamps);
    }
    picker->show();
    picker->raise();
    picker->activateWindow();
    return picker;
}

frmNodeSelect::frmNodeSelect(frmTimeHistory& graph, ProgramData& Data, Platform& platform, ResultMesh mesh)
    : QMainWindow(&graph), graph_(graph), Data_(Data), platform_(platform), mesh_(std::move(mesh)) {
    setWindowFlag(Qt::Window);
    // Closing ends the object's life, so a pointer returned by Open must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("frmNodeSelect");
    ShowCaption(false);
    // The arrays must fit the mesh before the handlers below can draw or pick.
    state_.Reset(mesh_.Loaded ? mesh_.NodeCount : 0);

    view_ = new MeshView(this);
    view_->setObjectName("Picture");
    setCentralWidget(view_);
    message_ = std::make_unique<DeferredMessage>(platform_, this);
    // Comes before the handlers are set, because Redraw and Activated use the toggles created
    // here.
    BuildMenus();

    view_->SetHandlers({
        .Redraw = [this] { Redraw(); },
        .Activated = [this] { Activated(); },
        .BandStarted =
            [this](double x, double y) {
                view_->RedrawNow();
                state_.BandX1 = x;
                state_.BandY1 = y;
                state_.BandX2 = state_.BandY2 = 0;
                // Stays 0 until the pointer moves, so a press without movement selects nothing.
                state_.BandDrawn = 0;
            },
        .BandMoved =
            [this](const BandEvent& b) {
                // Only the rubber band moves; the mesh stays as drawn.
                state_.BandX2 = b.X2;
                state_.BandY2 = b.Y2;
                state_.BandDrawn = 1;
            },
        .BandFinished =
            [this](const BandEvent& b) {
                // BandMoved may already have set the flag; a band that ends without counting as
                // dragged is cancelled here, before the picking reads it.
                if (!b.Dragged) state_.BandDrawn = 0;
                PickNodesInBand(mesh_, state_);
                // Cleared only after PickNodesInBand has read the corners; the redraw that follows
                // then shows the new picks.
                state_.BandX1 = state_.BandY1 = state_.BandX2 = state_.BandY2 = 0;
                view_->RedrawNow();
            },
        .ContextMenuRequested = [this](const QPoint& at, double, double) { mnuPopup_->popup(at); },
    });
    // The window's size includes the menu bar, so its height is added to keep the intended height
    // for the picture.
    resize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
}

frmNodeSelect::~frmNodeSelect() = default;

QAction* frmNodeSelect::AddItem(QMenu* menu, const char* name, const char* caption, void (frmNodeSelect::*command)()) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(name);
    // Passing the command as a member pointer lets the menu bar and the pop-up menu offer the same
    // command through separate actions.
    connect(action, &QAction::triggered, this, Trapped(platform_, Trap::RunTimeError, [this, command] { (this->*command)(); }));
    return action;
}

void frmNodeSelect::BuildMenus() {
    const auto redraw = [this] { view_->RedrawNow(); };
    QMenu* mnuPlot = menuBar()->addMenu(QString::fromUtf8("プロット設定"));
    mnuPlot->menuAction()->setObjectName("mnuPlot");
    mnuNodeNo_ = AddNumberToggle(mnuPlot, "mnuNodeNo", NodeNumbersCaption, redraw);
    mnuElementNo_ = AddNumberToggle(mnuPlot, "mnuElementNo", ElementNumbersCaption, redraw);

    QMenu* mnuDraw = menuBar()->addMenu(QString::fromUtf8("描画"));
    mnuDraw->menuAction()->setObjectName("mnuDraw");
    AddItem(mnuDraw, "mnuDrawGraph1", "グラフ表示", &frmNodeSelect::mnuDrawGraph_Click);
    AddItem(mnuDraw, "mnuClear1", "クリア", &frmNodeSelect::mnuClear_Click);

    QAction* mnuEnd = menuBar()->addAction(QString::fromUtf8("終了"));
    mnuEnd->setObjectName("mnuEnd");
    connect(mnuEnd, &QAction::triggered, this, Trapped(platform_, Trap::RunTimeError, [this] { mnuEnd_Click(); }));

    mnuPopup_ = new QMenu(QString::fromUtf8("ポップアップ"), this);
    mnuPopup_->setObjectName("mnuPopup");
    AddItem(mnuPopup_, "mnuDrawGraph2", "グラフ表示", &frmNodeSelect::mnuDrawGraph_Click);
    mnuPopup_->addSeparator();
    AddItem(mnuPopup_, "mnuClear2", "クリア", &frmNodeSelect::mnuClear_Click);
    mnuPopup_->addSeparator();
    // The pan step is passed as a function because R changes with the drawn mesh: an extent of 50
    // gives a step of 10, a later one of 80 gives 16.
    zoom_ = new ZoomMenu(this, SharedView(Data_), [this] { return PickerPanStep(state_); }, redraw);
    mnuPopup_->addMenu(zoom_);
}

void frmNodeSelect::ShowCaption(bool earlierRun) {
    QString caption = CaptionWithProject(QString::fromUtf8(Caption), graph_.LoadedBase());
    if (earlierRun) caption += QString::fromUtf8(frmTimeHistory::EarlierRunMark);
    setWindowTitle(caption);
}

// Reads the mesh file again and keeps the picks by node number. If the reading is refused, the old
// mesh, stamps and picks all stay and the caption marks them as an earlier run, so the window
// never holds half of each.
void frmNodeSelect::FollowMesh() {
    const MeshSource source = PickerMeshSource(graph_.Loaded().HistoryMode);
    FileStamps stamps;
    stamps.Take(Data_.ProjectBase + MeshExtension(source));
    ResultMesh mesh;
    if (!LoadResultMesh(mesh, source, Data_, platform_)) {
        ShowCaption(true);
        return;
    }
    // Copied first, because Reset below sets every count to 0.
    const std::vector<int> picks = state_.NodePick;
    mesh_ = std::move(mesh);
    meshStamps_ = std::move(stamps);
    state_.Reset(mesh_.NodeCount);
    // Stops at the shorter array: going from 100 nodes to 80 drops the picks of 81 to 100, and
    // going to 120 leaves the added nodes unpicked.
    for (std::size_t n = 1; n < picks.size() && n < state_.NodePick.size(); ++n) state_.NodePick[n] = picks[n];
    ShowCaption(false);
    message_->PictureChanged();
    view_->RedrawNow();
}

// Copies the menu toggles into state_ at each drawing, so a toggle needs no more than a redraw to
// take effect. The status of the drawing goes to message_ instead of being shown from within the
// paint.
void frmNodeSelect::Redraw() {
    state_.PlotNodalNo = mnuNodeNo_->isChecked();
    state_.PlotElementNo = mnuElementNo_->isChecked();
    message_->Report(DrawPickerMesh(view_->Canvas(), mesh_, state_, Data_));
}

void frmNodeSelect::Activated() {
    // The redraw that follows shows the picture without picks.
    state_.BandDrawn = 0;
    // The flag is set by changeEvent and used up here, so the picks are cleared once per return
    // from another window. Node numbers are switched off as well, while the element number toggle
    // keeps its setting.
    if (leftForOther_) {
        leftForOther_ = false;
        state_.ClearPicks();
        mnuNodeNo_->setChecked(false);
    }
}

void frmNodeSelect::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The event arrives for gaining and for losing activation; only the loss matters here.
    if (event->type() != QEvent::ActivationChange || isActiveWindow()) return;
    // Which window took over is known once the change has settled: a
    // message box or a pop-up menu of the picker is not another window.
    QTimer::singleShot(0, this, [this] {
        QWidget* active = QApplication::activeWindow();
        // Null means that no window of this application is active, as when the user switches to
        // another program; the picks survive that.
        if (active == nullptr || active == this) return;
        if (qobject_cast<QMessageBox*>(active) || active->windowType() == Qt::Popup) return;
        leftForOther_ = true;
    });
}

void frmNodeSelect::mnuDrawGraph_Click() {
    // Zoom and pan are shared through Data_, so without the reset the picker's view would carry
    // over to whatever else uses them.
    ResetView(SharedView(Data_));
    // The series is a copy built from the mesh and picks of this window, so it has to be made
    // before close().
    graph_.ShowSeries(PickedSeries(graph_.Loaded(), mesh_, state_.NodePick));
    close();
}

void frmNodeSelect::mnuClear_Click() {
    state_.ClearPicks();
    view_->RedrawNow();
}

void frmNodeSelect::mnuEnd_Click() {
    state_.ClearPicks();
    close();
}
