// The main window "温度応力解析プログラム", its caption followed by the
// name of the open project.  Every command of the program and
// every window but the splash is reached from its menu bar, whose nineteen
// work-flow items show which steps of the thermal, FEM-stress and CP-method
// work flows may be taken next (their states live in Data.WorkFlow).
//
// A menu item's command is its click procedure, run inside one of the two
// error traps so that no failure escapes into the event loop.  Subsystems
// attach the commands of their items with SetCommand and open their windows
// through Windows(); an item without a command does nothing.
#pragma once

#include "platform/ErrorTraps.h"
#include "platform/ProgramName.h"
#include "platform/WindowRegistry.h"
#include "project/MainMenu.h"
#include "project/WorkFlow.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class QAction;
struct ProgramData;

// The support address of the "お問い合わせ" command and the support page
// shipped beside the program.
inline constexpr const char* SupportMailAddress = "support@thermal-stress.example";
inline constexpr const char* SupportPageFileName = "support.html";

// What the two support commands say when the desktop cannot open the page or
// the address; the page's path or the address follows on a line of its own.
inline constexpr const char* NoBrowserMessage =
    "Webブラウザを起動できませんでした。\r次のファイルをブラウザで開いて、サポートページをご覧ください。";
inline constexpr const char* NoMailMessage =
    "メールソフトを起動できませんでした。\rお問い合わせは、次のアドレスへメールでお送りください。";

class frmMDImain : public QMainWindow {
public:
    static constexpr const char* Caption = ProgramName;

    frmMDImain(ProgramData& Data, Platform& platform, QWidget* parent = nullptr);
    ~frmMDImain() override;

    // The menu item of that name ("mnuFileNew", "mnuResult", "mnuFileLine1"),
    // or null.  The items' objectNames are these names.
    QAction* MenuItem(std::string_view name) const;

    // Makes `command` the click procedure of the item, run inside `trap`;
    // replaces the item's previous command.
    void SetCommand(std::string_view itemName, Trap trap, std::function<void()> command);

    ProgramData& Data() const { return data_; }
    Platform& Desktop() const { return platform_; }
    WindowRegistry& Windows() { return windows_; }

    // Runs `work`, the part of a command that writes `extensions` of the
    // named project, then tells the windows that show those files
    // (WindowRegistry::ProjectFilesReplaced): complete when it ended
    // normally; when it raised, the error goes on to the command's trap.
    void WriteProjectFiles(const std::vector<std::string>& extensions, const std::function<void()>& work);
    // The same for work that may refuse before it writes anything (it has
    // then said why): when it returns false no window is told.
    void WriteProjectFilesUnlessRefused(const std::vector<std::string>& extensions, const std::function<bool()>& work);

    // How File End ends the program (tests put a stand-in here).
    void SetEndProgram(std::function<void()> end) { endProgram_ = std::move(end); }

    // File End and the close box end the program at once, but for what the
    // user gave and never saved: supports and stress materials (the
    // question of the commands that drop them, EndQuestion), then the input
    // each open window holds (the one question asked of every window,
    // platform/InputWindow.h).  "いいえ" to any keeps the program running.
    static std::string EndQuestion();

    // ---- Commands of the File and help menus -------------------------------
    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    void mnuFileEnd_Click();
    void mnuHelpDisp_Click();
    void mnuWebPage_Click();
    void mnuMail_Click();
    void mnuHelpVersion_Click();
    void mnuOption_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Command {
        Trap trap;
        std::function<void()> procedure;
    };

    void BuildMenus();
    void RunCommand(const std::string& itemName);
    // The caption "温度応力解析プログラム - <project>" and the window's file
    // path (the project's base), or the caption alone while none is named.
    void ShowProjectName();
    void ShowWorkFlowState(WorkFlowItem item, bool enabled);
    // Before another project is named: false, after one message naming
    // them, while a window of input (one that carries an InputWindow) for
    // the open project is open: its input must be finished or dropped by
    // the user first.
    bool MayLeaveProject();
    // Names a project by `name` (its file dialog); the user is asked about
    // supports and stress materials never saved only once another project
    // is chosen (or any, unless `sameProjectKeeps`), so that a cancelled
    // dialog drops nothing.  "いいえ" names the previous project again and
    // returns false.
    bool ProjectNamed(const std::function<void()>& name, std::string_view command, bool sameProjectKeeps);
    bool MayEndProgram();
    // After another project was named: the windows that show the previous
    // project's files (result and time-history windows with their step
    // window, extreme list and picker, the mesh window that only shows)
    // close.  Windows of the program (About, options) stay.  The displayed
    // step and the colour switches go back as the result window's 終了 sets them.
    void CloseWindowsOfProject();

    ProgramData& data_;
    Platform& platform_;
    WindowRegistry windows_;
    std::map<std::string, QAction*, std::less<>> items_;
    std::map<std::string, Command, std::less<>> commands_;
    std::function<void()> endProgram_;
};
