// A project in a fresh temporary folder with a data block at its defaults,
// and helpers to describe lifts, shared by the schedule tests.
#pragma once

#include "platform/DateTime.h"
#include "platform/Files.h"
#include "platform/testing/TempFolder.h"
#include "project/ProgramData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct Ymd {
    int Year, Month, Day;
};

class ScheduleTest : public ::testing::Test {
public:
    void SetUp() override {
        SetDefaults(Data);
        ArrayIni(Data);
        Data.ProjectBase = (dir_ / "proj").string();
    }

    // Lifts 1..n placed on the given dates; elementLifts gives the lift of
    // elements 1, 2, ...
    void SetLifts(const std::vector<Ymd>& dates, const std::vector<int>& elementLifts = {1}) {
        Data.LiftCount = static_cast<int>(dates.size());
        for (int l = 1; l <= Data.LiftCount; ++l) {
            Data.LiftData(l, 1) = dates[l - 1].Year;
            Data.LiftData(l, 2) = dates[l - 1].Month;
            Data.LiftData(l, 3) = dates[l - 1].Day;
        }
        Data.ElementCount = static_cast<int>(elementLifts.size());
        for (int e = 1; e <= Data.ElementCount; ++e) Data.ElementLift(e) = elementLifts[e - 1];
    }

    std::vector<double> Hours() const {
        std::vector<double> h;
        for (int s = 0; s <= Data.StepCount; ++s) h.push_back(Data.StepHour(s));
        return h;
    }

    std::string File(const std::string& ext) const { return ReadWholeFile(Data.ProjectBase + ext); }
    bool Exists(const std::string& ext) const { return FileExists(Data.ProjectBase + ext); }

    static DateTime D(int y, int m, int d, int h = 0) { return DateTime::FromParts(y, m, d, h, 0, 0); }

    ProgramData Data;
    TempFolder temp_{"schedule"};
    const std::filesystem::path dir_ = temp_.Path();
};
