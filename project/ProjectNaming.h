// Naming the project: every project file is the base path followed by a
// fixed extension, and the base is the path chosen in a file dialog less its
// last four characters (normally the dot and a three-letter extension).
// Naming a project reads, creates and writes no file.
#pragma once

#include "platform/Platform.h"

#include <optional>
#include <string>
#include <string_view>

struct ProgramData;

// The chosen path less its last four characters, counted as characters (a
// UTF-8 path with Japanese names also loses exactly four).  A path shorter
// than four characters raises error 5.
std::string DeriveProjectBase(std::string_view path);

// The project check a menu command runs first: does nothing while a project
// is named; otherwise shows the open or save dialog, with the command's filter
// when it has one, and names the project from the chosen file (the open
// dialog also sets ProjectFile).  A cancel raises error 32755 into the
// command's trap.
void EnsureProject(ProgramData& Data, Platform& platform, std::optional<std::string> filter,
                   FileDialogKind kind);

// The project-naming half of File New and File Open: the dialog is shown
// every time, with the project filter whatever filter was given last;
// ProjectFile takes the chosen path and ProjectBase its base.
// The menu states and defaults are the commands' own business.
void NameNewProject(ProgramData& Data, Platform& platform);
void NameOpenProject(ProgramData& Data, Platform& platform);
