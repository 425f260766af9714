/*
 * Starts the session, builds the main window over the project data and runs Qt's event loop.
 */
#include "app/StartUp.h"
#include "platform/QtPlatform.h"
#include "platform/QtTranslations.h"
#include "project/ProgramData.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    UseJapaneseSession();
    QApplication application(argc, argv);
    UseJapanese(application);  // without Qt's translations its buttons stay English
    // Declared before the main window, so the data and platform are destroyed after it.
    ProgramData Data;
    QtPlatform platform;
    std::unique_ptr<frmMDImain> main = StartProgram(Data, platform, DesktopSplashClock());
    platform.SetOwner(main.get());
    return application.exec();
}
