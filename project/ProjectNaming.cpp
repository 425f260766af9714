/*
 * Turns a path chosen in a file dialog into the project's names in the data block. Both ways of
 * naming, the check before a command and the explicit new or open, go through DeriveProjectBase.
 */
#include "ProjectNaming.h"

#include "ProgramData.h"

namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

void NameProject(ProgramData& Data, Platform& platform, FileDialogKind kind, const char* title) {
    // Always the project's own filter: a filter left by an export of text
    // tables would hide the project's files.
    const std::string path = platform.FileDialog({kind, title, std::string(Platform::StartFilter), "", ""});
    Data.ProjectFile = path;
    Data.ProjectBase = DeriveProjectBase(path);
}

}  // namespace

std::string DeriveProjectBase(std::string_view path) {
    std::size_t end = path.size();
    for (int dropped = 0; dropped < 4; ++dropped) {
        // Tested before each character is dropped, so a path of exactly four characters passes and
        // gives an empty base.
        if (end == 0) throw RunTimeError(Err::InvalidCall);
        --end;
        while (end > 0 && IsContinuationByte(path[end])) --end;
    }
    return std::string(path.substr(0, end));
}

void EnsureProject(ProgramData& Data, Platform& platform, std::optional<std::string> filter,
                   FileDialogKind kind) {
    if (!Data.ProjectBase.empty()) return;
    const std::string path =
        platform.FileDialog({kind, "ファイル名を入力してください。", std::move(filter), "", ""});
    // After a save dialog ProjectFile keeps its earlier value; only the base is set.
    if (kind == FileDialogKind::Open) Data.ProjectFile = path;
    Data.ProjectBase = DeriveProjectBase(path);
}

void NameNewProject(ProgramData& Data, Platform& platform) {
    NameProject(Data, platform, FileDialogKind::Save, "新規ファイルのファイル名を入力してください。");
}

void NameOpenProject(ProgramData& Data, Platform& platform) {
    NameProject(Data, platform, FileDialogKind::Open, "ファイル名を入力してください。");
}
