/*
 * Writes the tables of the thermal input modes and reads them back. On saving, the rows go to
 * staged streams, and the commit comes only after the last row. On loading, a row reader checks
 * the text without touching the data block, the number of rows is compared with the mesh, and the
 * finished arrays are then moved into ProgramData. The lift files depend on one another: the
 * element lifts give LiftCount, which sets how many rows of the lift table belong to the model.
 */
#include "ModelWorkFiles.h"

#include "project/WorkFileRows.h"
#include "platform/Files.h"
#include "platform/RunTime.h"
#include "platform/TextIO.h"
#include "project/ProgramData.h"
#include "project/Quantities.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <istream>
#include <ostream>
#include <vector>

namespace {

// The same constant is written as the first line and handed to the reader, so a change here also
// changes what is expected of files already on disk.
const char* const kInitialTempHeader = "節点番号,初期温度,温度固定";
const char* const kElementLiftHeader = "要素番号,リフト番号";
const char* const kThermalMaterialHeader = "要素番号,熱伝導率,密度,比熱,数字の１";

// One data row: the values joined by "," in print form.
template <typename Value>
void WriteRow(std::ostream& out, std::initializer_list<Value> values) {
    PrintLine line;
    bool first = true;
    // Whole numbers are widened to double here, so rows of int and rows of double print by the
    // same path.
    for (double v : values) {
        if (!first) line.Text(",");
        line.Num(v);
        first = false;
    }
    WriteLine(out, line);
}

// An exception from write leaves before Commit, so the file of the last complete save stays in
// place.
template <typename Write>
void SaveOne(const ProgramData& Data, const char* extension, Write write) {
    StagedFiles files;
    write(files.Open(Data.ProjectBase + extension), Data);
    files.Commit();
}

// A file that exists but is turned down by read gives DoesNotFit, which keeps it apart from a mode
// never entered. The null passed to read is the fault: callers learn the state, not the field that
// stopped it.
template <typename Read>
WorkFileState LoadOne(ProgramData& Data, const char* extension, Read read) {
    const std::string path = Data.ProjectBase + extension;
    if (!FileExists(path)) return WorkFileState::Missing;
    std::ifstream in = OpenInput(path);
    return read(in, Data, nullptr) ? WorkFileState::Loaded : WorkFileState::DoesNotFit;
}

}  // namespace

void WriteInitialTempFile(std::ostream& out, const ProgramData& Data) {
    WriteLine(out, kInitialTempHeader);
    // The casts give all values in the braces one type; WriteRow deduces a single Value from the
    // list, and a mix of int and double would not compile.
    for (int n = 1; n <= Data.NodeCount; ++n)
        WriteRow(out, {double(n), Data.NodeInitialTemp(n), double(Data.NodeTempFixed(n))});
}

void WriteElementLiftFile(std::ostream& out, const ProgramData& Data) {
    WriteLine(out, kElementLiftHeader);
    for (int e = 1; e <= Data.ElementCount; ++e) WriteRow(out, {e, Data.ElementLift(e)});
}

void WriteLiftTableFile(std::ostream& out, const ProgramData& Data) {
    WriteLine(out, kLiftTableHeader);
    for (int l = 1; l <= Data.LiftCount; ++l)
        WriteRow(out, {double(l), Data.LiftData(l, 1), Data.LiftData(l, 2), Data.LiftData(l, 3), Data.LiftData(l, 4),
                       Data.LiftData(l, 5), Data.LiftData(l, 6), Data.LiftData(l, 7)});
}

void WriteHeatSourceFlagFile(std::ostream& out, const ProgramData& Data) {
    // No element number is written, so the position of the line alone tells the element.
    for (int e = 1; e <= Data.ElementCount; ++e) WriteLine(out, PrintLine().Num(Data.ElementHeatGen(e)));
}

void WriteThermalMaterialFile(std::ostream& out, const ProgramData& Data) {
    WriteLine(out, kThermalMaterialHeader);
    for (int e = 1; e <= Data.ElementCount; ++e)
        WriteRow(out, {double(e), Data.ElementMaterial(e, 1), Data.ElementMaterial(e, 2), Data.ElementMaterial(e, 3),
                       Data.ElementMaterial(e, 4)});
}

int LargestElementLift(const ProgramData& Data) {
    int largest = 0;
    for (int e = 1; e <= Data.ElementCount; ++e)
        if (Data.ElementLift(e) > largest) largest = Data.ElementLift(e);
    return largest;
}

void SaveInitialTempFile(const ProgramData& Data) { SaveOne(Data, ".ini", WriteInitialTempFile); }

void SaveThermalMaterialFile(const ProgramData& Data) { SaveOne(Data, ".mat", WriteThermalMaterialFile); }

void SaveLiftFiles(ProgramData& Data) {
    // Must come before the lift table is written, because that writer runs to LiftCount. It is the
    // largest lift, not the number of different ones: element lifts 1, 1, 3 give 3 rows, including
    // one for lift 2, which no element has.
    Data.LiftCount = LargestElementLift(Data);
    StagedFiles files;
    WriteElementLiftFile(files.Open(Data.ProjectBase + ".lf1"), Data);
    WriteLiftTableFile(files.Open(Data.ProjectBase + ".lf2"), Data);
    WriteHeatSourceFlagFile(files.Open(Data.ProjectBase + ".wk6"), Data);
    files.Commit();
}

namespace {

// A negative count becomes 0 before the cast, which would otherwise turn -1 into a huge unsigned
// size.
std::size_t Count(int count) { return static_cast<std::size_t>(std::max(count, 0)); }

}  // namespace

std::vector<InitialTempRow> ReadInitialTempRows(std::istream& in) {
    const CommaTable table(in, kInitialTempHeader);
    // Rows are counted from 1 but fields from 0: field 0 is the node number, 1 the temperature and
    // 2 the fixed flag.
    table.RequireFields(3);
    std::vector<InitialTempRow> rows;
    for (int n = 1; n <= table.RowCount(); ++n) {
        table.Numbered(n);
        const double temp = table.NumberIn(n, 1, quantity::InitialTemperature);
        rows.push_back({temp, table.Whole(n, 2, 0, 1)});
    }
    return rows;
}

bool ReadInitialTempFile(std::istream& in, ProgramData& Data, WorkFileFault* fault) {
    // An empty result stands for a field that did not read as well as for a row count other than
    // NodeCount. Past the test below there is exactly one row per node, which keeps the index n -
    // 1 within the vector.
    const auto rows = FittingRows(fault, Count(Data.NodeCount), [&] { return ReadInitialTempRows(in); });
    if (!rows) return false;
    Array<double> temp;
    Array<int> fixed;
    temp.ReDim(Data.NodeCount);
    fixed.ReDim(Data.NodeCount);
    for (int n = 1; n <= Data.NodeCount; ++n) {
        temp(n) = (*rows)[static_cast<std::size_t>(n) - 1].Temp;
        fixed(n) = (*rows)[static_cast<std::size_t>(n) - 1].Fixed;
    }
    // Both arrays are complete before either is moved in, so temperatures from the file never
    // stand beside flags from before.
    Data.NodeInitialTemp = std::move(temp);
    Data.NodeTempFixed = std::move(fixed);
    return true;
}

std::vector<int> ReadElementLiftRows(std::istream& in, int maxLift) {
    const CommaTable table(in, kElementLiftHeader);
    table.RequireFields(2);
    std::vector<int> lifts;
    for (int e = 1; e <= table.RowCount(); ++e) {
        table.Numbered(e);
        // Lift 0 is accepted although it has no row in the lift table.
        lifts.push_back(table.Whole(e, 1, 0, maxLift));
    }
    return lifts;
}

bool ReadElementLiftFile(std::istream& in, ProgramData& Data, WorkFileFault* fault) {
    const auto rows = FittingRows(fault, Count(Data.ElementCount), [&] { return ReadElementLiftRows(in, Data.MaxLift); });
    if (!rows) return false;
    Array<int> lift;
    lift.ReDim(Data.ElementCount);
    int liftCount = 0;
    for (int e = 1; e <= Data.ElementCount; ++e) {
        lift(e) = (*rows)[static_cast<std::size_t>(e) - 1];
        // The file does not hold LiftCount, so it is worked out again by the rule used on saving:
        // lifts 2, 0, 3 give 3.
        liftCount = std::max(liftCount, lift(e));
    }
    Data.ElementLift = std::move(lift);
    Data.LiftCount = liftCount;
    return true;
}

std::vector<int> ReadHeatSourceFlagRows(std::istream& in) {
    const CommaTable table(in, nullptr, "発熱体");
    table.RequireFields(1);
    std::vector<int> flags;
    for (int e = 1; e <= table.RowCount(); ++e) flags.push_back(table.Whole(e, 0, 0, 1));
    return flags;
}

bool ReadHeatSourceFlagFile(std::istream& in, ProgramData& Data, WorkFileFault* fault) {
    const auto rows = FittingRows(fault, Count(Data.ElementCount), [&] { return ReadHeatSourceFlagRows(in); });
    if (!rows) return false;
    Array<int> heatGen;
    heatGen.ReDim(Data.ElementCount);
    for (int e = 1; e <= Data.ElementCount; ++e) heatGen(e) = (*rows)[static_cast<std::size_t>(e) - 1];
    Data.ElementHeatGen = std::move(heatGen);
    return true;
}

bool ReadLiftFiles(std::istream& lf1, std::istream& lf2, std::istream& wk6, ProgramData& Data) {
    // The three files are taken together or not at all.
    Array<int> lift = Data.ElementLift, heatGen = Data.ElementHeatGen;
    Array<double> liftData = Data.LiftData;
    const int liftCount = Data.LiftCount;
    // The order matters: the element lifts set LiftCount, which the lift table is then read for,
    // and && stops at the first file that fails. Each reader stores its result at once, so when
    // ".wk6" fails, the lifts and the table have already been replaced and the copies taken above
    // must be put back.
    if (ReadElementLiftFile(lf1, Data) && ReadLiftTableFile(lf2, Data) && ReadHeatSourceFlagFile(wk6, Data))
        return true;
    Data.ElementLift = std::move(lift);
    Data.ElementHeatGen = std::move(heatGen);
    Data.LiftData = std::move(liftData);
    Data.LiftCount = liftCount;
    return false;
}

std::vector<std::array<double, 4>> ReadThermalMaterialRows(std::istream& in) {
    const CommaTable table(in, kThermalMaterialHeader);
    table.RequireFields(5);
    std::vector<std::array<double, 4>> rows;
    for (int e = 1; e <= table.RowCount(); ++e) {
        table.Numbered(e);
        std::array<double, 4> row{};
        // What the material dialog holds; 0 for an element not given one.
        static const FieldRange* const ranges[] = {&quantity::Conductivity, &quantity::Density, &quantity::SpecificHeat};
        // Each value is read first without a range so that 0 can pass; any other value is read
        // again against the range of its column. A conductivity of 0 is kept as it is, while 2.5
        // has to lie within quantity::Conductivity.
        for (std::size_t k = 1; k <= 3; ++k)
            if ((row[k - 1] = table.Number(e, k)) != 0) row[k - 1] = table.NumberIn(e, k, *ranges[k - 1]);
        // The thickness, stored as 1 by AssignThermalMaterial, needs only to be a number; no range
        // applies.
        row[3] = table.Number(e, 4);
        rows.push_back(row);
    }
    return rows;
}

bool ReadThermalMaterialFile(std::istream& in, ProgramData& Data, WorkFileFault* fault) {
    const auto rows = FittingRows(fault, Count(Data.ElementCount), [&] { return ReadThermalMaterialRows(in); });
    if (!rows) return false;
    Array<double> material;
    // Column k of the array comes from index k - 1 of the row, so the thickness at index 3 lands
    // in column 4.
    material.ReDim(Data.ElementCount, 4);
    for (int e = 1; e <= Data.ElementCount; ++e)
        for (int k = 1; k <= 4; ++k)
            material(e, k) = (*rows)[static_cast<std::size_t>(e) - 1][static_cast<std::size_t>(k) - 1];
    Data.ElementMaterial = std::move(material);
    return true;
}

WorkFileState LoadInitialTempWorkFile(ProgramData& Data) { return LoadOne(Data, ".ini", ReadInitialTempFile); }

WorkFileState LoadThermalMaterialWorkFile(ProgramData& Data) {
    return LoadOne(Data, ".mat", ReadThermalMaterialFile);
}

WorkFileState LoadLiftWorkFiles(ProgramData& Data) {
    const std::string base = Data.ProjectBase;
    if (!FileExists(base + ".lf1")) return WorkFileState::Missing;
    // The three files are saved by one commit, so ".lf1" without one of the others is an
    // incomplete set and not a mode never entered. This is settled before any of them is opened.
    if (!FileExists(base + ".lf2") || !FileExists(base + ".wk6")) return WorkFileState::DoesNotFit;
    std::ifstream lf1 = OpenInput(base + ".lf1");
    std::ifstream lf2 = OpenInput(base + ".lf2");
    std::ifstream wk6 = OpenInput(base + ".wk6");
    return ReadLiftFiles(lf1, lf2, wk6, Data) ? WorkFileState::Loaded : WorkFileState::DoesNotFit;
}
