/*
 * Loads decks from disk into ProgramData, the model in memory, through the checked readers of
 * DeckFields. ReadTempData takes the thermal deck stage by stage, then the step schedule, and
 * accepts them only if lifts and stage sizes agree. ReadCPMData takes a CP section and then its
 * step window, whose count must match the section's. The Platform overloads open the files beside
 * ProjectBase and run the work inside a run-time error trap. After a successful thermal read,
 * ModelDeck and a mesh signature are kept, and ModelFromProjectDeck uses them to tell whether the
 * model in memory is still that deck's.
 */
#include "DeckReaders.h"

#include "DeckFields.h"
#include "ProgramData.h"
#include "platform/ErrorTraps.h"
#include "platform/Files.h"
#include "platform/NumberScanner.h"
#include "platform/Platform.h"
#include "platform/RunTime.h"

#include <iterator>
#include <string>

namespace {

// A file read whole into memory for the scanner, which then names the line
// of every failure.
std::string Text(std::istream& in) { return std::string(std::istreambuf_iterator<char>(in), {}); }

// The nodes and the elements' corners and lifts of a deck as its one
// reader took them, into the model in memory.
template <typename Deck>
void TakeNodesAndElements(const Deck& d, ProgramData& Data) {
    // Copies only up to the deck's counts; entries beyond them keep what an earlier, larger model
    // left there, so loops over the model must stop at its counts.
    for (int n = 1; n <= d.NodeCount; ++n) {
        Data.NodeX(n) = d.NodeXY(n, 1);
        Data.NodeY(n) = d.NodeXY(n, 2);
    }
    for (int e = 1; e <= d.ElementCount; ++e) {
        for (int k = 1; k <= 4; ++k) Data.ElementNode(e, k) = d.ElementNode(e, k);
        Data.ElementLift(e) = d.ElementLift(e);
    }
}

ModelStage ReadThermalStage(NumberScanner& in, ProgramData& Data, int lift) {
    // The stage is read and checked whole before any of it is copied into the model.
    // Data.LiftCount must already hold the deck's lift count, as it bounds the lift number of each
    // element.
    const ThermalDeckStage d = ReadThermalDeckStage(in, Data.MaxNode, Data.MaxElement, Data.LiftCount);
    ModelStage size;
    size.NodeCount = d.NodeCount;
    size.ElementCount = d.ElementCount;
    // The arrays are at capacity: the model's elements are quadrilaterals
    // of four corners in the plane.
    Data.NodesPerElement = d.NodesPerElement;
    Data.DofPerNode = d.DofPerNode;
    Data.GaussPerDirection = d.GaussPerDirection;
    Data.GaussPerElement = d.GaussPerElement;
    Data.DimensionCount = d.DimensionCount;
    Data.DatCount(1) = d.FixCount;
    Data.DatCount(2) = d.HeatCount;
    Data.DatCount(3) = d.EdgeCount;
    // The edge table is indexed by lift and then by edge, so its second bound is the one that
    // counts. A stage without edges passes even if the table was never allocated.
    if (d.EdgeCount > 0 && (!Data.HeatTransEdge.IsAllocated() || Data.HeatTransEdge.UBound(2) < d.EdgeCount))
        in.Fail(Err::SubscriptOutOfRange);
    // Nodes, elements and initial temperatures have no lift index, so each stage overwrites the
    // one before and the last remains. Edges do have one and are kept for every lift.
    TakeNodesAndElements(d, Data);
    // Copies the smaller of the model's number of material values and the deck's four; with a
    // count of 3 the fourth is left out.
    for (int e = 1; e <= d.ElementCount; ++e)
        for (int k = 1; k <= Data.MaterialPropCount && k <= 4; ++k) Data.ElementMaterial(e, k) = d.ElementMaterial(e, k);
    Data.HeatTransEdgeCount(lift) = d.EdgeCount;
    for (int j = 1; j <= d.EdgeCount; ++j) {
        for (int k = 1; k <= 5; ++k) Data.HeatTransEdge(lift, j, k) = d.Edge(j, k);
        for (int k = 1; k <= 3; ++k) Data.HeatTransCoef(lift, j, k) = d.EdgeCoef(j, k);
    }
    for (int n = 1; n <= d.NodeCount; ++n) Data.NodeInitialTemp(n) = d.InitialTemp(n);
    return size;
}

void KeepStepDate(ProgramData& Data, int s, const int date[5]) {
    for (int k = 1; k <= 4; ++k) Data.StepDateParts(s, k) = date[k];
}

const char* const kScheduleMismatch =
    "温度解析デ－タ(.dat)とステップデ－タ(.stp)が対応していません。\r"
    "温度解析デ－タを保存しなおしてください。";

}  // namespace

void ReadTempData(ProgramData& Data, std::istream& dat, std::istream& stp, const std::string& datPath,
                  const std::string& stpPath) {
    Array<int> stageSize;  // (lift, 1 nodes / 2 elements) as the deck has them
    ModelStage last;
    const std::string deckText = Text(dat);
    NumberScanner deck(deckText, datPath);
    // The deck writer saves a model only with its lifts: a deck without one
    // is damaged, not an empty model.
    deck.Field("リフト数");
    Data.LiftCount = deck.Whole(1, Data.MaxLift);
    // Kept aside because the schedule's lift count replaces Data.LiftCount further down, and the
    // two are compared at the end.
    const int deckLifts = Data.LiftCount;
    Data.DatCount.ReDim(3);
    stageSize.ReDim(deckLifts, 2);
    for (int s = 1; s <= deckLifts; ++s) {
        last = ReadThermalStage(deck, Data, s);
        // Only the sizes of each stage are kept, for comparison with the schedule; the nodes
        // themselves are overwritten by the next stage.
        stageSize(s, 1) = last.NodeCount;
        stageSize(s, 2) = last.ElementCount;
    }
    deck.Field("最後のリフトの後");
    deck.ExpectEnd();

    const std::string scheduleText = Text(stp);
    NumberScanner schedule(scheduleText, stpPath);
    const StepScheduleDeck steps =
        ReadStepScheduleDeck(schedule, Data.MaxLift, Data.MaxStep, Data.MaxNode, Data.MaxElement);
    Data.LiftCount = steps.LiftCount;
    Data.StepCount = steps.StepCount;
    for (int l = 1; l <= steps.LiftCount; ++l)
        for (int c = 1; c <= 3; ++c) Data.LiftTable(l, c) = steps.LiftTable(l, c);
    for (int s = 0; s <= steps.StepCount; ++s) {
        Data.StepHour(s) = steps.StepHour(s);
        // The leading 0 fills the unused place, so that parts 1 to 4 match KeepStepDate.
        const int date[5] = {0, steps.StepDate(s, 1), steps.StepDate(s, 2), steps.StepDate(s, 3), steps.StepDate(s, 4)};
        KeepStepDate(Data, s, date);
        Data.AmbientTemp(s) = steps.AmbientTemp(s);
    }

    // Every later stage of the program takes the stage sizes from one file
    // and the steps from the other, so they must come from one save.
    if (Data.LiftCount != deckLifts) throw UserMessageError(kScheduleMismatch);
    // Nodes and elements are compared lift by lift. If the deck's second stage has 120 nodes and
    // the schedule says 118, the pair is refused even when every other lift agrees.
    for (int l = 1; l <= deckLifts; ++l)
        if (Data.LiftTable(l, 2) != stageSize(l, 1) || Data.LiftTable(l, 3) != stageSize(l, 2))
            throw UserMessageError(kScheduleMismatch);

    // The model's size is that of the last stage, whose nodes and elements are the ones left in
    // the arrays. It is set only once the two files agree.
    Data.NodeCount = last.NodeCount;
    Data.ElementCount = last.ElementCount;
}

bool ReadTempData(ProgramData& Data, Platform& platform) {
    Data.ProjectFile = Data.ProjectBase + ".dat";
    // Cleared before anything is opened, so a read that fails leaves no deck named as the source
    // of the model.
    Data.ModelDeck.clear();
    const bool read = RunWithRunTimeErrorTrap(platform, [&] {
        std::ifstream dat = OpenInput(Data.ProjectFile);
        std::ifstream stp = OpenInput(Data.ProjectBase + ".stp");
        BusyCursor busy(platform);
        const int nodeCount = Data.NodeCount, elementCount = Data.ElementCount;
        try {
            ReadTempData(Data, dat, stp, Data.ProjectFile, Data.ProjectBase + ".stp");
        } catch (...) {
            Data.NodeCount = nodeCount;
            Data.ElementCount = elementCount;
            throw;
        }
    });
    if (read) {
        Data.ModelDeck = Data.ProjectFile;
        // Taken after the counts and arrays are final, since the signature covers exactly what
        // those counts span.
        Data.ModelDeckSignature = MeshSignature(Data);
    }
    return read;
}

namespace {

void ReadCPMSection(ProgramData& Data, NumberScanner& section) {
    const CPSectionDeck d = ReadCPSectionDeck(section, Data.MaxLift, Data.MaxStep, Data.MaxNode, Data.MaxElement);
    Data.LiftCount = d.LiftCount;
    Data.CPMeshStepCount = d.StepCount;
    Data.CPMLiftValue = d.LiftSteps;
    Data.NodeCount = d.NodeCount;
    Data.ElementCount = d.ElementCount;
    TakeNodesAndElements(d, Data);
    section.Field("最後の要素の後");
    section.ExpectEnd();
}

void ReadCPMSteps(ProgramData& Data, NumberScanner& steps) {
    // The step window belongs to the section: as many steps as it names.
    const int count = ReadCPStepCount(steps, Data.MaxStep);
    // Checked before the first step is stored, so a window of another section leaves the steps in
    // memory untouched.
    if (count != Data.CPMeshStepCount) steps.Fail(Err::SubscriptOutOfRange);
    double hour = 0;
    for (int k = 0; k <= count; ++k) {
        const CPStep step = ReadCPStep(steps, k, hour);
        hour = Data.StepHour(k) = step.Hour;
        KeepStepDate(Data, k, step.Date);
    }
    steps.ExpectEnd();
}

void ReadCPMSection(ProgramData& Data, std::istream& cm, const std::string& path) {
    const std::string text = Text(cm);
    NumberScanner section(text, path);
    ReadCPMSection(Data, section);
}

void ReadCPMSteps(ProgramData& Data, std::istream& csp, const std::string& path) {
    const std::string text = Text(csp);
    NumberScanner steps(text, path);
    ReadCPMSteps(Data, steps);
}

}  // namespace

void ReadCPMData(ProgramData& Data, std::istream& cm, std::istream& csp, const std::string& cmPath,
                 const std::string& cspPath) {
    // The section has to come first: it sets CPMeshStepCount, against which the step window is
    // checked.
    ReadCPMSection(Data, cm, cmPath);
    ReadCPMSteps(Data, csp, cspPath);
}

bool ReadCPMData(ProgramData& Data, Platform& platform) {
    // Stays empty even after a successful read, because this model comes from a section and not
    // from the thermal deck; ModelFromProjectDeck then answers false.
    Data.ModelDeck.clear();
    return RunWithRunTimeErrorTrap(platform, [&] {
        const std::string cmPath = Data.ProjectBase + ".cm", cspPath = Data.ProjectBase + ".csp";
        std::ifstream cm = OpenInput(cmPath);
        BusyCursor busy(platform);
        ReadCPMSection(Data, cm, cmPath);
        cm.close();
        std::ifstream csp = OpenInput(cspPath);
        ReadCPMSteps(Data, csp, cspPath);
    });
}

// Hashes the two counts, the coordinates, the corners and the lift numbers in a fixed order.
// Materials, temperatures and steps are left out, so changing them does not change the signature.
// It works on the bytes in memory: 0.0 and -0.0 compare equal as numbers but give different
// signatures.
std::uint64_t MeshSignature(const ProgramData& Data) {
    // FNV-1a over the values as stored.
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](const void* p, std::size_t n) {
        const auto* bytes = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) {
            // FNV-1a mixes the byte in before multiplying; swapping the two steps would give
            // another hash.
            hash ^= bytes[i];
            hash *= 1099511628211ull;
        }
    };
    mix(&Data.NodeCount, sizeof Data.NodeCount);
    mix(&Data.ElementCount, sizeof Data.ElementCount);
    for (int n = 1; n <= Data.NodeCount; ++n) {
        mix(&Data.NodeX(n), sizeof(double));
        mix(&Data.NodeY(n), sizeof(double));
    }
    for (int e = 1; e <= Data.ElementCount; ++e) {
        for (int k = 1; k <= 4; ++k) mix(&Data.ElementNode(e, k), sizeof(int));
        mix(&Data.ElementLift(e), sizeof(int));
    }
    return hash;
}

bool ModelFromProjectDeck(const ProgramData& Data) {
    // The name is compared first, which avoids hashing the mesh when the project has been renamed
    // or no deck is loaded.
    if (Data.ProjectBase.empty() || Data.ModelDeck != Data.ProjectBase + ".dat") return false;
    try {
        return MeshSignature(Data) == Data.ModelDeckSignature;
    } catch (const RunTimeError&) {
        // A run-time error while hashing, such as counts reaching beyond the arrays, means the
        // mesh cannot be matched, so the answer is no instead of an error for the caller.
        return false;
    }
}
