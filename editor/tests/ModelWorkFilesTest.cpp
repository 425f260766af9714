/*
 * Checks the text files that carry the thermal input between visits of a mode: their exact bytes,
 * their way back into memory and the refusal of files that do not match the mesh. Writers and
 * readers are tested on streams, while the Save and Load functions are tested on files named by
 * ProjectBase plus an extension. Three files, .lf1, .lf2 and .wk6, make up one lift input and are
 * read together. Readers judge row counts by NodeCount and ElementCount, so these have to be set
 * before a load.
 */
#include "EditorTestSupport.h"

#include "editor/ModelWorkFiles.h"
#include "mesh/RubberBand.h"
#include "platform/RunTime.h"
#include "project/MeshReaders.h"
#include "schedule/AdiabaticTemperatureRise.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

using ModelWorkFiles = EditorTest;

// Runs one writer into a string, so a test compares exact bytes including the line ends. Taking
// the writer as a function pointer lets a table of cases hold all five.
std::string Written(void (*write)(std::ostream&, const ProgramData&), const ProgramData& Data) {
    std::ostringstream out;
    write(out, Data);
    return out.str();
}

void Put(const std::string& path, const std::string& text) {
    // Binary mode keeps the \r\n in the text as given on every platform. An existing file is
    // replaced.
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A data block with a small model in memory, as the dialogs leave it.
void SmallModel(ProgramData& Data) {
    Data.NodeCount = 3;
    Data.NodeInitialTemp(1) = -3.5;  // negative: the sign takes the blank's place
    Data.NodeInitialTemp(2) = 20.5;
    Data.NodeTempFixed(2) = 1;
    Data.NodeInitialTemp(3) = 0.25;
    Data.ElementCount = 3;
    // The 1.5e-5 in the third row is there for the number format: it has to come out with an
    // exponent, as 1.5E-05.
    const double material[3][4] = {{2.7, 2400, 1.15, 1}, {1.7, 2650, 0.88, 1}, {1.5e-5, 0, 0, 0}};
    for (int e = 1; e <= 3; ++e)
        for (int k = 1; k <= 4; ++k) Data.ElementMaterial(e, k) = material[e - 1][k - 1];
    Data.ElementLift(1) = 0;  // rock: listed with 0, no lift-table row
    Data.ElementLift(2) = 1;
    Data.ElementLift(3) = 2;
    Data.ElementHeatGen(2) = 1;
    Data.ElementHeatGen(3) = 1;
    // For 300 and 15 the calculation gives 46.5 and 0.8445, the values the golden .lf2 row
    // expects. The second lift carries 999 in all four places, the mark of the composite model.
    const AdiabaticRise rise = CalcAdiabaticTemperatureRise("普通ポルトランドセメント", 300, 15);
    const double lifts[2][7] = {{2026, 4, 1, rise.FinalTemp, rise.RiseRate, 0, 1}, {2026, 4, 8, 999, 999, 999, 999}};
    Data.LiftCount = 2;
    for (int l = 1; l <= 2; ++l)
        for (int k = 1; k <= 7; ++k) Data.LiftData(l, k) = lifts[l - 1][k - 1];
}

TEST_F(ModelWorkFiles, GoldenLinesOfEveryFile) {
    SmallModel(Data);
    // The golden texts fix the number format: a blank before a positive number, the minus sign in
    // that place for a negative one, a blank after both, and no zero before the decimal point. So
    // 0.25 becomes " .25 " and -3.5 becomes "-3.5 ". The .wk6 file alone has no header line.
    struct Case {
        const char* file;
        void (*write)(std::ostream&, const ProgramData&);
        const char* text;
    } cases[] = {
        {".ini", WriteInitialTempFile,
         "節点番号,初期温度,温度固定\r\n"
         " 1 ,-3.5 , 0 \r\n"
         " 2 , 20.5 , 1 \r\n"
         " 3 , .25 , 0 \r\n"},
        {".lf1", WriteElementLiftFile,
         "要素番号,リフト番号\r\n"
         " 1 , 0 \r\n"
         " 2 , 1 \r\n"
         " 3 , 2 \r\n"},
        {".lf2", WriteLiftTableFile,
         "リフト番号,年,月,日,Ｋ(Ｑ∞),α,t0,s\r\n"
         " 1 , 2026 , 4 , 1 , 46.5 , .8445 , 0 , 1 \r\n"
         " 2 , 2026 , 4 , 8 , 999 , 999 , 999 , 999 \r\n"},
        {".wk6", WriteHeatSourceFlagFile, " 0 \r\n 1 \r\n 1 \r\n"},
        {".mat", WriteThermalMaterialFile,
         "要素番号,熱伝導率,密度,比熱,数字の１\r\n"
         " 1 , 2.7 , 2400 , 1.15 , 1 \r\n"
         " 2 , 1.7 , 2650 , .88 , 1 \r\n"
         " 3 , 1.5E-05 , 0 , 0 , 0 \r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(Written(c.write, Data), c.text) << c.file;
}

TEST_F(ModelWorkFiles, LiftFilesFollowTheElementLiftsInMemory) {
    SmallModel(Data);
    // The element lifts are 0, 1 and 2, so saving must set the count back to 2 and write two table
    // rows, not seven.
    Data.LiftCount = 7;  // whatever it was, the largest element lift counts
    SaveLiftFiles(Data);
    EXPECT_EQ(Data.LiftCount, 2);
    EXPECT_EQ(File(".lf1"), Written(WriteElementLiftFile, Data));
    EXPECT_EQ(File(".lf2"), Written(WriteLiftTableFile, Data));
    EXPECT_EQ(File(".wk6"), " 0 \r\n 1 \r\n 1 \r\n");

    // A project whose elements are all rock or existing concrete has no lifts.
    for (int e = 1; e <= Data.ElementCount; ++e) Data.ElementLift(e) = 0;
    // With every element at lift 0 the largest lift is 0: the table file shrinks to its header,
    // although LiftData still holds the two earlier rows.
    SaveLiftFiles(Data);
    EXPECT_EQ(Data.LiftCount, 0);
    EXPECT_EQ(File(".lf2"), "リフト番号,年,月,日,Ｋ(Ｑ∞),α,t0,s\r\n");
    EXPECT_EQ(File(".lf1"), "要素番号,リフト番号\r\n 1 , 0 \r\n 2 , 0 \r\n 3 , 0 \r\n");
}

TEST_F(ModelWorkFiles, AFailedSaveRaisesAndLeavesNoFile) {
    SmallModel(Data);
    Data.ProjectBase = (dir_ / "missing-folder" / "proj").string();
    try {
        SaveLiftFiles(Data);
        // Reached only if the save returned normally, which would hide the missing folder from the
        // caller.
        FAIL();
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.Number(), Err::PathNotFound);
    }
    EXPECT_FALSE(Exists(".lf1"));
}

// The issue this loading mends: opening a mode again zeroed the arrays, so the
// next confirmation wrote zeros over everything entered before.
TEST_F(ModelWorkFiles, ReopeningAModeKeepsWhatItsWorkFileHolds) {
    Mesh({{0, 0, 200, 100, 2, 1}});  // 6 nodes, 2 elements
    const int left = ElementAt(0, 0), right = ElementAt(100, 0);

    // First visit of each mode: the left half.
    Band(0, 0, 100, 100);
    NodeOutInCheck(Data);
    AssignInitialTemp(Data, 12.5, true);
    SaveInitialTempFile(Data);
    // The band is drawn again because the node check has used up the first one; without this the
    // element check would select nothing.
    Band(0, 0, 100, 100);
    ElementOutInCheck(Data);
    AddElementPicks(Data);
    AssignLift(Data, {1, true, DateTime::FromDate(2026, 4, 1), 46.5, 0.8445, 0, 1, false});
    AssignThermalMaterial(Data, 2.7, 2400, 1.15);
    SaveLiftFiles(Data);
    SaveThermalMaterialFile(Data);
    const std::string firstIni = File(".ini");

    // Second visit: the menu commands read the mesh again, which clears
    // lifts and materials, and zero the mode's arrays; the work files bring
    // the first visit back.
    Data.MeshFile = Data.ProjectBase + ".wme";
    {
        // The inner block closes the stream as soon as the mesh is read.
        std::ifstream in(Data.MeshFile);
        ReadMesh(Data, in);
    }
    Data.NodeInitialTemp.ReDim(Data.NodeCount);
    Data.NodeTempFixed.ReDim(Data.NodeCount);
    Data.ElementHeatGen.ReDim(Data.ElementCount);
    AllocateSelection(Data);
    EXPECT_EQ(LoadInitialTempWorkFile(Data), WorkFileState::Loaded);
    EXPECT_EQ(LoadLiftWorkFiles(Data), WorkFileState::Loaded);
    EXPECT_EQ(LoadThermalMaterialWorkFile(Data), WorkFileState::Loaded);
    // Loading may not touch the file: its bytes are the same as after the first save.
    EXPECT_EQ(File(".ini"), firstIni);

    // Only nodes 3 and 6 lie on x = 200. They get 8 and no fixed flag, while the other four must
    // show the 12.5 and 1 that came back from the file.
    Band(200, 0, 200, 100);  // the right edge only
    NodeOutInCheck(Data);
    AssignInitialTemp(Data, 8, false);
    Band(100, 0, 200, 100);
    ElementOutInCheck(Data);
    AssignLift(Data, {2, true, DateTime::FromDate(2026, 4, 5), 40, 0.7, 0, 1, false});
    AssignThermalMaterial(Data, 2.6, 2300, 1.05);
    SaveInitialTempFile(Data);
    SaveLiftFiles(Data);
    SaveThermalMaterialFile(Data);

    EXPECT_EQ(File(".ini"), "節点番号,初期温度,温度固定\r\n"
                            " 1 , 12.5 , 1 \r\n 2 , 12.5 , 1 \r\n 3 , 8 , 0 \r\n"
                            " 4 , 12.5 , 1 \r\n 5 , 12.5 , 1 \r\n 6 , 8 , 0 \r\n");
    EXPECT_EQ(Data.ElementLift(left), 1);
    EXPECT_EQ(Data.ElementLift(right), 2);
    // Row 1 is written from what the load restored, row 2 from the new assignment. Had the load
    // been skipped, row 1 would have lost its values.
    EXPECT_EQ(File(".lf2"), "リフト番号,年,月,日,Ｋ(Ｑ∞),α,t0,s\r\n"
                            " 1 , 2026 , 4 , 1 , 46.5 , .8445 , 0 , 1 \r\n"
                            " 2 , 2026 , 4 , 5 , 40 , .7 , 0 , 1 \r\n");
    EXPECT_EQ(File(".wk6"), " 1 \r\n 1 \r\n");
    EXPECT_EQ(Data.ElementMaterial(left, 1), 2.7);
    EXPECT_EQ(Data.ElementMaterial(right, 1), 2.6);
}

TEST_F(ModelWorkFiles, AFileSavedFromTheSpreadsheetLoads) {
    Data.NodeCount = 2;
    Data.ElementCount = 2;
    // Line feeds only, no blanks, trailing empty rows.
    std::istringstream ini("節点番号,初期温度,温度固定\n1,-2.5,1\n2,18,0\n,,\n\n");
    ASSERT_TRUE(ReadInitialTempFile(ini, Data));
    EXPECT_EQ(Data.NodeInitialTemp(1), -2.5);
    EXPECT_EQ(Data.NodeTempFixed(1), 1);
    EXPECT_EQ(Data.NodeInitialTemp(2), 18);

    // The element lifts 2 and 0 make the largest lift 2, which fits the two table rows. Numbers
    // are accepted with or without the zero before the point, as .8445 and 0.7 show.
    std::istringstream lf1("h\n1,2\n2,0\n"), lf2("h\n1,2026,4,1,46.5,.8445,0,1\n2,2026,4,9,40,0.7,0,1\n"),
        wk6("1\n0\n");
    ASSERT_TRUE(ReadLiftFiles(lf1, lf2, wk6, Data));
    EXPECT_EQ(Data.LiftCount, 2);
    EXPECT_EQ(Data.LiftData(2, 3), 9);
    EXPECT_EQ(Data.LiftData(1, 5), 0.8445);
    EXPECT_EQ(Data.ElementHeatGen(1), 1);
}

TEST_F(ModelWorkFiles, AFileThatDoesNotFitTheMeshIsNotRead) {
    SmallModel(Data);
    // A full copy of the data block, against which each refused read is compared.
    const ProgramData before = Data;
    struct Case {
        const char* name;
        // The readers take one stream or three, so each case wraps its own streams and call in a
        // function of the same shape.
        std::function<bool(ProgramData&)> read;
    } cases[] = {
        {"one node too many",
         [](ProgramData& d) {
             // The first three rows are valid for the three nodes and only the fourth is too many,
             // so a reader that stored row by row would leave 5s behind.
             std::istringstream in("h\r\n 1 , 5 , 0 \r\n 2 , 5 , 0 \r\n 3 , 5 , 0 \r\n 4 , 5 , 0 \r\n");
             return ReadInitialTempFile(in, d);
         }},
        {"a missing column",
         [](ProgramData& d) {
             std::istringstream in("h\r\n 1 , 5 \r\n 2 , 5 , 0 \r\n 3 , 5 , 0 \r\n");
             return ReadInitialTempFile(in, d);
         }},
        {"a fixed flag of 2",
         [](ProgramData& d) {
             // The fixed flag is 0 or 1; any other number refuses the whole file.
             std::istringstream in("h\r\n 1 , 5 , 2 \r\n 2 , 5 , 0 \r\n 3 , 5 , 0 \r\n");
             return ReadInitialTempFile(in, d);
         }},
        {"an element short",
         [](ProgramData& d) {
             std::istringstream in("h\r\n 1 , 1 , 1 , 1 , 1 \r\n 2 , 1 , 1 , 1 , 1 \r\n");
             return ReadThermalMaterialFile(in, d);
         }},
        {"a lift without its table row",
         [](ProgramData& d) {
             // Element 3 has lift 3 but the table ends with lift 2, so its date and values would
             // be unknown.
             std::istringstream lf1("h\r\n 1 , 1 \r\n 2 , 2 \r\n 3 , 3 \r\n"),
                 lf2("h\r\n 1 ,2026,4,1,1,1,0,1\r\n 2 ,2026,4,2,1,1,0,1\r\n"), wk6(" 1 \r\n 1 \r\n 1 \r\n");
             return ReadLiftFiles(lf1, lf2, wk6, d);
         }},
        {"a lift beyond the capacity",
         [](ProgramData& d) {
             std::istringstream lf1("h\r\n 1 , 1 \r\n 2 , 21 \r\n 3 , 1 \r\n"), lf2("h\r\n"), wk6("");
             return ReadLiftFiles(lf1, lf2, wk6, d);
         }},
        {"heat flags of another mesh",
         [](ProgramData& d) {
             // Lifts and table agree here; only the flags, two for three elements, make the set
             // unfit.
             std::istringstream lf1("h\r\n 1 , 1 \r\n 2 , 1 \r\n 3 , 1 \r\n"),
                 lf2("h\r\n 1 ,2026,4,1,1,1,0,1\r\n"), wk6(" 1 \r\n 1 \r\n");
             return ReadLiftFiles(lf1, lf2, wk6, d);
         }},
    };
    // The cases share one data block without a reset, since a refused read must leave all of it
    // unchanged. A partial write would show in the case that made it.
    for (const auto& c : cases) {
        EXPECT_FALSE(c.read(Data)) << c.name;
        EXPECT_TRUE(Data.NodeInitialTemp == before.NodeInitialTemp && Data.NodeTempFixed == before.NodeTempFixed &&
                    Data.ElementMaterial == before.ElementMaterial && Data.ElementLift == before.ElementLift &&
                    Data.ElementHeatGen == before.ElementHeatGen && Data.LiftData == before.LiftData &&
                    Data.LiftCount == before.LiftCount)
            << c.name;
    }
}

TEST_F(ModelWorkFiles, LoadingTellsAMissingFileFromOneOfAnotherMesh) {
    SmallModel(Data);
    EXPECT_EQ(LoadInitialTempWorkFile(Data), WorkFileState::Missing);
    EXPECT_EQ(LoadLiftWorkFiles(Data), WorkFileState::Missing);
    EXPECT_EQ(LoadThermalMaterialWorkFile(Data), WorkFileState::Missing);

    SaveInitialTempFile(Data);
    SaveLiftFiles(Data);
    SaveThermalMaterialFile(Data);
    // With one file of the three gone the lift input counts as not fitting, not as missing:
    // Missing was the answer when none of them existed.
    std::remove((Data.ProjectBase + ".wk6").c_str());
    EXPECT_EQ(LoadLiftWorkFiles(Data), WorkFileState::DoesNotFit);

    // Only the counts change, the files keep three rows. That is too few for four nodes and too
    // many for two elements.
    Data.NodeCount = 4;
    Data.ElementCount = 2;
    EXPECT_EQ(LoadInitialTempWorkFile(Data), WorkFileState::DoesNotFit);
    EXPECT_EQ(LoadThermalMaterialWorkFile(Data), WorkFileState::DoesNotFit);
    Put(Data.ProjectBase + ".mat", "h\r\n 1 , 3 , 2500 , 1 , 1 \r\n 2 , 3 , 2500 , 1 , 1 \r\n");
    EXPECT_EQ(LoadThermalMaterialWorkFile(Data), WorkFileState::Loaded);
    // A successful load also sizes the array to the mesh in memory, now two elements.
    EXPECT_EQ(Data.ElementMaterial.UBound(1), 2);
    EXPECT_EQ(Data.ElementMaterial(2, 2), 2500);
}

}  // namespace
