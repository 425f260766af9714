// A stand-in for the desktop in tests: it records every message, dialog and
// progress change with its exact texts, and answers input boxes and file
// dialogs from a script.  A dialog the script did not expect fails the test
// (and is treated as cancelled); answers left unused at the end fail it too.
#pragma once

#include "platform/Platform.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct ShownMessage {
    std::string Text;
    MsgIcon Icon = MsgIcon::None;
    std::string Title;
};

struct ShownFileDialog {
    FileDialogRequest Request;
    std::string Filter;  // the filter in effect when it was shown
};

class ScriptedProgress final : public ProgressWindow {
public:
    void Show() override;
    void Close() override;
    void SetMax(ProgressBarKind bar, int max) override { Max[bar] = max; }
    void SetValue(ProgressBarKind bar, int value) override;

    bool Visible = false;
    int ShowCount = 0;
    int CloseCount = 0;
    std::map<ProgressBarKind, int> Max;
    std::map<ProgressBarKind, int> Value;
    std::map<ProgressBarKind, int> Updates;
};

class ScriptedPlatform final : public Platform {
public:
    ScriptedPlatform() = default;
    ~ScriptedPlatform() override;

    // The script.
    void AnswerInput(std::string text) { inputs_.push_back(std::move(text)); }
    void AnswerFile(std::string path) { files_.push_back(std::move(path)); }
    void CancelFile() { files_.push_back(std::nullopt); }
    // The answer to the next question: true for "はい".
    void AnswerQuestion(bool yes) { questions_.push_back(yes); }
    // Unused answers are dropped without failing the test.
    void ForgetScript();
    // Whether the desktop has a browser, a mail program and a spreadsheet:
    // false makes every ShellOpen and OpenInSpreadsheet fail (still recorded).
    bool DesktopOpens = true;
    // The date Today gives: the clock's when the platform was made, read
    // once, so that a test that reads a window's date reads no clock that
    // may have passed midnight since; a test may give another.
    DateTime TodayDate = DateTime::Today();

    // What was shown.
    std::vector<ShownMessage> Messages;
    std::vector<ShownFileDialog> FileDialogs;
    std::vector<ShownMessage> Questions;
    std::vector<std::string> InputPrompts;
    std::vector<std::string> InputTitles;    // of the same boxes
    std::vector<std::string> InputDefaults;  // the default answers they offered
    std::vector<std::string> ShellOpened;
    std::vector<std::string> SpreadsheetOpened;
    std::optional<RgbImage> Clipboard;
    bool Busy = false;
    ScriptedProgress ProgressLog;

    std::vector<std::string> MessageTexts() const;
    // The text of the only message shown; fails the test unless exactly one was.
    std::string OnlyMessage() const;

    // An unscripted question fails the test and is answered "いいえ".
    bool AskYesNo(std::string_view text, std::string_view title) override;
    void SetBusy(bool busy) override { Busy = busy; }
    bool ShellOpen(std::string_view url) override {
        ShellOpened.emplace_back(url);
        return DesktopOpens;
    }
    void SetClipboardImage(const RgbImage& image) override { Clipboard = image; }
    bool OpenInSpreadsheet(std::string_view csvPath) override {
        SpreadsheetOpened.emplace_back(csvPath);
        return DesktopOpens;
    }
    ProgressWindow& Progress() override { return ProgressLog; }
    DateTime Today() const override { return TodayDate; }

protected:
    std::string InputBox(std::string_view prompt, std::string_view title, std::string_view defaultText) override;
    void ShowMessage(std::string_view text, MsgIcon icon, std::string_view title) override;
    std::optional<std::string> ShowFileDialog(const FileDialogRequest& request, const std::string& filter) override;

private:
    std::deque<std::string> inputs_;
    std::deque<bool> questions_;
    std::deque<std::optional<std::string>> files_;
};
