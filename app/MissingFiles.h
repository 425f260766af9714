// The one message of a command that needs a file of the project that is
// not there: the file-dialog trap's "ファイルが見つかりません。" with the
// file's name, and a line that says which command of the main menu makes
// the file.  The result and time-history commands check every file of
// their window this way before it loads, and the analyses their input, so
// that a missing file gives that one message and nothing opens or runs.
#pragma once

#include <span>
#include <string>
#include <string_view>

struct ProgramData;

// The menu item whose command writes the project file of that extension
// ("mnuThermalCalcStart" for ".tmp"); empty for a file no command writes.
std::string_view FileMaker(std::string_view extension);

// "ファイルが見つかりません。", CR, the file's name, and for a file a command
// writes, CR and "「ＦＥＭ温度解析」→「温度解析」で作成してください。".
std::string MissingFileText(const std::string& path);

// That last line alone: "「ＦＥＭ温度解析」→「温度解析」で作成してください。";
// empty for a file no command writes.  The main window gives it to the
// platform (Platform::MakeLine).
std::string MakeFileLine(const std::string& path);

// The last line of the report of a damaged file, for a file a command
// writes: "「ＦＥＭ温度解析」→「温度解析」で作成しなおしてください。"; empty for
// any other.  The main window gives it to the platform (Platform::RemakeLine).
std::string RemakeFileLine(const std::string& path);

// Raises the message of the first of ProjectBase + extension, in the order
// given, that does not exist (UserMessageError, title "ファイルエラ－",
// exclamation icon); one that is there but is no regular file raises its
// run-time error (75) naming it; nothing when all are regular files.
void RequireProjectFiles(const ProgramData& Data, std::span<const std::string_view> extensions);
