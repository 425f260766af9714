// Opening project files, replacing them safely, and the program's folder.
// Every error raised here names its file (RunTimeError::Path).
#pragma once

#include "RunTime.h"

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

// Opens a file for reading and returns its descriptor, which the caller
// closes.  Only a regular file is opened (through a link as well): a missing
// one raises error 53; a folder, a FIFO, a device, a socket or a file that
// cannot be read raises error 75 at once.  The opening never waits: a FIFO
// is opened without waiting for a writer and refused, so no reader of the
// program can hang on a named pipe that stands where a project file should.
int OpenRegularFile(const std::string& path);
// The same without raising: -1, and the error number in *error, when the
// file cannot be opened.
int TryOpenRegularFile(const std::string& path, int* error = nullptr);

// Opens a text file for sequential input, under the rule of OpenRegularFile:
// a missing file raises error 53, one that is not a regular file or cannot
// be read error 75.
std::ifstream OpenInput(const std::string& path);

// Opens a text file for sequential output, replacing it; raises error 76 when
// its folder does not exist and 75 when it cannot be written.
std::ofstream OpenOutput(const std::string& path);

// Checks that every byte written reached the file; raises error 61 (disk full)
// or 57 otherwise.  Call before closing an output file whose loss matters.
void FinishOutput(std::ofstream& out, const std::string& path);

// True for a regular file (through a link as well).
bool FileExists(const std::string& path);

// Runs a reader of the file at path: a run-time error it raises about no
// file of its own (a number missing, a count out of range) is about this one.
template <typename Read>
decltype(auto) ReadingFile(const std::string& path, Read&& read) {
    try {
        return read();
    } catch (const RunTimeError& e) {
        if (!e.Path().empty()) throw;
        throw e.WithPath(path);
    }
}

// Reads a whole file (binary); raises error 53 when it is missing.
std::string ReadWholeFile(const std::string& path);

// A set of output files that replace their targets only together: each file
// is written beside its target under a temporary name, and Commit renames all
// of them into place once every one is complete; if a rename fails, the old
// targets are put back and the set raises error 75, naming the targets it
// could not put back (RunTimeError::Unrestored).  Destroying the set
// without Commit removes the temporary files and leaves the targets untouched.
class StagedFiles {
public:
    // The renames and removals that put the files in place and back, each
    // returning its error (none when it worked): the file system's, or a
    // test's that makes one of them fail.
    struct Moves {
        std::function<std::error_code(const std::string& from, const std::string& to)> Rename;
        std::function<std::error_code(const std::string& path)> Remove;
    };
    static Moves FileSystemMoves();

    StagedFiles() : StagedFiles(FileSystemMoves()) {}
    explicit StagedFiles(Moves moves) : moves_(std::move(moves)) {}
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;
    ~StagedFiles();

    // The stream for a target; raises the errors of OpenOutput.  Opening a
    // target again starts its staged file anew (a run that rewrites a file
    // it reads back later).
    std::ofstream& Open(const std::string& target);
    // The same into a stream of the caller's (a writer that keeps its listing
    // stream as a member), which must live until Commit; Commit closes it.
    void Open(const std::string& target, std::ofstream& out);
    // Checks and closes the staged file of a target so that it can be read
    // back (through StagedPath); raises error 61 or 57 as FinishOutput does.
    void Finish(const std::string& target);
    // Where the target's content is until Commit: its staged file, or the
    // target itself when it is not staged.
    std::string StagedPath(const std::string& target) const;
    // The target goes with the commit: it is removed when the set is put in
    // place, and stays when the commit fails (a file the new set makes
    // obsolete, which must not outlive it beside the new files).
    void Remove(const std::string& target);
    // Flushes, closes and renames every file into place.
    void Commit();

private:
    struct Entry {
        std::string target;
        std::string temp;
        std::unique_ptr<std::ofstream> own;
        std::ofstream* out = nullptr;  // own, or the caller's
        bool removed = false;          // no new file: the target goes
    };
    std::ofstream& OpenInto(const std::string& target, std::ofstream* callers);
    Moves moves_;
    std::vector<Entry> entries_;
    bool committed_ = false;
};

// The folder holding the running executable, with no trailing separator.
std::string ExecutableFolder();

// Joins a folder and a file name with one separator.
std::string JoinPath(const std::string& folder, const std::string& name);
