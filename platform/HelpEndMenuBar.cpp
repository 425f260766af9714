#include "HelpEndMenuBar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

HelpEndMenuBar MakeHelpEndMenuBar(QWidget* parent) {
    HelpEndMenuBar menus;
    menus.Bar = new QMenuBar(parent);
    menus.mnuHelp = menus.Bar->addAction(QString::fromUtf8("ヘルプ"));
    menus.mnuHelp->setObjectName("mnuHelp");
    menus.mnuEnd = menus.Bar->addMenu(QString::fromUtf8("終了"));
    // The menu and its item on the bar alike: a test finds either by the name.
    menus.mnuEnd->setObjectName("mnuEnd");
    menus.mnuEnd->menuAction()->setObjectName("mnuEnd");
    menus.mnuOK = menus.mnuEnd->addAction(QStringLiteral("OK"));
    menus.mnuOK->setObjectName("mnuOK");
    menus.mnuEnd->addSeparator()->setObjectName("mnuLine");
    menus.mnuCancel = menus.mnuEnd->addAction(QStringLiteral("Cancel"));
    menus.mnuCancel->setObjectName("mnuCancel");
    return menus;
}
