// Lifts placed on one day, as the lift dialog and the step window take
// them, through the whole program: the step table then holds a step of no
// length at each placing after the first of the day.  The wall of the
// stress road, its slab and its wall lifts placed on the dates of a table
// of schedules, is analysed for temperatures, through "ＦＥＭ温度応力解析"
// and through the CP branch (cut-out, strengths, restraints, "ＣＰＭ温度応力
// 解析"), every picture and history of both drawn.  A step of no length
// changes no temperature and so no stress: its records repeat those of the
// step before, and a lift placed at it enters the stresses at the next step.
#include "HandEdits.h"
#include "MainWindowRoad.h"
#include "ResultRoad.h"
#include "StressRoadProject.h"
#include "WallSectionRoad.h"

#include "app/CPCommands.h"
#include "app/HistoryCommands.h"
#include "app/ModelCommands.h"
#include "app/ResultCommands.h"
#include "app/StressCommands.h"
#include "app/ThermalDeck.h"
#include "platform/testing/Shots.h"
#include "project/ProjectFiles.h"
#include "project/RestraintCharts.h"
#include "results/frmMaxList.h"
#include "results/frmStepSelect.h"
#include "stress/StressAnalysis.h"
#include "stress/StressDeck.h"
#include "thermal/HydrationHeat.h"

#include <QPushButton>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using result_road::Trigger;

// Ordinary Portland cement, 300 kg/m3, water-powder ratio 50 %, standard AE
// water reducer, as the composition window writes it.
const char* kOrdinaryPortland = "300\r\n50\r\n9\r\n9\r\n55\r\n19\r\n4.3\r\n100\r\n0\r\n0\r\n0\r\n3380\r\n0\r\n0\r\n0\r\n2\r\n";

struct SameDaySchedule {
    const char* Name;
    std::vector<DateTime> Placed;  // lift 1 the slab, then the wall's lifts from below
    int Pattern;
    DateTime End;
    bool Composite = false;
    const char* Shot = nullptr;  // of the stress contour
};

class SameDayLiftsRoad : public StressRoad {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    // The wall of the stress road, 4 m wide: a slab of 1 m on ground held at
    // 20 °C, then a wall of 2 m on it in as many lifts as the schedule has
    // after the slab, each of equal height.  Its sides and its top exchange
    // heat with Tokyo's summer air; every lift of ordinary cement.
    void BuildWall(const SameDaySchedule& s) {
        const int lifts = static_cast<int>(s.Placed.size());
        std::vector<RectBlock> blocks = {{0, 0, 4000, 1000, 8, 2}};
        const double height = 2000.0 / (lifts - 1);
        for (int l = 2; l <= lifts; ++l)
            blocks.push_back({0, 1000 + (l - 2) * height, 4000, 1000 + (l - 1) * height, 8, 4 / (lifts - 1)});
        tops_.clear();
        for (const RectBlock& b : blocks) tops_.push_back(b.Y1);
        MeshBlocks(blocks);

        OpenMeshWindow("InitialTemp");
        DragBand(-100, -100, 4100, 3100);
        AssignInitialTemp(Data, 25, false);
        DragBand(-100, -100, 4100, 100);
        AssignInitialTemp(Data, 20, true);
        EndMeshInput(Data);

        const AdiabaticRise rise = CalcAdiabaticTemperatureRise("普通ポルトランドセメント", 300, 25);
        OpenMeshWindow("Lift");
        for (int l = 1; l <= lifts; ++l) {
            const double bottom = l == 1 ? 0 : tops_[l - 2];
            DragBand(-100, bottom - 100, 4100, tops_[l - 1] + 100);
            AddElementPicks(Data);
            AssignLift(Data, {l, true, s.Placed[l - 1], rise.FinalTemp, rise.RiseRate, 0, 1, s.Composite});
            if (s.Composite) {
                // The composition window of the lift, as its OK writes it.
                std::istringstream typed(kOrdinaryPortland);
                const int admix = ReadCementComposition(Data, typed);
                std::ofstream file(CementCompositionFile(Data, l), std::ios::binary);
                WriteCementComposition(file, Data, admix);
            }
        }
        EndMeshInput(Data);

        OpenMeshWindow("ThermalMaterial");
        DragBand(-100, -100, 4100, 3100);
        AssignThermalMaterial(Data, 2.7, 2400, 1.15);
        EndMeshInput(Data);

        MakeSteps(s.Pattern, s.End);
        AmbientAt(PlaceTable[12]);  // 東京

        // Each lift's stage: the sides so far and its own top.
        OpenHeatTransferWindow();
        const HeatTransferPeriods side = {{8, 0, 0}, std::nullopt, std::nullopt};
        const HeatTransferPeriods top = {{5, 0, 0}, std::nullopt, std::nullopt};
        for (int l = 1; l <= lifts; ++l) {
            const double y = tops_[l - 1];
            EXPECT_GT(BoundarySides(-100, -100, 100, y + 100, side), 0);
            EXPECT_GT(BoundarySides(3900, -100, 4100, y + 100, side), 0);
            EXPECT_EQ(BoundarySides(-100, y - 100, 4100, y + 100, top), 8);
            ASSERT_EQ(NextHeatTransLift(Data), l == lifts);
        }
        EndHeatTransferInput(Data);

        Data.CompositeHeatModel = 0;
        CalcHeatRise(Data);
        ASSERT_EQ(Data.CompositeHeatModel, s.Composite ? 1 : 0);
        Data.WorkFlow.TemperatureRiseConfirmed();
    }

    void MakeMain() {
        main = std::make_unique<frmMDImain>(Data, platform);
        ConnectModelCommands(*main);
        ConnectStressCommands(*main);
        ConnectResultCommands(*main);
        ConnectHistoryCommands(*main);
        ConnectCPCommands(*main);
        main->show();
    }

    void Menu(const char* item) { ChooseMenu(*main, item); }

    // A picture command's window at a step, drawn without a message; with
    // its step list and, for the stresses, its extreme list.
    void Picture(const char* item, int step, const char* shot = nullptr) {
        SCOPED_TRACE(std::string(item) + " at step " + std::to_string(step));
        Data.DisplayStep = step;
        Menu(item);
        auto* pic = main->Windows().Find<Pic>("Pic");
        ASSERT_NE(pic, nullptr);
        pic->resize(1000, 720);
        Settle();
        EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
        EXPECT_GT(pic->DrawingCount(), 0);
        if (shot) Shot(pic, shot);
        Trigger(pic, "mnuStepSelect");
        auto* list = static_cast<frmStepSelect*>(pic->findChild<QWidget*>("frmStepSelect"));
        ASSERT_NE(list, nullptr);
        EXPECT_GT(list->RowCount(), step);
        list->close();
        Settle();
        if (QAction* extremes = pic->findChild<QAction*>("mnuStepMaxStress"); extremes && extremes->isEnabled()) {
            extremes->trigger();
            Settle();
            auto* maxList = static_cast<frmMaxList*>(pic->findChild<QWidget*>("frmMaxList"));
            ASSERT_NE(maxList, nullptr);
            auto* draw = maxList->findChild<QPushButton*>("cmdDraw");
            ASSERT_NE(draw, nullptr);
            draw->click();
            Settle();
        }
        EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
        Trigger(pic, "mnuPicEnd");
    }

    // A history command with the node at (x, y) picked, drawn: a value for
    // every step of the results.
    void History(const char* item, double x, double y, int steps, const char* shot = nullptr) {
        SCOPED_TRACE(item);
        Menu(item);
        auto* graph = main->Windows().Find<frmTimeHistory>("frmTimeHistory");
        ASSERT_NE(graph, nullptr);
        frmNodeSelect* picker = result_road::OpenNodePicker(graph);
        ASSERT_NE(picker, nullptr);
        result_road::BandAround(picker->View(), x, y);
        ASSERT_EQ(picker->State().PickedCount(), 1);
        Trigger(picker, "mnuDrawGraph1");
        EXPECT_EQ(graph->Series().PlotNodeCount, 1);
        EXPECT_EQ(graph->Series().StepCount, steps);
        for (int j = 1; j <= steps; ++j) EXPECT_TRUE(std::isfinite(graph->Series().PlotValue(j, 1))) << j;
        EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
        if (shot) {
            Settle();
            Shot(graph, shot);
        }
        Trigger(graph, "mnuEnd");
    }

    std::vector<double> tops_;  // of each lift, mm
    std::unique_ptr<frmMDImain> main;
};

// The steps of no length of the step schedule ".stp" the stress branches
// read (with the composite model every fifth step of the table).
std::vector<int> ZeroSteps(const std::string& stp) {
    std::ifstream file(stp, std::ios::binary);
    const StressSchedule s = ReadStressSchedule(file, stp);
    std::vector<int> zero;
    for (int k = 1; k <= s.StepCount; ++k)
        if (s.StepHour(k) == s.StepHour(k - 1)) zero.push_back(k);
    return zero;
}

// The record of each step of no length repeats the record before it node
// by node; a node the step's model adds has no stress and, its concrete of
// no age, no strength: no crack.  Record j is of step j (the section of
// the CP branch starts at the first lift).
void ZeroStepsRepeatTheStepBefore(const NodalFile& f, const std::vector<int>& zero) {
    for (int j : zero) {
        SCOPED_TRACE("step " + std::to_string(j));
        ASSERT_EQ(f.Record.count(j), 1u);
        const NodalRecord& r = f.Record.at(j);
        const NodalRecord* before = j > 1 ? &f.Record.at(j - 1) : nullptr;
        if (before) {
            EXPECT_EQ(r.Day, before->Day);
        }
        for (std::size_t n = 0; n < r.Stress.size(); ++n) {
            const bool carried = before && n < before->Stress.size();
            EXPECT_EQ(r.Stress[n], carried ? before->Stress[n] : 0.0) << "node " << n + 1;
            EXPECT_EQ(r.Strength[n], carried ? before->Strength[n] : 0.0) << "node " << n + 1;
            EXPECT_EQ(r.CrackIndex[n], carried ? before->CrackIndex[n] : 20.0) << "node " << n + 1;
        }
    }
}

// The files of a lift of the composite model, which the example wall's
// schedule cannot take, fed the table of hand edits the files of the example
// wall are fed (HandEditedFilesTest.cpp): each edit gets one answer from
// every command the program lists as reading the file, a refusal naming the
// file, the line and the field.
TEST_F(SameDayLiftsRoad, HandEditsOfTheCompositeModelsFilesGetOneAnswerFromEveryReader) {
    const SameDaySchedule composite = {"composite", {D(2024, 7, 1), D(2024, 7, 1)}, StepScheme::CompositeModel,
                                       D(2024, 7, 4), true};
    StartAgain(0, 0, 20);
    Data.AppPath = ExecutableFolder();  // "set.dat"
    ASSERT_NO_FATAL_FAILURE(BuildWall(composite));
    SaveTempData(Data);
    // The program started afresh on the project, as a user opens it.
    main = StartWithoutWaiting(Data, platform);
    ASSERT_TRUE(main);
    platform.AnswerFile(Path(".dat"));
    Menu("mnuFileOpen");
    int refusals = 0;
    for (const std::string& extension : hand_edits::CompositeModelFiles()) {
        const EditableFile* file = FindEditableFile(extension);
        ASSERT_NE(file, nullptr) << extension << " is not listed";
        std::vector<const char*> readers;
        for (std::string_view item : file->Readers) readers.push_back(item.data());
        const std::string path = Path(extension);
        refusals += hand_edits::CheckHandEdits(
            {std::filesystem::path(path).filename().string(), File(extension), readers,
             [&](const std::string& text) { std::ofstream(path, std::ios::binary) << text; },
             [&](const char* item) {
                 platform.Messages.clear();
                 Menu(item);
                 return platform.MessageTexts();
             }});
    }
    EXPECT_GE(refusals, 7);
}

TEST_F(SameDayLiftsRoad, LiftsPlacedOnOneDayRunThroughBothAnalysesAndDraw) {
    const SameDaySchedule schedules[] = {
        {"two lifts on one day", {D(2024, 7, 1), D(2024, 7, 1)}, StepScheme::Normal, D(2024, 7, 29), false,
         "same-day-stress-colour"},
        {"three lifts on one day", {D(2024, 7, 1), D(2024, 7, 1), D(2024, 7, 1)}, StepScheme::Detailed,
         D(2024, 7, 22)},
        {"a pair on one day after the first lift", {D(2024, 7, 1), D(2024, 7, 8), D(2024, 7, 8)},
         StepScheme::Normal, D(2024, 7, 29)},
        {"two lifts on one day, composite hydration-heat model", {D(2024, 7, 1), D(2024, 7, 1)},
         StepScheme::CompositeModel, D(2024, 7, 4), true},
    };
    for (const SameDaySchedule& s : schedules) {
        SCOPED_TRACE(s.Name);
        StartAgain(0, 0, 20);
        platform.Messages.clear();
        Data.AppPath = ExecutableFolder();  // "set.dat" and "rnrm.dat"
        ASSERT_FALSE(LoadRestraintCharts(Data).has_value());
        ASSERT_NO_FATAL_FAILURE(BuildWall(s));
        const int lifts = static_cast<int>(s.Placed.size());
        SaveTempData(Data);
        RunThermal();

        // ＦＥＭ応力解析: the slab held on the ground, every lift of cement.
        OpenFEMMesh();
        Supports({{-100, -100, 4100, 100, 3}});
        OpenStressMaterials();
        CementMaterial(-100, -100, 4100, 3100, "普通ポルトランドセメント", 24, 0.2, 10e-6);
        EndMeshInput(Data);
        SaveStressData(Data);
        MakeMain();
        Menu("mnuFEMCalcStart");
        ASSERT_EQ(platform.OnlyMessage(), "計算終了");
        platform.Messages.clear();

        const NodalFile fem = ReadFemFile(Path(".fem"));
        ASSERT_EQ(static_cast<int>(fem.Record.size()), fem.StepCount);
        // A step of no length at each placing after the first of the day
        // (with the composite model five, of which ".stp" keeps one).
        const std::vector<int> zero = ZeroSteps(Path(".stp"));
        ASSERT_EQ(zero.size(), s.Placed.size() - (s.Placed[0] == s.Placed[1] ? 1 : 2));
        ZeroStepsRepeatTheStepBefore(fem, zero);

        for (const PictureCommand& command : PictureCommands)
            if (!std::string_view(command.Word).starts_with("CPM"))
                Picture(command.Item, zero.front());
        if (s.Shot) {
            int hot = 1;  // the step nearest day 3, while the core heats
            for (const auto& [j, r] : fem.Record)
                if (std::abs(r.Day - 3) < std::abs(fem.Record.at(hot).Day - 3)) hot = j;
            Picture("mnuFEMStressColor", hot, s.Shot);
        }
        for (const char* item : {"mnuFEMThermalTimeHistory", "mnuFEMStressTimeHistory", "mnuFEMTensileStrength",
                                 "mnuFEMStressCrackIndex"}) {
            const bool shot = s.Shot && std::string_view(item) == "mnuFEMStressTimeHistory";
            History(item, 2000, 3000, fem.StepCount, shot ? "same-day-stress-history" : nullptr);
        }

        // ＣＰＭ応力解析: the slab alone, placed on the day of the wall, has
        // no time of its own; the whole wall is the section.
        if (s.Placed[0] == s.Placed[1]) {
            Menu("mnuCPMMesh");
            auto* boundary = main->Windows().Find<frmBoundary>("frmBoundary");
            ASSERT_NE(boundary, nullptr);
            boundary->resize(640, 560);
            ASSERT_TRUE(Activate(boundary));
            Settle();
            wall_section::Band(boundary->View(), -100, -100, 4100, 1100);
            boundary->BuildPopup()->findChild<QAction*>("mnuCPMMeshSelect")->trigger();
            Settle();
            EXPECT_EQ(platform.OnlyMessage(),
                      "ＣＰ法の解析領域を取り出せません。\r選択した第 1 リフトから第 1 リフトまでの解析ステップは、"
                      "長さ 0 のステップだけです（第 2 リフトが同じ日に打設されます）。\r第 2 リフトも含めて選択してください。");
            platform.Messages.clear();
            boundary->close();
            Settle();
        }
        ASSERT_NO_FATAL_FAILURE(wall_section::CutOutSection(*main, -100, -100, 4100, 3100));
        ASSERT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
        ASSERT_NO_FATAL_FAILURE(wall_section::GiveStrengths(*main, platform, "24", nullptr, false, 4000, 3000));
        ASSERT_NO_FATAL_FAILURE(wall_section::RestrainFromCharts(*main, platform, lifts));
        ASSERT_NO_FATAL_FAILURE(wall_section::RunCP(*main, platform));
        const NodalFile cst = ReadCstFile(Path(".cst"));
        ASSERT_EQ(static_cast<int>(cst.Record.size()), cst.StepCount);
        ZeroStepsRepeatTheStepBefore(cst, zero);
        for (const char* item : {"mnuCPMStressContour", "mnuCPMStressCrackIndexContour", "mnuCPMStressMesh"})
            Picture(item, zero.front());
        if (s.Shot) Picture("mnuCPMStressContour", zero.front() + 12, "same-day-cp-stress-colour");
        for (const char* item : {"mnuCPMStressTimeHistory", "mnuCPMTensileStrength", "mnuCPMStressCrackIndex"})
            History(item, 2000, 3000, cst.StepCount);
        main.reset();
        Settle();
    }
}

}  // namespace
