// The mesh window in "CPMMesh", driven through the mouse and its menus on the
// two-block mesh of BoundaryDriver.h, placed in three lifts numbered lift by
// lift, with the step schedule and increments of a finished thermal run:
//
//   y 3600   9 -- 10 -- 11 -- 12 -- 17 -- 18
//            | e4  | e5  | e6  | e9  | e10 |      lift 2 | lift 3
//   y 1800   5 --  6 --  7 --  8 -- 15 -- 16
//            | e1  | e2  | e3  | e7  | e8  |      lift 1 | lift 3
//   y    0   1 --  2 --  3 --  4 -- 13 -- 14
//           x 0  1800  3600  5400  7200  9000
#include "BoundaryDriver.h"

#include "cpmethod/CPSection.h"
#include "platform/testing/MessageShots.h"
#include "project/DeckReaders.h"
#include "stress/tests/StressProjectFiles.h"

#include <fstream>

namespace {

using namespace stress_files;

const std::vector<std::string> kSectionFiles = {".cm", ".csp", ".cdt"};

class CPMMeshModeTest : public BoundaryTest {
protected:
    // The mesh with its lifts and the thermal run's ".stp" and ".del":
    // lifts placed at steps 0, 2 and 4 of 6, a day apart.
    void Project() {
        Mesh(kTwoBlocks);
        Model m;
        m.LiftCount = 3;
        for (int n = 1; n <= Data.NodeCount; ++n) m.Node.push_back({Data.NodeX(n), Data.NodeY(n)});
        for (int e = 1; e <= Data.ElementCount; ++e) {
            Data.ElementLift(e) = e <= 3 ? 1 : e <= 6 ? 2 : 3;
            Element element;
            element.Node = {Data.ElementNode(e, 1), Data.ElementNode(e, 2), Data.ElementNode(e, 3), Data.ElementNode(e, 4)};
            element.Lift = Data.ElementLift(e);
            m.Elements.push_back(element);
        }
        Schedule s;
        s.Placing = {0, 2, 4};
        s.Hour = {0, 24, 48, 72, 96, 120, 144};
        std::vector<std::vector<double>> increments;
        for (int k = 1; k <= s.StepCount(); ++k)
            increments.emplace_back(static_cast<std::size_t>(m.StageNodes(s.LiftOfStep(k))), 1.5);
        std::ofstream(Data.ProjectBase + ".stp", std::ios::binary) << Stp(m, s);
        std::ofstream(Data.ProjectBase + ".del", std::ios::binary) << Del(s, increments);
        Data.BlockCount = 0;
        Data.DofPerNode = 2;
    }
    bool Exists(const std::string& extension) const { return FileExists(Data.ProjectBase + extension); }
    void ExpectNoSection() const {
        for (const std::string& extension : kSectionFiles) EXPECT_FALSE(Exists(extension)) << extension;
    }
};

// A band over the two lifts of the left block, then "ＣＰ法解析領域選択":
// the three files are written, the window closes and the section reads back.
TEST_F(CPMMeshModeTest, BandThenPopupCutsTheSection) {
    Project();
    Open("CPMMesh");
    EXPECT_EQ(window->windowTitle(), "ＣＰ法で用いる解析領域の選択");
    EXPECT_EQ(PopupNames(), (std::vector<std::string>{"mnuCPMMeshSelect", "Line6", "mnuZoom"}));
    MenuCommand("mnuHelp");
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].Text,
              "ＣＰ法で計算する領域を取り出します。\r\r\r"
              "①マウスの左ボタンを押しながらＣＰ法で計算する領域を選択してください。\r\r"
              "②マウスの右ボタンを押して、「ＣＰ法解析領域選択」をクリックします。");
    platform.Messages.clear();

    // Elements, then nodes, of the same band.
    Drag(-300, -300, 5600, 3800);
    EXPECT_EQ(Flagged(Data.ElementInBand, Data.ElementCount), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Flagged(Data.NodeInBand, Data.NodeCount), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    Shot(window, "cpm-mesh-band.png");
    Choose("mnuCPMMeshSelect");
    EXPECT_TRUE(platform.Messages.empty());
    ReleaseClosed();
    EXPECT_FALSE(windows.IsOpen("frmBoundary"));
    for (const std::string& extension : kSectionFiles) EXPECT_TRUE(Exists(extension)) << extension;
    EXPECT_EQ(Flagged(Data.ElementInBand, Data.ElementCount), std::vector<int>{});

    ArrayIni(Data);
    ASSERT_TRUE(ReadCPMData(Data, platform));
    EXPECT_EQ(Data.LiftCount, 2);
    EXPECT_EQ(Data.CPMeshStepCount, 4);
    EXPECT_EQ(Data.NodeCount, 12);
    EXPECT_EQ(Data.ElementCount, 6);
}

// "終了" cuts as the pop-up does once the selection holds an element; a click
// without a drag selects nothing, and "終了" then explains how to select,
// once, with the window and the earlier files left as they were.
TEST_F(CPMMeshModeTest, EndWithoutSectionExplainsAndStays) {
    Project();
    Open("CPMMesh");
    ClickAt(900, 900);
    EXPECT_EQ(Flagged(Data.ElementInBand, Data.ElementCount), std::vector<int>{});
    EXPECT_EQ(Flagged(Data.NodeInBand, Data.NodeCount), std::vector<int>{});
    MenuCommand("MeshEnd");
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].Text, NoCPSectionMessage);
    EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Critical);
    EXPECT_EQ(platform.Messages[0].Title, "");
    ReleaseClosed();
    EXPECT_TRUE(windows.IsOpen("frmBoundary"));
    ExpectNoSection();

    platform.Messages.clear();
    Drag(-300, 1700, 5600, 3800);  // the upper row of the left block: lift 2 alone
    EXPECT_EQ(Flagged(Data.ElementInBand, Data.ElementCount), (std::vector<int>{4, 5, 6}));
    MenuCommand("MeshEnd");
    EXPECT_TRUE(platform.Messages.empty());
    ReleaseClosed();
    EXPECT_FALSE(windows.IsOpen("frmBoundary"));
    for (const std::string& extension : kSectionFiles) EXPECT_TRUE(Exists(extension)) << extension;
}

// Refused sections: the reason is shown once, nothing is written and the
// window stays with its selection for another band.
TEST_F(CPMMeshModeTest, RefusedSectionWritesNothing) {
    struct Case {
        const char* Name;
        double X1, Y1, X2, Y2;
        bool WithoutDel;
    };
    const Case cases[] = {
        // Lifts 1 and 3 without lift 2 between them.
        {"lift skipped", -300, -300, 9300, 1900, false},
        {"no increments", -300, -300, 5600, 3800, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Project();
        if (c.WithoutDel) std::filesystem::remove(Data.ProjectBase + ".del");
        platform.Messages.clear();
        Open("CPMMesh");
        Drag(c.X1, c.Y1, c.X2, c.Y2);
        const std::vector<int> selected = Flagged(Data.ElementInBand, Data.ElementCount);
        EXPECT_FALSE(selected.empty());
        Choose("mnuCPMMeshSelect");
        EXPECT_EQ(platform.Messages.size(), 1u);
        ReleaseClosed();
        EXPECT_TRUE(windows.IsOpen("frmBoundary"));
        EXPECT_EQ(Flagged(Data.ElementInBand, Data.ElementCount), selected);
        ExpectNoSection();
        window->close();
        ReleaseClosed();
    }
}

// A disk that fills up as the section is written, cut out by the pop-up item
// or by "終了": the report of the failed write, with what happened, that the
// earlier files are kept and what to do, as every command gives it; the
// earlier section's files as they were, and the window with its selection
// for another try.
TEST_F(CPMMeshModeTest, AFullDiskIsExplainedAndKeepsTheEarlierSection) {
    for (const char* command : {"mnuCPMMeshSelect", "MeshEnd"}) {
        SCOPED_TRACE(command);
        Project();
        for (const std::string& extension : kSectionFiles)
            std::ofstream(Data.ProjectBase + extension, std::ios::binary) << "earlier " << extension;
        const std::string full = Data.ProjectBase + ".cm.part";
        std::filesystem::create_symlink("/dev/full", full);
        platform.Messages.clear();
        Open("CPMMesh");
        Drag(-300, -300, 5600, 3800);
        const std::vector<int> selected = Flagged(Data.ElementInBand, Data.ElementCount);
        if (std::string(command) == "MeshEnd")
            MenuCommand(command);
        else
            Choose(command);
        EXPECT_EQ(platform.OnlyMessage(),
                  "Error Number =  61\rDisk full\rproj.cm\r"
                  "ディスクの空き容量が足りないため書き込めませんでした。\r前のファイルはそのまま残っています。\r"
                  "空き容量を増やすか、別のフォルダに保存してください。");
        EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Exclamation);
        ReleaseClosed();
        ASSERT_TRUE(windows.IsOpen("frmBoundary"));
        EXPECT_EQ(Flagged(Data.ElementInBand, Data.ElementCount), selected);
        for (const std::string& extension : kSectionFiles) {
            EXPECT_EQ(File(extension), "earlier " + extension) << extension;
            EXPECT_FALSE(Exists(extension + ".part")) << extension;
        }
        EXPECT_FALSE(std::filesystem::is_symlink(full));
        if (std::string(command) == "mnuCPMMeshSelect") {
            const ShownMessage& said = platform.Messages[0];
            ShotWithMessage(window, said.Text, said.Icon, said.Title, "cpm-mesh-disk-full");
        }
        window->close();
        ReleaseClosed();
    }
}

}  // namespace
