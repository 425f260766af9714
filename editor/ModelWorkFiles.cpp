#include "ModelWorkFiles.h"

#include "WorkFileRows.h"
#include "platform/Files.h"
#include "platform/RunTime.h"
#include "platform/TextIO.h"
#include "project/ProgramData.h"

#include <fstream>
#include <initializer_list>
#include <istream>
#include <ostream>
#include <vector>

namespace {

// Whether a field holds nothing but blanks.
bool Blank(const std::string& field) {
    return field.find_first_not_of(" \t") == std::string::npos;
}


}  // namespace

namespace {

const char* const kInitialTempHeader = "節点番号,初期温度,温度固定";
const char* const kElementLiftHeader = "要素番号,リフト番号";
const char* const kLiftTableHeader = "リフト番号,年,月,日,Ｋ(Ｑ∞),α,t0,s";
const char* const kThermalMaterialHeader = "要素番号,熱伝導率,密度,比熱,数字の１";

// One data row: the values joined by "," in print form.
template <typename Value>
void WriteRow(std::ostream& out, std::initializer_list<Value> values) {
    PrintLine line;
    bool first = true;
    for (double v : values) {
        if (!first) line.Text(",");
        line.Num(v);
        first = false;
    }
    WriteLine(out, line);
}

template <typename Write>
void SaveOne(const ProgramData& Data, const char* extension, Write write) {
    StagedFiles files;
    write(files.Open(Data.ProjectBase + extension), Data);
    files.Commit();
}

// The rows of a comma-separated work file with the lines they stood on and
// the field names of its header.  Rows of exactly `count` with at least
// `fields` fields each, or nothing: a fault then names no field.
struct Rows {
    std::vector<CommaRow> rows;
    std::vector<int> lines;
    std::vector<std::string> names;
    WorkFileFault* fault = nullptr;

    int Line(int row) const { return lines[row - 1]; }
    const std::string& Field(int row, int k) const { return rows[row - 1][k]; }
    // The number of row `row` (from 1) in field k.
    bool Number(int row, int k, double& value) const {
        return NumberField(Field(row, k), value, Line(row), names[k], fault);
    }
    bool Whole(int row, int k, int lower, int upper, int& value) const {
        return WholeField(Field(row, k), lower, upper, value, Line(row), names[k], fault);
    }
    // Field 0 numbers the rows: a spreadsheet that sorted them would
    // otherwise give every value to another node or element.
    bool Numbered(int row) const {
        int number = 0;
        return Whole(row, 0, row, row, number);
    }
};

bool TakeRows(std::istream& in, const char* header, int count, std::size_t fields, WorkFileFault* fault,
              Rows& taken) {
    taken.fault = fault;
    taken.rows = ReadCommaRows(in, header ? 1 : 0, &taken.lines);
    taken.names = SplitCommas(header ? header : "発熱体");
    if (fault) *fault = {};
    if (static_cast<int>(taken.rows.size()) != count) return false;
    for (const CommaRow& row : taken.rows)
        if (row.size() < fields) return false;
    // A field more than the file has is a value read into the wrong column:
    // "2,400" typed for 2400 moves every value behind it one field on.
    for (std::size_t r = 0; r < taken.rows.size(); ++r)
        for (std::size_t k = fields; k < taken.rows[r].size(); ++k)
            if (!Blank(taken.rows[r][k])) {
                if (fault) {
                    const std::string& text = taken.rows[r][k];
                    const auto begin = text.find_first_not_of(" \t"), end = text.find_last_not_of(" \t");
                    *fault = {taken.lines[r], std::to_string(k + 1) + " 列目", text.substr(begin, end - begin + 1),
                              "空欄"};
                }
                return false;
            }
    return true;
}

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
    Data.LiftCount = LargestElementLift(Data);
    StagedFiles files;
    WriteElementLiftFile(files.Open(Data.ProjectBase + ".lf1"), Data);
    WriteLiftTableFile(files.Open(Data.ProjectBase + ".lf2"), Data);
    WriteHeatSourceFlagFile(files.Open(Data.ProjectBase + ".wk6"), Data);
    files.Commit();
}

bool ReadInitialTempFile(std::istream& in, ProgramData& Data, WorkFileFault* fault) {
    Rows rows;
    if (!TakeRows(in, kInitialTempHeader, Data.NodeCount, 3, fault, rows)) return false;
    Array<double> temp;
    Array<int> fixed;
    temp.ReDim(Data.NodeCount);
    fixed.ReDim(Data.NodeCount);
    for (int n = 1; n <= Data.NodeCount; ++n)
        if (!rows.Numbered(n) || !rows.Number(n, 1, temp(n)) || !rows.Whole(n, 2, 0, 1, fixed(n))) return false;
    Data.NodeInitialTemp = std::move(temp);
    Data.NodeTempFixed = std::move(fixed);
    return true;
}

bool ReadElementLiftFile(std::istream& in, ProgramData& Data, WorkFileFault* fault) {
    Rows rows;
    if (!TakeRows(in, kElementLiftHeader, Data.ElementCount, 2, fault, rows)) return false;
    Array<int> lift;
    lift.ReDim(Data.ElementCount);
    int liftCount = 0;
    for (int e = 1; e <= Data.ElementCount; ++e) {
        if (!rows.Numbered(e) || !rows.Whole(e, 1, 0, Data.MaxLift, lift(e))) return false;
        if (lift(e) > liftCount) liftCount = lift(e);
    }
    Data.ElementLift = std::move(lift);
    Data.LiftCount = liftCount;
    return true;
}

bool ReadLiftTableFile(std::istream& in, ProgramData& Data, WorkFileFault* fault) {
    Rows rows;
    if (!TakeRows(in, kLiftTableHeader, Data.LiftCount, 8, fault, rows)) return false;
    Array<double> liftData;
    liftData.ReDim(Data.MaxLift, 7);
    for (int l = 1; l <= Data.LiftCount; ++l) {
        if (!rows.Numbered(l)) return false;
        for (int k = 1; k <= 7; ++k)
            if (!rows.Number(l, k, liftData(l, k))) return false;
    }
    Data.LiftData = std::move(liftData);
    return true;
}

bool ReadHeatSourceFlagFile(std::istream& in, ProgramData& Data, WorkFileFault* fault) {
    Rows rows;
    if (!TakeRows(in, nullptr, Data.ElementCount, 1, fault, rows)) return false;
    Array<int> heatGen;
    heatGen.ReDim(Data.ElementCount);
    for (int e = 1; e <= Data.ElementCount; ++e)
        if (!rows.Whole(e, 0, 0, 1, heatGen(e))) return false;
    Data.ElementHeatGen = std::move(heatGen);
    return true;
}

bool ReadLiftFiles(std::istream& lf1, std::istream& lf2, std::istream& wk6, ProgramData& Data) {
    // The three files are taken together or not at all.
    Array<int> lift = Data.ElementLift, heatGen = Data.ElementHeatGen;
    Array<double> liftData = Data.LiftData;
    const int liftCount = Data.LiftCount;
    if (ReadElementLiftFile(lf1, Data) && ReadLiftTableFile(lf2, Data) && ReadHeatSourceFlagFile(wk6, Data))
        return true;
    Data.ElementLift = std::move(lift);
    Data.ElementHeatGen = std::move(heatGen);
    Data.LiftData = std::move(liftData);
    Data.LiftCount = liftCount;
    return false;
}

bool ReadThermalMaterialFile(std::istream& in, ProgramData& Data, WorkFileFault* fault) {
    Rows rows;
    if (!TakeRows(in, kThermalMaterialHeader, Data.ElementCount, 5, fault, rows)) return false;
    Array<double> material;
    material.ReDim(Data.ElementCount, 4);
    for (int e = 1; e <= Data.ElementCount; ++e) {
        if (!rows.Numbered(e)) return false;
        for (int k = 1; k <= 4; ++k)
            if (!rows.Number(e, k, material(e, k))) return false;
    }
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
    if (!FileExists(base + ".lf2") || !FileExists(base + ".wk6")) return WorkFileState::DoesNotFit;
    std::ifstream lf1 = OpenInput(base + ".lf1");
    std::ifstream lf2 = OpenInput(base + ".lf2");
    std::ifstream wk6 = OpenInput(base + ".wk6");
    return ReadLiftFiles(lf1, lf2, wk6, Data) ? WorkFileState::Loaded : WorkFileState::DoesNotFit;
}
