// The menu bar of the main window as data: every title, item and separator
// in display order, under its objectName, with its caption exactly as shown
// (trailing blanks included).  The main window builds its menus from it;
// messages that tell the user which command to choose name the items by it,
// from any layer.
#pragma once

#include <span>
#include <string>
#include <string_view>

struct MenuEntry {
    int level;            // 0 a title of the menu bar, 1 and 2 the items below it
    const char* name;     // the objectName ("mnuThermalCalcStart")
    const char* caption;  // "-": a separator
};

std::span<const MenuEntry> MainMenuTree();

// The way to an item of the menu bar as the user reads it, each caption
// without its trailing blanks: "「ＦＥＭ温度解析」→「温度解析」"; empty for a
// name outside the menu tree.
std::string MenuPath(std::string_view itemName);
