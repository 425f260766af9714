// The files of a project a person can open in a text editor or a
// spreadsheet and save again, with what writes each anew and the commands
// of the main menu that read it.  The messages of a file refused take the
// input that writes it again from here (WorkFileInput, WorkFileRows.h), and
// a test feeds the same hand edits to every reader listed, so that a reader
// added later is held to the same rule.
#pragma once

#include <span>
#include <string_view>
#include <vector>

struct EditableFile {
    std::string_view Extension;
    // The input of the main menu that writes a work file again ("打設リフト");
    // empty for a deck, which the command that saves it writes.
    std::string_view Input;
    // The menu items (object names) whose commands read the file.
    std::vector<std::string_view> Readers;
};

std::span<const EditableFile> EditableFiles();
// The entry of an extension; null for a file not listed.
const EditableFile* FindEditableFile(std::string_view extension);
