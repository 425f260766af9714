/*
 * Keeps a window that plots one result quantity against age at chosen nodes, and reads its files
 * again when they change. Series arrive through ShowSeries or Reload. Commands note in pending_
 * how much to redo and ask the view to redraw; the view comes back into Redraw, which recomputes
 * titles and axes where needed and then paints. Refresh reads into a separate HistoryData and
 * hands it to Reload only on success, so a failed read leaves the old graph and marks the caption.
 * The colour switches sit in the shared ProgramData, while the axes, series and line style belong
 * to the window.
 */
#include "frmTimeHistory.h"

#include "NodePicking.h"
#include "TimeHistoryExport.h"
#include "frmNodeSelect.h"
#include "platform/DeferredMessage.h"
#include "platform/ErrorTraps.h"
#include "platform/MeshView.h"
#include "platform/Platform.h"
#include "platform/QImageCanvas.h"
#include "platform/TypedNumber.h"
#include "project/ProgramData.h"

#include <QAction>
#include <QActionGroup>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

// The client area of a newly opened window: 7500 x 5000 twips.
constexpr int ClientWidth = 500;
// At 15 twips to the pixel, 7500 / 15 = 500 and 5000 / 15 = 333.3, cut to 333.
constexpr int ClientHeight = 333;

// A typed axis value as the axes hold it: at single precision.
double Single(double v) { return static_cast<double>(static_cast<float>(v)); }

// One row of the caption table; Word is compared whole and case-sensitively with the history mode.
struct WordCaption {
    const char* Word;
    const char* Caption;
};

constexpr WordCaption kCaptions[] = {
    {"Temperature", "ＦＥＭ温度解析　材齢と温度の関係"},
    {"FEMStress", "ＦＥＭ温度応力解析　材齢と応力の関係"},
    {"FEMTensileStrength", "ＦＥＭ温度応力解析　材齢と引張強度の関係"},
    {"FEMCrackIndex", "ＦＥＭ温度応力解析　材齢とひび割れ指数の関係"},
    {"CPMStress", "ＣＰＭ温度応力解析　材齢と応力の関係"},
    {"CPMTensileStrength", "ＣＰＭ温度応力解析　材齢と引張強度の関係"},
    {"CPMCrackIndex", "ＣＰＭ温度応力解析　材齢とひび割れ指数の関係"},
};

}  // namespace

const char* TimeHistoryCaption(std::string_view historyMode) {
    for (const WordCaption& row : kCaptions)
        if (historyMode == row.Word) return row.Caption;
    // Caption() turns this null into an empty title, so a caller must test the result before
    // making a string of it.
    return nullptr;
}

// The data is read before the window is created, so an exception from the reading leaves nothing
// to delete. With a null parent nothing here deletes the returned window; that is left to the
// caller.
frmTimeHistory* frmTimeHistory::Load(ProgramData& Data, Platform& platform, QWidget* parent) {
    HistoryData loaded;
    LoadHistoryData(loaded, Data, platform);
    return new frmTimeHistory(Data, platform, std::move(loaded), parent);
}

// loadedBase_ is a copy of the project name at loading. Data_.ProjectBase can move on to another
// project while the window is open, and comparing the two is how Reload and Refresh notice it.
frmTimeHistory::frmTimeHistory(ProgramData& Data, Platform& platform, HistoryData loaded, QWidget* parent)
    : QMainWindow(parent), Data_(Data), platform_(platform), loaded_(std::move(loaded)),
      loadedBase_(Data.ProjectBase) {
    setWindowFlag(Qt::Window);
    setObjectName("frmTimeHistory");
    ShowCaption();
    view_ = new MeshView(this);
    view_->setObjectName("Graph");
    view_->SetBandsEnabled(false);
    setCentralWidget(view_);
    message_ = std::make_unique<DeferredMessage>(platform_, this);
    BuildMenus();

    // Set after message_ and BuildMenus, because Redraw reports through message_ and the context
    // menu handler uses mnuPopup_.
    view_->SetHandlers({
        .Redraw = [this] { Redraw(); },
        .ContextMenuRequested = [this](const QPoint& at, double, double) { mnuPopup_->popup(at); },
    });

    series_.Allocate(0, 0);
    // The menu bar takes its height from the window, so it is added to leave about 333 pixels for
    // the graph.
    resize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // On a 1920 pixel wide screen a 500 pixel wide window lands at x = (1920 - 500) / 2 = 710.
        move((area.width() - width()) / 2, (area.height() - height()) / 2);
    }
}

// Defined here, where DeferredMessage is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
frmTimeHistory::~frmTimeHistory() = default;

// Looked up at each call instead of being held in a member, so a picker that has been deleted
// leaves no dangling pointer behind.
frmNodeSelect* frmTimeHistory::Picker() const {
    return findChild<frmNodeSelect*>(QString(), Qt::FindDirectChildrenOnly);
}

// Everything that depends on the old results (mesh kind, project, word, node numbers) is worked
// out first, since loaded_, loadedBase_ and series_ are overwritten further down. Example: going
// from FEMStress to CPMStress files the FEM nodes under their mesh kind and brings back the CP
// nodes shown earlier, if there were any.
void frmTimeHistory::Reload(HistoryData loaded) {
    const MeshSource from = PickerMeshSource(loaded_.HistoryMode), to = PickerMeshSource(loaded.HistoryMode);
    const bool sameProject = loadedBase_ == Data_.ProjectBase;
    const bool sameMesh = sameProject && from == to;
    // The same word counts only on the same project; otherwise typed axes would carry over to
    // another project's results.
    const bool sameWord = sameMesh && loaded_.HistoryMode == loaded.HistoryMode;
    const bool hadNodes = series_.PlotNodeCount > 0;
    std::vector<int> nodes;
    // Plot nodes are numbered from 1, so the loop includes PlotNodeCount itself.
    for (int i = 1; i <= series_.PlotNodeCount; ++i) nodes.push_back(series_.PlotNode(i));
    if (sameMesh) {
        if (frmNodeSelect* picker = Picker(); picker && picker->MeshChanged()) picker->FollowMesh();
    } else {
        // The nodes picked on each kind of mesh of the project wait for the
        // next switch back to it.
        if (!sameProject) nodesOfMesh_.clear();
        else if (!nodes.empty()) nodesOfMesh_[from] = nodes;
        // Node numbers of the old mesh mean nothing on the new one, so they must not reach
        // SeriesOfNodes below.
        nodes.clear();
        if (const auto kept = nodesOfMesh_.find(to); sameProject && kept != nodesOfMesh_.end()) nodes = kept->second;
        // Gone at once: "出力節点設定" opens a picker on the new mesh.  The
        // picker is a child window known by its name, so that the graph
        // needs nothing of it.
        const QList<QWidget*> pickers = findChildren<QWidget*>("frmNodeSelect", Qt::FindDirectChildrenOnly);
        // The list is a copy of the child pointers, so deleting a picker inside the loop does not
        // upset the iteration.
        for (QWidget* picker : pickers) {
            picker->close();
            // close() by itself either hides the window or defers its deletion; the direct delete
            // makes sure that Picker() no longer finds it.
            delete picker;
        }
    }
    loaded_ = std::move(loaded);
    loadedBase_ = Data_.ProjectBase;
    // Cleared before ShowCaption, which adds the earlier-run mark while this is set.
    earlierRun_ = false;
    ShowCaption();
    // Typed axes stay on the same quantity; another starts automatic.
    if (!sameWord) axes_ = GraphAxes();
    message_->PictureChanged();
    // Needs the new loaded_, so it comes after the move. The count is tested next because a list
    // of nodes may still yield no series.
    PlotSeries shown = nodes.empty() ? PlotSeries() : SeriesOfNodes(loaded_, nodes);
    if (shown.PlotNodeCount <= 0) {
        series_ = PlotSeries();
        series_.Allocate(0, 0);
        // Blackened by hand, since Redraw returns without painting when a plain resize finds no
        // series, and the old graph would remain on the canvas.
        QImageCanvas& canvas = view_->Canvas();
        canvas.SetBackColor(Rgb(0, 0, 0));
        canvas.Clear();
        view_->update();
        // A graph that showed series does not go black without a word.
        if (hadNodes) platform_.MsgBox(NoNodesNotice, MsgIcon::Information, windowTitle().toStdString());
        return;
    }
    series_ = std::move(shown);
    TimeHistoryIni();
}

bool frmTimeHistory::Refresh() {
    // Only the named project's files can be read.
    if (Data_.ProjectBase != loadedBase_) return false;
    // Read into a local, so that a failure part of the way through leaves loaded_ and the graph as
    // they were.
    HistoryData fresh;
    bool ofRun = false;
    // There are two ways to fail: the reading raises and the trap reports it, or it finishes but
    // the results are not of the current run. ofRun starts false, so a reading that stops early
    // cannot pass for a good one.
    const bool read = RunInTrap(platform_, Trap::FileDialog,
                                [&] { ofRun = LoadHistoryOfRun(fresh, Data_, platform_, loaded_.HistoryMode); });
    if (!read || !ofRun) {
        MarkEarlierRun();
        return false;
    }
    Reload(std::move(fresh));
    return true;
}

bool frmTimeHistory::FilesChanged() const {
    if (loaded_.Stamps.Changed()) return true;
    // A changed picker mesh counts too, because Reload is what makes the picker follow it.
    const frmNodeSelect* picker = Picker();
    return picker && picker->MeshChanged();
}

bool frmTimeHistory::ShowsTodaysResults() {
    // Both tests are needed: after a refused refresh the old stamps may show no further change,
    // while earlierRun_ stays set until a Reload succeeds.
    if (!earlierRun_ && !FilesChanged()) return true;
    return Refresh();
}

void frmTimeHistory::MarkEarlierRun() {
    earlierRun_ = true;
    ShowCaption();
}

QString frmTimeHistory::Caption() const {
    const char* caption = TimeHistoryCaption(loaded_.HistoryMode);
    if (caption == nullptr) return {};
    // Uses the project the numbers came from, not Data_.ProjectBase, which may already name
    // another one.
    QString text = CaptionWithProject(QString::fromUtf8(caption), loadedBase_);
    if (earlierRun_) text += QString::fromUtf8(EarlierRunMark);
    return text;
}

void frmTimeHistory::ShowCaption() { setWindowTitle(Caption()); }

void frmTimeHistory::ProjectFilesReplaced(const std::string& base, const std::vector<std::string>& extensions,
                                          bool complete) {
    const std::string_view result = HistoryResultExtension(loaded_.HistoryMode);
    // Files of another project, or a word without a result file, do not concern this window.
    if (base != loadedBase_ || result.empty()) return;
    const std::string mesh = MeshExtension(PickerMeshSource(loaded_.HistoryMode));
    // The result file, the step list that labels it and the list its run
    // kept are in the stamps.
    const bool reads = std::any_of(extensions.begin(), extensions.end(), [&](const std::string& e) {
        // The extension brings its own dot: base "wall1" and ".tmp" are looked up as "wall1.tmp".
        return e == result || e == mesh || loaded_.Stamps.Holds(base + e);
    });
    if (!reads) return;
    // Without complete nothing is read; the stamps alone decide whether the window now shows an
    // earlier run.
    if (complete)
        Refresh();
    else if (FilesChanged())
        MarkEarlierRun();
}

// Wraps the command in a trap, so that an exception ends there and does not run into Qt's event
// loop. fileDialog selects the trap used for commands that write files.
QAction* frmTimeHistory::AddItem(QMenu* menu, const char* name, const char* caption, std::function<void()> command,
                                 bool fileDialog) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(name);
    connect(action, &QAction::triggered, this,
            Trapped(platform_, fileDialog ? Trap::FileDialog : Trap::RunTimeError, std::move(command)));
    return action;
}

void frmTimeHistory::BuildMenus() {
    QMenu* mnuPlot = menuBar()->addMenu(QString::fromUtf8("プロット設定"));
    mnuPlot->menuAction()->setObjectName("mnuPlot");
    AddItem(mnuPlot, "mnuPlotNode", "出力節点設定", [this] { mnuPlotNode_Click(); });
    mnuPlot->addSeparator();
    QMenu* mnuAxis = mnuPlot->addMenu(QString::fromUtf8("軸設定"));
    mnuAxis->menuAction()->setObjectName("mnuAxis");
    AddItem(mnuAxis, "mnuAutoAxis", "自動軸設定", [this] { mnuAutoAxis_Click(); });
    // The declared questions come from the same AxisQuestions that TypedAxis asks from, so the two
    // cannot drift apart.
    DeclareNumberQuestions(AddItem(mnuAxis, "mnuXaxis", "Ｘ軸設定", [this] { mnuXaxis_Click(); }),
                           [] { return AxisQuestions(true); });
    DeclareNumberQuestions(AddItem(mnuAxis, "mnuYaxis", "Ｙ軸設定", [this] { mnuYaxis_Click(); }),
                           [] { return AxisQuestions(false); });
    mnuPlot->addSeparator();
    QMenu* mnuLineDifine = mnuPlot->addMenu(QString::fromUtf8("LINE設定"));
    mnuLineDifine->menuAction()->setObjectName("mnuLineDifine");
    lineGroup_ = new QActionGroup(this);
    lineGroup_->setExclusive(true);
    // The order is fixed by Lines(), which reads index 1 as line only, 2 as dots only and anything
    // else as both.
    const char* lineCaptions[3] = {"ＤＯＴ+LINE", "ＬＩＮＥ表示", "DOT 表示"};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "mnuLine_" + std::to_string(i);
        // i is captured by value; a reference would outlive the loop variable by the time the item
        // is clicked.
        mnuLine_[i] = AddItem(mnuLineDifine, name.c_str(), lineCaptions[i], [this, i] { mnuLine_Click(i); });
        mnuLine_[i]->setCheckable(true);
        lineGroup_->addAction(mnuLine_[i]);
    }
    // setChecked emits toggled, not triggered, so no drawing starts while the window is being
    // built.
    mnuLine_[0]->setChecked(true);

    QMenu* mnuScreen = menuBar()->addMenu(QString::fromUtf8("画面"));
    mnuScreen->menuAction()->setObjectName("mnuScreen");
    mnuReverse_ = AddItem(mnuScreen, "mnuReverse", "画面色反転", [this] { mnuReverse_Click(); });
    mnuReverse_->setCheckable(true);
    mnuMonochrome_ = AddItem(mnuScreen, "mnuMonochrome", "モノクロ表示", [this] { mnuMonochrome_Click(); });
    mnuMonochrome_->setCheckable(true);
    mnuScreen->addSeparator();
    AddItem(mnuScreen, "mnuClipBoard", "画像をクリップボ－ドに保存", [this] { mnuClipBoard_Click(); });
    AddItem(mnuScreen, "mnuFileWrite", "数値をファイルに出力", [this] { mnuFileWrite_Click(); }, true);
    mnuScreen->addSeparator();
    AddItem(mnuScreen, "mnuPrint", "印刷", [this] { mnuPrint_Click(); });

    QAction* mnuEnd = menuBar()->addAction(QString::fromUtf8("終了"));
    mnuEnd->setObjectName("mnuEnd");
    connect(mnuEnd, &QAction::triggered, this, Trapped(platform_, Trap::RunTimeError, [this] { mnuEnd_Click(); }));

    mnuPopup_ = new QMenu(QString::fromUtf8("ポップアップ"), this);
    mnuPopup_->setObjectName("mnuPopup");
    AddItem(mnuPopup_, "mnuPopupPlotNode", "出力節点設定", [this] { mnuPlotNode_Click(); });
    mnuPopup_->addSeparator();
    AddItem(mnuPopup_, "mnuPopupCripBoard", "画像をクリップボ－ドに保存", [this] { mnuClipBoard_Click(); });
    AddItem(mnuPopup_, "mnuPopupFileWrite", "数値をファイルに出力", [this] { mnuFileWrite_Click(); }, true);
    mnuPopup_->addSeparator();
    AddItem(mnuPopup_, "mnuPopupPrint", "印刷", [this] { mnuPrint_Click(); });
}

// The check marks are the only record of the line style; with none checked the answer is dots and
// lines.
GraphLines frmTimeHistory::Lines() const {
    if (mnuLine_[1]->isChecked()) return GraphLines::Line;
    if (mnuLine_[2]->isChecked()) return GraphLines::Dot;
    return GraphLines::DotLine;
}

// ---- Drawing ------------------------------------------------------------------

void frmTimeHistory::Draw(Pending what) {
    // A drawing owed while minimised keeps the larger of the two.
    if (static_cast<int>(what) > static_cast<int>(pending_)) pending_ = what;
    // pending_ is raised first because the redraw reads it. Full asked for and then Plot stays
    // Full, so the axes are still recomputed.
    view_->RedrawNow();
}

void frmTimeHistory::Redraw() {
    const Pending what = pending_;
    // Reset before drawing, so that a failed drawing is not repeated as a command's by the next
    // resize.
    pending_ = Pending::Resize;
    if (what == Pending::Resize && series_.PlotNodeCount <= 0) return;  // black until there are series
    try {
        // Plot skips both steps and paints with the axes exactly as they stand, which TypedAxis
        // relies on.
        if (what != Pending::Plot) {
            TimeHistoryTitles(axes_, loaded_.HistoryMode);
            AutoAxis(axes_, series_, loaded_.HistoryMode);
        }
        Paint();
    } catch (const std::exception&) {
        // A command's drawing fails into the command's trap; a resize's has
        // no command, and nothing may reach the event loop.
        if (what != Pending::Resize) throw;
    }
}

void frmTimeHistory::Paint() {
    ++drawings_;
    QImageCanvas& canvas = view_->Canvas();
    canvas.SetFontPointSize(GraphFontPointSize(width()));
    // The leading :: picks the free function; inside the class the member DrawPlot hides it, and
    // that one would only ask for another redraw.
    message_->Report(::DrawPlot(canvas, axes_, series_, Data_, Lines()));
}

void frmTimeHistory::ShowSeries(PlotSeries series) {
    series_ = std::move(series);
    message_->PictureChanged();
    TimeHistoryIni();
}

void frmTimeHistory::TimeHistoryIni() { Draw(Pending::Full); }

void frmTimeHistory::DrawPlot() { Draw(Pending::Plot); }

// ---- Commands -------------------------------------------------------------------

void frmTimeHistory::mnuPlotNode_Click() {
    // Without an opener set, the command does nothing.
    if (openNodePicker_) openNodePicker_(*this);
}

// Needs the full redraw, since drawing the graph alone never calls AutoAxis.
void frmTimeHistory::mnuAutoAxis_Click() {
    axes_.AxisXManual = 0;
    axes_.AxisYManual = 0;
    message_->PictureChanged();
    TimeHistoryIni();
}

// The order of minimum, maximum, interval is fixed: TypedAxis picks the questions by index 0, 1
// and 2.
std::vector<NumberQuestion> frmTimeHistory::AxisQuestions(bool xAxis) {
    // Any number a single holds, as the axes keep it.
    static const FieldRange range = InFloat(GeneralNumberRange());
    const std::string axis = xAxis ? "Ｘ軸" : "Ｙ軸";
    std::vector<NumberQuestion> questions;
    for (const char* what : {"最小値", "最大値", "罫線間隔"})
        questions.push_back({axis + what + "を入力して下さい", ProgramTitle, "", {axis + what, range}});
    return questions;
}

// The references point into axes_, so each accepted answer is stored at once and a later cancel
// does not take it back. The axis is marked manual at the end even if all three questions were
// cancelled.
void frmTimeHistory::TypedAxis(bool xAxis) {
    double& min = xAxis ? axes_.AxisXMin : axes_.AxisYMin;
    double& max = xAxis ? axes_.AxisXMax : axes_.AxisYMax;
    double& step = xAxis ? axes_.AxisXStep : axes_.AxisYStep;
    const std::vector<NumberQuestion> questions = AxisQuestions(xAxis);
    const std::string axis = xAxis ? "Ｘ軸" : "Ｙ軸";

    // An empty answer (or cancel) keeps the value and goes on to the next
    // question; what is no number, or none a single holds, is refused and
    // asked again.
    if (const std::optional<double> v = platform_.AskNumber(questions[0])) min = Single(*v);
    // A maximum not above the minimum stays stored, and is asked again.
    for (;;) {
        const std::optional<double> v = platform_.AskNumber(questions[1]);
        if (!v) break;
        max = Single(*v);
        if (max > min) break;
        platform_.MsgBox(axis + "最大値は" + axis + "最小値より大きい値を入力してください。", MsgIcon::Exclamation,
                         ProgramTitle);
    }
    for (;;) {
        const std::optional<double> v = platform_.AskNumber(questions[2]);
        if (!v) break;
        // Tested after rounding to single precision: 1e-60 would become 0 there and be refused
        // like a typed 0.
        if (Single(*v) != 0) {
            // Only the size of the interval counts: -5 is stored as 5.
            step = std::abs(Single(*v));
            break;
        }
        platform_.MsgBox(axis + "罫線間隔は 0 でない値を入力してください。", MsgIcon::Exclamation, ProgramTitle);
    }
    (xAxis ? axes_.AxisXManual : axes_.AxisYManual) = 1;
    message_->PictureChanged();
    // A failure of the drawing ends it and the command quietly.
    try {
        DrawPlot();
    } catch (...) {
    }
}

void frmTimeHistory::mnuXaxis_Click() { TypedAxis(true); }

void frmTimeHistory::mnuYaxis_Click() { TypedAxis(false); }

// Index must be 0 to 2; it is not checked. The marks are set here as well, so that a direct call
// works like a click, and before the redraw, because Lines() reads them.
void frmTimeHistory::mnuLine_Click(int Index) {
    for (QAction* item : mnuLine_) item->setChecked(false);
    mnuLine_[Index]->setChecked(true);
    TimeHistoryIni();
}

void frmTimeHistory::mnuReverse_Click() {
    Data_.ReverseColor = !Data_.ReverseColor;
    // Set from the flag, not left to the click. If the other window had switched the flag on while
    // this mark was off, the click would check the mark but turn the flag off; this line unchecks
    // it again.
    mnuReverse_->setChecked(Data_.ReverseColor);
    TimeHistoryIni();
}

void frmTimeHistory::mnuMonochrome_Click() {
    Data_.Monochrome = !Data_.Monochrome;
    mnuMonochrome_->setChecked(Data_.Monochrome);
    TimeHistoryIni();
}

void frmTimeHistory::mnuClipBoard_Click() {
    // Neither a bitmap nor a table carries the caption's mark: an earlier
    // run's numbers would pass for today's.
    if (!ShowsTodaysResults()) return;
    // The copy always has reversed colours (a white background); it is drawn
    // apart, so the window, the flag and the check mark stay as they are.
    TimeHistoryTitles(axes_, loaded_.HistoryMode);
    AutoAxis(axes_, series_, loaded_.HistoryMode);
    QImageCanvas& shown = view_->Canvas();
    shown.SetFontPointSize(GraphFontPointSize(width()));
    const std::unique_ptr<QImageCanvas> copy = shown.Twin();
    const bool reversed = Data_.ReverseColor;
    // Changed only for the drawing of the copy and put back on both ways out, since the result
    // window shares the flag.
    Data_.ReverseColor = true;
    DrawStatus status;
    try {
        status = ::DrawPlot(*copy, axes_, series_, Data_, Lines());
    } catch (...) {
        Data_.ReverseColor = reversed;
        throw;
    }
    Data_.ReverseColor = reversed;
    message_->Report(status);
    platform_.SetClipboardImage(copy->ToRgbImage());
    TimeHistoryIni();
}

void frmTimeHistory::mnuFileWrite_Click() {
    // Must come before series_ is used, because a refresh inside it can replace the series that is
    // exported.
    if (!ShowsTodaysResults()) return;
    ExportTimeHistory(series_, platform_);
}

void frmTimeHistory::mnuPrint_Click() { platform_.MsgBox(PrintNotice); }

void frmTimeHistory::mnuEnd_Click() {
    // Both switches live in the shared data and would otherwise outlast this window.
    Data_.ReverseColor = false;
    Data_.Monochrome = false;
    close();
}
