// The input modes of the mesh window frmBoundary, one row each: what the
// window is called, what a rubber band selects, the pop-up group with its
// commands, the help boxes, the work files a reopening reads back and what
// "終了" stores.  The window reads nothing of a mode but its row, so a mode
// is added by adding a row to the window's table (frmBoundaryModes.cpp).
#pragma once

#include <string_view>
#include <vector>

class frmBoundary;

enum class BandSelects {
    Nothing,
    Nodes,             // NodeOutInCheck
    Elements,          // ElementOutInCheck
    ElementsThenNodes  // both checks on the same band
};

// One item of the mode's pop-up group.
struct PopupEntry {
    const char* Name;                   // objectName (a separator's "Line1".."Line5")
    const char* Caption;                // null: a separator
    void (*Command)(frmBoundary&);      // null: the item does nothing
};

struct BoundaryMode {
    std::string_view Word;  // InputMode
    const char* Caption;
    BandSelects Selects;
    std::vector<PopupEntry> Popup;
    std::vector<std::string_view> Help;        // one message box each; none: the help shows nothing
    std::vector<std::string_view> WorkFiles;   // extensions read back at the opening
    // "終了": stores the job; false keeps the window open with its input.
    bool (*End)(frmBoundary&);
};
