// One table of hand edits, as a user makes them in a text editor or a
// spreadsheet, fed to the first field of a file a hand may edit and read by
// every command the program lists as reading the file (EditableFiles,
// project/ProjectFiles.h): the same answer from each, and a refusal that
// names the file, the line and the field.
#pragma once

#include "platform/TextIO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace hand_edits {

// The files of a lift of the composite hydration-heat model (its cement
// composition, the full schedule its thermal run reads), which the example
// wall's schedule cannot take: the composite road makes their rows.
inline const std::set<std::string>& CompositeModelFiles() {
    static const std::set<std::string> files = {".a01", ".kis"};
    return files;
}

inline std::string FullWidth(const std::string& text) {
    std::string out;
    for (char c : text) out += c >= '0' && c <= '9' ? FullWidthNumber(c - '0') : std::string(1, c);
    return out;
}

// The first field of the first row of values of a file (a row that begins
// with a digit, behind the titles of a spreadsheet's columns): where it
// starts and how long it is.
inline std::pair<std::size_t, std::size_t> FirstField(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::size_t first = text.find_first_not_of(" \t", at);
        if (first < end && text[first] >= '0' && text[first] <= '9') {
            const std::size_t past = text.find_first_of(" \t,\r\n", first);
            return {first, std::min(past, end) - first};
        }
        at = end + 1;
    }
    return {std::string::npos, 0};
}

// The sentence of a message that names a field of a file: "wall1.wk4 の 2
// 行目「リフト数」が「nan」です。0 から 20 の整数でなければなりません。".
inline std::string FieldSentence(const std::string& told, const std::string& file) {
    const std::size_t at = told.find(file + " の ");
    if (at == std::string::npos) return {};
    const std::string end = "でなければなりません。";
    const std::size_t stop = told.find(end, at);
    return stop == std::string::npos ? std::string() : told.substr(at, stop + end.size() - at);
}

// How the readers answer an edit: as to the file as written, with a
// refusal, or (a fraction, which a count refuses and a quantity takes) alike.
enum class Answer { AsWritten, Refused, Alike };

struct HandEdit {
    const char* Name;
    std::function<std::string(const std::string&)> Edit;
    Answer Expected;
};

inline const std::vector<HandEdit>& HandEditTable() {
    static const std::vector<HandEdit> table = {
        {"full-width digits", FullWidth, Answer::AsWritten},
        {"a unit behind", [](const std::string& field) { return field + "kg"; }, Answer::Refused},
        {"a fraction", [](const std::string&) { return std::string("16.5"); }, Answer::Alike},
        {"1e10", [](const std::string&) { return std::string("1e10"); }, Answer::Refused},
        {"nan", [](const std::string&) { return std::string("nan"); }, Answer::Refused},
    };
    return table;
}

// A file of a project and how a test reaches it: `text` as the program
// wrote it, named `name` ("wall1.wk4"); `write` puts a text in its place
// (with every other file as it was), `choose` chooses a command afresh and
// returns what it said.
struct EditedFile {
    std::string Name;
    std::string Text;
    std::vector<const char*> Readers;
    std::function<void(const std::string&)> Write;
    std::function<std::vector<std::string>(const char*)> Choose;
};

// Every edit of the table made to the first field of the file and every
// reader chosen; returns how many refusals were judged.  A fraction is
// refused (where a whole number or a row's own number stands), or read,
// alike by every reader.
inline int CheckHandEdits(const EditedFile& file) {
    std::vector<std::vector<std::string>> asWritten;
    file.Write(file.Text);
    for (const char* item : file.Readers) asWritten.push_back(file.Choose(item));
    const auto [at, size] = FirstField(file.Text);
    EXPECT_NE(at, std::string::npos) << file.Name;
    if (at == std::string::npos) return 0;
    const int line = 1 + static_cast<int>(std::count(file.Text.begin(), file.Text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    int refusals = 0;
    for (const HandEdit& e : HandEditTable()) {
        const std::string typed = e.Edit(file.Text.substr(at, size));
        file.Write(std::string(file.Text).replace(at, size, typed));
        std::string sentence;
        for (std::size_t r = 0; r < file.Readers.size(); ++r) {
            SCOPED_TRACE(file.Name + " " + e.Name + " \"" + typed + "\" at " + file.Readers[r]);
            const std::vector<std::string> told = file.Choose(file.Readers[r]);
            const std::string said = told.empty() ? std::string() : FieldSentence(told[0], file.Name);
            const bool refused = e.Expected == Answer::Refused || (e.Expected == Answer::Alike && !said.empty());
            if (!refused) {
                EXPECT_EQ(told, asWritten[r]);
                EXPECT_TRUE(sentence.empty()) << "another reader refused it: " << sentence;
                continue;
            }
            EXPECT_EQ(told.size(), 1u) << (told.empty() ? "nothing told" : told.back());
            EXPECT_NE(said.find(file.Name + " の " + std::to_string(line) + " 行目「"), std::string::npos)
                << (told.empty() ? "" : told[0]);
            EXPECT_NE(said.find("」が「" + typed + "」です。"), std::string::npos) << (told.empty() ? "" : told[0]);
            if (r == 0) sentence = said;
            EXPECT_EQ(said, sentence) << "the sentence of another reader of the file";
            ++refusals;
        }
    }
    file.Write(file.Text);
    return refusals;
}

}  // namespace hand_edits
