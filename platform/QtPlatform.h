// The desktop interface on Qt: message boxes, input boxes and file dialogs,
// the busy pointer, the desktop's default applications, the clipboard and
// the progress window.
#pragma once

#include "Platform.h"
#include "frmCalc.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <string_view>

class QFileDialog;
class QInputDialog;
class QMessageBox;

// "description|pattern|description|pattern" as Qt's name filters
// ("description(pattern);;..."); several patterns separated by ";" become
// one blank-separated list, and "*.*" becomes "*" (Qt's "*.*" would skip
// names without a dot).
QString QtNameFilters(std::string_view filter);

// A message text for display: a carriage return (alone or before a line
// feed) breaks the line.
QString DisplayText(std::string_view text);

// The open or save dialog of a request with the filter in effect, opening
// in `folder`, as QtPlatform shows it (tests show it without waiting).
std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* parent, const FileDialogRequest& request,
                                            const std::string& filter, const QString& folder);

// The caption of a message or input box: its title, or the program's name
// when it has none.
QString BoxCaption(std::string_view title);

// The message box MsgBox shows, made but not shown (a screenshot shows it
// without waiting for its OK).
QMessageBox* NewMessageBox(std::string_view text, MsgIcon icon, std::string_view title, QWidget* parent);
// The question box AskYesNo shows, made but not shown.
QMessageBox* NewQuestionBox(std::string_view text, std::string_view title, QWidget* parent);

// The input box InputBox shows, made but not shown.
QInputDialog* NewInputBox(std::string_view prompt, std::string_view title, std::string_view defaultText,
                          QWidget* parent);

class QtPlatform final : public Platform {
public:
    QtPlatform();

    // The window that message boxes and dialogs belong to when no window of
    // the program is active (the main window).
    void SetOwner(QWidget* owner) { owner_ = owner; }

    bool AskYesNo(std::string_view text, std::string_view title) override;
    void SetBusy(bool busy) override;
    bool ShellOpen(std::string_view url) override;
    void SetClipboardImage(const RgbImage& image) override;
    bool OpenInSpreadsheet(std::string_view csvPath) override;
    ProgressWindow& Progress() override { return progress_; }

protected:
    std::string InputBox(std::string_view prompt, std::string_view title, std::string_view defaultText) override;
    void ShowMessage(std::string_view text, MsgIcon icon, std::string_view title) override;
    std::optional<std::string> ShowFileDialog(const FileDialogRequest& request, const std::string& filter) override;

private:
    QWidget* Parent() const;

    QPointer<QWidget> owner_;
    bool busy_ = false;
    QString lastFolder_;  // where the next file dialog opens: the folder of the last file chosen
    QtProgressWindow progress_;
};
