// A folder under the system's temporary folder, emptied when made and
// removed with everything in it when the object goes.  Tests, benchmarks and
// fuzz targets name theirs after the process (and the test), so that runs
// side by side never share one and a run that crashed leaves nothing that
// the next one of the same name does not clear.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

class ScopedFolder {
public:
    explicit ScopedFolder(const std::string& name) : path_(std::filesystem::temp_directory_path() / name) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
        std::filesystem::create_directories(path_);
    }
    ~ScopedFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScopedFolder(const ScopedFolder&) = delete;
    ScopedFolder& operator=(const ScopedFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};
