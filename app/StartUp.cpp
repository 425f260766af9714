/*
 * Brings the program up in sequence, with the splash destroyed before the defaults are set and the
 * main window is built. StartProgram hands its clock to the splash for the closing wait, and
 * DesktopSplashClock makes one that sleeps between paints.
 */
#include "StartUp.h"

#include "CPCommands.h"
#include "HistoryCommands.h"
#include "MeshCommands.h"
#include "ModelCommands.h"
#include "ResultCommands.h"
#include "ScheduleCommands.h"
#include "StressCommands.h"
#include "ThermalCommands.h"
#include "frmSplush.h"
#include "project/ProgramData.h"

#include <QApplication>

#include <thread>

SplashClock DesktopSplashClock() {
    SplashClock clock;
    clock.Pause = [](SplashClock::Clock::duration span) {
        // Events are handled once per pause, before the sleep, so a long span would delay
        // repainting.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        std::this_thread::sleep_for(span);
    };
    return clock;
}

std::unique_ptr<frmMDImain> StartProgram(ProgramData& Data, Platform& platform, const SplashClock& clock) {
    {
        frmSplush splash(Data);
        splash.show();
        splash.repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        splash.CloseAfterHold(clock);
    }
    SetDefaults(Data);
    Data.WorkFlow.AfterStartUp();

    auto main = std::make_unique<frmMDImain>(Data, platform);
    // Connecting before show means these menu items already work when the window appears.
    ConnectThermalCommands(*main);
    ConnectStressCommands(*main);
    ConnectModelCommands(*main);
    ConnectResultCommands(*main);
    ConnectMeshCommands(*main);
    ConnectHistoryCommands(*main);
    ConnectCPCommands(*main);
    ConnectScheduleCommands(*main);
    main->show();
    return main;
}
