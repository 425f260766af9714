#include "SaveThermalData.h"

#include "ProgramData.h"
#include "ThermalDeck.h"
#include "platform/ErrorTraps.h"
#include "platform/Platform.h"
#include "platform/RunTime.h"

#include <string>
#include <string_view>

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The save variant of the project check: only the base is taken from the
// chosen path (its last four characters, not bytes, dropped); ProjectFile
// stays as it was.
void EnsureProjectToSave(ProgramData& Data, Platform& platform) {
    if (!Data.ProjectBase.empty()) return;
    const std::string path =
        platform.FileDialog({FileDialogKind::Save, "ファイル名を入力してください。", std::nullopt, "", ""});
    std::size_t end = path.size();
    for (int dropped = 0; dropped < 4; ++dropped) {
        if (end == 0) throw RunTimeError(Err::BadFileName);
        --end;
        while (end > 0 && IsContinuationByte(path[end])) --end;
    }
    Data.ProjectBase = path.substr(0, end);
}

}  // namespace

bool SaveThermalData(ProgramData& Data, Platform& platform) {
    return RunWithFileDialogTrap(platform, [&] {
        EnsureProjectToSave(Data, platform);
        BusyCursor busy(platform);
        SaveTempData(Data);
    });
}
