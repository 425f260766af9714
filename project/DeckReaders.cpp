#include "DeckReaders.h"

#include "MeshReaders.h"
#include "ProgramData.h"
#include "platform/ErrorTraps.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "platform/RunTime.h"
#include "platform/TextIO.h"

#include <string>

namespace {

ModelStage ReadThermalStage(FreeFormatReader& in, ProgramData& Data, int lift) {
    ModelStage size;
    size.NodeCount = ReadCount(in);
    size.ElementCount = ReadCount(in);
    Data.NodesPerElement = in.Int();
    Data.DofPerNode = in.Int();
    Data.GaussPerDirection = in.Int();
    Data.GaussPerElement = in.Int();
    Data.DimensionCount = in.Int();
    for (int k = 1; k <= 3; ++k) Data.DatCount(k) = ReadCount(in);

    for (int n = 1; n <= size.NodeCount; ++n) {
        in.Number();
        Data.NodeX(n) = in.Number();
        Data.NodeY(n) = in.Number();
    }
    for (int e = 1; e <= size.ElementCount; ++e) {
        in.Number();
        for (int k = 1; k <= Data.NodesPerElement; ++k) Data.ElementNode(e, k) = in.Int();
        Data.ElementLift(e) = in.Int();
        for (int k = 1; k <= Data.MaterialPropCount; ++k) Data.ElementMaterial(e, k) = in.Number();
    }
    for (int j = 1; j <= Data.DatCount(1); ++j) {  // fixed temperatures: node, temperature
        in.Number();
        in.Number();
    }
    for (int j = 1; j <= Data.DatCount(2); ++j) in.Number();  // heat-generating elements
    Data.HeatTransEdgeCount(lift) = Data.DatCount(3);
    for (int j = 1; j <= Data.DatCount(3); ++j) {
        for (int k = 1; k <= 5; ++k) Data.HeatTransEdge(lift, j, k) = in.Int();
        for (int k = 1; k <= 3; ++k) Data.HeatTransCoef(lift, j, k) = in.Number();
    }
    for (int n = 1; n <= size.NodeCount; ++n) Data.NodeInitialTemp(n) = in.Number();
    return size;
}

void ReadStepDate(FreeFormatReader& in, ProgramData& Data, int s) {
    // The hour is printed as a whole hour with two zero decimals ("07.00").
    for (int k = 1; k <= 4; ++k) Data.StepDateParts(s, k) = in.Int();
}

const char* const kScheduleMismatch =
    "温度解析デ－タ(.dat)とステップデ－タ(.stp)が対応していません。\r"
    "温度解析デ－タを保存しなおしてください。";

}  // namespace

void ReadTempData(ProgramData& Data, std::istream& dat, std::istream& stp, const std::string& datPath,
                  const std::string& stpPath) {
    Array<int> stageSize;  // (lift, 1 nodes / 2 elements) as the deck has them
    ModelStage last;
    const int deckLifts = ReadingFile(datPath, [&] {
        FreeFormatReader deck(dat);
        Data.LiftCount = ReadCount(deck);
        // The deck writer saves a model only with its lifts: a deck without
        // one is damaged, not an empty model.
        if (Data.LiftCount < 1) throw RunTimeError(Err::SubscriptOutOfRange);
        Data.DatCount.ReDim(3);
        stageSize.ReDim(Data.LiftCount, 2);
        for (int s = 1; s <= Data.LiftCount; ++s) {
            last = ReadThermalStage(deck, Data, s);
            stageSize(s, 1) = last.NodeCount;
            stageSize(s, 2) = last.ElementCount;
        }
        return Data.LiftCount;
    });

    ReadingFile(stpPath, [&] {
        FreeFormatReader schedule(stp);
        Data.LiftCount = ReadCount(schedule);
        Data.StepCount = ReadCount(schedule);
        schedule.Number();  // largest stage node count
        schedule.Number();  // largest stage element count
        for (int l = 1; l <= Data.LiftCount; ++l)
            for (int k = 1; k <= 3; ++k) Data.LiftTable(l, k) = schedule.Int();
        for (int s = 0; s <= Data.StepCount; ++s) {
            schedule.Number();  // step index
            Data.StepHour(s) = schedule.Number();
            ReadStepDate(schedule, Data, s);
            Data.AmbientTemp(s) = schedule.Number();
            for (int l = 1; l <= Data.LiftCount; ++l) schedule.Number();  // temperature rise
        }
    });

    // Every later stage of the program takes the stage sizes from one file
    // and the steps from the other, so they must come from one save.
    if (Data.LiftCount != deckLifts) throw UserMessageError(kScheduleMismatch);
    for (int l = 1; l <= deckLifts; ++l)
        if (Data.LiftTable(l, 2) != stageSize(l, 1) || Data.LiftTable(l, 3) != stageSize(l, 2))
            throw UserMessageError(kScheduleMismatch);

    Data.NodeCount = last.NodeCount;
    Data.ElementCount = last.ElementCount;
}

bool ReadTempData(ProgramData& Data, Platform& platform) {
    Data.ProjectFile = Data.ProjectBase + ".dat";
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
        Data.ModelDeckSignature = MeshSignature(Data);
    }
    return read;
}

namespace {

void ReadCPMSection(ProgramData& Data, std::istream& cm) {
    FreeFormatReader section(cm);
    Data.LiftCount = ReadCount(section);
    // The cut-out writes a section only with its lifts.
    if (Data.LiftCount < 1) throw RunTimeError(Err::SubscriptOutOfRange);
    Data.CPMeshStepCount = ReadCount(section);
    Data.CPMLiftValue.ReDim(Data.LiftCount);
    for (int l = 1; l <= Data.LiftCount; ++l) Data.CPMLiftValue(l) = section.Int();
    Data.NodeCount = ReadCount(section);
    Data.ElementCount = ReadCount(section);
    for (int n = 1; n <= Data.NodeCount; ++n) {
        section.Number();
        Data.NodeX(n) = section.Number();
        Data.NodeY(n) = section.Number();
    }
    for (int e = 1; e <= Data.ElementCount; ++e) {
        section.Number();
        for (int k = 1; k <= 4; ++k) Data.ElementNode(e, k) = section.Int();
        Data.ElementLift(e) = section.Int();
    }
}

void ReadCPMSteps(ProgramData& Data, std::istream& csp) {
    FreeFormatReader steps(csp);
    steps.Number();  // step count
    for (int k = 0; k <= Data.CPMeshStepCount; ++k) {
        steps.Number();  // step index
        Data.StepHour(k) = steps.Number();
        ReadStepDate(steps, Data, k);
    }
}

}  // namespace

void ReadCPMData(ProgramData& Data, std::istream& cm, std::istream& csp) {
    ReadCPMSection(Data, cm);
    ReadCPMSteps(Data, csp);
}

bool ReadCPMData(ProgramData& Data, Platform& platform) {
    Data.ModelDeck.clear();
    return RunWithRunTimeErrorTrap(platform, [&] {
        const std::string cmPath = Data.ProjectBase + ".cm", cspPath = Data.ProjectBase + ".csp";
        std::ifstream cm = OpenInput(cmPath);
        BusyCursor busy(platform);
        ReadingFile(cmPath, [&] { ReadCPMSection(Data, cm); });
        cm.close();
        std::ifstream csp = OpenInput(cspPath);
        ReadingFile(cspPath, [&] { ReadCPMSteps(Data, csp); });
    });
}

std::uint64_t MeshSignature(const ProgramData& Data) {
    // FNV-1a over the values as stored.
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](const void* p, std::size_t n) {
        const auto* bytes = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) {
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
    if (Data.ProjectBase.empty() || Data.ModelDeck != Data.ProjectBase + ".dat") return false;
    try {
        return MeshSignature(Data) == Data.ModelDeckSignature;
    } catch (const RunTimeError&) {
        return false;
    }
}
