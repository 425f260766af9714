// A project folder of the fuzzing process's own, for the targets that run
// whole analyses through their files.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz {

inline const std::string& RunBase() {
    static const std::string base = [] {
        const auto dir = std::filesystem::temp_directory_path() / ("tsa_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return (dir / "p").string();
    }();
    return base;
}

inline void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace fuzz
