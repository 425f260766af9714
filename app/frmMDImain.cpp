#include "frmMDImain.h"

#include "ModelCommands.h"

#include "MissingFiles.h"
#include "frmOption.h"
#include "frmVersion.h"
#include "platform/Files.h"
#include "platform/InputWindow.h"
#include "project/ProgramData.h"
#include "project/ProjectNaming.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <cassert>

frmMDImain::frmMDImain(ProgramData& Data, Platform& platform, QWidget* parent)
    : QMainWindow(parent), data_(Data), platform_(platform), windows_(this),
      endProgram_([] { QCoreApplication::exit(0); }) {
    setObjectName("frmMDImain");
    ShowProjectName();
    auto* client = new QWidget(this);
    client->setObjectName("MDIClient");
    client->setAutoFillBackground(true);
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Dark));
    client->setPalette(palette);
    setCentralWidget(client);
    resize(1024, 720);
    BuildMenus();

    // The report of a damaged project file names the command that writes it.
    platform_.SetRemakeLine(RemakeFileLine);
    platform_.SetMakeLine(MakeFileLine);
    SetCommand("mnuFileNew", Trap::FileDialog, [this] { mnuFileNew_Click(); });
    SetCommand("mnuFileOpen", Trap::FileDialog, [this] { mnuFileOpen_Click(); });
    SetCommand("mnuFileEnd", Trap::RunTimeError, [this] { mnuFileEnd_Click(); });
    SetCommand("mnuHelpDisp", Trap::RunTimeError, [this] { mnuHelpDisp_Click(); });
    SetCommand("mnuWebPage", Trap::RunTimeError, [this] { mnuWebPage_Click(); });
    SetCommand("mnuMail", Trap::RunTimeError, [this] { mnuMail_Click(); });
    SetCommand("mnuHelpVersion", Trap::RunTimeError, [this] { mnuHelpVersion_Click(); });
    SetCommand("mnuOption", Trap::RunTimeError, [this] { mnuOption_Click(); });

    for (int i = 0; i < WorkFlowItemCount; ++i) {
        const auto item = static_cast<WorkFlowItem>(i);
        ShowWorkFlowState(item, data_.WorkFlow.IsEnabled(item));
    }
    data_.WorkFlow.SetObserver([this](WorkFlowItem item, bool enabled) { ShowWorkFlowState(item, enabled); });
}

frmMDImain::~frmMDImain() { data_.WorkFlow.SetObserver({}); }

void frmMDImain::BuildMenus() {
    // The menu that takes items of each level: [0] the menu bar's title menu, [1] a sub-menu.
    QMenu* open[2] = {nullptr, nullptr};
    const std::span<const MenuEntry> tree = MainMenuTree();
    for (std::size_t i = 0; i < tree.size(); ++i) {
        const MenuEntry& entry = tree[i];
        const bool hasItems = i + 1 < tree.size() && tree[i + 1].level > entry.level;
        const QString caption = QString::fromUtf8(entry.caption);
        QAction* action = nullptr;
        if (entry.level == 0) {
            open[0] = menuBar()->addMenu(caption);
            action = open[0]->menuAction();
        } else {
            QMenu* menu = open[entry.level - 1];
            assert(menu);
            if (caption == QLatin1String("-")) {
                action = menu->addSeparator();
            } else if (hasItems) {
                open[1] = menu->addMenu(caption);
                action = open[1]->menuAction();
            } else {
                action = menu->addAction(caption);
            }
        }
        action->setObjectName(QString::fromUtf8(entry.name));
        items_[entry.name] = action;
        if (!action->isSeparator() && !action->menu()) {
            const std::string name = entry.name;
            connect(action, &QAction::triggered, this, [this, name] { RunCommand(name); });
        }
    }
}

QAction* frmMDImain::MenuItem(std::string_view name) const {
    const auto it = items_.find(name);
    return it == items_.end() ? nullptr : it->second;
}

void frmMDImain::SetCommand(std::string_view itemName, Trap trap, std::function<void()> command) {
    assert(MenuItem(itemName) && "no menu item of that name");
    commands_[std::string(itemName)] = Command{trap, std::move(command)};
}

void frmMDImain::RunCommand(const std::string& itemName) {
    const auto it = commands_.find(itemName);
    if (it == commands_.end()) return;
    // A copy: the command may replace itself or others while it runs.
    const Command command = it->second;
    RunInTrap(platform_, command.trap, command.procedure);
    // File New, File Open and the project check of any command name projects.
    ShowProjectName();
}

void frmMDImain::WriteProjectFiles(const std::vector<std::string>& extensions, const std::function<void()>& work) {
    WriteProjectFilesUnlessRefused(extensions, [&work] {
        work();
        return true;
    });
}

void frmMDImain::WriteProjectFilesUnlessRefused(const std::vector<std::string>& extensions,
                                                const std::function<bool()>& work) {
    const std::string base = data_.ProjectBase;
    bool written = false;
    try {
        written = work();
    } catch (...) {
        windows_.ProjectFilesReplaced(platform_, base, extensions, false);
        throw;
    }
    if (written) windows_.ProjectFilesReplaced(platform_, base, extensions, true);
}

void frmMDImain::ShowProjectName() {
    setWindowFilePath(QString::fromStdString(data_.ProjectBase));
    setWindowTitle(CaptionWithProject(QString::fromUtf8(Caption), data_.ProjectBase));
}

void frmMDImain::ShowWorkFlowState(WorkFlowItem item, bool enabled) {
    QAction* action = MenuItem(WorkFlowItemName(item));
    assert(action);
    action->setEnabled(enabled);
}

namespace {

// The windows of the program itself, not of a project.
bool IsProgramWindow(std::string_view name) { return name == "frmVersion" || name == "frmOption"; }

// A window that shows the project's files or data and holds no input of its
// own closes when another project is opened: the result and time-history
// windows, the lists whose O K confirms a step of the work flow (which
// opening a project sets anew), the mesh window that only shows.
bool ClosesWithProject(QWidget* window) { return !InputWindow::Of(window); }

}  // namespace

bool frmMDImain::MayLeaveProject() {
    std::string names;
    for (const auto& [name, window] : windows_.OpenWindows()) {
        if (IsProgramWindow(name) || ClosesWithProject(window)) continue;
        const QString caption = window->windowTitle();
        names += "\r「" + (caption.isEmpty() ? name : caption.toStdString()) + "」";
    }
    if (names.empty()) return true;
    platform_.MsgBox("次の画面が開いています。" + names +
                         "\r今のプロジェクトの入力を終えて画面を閉じてから、選び直してください。",
                     MsgIcon::Exclamation);
    return false;
}

void frmMDImain::CloseWindowsOfProject() {
    for (const auto& [name, window] : windows_.OpenWindows()) {
        if (IsProgramWindow(name) || !ClosesWithProject(window)) continue;
        // Gone at once, with the windows it owns, so no command finds it.
        window->close();
        delete window;
    }
    // The next project's pictures start where the windows' own 終了 leaves
    // them: at no step of this project's run, in the plain colours.
    data_.DisplayStep = 0;
    data_.ReverseColor = false;
    data_.Monochrome = false;
}

bool frmMDImain::ProjectNamed(const std::function<void()>& name, std::string_view command, bool sameProjectKeeps) {
    const bool held = HoldsUnsavedStressInput(data_);
    const std::string previous = data_.ProjectBase, previousFile = data_.ProjectFile;
    name();
    const bool keeps = sameProjectKeeps && data_.ProjectBase == previous;
    if (!held || keeps || platform_.AskYesNo(StressInputDropQuestion(command, LeavesProject))) {
        // The stress model set aside goes with its project.
        if (!keeps) data_.StressModelAside.reset();
        return true;
    }
    data_.ProjectBase = previous;
    data_.ProjectFile = previousFile;
    return false;
}

void frmMDImain::mnuFileNew_Click() {
    if (!MayLeaveProject()) return;
    if (!ProjectNamed([this] { NameNewProject(data_, platform_); }, "ファイルの「新規作成」", false)) return;
    // A new project starts without windows, whatever its name.
    CloseWindowsOfProject();
    data_.WorkFlow.AfterFileNew();
    SetDefaults(data_);
}

void frmMDImain::mnuFileOpen_Click() {
    if (!MayLeaveProject()) return;
    const std::string previous = data_.ProjectBase;
    // Another project drops the stress input never saved; the same one keeps it.
    if (!ProjectNamed([this] { NameOpenProject(data_, platform_); }, "ファイルの「開く」", true)) return;
    // The open project chosen again keeps its windows and its model.
    if (data_.ProjectBase != previous) CloseWindowsOfProject();
    data_.WorkFlow.AfterFileOpen();
}

namespace {

constexpr const char* kEnding = "プログラムを終了すると、";

}  // namespace

std::string frmMDImain::EndQuestion() { return StressInputDropQuestion(kEnding, ""); }

bool frmMDImain::MayEndProgram() {
    if (UnsavedStressInputKept(*this, kEnding, "")) return false;
    // Every window is asked, the last opened first, so that a dialog is
    // asked before the window it belongs to; "はい" drops what it holds and
    // closes it.
    auto open = windows_.OpenWindows();
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        const QPointer<QWidget> window = it->second;
        InputWindow* input = window ? InputWindow::Of(window) : nullptr;
        if (!input || !input->HoldsInput()) continue;
        if (!input->MayDrop(InputWindow::Ending)) return false;
        if (window) window->close();
    }
    return true;
}

void frmMDImain::mnuFileEnd_Click() {
    if (MayEndProgram()) endProgram_();
}

void frmMDImain::closeEvent(QCloseEvent* event) {
    if (!MayEndProgram()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    endProgram_();
}

void frmMDImain::mnuHelpDisp_Click() { platform_.MsgBox("この機能は、現在サポ－トされておりません。"); }

// Without a browser or a mail program the desktop opens nothing: the user
// is given the page or the address to take by hand.
void frmMDImain::mnuWebPage_Click() {
    const std::string page = JoinPath(data_.AppPath, SupportPageFileName);
    if (!platform_.ShellOpen(page))
        platform_.MsgBox(std::string(NoBrowserMessage) + "\r" + page, MsgIcon::Exclamation);
}

void frmMDImain::mnuMail_Click() {
    if (!platform_.ShellOpen(std::string("mailto:") + SupportMailAddress))
        platform_.MsgBox(std::string(NoMailMessage) + "\r" + SupportMailAddress, MsgIcon::Exclamation);
}

void frmMDImain::mnuHelpVersion_Click() {
    windows_.Open<frmVersion>("frmVersion", [this] { return new frmVersion(this); });
}

void frmMDImain::mnuOption_Click() {
    windows_.Open<frmOption>("frmOption", [this] { return new frmOption(data_, platform_, this); });
}
