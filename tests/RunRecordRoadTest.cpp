// Results know what they were computed from, along the whole chain, on the
// example wall (examples/wall1) driven through the main window as a user
// drives it: the thermal run, the FEM stress run, the CP section cut out
// and the CP run, then inputs changed and saved as the program saves them.
// Every file a run's record names (the rows taken from the record itself)
// changed makes every picture and history of that run and of the runs built
// on it refuse, and the runs built on it refuse to start, writing nothing;
// saved again unchanged, or put back, every one is current.  With TSA_SHOTS
// set, the message of the stress run refused is saved as a screenshot.
#include "MainWindowRoad.h"
#include "ResultRoad.h"
#include "WallSectionRoad.h"

#include "app/HistoryCommands.h"
#include "app/ResultCommands.h"
#include "editor/frmBoundary.h"
#include "history/HistoryData.h"
#include "history/frmTimeHistory.h"
#include "platform/testing/MessageShots.h"
#include "platform/testing/Shots.h"
#include "project/RunRecord.h"
#include "results/DisplayModes.h"
#include "results/Pic.h"
#include "schedule/frmAmbient.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using State = RunVerdict::State;
using result_road::Trigger;

constexpr double kWidth = wall_section::kWidth;
constexpr const char* kSavedAnew = "解析の後で入力デ－タが保存しなおされています。\r次の結果ファイルは変更前の入力デ－タによるものです。\r";

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RecordRoad : public WallExampleProgram {
protected:
    RecordRoad() : WallExampleProgram("records") {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartOnWallExample());
        Settle();
        platform.AnswerFile(Path(".dat"));
        Menu("mnuFileOpen");
        ASSERT_EQ(Data.ProjectBase, Path(""));
        platform.Messages.clear();
    }
    void TearDown() override {
        main.reset();
        Settle();
    }

    std::string Path(const std::string& extension) const { return (folder_.Path() / "wall1").string() + extension; }
    std::string File(const std::string& extension) const { return Bytes(Path(extension)); }
    void Write(const std::string& extension, const std::string& text) const {
        std::ofstream(Path(extension), std::ios::binary | std::ios::trunc) << text;
    }
    // One value of a file changed as the window that writes it writes it:
    // the text of the value in the file's own format replaced (the first
    // place only, or everywhere).
    void Replace(const std::string& extension, const std::string& from, const std::string& to, bool everywhere = false) {
        std::string text = File(extension);
        std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from << " in " << extension;
        for (; at != std::string::npos; at = everywhere ? text.find(from, at + to.size()) : std::string::npos)
            text.replace(at, from.size(), to);
        Write(extension, text);
    }

    void Menu(const std::string& item) { ChooseMenu(*main, item.c_str()); }
    Pic* Picture() const { return main->Windows().Find<Pic>("Pic"); }
    frmTimeHistory* Graph() const { return main->Windows().Find<frmTimeHistory>("frmTimeHistory"); }

    void Run(const char* item) {
        Menu(item);
        ASSERT_EQ(platform.MessageTexts(), std::vector<std::string>{"計算終了"}) << item;
        platform.Messages.clear();
    }
    void Cut() {
        wall_section::CutOutSection(*main, -100, 1900, kWidth + 100, 5400);
        ASSERT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    }
    void GiveStrengths(const char* strength = "24") { wall_section::GiveStrengths(*main, platform, strength); }
    void Restrain(const char* slabLH = "4") { wall_section::RestrainFromCharts(*main, platform, 2, slabLH); }
    void RunAll() {
        Run("mnuThermalCalcStart");
        Run("mnuFEMCalcStart");
        Cut();
        GiveStrengths();
        Restrain();
        wall_section::RunCP(*main, platform);
    }
    // Every placing and the end a month later, the same hours.
    void AMonthLater() {
        for (const WallTextEdit& edit : kWallAMonthLater) Replace(edit.File, edit.From, edit.To);
    }
    // "外気温": Tokyo, the correction typed, and the list's OK.
    void AirCorrected(const char* correction) {
        Menu("mnuAmbient");
        QWidget* window = main->Windows().Find("frmAmbient");
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(Activate(window));
        auto* places = Control<QComboBox>(window, "cboPlace");
        const int tokyo = places->findText(QString::fromUtf8("東京"));
        places->setCurrentIndex(tokyo);
        emit places->activated(tokyo);
        Fill(Control<QLineEdit>(window, "txtRevision"), correction);
        Click(Control<QPushButton>(window, "cmdOK"));
        Settle();
        QWidget* list = main->Windows().Find("frmAmbientList");
        ASSERT_NE(list, nullptr) << ::testing::PrintToString(platform.MessageTexts());
        ASSERT_TRUE(Activate(list));
        Click(Control<QPushButton>(list, "cmdOK"));
        Settle();
        ASSERT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    }
    // "初期温度・温度固定境界": the rock's nodes above its held bottom (18 °C
    // in the example) at the temperature typed, not held, and "終了".
    void InitialTemperature(const char* temperature) {
        Menu("mnuInitialTemp");
        auto* boundary = main->Windows().Find<frmBoundary>("frmBoundary");
        ASSERT_NE(boundary, nullptr);
        boundary->resize(640, 560);
        ASSERT_TRUE(Activate(boundary));
        Settle();
        wall_section::Band(boundary->View(), -100, 400, kWidth + 100, 2100);
        boundary->BuildPopup()->findChild<QAction*>("mnuInitialTemp")->trigger();
        QWidget* dialog = main->Windows().Find("frmInitialTemp");
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(Activate(dialog));
        Fill(Control<QLineEdit>(dialog, "txtTemperature"), temperature);
        Click(Control<QRadioButton>(dialog, "optNo"));
        Click(Control<QPushButton>(dialog, "cmdOK"));
        Settle();
        ASSERT_TRUE(Activate(boundary));
        boundary->findChild<QAction*>("MeshEnd")->trigger();
        Settle();
        ASSERT_FALSE(main->Windows().IsOpen("frmBoundary"));
        ASSERT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    }

    // The CP branch gone through again as it stands, so that its run can be
    // chosen after a cut-out or strengths given (the same files written).
    void CPBranchAgain() {
        if (Data.WorkFlow.IsEnabled(WorkFlowItem::mnuCPMCalcStart)) return;
        GiveStrengths();
        Restrain();
    }

    // Every file of the project folder by name.
    std::map<std::string, std::string> Folder() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(folder_.Path()))
            if (entry.is_regular_file()) files[entry.path().filename().string()] = Bytes(entry.path());
        return files;
    }

    // The project files a run's record names, as the record names them.
    std::vector<std::string> NamedBy(Analysis run) const {
        std::vector<std::string> named;
        const std::string record = File(RowOf(run).Record);
        for (std::size_t at = record.find("\nfile "); at != std::string::npos; at = record.find("\nfile ", at + 1))
            named.push_back(record.substr(at + 6, record.find(' ', at + 6) - at - 6));
        EXPECT_EQ(record.find("\nprogram "), std::string::npos) << "the example reads no file beside the program";
        return named;
    }

    // The picture and history commands of the menu that show the results of
    // a run, as the program's own tables say.
    static std::vector<std::string> ReadersOf(Analysis run) {
        std::vector<std::string> items;
        for (const PictureCommand& command : PictureCommands)
            if (AnalysisOfResult(ShownFile(*FindDisplayMode(command.Word))) == run) items.emplace_back(command.Item);
        for (const HistoryCommand& command : HistoryCommands)
            if (AnalysisOfResult(HistoryResultExtension(command.Word)) == run) items.emplace_back(command.Item);
        return items;
    }
    // The runs that build on `run`, directly or through another.
    static std::vector<Analysis> BuiltOn(Analysis run) {
        std::vector<Analysis> after;
        for (const AnalysisRow& row : AnalysisRows())
            for (std::optional<Analysis> up = row.BuildsOn; up; up = RowOf(*up).BuildsOn)
                if (*up == run) {
                    after.push_back(row.Run);
                    break;
                }
        return after;
    }

    void CloseResultWindows() {
        if (Pic* pic = Picture()) pic->close();
        if (frmTimeHistory* graph = Graph()) graph->close();
        Settle();
    }
    // Each reader of the run's results opens, with no word, or refuses with
    // the one message of results not of today's inputs and opens nothing.
    void ExpectReaders(Analysis run, bool current) {
        for (const std::string& item : ReadersOf(run)) {
            SCOPED_TRACE(item);
            platform.Messages.clear();
            Menu(item);
            if (current) {
                EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
                EXPECT_TRUE(Picture() || Graph());
            } else {
                ASSERT_EQ(platform.Messages.size(), 1u);
                EXPECT_EQ(platform.Messages[0].Text.rfind(kSavedAnew, 0), 0u) << platform.Messages[0].Text;
                EXPECT_FALSE(Picture() || Graph());
            }
            CloseResultWindows();
        }
        platform.Messages.clear();
    }
    void ExpectEveryRunCurrent() {
        for (const AnalysisRow& row : AnalysisRows())
            EXPECT_EQ(JudgeRun(row.Run, Data.ProjectBase, Data.AppPath).Is, State::Current) << row.Word;
    }

    // The CP cut-out tried on the band of both lifts: the pop-up item and
    // then "終了"; the messages they gave.  The window is left either way.
    std::vector<std::string> TryCut(const char* shot = nullptr) {
        platform.Messages.clear();
        Menu("mnuCPMMesh");
        auto* boundary = main->Windows().Find<frmBoundary>("frmBoundary");
        EXPECT_NE(boundary, nullptr);
        if (!boundary) return {};
        boundary->resize(640, 560);
        EXPECT_TRUE(Activate(boundary));
        Settle();
        wall_section::Band(boundary->View(), -100, 1900, kWidth + 100, 5400);
        boundary->BuildPopup()->findChild<QAction*>("mnuCPMMeshSelect")->trigger();
        Settle();
        if (shot && !platform.Messages.empty()) {
            const ShownMessage& told = platform.Messages[0];
            ShotWithMessage(boundary, told.Text, told.Icon, told.Title, shot);
        }
        if (main->Windows().IsOpen("frmBoundary")) {
            boundary->findChild<QAction*>("MeshEnd")->trigger();
            Settle();
        }
        EXPECT_FALSE(main->Windows().IsOpen("frmBoundary")) << "終了 leaves the window";
        std::vector<std::string> said = platform.MessageTexts();
        platform.Messages.clear();
        return said;
    }
    // A run built on results not of today's inputs refuses at its command,
    // with one message naming them and what makes them anew, and writes
    // nothing.  The messages it gave.
    std::vector<std::string> ExpectRefused(Analysis run) {
        const auto before = Folder();
        std::vector<std::string> said;
        if (run == Analysis::CPSection) {
            said = TryCut();
        } else {
            platform.Messages.clear();
            Menu(std::string(WorkFlowItemName(RowOf(run).Command)));
            said = platform.MessageTexts();
            platform.Messages.clear();
        }
        const char* lead = run == Analysis::FEMStress   ? "応力解析を始められません。\r"
                           : run == Analysis::CPSection ? "ＣＰ法の解析領域を取り出せません。\r"
                                                        : "ＣＰ法の温度応力解析を始められません。\r";
        EXPECT_FALSE(said.empty());
        for (const std::string& text : said) EXPECT_EQ(text.rfind(std::string(lead) + kSavedAnew, 0), 0u) << text;
        if (run == Analysis::CPSection)
            EXPECT_EQ(said.size(), 2u) << "the pop-up item, then 終了";
        else
            EXPECT_EQ(said.size(), 1u);
        EXPECT_TRUE(Folder() == before) << "nothing written";
        return said;
    }

    // Each file a record can name, changed in one value and saved as the
    // program saves it; saved again as it stands; put back and saved.
    struct Edit {
        std::function<void()> Change, Again, Back;
    };
    std::map<std::string, Edit> Edits() {
        auto text = [this](const char* extension, std::string from, std::string to, bool everywhere = false) {
            return Edit{[=, this] { Replace(extension, from, to, everywhere); },
                        [=, this] { Write(extension, File(extension)); },
                        [=, this] { Replace(extension, to, from, everywhere); }};
        };
        auto saved = [this](std::function<void()> change, std::function<void()> back) {
            return Edit{[=, this] {
                            change();
                            Menu("mnuSaveTempDat");
                        },
                        [this] { Menu("mnuSaveTempDat"); },
                        [=, this] {
                            back();
                            Menu("mnuSaveTempDat");
                        }};
        };
        // Node 2 held at 25 °C (was 18), as the initial-temperature window
        // writes it; the air of step 0 5 °C warmer, as "外気温" writes it.
        auto initial = [this] { Replace(".ini", " 2 , 18 , 1 ", " 2 , 25 , 1 "); };
        auto initialBack = [this] { Replace(".ini", " 2 , 25 , 1 ", " 2 , 18 , 1 "); };
        // Thermal results of another initial temperature, and the section of
        // them; run again as they stand, they are the same.
        auto thermalThen = [this](std::function<void()> after) {
            return Edit{[=, this] {
                            Replace(".ini", " 2 , 18 , 1 ", " 2 , 25 , 1 ");
                            Menu("mnuSaveTempDat");
                            Run("mnuThermalCalcStart");
                            after();
                        },
                        [=, this] {
                            Run("mnuThermalCalcStart");
                            after();
                        },
                        [=, this] {
                            Replace(".ini", " 2 , 25 , 1 ", " 2 , 18 , 1 ");
                            Menu("mnuSaveTempDat");
                            Run("mnuThermalCalcStart");
                            after();
                        }};
        };
        // Every placing and the end a month later, the same hours: the
        // section's step window of other dates.
        const std::map<std::string, std::string> schedule = {
            {".lf2", File(".lf2")}, {".wk4", File(".wk4")}, {".wk9", File(".wk9")}};

        return {
            {".wk4", text(".wk4", "2025/06/11", "2025/06/12")},
            {".lf2", text(".lf2", "37.56", "37.57")},
            {".dat", saved(initial, initialBack)},
            {".stp", saved([this] { Replace(".wk8", "16.77", "21.77"); }, [this] { Replace(".wk8", "21.77", "16.77"); })},
            {".sdt", text(".sdt", " 1.500E+04 ", " 1.600E+04 ", true)},
            {".wc1", text(".wc1", "    1     0.730", "    1     0.731")},
            {".del", thermalThen([] {})},
            {".cdt", thermalThen([this] { Cut(); })},
            {".csp", Edit{[=, this] {
                              AMonthLater();
                              Menu("mnuSaveTempDat");
                              Run("mnuThermalCalcStart");
                              Cut();
                          },
                          [this] { Cut(); },
                          [=, this] {
                              for (const auto& [extension, bytes] : schedule) Write(extension, bytes);
                              Menu("mnuSaveTempDat");
                              Run("mnuThermalCalcStart");
                              Cut();
                          }}},
            {".cpm", Edit{[this] { GiveStrengths("25"); }, [this] { GiveStrengths(); }, [this] { GiveStrengths(); }}},
            {".rnm", Edit{[this] { Restrain("5"); }, [this] { Restrain(); }, [this] { Restrain(); }}},
        };
    }

    // The table of one run: every file its record names.
    void EveryFileTheRecordNames(Analysis run) {
        RunAll();
        ExpectEveryRunCurrent();
        const std::vector<std::string> named = NamedBy(run);
        ASSERT_FALSE(named.empty());
        std::map<std::string, Edit> edits = Edits();
        for (const std::string& file : named) {
            SCOPED_TRACE(std::string(RowOf(run).Word) + " " + file);
            ASSERT_TRUE(edits.count(file)) << "no way to change " << file << " as the program does";
            const Edit& edit = edits.at(file);

            edit.Again();
            CPBranchAgain();
            platform.Messages.clear();
            ExpectEveryRunCurrent();
            ExpectReaders(run, true);

            edit.Change();
            platform.Messages.clear();
            EXPECT_EQ(JudgeRun(run, Data.ProjectBase, Data.AppPath).Is, State::Changed);
            ExpectReaders(run, false);
            for (const Analysis after : BuiltOn(run)) {
                SCOPED_TRACE(RowOf(after).Word);
                ExpectReaders(after, false);
                if (after == Analysis::CPMethod) CPBranchAgain();
                // The runs that read these results, and the CP run through
                // the section cut from them.
                ExpectRefused(after);
            }

            edit.Back();
            CPBranchAgain();
            platform.Messages.clear();
            ExpectEveryRunCurrent();
            ExpectReaders(run, true);
        }
    }
};

// The case of the temperatures of another schedule or air: the thermal
// deck saved anew (every placing a month later with the same hours, or
// "外気温" with a correction of 5 °C) without the thermal run: the stress run
// and the CP cut-out refuse, naming the increments and the thermal run, and
// write nothing; the CP mesh window is left by its "終了".  After the
// thermal run both go on.
TEST_F(RecordRoad, TemperaturesOfAnotherScheduleOrAirStopTheStressRunAndTheCut) {
    RunAll();
    const std::string stale = std::string(kSavedAnew) + "wall1.del\r「ＦＥＭ温度解析」→「温度解析」で作成しなおしてください。";
    const std::map<std::string, std::string> asRun = {{".lf2", File(".lf2")}, {".wk4", File(".wk4")},
                                                      {".wk9", File(".wk9")}, {".wk8", File(".wk8")}};
    const struct {
        const char* Name;
        std::function<void()> Change;
    } changes[] = {
        {"a month later", [this] { AMonthLater(); }},
        {"the air 5 degrees warmer", [this] { AirCorrected("5"); }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.Name);
        change.Change();
        Menu("mnuSaveTempDat");
        ASSERT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();

        const auto before = Folder();
        Menu("mnuFEMCalcStart");
        ASSERT_EQ(platform.Messages.size(), 1u);
        EXPECT_EQ(platform.Messages[0].Text, "応力解析を始められません。\r" + stale);
        if (change.Name == std::string("a month later")) {
            const ShownMessage& told = platform.Messages[0];
            ShotWithMessage(main.get(), told.Text, told.Icon, told.Title, "stress-run-refused-for-stale-temperatures");
        }
        platform.Messages.clear();
        EXPECT_TRUE(Folder() == before) << "the stress run wrote nothing";
        const bool shot = change.Name == std::string("a month later");
        EXPECT_EQ(TryCut(shot ? "cp-cut-out-refused-for-stale-temperatures" : nullptr),
                  std::vector<std::string>(2, "ＣＰ法の解析領域を取り出せません。\r" + stale));
        EXPECT_TRUE(Folder() == before) << "the cut-out wrote nothing";

        Run("mnuThermalCalcStart");
        Run("mnuFEMCalcStart");
        Cut();
        for (const auto& [extension, bytes] : asRun) Write(extension, bytes);
        Menu("mnuSaveTempDat");
        Run("mnuThermalCalcStart");
        Run("mnuFEMCalcStart");
        Cut();
    }
}

// The case of a lost or damaged record: each run's record (and the copy of
// its step list, where one was kept before records) removed, emptied or
// cut, then the schedule saved a month later: no picture or history of its
// results, nor of the runs built on them, is taken for today's.  Put back,
// they are.
TEST_F(RecordRoad, ALostOrDamagedRecordIsAChange) {
    RunAll();
    const std::map<std::string, std::string> asRun = {{".lf2", File(".lf2")}, {".wk4", File(".wk4")},
                                                      {".wk9", File(".wk9")}};
    const struct {
        const char* Name;
        std::function<std::string(const std::string&)> Damage;  // none: removed
    } damages[] = {
        {"removed", nullptr},
        {"emptied", [](const std::string&) { return std::string(); }},
        {"cut", [](const std::string& text) { return text.substr(0, text.size() / 2); }},
    };
    for (const AnalysisRow& row : AnalysisRows()) {
        for (const auto& damage : damages) {
            SCOPED_TRACE(std::string(row.Word) + " " + damage.Name);
            std::map<std::string, std::string> kept;
            for (const char* file : {row.Record, row.KeptList})
                if (file && fs::exists(Path(file))) kept[file] = File(file);
            ASSERT_FALSE(kept.empty());
            for (const auto& [file, text] : kept)
                if (damage.Damage)
                    Write(file, damage.Damage(text));
                else
                    fs::remove(Path(file));
            AMonthLater();
            Menu("mnuSaveTempDat");
            platform.Messages.clear();
            ExpectReaders(row.Run, false);
            for (const Analysis after : BuiltOn(row.Run)) ExpectReaders(after, false);

            for (const auto& [file, text] : kept) Write(file, text);
            for (const auto& [extension, bytes] : asRun) Write(extension, bytes);
            Menu("mnuSaveTempDat");
            platform.Messages.clear();
            ExpectReaders(row.Run, true);
        }
    }
}

// One step of the schedule 0.01 h longer ("解析ステップ" keeps hours to two
// decimals), the same count of steps, saved: the increments are those of
// the hours before, and the stress run refuses them.
TEST_F(RecordRoad, StepsAHundredthOfAnHourLongerStopTheStressRun) {
    Run("mnuThermalCalcStart");
    Run("mnuFEMCalcStart");
    // ".wk5": lift count, step count, a line per lift, then the hours of
    // every step; step 40 a hundredth of an hour later.
    const std::string wk5 = File(".wk5");
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < wk5.size();) {
        const std::size_t end = wk5.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        lines.push_back(wk5.substr(at, end - at));
        at = end + 2;
    }
    const std::size_t step40 = 2 + 2 + 40;
    ASSERT_LT(step40, lines.size());
    char text[32];
    std::snprintf(text, sizeof text, "%*.2f", static_cast<int>(lines[step40].size()), std::stod(lines[step40]) + 0.01);
    lines[step40] = text;
    std::string longer;
    for (const std::string& l : lines) longer += l + "\r\n";
    ASSERT_NE(longer, wk5);
    Write(".wk5", longer);
    Menu("mnuSaveTempDat");
    ASSERT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    const auto before = Folder();
    Menu("mnuFEMCalcStart");
    EXPECT_EQ(platform.MessageTexts(),
              std::vector<std::string>{"応力解析を始められません。\r" + std::string(kSavedAnew) +
                                       "wall1.del\r「ＦＥＭ温度解析」→「温度解析」で作成しなおしてください。"});
    EXPECT_TRUE(Folder() == before);
}

// The case of other inputs saved anew: "初期温度・温度固定境界" with the
// rock's nodes at 25 °C (were 18), or "外気温" with a correction of 5 °C, and
// "温度解析デ－タの保存": the open temperature history is marked and says
// so; it neither exports its numbers nor copies its picture; "温度分布"
// refuses.  Put back and saved, the history is current again.
TEST_F(RecordRoad, TheInitialTemperatureOrTheAirCorrectionSavedTellsTheTemperatures) {
    Run("mnuThermalCalcStart");
    const std::string asRun = File(".wk8");
    const std::string told = std::string(kSavedAnew) + "wall1.tmp\r「ＦＥＭ温度解析」→「温度解析」で作成しなおしてください。";
    const struct {
        const char* Name;
        std::function<void()> Change, Back;
    } changes[] = {
        {"the rock at 25 degrees", [this] { InitialTemperature("25"); }, [this] { InitialTemperature("18"); }},
        {"the air corrected by 5 degrees", [this] { AirCorrected("5"); }, [&, this] { Write(".wk8", asRun); }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.Name);
        Menu("mnuFEMThermalTimeHistory");
        QPointer<frmTimeHistory> graph = Graph();
        ASSERT_TRUE(graph);
        platform.Messages.clear();
        change.Change();
        Menu("mnuSaveTempDat");
        EXPECT_EQ(platform.MessageTexts(), std::vector<std::string>{told});
        platform.Messages.clear();
        ASSERT_TRUE(graph);
        EXPECT_TRUE(graph->ShowsEarlierRun());
        const std::string exported = (folder_.Path() / "history.txt").string();
        platform.AnswerFile(exported);
        Trigger(graph, "mnuFileWrite");
        EXPECT_EQ(platform.MessageTexts(), std::vector<std::string>{told});
        EXPECT_FALSE(fs::exists(exported)) << "no numbers of the earlier run leave the window";
        platform.ForgetScript();
        platform.Messages.clear();
        platform.Clipboard.reset();
        Trigger(graph, "mnuClipBoard");
        EXPECT_EQ(platform.MessageTexts(), std::vector<std::string>{told});
        EXPECT_FALSE(platform.Clipboard);
        platform.Messages.clear();
        Menu("mnuFEMThermalContour");
        EXPECT_EQ(platform.MessageTexts(), std::vector<std::string>{told});
        EXPECT_EQ(Picture(), nullptr);
        platform.Messages.clear();

        change.Back();
        Menu("mnuSaveTempDat");
        EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
        ASSERT_TRUE(graph);
        EXPECT_FALSE(graph->ShowsEarlierRun());
        platform.AnswerFile(exported);
        Trigger(graph, "mnuFileWrite");
        EXPECT_TRUE(fs::exists(exported));
        fs::remove(exported);
        CloseResultWindows();
        platform.Messages.clear();
    }
}

// What is right stays: the project folder moved elsewhere, every picture
// and history opens there as current; each deck saved twice unchanged
// leaves every result current.
TEST_F(RecordRoad, AProjectMovedOrADeckSavedAgainUnchangedKeepsItsResults) {
    RunAll();
    for (int i = 0; i < 2; ++i) {
        Menu("mnuSaveTempDat");
        ASSERT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    }
    ExpectEveryRunCurrent();
    const fs::path moved = folder_.Path().parent_path() / (folder_.Path().filename().string() + "-moved");
    fs::rename(folder_.Path(), moved);
    struct MovedBack {
        fs::path From, To;
        ~MovedBack() { fs::rename(From, To); }
    } back{moved, folder_.Path()};
    platform.AnswerFile((moved / "wall1.dat").string());
    Menu("mnuFileOpen");
    ASSERT_EQ(Data.ProjectBase, (moved / "wall1").string());
    platform.Messages.clear();
    ExpectEveryRunCurrent();
    for (const AnalysisRow& row : AnalysisRows()) ExpectReaders(row.Run, true);
}

TEST_F(RecordRoad, EveryFileTheThermalRunReadTellsItsResultsAndThoseBuiltOnThem) {
    EveryFileTheRecordNames(Analysis::Thermal);
}

TEST_F(RecordRoad, EveryFileTheStressRunReadTellsItsResults) { EveryFileTheRecordNames(Analysis::FEMStress); }

TEST_F(RecordRoad, EveryFileTheCPCutOutReadTellsTheSectionAndTheCPResults) {
    EveryFileTheRecordNames(Analysis::CPSection);
}

TEST_F(RecordRoad, EveryFileTheCPRunReadTellsItsResults) { EveryFileTheRecordNames(Analysis::CPMethod); }

}  // namespace
