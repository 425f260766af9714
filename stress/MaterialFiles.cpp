#include "MaterialFiles.h"

#include "platform/Files.h"
#include "platform/InputLimits.h"
#include "platform/RunTime.h"
#include "platform/TextIO.h"
#include "project/FieldFormat.h"
#include "project/ProgramData.h"

#include <algorithm>
#include <cassert>
#include <fstream>
#include <limits>
#include <optional>

namespace {

// Reads up to `count` records of `width` numbers each; a record is kept only
// when all its numbers read, so a short file gives whole records only.  A
// strict reading (the analyses') raises error 13 at an item that is no
// number, naming its line, rather than taking "1B" as 1.
template <typename Keep>
void ReadRecords(std::istream& in, int count, int width, bool strict, Keep keep) {
    double numbers[3];
    assert(width <= 3);
    FreeFormatReader reader(in);
    reader.SetStrict(strict);
    for (int r = 0; r < count; ++r) {
        try {
            // Empty rows a spreadsheet leaves behind the table end it.
            if (reader.AtEnd()) return;
            for (int k = 0; k < width; ++k) numbers[k] = reader.Number();
        } catch (const RunTimeError& e) {
            if (strict && e.Number() == Err::TypeMismatch) throw;
            return;
        }
        keep(numbers);
    }
}

template <typename Write>
void SaveWhole(const std::string& path, Write write) {
    StagedFiles files;
    write(files.Open(path));
    files.Commit();
}

// The file's stream, or nothing when it is missing or cannot be read.
std::optional<std::ifstream> TryOpenInput(const std::string& path) {
    if (!FileExists(path)) return std::nullopt;
    try {
        return OpenInput(path);
    } catch (const RunTimeError&) {
        return std::nullopt;
    }
}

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
    for (int i = 1; i <= CorrectionAgeCount; ++i)
        WriteLine(out, FieldLine().Field(i, "###", 5).Field(correction(i), " 0.000", 10));
}

std::vector<double> ReadYoungCorrection(std::istream& in, bool strict) {
    std::vector<double> factors;
    ReadRecords(in, CorrectionAgeCount, 2, strict, [&](const double* pair) { factors.push_back(pair[1]); });
    return factors;
}

std::string YoungCorrectionPath(const std::string& projectBase) { return projectBase + ".wc1"; }

void SaveYoungCorrection(const std::string& path, const Array<double>& correction) {
    SaveWhole(path, [&](std::ostream& out) { WriteYoungCorrection(out, correction); });
}

void ReadYoungCorrectionFile(const std::string& path, Array<double>& correction) {
    std::ifstream in = OpenInput(path);
    const std::vector<double> factors = ReadYoungCorrection(in, true);
    if (static_cast<int>(factors.size()) < CorrectionAgeCount) throw RunTimeError(Err::InputPastEnd);
    for (int i = 1; i <= CorrectionAgeCount; ++i)
        CheckedValue(factors[i - 1], 0, MaxYoungCorrection, path, "材齢" + std::to_string(i) + "日", "補正係数");
    EnsureCorrectionTable(correction);
    for (int i = 1; i <= CorrectionAgeCount; ++i) correction(i) = factors[i - 1];
}

void LoadYoungCorrection(ProgramData& Data) {
    SetDefaultCorrection(Data.YoungCorrection);
    std::optional<std::ifstream> in = TryOpenInput(YoungCorrectionPath(Data.ProjectBase));
    if (!in) return;
    const std::vector<double> factors = ReadYoungCorrection(*in);
    for (std::size_t i = 0; i < factors.size(); ++i) Data.YoungCorrection(static_cast<int>(i) + 1) = factors[i];
}

void PrepareYoungCorrection(ProgramData& Data) {
    const std::string path = YoungCorrectionPath(Data.ProjectBase);
    if (FileExists(path)) {
        LoadYoungCorrection(Data);
        return;
    }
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

std::vector<ModulusStrength> ReadManualModulus(std::istream& in, int rowCount, bool strict) {
    std::vector<ModulusStrength> rows;
    ReadRecords(in, rowCount, 3, strict, [&](const double* line) { rows.push_back({line[1], line[2]}); });
    return rows;
}

std::string ManualModulusPath(const std::string& projectBase, int tableNo) {
    assert(tableNo >= 1);
    return projectBase + ".yg" + FormatRight(tableNo, "#", 1);
}

void SaveManualModulus(const std::string& path, const Array<double>& table, int rowCount) {
    SaveWhole(path, [&](std::ostream& out) { WriteManualModulus(out, table, rowCount); });
}

std::vector<ModulusStrength> ReadManualModulusFile(const std::string& path, int rowCount) {
    std::ifstream in = OpenInput(path);
    // The FEM and CP branches save their tables under the same names with
    // their own step counts: a table of the other branch has another length.
    std::vector<ModulusStrength> rows = ReadManualModulus(in, std::numeric_limits<int>::max(), true);
    if (static_cast<int>(rows.size()) != rowCount)
        throw UserMessageError("直接入力テーブル " + path + " の行数 " + std::to_string(rows.size()) +
                               " が、解析のステップ数 " + std::to_string(rowCount) +
                               " と違います。\r弾性係数・引張強度の直接入力で、テーブルを保存しなおしてください。");
    for (int s = 1; s <= rowCount; ++s) {
        const std::string row = "ステップ" + std::to_string(s);
        CheckedValue(rows[s - 1].Young, 0, MaxYoungModulus, path, row, "弾性係数");
        CheckedValue(rows[s - 1].Tensile, 0, MaxTensileStrength, path, row, "引張強度");
    }
    return rows;
}

void ReadManualModulusTable(const std::string& path, int rowCount, int tableNo, Array<double>& ManualInputTable) {
    const std::vector<ModulusStrength> rows = ReadManualModulusFile(path, rowCount);
    for (int s = 1; s <= rowCount; ++s) {
        ManualInputTable(s, 1, tableNo) = rows[s - 1].Young;
        ManualInputTable(s, 2, tableNo) = rows[s - 1].Tensile;
    }
}

void PrepareManualInputTable(ProgramData& Data) {
    Array<double>& table = Data.ManualInputTable;
    const int rows = std::max(Data.StepCounter, 0);
    if (table.Rank() == 2 && table.UBound(1) >= rows && table.UBound(2) >= 2) return;
    table.ReDim(rows, 2);
}

int LoadManualInputTable(ProgramData& Data, int tableNo) {
    PrepareManualInputTable(Data);
    std::optional<std::ifstream> in = TryOpenInput(ManualModulusPath(Data.ProjectBase, tableNo));
    if (in) {
        const std::vector<ModulusStrength> rows = ReadManualModulus(*in, Data.StepCounter);
        for (std::size_t k = 0; k < rows.size(); ++k) {
            Data.ManualInputTable(static_cast<int>(k) + 1, 1) = rows[k].Young;
            Data.ManualInputTable(static_cast<int>(k) + 1, 2) = rows[k].Tensile;
        }
    }
    int positive = 0;
    for (int s = 1; s <= Data.StepCounter; ++s)
        if (Data.ManualInputTable(s, 1) > 0) ++positive;
    return positive;
}
