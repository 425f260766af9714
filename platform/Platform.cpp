#include "Platform.h"

#include <algorithm>

std::string Platform::FileDialog(const FileDialogRequest& request) {
    if (request.Filter) filter_ = *request.Filter;
    std::optional<std::string> chosen = ShowFileDialog(request, filter_);
    if (!chosen) throw RunTimeError(Err::Cancelled);
    return *chosen;
}

void Platform::MsgBox(std::string_view text, MsgIcon icon, std::string_view title) {
    if (said_ != nullptr) {
        std::string box(text);
        box += '\0';
        box += title;
        box += '\0';
        box += std::to_string(static_cast<int>(icon));
        if (std::find(said_->begin(), said_->end(), box) != said_->end()) return;
        said_->push_back(std::move(box));
    }
    ShowMessage(text, icon, title);
}

SayEachOnce::SayEachOnce(Platform& platform) : platform_(platform), outermost_(platform.said_ == nullptr) {
    if (outermost_) platform_.said_ = &said_;
}

SayEachOnce::~SayEachOnce() {
    if (outermost_) platform_.said_ = nullptr;
}
