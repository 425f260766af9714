/*
 * Remembers a stamp for each path and later stamps every path afresh to see whether one differs.
 */
#include "FileStamps.h"

#include <sys/stat.h>

#include <algorithm>

FileStamp StampOfFile(const std::string& path) {
    struct stat st {};
    // stat neither opens nor blocks, whatever kind of file is there.
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return {};
    return StampOf(st);
}

void FileStamps::Take(const std::string& path) {
    if (!Holds(path)) files_.push_back({path, StampOfFile(path)});
}

// The kept stamps are not renewed here, so a change goes on being reported.
bool FileStamps::Changed() const {
    return std::any_of(files_.begin(), files_.end(), [](const Entry& e) { return StampOfFile(e.Path) != e.Stamp; });
}

// Paths compare as text: "a" and "./a" are two entries.
bool FileStamps::Holds(const std::string& path) const {
    return std::any_of(files_.begin(), files_.end(), [&](const Entry& e) { return e.Path == path; });
}
