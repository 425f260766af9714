// The two files that carry stress-material tables from the dialogs to the
// analyses:
//   ".wc1"       YoungCorrectionFile  the Young's-modulus correction factor
//                                     for the ages 1 to 7 days, one table for
//                                     every element of the model
//   ".yg" + N    ManualModulusFile    direct-input table N: Young's modulus
//                                     and tensile strength per step
// Both are fixed-column text with CRLF line ends, no header and no count;
// readers take the numbers in order, blanks and line ends alike separating
// them, and drop the age or step number at the start of each line.
#pragma once

#include "platform/Array.h"
#include "platform/FieldRange.h"

#include <array>
#include <iosfwd>
#include <string>
#include <vector>

struct ProgramData;

// ---- ".wc1" ----------------------------------------------------------------

inline constexpr int CorrectionAgeCount = 7;  // ages 1..7 days

// The factors for the ages 1..7 days when nobody set them.
inline constexpr std::array<double, CorrectionAgeCount> DefaultYoungCorrection{0.73, 0.73, 0.73, 0.865,
                                                                             1.0,  1.0,  1.0};

// Seven lines "    i     0.730": the age in 5 columns, the factor with
// three decimals in the next 10.  correction(1..7) are the factors.
void WriteYoungCorrection(std::ostream& out, const Array<double>& correction);

// Physical bounds of what the material tables may hold; a value beyond them
// (or not finite) is a damaged file, refused before a run divides by it.
inline constexpr double MaxYoungModulus = 1e6;     // N/mm2
inline constexpr double MaxTensileStrength = 1e3;  // N/mm2
inline constexpr double MaxYoungCorrection = 10;

// What a correction factor is, in its grid cell and in the file: positive,
// and no nearer 0 than the three decimals of the file keep.
inline const FieldRange YoungCorrectionRange = Between(0.001, MaxYoungCorrection);
// The name of the factor of an age, in the grid's refusals and the file's.
std::string YoungCorrectionName(int age);  // "材齢 3 日の補正係数"

// The one reader of the file, for the analyses and the correction window
// alike: seven lines of the age (1 to 7 in order) and its factor
// (YoungCorrectionRange), each read by the grammar of a box.  Anything else
// raises WorkFileError naming the line and the field; a file that ends
// early raises error 62.
std::array<double, CorrectionAgeCount> ReadYoungCorrection(std::istream& in);

// ProjectBase + ".wc1".
std::string YoungCorrectionPath(const std::string& projectBase);

// Replaces the file whole; a file that cannot be written raises the
// run-time error of the failure and leaves the old file as it was.
void SaveYoungCorrection(const std::string& path, const Array<double>& correction);

// The file at path by its one reader, into correction(1..7), naming the
// file in what it raises.  A missing file raises error 53.
void ReadYoungCorrectionFile(const std::string& path, Array<double>& correction);

// The correction dialog's start: YoungCorrection(1..7) = the factors of the
// project's file, the defaults when there is none; a file its reader
// refuses is refused here alike, and nothing is changed.
void LoadYoungCorrection(ProgramData& Data);

// The material dialogs' start: the project's file when it exists (read as
// LoadYoungCorrection does), otherwise the defaults, written to a new file.
// Corrections the user saved earlier are kept.  A file that cannot be
// written raises its run-time error after YoungCorrection is set.
void PrepareYoungCorrection(ProgramData& Data);

// ---- ".yg" + N -------------------------------------------------------------

struct ModulusStrength {
    double Young = 0;    // N/mm2
    double Tensile = 0;  // N/mm2
};

// One line per step s = 1..rowCount: s in 5 columns, then Young's modulus and
// tensile strength as "0.0000E+00" in 15 columns each, from table(s, 1) and
// table(s, 2).
void WriteManualModulus(std::ostream& out, const Array<double>& table, int rowCount);

// What a row of a table holds, in its grid cell and in the file: a modulus
// and a strength of 0 (none) to the largest, as "0.0000E+00" keeps them.
FieldRange YoungModulusRange();
FieldRange TensileStrengthRange();
// The names of a step's values, in the grid's refusals and the file's.
std::string YoungModulusName(int step);      // "ステップ 3 の弾性係数"
std::string TensileStrengthName(int step);   // "ステップ 3 の引張強度"

// The one reader of a table, for the analyses and the direct-input window
// alike: every row up to the end of the file (empty rows behind it aside),
// each the step (1, 2, ... in order), its modulus and its strength in their
// ranges, read by the grammar of a box.  Anything else raises
// WorkFileError naming the line and the field.  Row k of the result is
// step k + 1.
std::vector<ModulusStrength> ReadManualModulus(std::istream& in);

// ProjectBase + ".yg" + N, N in plain digits (".yg1", ".yg10").
std::string ManualModulusPath(const std::string& projectBase, int tableNo);

// Replaces the file whole; a failure raises its run-time error and leaves
// the old file as it was.
void SaveManualModulus(const std::string& path, const Array<double>& table, int rowCount);

// What the analyses read: exactly rowCount rows.  A missing file raises
// error 53; a file of fewer or more rows is refused (UserMessageError naming
// the file and both counts), and so is a modulus not from 0 to
// MaxYoungModulus or a strength not from 0 to MaxTensileStrength (naming the
// file and step).
std::vector<ModulusStrength> ReadManualModulusFile(const std::string& path, int rowCount);

// The same into the analyses' table: ManualInputTable(s, 1..2, tableNo) for
// the steps s = 1..rowCount.
void ReadManualModulusTable(const std::string& path, int rowCount, int tableNo, Array<double>& ManualInputTable);

// ManualInputTable as the direct-input dialog uses it, (0..at least
// StepCounter, 0..2): kept when it has that shape, otherwise made so, empty.
void PrepareManualInputTable(ProgramData& Data);

// The direct-input dialog's start: rows 1..StepCounter of table `tableNo`
// from its file over ManualInputTable (rows the file lacks keep what the
// table held; no file, nothing read; a file its reader refuses is refused
// here alike).  Returns the number of rows whose modulus is positive.
int LoadManualInputTable(ProgramData& Data, int tableNo);
