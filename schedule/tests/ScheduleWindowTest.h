// The schedule windows driven offscreen on a small project of three
// elements, one per lift, in a folder of the test's own.
#pragma once

#include "platform/Files.h"
#include "platform/testing/ScriptedPlatform.h"
#include "platform/testing/Shots.h"
#include "platform/testing/TempFolder.h"
#include "project/ProgramData.h"
#include "stress/tests/WindowTestSupport.h"

#include <QAction>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <filesystem>

class ScheduleWindowTest : public WindowTest {
protected:
    void SetUp() override {
        SetDefaults(Data);
        ArrayIni(Data);
        Data.ProjectBase = (temp_.Path() / "dam").string();
    }

    // Lifts placed on the given dates (year, month, day), element e in lift e.
    void Lifts(std::initializer_list<std::array<int, 3>> dates) {
        Data.ElementCount = static_cast<int>(dates.size());
        Data.ElementLift.ReDim(Data.ElementCount);
        int l = 0;
        for (const auto& d : dates) {
            ++l;
            Data.ElementLift(l) = l;
            for (int k = 0; k < 3; ++k) Data.LiftData(l, k + 1) = d[k];
            Data.LiftData(l, 4) = 40;
            Data.LiftData(l, 5) = 1;
            Data.LiftData(l, 7) = 1;
        }
    }

    // Characters beyond ASCII typed into the focus, as an input method hands them over.
    static void TypeWide(const char* utf8) {
        for (const QChar c : QString::fromUtf8(utf8)) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(Focus(), &press);
        }
    }

    std::string File(const std::string& extension) const { return ReadWholeFile(Data.ProjectBase + extension); }
    bool Exists(const std::string& extension) const { return std::filesystem::exists(Data.ProjectBase + extension); }

    ProgramData Data;
    ScriptedPlatform platform;
    TempFolder temp_{"sched"};
};
