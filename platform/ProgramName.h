// The program's own name: the main window's caption, and the caption of
// every message or input box the program gives no title of its own (left
// empty, the desktop would show the executable's file name there).
#pragma once

inline constexpr const char* ProgramName = "温度応力解析プログラム";
