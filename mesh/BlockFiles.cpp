#include "BlockFiles.h"

#include "platform/Files.h"
#include "platform/RunTime.h"
#include "platform/TextIO.h"
#include "project/ProgramData.h"

#include <filesystem>
#include <sstream>
#include <string>

namespace {

constexpr int kMaxCount = 32767;  // counts are kept as 16-bit numbers in the files

// A whole number from 0 to capacity, or error 6 as a 16-bit variable would
// raise.  The block count is held to what the generator takes, since every
// block array is sized by it.
int ReadCount(FreeFormatReader& reader, int capacity = kMaxCount) {
    const double v = reader.Number();
    if (!(v >= -0.5 && v < capacity + 0.5)) throw RunTimeError(Err::Overflow);
    return RoundToInt(v);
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
    FreeFormatReader reader(in);
    reader.SetStrict(true);
    try {
        Data.BlockCount = ReadCount(reader, Data.MaxBlock);
    } catch (const RunTimeError&) {
    }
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

void ReadBlockCornerFile(std::istream& in, ProgramData& Data) {
    Data.BlockCorner.ReDim(Data.BlockCount, 4, 2);
    FreeFormatReader reader(in);
    reader.SetStrict(true);
    try {
        // Corners written for another number of blocks belong to another model.
        if (reader.Number() != Data.BlockCount) return;
        for (int b = 1; b <= Data.BlockCount; ++b)
            for (int k = 1; k <= 4; ++k)
                for (int d = 1; d <= 2; ++d) Data.BlockCorner(b, k, d) = reader.Number();
    } catch (const RunTimeError&) {
    }
}

void ReadBlockCornersWithCount(std::istream& in, ProgramData& Data) {
    FreeFormatReader reader(in);
    Data.BlockCount = ReadCount(reader, Data.MaxBlock);
    Data.BlockCorner.ReDim(Data.BlockCount, 4, 2);
    for (int b = 1; b <= Data.BlockCount; ++b)
        for (int k = 1; k <= 4; ++k)
            for (int d = 1; d <= 2; ++d) Data.BlockCorner(b, k, d) = reader.Number();
}

void SaveBlockCornerFile(const ProgramData& Data) { SaveWorkFile(Data, ".wk2", WriteBlockCornerFile); }

void LoadBlockCornerFile(ProgramData& Data) { LoadWorkFile(Data, ".wk2", ReadBlockCornerFile); }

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
    FreeFormatReader reader(in);
    reader.SetStrict(true);
    try {
        reader.Number();  // the block count it was written for
        for (int b = 1; b <= Data.BlockCount; ++b)
            for (int d = 1; d <= 2; ++d) {
                const int n = ReadCount(reader);
                if (n + 1 > DivisionListUpper) return;
                Data.DivCount(b, d) = n;
                for (int i = 1; i <= n + 1; ++i) {
                    Data.DivLower(b, i, d) = reader.Number();
                    Data.DivUpper(b, i, d) = reader.Number();
                }
            }
    } catch (const RunTimeError&) {
    }
}

void SaveBlockDivisionFile(const ProgramData& Data) { SaveWorkFile(Data, ".wk3", WriteBlockDivisionFile); }

void LoadBlockDivisionFile(ProgramData& Data) { LoadWorkFile(Data, ".wk3", ReadBlockDivisionFile); }

std::string BlockFileFaults(const ProgramData& Data) {
    std::string faults;
    if (Data.ProjectBase.empty()) return faults;
    for (const char* extension : {".wk1", ".wk2", ".wk3"}) {
        const std::string path = Data.ProjectBase + extension;
        if (!FileExists(path)) continue;
        try {
            std::ifstream in = OpenInput(path);
            FreeFormatReader reader(in);
            reader.SetStrict(true);
            while (!reader.AtEnd()) reader.Number();
        } catch (const RunTimeError& e) {
            if (e.Number() != Err::TypeMismatch) continue;
            if (!faults.empty()) faults += '\r';
            faults += std::filesystem::path(path).filename().string() + " の " + e.Description() + "。";
        }
    }
    return faults;
}
