// What a window remembers of the files it read, to know later whether one
// was written since: the stamp of each (FileStamp of NumberScanner.h: device
// and inode, size and modification time), taken before the file is read, so
// that a write during the reading shows as a change too.
#pragma once

#include "NumberScanner.h"

#include <string>
#include <vector>

// The stamp of the file at `path` now, without opening it; a file that
// cannot be looked at (missing, no access) has the empty stamp.
FileStamp StampOfFile(const std::string& path);

class FileStamps {
public:
    // Stamps `path` now; a path stamped already keeps its first stamp.
    void Take(const std::string& path);
    // Whether any of the files differs now from its stamp.
    bool Changed() const;
    // Whether `path` is one of the files.
    bool Holds(const std::string& path) const;
    bool Empty() const { return files_.empty(); }

private:
    struct Entry {
        std::string Path;
        FileStamp Stamp;
    };
    std::vector<Entry> files_;
};
