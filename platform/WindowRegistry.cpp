/*
 * Keeps track of the program's windows by name, so that a second opening finds the first window.
 * Opening looks the name up, loads and places a window only if none is alive, and then shows and
 * activates it in either case. Entries hold guarded pointers that turn null when Qt deletes a
 * window, so closing needs no call back into the registry. Listing and notifying go through the
 * same entries and skip the dead ones.
 */
#include "WindowRegistry.h"

#include "Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QScreen>

#include <algorithm>

QString CaptionWithProject(const QString& caption, const std::string& base) {
    if (base.empty()) return caption;
    // "work/beam" adds " - beam"; "work/" has an empty file name, so the whole path is shown.
    const QString path = QString::fromStdString(base);
    const QString name = QFileInfo(path).fileName();
    return caption + QStringLiteral(" - ") + (name.isEmpty() ? QDir::toNativeSeparators(path) : name);
}

std::optional<WindowName> WindowName::Listed(std::string_view name) {
    // The result views the entry of the list, not the argument, so it stays valid after the
    // caller's string is gone.
    for (std::string_view listed : kProgramWindows)
        if (listed == name) return WindowName(listed, 0);
    return std::nullopt;
}

QWidget* WindowRegistry::FindWindow(std::string_view name) const {
    const auto it = windows_.find(name);
    return it == windows_.end() ? nullptr : it->second.Window.data();
}

QPoint OnScreen(const QWidget* owner, QPoint at, QSize size) {
    const QScreen* screen = owner->screen();
    if (!screen) return at;
    // A window wider or taller than the screen keeps its title bar and left
    // edge in view.
    const QRect area = screen->availableGeometry();
    // On a screen 0..1919 wide, an 800 wide window asked for at 1500 moves to 1120. One 2000 wide
    // would get -80, and the outer max brings it back to 0.
    at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - size.width())));
    at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - size.height())));
    return at;
}

QWidget* WindowRegistry::OpenWindow(std::string_view name, const std::function<QWidget*()>& load) {
    QWidget* window = FindWindow(name);
    if (!window) {
        window = load();
        assert(window);
        if (window->parentWidget() != owner_ || !window->isWindow())
            window->setParent(owner_, window->windowFlags() | Qt::Window);
        if (window->objectName().isEmpty()) window->setObjectName(QString::fromUtf8(name.data(), name.size()));
        // Closing then deletes the window, which nulls the guarded pointer and makes the next
        // opening load again.
        window->setAttribute(Qt::WA_DeleteOnClose);
        // A window that does not place itself opens over the middle of the main window.
        if (!window->testAttribute(Qt::WA_Moved) && owner_) {
            // The size must be settled before the move, since both the centring and the screen
            // limits use it.
            window->adjustSize();
            window->move(OnScreen(owner_, owner_->geometry().center() - window->rect().center(), window->size()));
        }
        // Reached only once load has returned, so a load that throws leaves the map as it was. A
        // reopened window replaces its dead entry and counts as the newest.
        windows_[std::string(name)] = Entry{window, ++openings_};
    }
    if (window->isMinimized()) window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

std::vector<std::pair<std::string, QWidget*>> WindowRegistry::OpenWindows() const {
    std::vector<std::pair<long long, std::pair<std::string, QWidget*>>> open;
    for (const auto& [name, entry] : windows_)
        if (entry.Window) open.push_back({entry.Opened, {name, entry.Window.data()}});
    // The map runs in name order; the opening numbers are unique, so they alone decide the order.
    std::sort(open.begin(), open.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<std::string, QWidget*>> windows;
    for (auto& [order, window] : open) windows.push_back(std::move(window));
    return windows;
}

void WindowRegistry::ProjectFilesReplaced(Platform& platform, const std::string& base,
                                          const std::vector<std::string>& extensions, bool complete) {
    const SayEachOnce once(platform);
    // Guarded: a window may close while another one is told.
    std::vector<QPointer<QWidget>> windows;
    for (const auto& [name, window] : OpenWindows()) windows.emplace_back(window);
    // A window deleted meanwhile gives a null pointer, which the cast passes on as null, so it is
    // skipped like a window of another kind.
    for (const QPointer<QWidget>& window : windows)
        if (auto* follower = dynamic_cast<ProjectFilesWindow*>(window.data()))
            follower->ProjectFilesReplaced(base, extensions, complete);
}
