// A project folder holding the result files of the two-lift strip and of a
// CP section of two lifts (3 and 4 steps), as the analyses leave them, for
// the tests that load views through the traps.
#pragma once

#include "ResultFixtures.h"
#include "platform/testing/ScriptedPlatform.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

class ResultProjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDefaults(Data);
        ArrayIni(Data);
        Data.ProjectBase = (temp_.Path() / "p").string();
    }

    static std::map<std::string, std::string> AllFiles() {
        using namespace result_files;
        const Schedule s = TwoLifts();
        const CPSection cp{{3, 4}};
        return {
            {".dat", deck_text::Deck(2)},
            {".stp", deck_text::Schedule(2, 8)},
            {".sdt", StressDeckFile(2)},
            {".tmp", TemperatureFile(s)},
            {".mtp", MaxTemperatureFile(2)},
            {".dis", DisplacementFile(s)},
            {".sre", GaussStressFile(s)},
            {".fem", NodalStressFile(s)},
            {".fmx", ExtremeFile(StageNodes(2), StageElements(2))},
            {".cm", CPSectionFile(cp)},
            {".csp", CPStepFile(cp)},
            {".cst", CPStressFile(cp)},
            {".cmx", ExtremeFile(CPStageNodes(2), CPStageElements(2))},
        };
    }

    std::string Path(const std::string& extension) const { return Data.ProjectBase + extension; }
    void Write(const std::string& extension, const std::string& text) const {
        std::ofstream(Path(extension), std::ios::binary) << text;
    }
    void WriteAll() const {
        for (const auto& [extension, text] : AllFiles()) Write(extension, text);
    }
    void Remove(const std::string& extension) const { std::filesystem::remove(Path(extension)); }
    // A new file put in the place of the old one, as the analyses write
    // their results: a change a window sees whatever the clock's resolution.
    void ReplaceFile(const std::string& extension, const std::string& text) const {
        const std::string staged = Path(extension) + ".new";
        std::ofstream(staged, std::ios::binary) << text;
        std::filesystem::rename(staged, Path(extension));
    }

    ProgramData Data;
    ScriptedPlatform platform;
    TempFolder temp_{"results"};
};
