// What the program asks of the desktop: message boxes, input boxes, file
// dialogs, the mouse pointer, the shell, the clipboard, the spreadsheet and
// the progress window.  Windows, analyses and readers talk to the user only
// through this interface, so a test can script the answers and read exactly
// what was shown; the Qt implementation lives beside it in its own library.
#pragma once

#include "DateTime.h"
#include "NumberBox.h"
#include "RunTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A picture for the clipboard: 0xAARRGGBB pixels, row by row from the top.
struct RgbImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;
};

enum class ProgressBarKind { Time, Element, Equation };

// The progress window "計算中" with its three bars.
class ProgressWindow {
public:
    virtual ~ProgressWindow() = default;
    virtual void Show() = 0;
    virtual void Close() = 0;
    virtual void SetMax(ProgressBarKind bar, int max) = 0;
    virtual void SetValue(ProgressBarKind bar, int value) = 0;
};

// A progress window that shows nothing: for headless runs.
class NullProgress final : public ProgressWindow {
public:
    void Show() override {}
    void Close() override {}
    void SetMax(ProgressBarKind, int) override {}
    void SetValue(ProgressBarKind, int) override {}
};

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
    FileDialogKind Kind = FileDialogKind::Open;
    std::string Title;
    // In the "description|pattern|description|pattern" form; none keeps the
    // filter given last.
    std::optional<std::string> Filter;
    std::string FileName;
    std::string DefaultExt;
};

// How the answer of a number question is read: the whole answer one typed
// number (TypedNumber, NumberGrammar.h), or the number the answer begins
// with and 0 for an answer without one (LeadingTypedNumber), only for a
// question that sets a view.
enum class NumberReading { Whole, Leading };

// An input box that asks for a number: its prompt, title and default
// answer as shown, the box as it declares itself (the name its refusals
// give it and the range of what it holds), and how its answer is read.
struct NumberQuestion {
    std::string Prompt;
    std::string Title;
    std::string Default;
    NumberBoxDeclaration Box;
    NumberReading Reading = NumberReading::Whole;
};

class Platform {
public:
    // The dialog's filter until a command gives one.
    static constexpr std::string_view StartFilter =
        "デ－タ(*.dat)|*.dat|テキスト(*.txt)|*.txt|すべてのファイル(*.*)|*.*";

    virtual ~Platform() = default;

    // A message box with the OK button only; a CR in the text breaks the
    // line.  Inside a SayEachOnce, a box already shown there is not shown again.
    void MsgBox(std::string_view text, MsgIcon icon = MsgIcon::None, std::string_view title = {});

    // A question with the buttons "はい" and "いいえ", "いいえ" the default and
    // Esc; true when the user answered "はい".  Asked before a command drops
    // what the user typed and never saved.
    virtual bool AskYesNo(std::string_view text, std::string_view title = {}) = 0;

    // Asks a number in an input box (every input box of the program asks
    // one): none for an empty answer (the box left empty or cancelled);
    // otherwise a number the box's range holds.  Any other answer is
    // refused by the box's name, as a box of a window is ("<name>は数値で
    // 入力してください。", the range otherwise), with the question's title,
    // and the question is asked again.
    std::optional<double> AskNumber(const NumberQuestion& question);

    // Shows an open or save dialog and returns the chosen path; a cancel
    // raises run-time error 32755.  A request without a filter shows the
    // filter given last; the save dialog asks nothing about an existing file.
    std::string FileDialog(const FileDialogRequest& request);
    const std::string& CurrentFilter() const { return filter_; }

    // The hourglass pointer while busy is true.
    virtual void SetBusy(bool busy) = 0;

    // Opens a URL (a web page, a mailto: address, a local file) with the
    // desktop; false when the desktop has nothing that opens it (no browser,
    // no mail program), so that the command can say so.
    virtual bool ShellOpen(std::string_view url) = 0;

    virtual void SetClipboardImage(const RgbImage& image) = 0;

    // Hands a comma-separated file to the desktop's spreadsheet application
    // for checking; nothing is read back.  False when no application could
    // be started for it.
    virtual bool OpenInSpreadsheet(std::string_view csvPath) = 0;

    virtual ProgressWindow& Progress() = 0;

    // Today at midnight, local time: the date a date box shows before the
    // user chooses one.
    virtual DateTime Today() const { return DateTime::Today(); }

    // The line that ends the report of a damaged project file (a reading
    // that broke at a line of it), saying which command writes the file
    // anew.  The main window gives it, as it knows the menus; no line for a
    // file no command writes, nor before a main window gives it.
    using RemakeLineOf = std::string (*)(const std::string& path);
    void SetRemakeLine(RemakeLineOf remakeLine) { remakeLine_ = remakeLine; }
    std::string RemakeLine(const std::string& path) const {
        return remakeLine_ != nullptr ? remakeLine_(path) : std::string();
    }
    // The same for a project file that is not there: the line saying
    // which command makes it.
    void SetMakeLine(RemakeLineOf makeLine) { makeLine_ = makeLine; }
    std::string MakeLine(const std::string& path) const {
        return makeLine_ != nullptr ? makeLine_(path) : std::string();
    }

protected:
    // An input box; returns the typed text, or empty text when cancelled.
    virtual std::string InputBox(std::string_view prompt, std::string_view title, std::string_view defaultText) = 0;
    // Shows the message box.
    virtual void ShowMessage(std::string_view text, MsgIcon icon, std::string_view title) = 0;
    // Shows the dialog with the filter in effect; nullopt when cancelled.
    virtual std::optional<std::string> ShowFileDialog(const FileDialogRequest& request,
                                                      const std::string& filter) = 0;

private:
    friend class SayEachOnce;

    std::string filter_{StartFilter};
    RemakeLineOf remakeLine_ = nullptr;
    RemakeLineOf makeLine_ = nullptr;
    std::vector<std::string>* said_ = nullptr;  // the boxes shown in the SayEachOnce in force
};

// While one lives, a message box the same as one shown since it began (text,
// icon and title) is not shown again: the windows that read one command's
// files anew say what they met once, not once each.  An inner one leaves the
// outer in force.
class SayEachOnce {
public:
    explicit SayEachOnce(Platform& platform);
    ~SayEachOnce();
    SayEachOnce(const SayEachOnce&) = delete;
    SayEachOnce& operator=(const SayEachOnce&) = delete;

private:
    Platform& platform_;
    bool outermost_;
    std::vector<std::string> said_;
};

// A written table handed to the spreadsheet.  When the desktop cannot start
// one, raises RunTimeError Err::CannotCreateObject, whose description names
// the file, so that the user can open it by hand.
void OpenTableInSpreadsheet(Platform& platform, const std::string& path);

// Sets the hourglass pointer for its lifetime.
class BusyCursor {
public:
    explicit BusyCursor(Platform& platform) : platform_(platform) { platform_.SetBusy(true); }
    ~BusyCursor() { platform_.SetBusy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    Platform& platform_;
};
