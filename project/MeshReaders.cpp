/*
 * Reads the work files of mesh, lift dates, steps and lift table, checking each value against a
 * range and naming it in Japanese for the error text. The stream readers raise on bad input;
 * ReadMesh on a platform shows the error and returns false, and ReadLiftTableFile reports through
 * its fault argument. Counts come first in a file because they size the arrays and bound the
 * values after them. The lift table depends on the dates file in the same way: its lift count says
 * how many rows are needed.
 */
#include "MeshReaders.h"

#include "ProgramData.h"
#include "Quantities.h"
#include "WorkFileRows.h"
#include "platform/Files.h"
#include "platform/InputLimits.h"
#include "platform/Platform.h"
#include "platform/RunTime.h"
#include "platform/TextIO.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Numbered("リフト", 2, "打設日") gives "リフト2 の打設日".
std::string Numbered(const char* what, int n, const char* field) {
    return what + std::to_string(n) + " の" + field;
}

}  // namespace

// Fills Data while reading, so after an error it holds what was read until then.
void ReadMesh(ProgramData& Data, std::istream& in) {
    WorkFileItems items(in);
    Data.NodeCount = items.Whole("節点数", 0, MaxFileCount);
    Data.ElementCount = items.Whole("要素数", 0, MaxFileCount);
    Data.NodeX.ReDim(Data.NodeCount);
    Data.NodeY.ReDim(Data.NodeCount);
    Data.ElementNode.ReDim(Data.ElementCount, 4);
    // Lifts, materials and lift data are sized for the new mesh here, but this file gives them no
    // values.
    Data.ElementLift.ReDim(Data.ElementCount);
    Data.ElementMaterial.ReDim(Data.ElementCount, 4);
    Data.LiftData.ReDim(Data.MaxLift, 7);
    for (int n = 1; n <= Data.NodeCount; ++n) {
        // Lower and upper bound are both n, so a record is accepted only in its own place; the
        // number itself is not kept.
        items.Whole("節点番号", n, n);
        Data.NodeX(n) = items.NumberIn("x 座標", quantity::Coordinate);
        Data.NodeY(n) = items.NumberIn("y 座標", quantity::Coordinate);
    }
    static const char* const kCorners[] = {"第1節点", "第2節点", "第3節点", "第4節点"};
    for (int e = 1; e <= Data.ElementCount; ++e) {
        items.Whole("要素番号", e, e);
        for (int k = 1; k <= 4; ++k) Data.ElementNode(e, k) = items.Whole(kCorners[k - 1], 1, std::max(Data.NodeCount, 1));
    }
    items.ExpectEnd("最後の要素の後");
}

// Returns false only after a message was shown, so the caller need not report again. Errors of
// other types pass through.
bool ReadMesh(ProgramData& Data, Platform& platform) {
    try {
        ReadingWorkFile(Data.MeshFile, [&] {
            std::ifstream in = OpenInput(Data.MeshFile);
            ReadMesh(Data, in);
        });
        return true;
    } catch (const WorkFileError& e) {
        platform.MsgBox(e.Text(), MsgIcon::Exclamation);
    } catch (const RunTimeError& e) {
        platform.MsgBox(RunTimeErrorText(e), MsgIcon::Exclamation);
    }
    return false;
}

LiftDates ReadLiftDates(std::istream& in, int maxLift) {
    WorkFileItems items(in);
    LiftDates dates;
    dates.LiftCount = items.Whole("リフト数", 0, maxLift);
    // One place more than the lifts, for the end of the analysis: with 3 lifts, Date(4) is the end
    // date.
    dates.Date.ReDim(dates.LiftCount + 1);
    for (int l = 1; l <= dates.LiftCount; ++l) dates.Date(l) = items.Date(Numbered("リフト", l, "打設日"));
    dates.Date(dates.LiftCount + 1) = items.Date("解析終了日");
    // The file gives no element count, so the entries are read until the input ends and their
    // number is the size of ElementLift.
    for (int e = 1; !items.AtEnd(); ++e) {
        // Reached only with an item still unread, so the end check is there to refuse it.
        if (e > MaxFileCount) items.ExpectEnd(Numbered("要素", MaxFileCount, "リフトの後"));
        dates.ElementLift.push_back(items.Whole(Numbered("要素", e, "リフト"), 0, dates.LiftCount));
    }
    return dates;
}

StepTable ReadStepTable(std::istream& in, int maxLift, int maxStep) {
    WorkFileItems items(in);
    StepTable t;
    t.LiftCount = items.Whole("リフト数", 0, maxLift);
    t.StepCount = items.Whole("ステップ数", 0, maxStep);
    t.LiftTable.ReDim(t.LiftCount, 3);
    for (int l = 1; l <= t.LiftCount; ++l) {
        t.LiftTable(l, 1) = items.Whole(Numbered("リフト", l, "打設ステップ"), 0, t.StepCount);
        // The stage counts are filled later by the deck writer.
        items.Whole(Numbered("リフト", l, "節点数"), 0, MaxFileCount);
        items.Whole(Numbered("リフト", l, "要素数"), 0, MaxFileCount);
    }
    // Hours that are not finite, negative, decreasing or beyond any schedule
    // would turn into dates by arithmetic that overflows.
    t.StepHour.ReDim(maxStep);
    // Step 0 has an hour too, so the file holds StepCount + 1 of them. Each hour is the lower
    // bound of the next: after 24, another 24 passes and 12 is refused.
    for (int s = 0; s <= t.StepCount; ++s)
        t.StepHour(s) =
            items.NumberIn(Numbered("ステップ", s, "経過時間"), s == 0 ? 0.0 : t.StepHour(s - 1), MaxStepHour);
    items.ExpectEnd("最後のステップの後");
    return t;
}

std::vector<LiftTableRow> ReadLiftTableRows(std::istream& in, int maxLift) {
    const CommaTable table(in, kLiftTableHeader);
    table.RequireFields(8);
    std::vector<LiftTableRow> rows;
    for (int l = 1; l <= table.RowCount(); ++l) {
        // A row beyond the lifts a project holds is named by its number.
        if (l <= maxLift) table.Numbered(l);
        else table.Whole(l, 0, 1, maxLift);
        LiftTableRow row{};
        row[0] = l;
        // The placing date: one the lift dialog's date box holds, or none
        // yet (0, 0, 0) for a lift not given one.
        row[1] = table.Whole(l, 1, 0, DateTime::LatestYear);
        row[2] = table.Whole(l, 2, 0, 12);
        row[3] = table.Whole(l, 3, 0, 31);
        // Each part may be 0 by its own range, so a date with only some parts 0 gets this far and
        // is left to the date box check.
        const bool none = row[1] == 0 && row[2] == 0 && row[3] == 0;
        if (!none && !DateTime::HeldByDateBox(static_cast<int>(row[1]), static_cast<int>(row[2]), static_cast<int>(row[3])))
            throw WorkFileError({table.Line(l), "打設日",
                                 std::to_string(static_cast<int>(row[1])) + "/" + std::to_string(static_cast<int>(row[2])) +
                                     "/" + std::to_string(static_cast<int>(row[3])),
                                 DateBoxKind()});
        // The rise's four values, each in the range of its box of the lift
        // dialog, or all four the mark of the composite model.
        static const FieldRange* const ranges[] = {&quantity::FinalRise, &quantity::RiseRate, &quantity::RiseOrigin,
                                                   &quantity::RiseSpeed};
        // The four values are first read without ranges, because whether the ranges apply is known
        // only once all four are seen. A row with the mark in just some columns is not composite,
        // and every one of its values must then fit its range.
        bool composite = true;
        for (std::size_t k = 4; k <= 7; ++k) {
            row[k] = table.Number(l, k);
            composite = composite && row[k] == quantity::CompositeMark;
        }
        if (!composite)
            for (std::size_t k = 4; k <= 7; ++k) row[k] = table.NumberIn(l, k, *ranges[k - 4]);
        rows.push_back(row);
    }
    return rows;
}

bool ReadLiftTableFile(std::istream& in, ProgramData& Data, WorkFileFault* fault) {
    // max keeps a negative lift count from turning into a huge unsigned number of rows.
    const auto rows = FittingRows(fault, static_cast<std::size_t>(std::max(Data.LiftCount, 0)),
                                  [&] { return ReadLiftTableRows(in, Data.MaxLift); });
    if (!rows) return false;
    // Filled apart and moved in at the end, so a refused file leaves Data.LiftData as it was.
    Array<double> liftData;
    liftData.ReDim(Data.MaxLift, 7);
    for (int l = 1; l <= Data.LiftCount; ++l)
        for (int k = 1; k <= 7; ++k) liftData(l, k) = (*rows)[static_cast<std::size_t>(l) - 1][static_cast<std::size_t>(k)];
    Data.LiftData = std::move(liftData);
    return true;
}

namespace {

// LiftData rows 1..LiftCount from the table, and the flag of the composite model.
void TakeLiftRows(ProgramData& Data, const std::vector<LiftTableRow>& rows, int& flag) {
    // Tested before the first copy, so a short table changes nothing here; rows beyond LiftCount
    // are ignored.
    if (static_cast<int>(rows.size()) < Data.LiftCount) throw RunTimeError(Err::InputPastEnd);
    for (int i = 1; i <= Data.LiftCount; ++i) {
        for (int j = 1; j <= 7; ++j) Data.LiftData(i, j) = rows[static_cast<std::size_t>(i) - 1][static_cast<std::size_t>(j)];
        // One such lift is enough, and the flag is never cleared here, so the callers set it to 0
        // first.
        if (Data.LiftData(i, 4) == 999) flag = 1;
    }
}

}  // namespace

// The dates are read first for their lift count. The table is read whole before LiftData is sized
// anew, so an error in it leaves the old array.
void ReadLiftTable(ProgramData& Data, int& flag, std::istream& liftDateFile, std::istream& liftTableFile) {
    flag = 0;
    Data.LiftCount = ReadLiftDates(liftDateFile, Data.MaxLift).LiftCount;
    const std::vector<LiftTableRow> rows = ReadLiftTableRows(liftTableFile, Data.MaxLift);
    Data.LiftData.ReDim(Data.LiftCount, 7);
    TakeLiftRows(Data, rows, flag);
}

// A missing file is no error: without the dates LiftCount keeps its value, and without the table
// LiftData is only sized anew and the flag stays 0. Errors inside an existing file go on to the
// caller.
void ReadLiftTable(ProgramData& Data, int& flag) {
    flag = 0;
    const std::string dates = Data.ProjectBase + ".wk4", table = Data.ProjectBase + ".lf2";
    if (!Data.ProjectBase.empty() && FileExists(dates))
        Data.LiftCount = ReadingWorkFile(dates, [&] {
            std::ifstream in = OpenInput(dates);
            return ReadLiftDates(in, Data.MaxLift).LiftCount;
        });
    Data.LiftData.ReDim(Data.LiftCount, 7);
    if (Data.ProjectBase.empty() || !FileExists(table)) return;
    ReadingWorkFile(table, [&] {
        std::ifstream in = OpenInput(table);
        TakeLiftRows(Data, ReadLiftTableRows(in, Data.MaxLift), flag);
    });
}
