/*
 * Checks the comparison of a project's work files with its mesh, which ends in silence or in one
 * message naming each file to be entered again. SetUp builds a complete project through the same
 * assigning and saving functions the dialogs use. Each test then changes the mesh or single files
 * on disk and reads the message through Refusal.
 */
#include "EditorTestSupport.h"

#include "editor/HeatTransferBoundary.h"
#include "editor/ModelWorkFiles.h"
#include "editor/WorkFileCheck.h"
#include "mesh/RubberBand.h"
#include "platform/RunTime.h"
#include "schedule/ScheduleFiles.h"

#include <cstdio>
#include <fstream>

namespace {

// A project whose thermal input is complete on a mesh of two by one
// elements: the left one lift 1, the right one lift 2, their tops the boundary.
class WorkFileCheck : public EditorTest {
public:
    void SetUp() override {
        EditorTest::SetUp();
        Mesh({{0, 0, 200, 100, 2, 1}});
        // This band holds all six nodes, so each of them gets 20 degrees.
        Band(0, 0, 200, 100);
        NodeOutInCheck(Data);
        AssignInitialTemp(Data, 20, false);
        SaveInitialTempFile(Data);
        Band(0, 0, 100, 100);
        ElementOutInCheck(Data);
        AssignLift(Data, {1, true, DateTime::FromDate(2026, 4, 1), 46.5, 0.8445, 0, 1, false});
        AssignThermalMaterial(Data, 2.7, 2400, 1.15);
        Band(100, 0, 200, 100);
        ElementOutInCheck(Data);
        AssignLift(Data, {2, true, DateTime::FromDate(2026, 4, 8), 46.5, 0.8445, 0, 1, false});
        AssignThermalMaterial(Data, 2.7, 2400, 1.15);
        SaveLiftFiles(Data);
        SaveThermalMaterialFile(Data);

        Data.LiftDate.ReDim(3);
        // The formula gives days 1, 8 and 15: the placing dates of lifts 1 and 2, then one later
        // date.
        for (int l = 1; l <= 3; ++l) Data.LiftDate(l) = DateTime::FromDate(2026, 4, 7 * l - 6);
        std::ofstream wk4(Data.ProjectBase + ".wk4", std::ios::binary);
        WriteLiftDateFile(wk4, Data);
        // Closed here so that the text is on disk before a check reads it.
        wk4.close();

        // The tops of the elements placed by each lift.
        ClearHeatTransferBoundary(Data);
        Data.StepCount = 0;
        Data.StepDate.ReDim(0);
        for (int lift = 1; lift <= 2; ++lift) {
            // HeatTransLift chooses the lift whose edges are assigned. The band is a thin strip
            // round y = 100, so it can hold only the tops; with lift 1 only the left element is
            // there, with lift 2 both are.
            Data.HeatTransLift = lift;
            Band(-10, 90, 210, 110);
            LineOutInCheck(Data);
            AssignHeatTransferEdges(Data, {{14, 0, 0}, {}, {}});
        }
        SaveHeatTransferBoundary(Data);
    }

    // Returns the text of the refusal, or an empty string when the check passes. Title and icon
    // are the same for every refusal and are checked here once. An exception of another type is
    // not caught and fails the test.
    std::string Refusal() {
        try {
            CheckWorkFilesAgainstMesh(Data);
        } catch (const UserMessageError& e) {
            EXPECT_EQ(e.Title(), "ファイルエラ－");
            EXPECT_EQ(e.Icon(), MsgIcon::Exclamation);
            return e.Text();
        }
        return "";
    }

    void Put(const std::string& ext, const std::string& text) {
        std::ofstream out(Data.ProjectBase + ext, std::ios::binary);
        out << text;
    }
};

TEST_F(WorkFileCheck, WorkFilesOfTheMeshPass) {
    // One edge for lift 1 and two for lift 2: the right element is not placed until lift 2.
    EXPECT_EQ(Data.HeatTransEdgeCount(1), 1);
    EXPECT_EQ(Data.HeatTransEdgeCount(2), 2);
    EXPECT_EQ(Refusal(), "");
}

TEST_F(WorkFileCheck, AFinerMeshNamesEveryFileLeftFromTheEarlierOne) {
    // Only the mesh is replaced: now 5 by 2 nodes and 4 elements, while the work files still
    // describe 6 nodes and 2 elements.
    Mesh({{0, 0, 200, 100, 4, 1}});
    // The files .lf2 and .wk7 are not named: the table does not depend on the number of elements,
    // and the boundary is not judged while the element lifts do not fit.
    EXPECT_EQ(Refusal(), "温度解析デ－タを保存できません。\r"
                         "（メッシュ：節点 10、要素 4）\r"
                         "proj.ini の行数か内容が今のメッシュと合いません。「初期温度・温度固定境界」を入力し直してください。\r"
                         "proj.lf1 の行数か内容が今のメッシュと合いません。「打設リフト」を入力し直してください。\r"
                         "proj.wk6 の行数か内容が今のメッシュと合いません。「打設リフト」を入力し直してください。\r"
                         "proj.mat の行数か内容が今のメッシュと合いません。「材料特性値」を入力し直してください。\r"
                         "proj.wk4 の行数か内容が今のメッシュと合いません。「解析ステップ」を入力し直してください。");
}

TEST_F(WorkFileCheck, EachFileIsJudgedOnItsOwn) {
    // The text named must appear in the message. The diagonal case joins nodes 2 and 6, opposite
    // corners of the right element.
    struct Case {
        const char* name;
        const char* ext;
        std::string text;  // empty: the file is removed
        const char* named;
    } cases[] = {
        {"no initial temperatures", ".ini", "", "proj.ini がありません。「初期温度・温度固定境界」"},
        {"a lift-table row short", ".lf2", "h\r\n 1 , 2026 , 4 , 1 , 46.5 , .8445 , 0 , 1 \r\n",
         "proj.lf2 の行数か内容"},
        {"heat flags of three elements", ".wk6", " 1 \r\n 1 \r\n 0 \r\n", "proj.wk6 の行数か内容"},
        {"an edge on a lift not placed yet", ".wk7", " 1 \r\n 2 2 3 9999 9999 14 0 0\r\n 0 \r\n",
         "proj.wk7 の行数か内容が今のメッシュと合いません。「熱伝達境界」"},
        {"an edge that is no side", ".wk7", " 0 \r\n 1 \r\n 2 2 6 9999 9999 14 0 0\r\n", "proj.wk7 の行数か内容"},
        {"no boundary", ".wk7", "", "proj.wk7 がありません。「熱伝達境界」"},
        {"element lifts of two elements too few", ".wk4", " 2 \r\n2026/04/01\r\n2026/04/08\r\n2026/04/15\r\n",
         "proj.wk4 の行数か内容"},
        {"no mesh", ".wme", "", "温度解析デ－タを保存できません。\rproj.wme がありません。「メッシュ作成」を入力し直してください。"},
    };
    for (const auto& c : cases) {
        // The good content is kept and put back at the end of the round, so each case has exactly
        // one wrong file.
        const std::string kept = File(c.ext);
        if (c.text.empty())
            std::remove((Data.ProjectBase + c.ext).c_str());
        else
            Put(c.ext, c.text);
        const std::string text = Refusal();
        EXPECT_NE(text.find(c.named), std::string::npos) << c.name << "\n" << text;
        // Each named file adds one \r. The heading and the mesh line make it 2 for one file;
        // without a mesh there is no size line, which leaves 1.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), c.ext == std::string(".wme") ? 1 : 2)
            << c.name << ": one file named\n" << text;
        Put(c.ext, kept);
    }
    // Confirms that every file was restored, so no case above owed its message to an earlier one.
    EXPECT_EQ(Refusal(), "");
}

TEST_F(WorkFileCheck, TheBoundaryIsNotJudgedAgainstElementLiftsThatDoNotFit) {
    // One row for two elements. The table and the boundary can only be judged through the element
    // lifts, so the message stops at the file that is really wrong.
    Put(".lf1", "h\r\n 1 , 1 \r\n");
    const std::string text = Refusal();
    EXPECT_NE(text.find("proj.lf1"), std::string::npos);
    EXPECT_EQ(text.find("proj.lf2"), std::string::npos);
    EXPECT_EQ(text.find("proj.wk7"), std::string::npos);
}

}  // namespace
