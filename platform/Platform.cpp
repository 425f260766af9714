#include "Platform.h"

std::string Platform::FileDialog(const FileDialogRequest& request) {
    if (request.Filter) filter_ = *request.Filter;
    std::optional<std::string> chosen = ShowFileDialog(request, filter_);
    if (!chosen) throw RunTimeError(Err::Cancelled);
    return *chosen;
}
