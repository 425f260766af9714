#include "MissingFiles.h"

#include "frmMDImain.h"
#include "platform/Files.h"
#include "platform/RunTime.h"
#include "project/ProgramData.h"

#include <unistd.h>

#include <filesystem>

namespace {

struct Maker {
    std::string_view Extension;
    std::string_view Item;
};

// Every project file a later command reads and the command that writes it.
constexpr Maker kMakers[] = {
    {".dat", "mnuSaveTempDat"},      {".stp", "mnuSaveTempDat"},      {".kis", "mnuSaveTempDat"},
    {".out", "mnuThermalCalcStart"}, {".tmp", "mnuThermalCalcStart"}, {".del", "mnuThermalCalcStart"},
    {".mtp", "mnuThermalCalcStart"}, {".qdt", "mnuThermalCalcStart"}, {".sdt", "mnuSaveStressDat"},
    {".sot", "mnuFEMCalcStart"},     {".sre", "mnuFEMCalcStart"},     {".sra", "mnuFEMCalcStart"},
    {".dis", "mnuFEMCalcStart"},     {".fem", "mnuFEMCalcStart"},     {".fmx", "mnuFEMCalcStart"},
    {".cm", "mnuCPMMesh"},           {".csp", "mnuCPMMesh"},          {".cdt", "mnuCPMMesh"},
    {".cpm", "mnuCPMMaterial"},      {".rnm", "mnuCPMFixCondition"},  {".cst", "mnuCPMCalcStart"},
    {".cmx", "mnuCPMCalcStart"},
};

}  // namespace

std::string_view FileMaker(std::string_view extension) {
    for (const Maker& maker : kMakers)
        if (maker.Extension == extension) return maker.Item;
    return {};
}

std::string MissingFileText(const std::string& path) {
    std::string text = WithFileName("ファイルが見つかりません。", path);
    if (const std::string make = MakeFileLine(path); !make.empty()) text += "\r" + make;
    return text;
}

std::string MakeFileLine(const std::string& path) {
    const std::string_view item = FileMaker(std::filesystem::path(path).extension().string());
    return item.empty() ? std::string() : MenuPath(item) + "で作成してください。";
}

std::string RemakeFileLine(const std::string& path) {
    const std::string_view item = FileMaker(std::filesystem::path(path).extension().string());
    return item.empty() ? std::string() : MenuPath(item) + "で作成しなおしてください。";
}

void RequireProjectFiles(const ProgramData& Data, std::span<const std::string_view> extensions) {
    for (const std::string_view extension : extensions) {
        const std::string path = Data.ProjectBase + std::string(extension);
        // Opened as its reader will open it: a missing file is named with the
        // command that makes it; anything else that is not a regular file (a
        // folder, a FIFO, a device) is refused with the file error naming it.
        int error = 0;
        const int fd = TryOpenRegularFile(path, &error);
        if (fd >= 0) {
            ::close(fd);
            continue;
        }
        if (error == Err::FileNotFound)
            throw UserMessageError(MissingFileText(path), "ファイルエラ－", MsgIcon::Exclamation);
        throw RunTimeError::OfFile(error, path);
    }
}
