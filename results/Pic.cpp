/*
 * Carries one result window from loaded files to painted picture. Menu commands and outside
 * callers change Data, options_ or the mesh's element range and then ask for a drawing. Redraw
 * notes what is wanted and has the MeshView repaint; its handler comes back into Paint, which
 * picks the drawer by way of the mode table. The clipboard copy enters Paint directly with a
 * canvas of its own. view_ and loadedBase_ record what was read, while the step, the colour
 * switches and MaxViewKind live in the shared Data block. Commands that hand results on first ask
 * ShowsTodaysResults, which may reload and redraw before they continue.
 */
#include "Pic.h"

#include "DisplayModes.h"
#include "ResultDrawers.h"

#include "platform/DeferredMessage.h"
#include "platform/ErrorTraps.h"
#include "platform/MeshView.h"
#include "platform/Platform.h"
#include "platform/QImageCanvas.h"
#include "platform/TypedNumber.h"
#include "platform/ViewMenus.h"
#include "project/FieldFormat.h"
#include "project/ProgramData.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }
// A string_view need not end in a zero byte, so its length is passed along.
QString Text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

}  // namespace

// Builds the whole window over an empty view first and fills view_ afterwards, so view_ holds no
// results while the menus and handlers are being set up.
Pic::Pic(ProgramData& data, Platform& platform, PicCompanions companions, QWidget* parent)
    : Pic(data, platform, ResultView(), std::move(companions), parent) {
    LoadResultView(view_, Data, platform_);
}

// The project name is taken from Data at this moment, so `loaded` must have been read for the
// project Data names now; later refreshes compare against it.
Pic::Pic(ProgramData& data, Platform& platform, ResultView loaded, PicCompanions companions, QWidget* parent)
    : QMainWindow(parent), Data(data), platform_(platform), companions_(std::move(companions)),
      view_(std::move(loaded)), loadedBase_(data.ProjectBase) {
    setObjectName("Pic");
    area_ = new MeshView(this);
    area_->SetRedrawOnActivation(false);
    area_->Canvas().SetFontPointSize(FontPointSize);
    setCentralWidget(area_);
    message_ = std::make_unique<DeferredMessage>(platform_, this);
    BuildMenus();

    MeshViewHandlers handlers;
    // next_ and nextDrawer_ are read when the repaint happens, not when the handler is set. Redraw
    // therefore stores them before it asks for the repaint.
    handlers.Redraw = [this] { Paint(area_->Canvas(), next_, nextDrawer_); };
    handlers.ContextMenuRequested = [this](const QPoint& at, double, double) { popup_->popup(at); };
    area_->SetHandlers(std::move(handlers));

    // The client area of the opening size, the window in the middle of the screen.
    resize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect free = screen->availableGeometry();
        move(free.center() - rect().center());
    }

    options_.PicFactor = 1.0;
}

// Also covers a window destroyed without being closed. After an accepted close this is a second
// Unload, which finds both companion pointers null. Data is written here, so it must outlive the
// window.
Pic::~Pic() { Unload(); }

void Pic::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    // A close that was refused leaves the window open, so its zoom, MaxViewKind and companions
    // must then stay.
    if (event->isAccepted()) Unload();
}

void Pic::Unload() {
    ResetView(SharedView(Data));
    Data.MaxViewKind.clear();
    // A closed companion goes at the next turn of the event loop; it is
    // never shown again, even before then.
    if (stepSelect_) stepSelect_->close();
    if (maxList_) maxList_->close();
    // OpenCompanion makes a new window only when its pointer is null; clearing both here keeps it
    // from raising one that is already closed.
    stepSelect_ = nullptr;
    maxList_ = nullptr;
}

void Pic::Reload(ResultView loaded) {
    // Both must match: the same mode in another project is another run, and its step, range and
    // magnification would mean nothing there.
    if (loaded.DisplayMode == view_.DisplayMode && Data.ProjectBase == loadedBase_) {
        KeepViewAndReload(std::move(loaded));
        return;
    }
    earlierRun_ = false;
    // Comes before view_ is replaced, so the companions are closed while the tables they were
    // opened on still stand.
    Unload();
    view_ = std::move(loaded);
    loadedBase_ = Data.ProjectBase;
    frame_ = ResultFrame();
    options_ = PictureOptions();
    options_.PicFactor = 1.0;
    // The items the old mode hid; the new mode hides its own as it draws.
    for (QAction* item : findChildren<QAction*>()) item->setVisible(true);
    plotElementNo_->setChecked(false);
    plotNodalNo_->setChecked(false);
    // The colour items act on triggered, which setChecked does not emit; these two lines only
    // bring the check marks in line with Data and start no drawing.
    reverse_->setChecked(Data.ReverseColor);
    monochrome_->setChecked(Data.Monochrome);
    message_->PictureChanged();
    DrawPicture();
}

void Pic::KeepViewAndReload(ResultView loaded) {
    const ResultMesh& was = view_.Mesh;
    // `was` refers into view_, which the next statement overwrites, so the three numbers are
    // copied out first.
    const int first = was.FirstDrawElement, last = was.LastDrawElement, wasCount = was.ElementCount;
    view_ = std::move(loaded);
    // A range the user narrowed stays as far as the new mesh goes; the whole
    // mesh stays the whole mesh.
    ResultMesh& mesh = view_.Mesh;
    // std::clamp needs its lower bound no greater than its upper one, so a mesh without elements
    // is left as it was read.
    if (mesh.Loaded && mesh.ElementCount >= 1) {
        mesh.FirstDrawElement = std::clamp(first, 1, mesh.ElementCount);
        // With 100 elements before and 80 now, a range of 20 to 100 becomes 20 to 80, because 100
        // was the end of the mesh. With 120 now it becomes 20 to 120, whereas 20 to 50 stays 20 to
        // 50.
        mesh.LastDrawElement = last >= wasCount ? mesh.ElementCount : std::clamp(last, 1, mesh.ElementCount);
    }
    // The step shown stays, or becomes the last of a shorter run.
    if (view_.StepCount > 0 && Data.DisplayStep > view_.StepCount) Data.DisplayStep = view_.StepCount;
    // The view box is found anew over the new mesh.
    frame_ = ResultFrame();
    // Cleared before Caption is asked, since Caption adds the mark while this is set.
    earlierRun_ = false;
    message_->PictureChanged();
    if (FindDisplayMode(view_.DisplayMode)) setWindowTitle(Caption());
    // Runs after the view and the displayed step are settled, so a follower reads the new values.
    // A companion that is gone, or that does not implement PicCompanion, gives a null cast and is
    // passed over.
    for (QWidget* companion : {stepSelect_.data(), maxList_.data()})
        if (auto* follower = dynamic_cast<PicCompanion*>(companion)) follower->FollowReload();
    DrawPicture();
}

bool Pic::Refresh() {
    // Only the named project's files can be read.
    if (Data.ProjectBase != loadedBase_) return false;
    // Read into a local view, so a failed reading leaves view_ whole and the window can go on
    // drawing the run it had.
    ResultView loaded;
    if (!LoadWholeResultView(loaded, Data, platform_, view_.DisplayMode)) {
        MarkEarlierRun();
        return false;
    }
    Reload(std::move(loaded));
    return true;
}

bool Pic::FilesChanged() const {
    if (view_.Stamps.Changed()) return true;
    // With no step window open the cast gives null, and only the window's own files count.
    const auto* steps = dynamic_cast<const PicCompanion*>(stepSelect_.data());
    return steps && steps->FilesChanged();
}

bool Pic::ReadsFile(const std::string& path) const {
    // The step list counts as a file of the window even while no step window is open.
    return view_.Stamps.Holds(path) || path == StepListFile(view_.DisplayMode, loadedBase_);
}

void Pic::ProjectFilesReplaced(const std::string& base, const std::vector<std::string>& extensions, bool complete) {
    if (base != loadedBase_ || !FindDisplayMode(view_.DisplayMode)) return;
    // Base and extension are joined and compared as a whole path with the recorded ones; a command
    // that wrote none of them leaves the window alone.
    if (std::none_of(extensions.begin(), extensions.end(), [&](const std::string& e) { return ReadsFile(base + e); }))
        return;
    if (complete)
        Refresh();
    else if (FilesChanged())
        MarkEarlierRun();
}

// Not a mere query: when something has changed it reloads and redraws the window. Callers must ask
// before they take anything from the view or the canvas.
bool Pic::ShowsTodaysResults() {
    if (!earlierRun_ && !FilesChanged()) return true;
    return Refresh();
}

void Pic::MarkEarlierRun() {
    earlierRun_ = true;
    if (FindDisplayMode(view_.DisplayMode)) setWindowTitle(Caption());
}

QString Pic::Caption() const {
    const DisplayModeRow* mode = FindDisplayMode(view_.DisplayMode);
    // A mode that is not in the table has no caption of its own, so the title already standing is
    // handed back.
    if (mode == nullptr) return windowTitle();
    QString caption = CaptionWithProject(Text(mode->Caption), loadedBase_);
    if (earlierRun_) caption += Text(EarlierRunMark);
    return caption;
}

QImageCanvas& Pic::Canvas() { return area_->Canvas(); }

QAction* Pic::Item(std::string_view name) const {
    const QString wanted = Text(name);
    // The search goes through all descendants, so items of the menu bar, the pop-up and their
    // submenus are found alike. Names must be unique, as the first match wins.
    for (QAction* action : findChildren<QAction*>())
        if (action->objectName() == wanted) return action;
    return nullptr;
}

QAction* Pic::AddItem(QMenu* menu, const char* name, const char* caption, void (Pic::*command)()) {
    QAction* action = menu->addAction(Text(caption));
    action->setObjectName(name);
    connect(action, &QAction::triggered, this,
            Trapped(platform_, Trap::RunTimeError, [this, command] { (this->*command)(); }));
    return action;
}

QAction* Pic::AddSeparator(QMenu* menu, const char* name) {
    QAction* separator = menu->addSeparator();
    separator->setObjectName(name);
    return separator;
}

void Pic::BuildMenus() {
    QMenuBar* bar = menuBar();
    auto titled = [](QMenu* menu, const char* name) {
        menu->setObjectName(name);
        // Item looks through actions, not menus. The name on the menu's action is what lets a
        // whole menu be found, and hidden, by name.
        menu->menuAction()->setObjectName(name);
        return menu;
    };
    auto toggle = [this](QMenu* menu, const char* name, const char* caption) {
        // No state is stored here: Paint reads the check marks itself at each drawing.
        QAction* action = AddNumberToggle(menu, name, caption, [this] { DrawPicture(); });
        return action;
    };

    QMenu* plot = titled(bar->addMenu(Text("プロット設定")), "mnuPlot");
    QAction* elements = AddItem(plot, "mnuInputElementNo", "要素番号設定", &Pic::mnuInputElementNo_Click);
    // The questions are built when asked for, so they show the element range and count of that
    // moment.
    DeclareNumberQuestions(elements, [this] { return std::vector{ElementQuestion(true), ElementQuestion(false)}; });
    AddSeparator(plot, "mnuPicLine1");
    plotElementNo_ = toggle(plot, "mnuPlotElementNo", ElementNumbersCaption);
    plotNodalNo_ = toggle(plot, "mnuPlotNodalNo", NodeNumbersCaption);
    AddSeparator(plot, "mnuPicLine2");
    // Shared by the menu bar item and the pop-up item, so both declare the same question.
    const auto magnification = [this] { return std::vector{MagnificationQuestion()}; };
    DeclareNumberQuestions(AddItem(plot, "mnuMagnification", "倍率設定", &Pic::mnuMagnification_Click), magnification);

    QMenu* screen = titled(bar->addMenu(Text("画面")), "mnuPictureScreen");
    reverse_ = AddItem(screen, "mnuReverse", "画面色反転", &Pic::mnuReverse_Click);
    reverse_->setCheckable(true);
    monochrome_ = AddItem(screen, "mnuMonochrome", "モノクロ表示", &Pic::mnuMonochrome_Click);
    monochrome_->setCheckable(true);
    AddSeparator(screen, "mnuPicLine4");
    AddItem(screen, "mnuClipBoard", "画像をクリップボ－ドに保存", &Pic::mnuClipBoard_Click);
    // "印刷" has no command.
    screen->addAction(Text("印刷"))->setObjectName("mnuPicPrint");

    QMenu* step = titled(bar->addMenu(Text("表示ステップ")), "mnuStep");
    AddItem(step, "mnuStepSelect", "表示ステップ選択", &Pic::mnuStepSelect_Click);
    AddSeparator(step, "mnuPicLine8");
    auto maxItem = [this](QMenu* menu, const char* name, const char* caption, const char* kind) {
        QAction* action = menu->addAction(Text(caption));
        action->setObjectName(name);
        // The lambda keeps the bare pointer `kind`, not a copy of the text, so callers must pass
        // strings that live as long as the window, as the literals below do.
        connect(action, &QAction::triggered, this,
                Trapped(platform_, Trap::RunTimeError, [this, kind] { mnuStepMax_Click(kind); }));
    };
    // The word ends up in MaxViewKind, which ChooseDrawer compares letter for letter with the
    // mode's AllPeriodWord. Respelling it here alone could break that match.
    maxItem(step, "mnuStepMaxTemp", "最高温度の分布", "Temparature");
    maxItem(step, "mnuStepMaxStress", "最大応力の分布", "Stress");
    maxItem(step, "mnuStepMinCrackIndex", "最小ひび割れ指数の分布", "Crack");

    QAction* end = bar->addAction(Text("終了"));
    end->setObjectName("mnuPicEnd");
    connect(end, &QAction::triggered, this, Trapped(platform_, Trap::RunTimeError, [this] { mnuPicEnd_Click(); }));

    // The pop-up of the right button; not on the menu bar.
    popup_ = new QMenu(Text("ポップアップ"), this);
    popup_->setObjectName("mnuPopup");
    AddItem(popup_, "mnuStepSelectPop", "表示ステップ選択", &Pic::mnuStepSelect_Click);
    AddSeparator(popup_, "mnuPicLine9");
    maxItem(popup_, "mnuPopupMaxTemp", "最高温度の分布", "Temparature");
    maxItem(popup_, "mnuPopupMaxStress", "最大応力の分布", "Stress");
    maxItem(popup_, "mnuPopupMinCrackIndex", "最小ひび割れ指数の分布", "Crack");
    AddSeparator(popup_, "mnuPicLine5");
    AddItem(popup_, "mnuPopupClipBoard", "画像をクリップボ－ドに保存", &Pic::mnuClipBoard_Click);
    AddSeparator(popup_, "mnuPicLine7");
    DeclareNumberQuestions(AddItem(popup_, "mnuPopupMagnification", "倍率設定", &Pic::mnuMagnification_Click),
                           magnification);
    AddSeparator(popup_, "mnuPicLine10");
    // The pan step is asked of frame_ at each use, because a reload replaces the frame.
    zoom_ = new ZoomMenu(this, SharedView(Data), [this] { return frame_.PanStep(); },
                         [this] { RedrawCurrentView(); });
    zoom_->menuAction()->setObjectName("mnuZoom");
    popup_->addMenu(zoom_);
}

// ---- Drawing ----------------------------------------------------------------

DrawStatus Pic::Redraw(Drawing what, ResultDrawer drawer) {
    // The request travels through these members because the repaint calls Paint without arguments
    // of ours.
    next_ = what;
    nextDrawer_ = drawer;
    // Paint overwrites this during RedrawNow. If the drawing is put off, Paint does not run and
    // the caller gets Drawn instead of the status of an older picture.
    lastStatus_ = DrawStatus::Drawn;
    area_->RedrawNow();
    // A redraw put off while minimised is the whole picture.
    next_ = Drawing::Picture;
    return lastStatus_;
}

void Pic::DrawPicture() { Redraw(Drawing::Picture); }
void Pic::RedrawCurrentView() { Redraw(Drawing::CurrentView); }
void Pic::Draw(ResultDrawer drawer) { Redraw(Drawing::Drawer, drawer); }

// A window of a word outside the ten only clears its picture.
DrawStatus Pic::DrawPerStep() {
    // Takes the drawer straight from the table without ChooseDrawer, so MaxViewKind has no say
    // here.
    if (const DisplayModeRow* mode = FindDisplayMode(view_.DisplayMode)) return Redraw(Drawing::Drawer, mode->PerStep);
    return Redraw(Drawing::Picture);
}

DrawStatus Pic::DrawAllPeriod() {
    // A mode without an all-period word falls back on its per-step drawer.
    if (const DisplayModeRow* mode = FindDisplayMode(view_.DisplayMode))
        return Redraw(Drawing::Drawer, mode->AllPeriodWord.empty() ? mode->PerStep : mode->AllPeriod);
    return Redraw(Drawing::Picture);
}

// Every picture passes through here, on the window's canvas or on the clipboard copy's, so the
// copy also counts as a drawing, reports its status and calls the hook.
void Pic::Paint(PictureCanvas& canvas, Drawing what, ResultDrawer drawer) {
    ++drawings_;
    options_.PlotElementNo = plotElementNo_->isChecked();
    options_.PlotNodalNo = plotNodalNo_->isChecked();
    options_.Monochrome = monochrome_->isChecked();
    DrawStatus status = DrawStatus::Drawn;
    // Stays Mesh when the mode is not in the table; otherwise the branch taken below sets the real
    // kind before the hook is told.
    drawn_ = ResultDrawer::Mesh;
    switch (what) {
    case Drawing::Picture: status = PaintPicture(canvas); break;
    case Drawing::CurrentView: status = PaintCurrentView(canvas); break;
    case Drawing::Drawer: {
        drawn_ = drawer;
        ResultPicture picture{canvas, Data, view_, frame_, options_};
        status = DrawResult(picture, drawer);
        break;
    }
    }
    lastStatus_ = status;
    message_->Report(status);
    if (drawnHook_) drawnHook_(drawn_, Data.DisplayStep);
}

DrawStatus Pic::PaintPicture(PictureCanvas& canvas) {
    platform_.SetBusy(false);
    canvas.SetBackColor(IndexColor(Data, -1));
    // Done before the mode is looked up, so that an unknown mode leaves an empty background and
    // not the former picture.
    canvas.Clear();
    const DisplayModeRow* mode = FindDisplayMode(view_.DisplayMode);
    if (mode == nullptr) return DrawStatus::Drawn;
    const DrawChoice choice = ChooseDrawer(*mode, Data.MaxViewKind);
    if (!choice.AllPeriod) {
        setWindowTitle(Caption());
        HideModeItems(*mode);
    }
    drawn_ = choice.Drawer;
    ResultPicture picture{canvas, Data, view_, frame_, options_};
    return DrawResult(picture, choice.Drawer);
}

DrawStatus Pic::PaintCurrentView(PictureCanvas& canvas) {
    const DisplayModeRow* mode = FindDisplayMode(view_.DisplayMode);
    // Only an unknown mode is cleared here; for the others the drawer receives the canvas as it
    // stands.
    if (mode == nullptr) {
        canvas.SetBackColor(IndexColor(Data, -1));
        canvas.Clear();
        return DrawStatus::Drawn;
    }
    drawn_ = ChooseDrawer(*mode, Data.MaxViewKind).Drawer;
    ResultPicture picture{canvas, Data, view_, frame_, options_};
    return DrawResult(picture, drawn_);
}

// Only hides. The items come back when Reload changes mode or project. A listed name that no item
// bears is skipped.
void Pic::HideModeItems(const DisplayModeRow& mode) {
    for (std::string_view name : mode.HiddenItems)
        if (QAction* item = Item(name)) item->setVisible(false);
}

// ---- Commands -----------------------------------------------------------------

NumberQuestion Pic::ElementQuestion(bool first) const {
    // Any number of 16 bits is taken, rounded down and brought into 1..E;
    // beyond that is no element number.
    static const FieldRange range =
        Between(std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max());
    const ResultMesh& mesh = view_.Mesh;
    const std::string count = std::to_string(mesh.ElementCount);
    const std::string title = windowTitle().toStdString();
    if (first)
        return {"開始要素番号を入力して下さい\r全要素数：" + count, title, std::to_string(mesh.FirstDrawElement),
                {"開始要素番号", range}};
    return {"終了要素番号を入力して下さい\r・要素数：" + count + "\r・開始要素番号：" +
                std::to_string(mesh.FirstDrawElement),
            title, std::to_string(mesh.LastDrawElement), {"終了要素番号", range}};
}

std::optional<int> Pic::AskElementNumber(bool first) {
    const std::optional<double> number = platform_.AskNumber(ElementQuestion(first));
    if (!number) return std::nullopt;
    // Rounds towards minus infinity: 2.7 gives 2 and -0.5 gives -1, which the caller then raises
    // to 1.
    return static_cast<int>(std::floor(*number));
}

void Pic::mnuInputElementNo_Click() {
    ResultMesh& mesh = view_.Mesh;
    const int E = mesh.ElementCount;
    const std::optional<int> first = AskElementNumber(true);
    if (!first) return;
    // With 100 elements, 0 becomes 1, 250 becomes 100 and 37 stays. It is stored at once, because
    // the second question quotes it as the start number.
    mesh.FirstDrawElement = *first < 1 ? 1 : *first > E ? E : *first;

    const std::optional<int> last = AskElementNumber(false);
    // Giving up here keeps the new first element but draws nothing; it shows at the next drawing.
    if (!last) return;
    mesh.LastDrawElement = *last < 1 ? 1 : *last > E ? E : *last;

    if (mesh.LastDrawElement < mesh.FirstDrawElement)
        platform_.MsgBox("開始要素番号と終了要素番号が不正です。", MsgIcon::Critical, windowTitle().toStdString());
    DrawPicture();
    Draw(ResultDrawer::Mesh);
}

NumberQuestion Pic::MagnificationQuestion() const {
    // The leading number, 0 for none; one beyond what a picture scales by
    // (a typed "1e309" among them) is refused by the box's name.
    return {"倍率を入力してください", "倍率", "1", {"倍率", MagnificationRange()}, NumberReading::Leading};
}

void Pic::mnuMagnification_Click() {
    const std::optional<double> factor = platform_.AskNumber(MagnificationQuestion());
    if (!factor) return;
    // Replaces the former factor and does not multiply it: entering 2 twice still gives 2.
    options_.PicFactor = *factor;
    DrawPicture();
}

void Pic::mnuReverse_Click() {
    const bool was = Data.ReverseColor;
    Data.ReverseColor = !was;
    // Qt has already flipped the check mark by the time of the click. Setting it from the switch
    // keeps the two together even if Data was changed elsewhere.
    reverse_->setChecked(!was);
    DrawPicture();
}

void Pic::mnuMonochrome_Click() {
    const bool was = Data.Monochrome;
    Data.Monochrome = !was;
    monochrome_->setChecked(!was);
    DrawPicture();
}

void Pic::mnuClipBoard_Click() {
    // The bitmap carries no caption: an earlier run's picture would pass
    // for today's.
    if (!ShowsTodaysResults()) return;
    // The copy is the picture in reversed colours, drawn apart from the
    // window's own image, which stays as it is.
    std::unique_ptr<QImageCanvas> copy = area_->Canvas().Twin();
    // The drawers take their colours from Data, so the switch is borrowed for this one painting
    // and put back. A window already reversed gives a copy in the same colours.
    const bool was = Data.ReverseColor;
    Data.ReverseColor = true;
    // Called directly, as Redraw would paint the window's own canvas. The drawer argument is not
    // used for Drawing::Picture.
    Paint(*copy, Drawing::Picture, ResultDrawer::Mesh);
    Data.ReverseColor = was;
    platform_.SetClipboardImage(copy->ToRgbImage());
}

void Pic::OpenCompanion(const std::function<QWidget*(Pic&)>& make, QPointer<QWidget>& window) {
    // The step window and the extreme list label and list the window's run:
    // not an earlier one's.
    if (!ShowsTodaysResults()) return;
    // A companion still open is reused and brought to the front. An empty maker, or one that
    // returns null, opens nothing.
    if (!window && make) window = make(*this);
    if (!window) return;
    window->show();
    window->raise();
    window->activateWindow();
}

void Pic::mnuStepSelect_Click() {
    // From here on the redraw shows the displayed step again. This holds even if the step window
    // is then not opened.
    Data.MaxViewKind.clear();
    OpenCompanion(companions_.StepSelect, stepSelect_);
}

void Pic::mnuStepMax_Click(const char* maxViewKind) {
    // The extremes of an earlier run are not the view's: it stays as it was.
    if (!ShowsTodaysResults()) return;
    // OpenCompanion asks the same question again, but only after this assignment, so the check
    // above is what keeps the view unchanged on a refusal.
    Data.MaxViewKind = maxViewKind;
    OpenCompanion(companions_.MaxList, maxList_);
}

void Pic::mnuPicEnd_Click() {
    // Unload does not touch these three, so a window closed by its frame leaves the step and the
    // colours for the next one.
    Data.DisplayStep = 0;
    Data.ReverseColor = false;
    Data.Monochrome = false;
    close();
}
