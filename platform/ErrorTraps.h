// The two error traps of the commands.  No exception may escape a menu
// command or a window event into the window system's event loop: every
// command body runs inside one of these.
#pragma once

#include "Platform.h"

#include <functional>

// The file-dialog trap: a cancelled dialog shows "ファイルを選んでください。",
// a missing file "ファイルが見つかりません。" (both with the title
// "ファイルエラ－"); a refusal shows its own text; any other failure shows the
// run-time-error report, so a failure never looks like success.  An error
// of a file adds a line with the file's name.
// Returns true when the command ran to its end.
bool RunWithFileDialogTrap(Platform& platform, const std::function<void()>& command);

// "ファイルが見つかりません。" with the file's name and the platform's line
// on the command that makes it (Platform::MakeLine), title "ファイルエラ－".
void ShowMissingFile(Platform& platform, const std::string& path);

// The run-time-error trap: restores the default pointer and shows
// "Error Number =  " + number + CR + description; a refusal shows its own text.
bool RunWithRunTimeErrorTrap(Platform& platform, const std::function<void()>& command);

// Shows the run-time-error report of an error (exclamation icon, no title);
// the report of a file that broke at a line ends with the platform's line
// on how to make that file anew (Platform::RemakeLine); a missing project
// file that a command makes is told as ShowMissingFile tells it.
void ShowRunTimeError(Platform& platform, const RunTimeError& error);

// Which of the two traps a command runs under.
enum class Trap { FileDialog, RunTimeError };

bool RunInTrap(Platform& platform, Trap trap, const std::function<void()>& command);

// An event procedure wrapped in its trap, ready to connect to a signal:
//   connect(cmdOK, &QPushButton::clicked, this, Trapped(platform, Trap::RunTimeError, [this] { cmdOK_Click(); }));
template <typename Procedure>
auto Trapped(Platform& platform, Trap trap, Procedure procedure) {
    return [&platform, trap, procedure]() { RunInTrap(platform, trap, procedure); };
}
