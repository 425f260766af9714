#include "Platform.h"

std::string Platform::FileDialog(const FileDialogRequest& request) {
    if (request.Filter) filter_ = *request.Filter;
    std::optional<std::string> chosen = ShowFileDialog(request, filter_);
    if (!chosen) throw RunTimeError(Err::Cancelled);
    return *chosen;
}

void OpenTableInSpreadsheet(Platform& platform, const std::string& path) {
    if (platform.OpenInSpreadsheet(path)) return;
    throw RunTimeError(Err::CannotCreateObject, "表計算ソフトを起動できませんでした。\r"
                                                "次のファイルを表計算ソフトで開いて、確認と修正を行ってください。\r" +
                                                    path);
}
