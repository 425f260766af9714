// A project of the thermal branch for the command and window tests: the
// two-lift wall of the road tests, built up to the accepted step list, and a
// registry of windows owned by a stand-in for the main window.
#pragma once

#include "platform/ErrorTraps.h"
#include "platform/NumberFormat.h"
#include "platform/WindowRegistry.h"
#include "platform/testing/QtTestApp.h"
#include "platform/testing/Shots.h"
#include "project/FieldFormat.h"
#include "tests/RoadProject.h"

#include <QApplication>
#include <QWidget>

class ScheduleProjectTest : public RoadTest {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    // The two-lift wall up to the accepted step list.
    void WallWithSteps() {
        MeshBlocks({{0, 0, 4000, 1000, 8, 2}, {0, 1000, 4000, 3000, 8, 4}});
        OpenMeshWindow("Lift");
        DragBand(-100, -100, 4100, 1100);
        AddElementPicks(Data);
        AssignLift(Data, {1, true, D(2024, 7, 1), 45.5, 1.3205, 0, 1, false});
        DragBand(-100, 900, 4100, 3100);
        AddElementPicks(Data);
        AssignLift(Data, {2, true, D(2024, 7, 8), 39.24, 0.8494, 0, 1, false});
        EndMeshInput(Data);
        MakeSteps(StepScheme::Normal, D(2024, 7, 29));
    }

    // Closed windows are released at the next turn of the event loop.
    static void ReleaseClosed() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QWidget owner;
    WindowRegistry windows{&owner};
};

