#include "WindowRegistry.h"

QWidget* WindowRegistry::FindWindow(std::string_view name) const {
    const auto it = windows_.find(name);
    return it == windows_.end() ? nullptr : it->second.data();
}

QWidget* WindowRegistry::OpenWindow(std::string_view name, const std::function<QWidget*()>& load) {
    QWidget* window = FindWindow(name);
    if (!window) {
        window = load();
        assert(window);
        if (window->parentWidget() != owner_ || !window->isWindow())
            window->setParent(owner_, window->windowFlags() | Qt::Window);
        if (window->objectName().isEmpty()) window->setObjectName(QString::fromUtf8(name.data(), name.size()));
        window->setAttribute(Qt::WA_DeleteOnClose);
        // A window that does not place itself opens over the middle of the main window.
        if (!window->testAttribute(Qt::WA_Moved) && owner_) {
            window->adjustSize();
            window->move(owner_->geometry().center() - window->rect().center());
        }
        windows_[std::string(name)] = window;
    }
    if (window->isMinimized()) window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
