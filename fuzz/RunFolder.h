// A project folder of the fuzzing process's own, for the targets that run
// whole analyses through their files.  It is made for one input and removed
// with everything in it when the input is done, so that a campaign leaves
// nothing behind in the temporary folder (an input that crashes the process
// leaves its folder, which the next input of the same process clears).
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace fuzz {

class ScratchProject {
public:
    ScratchProject()
        : dir_(std::filesystem::temp_directory_path() / ("tsa_fuzz_" + std::to_string(::getpid()))) {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        std::filesystem::create_directories(dir_);
    }
    ~ScratchProject() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ScratchProject(const ScratchProject&) = delete;
    ScratchProject& operator=(const ScratchProject&) = delete;

    // The project base path inside the folder.
    std::string Base() const { return (dir_ / "p").string(); }
    const std::filesystem::path& Folder() const { return dir_; }

private:
    std::filesystem::path dir_;
};

inline void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace fuzz
