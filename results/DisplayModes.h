// The ten display modes of the result window, one row per mode word: the
// mesh it is drawn on, the result readers its opening runs, the caption,
// the menu items its pictures hide, the drawer of the displayed step and
// the all-period pair (the MaxViewKind word and the drawer that then
// replaces the per-step one).  The readers (ResultView.cpp), the window's
// redraw and its menus all go by this one table.
#pragma once

#include "ResultMesh.h"

#include <array>
#include <span>
#include <string_view>
#include <vector>

// The readers of the result files, after the mesh.
enum class ResultReader {
    Temp,           // ".tmp"
    Displacement,   // ".dis"
    StressS1,       // ".sre", s1 only (the colour map)
    StressAll,      // ".sre", s1, s2 and the direction (the crosses)
    FEMCrackIndex,  // ".fem", crack index only
    CPMStress,      // ".cst", stress only
    CPMCrackIndex,  // ".cst", crack index only
    MaxTemp,        // ".mtp"
    MaxStress,      // ".fmx" or ".cmx"
};

// The pictures of the window; each has one drawer (ResultPicture.h).
enum class ResultDrawer {
    Mesh,
    ThermalColor,
    StressColor,
    StressArrow,
    Deformation,
    FEMCrackIndex,
    CPStressColor,
    CPMCrackIndex,
    MaxTemp,
    MaxStressF,
    MaxCrackF,
    MaxStressC,
    MaxCrackC,
};
inline constexpr int ResultDrawerCount = 13;

struct DisplayModeRow {
    std::string_view Word;
    MeshSource Mesh;
    int ReaderCount;
    std::array<ResultReader, 2> Readers;
    std::string_view Caption;
    // The items the per-step picture hides (objectNames of the menus).
    std::span<const std::string_view> HiddenItems;
    ResultDrawer PerStep;
    std::string_view AllPeriodWord;  // empty: the mode has no all-period picture
    ResultDrawer AllPeriod;

    std::span<const ResultReader> ReadersInOrder() const {
        return {Readers.data(), static_cast<std::size_t>(ReaderCount)};
    }
};

// The ten rows in the order the opening compares the word with them.
std::span<const DisplayModeRow> DisplayModes();
// The row of a word (exact, case-sensitive); null for any other word.
const DisplayModeRow* FindDisplayMode(std::string_view word);

// The extension a reader opens in a mode drawn on that mesh.
std::string_view ReaderExtension(ResultReader reader, MeshSource mesh);

// Every file an opening in the mode reads, in reading order: the mesh, then
// the results (".dat", ".tmp", ".mtp" for "FEMThermalColor").
std::vector<std::string_view> ModeFiles(const DisplayModeRow& mode);

// The file whose run the mode shows: its per-step file (".tmp", ".sre"), or
// its mesh where it has none (".dat", ".sdt", ".cm").
std::string_view ShownFile(const DisplayModeRow& mode);
