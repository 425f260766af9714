#include "BlockFiles.h"

#include "platform/Files.h"
#include "platform/RunTime.h"
#include "platform/TextIO.h"
#include "project/ProgramData.h"
#include "project/Quantities.h"
#include "project/WorkFileRows.h"

#include <filesystem>
#include <sstream>
#include <string>

namespace {

const char* const kCornerLetters[] = {"A", "B", "C", "D"};
// The edges division points lie on: x on A-B (DivLower) and D-C (DivUpper),
// y on A-D and B-C.
const char* const kDivisionEdges[2][2] = {{"A-B", "D-C"}, {"A-D", "B-C"}};

std::string BlockField(int b, const std::string& what) { return "ブロック" + std::to_string(b) + " の" + what; }

int ReadBlockCount(WorkFileItems& items, const ProgramData& Data) { return items.Whole("ブロック数", 0, Data.MaxBlock); }

// ".wk2" after its count: the corners of `blocks` blocks into BlockCorner,
// each stored as it is read, then nothing.
void ReadCorners(WorkFileItems& items, ProgramData& Data, int blocks) {
    for (int b = 1; b <= blocks; ++b)
        for (int k = 1; k <= 4; ++k)
            for (int d = 1; d <= 2; ++d)
                Data.BlockCorner(b, k, d) = items.NumberIn(
                    BlockField(b, std::string("コーナー") + kCornerLetters[k - 1] + " の " + (d == 1 ? "x" : "y") + " 座標"),
                    quantity::Coordinate);
    items.ExpectEnd("最後のコーナーの後");
}

// ".wk3" after its count: per block of `blocks`, x then y, the division
// count and its points, each stored as it is read, then nothing.
void ReadDivisions(WorkFileItems& items, ProgramData& Data, int blocks) {
    for (int b = 1; b <= blocks; ++b)
        for (int d = 1; d <= 2; ++d) {
            const std::string direction = d == 1 ? " x 方向の" : " y 方向の";
            // 0 for a direction not divided yet.
            const int n = items.Whole(BlockField(b, direction + "分割数"), 0, quantity::MostDivisions);
            Data.DivCount(b, d) = n;
            for (int i = 1; i <= n + 1; ++i) {
                const std::string point = direction + "分割点" + std::to_string(i) + "（";
                Data.DivLower(b, i, d) =
                    items.NumberIn(BlockField(b, point + kDivisionEdges[d - 1][0] + " 辺）"), quantity::Coordinate);
                Data.DivUpper(b, i, d) =
                    items.NumberIn(BlockField(b, point + kDivisionEdges[d - 1][1] + " 辺）"), quantity::Coordinate);
            }
        }
    items.ExpectEnd("最後の分割点の後");
}

// A load goes as far as the file reads: what came before a fault is kept.
template <typename Read>
void AsFarAsItReads(Read read) {
    try {
        read();
    } catch (const WorkFileError&) {
    } catch (const RunTimeError&) {
    }
}

template <typename Writer>
void SaveWorkFile(const ProgramData& Data, const char* extension, Writer write) {
    if (Data.ProjectBase.empty()) throw RunTimeError(Err::BadFileName);
    StagedFiles files;
    write(files.Open(Data.ProjectBase + extension), Data);
    files.Commit();
}

// A file that is missing or cannot be opened reads as an empty one.
template <typename Reader>
void LoadWorkFile(ProgramData& Data, const char* extension, Reader read) {
    std::ifstream file;
    if (!Data.ProjectBase.empty()) {
        try {
            file = OpenInput(Data.ProjectBase + extension);
        } catch (const RunTimeError&) {
        }
    }
    if (file.is_open()) {
        read(file, Data);
    } else {
        std::istringstream none;
        read(none, Data);
    }
}

}  // namespace

// ---- ".wk1" ----------------------------------------------------------------

void WriteBlockCountFile(std::ostream& out, const ProgramData& Data) { WriteLine(out, PrintLine().Num(Data.BlockCount)); }

void ReadBlockCountFile(std::istream& in, ProgramData& Data) {
    AsFarAsItReads([&] {
        WorkFileItems items(in);
        Data.BlockCount = ReadBlockCount(items, Data);
        items.ExpectEnd("ブロック数の後");
    });
}

void SaveBlockCountFile(const ProgramData& Data) { SaveWorkFile(Data, ".wk1", WriteBlockCountFile); }

void LoadBlockCountFile(ProgramData& Data) { LoadWorkFile(Data, ".wk1", ReadBlockCountFile); }

// ---- ".wk2" ----------------------------------------------------------------

void WriteBlockCornerFile(std::ostream& out, const ProgramData& Data) {
    WriteLine(out, PrintLine().Num(Data.BlockCount));
    for (int b = 1; b <= Data.BlockCount; ++b)
        for (int k = 1; k <= 4; ++k)
            WriteLine(out, PrintLine().Num(Data.BlockCorner(b, k, 1)).Zone().Num(Data.BlockCorner(b, k, 2)));
}

bool ReadBlockCornerFile(std::istream& in, ProgramData& Data) {
    Data.BlockCorner.ReDim(Data.BlockCount, 4, 2);
    bool matches = false;
    AsFarAsItReads([&] {
        WorkFileItems items(in);
        // Corners written for another number of blocks belong to another model.
        matches = ReadBlockCount(items, Data) == Data.BlockCount;
        if (matches) ReadCorners(items, Data, Data.BlockCount);
    });
    return matches;
}

void ReadBlockCornersWithCount(std::istream& in, ProgramData& Data) {
    WorkFileItems items(in);
    Data.BlockCount = ReadBlockCount(items, Data);
    Data.BlockCorner.ReDim(Data.BlockCount, 4, 2);
    ReadCorners(items, Data, Data.BlockCount);
}

void SaveBlockCornerFile(const ProgramData& Data) { SaveWorkFile(Data, ".wk2", WriteBlockCornerFile); }

bool LoadBlockCornerFile(ProgramData& Data) {
    bool matches = false;
    LoadWorkFile(Data, ".wk2", [&](std::istream& in, ProgramData& data) { matches = ReadBlockCornerFile(in, data); });
    return matches;
}

// ---- ".wk3" ----------------------------------------------------------------

void WriteBlockDivisionFile(std::ostream& out, const ProgramData& Data) {
    WriteLine(out, PrintLine().Num(Data.BlockCount));
    for (int b = 1; b <= Data.BlockCount; ++b)
        for (int d = 1; d <= 2; ++d) {
            const int n = Data.DivCount(b, d);
            WriteLine(out, PrintLine().Num(n));
            for (int i = 1; i <= n + 1; ++i) {
                WriteLine(out, PrintLine().Num(Data.DivLower(b, i, d)));
                WriteLine(out, PrintLine().Num(Data.DivUpper(b, i, d)));
            }
        }
}

void ReadBlockDivisionFile(std::istream& in, ProgramData& Data) {
    Data.DivCount.ReDim(Data.BlockCount, 2);
    Data.DivLower.ReDim(Data.BlockCount, DivisionListUpper, 2);
    Data.DivUpper.ReDim(Data.BlockCount, DivisionListUpper, 2);
    AsFarAsItReads([&] {
        WorkFileItems items(in);
        ReadBlockCount(items, Data);  // the block count it was written for
        ReadDivisions(items, Data, Data.BlockCount);
    });
}

void SaveBlockDivisionFile(const ProgramData& Data) { SaveWorkFile(Data, ".wk3", WriteBlockDivisionFile); }

void LoadBlockDivisionFile(ProgramData& Data) { LoadWorkFile(Data, ".wk3", ReadBlockDivisionFile); }

std::string BlockFileFaults(const ProgramData& Data) {
    std::string faults;
    if (Data.ProjectBase.empty()) return faults;
    // Each file whole by its own count, as its one reader reads it.
    const auto reads = [&](std::istream& in, std::string_view extension) {
        ProgramData scratch;
        scratch.MaxBlock = Data.MaxBlock;
        WorkFileItems items(in);
        const int blocks = ReadBlockCount(items, scratch);
        if (extension == ".wk1") {
            items.ExpectEnd("ブロック数の後");
        } else if (extension == ".wk2") {
            scratch.BlockCorner.ReDim(blocks, 4, 2);
            ReadCorners(items, scratch, blocks);
        } else {
            scratch.DivCount.ReDim(blocks, 2);
            scratch.DivLower.ReDim(blocks, DivisionListUpper, 2);
            scratch.DivUpper.ReDim(blocks, DivisionListUpper, 2);
            ReadDivisions(items, scratch, blocks);
        }
    };
    for (const char* extension : {".wk1", ".wk2", ".wk3"}) {
        const std::string path = Data.ProjectBase + extension;
        if (!FileExists(path)) continue;
        try {
            std::ifstream in = OpenInput(path);
            reads(in, extension);
        } catch (const WorkFileError& e) {
            if (!faults.empty()) faults += '\r';
            faults += FieldFaultText(path, e.Fault());
        } catch (const RunTimeError&) {
            // A file that ends early is read as far as it goes.
        }
    }
    return faults;
}
