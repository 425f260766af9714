// A project folder of the fuzzing process's own, for the targets that run
// whole analyses through their files.  It is made for one input and removed
// with everything in it when the input is done, so that a campaign leaves
// nothing behind in the temporary folder (an input that crashes the process
// leaves its folder, which the next input of the same process clears).
#pragma once

#include "platform/testing/ScopedFolder.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz {

class ScratchProject {
public:
    ScratchProject() : folder_("tsa_fuzz_" + std::to_string(::getpid())) {}

    // The project base path inside the folder.
    std::string Base() const { return (folder_.Path() / "p").string(); }
    const std::filesystem::path& Folder() const { return folder_.Path(); }

private:
    ScopedFolder folder_;
};

inline void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace fuzz
