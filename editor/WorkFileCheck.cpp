#include "WorkFileCheck.h"

#include "HeatTransferBoundary.h"
#include "ModelWorkFiles.h"
#include "WorkFileRows.h"
#include "platform/DateTime.h"
#include "platform/Files.h"
#include "platform/TextIO.h"
#include "platform/RunTime.h"
#include "project/MeshReaders.h"
#include "project/ProgramData.h"

#include <algorithm>
#include <cmath>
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
const char* const kAmbientInput = "外気温";

// The element count the merged mesh names, 0 when it cannot be read.
int ElementCountOf(const std::string& base) {
    try {
        std::ifstream in = OpenInput(base + ".wme");
        FreeFormatReader reader(in);
        reader.Number();
        return ReadCount(reader);
    } catch (const RunTimeError&) {
        return 0;
    }
}

// ".wk4": the lift count, that many placing dates and the end date, then one
// lift per element.
bool LiftDateFileFits(std::istream& in, int elementCount) {
    const std::vector<CommaRow> rows = ReadCommaRows(in, 0);
    int liftCount = 0;
    if (rows.empty() || !WholeField(rows[0][0], 0, 32767, liftCount)) return false;
    return static_cast<int>(rows.size()) == 1 + (liftCount + 1) + elementCount;
}

// The items of a free-format work file, each one whole number of its kind,
// or a fault naming the first that is not.  A file that ends early reads as
// fitting here: its counts are judged by the checks that follow.
class Items {
public:
    Items(std::istream& in, WorkFileFault& fault) : reader_(in), fault_(fault) {}

    bool Number(const std::string& name, double& value) {
        const std::optional<double> item = reader_.WholeItem();
        if (!item) return Refused(name, kNumberKind);
        value = *item;
        return true;
    }
    bool Whole(const std::string& name, int lower, int upper, int& value) {
        const std::optional<double> item = reader_.WholeItem();
        if (!item || *item != std::floor(*item) || *item < lower || *item > upper)
            return Refused(name, WholeKind(lower, upper));
        value = static_cast<int>(*item);
        return true;
    }
    // A date item ("2024/04/01"), read as the schedule reads it.
    bool Date(const std::string& name) {
        const std::string text = reader_.Text();
        if (DateTime::Parse(text)) return true;
        fault_ = {reader_.ItemLine(), name, text, "日付（年/月/日）"};
        return false;
    }

private:
    bool Refused(const std::string& name, std::string kind) {
        fault_ = {reader_.ItemLine(), name, reader_.LastItem(), std::move(kind)};
        return false;
    }

    FreeFormatReader reader_;
    WorkFileFault& fault_;
};

// Runs the items' reading; reading past the end is left to the fit checks.
template <typename Read>
bool ItemsRead(std::istream& in, WorkFileFault& fault, Read read) {
    Items items(in, fault);
    try {
        return read(items);
    } catch (const RunTimeError&) {
        return fault.Line == 0;
    }
}

bool MeshItemsRead(std::istream& in, WorkFileFault& fault) {
    return ItemsRead(in, fault, [](Items& items) {
        int nodes = 0, elements = 0, number = 0;
        double value = 0;
        if (!items.Whole("節点数", 0, 32767, nodes) || !items.Whole("要素数", 0, 32767, elements)) return false;
        for (int n = 1; n <= nodes; ++n)
            if (!items.Whole("節点番号", n, n, number) || !items.Number("x 座標", value) ||
                !items.Number("y 座標", value))
                return false;
        for (int e = 1; e <= elements; ++e) {
            if (!items.Whole("要素番号", e, e, number)) return false;
            for (int k = 1; k <= 4; ++k)
                if (!items.Whole("第" + std::to_string(k) + "節点", 1, std::max(nodes, 1), number)) return false;
        }
        return true;
    });
}

bool LiftDateItemsRead(std::istream& in, WorkFileFault& fault, int elementCount, int maxLift) {
    return ItemsRead(in, fault, [&](Items& items) {
        int lifts = 0, lift = 0;
        if (!items.Whole("リフト数", 0, maxLift, lifts)) return false;
        for (int l = 1; l <= lifts + 1; ++l)
            if (!items.Date(l <= lifts ? "リフト" + std::to_string(l) + " の打設日" : "解析終了日")) return false;
        for (int e = 1; e <= elementCount; ++e)
            if (!items.Whole("要素" + std::to_string(e) + " のリフト", 0, lifts, lift)) return false;
        return true;
    });
}

bool StepTableItemsRead(std::istream& in, WorkFileFault& fault, int maxLift, int maxStep) {
    return ItemsRead(in, fault, [&](Items& items) {
        int lifts = 0, steps = 0, whole = 0;
        double hour = 0;
        if (!items.Whole("リフト数", 0, maxLift, lifts) || !items.Whole("ステップ数", 0, maxStep, steps)) return false;
        for (int l = 1; l <= lifts; ++l)
            if (!items.Whole("リフト" + std::to_string(l) + " の打設ステップ", 0, steps, whole) ||
                !items.Whole("リフト" + std::to_string(l) + " の節点数", 0, 32767, whole) ||
                !items.Whole("リフト" + std::to_string(l) + " の要素数", 0, 32767, whole))
                return false;
        for (int s = 0; s <= steps; ++s)
            if (!items.Number("ステップ" + std::to_string(s) + " の経過時間", hour)) return false;
        return true;
    });
}

bool AmbientItemsRead(std::istream& in, WorkFileFault& fault, int maxStep) {
    return ItemsRead(in, fault, [&](Items& items) {
        int steps = 0, number = 0;
        double temp = 0;
        if (!items.Whole("ステップ数", 0, maxStep, steps)) return false;
        for (int s = 0; s <= steps; ++s)
            if (!items.Whole("ステップ番号", s, s, number) || !items.Number("外気温", temp)) return false;
        return true;
    });
}

// A field a spreadsheet or a hand left as no number of its kind: the file
// is not read on, whatever the rest of it holds.
std::string FieldMisfit(const WorkFileFault& fault) {
    return "の " + std::to_string(fault.Line) + " 行目「" + fault.Field + "」が「" + fault.Text + "」です。" +
           fault.Kind + "でなければなりません。";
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
    if (fieldsOnly) {
        // The free-format files a spreadsheet or a hand may have touched.
        const bool meshItems = report.Check(".wme", kMeshInput, kUnreadable, MeshItemsRead);
        report.Check(".wk4", kStepInput, kDoesNotFit, [&](std::istream& in, WorkFileFault& fault) {
            return !meshItems || LiftDateItemsRead(in, fault, ElementCountOf(Data.ProjectBase), Data.MaxLift);
        });
        report.Check(".wk5", kStepInput, kDoesNotFit, [&](std::istream& in, WorkFileFault& fault) {
            return StepTableItemsRead(in, fault, Data.MaxLift, Data.MaxStep);
        });
        report.Check(".wk8", kAmbientInput, kDoesNotFit, [&](std::istream& in, WorkFileFault& fault) {
            return AmbientItemsRead(in, fault, Data.MaxStep);
        });
        if (!meshItems) {
            report.Throw();
            return;
        }
    }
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

std::string WorkFileFieldFault(const ProgramData& Data, std::string_view extension) {
    using Read = bool (*)(std::istream&, ProgramData&, WorkFileFault*);
    static const std::pair<std::string_view, Read> readers[] = {
        {".ini", ReadInitialTempFile},  {".lf1", ReadElementLiftFile},     {".lf2", ReadLiftTableFile},
        {".wk6", ReadHeatSourceFlagFile}, {".mat", ReadThermalMaterialFile}, {".wk7", ReadHeatTransferBoundaryFile}};
    const std::string path = Data.ProjectBase + std::string(extension);
    if (extension == ".wk9" && FileExists(path)) {
        WorkFileFault fault;
        try {
            std::ifstream in = OpenInput(path);
            // An empty file is a project's first use, as a missing one.
            if (ItemsRead(in, fault, [](Items& items) { return items.Date("解析終了日"); })) return {};
        } catch (const RunTimeError&) {
            return {};
        }
        return std::filesystem::path(path).filename().string() + " " + FieldMisfit(fault);
    }
    for (const auto& [ext, read] : readers) {
        if (ext != extension || !FileExists(path)) continue;
        ProgramData scratch = Data;
        WorkFileFault fault;
        try {
            std::ifstream in = OpenInput(path);
            if (read(in, scratch, &fault) || fault.Line == 0) return {};
        } catch (const RunTimeError&) {
            return {};
        }
        return std::filesystem::path(path).filename().string() + " " + FieldMisfit(fault);
    }
    return {};
}
