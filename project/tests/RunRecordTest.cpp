#include "project/RunRecord.h"

#include "platform/Files.h"
#include "platform/testing/TempFolder.h"
#include "project/MainMenu.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using enum WorkFlowItem;
using State = RunVerdict::State;

// A project "p" with a program folder beside it, and runs that read and
// record files of both as the analyses do.
class RunRecordTest : public ::testing::Test {
protected:
    RunRecordTest() : folder_("runrecord") {
        fs::create_directories(folder_.Path() / "project");
        fs::create_directories(folder_.Path() / "program");
    }

    std::string Base() const { return (folder_.Path() / "project" / "p").string(); }
    std::string App() const { return (folder_.Path() / "program").string(); }
    void Write(const std::string& extension, const std::string& text) const {
        std::ofstream(Base() + extension, std::ios::binary | std::ios::trunc) << text;
    }
    std::string Read(const std::string& extension) const { return ReadWholeFile(Base() + extension); }

    // The run of `run` that reads `inputs`, writes its results (their
    // content `tag`) and keeps its record with them.
    void Run(Analysis run, const std::vector<std::string>& inputs, const std::string& tag = "1",
             const std::vector<std::string>& programFiles = {}) const {
        RunRecorder record(run, Base(), App());
        for (const std::string& input : inputs) record.ReadProjectFile(input);
        for (const std::string& name : programFiles) record.ReadProgramFile(name);
        StagedFiles files;
        for (std::string_view result : RowOf(run).Results) files.Open(Base() + std::string(result)) << tag;
        record.Stage(files);
        files.Commit();
    }
    // The thermal run, the FEM stress run on it, the CP section and the CP
    // run on that, as a project runs them all.
    void RunAll() const {
        Write(".dat", "deck");
        Write(".stp", "steps");
        Write(".sdt", "stress deck");
        Write(".cpm", "cp deck");
        Write(".rnm", "restraint");
        Run(Analysis::Thermal, {".dat", ".stp"});
        Run(Analysis::FEMStress, {".stp", ".sdt", ".del"});
        Run(Analysis::CPSection, {".dat", ".stp", ".del"});
        Run(Analysis::CPMethod, {".cpm", ".csp", ".rnm", ".cdt"});
    }

    State Is(Analysis run) const { return JudgeRun(run, Base(), App()).Is; }
    std::vector<Analysis> Redo(Analysis run) const { return JudgeRun(run, Base(), App()).Redo; }

    TempFolder folder_;
};

// Each run's results are current on the files it read, for every file the
// record names (the rows taken from the records themselves): one value
// changed makes them and every run after them stale, in the order they
// must be made anew; the same text saved again makes them current again.
TEST_F(RunRecordTest, AChangeOfAnyFileARecordNamesMakesTheResultsAndThoseAfterThemStale) {
    RunAll();
    for (const AnalysisRow& row : AnalysisRows()) EXPECT_EQ(Is(row.Run), State::Current) << row.Word;
    int files = 0;
    for (const AnalysisRow& row : AnalysisRows()) {
        const std::string record = Read(row.Record);
        for (std::size_t at = record.find("\nfile "); at != std::string::npos; at = record.find("\nfile ", at + 1)) {
            const std::string extension = record.substr(at + 6, record.find(' ', at + 6) - at - 6);
            SCOPED_TRACE(std::string(row.Word) + " " + extension);
            ++files;
            const std::string was = Read(extension);
            std::string changed = was;
            changed.back() = changed.back() == 'x' ? 'y' : 'x';  // the same size
            Write(extension, changed);
            // Every run that read it, or builds on one that did, is stale.
            for (const AnalysisRow& other : AnalysisRows()) {
                const std::string named = Read(other.Record);
                bool reads = named.find("\nfile " + extension + " ") != std::string::npos;
                for (std::optional<Analysis> up = other.BuildsOn; up && !reads; up = RowOf(*up).BuildsOn)
                    reads = Read(RowOf(*up).Record).find("\nfile " + extension + " ") != std::string::npos;
                EXPECT_EQ(Is(other.Run), reads ? State::Changed : State::Current) << other.Word;
            }
            const RunVerdict verdict = JudgeRun(row.Run, Base(), App());
            EXPECT_EQ(verdict.Redo.back(), row.Run);
            Write(extension, was);
            for (const AnalysisRow& other : AnalysisRows()) EXPECT_EQ(Is(other.Run), State::Current) << other.Word;
        }
    }
    EXPECT_EQ(files, 2 + 3 + 3 + 4);
    // The upstream results made anew: what was built on them is stale, in order.
    Run(Analysis::Thermal, {".dat", ".stp"}, "2");
    EXPECT_EQ(Is(Analysis::Thermal), State::Current);
    EXPECT_EQ(Redo(Analysis::FEMStress), std::vector<Analysis>{Analysis::FEMStress});
    EXPECT_EQ(Redo(Analysis::CPMethod), (std::vector<Analysis>{Analysis::CPSection, Analysis::CPMethod}));
    Write(".stp", "steps of another month");
    EXPECT_EQ(Redo(Analysis::CPMethod),
              (std::vector<Analysis>{Analysis::Thermal, Analysis::CPSection, Analysis::CPMethod}));
    EXPECT_EQ(Redo(Analysis::FEMStress), (std::vector<Analysis>{Analysis::Thermal, Analysis::FEMStress}));
}

// A file the run looked for and did not find, or a file beside the program,
// is named too; the names hold no folder, so a project moved elsewhere (and
// the program with it) keeps its results.
TEST_F(RunRecordTest, NamesHoldNoFolderAndAFileOnceMissingOrBesideTheProgramCounts) {
    Write(".dat", "deck");
    std::ofstream(fs::path(App()) / "set.dat") << "constants";
    Run(Analysis::Thermal, {".dat", ".lf2"}, "1", {"set.dat"});
    const std::string record = Read(".trd");
    EXPECT_EQ(record.find(folder_.Path().string()), std::string::npos) << record;
    EXPECT_NE(record.find("file .lf2 -\n"), std::string::npos) << record;
    EXPECT_NE(record.find("program set.dat 9 "), std::string::npos) << record;
    EXPECT_EQ(Is(Analysis::Thermal), State::Current);

    const fs::path moved = folder_.Path() / "moved";
    fs::rename(folder_.Path() / "project", moved);
    EXPECT_EQ(JudgeRun(Analysis::Thermal, (moved / "p").string(), App()).Is, State::Current);
    fs::rename(moved, folder_.Path() / "project");

    std::ofstream(fs::path(App()) / "set.dat") << "constants!";
    EXPECT_EQ(Is(Analysis::Thermal), State::Changed) << "the constants beside the program";
    std::ofstream(fs::path(App()) / "set.dat") << "constants";
    Write(".lf2", "a lift table now");
    EXPECT_EQ(Is(Analysis::Thermal), State::Changed) << "a file that was not there";
    fs::remove(Base() + ".lf2");
    EXPECT_EQ(Is(Analysis::Thermal), State::Current);
    fs::remove(Base() + ".dat");
    EXPECT_EQ(Is(Analysis::Thermal), State::Changed) << "a file read that is gone";
}

// A record lost or damaged beside results of a run that keeps records (the
// ledger names it) is a change; results of before records (no record, no
// ledger naming the run) are judged by the step list their run kept, byte
// for byte, or by nothing here when it kept none.  A run that writes its
// record removes that copy.
TEST_F(RunRecordTest, ALostOrDamagedRecordIsAChangeAndResultsOfBeforeRecordsGoByTheirKeptList) {
    RunAll();
    const std::string record = Read(".trd");
    const struct {
        const char* Name;
        std::function<void()> Damage;
    } damages[] = {
        {"removed", [&] { fs::remove(Base() + ".trd"); }},
        {"emptied", [&] { Write(".trd", ""); }},
        {"cut", [&] { Write(".trd", record.substr(0, record.size() - 3)); }},
        {"cut at a line", [&] { Write(".trd", record.substr(0, record.rfind("end"))); }},
        {"of another run", [&] { Write(".trd", Read(".frd")); }},
        {"a fingerprint edited", [&] {
             std::string edited = record;
             edited[edited.find('\n', edited.find("file .dat")) - 1] ^= 1;
             Write(".trd", edited);
         }},
        {"a folder in its place", [&] {
             fs::remove(Base() + ".trd");
             fs::create_directory(Base() + ".trd");
         }},
    };
    for (const auto& d : damages) {
        SCOPED_TRACE(d.Name);
        d.Damage();
        EXPECT_EQ(Is(Analysis::Thermal), State::Changed);
        EXPECT_EQ(Redo(Analysis::CPMethod),
                  (std::vector<Analysis>{Analysis::Thermal, Analysis::CPSection, Analysis::CPMethod}));
        fs::remove_all(Base() + ".trd");
        Write(".trd", record);
        EXPECT_EQ(Is(Analysis::Thermal), State::Current);
    }
    // The ledger lost as well: results of before records.
    fs::remove(Base() + ".trd");
    Write(RecordLedger, "damaged");
    EXPECT_EQ(Is(Analysis::Thermal), State::Changed) << "a ledger that does not read names every run";
    fs::remove(Base() + RecordLedger);
    EXPECT_EQ(Is(Analysis::Thermal), State::Unrecorded);
    EXPECT_EQ(Is(Analysis::FEMStress), State::Current) << "on results of before records, as they are judged";
    Write(".tsl", Read(".stp"));
    EXPECT_EQ(Is(Analysis::Thermal), State::Unrecorded) << "the kept list is the list";
    for (const char* copy : {"steps!", "", "step"}) {
        Write(".tsl", copy);
        EXPECT_EQ(Is(Analysis::Thermal), State::Changed) << "kept list '" << copy << "'";
    }
    // The run writes its record and the copy goes, with the results.
    Run(Analysis::Thermal, {".dat", ".stp"});
    EXPECT_FALSE(fs::exists(Base() + ".tsl"));
    EXPECT_EQ(Is(Analysis::Thermal), State::Current);
    EXPECT_EQ(Read(RecordLedger), "tsa-run-records 1\nthermal\nend 1\n") << "a ledger begun anew";
}

// The commands a message names are those the user can choose now, in the
// order they must run: an item greyed until its branch is gone through
// again comes with the items before it, from one enabled now.
TEST_F(RunRecordTest, TheCommandsToRedoCanBeChosenNowInTheirOrder) {
    const auto names = [](const std::vector<WorkFlowItem>& items) {
        std::vector<std::string> out;
        for (WorkFlowItem item : items) out.emplace_back(WorkFlowItemName(item));
        return out;
    };
    WorkFlowMenu menu;
    menu.AfterFileOpen();
    const struct {
        const char* Name;
        std::function<void(WorkFlowMenu&)> Before;
        std::vector<Analysis> Redo;
        std::vector<std::string> Commands;
    } cases[] = {
        {"the stress run", [](WorkFlowMenu&) {}, {Analysis::FEMStress}, {"mnuFEMCalcStart"}},
        {"temperatures first", [](WorkFlowMenu&) {}, {Analysis::Thermal, Analysis::FEMStress},
         {"mnuThermalCalcStart", "mnuFEMCalcStart"}},
        {"the CP chain from the temperatures", [](WorkFlowMenu&) {},
         {Analysis::Thermal, Analysis::CPSection, Analysis::CPMethod},
         {"mnuThermalCalcStart", "mnuCPMMesh", "mnuCPMMaterial", "mnuCPMFixCondition", "mnuCPMCalcStart"}},
        {"the CP run after the section was cut", [](WorkFlowMenu& m) { m.CPMMeshOpened(); }, {Analysis::CPMethod},
         {"mnuCPMMaterial", "mnuCPMFixCondition", "mnuCPMCalcStart"}},
        {"the CP run after the strengths", [](WorkFlowMenu& m) { m.CPMMaterialOpened(); }, {Analysis::CPMethod},
         {"mnuCPMFixCondition", "mnuCPMCalcStart"}},
        {"the temperatures while the steps are made anew", [](WorkFlowMenu& m) { m.StepTableGenerated(); },
         {Analysis::Thermal},
         {"mnuStep", "mnuAmbient", "mnuThermalConductivity", "mnuTemperatureRise", "mnuSaveTempDat",
          "mnuThermalCalcStart"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WorkFlowMenu now = menu;
        c.Before(now);
        EXPECT_EQ(names(CommandsToRedo(c.Redo, now)), c.Commands);
    }
    EXPECT_EQ(RedoLine({mnuThermalCalcStart}), "「ＦＥＭ温度解析」→「温度解析」で作成しなおしてください。");
    EXPECT_EQ(RedoLine({mnuThermalCalcStart, mnuFEMCalcStart}),
              "次の順に実行して作成しなおしてください。\r①「ＦＥＭ温度解析」→「温度解析」\r"
              "②「ＦＥＭ応力解析」→「ＦＥＭ温度応力解析」");
    // Every run's command is an item of the menu.
    for (const AnalysisRow& row : AnalysisRows()) EXPECT_FALSE(MenuPath(WorkFlowItemName(row.Command)).empty());
}

// A fingerprint tells content, not size or time, and waits on nothing.
TEST_F(RunRecordTest, FingerprintsTellContent) {
    Write(".a", std::string(100000, 'a'));
    Write(".b", std::string(99999, 'a') + "b");
    Write(".c", std::string(100000, 'a'));
    EXPECT_NE(FingerprintOf(Base() + ".a"), FingerprintOf(Base() + ".b"));
    EXPECT_EQ(FingerprintOf(Base() + ".a"), FingerprintOf(Base() + ".c"));
    EXPECT_EQ(FingerprintOf(Base() + ".a")->Size, 100000u);
    Write(".e", "");
    Write(".z", std::string(1, '\0'));
    EXPECT_NE(FingerprintOf(Base() + ".e"), FingerprintOf(Base() + ".z"));
    EXPECT_FALSE(FingerprintOf(Base() + ".none"));
    ASSERT_EQ(::mkfifo((Base() + ".fifo").c_str(), 0600), 0);
    EXPECT_FALSE(FingerprintOf(Base() + ".fifo"));
}

}  // namespace
