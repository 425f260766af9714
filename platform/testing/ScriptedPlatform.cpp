/*
 * Answers the program's dialogs from three separate queues, for inputs, files and questions, each
 * used first in, first out. A dialog is recorded before its queue is looked at, so an unexpected
 * one is in the record too. The order between different kinds of dialog is not checked, only the
 * order within a kind.
 */
#include "ScriptedPlatform.h"

#include <gtest/gtest.h>

void ScriptedProgress::Show() {
    Visible = true;
    ++ShowCount;
}

void ScriptedProgress::Close() {
    Visible = false;
    ++CloseCount;
}

// Updates counts calls, so setting the same value twice counts as two.
void ScriptedProgress::SetValue(ProgressBarKind bar, int value) {
    Value[bar] = value;
    ++Updates[bar];
}

// The expectations are not fatal, so one run reports the leftovers of all three queues.
// ForgetScript empties them beforehand.
ScriptedPlatform::~ScriptedPlatform() {
    EXPECT_TRUE(inputs_.empty()) << inputs_.size() << " scripted input answer(s) left unused";
    EXPECT_TRUE(files_.empty()) << files_.size() << " scripted file dialog answer(s) left unused";
    EXPECT_TRUE(questions_.empty()) << questions_.size() << " scripted question answer(s) left unused";
}

void ScriptedPlatform::ForgetScript() {
    inputs_.clear();
    files_.clear();
    questions_.clear();
}

std::vector<std::string> ScriptedPlatform::MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : Messages) texts.push_back(m.Text);
    return texts;
}

// The expectation does not stop the function: with no message it returns an empty text, with
// several the first.
std::string ScriptedPlatform::OnlyMessage() const {
    EXPECT_EQ(Messages.size(), 1u) << "messages shown: " << ::testing::PrintToString(MessageTexts());
    return Messages.empty() ? std::string() : Messages.front().Text;
}

void ScriptedPlatform::ShowMessage(std::string_view text, MsgIcon icon, std::string_view title) {
    Messages.push_back({std::string(text), icon, std::string(title)});
}

bool ScriptedPlatform::AskYesNo(std::string_view text, std::string_view title) {
    Questions.push_back({std::string(text), MsgIcon::Question, std::string(title)});
    if (questions_.empty()) {
        ADD_FAILURE() << "unexpected question: " << text;
        return false;
    }
    const bool yes = questions_.front();
    questions_.pop_front();
    return yes;
}

// The three lists grow together, so one index names the same box in each.
std::string ScriptedPlatform::InputBox(std::string_view prompt, std::string_view title, std::string_view defaultText) {
    InputPrompts.emplace_back(prompt);
    InputTitles.emplace_back(title);
    InputDefaults.emplace_back(defaultText);
    if (inputs_.empty()) {
        ADD_FAILURE() << "unexpected input box: " << prompt;
        return {};
    }
    std::string answer = std::move(inputs_.front());
    inputs_.pop_front();
    return answer;
}

std::optional<std::string> ScriptedPlatform::ShowFileDialog(const FileDialogRequest& request,
                                                            const std::string& filter) {
    FileDialogs.push_back({request, filter});
    if (files_.empty()) {
        ADD_FAILURE() << "unexpected file dialog: " << request.Title;
        return std::nullopt;
    }
    // A queued nullopt, from CancelFile, uses up its entry and returns as a cancel without failing
    // the test.
    std::optional<std::string> answer = std::move(files_.front());
    files_.pop_front();
    return answer;
}
