/*
 * Exercises two text files kept beside a project: ".wc1" with seven modulus correction factors by
 * age, and ".yg" + N with a Young's modulus and a tensile strength per step. The writers are first
 * held to exact bytes in a string stream, then saving, reading and dialog loading run on files in
 * a temporary project. Memory holds more digits than the files, so the round trips compare the
 * bytes of a second save with the first. Files cut short surface as run-time error numbers, bad
 * fields and wrong row counts as message texts.
 */
#include "StressTestSupport.h"
#include "stress/MaterialFiles.h"
#include "project/WorkFileRows.h"

#include "platform/Files.h"
#include "platform/RunTime.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Rows count from 1, as the ages do, so the first factor lands in table(1). There are seven rows
// whatever the list holds, so a list must not be longer than seven.
Array<double> Correction(std::initializer_list<double> factors) {
    Array<double> table;
    table.ReDim(7);
    int i = 1;
    for (double f : factors) table(i++) = f;
    return table;
}

// Age right-aligned in 5 columns, factor in 10 with three decimals, rows closed by CR LF. Age 4
// lies halfway between its neighbours: (0.73 + 1.0) / 2 = 0.865.
const char* const kDefaultFile =
    "    1     0.730\r\n"
    "    2     0.730\r\n"
    "    3     0.730\r\n"
    "    4     0.865\r\n"
    "    5     1.000\r\n"
    "    6     1.000\r\n"
    "    7     1.000\r\n";

// 0 means the action raised nothing. An exception other than RunTimeError passes through and fails
// the test, so refusals by message text need another helper.
int ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const RunTimeError& e) {
        return e.Number();
    }
    return 0;
}

// ---- ".wc1" ----------------------------------------------------------------

TEST(YoungCorrectionFile, DefaultsAreWrittenInTheirColumns) {
    std::ostringstream out;
    WriteYoungCorrection(out, Correction({0.73, 0.73, 0.73, 0.865, 1.0, 1.0, 1.0}));
    EXPECT_EQ(out.str(), kDefaultFile);
}

TEST(YoungCorrectionFile, FactorsKeepThreeDecimalsAndTheirSign) {
    std::ostringstream out;
    // 0.8125 is exact in binary and still goes up to 0.813, where rounding halves to even would
    // give 0.812. 0, -0.5 and 12.3456 lie outside the 0.001 to 10 the reader takes: the stream
    // writer formats without checking the range.
    WriteYoungCorrection(out, Correction({0.8, 0.81249, 0.8125, 0, -0.5, 12.3456, 1}));
    EXPECT_EQ(out.str(),
              "    1     0.800\r\n"
              "    2     0.812\r\n"
              "    3     0.813\r\n"
              "    4     0.000\r\n"
              "    5    -0.500\r\n"
              "    6    12.346\r\n"
              "    7     1.000\r\n");
}

// One reader for the correction window and the analyses: seven ages in
// order, each factor in the range its grid cell takes; anything else is
// named by its line and field, never read as the factors before it.
TEST(YoungCorrectionFile, ReadsSevenAgesInOrderOrNamesTheLine) {
    // A byte order mark before the first age, and lines of bare commas or nothing after the
    // seventh, are passed over.
    std::istringstream in(std::string("\xEF\xBB\xBF") + kDefaultFile + ",,,\r\n\r\n");
    EXPECT_EQ(ReadYoungCorrection(in), (std::array<double, 7>{0.73, 0.73, 0.73, 0.865, 1.0, 1.0, 1.0}));
    std::istringstream wide("    1     ０．８\r\n    2 0.8\r\n 3 .8\r\n 4 .8\r\n 5 1\r\n 6 1\r\n 7 1\r\n");
    EXPECT_EQ(ReadYoungCorrection(wide)[0], 0.8) << "full-width digits as a box reads them";
    const struct {
        const char* Text;
        // A null refusal marks the file that ends too early, which is expected as error
        // InputPastEnd and not as a message about a line.
        const char* Refusal;
    } cases[] = {
        {"    1     0.700\r\n    2     0.710\r\n    3     0.720\r\n", nullptr},  // cut short: error 62
        {"  7  0.5\r\n", "1 行目「材齢」が「7」です。1でなければなりません。"},
        {"    1     0.7x\r\n", "1 行目「材齢 1 日の補正係数」が「0.7x」です。0.001 から 10 の数値でなければなりません。"},
        {"    1     0.000\r\n", "1 行目「材齢 1 日の補正係数」が「0.000」です。0.001 から 10 の数値でなければなりません。"},
        {"    1     1e10\r\n", "1 行目「材齢 1 日の補正係数」が「1e10」です。0.001 から 10 の数値でなければなりません。"},
        {"    1     nan\r\n", "1 行目「材齢 1 日の補正係数」が「nan」です。0.001 から 10 の数値でなければなりません。"},
    };
    // "0.7x" is refused whole and not taken as 0.7; 1e10 and nan, though readable as numbers, fall
    // to the range.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        std::istringstream file(c.Text);
        try {
            ReadYoungCorrection(file);
            ADD_FAILURE() << "taken";
        } catch (const WorkFileError& e) {
            // The null is replaced before comparing because a std::string cannot be compared with
            // a null char pointer; a message where the error number was due then fails against the
            // empty text.
            EXPECT_EQ(e.Text(), c.Refusal ? c.Refusal : "");
        } catch (const RunTimeError& e) {
            EXPECT_EQ(c.Refusal, nullptr) << e.Number();
            EXPECT_EQ(e.Number(), Err::InputPastEnd);
        }
    }
}

TEST(YoungCorrectionFile, SavedFileReadsBackByteForByte) {
    TempProject project;
    const std::string path = YoungCorrectionPath(project.Base());
    EXPECT_EQ(path, project.Base() + ".wc1");
    SaveYoungCorrection(path, Correction({0.6, 0.65, 0.7, 0.8, 0.9, 0.95, 1.05}));
    const std::string written = FileText(path);

    Array<double> back;
    ReadYoungCorrectionFile(path, back);
    EXPECT_DOUBLE_EQ(back(2), 0.65);
    EXPECT_DOUBLE_EQ(back(7), 1.05);
    SaveYoungCorrection(path, back);
    EXPECT_EQ(FileText(path), written);
}

TEST(YoungCorrectionFile, TheAnalysesNeedTheWholeFile) {
    TempProject project;
    const std::string path = YoungCorrectionPath(project.Base());
    Array<double> table;
    EXPECT_EQ(ErrorOf([&] { ReadYoungCorrectionFile(path, table); }), Err::FileNotFound);
    WriteFileText(path, "    1     0.700\r\n    2     0.710\r\n");
    EXPECT_EQ(ErrorOf([&] { ReadYoungCorrectionFile(path, table); }), Err::InputPastEnd);
}

// The correction window reads the file the analyses read, by their reader:
// what the run refuses, the window refuses in the same words, and shows no
// defaults in its place.
TEST(YoungCorrectionFile, DialogLoadReadsTheFileAsTheAnalysesDo) {
    TempProject project;
    ProgramData Data;
    Data.ProjectBase = project.Base();

    LoadYoungCorrection(Data);  // no file
    for (int i = 1; i <= 7; ++i) EXPECT_DOUBLE_EQ(Data.YoungCorrection(i), DefaultYoungCorrection[i - 1]) << i;

    const std::string path = project.Base() + ".wc1";
    const auto refusal = [&](const std::function<void()>& read) -> std::string {
        try {
            read();
        } catch (const UserMessageError& e) {
            return e.Text();
        } catch (const RunTimeError& e) {
            return "error " + std::to_string(e.Number());
        }
        return "taken";
    };
    // Three ages only, a negative factor, a number with letters behind it, and a lone age 1 whose
    // full-width 5 is a valid factor, so that the file fails for want of the other ages.
    for (const char* text : {"    1     0.500\r\n    2     0.550\r\n    3     0.600\r\n",
                             "    1     -0.5\r\n    2     0.550\r\n    3     0.600\r\n",
                             "    1     0.5ab\r\n", "    1     ５\r\n"}) {
        SCOPED_TRACE(text);
        WriteFileText(path, text);
        // 9 is neither a default nor a factor in these texts. They stop at age 3 at the latest, so
        // a changed factor 4 would show that the load had put the default 0.865 in place of the
        // refused file.
        Data.YoungCorrection.Fill(9);
        Array<double> run;
        const std::string byTheRun = refusal([&] { ReadYoungCorrectionFile(path, run); });
        EXPECT_EQ(refusal([&] { LoadYoungCorrection(Data); }), byTheRun);
        EXPECT_NE(byTheRun, "taken");
        EXPECT_DOUBLE_EQ(Data.YoungCorrection(4), 9) << "nothing of it taken";
    }
}

TEST(YoungCorrectionFile, MaterialDialogStartKeepsTheUsersCorrections) {
    TempProject project;
    ProgramData Data;
    Data.ProjectBase = project.Base();
    const std::string path = project.Base() + ".wc1";

    PrepareYoungCorrection(Data);
    EXPECT_EQ(FileText(path), kDefaultFile) << "a new project gets the defaults in a file";

    SaveYoungCorrection(path, Correction({0.5, 0.6, 0.7, 0.8, 0.9, 1, 1}));
    const std::string corrected = FileText(path);
    // Memory is wiped so that the factors checked below have to come from the file, which the
    // second start must load and leave as it is.
    Data.YoungCorrection.Fill(0);
    PrepareYoungCorrection(Data);
    EXPECT_EQ(FileText(path), corrected);
    EXPECT_DOUBLE_EQ(Data.YoungCorrection(1), 0.5);
    EXPECT_DOUBLE_EQ(Data.YoungCorrection(5), 0.9);
}

TEST(YoungCorrectionFile, FailedWriteRaisesAndKeepsTheOldFile) {
    TempProject project;
    const std::string path = project.Base() + ".wc1";
    WriteFileText(path, kDefaultFile);
    // The save stages its text under path + ".part" before the target is replaced. A directory of
    // that name makes the staging fail, so the old file is not touched.
    std::filesystem::create_directory(path + ".part");  // the staging name is taken
    EXPECT_NE(ErrorOf([&] { SaveYoungCorrection(path, Correction({1, 1, 1, 1, 1, 1, 1})); }), 0);
    EXPECT_EQ(FileText(path), kDefaultFile);

    ProgramData Data;
    // The folder does not exist, so the defaults cannot be written; memory has them even though
    // the error still reaches the caller.
    Data.ProjectBase = project.Folder() + "/missing/proj";
    EXPECT_EQ(ErrorOf([&] { PrepareYoungCorrection(Data); }), Err::PathNotFound);
    EXPECT_DOUBLE_EQ(Data.YoungCorrection(4), 0.865) << "memory holds the defaults all the same";
}

// ---- ".yg" + N -------------------------------------------------------------

Array<double> ModulusTable(std::initializer_list<ModulusStrength> rows) {
    Array<double> table;
    table.ReDim(static_cast<int>(rows.size()), 2);
    int s = 1;
    for (const ModulusStrength& r : rows) {
        table(s, 1) = r.Young;
        table(s, 2) = r.Tensile;
        ++s;
    }
    return table;
}

TEST(ManualModulusFile, RowsAreWrittenInTheirColumns) {
    std::ostringstream out;
    // Step in 5 columns, each value in 15 with four decimals and a two-digit exponent: 1234567
    // becomes 1.2346E+06. The row count is passed apart from the table.
    WriteManualModulus(out, ModulusTable({{25000, 2.5}, {0, 0}, {-1.5, 1234567}, {3.14159e-7, 123456.78}}), 4);
    EXPECT_EQ(out.str(),
              "    1     2.5000E+04     2.5000E+00\r\n"
              "    2     0.0000E+00     0.0000E+00\r\n"
              "    3    -1.5000E+00     1.2346E+06\r\n"
              "    4     3.1416E-07     1.2346E+05\r\n");
}

TEST(ManualModulusFile, FileNameCarriesTheTableNumberInPlainDigits) {
    EXPECT_EQ(ManualModulusPath("/p/proj", 1), "/p/proj.yg1");
    EXPECT_EQ(ManualModulusPath("/p/proj", 9), "/p/proj.yg9");
    EXPECT_EQ(ManualModulusPath("/p/proj", 10), "/p/proj.yg10");
    EXPECT_EQ(ManualModulusPath("/p/proj", 11), "/p/proj.yg11");
}

TEST(ManualModulusFile, SavedTableReadsBackByteForByte) {
    TempProject project;
    const int steps = 10000;
    Array<double> table;
    table.ReDim(steps, 2);
    for (int s = 1; s <= steps; ++s) {
        table(s, 1) = 1000.0 + 2.5 * s;
        table(s, 2) = 0.01 * s;
    }
    const std::string path = ManualModulusPath(project.Base(), 2);
    SaveManualModulus(path, table, steps);
    const std::string written = FileText(path);
    // A row is 5 + 15 + 15 characters and CR LF, 37 in all. The last one holds 1000 + 2.5 x 10000
    // = 26000 and 0.01 x 10000 = 100.
    EXPECT_EQ(written.substr(written.size() - 37), "10000     2.6000E+04     1.0000E+02\r\n")
        << "a five-digit step fills its field";

    const std::vector<ModulusStrength> rows = ReadManualModulusFile(path, steps);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(steps));
    Array<double> back;
    back.ReDim(steps, 2);
    for (int s = 1; s <= steps; ++s) {
        back(s, 1) = rows[s - 1].Young;
        back(s, 2) = rows[s - 1].Tensile;
    }
    // 1000 + 2.5 x 4321 = 11802.5 is 1.18025E+04, written 1.1803E+04 with the half going up. The
    // values differ from the first table, but saving them again changes no byte.
    EXPECT_DOUBLE_EQ(back(4321, 1), 11803) << "the file keeps five significant digits of 11802.5";
    SaveManualModulus(path, back, steps);
    EXPECT_EQ(FileText(path), written);
}

TEST(ManualModulusFile, OneReaderTakesEveryRowAndTheAnalysesTheirCount) {
    const std::string text =
        "    1     2.5000E+04     2.5000E+00\r\n"
        "    2     2.6000E+04     2.6000E+00\r\n"
        "    3     2.7000E+04     2.7000E+00\r\n";
    std::istringstream three(text + ",,,\r\n");
    const auto rows = ReadManualModulus(three);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_DOUBLE_EQ(rows[1].Young, 26000);
    EXPECT_DOUBLE_EQ(rows[1].Tensile, 2.6);
    std::istringstream cut(text + "    4     2.8000E+04");
    EXPECT_EQ(ErrorOf([&] { ReadManualModulus(cut); }), Err::InputPastEnd) << "a row cut short is not taken";
    std::istringstream negative(text + "    4    -2.8000E+04     2.8000E+00\r\n");
    try {
        ReadManualModulus(negative);
        ADD_FAILURE() << "a negative modulus taken";
    } catch (const WorkFileError& e) {
        EXPECT_EQ(e.Text(), "4 行目「ステップ 4 の弾性係数」が「-2.8000E+04」です。0 から 1000000 の数値でなければなりません。");
    }

    TempProject project;
    const std::string path = ManualModulusPath(project.Base(), 1);
    EXPECT_EQ(ErrorOf([&] { ReadManualModulusFile(path, 3); }), Err::FileNotFound);
    WriteFileText(path, text);
    EXPECT_EQ(ReadManualModulusFile(path, 3).size(), 3u);
    // A table saved for another step count is refused whichever way it differs.
    for (int rows : {2, 4}) {
        // Both counts are refused: with 2 steps a row would be left over, with 4 one would be
        // lacking.
        try {
            ReadManualModulusFile(path, rows);
            ADD_FAILURE() << rows << " rows taken from a table of 3";
        } catch (const UserMessageError& e) {
            EXPECT_NE(e.Text().find(path + " の行数 3 が、解析のステップ数 " + std::to_string(rows) + " と違います。"),
                      std::string::npos)
                << e.Text();
        }
    }
}

TEST(ManualModulusFile, DialogLoadReadsOverTheTableInMemoryAndCountsPositiveModuli) {
    TempProject project;
    ProgramData Data;
    Data.ProjectBase = project.Base();
    Data.StepCounter = 4;
    Data.ManualInputTable.ReDim(10, 2);
    for (int s = 1; s <= 4; ++s) Data.ManualInputTable(s, 1) = 100 * s;

    EXPECT_EQ(LoadManualInputTable(Data, 1), 4) << "no file: the table as it stands";
    EXPECT_DOUBLE_EQ(Data.ManualInputTable(3, 1), 300);

    WriteFileText(ManualModulusPath(project.Base(), 1),
                  "    1     0.0000E+00     0.0000E+00\r\n    2     2.5000E+04     2.5000E+00\r\n");
    // The moduli are now 0, 25000, 300 and 400, three of them above 0. Unlike the reader for the
    // analyses, the dialog accepts a file with fewer rows than steps.
    EXPECT_EQ(LoadManualInputTable(Data, 1), 3) << "rows 3 and 4 keep their moduli and count";
    EXPECT_DOUBLE_EQ(Data.ManualInputTable(1, 1), 0);
    EXPECT_DOUBLE_EQ(Data.ManualInputTable(2, 2), 2.5);
    EXPECT_DOUBLE_EQ(Data.ManualInputTable(4, 1), 400);
}

TEST(ManualModulusFile, DialogTableTakesItsTwoColumnShape) {
    ProgramData Data;
    Data.StepCounter = 5;
    PrepareManualInputTable(Data);  // never allocated
    EXPECT_EQ(Data.ManualInputTable.Rank(), 2);
    EXPECT_EQ(Data.ManualInputTable.UBound(1), 5);

    Data.ManualInputTable.ReDim(5, 2, 10);  // as an analysis might leave it
    PrepareManualInputTable(Data);
    EXPECT_EQ(Data.ManualInputTable.Rank(), 2);

    Data.ManualInputTable.ReDim(100, 2);
    // A value inside the used rows shows that the larger table is kept and not redimensioned
    // empty.
    Data.ManualInputTable(5, 2) = 7;
    PrepareManualInputTable(Data);
    EXPECT_EQ(Data.ManualInputTable.UBound(1), 100) << "a table that fits is kept";
    EXPECT_DOUBLE_EQ(Data.ManualInputTable(5, 2), 7);
}

}  // namespace
