#include "MeshReaders.h"

#include "ProgramData.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "platform/RunTime.h"
#include "platform/TextIO.h"

#include <string>

namespace {

// The lift table's reader goes on past whatever does not read: a short or
// damaged table leaves zeros where its values are missing.
template <typename Statement>
void SkipOnError(Statement statement) {
    try {
        statement();
    } catch (const RunTimeError&) {
    }
}

}  // namespace

// Counts are 16-bit numbers: a larger one is an overflow, as it always was,
// and never asks for arrays of absurd size.  A negative one cannot size an array.
int ReadCount(FreeFormatReader& reader) {
    const int n = reader.Int();
    if (n > 32767) throw RunTimeError(Err::Overflow);
    if (n < 0) throw RunTimeError(Err::SubscriptOutOfRange);
    return n;
}

std::vector<std::string_view> CommaFields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t comma = line.find(',');
        fields.push_back(line.substr(0, comma));
        if (comma == std::string_view::npos) return fields;
        line.remove_prefix(comma + 1);
    }
}

void ReadMesh(ProgramData& Data, std::istream& in) {
    FreeFormatReader reader(in);
    Data.NodeCount = ReadCount(reader);
    Data.ElementCount = ReadCount(reader);
    Data.NodeX.ReDim(Data.NodeCount);
    Data.NodeY.ReDim(Data.NodeCount);
    Data.ElementNode.ReDim(Data.ElementCount, 4);
    Data.ElementLift.ReDim(Data.ElementCount);
    Data.ElementMaterial.ReDim(Data.ElementCount, 4);
    Data.LiftData.ReDim(Data.MaxLift, 7);
    for (int n = 1; n <= Data.NodeCount; ++n) {
        reader.Number();
        Data.NodeX(n) = reader.Number();
        Data.NodeY(n) = reader.Number();
    }
    for (int e = 1; e <= Data.ElementCount; ++e) {
        reader.Number();
        for (int k = 1; k <= 4; ++k) Data.ElementNode(e, k) = reader.Int();
    }
}

bool ReadMesh(ProgramData& Data, Platform& platform) {
    try {
        ReadingFile(Data.MeshFile, [&] {
            std::ifstream in = OpenInput(Data.MeshFile);
            ReadMesh(Data, in);
        });
        return true;
    } catch (const RunTimeError& e) {
        platform.MsgBox(RunTimeErrorText(e), MsgIcon::Exclamation);
        return false;
    }
}

void ReadLiftTable(ProgramData& Data, int& flag, std::istream& liftDateFile, std::istream& liftTableFile) {
    flag = 0;
    SkipOnError([&] {
        FreeFormatReader dates(liftDateFile);
        Data.LiftCount = ReadCount(dates);
    });
    Data.LiftData.ReDim(Data.LiftCount, 7);
    FreeFormatReader table(liftTableFile);
    SkipOnError([&] { table.Line(); });
    for (int i = 1; i <= Data.LiftCount; ++i) {
        std::string line;
        SkipOnError([&] { line = table.Line(); });
        const std::vector<std::string_view> fields = CommaFields(line);
        // Field 0 is the lift number, which is not used: line i is lift i.
        for (std::size_t j = 1; j < fields.size() && j <= 7; ++j)
            SkipOnError([&] { Data.LiftData(i, static_cast<int>(j)) = LeadingNumber(fields[j]); });
        if (Data.LiftData(i, 4) == 999) flag = 1;
    }
}

void ReadLiftTable(ProgramData& Data, int& flag) {
    // A file that is missing or cannot be opened reads as empty: a stream
    // that is not open fails at its first read.
    std::ifstream liftDates, liftTable;
    if (!Data.ProjectBase.empty()) {
        SkipOnError([&] { liftDates = OpenInput(Data.ProjectBase + ".wk4"); });
        SkipOnError([&] { liftTable = OpenInput(Data.ProjectBase + ".lf2"); });
    }
    ReadLiftTable(Data, flag, liftDates, liftTable);
}
