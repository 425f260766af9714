// The program's windows: each exists at most once.  Opening a window that is
// open brings it forward and does not load it again; a window that is closed
// is released, and the next opening loads it afresh.  Every window is a
// modeless top-level window owned by the main window.
#pragma once

#include <QPointer>
#include <QWidget>

#include <cassert>
#include <functional>
#include <map>
#include <string>
#include <string_view>

class WindowRegistry {
public:
    explicit WindowRegistry(QWidget* owner) : owner_(owner) {}

    // The window of that name ("frmOption", "Pic"): brought forward when it
    // is open, otherwise made by `load` (which may read files and may throw:
    // the window is then not shown) and shown.  Returns the window.
    template <typename Window, typename Load>
    Window* Open(std::string_view name, Load load) {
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

    QWidget* Owner() const { return owner_; }

private:
    QWidget* OpenWindow(std::string_view name, const std::function<QWidget*()>& load);
    QWidget* FindWindow(std::string_view name) const;

    QWidget* owner_;
    std::map<std::string, QPointer<QWidget>, std::less<>> windows_;
};
