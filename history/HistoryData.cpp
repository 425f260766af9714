/*
 * Turns a history word into a result file, a mesh and one table, then reads that file into a
 * HistoryData. The word list at the top drives everything: the loader, the table lookup and the
 * records for the step-list check each look the word up again, so they agree on it. Loading fills
 * a fresh object in order, first stamps, then mesh counts, then the file itself, and moves it over
 * the caller's object at the end. The readers share one wrapper that empties what they filled when
 * reading fails.
 */
#include "HistoryData.h"

#include "platform/ErrorTraps.h"
#include "platform/NumberScanner.h"
#include "platform/Platform.h"
#include "project/ProgramData.h"
#include "results/NodalResultFiles.h"
#include "results/ResultMesh.h"

#include <string_view>

namespace {

enum class Quantity { None, Temperature, Stress, TensileStrength, CrackIndex };
enum class Source { None, Temperature, FEM, CP };

struct Word {
    std::string_view Text;
    Source File;
    Quantity Table;
};

// Both choices hang on one row: "CPMCrackIndex" gives Source::CP and Quantity::CrackIndex, hence
// ".cst", the CP section mesh and NodeCrackIndex. A new word needs a row here before any function
// below knows it.
constexpr Word kWords[] = {
    {"Temperature", Source::Temperature, Quantity::Temperature},
    {"FEMStress", Source::FEM, Quantity::Stress},
    {"FEMTensileStrength", Source::FEM, Quantity::TensileStrength},
    {"FEMCrackIndex", Source::FEM, Quantity::CrackIndex},
    {"CPMStress", Source::CP, Quantity::Stress},
    {"CPMTensileStrength", Source::CP, Quantity::TensileStrength},
    {"CPMCrackIndex", Source::CP, Quantity::CrackIndex},
};

// The match is exact, case included. An unknown word comes back with None for both file and table,
// which callers test instead of catching an error. Text may view the caller's string, so the
// result must not outlive it.
Word Find(std::string_view text) {
    for (const Word& w : kWords)
        if (w.Text == text) return w;
    return {text, Source::None, Quantity::None};
}

NodeStepTable<double>* TableOf(HistoryData& data, Quantity quantity) {
    switch (quantity) {
    case Quantity::Temperature: return &data.NodeTemp;
    case Quantity::Stress: return &data.NodeStress;
    case Quantity::TensileStrength: return &data.NodeTensileStrength;
    case Quantity::CrackIndex: return &data.NodeCrackIndex;
    case Quantity::None: break;
    }
    return nullptr;
}

// The target of a stress reader that keeps the table of the word alone.
NodalStressTarget<double> StressTarget(HistoryData& data, int& nodeCount, Array<int>& cpLifts) {
    // nodeCount and cpLifts come from the caller because the two formats differ: the FEM reader
    // passes throwaway locals, while the CP reader passes data.NodeCount so that the count is
    // kept.
    NodalStressTarget<double> into{data.LiftCount, data.StepCount, nodeCount, data.ElementCount,
                                   data.LiftInfo,  cpLifts,        data.StepDay};
    switch (Find(data.HistoryMode).Table) {
    case Quantity::Stress: into.NodeStress = &data.NodeStress; break;
    case Quantity::TensileStrength: into.NodeTensileStrength = &data.NodeTensileStrength; break;
    // Any word that is neither stress nor tensile strength ends here, including one outside the
    // list; for such a word Table() does not return this table.
    default: into.NodeCrackIndex = &data.NodeCrackIndex; break;
    }
    return into;
}

// A file that does not read whole is refused whole: the window shows
// nothing of it, as after a missing file.
template <typename Read>
void WholeOrNothing(HistoryData& data, Read read) {
    data.Whole = false;
    // Taken before the read, which may resize the array. With rows 0 to 50 this is 50, and a
    // failed read ends in ReDim(50, 3); -1 records that there was no array, so it is erased
    // instead.
    const int liftRows = data.LiftInfo.IsAllocated() ? data.LiftInfo.UBound(1) : -1;
    try {
        read();
    } catch (...) {
        data.LiftCount = data.StepCount = data.NodeCount = data.ElementCount = 0;
        if (liftRows >= 0)
            data.LiftInfo.ReDim(liftRows, 3);
        else
            data.LiftInfo.Erase();
        data.StepDay.Erase();
        // All four are cleared, so the cleanup need not know which one the word selected.
        for (NodeStepTable<double>* t : {&data.NodeTemp, &data.NodeStress, &data.NodeTensileStrength, &data.NodeCrackIndex})
            t->Clear();
        // Rethrown after the cleanup, so the caller's trap or command still reports the error, and
        // Whole stays false.
        throw;
    }
    data.Whole = true;
}

// The mesh the word's nodes are picked on, and so the step list that labels
// its records.
MeshSource MeshOfList(const Word& word) {
    // The FEM words share the thermal deck with temperature. A word without a file would also get
    // the deck, so callers rule out Source::None first.
    return word.File == Source::CP ? MeshSource::CPSection : MeshSource::ThermalDeck;
}

// The counts of the project's mesh of that source when it reads whole,
// quietly: the picker that shows it reports a mesh that does not.
std::optional<ModelCounts> MeshCountsOf(const ProgramData& Data, MeshSource source, const ResultLimits& limits) {
    try {
        NumberScanner in(Data.ProjectBase + MeshExtension(source));
        ResultMesh mesh;
        ReadMeshData(in, source, limits, mesh);
        return mesh.Counts();
    } catch (...) {
        // Any failure, a missing mesh file included, becomes "no counts", and the result file is
        // then read without being held to a mesh.
        return std::nullopt;
    }
}

}  // namespace

const NodeStepTable<double>* HistoryData::Table() const {
    // The cast lets const and non-const callers share one switch; the pointer is handed out as
    // const, so nothing is modified through it.
    return TableOf(const_cast<HistoryData&>(*this), Find(HistoryMode).Table);
}

std::optional<double> HistoryData::Value(int n, int k) const {
    const NodeStepTable<double>* table = Table();
    if (table == nullptr) return std::nullopt;
    return table->At(n, k);
}

void ReadTemperatureData(NumberScanner& in, const ResultLimits& limits, HistoryData& data) {
    WholeOrNothing(data, [&] {
        // The target has no place for node or element counts, so NodeCount and ElementCount keep
        // their values after a temperature read.
        const TemperatureTarget<double> into{data.LiftCount, data.StepCount, data.LiftInfo, data.StepDay, data.NodeTemp};
        ReadTemperatureFile(in, limits, into, data.MeshCounts);
    });
}

void ReadFEMStressData(NumberScanner& in, const ResultLimits& limits, HistoryData& data) {
    WholeOrNothing(data, [&] {
        int fileNodeCount = 0;  // sizes the tables; NodeCount stays
        Array<int> noCPLifts;
        ReadNodalStressFile(in, limits, StressTarget(data, fileNodeCount, noCPLifts), data.MeshCounts);
    });
}

void ReadCPMStressData(NumberScanner& in, const ResultLimits& limits, HistoryData& data) {
    WholeOrNothing(data, [&] {
        Array<int> cpLifts;  // the lift lines stand in front of their records; not kept
        ReadCPStressFile(in, limits, StressTarget(data, data.NodeCount, cpLifts), 0.0, data.MeshCounts);
    });
}

std::string_view HistoryResultExtension(std::string_view historyMode) {
    switch (Find(historyMode).File) {
    case Source::Temperature: return ".tmp";
    case Source::FEM: return ".fem";
    case Source::CP: return ".cst";
    case Source::None: break;
    }
    return {};
}

void LoadHistoryData(HistoryData& data, const ProgramData& Data, Platform& platform, std::size_t tableBudget) {
    LoadHistoryData(data, Data, platform, Data.HistoryMode, tableBudget);
}

void LoadHistoryData(HistoryData& data, const ProgramData& Data, Platform& platform, std::string_view historyMode,
                     std::size_t tableBudget) {
    const Word word = Find(historyMode);
    const ResultLimits limits = LimitsOf(Data, tableBudget);
    // Filled apart from `data`, so an error that escapes below leaves the caller's object
    // untouched.
    HistoryData fresh;
    fresh.HistoryMode = historyMode;
    fresh.LiftInfo.ReDim(Data.MaxLift, 3);
    if (word.File != Source::None) {
        const std::string_view result = HistoryResultExtension(historyMode);
        // Stamped before the file is opened: if it is rewritten during the read, the stamp is that
        // of the older state and the change can still be noticed.
        fresh.Stamps.Take(Data.ProjectBase + std::string(result));
        fresh.Stamps.Take(StepListFile(MeshOfList(word), Data.ProjectBase));
        TakeJudgedStamps(fresh.Stamps, result, Data);
        // Must precede the read, since the readers take fresh.MeshCounts as the counts to check
        // against.
        fresh.MeshCounts = MeshCountsOf(Data, MeshOfList(word), limits);
    }
    switch (word.File) {
    case Source::None: break;
    case Source::Temperature:
        RunWithRunTimeErrorTrap(platform, [&] {
            // Opened inside the trap, so a missing ".tmp" is reported there too. Control then goes
            // on to the move at the end, and `data` becomes an empty result with Whole false.
            NumberScanner in(Data.ProjectBase + ".tmp");
            BusyCursor busy(platform);
            ReadTemperatureData(in, limits, fresh);
        });
        break;
    case Source::FEM:
    case Source::CP: {
        // No trap here: a failure to open or read leaves the function before the move.
        NumberScanner in(Data.ProjectBase + (word.File == Source::FEM ? ".fem" : ".cst"));
        BusyCursor busy(platform);
        if (word.File == Source::FEM)
            ReadFEMStressData(in, limits, fresh);
        else
            ReadCPMStressData(in, limits, fresh);
        break;
    }
    }
    data = std::move(fresh);
}

// The result points into `data` for the lift table and the ages, so `data` must outlive it and not
// be reloaded while it is in use.
std::optional<RunRecords> RecordsOf(const HistoryData& data) {
    const Word word = Find(data.HistoryMode);
    if (word.File == Source::None) return std::nullopt;
    RunRecords run;
    run.ResultExtension = HistoryResultExtension(data.HistoryMode);
    run.Mesh = MeshOfList(word);
    run.StepCount = data.StepCount;
    run.LiftCount = data.LiftCount;
    // ".cst" keeps its lift lines apart from LiftInfo, which it leaves as it was.
    if (word.File != Source::CP && data.LiftInfo.IsAllocated()) run.LiftTable = &data.LiftInfo;
    if (data.StepDay.IsAllocated()) run.StepDay = &data.StepDay;
    return run;
}

bool LoadHistoryOfRun(HistoryData& data, const ProgramData& Data, Platform& platform, std::string_view historyMode,
                      std::size_t tableBudget) {
    LoadHistoryData(data, Data, platform, historyMode, tableBudget);
    // Reached with Whole false after a trapped temperature error, already shown, or for a word
    // that reads no file; either way there are no records to check. FEM and CP errors have left by
    // exception before this.
    if (!data.Whole) return false;
    const std::optional<RunRecords> run = RecordsOf(data);
    return !run || CheckResultsOfToday(*run, Data, platform) == ResultsCheck::Current;
}
