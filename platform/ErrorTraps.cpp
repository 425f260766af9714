/*
 * Runs a command body and turns a standard exception, run-time error or refusal it throws into a
 * message box and a false result. Both traps share the catch clauses of RunTrapped and differ only
 * in the handler they pass for a RunTimeError. Other standard exceptions are wrapped as a
 * RunTimeError, so they end in the same report.
 */
#include "ErrorTraps.h"

#include <new>

namespace {

inline constexpr int kInternalError = 51;

template <typename OnRunTimeError>
bool RunTrapped(Platform& platform, const std::function<void()>& command, OnRunTimeError onRunTimeError) {
    try {
        command();
        return true;
    } catch (const RunTimeError& e) {
        onRunTimeError(e);
    } catch (const UserMessageError& e) {
        platform.SetBusy(false);
        platform.MsgBox(e.Text(), e.Icon(), e.Title());
    } catch (const std::bad_alloc&) {
        // Must come before the std::exception clause, which would also match bad_alloc and report
        // it under kInternalError.
        ShowRunTimeError(platform, RunTimeError(Err::OutOfMemory));
    } catch (const std::exception& e) {
        ShowRunTimeError(platform, RunTimeError(kInternalError, e.what()));
    }
    return false;
}

}  // namespace

void ShowMissingFile(Platform& platform, const std::string& path) {
    // The busy state ends before the box opens, since the command that set it was cut short by the
    // exception.
    platform.SetBusy(false);
    std::string text = WithFileName("ファイルが見つかりません。", path);
    // An empty line means there is no command to name, and the text then ends with the file name.
    if (const std::string make = platform.MakeLine(path); !make.empty()) text += "\r" + make;
    platform.MsgBox(text, MsgIcon::Exclamation, "ファイルエラ－");
}

void ShowRunTimeError(Platform& platform, const RunTimeError& error) {
    // A project file a command makes, gone: told as missing, with that
    // command, whichever trap meets it, so that two readers of the same
    // file say the same one thing.
    if (error.Number() == Err::FileNotFound && !error.Path().empty() && !platform.MakeLine(error.Path()).empty()) {
        ShowMissingFile(platform, error.Path());
        return;
    }
    platform.SetBusy(false);
    std::string text = RunTimeErrorText(error);
    // A file that broke at a line is damaged: the report says how to make it anew.
    if (!error.Path().empty() && error.Line() > 0)
        if (const std::string remake = platform.RemakeLine(error.Path()); !remake.empty()) text += "\r" + remake;
    if (error.Writing()) text += "\r" + WriteFailureText(error);
    platform.MsgBox(text, MsgIcon::Exclamation);
}

bool RunWithFileDialogTrap(Platform& platform, const std::function<void()>& command) {
    return RunTrapped(platform, command, [&](const RunTimeError& e) {
        if (e.Number() == Err::Cancelled) {
            platform.SetBusy(false);
            platform.MsgBox("ファイルを選んでください。", MsgIcon::Exclamation, "ファイルエラ－");
        } else if (e.Number() == Err::FileNotFound) {
            // Told as missing even when MakeLine has nothing for the path; ShowRunTimeError would
            // give the numbered report in that case.
            ShowMissingFile(platform, e.Path());
        } else {
            ShowRunTimeError(platform, e);
        }
    });
}

bool RunWithRunTimeErrorTrap(Platform& platform, const std::function<void()>& command) {
    return RunTrapped(platform, command, [&](const RunTimeError& e) { ShowRunTimeError(platform, e); });
}

bool RunInTrap(Platform& platform, Trap trap, const std::function<void()>& command) {
    return trap == Trap::FileDialog ? RunWithFileDialogTrap(platform, command)
                                    : RunWithRunTimeErrorTrap(platform, command);
}
