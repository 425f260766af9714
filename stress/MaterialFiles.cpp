/*
 * Carries two material tables between text files of the project and arrays in memory. Writing goes
 * through staged files that are committed at the end, and reading parses and checks a whole file
 * before any array is changed, so a refused file leaves the tables' values alone. The correction
 * table falls back on defaults when its file is missing. The direct-input table has two ways in:
 * the analyses demand exactly one row per step, while the dialog accepts a shorter or longer file.
 */
#include "MaterialFiles.h"

#include "platform/Files.h"
#include "platform/RunTime.h"
#include "platform/TextIO.h"
#include "project/FieldFormat.h"
#include "project/ProgramData.h"
#include "project/WorkFileRows.h"

#include <algorithm>
#include <cassert>
#include <fstream>
#include <limits>
#include <optional>

namespace {

// Commit is reached only when write returns normally; an exception from it leaves the staged text
// uncommitted.
template <typename Write>
void SaveWhole(const std::string& path, Write write) {
    StagedFiles files;
    write(files.Open(path));
    files.Commit();
}

// A longer one-dimensional table is kept as it is. This has to run before correction(1..7) is
// indexed, as the array may not have been dimensioned yet.
void EnsureCorrectionTable(Array<double>& correction) {
    if (correction.Rank() != 1 || correction.UBound() < CorrectionAgeCount) correction.ReDim(CorrectionAgeCount);
}

void SetDefaultCorrection(Array<double>& correction) {
    EnsureCorrectionTable(correction);
    for (int i = 1; i <= CorrectionAgeCount; ++i) correction(i) = DefaultYoungCorrection[i - 1];
}

}  // namespace

// ---- ".wc1" ----------------------------------------------------------------

void WriteYoungCorrection(std::ostream& out, const Array<double>& correction) {
    // Only three decimals survive the file: a factor of 0.8654 comes back as 0.865.
    for (int i = 1; i <= CorrectionAgeCount; ++i)
        WriteLine(out, FieldLine().Field(i, "###", 5).Field(correction(i), " 0.000", 10));
}

std::string YoungCorrectionName(int age) { return "材齢 " + std::to_string(age) + " 日の補正係数"; }

std::array<double, CorrectionAgeCount> ReadYoungCorrection(std::istream& in) {
    WorkFileItems items(in);
    std::array<double, CorrectionAgeCount> factors{};
    for (int i = 1; i <= CorrectionAgeCount; ++i) {
        // Lower and upper bound are both i, so the age must be exactly the expected one. In a file
        // without its line for age 3, the 4 found there is refused, and factors cannot slip to a
        // neighbouring age.
        items.Whole("材齢", i, i);
        factors[i - 1] = items.NumberIn(YoungCorrectionName(i), YoungCorrectionRange);
    }
    // Refuses further items after the seventh factor instead of ignoring them.
    items.ExpectEnd("材齢 7 日の後");
    return factors;
}

std::string YoungCorrectionPath(const std::string& projectBase) { return projectBase + ".wc1"; }

void SaveYoungCorrection(const std::string& path, const Array<double>& correction) {
    SaveWhole(path, [&](std::ostream& out) { WriteYoungCorrection(out, correction); });
}

void ReadYoungCorrectionFile(const std::string& path, Array<double>& correction) {
    // Reading into a local first means an exception here leaves the caller's table untouched.
    const auto factors = ReadWholeWorkFile(path, [](std::istream& in) { return ReadYoungCorrection(in); });
    EnsureCorrectionTable(correction);
    for (int i = 1; i <= CorrectionAgeCount; ++i) correction(i) = factors[i - 1];
}

// Unlike PrepareYoungCorrection, this does not create the file when it is missing; the defaults
// exist only in memory until something saves them.
void LoadYoungCorrection(ProgramData& Data) {
    const std::string path = YoungCorrectionPath(Data.ProjectBase);
    if (!FileExists(path)) {
        SetDefaultCorrection(Data.YoungCorrection);
        return;
    }
    ReadYoungCorrectionFile(path, Data.YoungCorrection);
}

void PrepareYoungCorrection(ProgramData& Data) {
    const std::string path = YoungCorrectionPath(Data.ProjectBase);
    if (FileExists(path)) {
        LoadYoungCorrection(Data);
        return;
    }
    // The defaults are set before saving, because the file is written from this very table.
    SetDefaultCorrection(Data.YoungCorrection);
    SaveYoungCorrection(path, Data.YoungCorrection);
}

// ---- ".yg" + N -------------------------------------------------------------

void WriteManualModulus(std::ostream& out, const Array<double>& table, int rowCount) {
    for (int s = 1; s <= rowCount; ++s)
        WriteLine(out, FieldLine()
                           .Field(s, "###", 5)
                           .Field(table(s, 1), "0.0000E+00", 15)
                           .Field(table(s, 2), "0.0000E+00", 15));
}

// Joins two limits: what the 15-column format can express and the physical bounds. The grid and
// the file reader share it, so a value accepted in one is accepted in the other.
FieldRange YoungModulusRange() { return Within(FieldRangeOf("0.0000E+00", 15), 0, MaxYoungModulus); }
FieldRange TensileStrengthRange() { return Within(FieldRangeOf("0.0000E+00", 15), 0, MaxTensileStrength); }
std::string YoungModulusName(int step) { return "ステップ " + std::to_string(step) + " の弾性係数"; }
std::string TensileStrengthName(int step) { return "ステップ " + std::to_string(step) + " の引張強度"; }

std::vector<ModulusStrength> ReadManualModulus(std::istream& in) {
    // Built on the first call and reused, since the ranges do not depend on the file.
    static const FieldRange young = YoungModulusRange(), tensile = TensileStrengthRange();
    WorkFileItems items(in);
    std::vector<ModulusStrength> rows;
    // A table is no longer than the steps a project can hold.
    for (int s = 1; !items.AtEnd(); ++s) {
        items.Whole("ステップ", s, s);
        ModulusStrength row;
        row.Young = items.NumberIn(YoungModulusName(s), young);
        row.Tensile = items.NumberIn(TensileStrengthName(s), tensile);
        rows.push_back(row);
    }
    return rows;
}

std::string ManualModulusPath(const std::string& projectBase, int tableNo) {
    // Table numbers start at 1; the check disappears in builds that define NDEBUG.
    assert(tableNo >= 1);
    return projectBase + ".yg" + FormatRight(tableNo, "#", 1);
}

void SaveManualModulus(const std::string& path, const Array<double>& table, int rowCount) {
    SaveWhole(path, [&](std::ostream& out) { WriteManualModulus(out, table, rowCount); });
}

std::vector<ModulusStrength> ReadManualModulusFile(const std::string& path, int rowCount) {
    // The FEM and CP branches save their tables under the same names with
    // their own step counts: a table of the other branch has another length.
    std::vector<ModulusStrength> rows =
        ReadWholeWorkFile(path, [](std::istream& in) { return ReadManualModulus(in); });
    if (static_cast<int>(rows.size()) != rowCount)
        throw UserMessageError("直接入力テーブル " + path + " の行数 " + std::to_string(rows.size()) +
                               " が、解析のステップ数 " + std::to_string(rowCount) +
                               " と違います。\r弾性係数・引張強度の直接入力で、テーブルを保存しなおしてください。");
    return rows;
}

void ReadManualModulusTable(const std::string& path, int rowCount, int tableNo, Array<double>& ManualInputTable) {
    // The exact row count enforced by this call is what makes rows[s - 1] valid for every step
    // below. ManualInputTable is not dimensioned here, so the caller must already have given it
    // three dimensions covering rowCount and tableNo.
    const std::vector<ModulusStrength> rows = ReadManualModulusFile(path, rowCount);
    for (int s = 1; s <= rowCount; ++s) {
        ManualInputTable(s, 1, tableNo) = rows[s - 1].Young;
        ManualInputTable(s, 2, tableNo) = rows[s - 1].Tensile;
    }
}

void PrepareManualInputTable(ProgramData& Data) {
    Array<double>& table = Data.ManualInputTable;
    // A negative step count is treated as 0, which keeps ReDim from getting a negative bound.
    const int rows = std::max(Data.StepCounter, 0);
    // A larger table is kept with its contents, so rows beyond StepCounter may hold older values.
    // A three-dimensional table, as ReadManualModulusTable fills, is replaced.
    if (table.Rank() == 2 && table.UBound(1) >= rows && table.UBound(2) >= 2) return;
    table.ReDim(rows, 2);
}

int LoadManualInputTable(ProgramData& Data, int tableNo) {
    PrepareManualInputTable(Data);
    const std::string path = ManualModulusPath(Data.ProjectBase, tableNo);
    if (FileExists(path)) {
        std::vector<ModulusStrength> rows =
            ReadWholeWorkFile(path, [](std::istream& in) { return ReadManualModulus(in); });
        // Surplus rows are dropped so that the writes below stay within the steps. With 10 steps,
        // a file of 12 rows gives its first 10; a file of 8 leaves rows 9 and 10 as they were.
        if (static_cast<int>(rows.size()) > Data.StepCounter) rows.resize(static_cast<std::size_t>(std::max(Data.StepCounter, 0)));
        for (std::size_t k = 0; k < rows.size(); ++k) {
            Data.ManualInputTable(static_cast<int>(k) + 1, 1) = rows[k].Young;
            Data.ManualInputTable(static_cast<int>(k) + 1, 2) = rows[k].Tensile;
        }
    }
    // Counts over all steps of the table rather than the rows just read, so values kept from
    // before are included.
    int positive = 0;
    for (int s = 1; s <= Data.StepCounter; ++s)
        if (Data.ManualInputTable(s, 1) > 0) ++positive;
    return positive;
}
