#include "WorkFileCheck.h"

#include "HeatTransferBoundary.h"
#include "ModelWorkFiles.h"
#include "platform/Files.h"
#include "platform/RunTime.h"
#include "project/MeshReaders.h"
#include "project/ProgramData.h"
#include "project/WorkFileRows.h"
#include "schedule/AmbientTemp.h"
#include "schedule/ScheduleFiles.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

const char* const kTitle = "ファイルエラ－";
const char* const kCannotSave = "温度解析デ－タを保存できません。";
const char* const kMissing = "がありません。";
const char* const kDoesNotFit = "の行数か内容が今のメッシュと合いません。";
const char* const kUnreadable = "を読めません。";

// A check of a file: true when it reads (and fits), the fault noted otherwise.
using Check = std::function<bool(std::istream&, WorkFileFault&)>;

// The reading of a file by its one reader, whatever the mesh, as a check.
template <typename Read>
Check Reads(Read read) {
    return [read](std::istream& in, WorkFileFault& fault) {
        return FaultNoted(&fault, [&] {
            read(in);
            return true;
        });
    };
}

class Report {
public:
    // fieldsOnly: only fields that hold no value of their kind are noted.
    Report(const ProgramData& Data, bool fieldsOnly) : base_(Data.ProjectBase), fieldsOnly_(fieldsOnly) {}

    // Opens the file and asks the check whether it reads; notes it when it
    // is missing or does not.  Returns whether it reads.
    bool Check(const char* extension, const char* misfit, const ::Check& check) {
        const std::string path = base_ + extension;
        const std::string input(WorkFileInput(extension));
        if (!FileExists(path)) {
            if (!fieldsOnly_) Note(path, kMissing, input);
            return false;
        }
        bool fits = false;
        WorkFileFault fault;
        try {
            std::ifstream in = OpenInput(path);
            fits = check(in, fault);
        } catch (const RunTimeError&) {
        }
        if (!fits && fault.Line > 0)
            Note(FieldFaultText(path, fault), input);
        else if (!fits && !fieldsOnly_)
            Note(path, misfit, input);
        return fits;
    }

    // Raises the message when a file was noted; meshLine tells the mesh the
    // files were compared with.
    void Throw(const std::string& meshLine = {}) const {
        if (!lines_.empty()) throw UserMessageError(kCannotSave + meshLine + lines_, kTitle, MsgIcon::Exclamation);
    }

private:
    void Note(const std::string& path, const char* what, const std::string& input) {
        Note(std::filesystem::path(path).filename().string() + " " + what, input);
    }
    void Note(const std::string& what, const std::string& input) {
        lines_ += '\r';
        lines_ += what;
        lines_ += "「";
        lines_ += input;
        lines_ += "」を入力し直してください。";
    }

    std::string base_;
    bool fieldsOnly_;
    std::string lines_;
};

// The one reader of each file, read into `into` against the mesh and lifts
// it holds: true when the file reads and fits them.
struct FittedReader {
    const char* Extension;
    bool (*Read)(std::istream&, ProgramData&, WorkFileFault*);
};
constexpr FittedReader kFittedReaders[] = {
    {".ini", ReadInitialTempFile},      {".lf1", ReadElementLiftFile},     {".lf2", ReadLiftTableFile},
    {".wk6", ReadHeatSourceFlagFile},   {".mat", ReadThermalMaterialFile}, {".wk7", ReadHeatTransferBoundaryFile},
    {".wk8", ReadAmbientTableFile},
};

::Check Fits(bool (*read)(std::istream&, ProgramData&, WorkFileFault*), ProgramData& into) {
    return [read, &into](std::istream& in, WorkFileFault& fault) { return read(in, into, &fault); };
}

bool (*FittedReaderOf(std::string_view extension))(std::istream&, ProgramData&, WorkFileFault*) {
    for (const FittedReader& reader : kFittedReaders)
        if (reader.Extension == extension) return reader.Read;
    return nullptr;
}

// The element lifts of ".lf1" into the mesh, when they fit it.
bool ElementLiftsRead(ProgramData& mesh) {
    try {
        std::ifstream in = OpenInput(mesh.ProjectBase + ".lf1");
        return ReadElementLiftFile(in, mesh);
    } catch (const RunTimeError&) {
        return false;
    }
}

void CheckWorkFiles(const ProgramData& Data, bool fieldsOnly) {
    ProgramData mesh;
    mesh.MaxNode = Data.MaxNode;
    mesh.MaxElement = Data.MaxElement;
    mesh.MaxLift = Data.MaxLift;
    mesh.MaxStep = Data.MaxStep;
    mesh.ProjectBase = Data.ProjectBase;

    Report report(Data, fieldsOnly);
    const bool meshRead = report.Check(".wme", kUnreadable, [&](std::istream& in, WorkFileFault& fault) {
        return FaultNoted(&fault, [&] {
            ReadMesh(mesh, in);
            return mesh.NodeCount > 0 && mesh.ElementCount > 0;
        });
    });
    if (fieldsOnly) {
        // Every file by its one reader, whatever the mesh: a field edited by
        // hand is named before any count is compared.
        const int maxLift = Data.MaxLift, maxStep = Data.MaxStep;
        report.Check(".ini", kDoesNotFit, Reads(ReadInitialTempRows));
        report.Check(".lf1", kDoesNotFit, Reads([maxLift](std::istream& in) { ReadElementLiftRows(in, maxLift); }));
        report.Check(".lf2", kDoesNotFit, Reads([maxLift](std::istream& in) { ReadLiftTableRows(in, maxLift); }));
        report.Check(".wk6", kDoesNotFit, Reads(ReadHeatSourceFlagRows));
        report.Check(".mat", kDoesNotFit, Reads(ReadThermalMaterialRows));
        report.Check(".wk4", kDoesNotFit, Reads([maxLift](std::istream& in) { ReadLiftDates(in, maxLift); }));
        report.Check(".wk5", kDoesNotFit, Reads([=](std::istream& in) { ReadStepTable(in, maxLift, maxStep); }));
        report.Check(".wk8", kDoesNotFit, Reads([maxStep](std::istream& in) { ReadAmbientTable(in, maxStep); }));
        // The edges of a lift are read only against the mesh and its lifts.
        if (meshRead && ElementLiftsRead(mesh)) report.Check(".wk7", kDoesNotFit, Fits(ReadHeatTransferBoundaryFile, mesh));
        report.Throw();
        return;
    }
    if (!meshRead) {
        report.Throw();
        return;
    }
    report.Check(".ini", kDoesNotFit, Fits(ReadInitialTempFile, mesh));
    const bool liftsRead = report.Check(".lf1", kDoesNotFit, Fits(ReadElementLiftFile, mesh));
    if (liftsRead) report.Check(".lf2", kDoesNotFit, Fits(ReadLiftTableFile, mesh));
    report.Check(".wk6", kDoesNotFit, Fits(ReadHeatSourceFlagFile, mesh));
    report.Check(".mat", kDoesNotFit, Fits(ReadThermalMaterialFile, mesh));
    report.Check(".wk4", kDoesNotFit, [&](std::istream& in, WorkFileFault& fault) {
        return FaultNoted(&fault, [&] {
            return static_cast<int>(ReadLiftDates(in, Data.MaxLift).ElementLift.size()) == mesh.ElementCount;
        });
    });
    // The edges of a lift can be judged only against the lifts of ".lf1".
    if (liftsRead) report.Check(".wk7", kDoesNotFit, Fits(ReadHeatTransferBoundaryFile, mesh));
    report.Throw("\r（メッシュ：節点 " + std::to_string(mesh.NodeCount) + "、要素 " +
                 std::to_string(mesh.ElementCount) + "）");
}

}  // namespace

void CheckWorkFileFields(const ProgramData& Data) { CheckWorkFiles(Data, true); }

void CheckWorkFilesAgainstMesh(const ProgramData& Data) { CheckWorkFiles(Data, false); }

std::string WorkFileFieldFault(const ProgramData& Data, std::string_view extension) {
    const std::string path = Data.ProjectBase + std::string(extension);
    if (!FileExists(path)) return {};
    ProgramData scratch = Data;
    WorkFileFault fault;
    try {
        std::ifstream in = OpenInput(path);
        if (extension == ".wk9") {
            FaultNoted(&fault, [&] {
                ReadEndDate(in);
                return true;
            });
        } else if (const auto read = FittedReaderOf(extension)) {
            read(in, scratch, &fault);
        }
    } catch (const RunTimeError&) {
        return {};
    }
    if (fault.Line == 0) return {};
    return FieldFaultText(path, fault);
}

std::string UnreadWorkFileText(const ProgramData& Data, std::span<const std::string_view> extensions) {
    std::string text = "次のファイルは今のメッシュに合わないため、読み込みませんでした。";
    for (std::string_view extension : extensions) text += "\r" + Data.ProjectBase + std::string(extension);
    // A file edited by hand is told where it stopped the reading.
    for (std::string_view extension : extensions)
        if (const std::string fault = WorkFileFieldFault(Data, extension); !fault.empty()) text += "\r" + fault;
    text += "\r\rこの入力は何も設定されていない状態から始まります。";
    text += "\r設定して「終了」を選ぶと、このファイルは書き換えられます。";
    return text;
}
