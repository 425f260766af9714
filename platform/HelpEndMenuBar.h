// The menu bar of a dialog that confirms from its menu as well: "ヘルプ", and
// "終了" holding "OK", a line and "Cancel", named "mnuHelp", "mnuEnd" (the
// menu and its item on the bar), "mnuOK", "mnuLine" and "mnuCancel" so that
// tests and event procedures find them.
#pragma once

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

struct HelpEndMenuBar {
    QMenuBar* Bar = nullptr;
    QAction* mnuHelp = nullptr;
    QMenu* mnuEnd = nullptr;
    QAction* mnuOK = nullptr;
    QAction* mnuCancel = nullptr;
};

// The bar is not yet in any layout: the caller places it (setMenuBar).
HelpEndMenuBar MakeHelpEndMenuBar(QWidget* parent);
