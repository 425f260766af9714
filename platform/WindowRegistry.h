// The program's windows: each exists at most once.  Opening a window that is
// open brings it forward and does not load it again; a window that is closed
// is released, and the next opening loads it afresh.  Every window is a
// modeless top-level window owned by the main window.  A window that holds
// input of the user's says so by the InputWindow it carries (InputWindow.h).
#pragma once

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cassert>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Platform;

// Every window of the program the registry opens, by the name it keeps the
// window under.  A window is opened by a WindowName, which only a name of
// this list makes: a window added to the program and not listed here does
// not compile, and a test takes every window of the program from here.
inline constexpr std::string_view kProgramWindows[] = {
    "frmBlock",          "frmCorner",         "frmDrawArea",       "frmInputDividedPoint", "frmBoundary",
    "frmInitialTemp",    "frmLift",           "frmHeatGeneration", "frmMaterialInput",     "frmStep",
    "frmTimeStepCreate", "frmStepList",       "frmAmbient",        "frmAmbientList",       "frmConductivity",
    "frmConductIn",      "frmTempRiseList",   "frmFixedCondition", "frmStressMaterialInput", "frmCoefficient",
    "frmManualInput",    "frmCorrection",     "frmVersion",        "frmOption",            "Pic",
    "frmTimeHistory",    "frmCPM",            "frmStrength",       "frmRNRM",              "frmCalcRNRM",
    "frmExternal",
};

// The name of a window of the program (kProgramWindows).
class WindowName {
public:
    consteval WindowName(const char* name) : name_(name) {
        if (std::find(std::begin(kProgramWindows), std::end(kProgramWindows), name_) == std::end(kProgramWindows))
            throw "not a window of the program: list it in kProgramWindows";
    }
    // The listed name that `name` is; none for a name not listed.
    static std::optional<WindowName> Listed(std::string_view name);

    constexpr std::string_view View() const { return name_; }
    constexpr operator std::string_view() const { return name_; }

private:
    constexpr explicit WindowName(std::string_view listed, int) : name_(listed) {}

    std::string_view name_;
};

// A window that shows what files of one project hold (the result and
// time-history windows).  It belongs to that project: opening another
// project closes it.  A command that writes files of a project tells it,
// through the registry, so that it shows them as they are now.
class ProjectFilesWindow {
public:
    // What the caption adds while the window shows a run that its files no
    // longer hold (a read of them failed).
    static constexpr const char* EarlierRunMark = "（前回の計算結果）";

    // The project (its base path) whose files the window shows.
    virtual const std::string& WindowProject() const = 0;
    // `base` + each of `extensions` were written anew.  `complete`: by a
    // command that ended normally; otherwise it may have stopped halfway.
    virtual void ProjectFilesReplaced(const std::string& base, const std::vector<std::string>& extensions,
                                      bool complete) = 0;

protected:
    ~ProjectFilesWindow() = default;
};

// "caption - name": a caption followed by the name the files of the project
// share (the base without its folders); a base that ends in a folder is
// shown whole; the caption alone while no project is named.
QString CaptionWithProject(const QString& caption, const std::string& base);

// Where a window of `size` placed at `at` lies inside the screen of the
// owner: moved no further than it must to be wholly in view, its left and
// top edges first.
QPoint OnScreen(const QWidget* owner, QPoint at, QSize size);

class WindowRegistry {
public:
    explicit WindowRegistry(QWidget* owner) : owner_(owner) {}

    // The window of that name ("frmOption", "Pic"): brought forward when it
    // is open, otherwise made by `load` (which may read files and may throw:
    // the window is then not shown) and shown.  Returns the window.
    template <typename Window, typename Load>
    Window* Open(WindowName name, Load load) {
        QWidget* window = OpenWindow(name, [&]() -> QWidget* { return load(); });
        assert(dynamic_cast<Window*>(window));
        return static_cast<Window*>(window);
    }

    // The open window of that name, or null.
    template <typename Window = QWidget>
    Window* Find(std::string_view name) const {
        QWidget* window = FindWindow(name);
        assert(!window || dynamic_cast<Window*>(window));
        return static_cast<Window*>(window);
    }
    bool IsOpen(std::string_view name) const { return FindWindow(name) != nullptr; }

    // The open windows, in the order they were opened, each with its name.
    std::vector<std::pair<std::string, QWidget*>> OpenWindows() const;

    // Tells every open ProjectFilesWindow that a command wrote `base` +
    // each of `extensions` (ProjectFilesWindow::ProjectFilesReplaced).  What
    // the windows meet reading them again is said once on `platform`, not
    // once by each window (a result file that no longer belongs to the
    // section the windows show, say).
    void ProjectFilesReplaced(Platform& platform, const std::string& base, const std::vector<std::string>& extensions,
                              bool complete);

    QWidget* Owner() const { return owner_; }

private:
    QWidget* OpenWindow(std::string_view name, const std::function<QWidget*()>& load);
    QWidget* FindWindow(std::string_view name) const;

    struct Entry {
        QPointer<QWidget> Window;
        long long Opened = 0;  // the order of openings
    };

    QWidget* owner_;
    std::map<std::string, Entry, std::less<>> windows_;
    long long openings_ = 0;
};
