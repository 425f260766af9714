/*
 * Puts shared rules around the desktop's dialog, input and message hooks: a remembered filter,
 * asking again until an answer is acceptable, and dropping repeated boxes. AskNumber refuses
 * through MsgBox, so its refusals also obey a SayEachOnce in force, which lends its list to the
 * platform through said_.
 */
#include "Platform.h"

#include "NumberGrammar.h"

#include <algorithm>

std::string Platform::FileDialog(const FileDialogRequest& request) {
    // Stored before the dialog opens, so even a cancelled request changes the filter for the next
    // one.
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

std::optional<double> Platform::AskNumber(const NumberQuestion& question) {
    const NumberBoxDeclaration& box = question.Box;
    for (;;) {
        const std::string answer = InputBox(question.Prompt, question.Title, question.Default);
        if (answer.empty()) return std::nullopt;
        // For "abc", Leading gives 0, which only the range can refuse; Whole gives none and is
        // refused as not a number.
        const std::optional<double> number = question.Reading == NumberReading::Leading
                                                 ? std::optional(LeadingTypedNumber(answer).value_or(0))
                                                 : TypedNumber(answer);
        if (!number) MsgBox(NotANumberText(box.Name), MsgIcon::Exclamation, question.Title);
        else if (!box.Range.Holds(*number)) MsgBox(box.RefusalOf(*number), MsgIcon::Exclamation, question.Title);
        else return number;
    }
}

void Platform::MsgBox(std::string_view text, MsgIcon icon, std::string_view title) {
    if (said_ != nullptr) {
        std::string box(text);
        // The NUL keeps "ab" titled "c" distinct from "a" titled "bc".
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
    // Members die after this body, so the platform drops the pointer while the list still exists.
    if (outermost_) platform_.said_ = nullptr;
}
