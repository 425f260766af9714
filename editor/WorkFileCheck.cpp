#include "WorkFileCheck.h"

#include "HeatTransferBoundary.h"
#include "ModelWorkFiles.h"
#include "WorkFileRows.h"
#include "platform/Files.h"
#include "platform/RunTime.h"
#include "project/MeshReaders.h"
#include "project/ProgramData.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

const char* const kTitle = "ファイルエラ－";
const char* const kCannotSave = "温度解析デ－タを保存できません。";
const char* const kMissing = "がありません。";
const char* const kDoesNotFit = "の行数か内容が今のメッシュと合いません。";
const char* const kUnreadable = "を読めません。";

// The input of the main menu that writes each file again.
const char* const kMeshInput = "メッシュ作成";
const char* const kInitialTempInput = "初期温度・温度固定境界";
const char* const kLiftInput = "打設リフト";
const char* const kMaterialInput = "材料特性値";
const char* const kStepInput = "解析ステップ";
const char* const kBoundaryInput = "熱伝達境界";

// ".wk4": the lift count, that many placing dates and the end date, then one
// lift per element.
bool LiftDateFileFits(std::istream& in, int elementCount) {
    const std::vector<CommaRow> rows = ReadCommaRows(in, 0);
    int liftCount = 0;
    if (rows.empty() || !WholeField(rows[0][0], 0, 32767, liftCount)) return false;
    return static_cast<int>(rows.size()) == 1 + (liftCount + 1) + elementCount;
}

class Report {
public:
    // fieldsOnly: only fields that hold no number of their kind are noted.
    Report(const ProgramData& Data, bool fieldsOnly) : base_(Data.ProjectBase), fieldsOnly_(fieldsOnly) {}

    // Opens the file and asks read whether it fits; notes it when it is
    // missing or does not.  Returns whether it fits.
    template <typename Read>
    bool Check(const char* extension, const char* input, const char* misfit, Read read) {
        const std::string path = base_ + extension;
        if (!FileExists(path)) {
            if (!fieldsOnly_) Note(path, kMissing, input);
            return false;
        }
        bool fits = false;
        WorkFileFault fault;
        try {
            std::ifstream in = OpenInput(path);
            fits = read(in, fault);
        } catch (const RunTimeError&) {
        }
        if (!fits && fault.Line > 0)
            Note(path, FieldMisfit(fault).c_str(), input);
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
    // A field a spreadsheet or a hand left as no number of its kind: the
    // file is not read on, whatever the rest of it holds.
    static std::string FieldMisfit(const WorkFileFault& fault) {
        return "の " + std::to_string(fault.Line) + " 行目「" + fault.Field + "」が「" + fault.Text + "」です。" +
               fault.Kind + "でなければなりません。";
    }

    void Note(const std::string& path, const char* what, const char* input) {
        lines_ += '\r';
        lines_ += std::filesystem::path(path).filename().string();
        lines_ += ' ';
        lines_ += what;
        lines_ += "「";
        lines_ += input;
        lines_ += "」を入力し直してください。";
    }

    std::string base_;
    bool fieldsOnly_;
    std::string lines_;
};

void CheckWorkFiles(const ProgramData& Data, bool fieldsOnly) {
    ProgramData mesh;
    mesh.MaxNode = Data.MaxNode;
    mesh.MaxElement = Data.MaxElement;
    mesh.MaxLift = Data.MaxLift;
    mesh.MaxStep = Data.MaxStep;
    mesh.ProjectBase = Data.ProjectBase;

    Report report(Data, fieldsOnly);
    const bool meshRead = report.Check(".wme", kMeshInput, kUnreadable, [&](std::istream& in, WorkFileFault&) {
        ReadMesh(mesh, in);
        return mesh.NodeCount > 0 && mesh.ElementCount > 0;
    });
    if (!meshRead) {
        if (!fieldsOnly) report.Throw();
        return;
    }

    const auto fits = [&](const char* extension, const char* input, auto read) {
        return report.Check(extension, input, kDoesNotFit, read);
    };
    const auto reads = [&](auto read) {
        return [&, read](std::istream& in, WorkFileFault& fault) { return read(in, mesh, &fault); };
    };
    fits(".ini", kInitialTempInput, reads(ReadInitialTempFile));
    const bool liftsRead = fits(".lf1", kLiftInput, reads(ReadElementLiftFile));
    if (liftsRead) fits(".lf2", kLiftInput, reads(ReadLiftTableFile));
    fits(".wk6", kLiftInput, reads(ReadHeatSourceFlagFile));
    fits(".mat", kMaterialInput, reads(ReadThermalMaterialFile));
    fits(".wk4", kStepInput, [&](std::istream& in, WorkFileFault&) { return LiftDateFileFits(in, mesh.ElementCount); });
    // The edges of a lift can be judged only against the lifts of ".lf1".
    if (liftsRead) fits(".wk7", kBoundaryInput, reads(ReadHeatTransferBoundaryFile));
    if (fieldsOnly) report.Throw();
    report.Throw("\r（メッシュ：節点 " + std::to_string(mesh.NodeCount) + "、要素 " +
                 std::to_string(mesh.ElementCount) + "）");
}

}  // namespace

void CheckWorkFileFields(const ProgramData& Data) { CheckWorkFiles(Data, true); }

void CheckWorkFilesAgainstMesh(const ProgramData& Data) { CheckWorkFiles(Data, false); }
