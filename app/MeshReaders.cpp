#include "MeshReaders.h"

#include "ProgramData.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "platform/RunTime.h"
#include "platform/TextIO.h"

namespace {

// Counts are 16-bit numbers: a larger one is an overflow, as it always was,
// and never asks for arrays of absurd size.  A negative one cannot size an array.
int ReadCount(FreeFormatReader& reader) {
    const int n = reader.Int();
    if (n > 32767) throw RunTimeError(Err::Overflow);
    if (n < 0) throw RunTimeError(Err::SubscriptOutOfRange);
    return n;
}

}  // namespace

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

void ReadMesh(ProgramData& Data, Platform& platform) {
    try {
        std::ifstream in = OpenInput(Data.MeshFile);
        ReadMesh(Data, in);
    } catch (const RunTimeError& e) {
        platform.MsgBox(RunTimeErrorText(e.Number(), e.Description()), MsgIcon::Exclamation);
    }
}
