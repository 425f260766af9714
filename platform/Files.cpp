#include "Files.h"

#include "RunTime.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <filesystem>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// A staged file is known to the user by its target's name, not the temporary one.
template <typename Work>
void AsTarget(const std::string& target, Work work) {
    try {
        work();
    } catch (const RunTimeError& e) {
        throw e.WithPath(target);
    }
}

}  // namespace

int TryOpenRegularFile(const std::string& path, int* error) {
    const auto fail = [error](int number) {
        if (error != nullptr) *error = number;
        return -1;
    };
    if (path.empty()) return fail(Err::FileNotFound);
    // Without O_NONBLOCK, opening a FIFO waits for a writer, for good when
    // none comes; a regular file reads the same either way, and the flag is
    // taken off again below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return fail(errno == ENOENT || errno == ENOTDIR ? Err::FileNotFound : Err::PathFileAccess);
    struct stat st {};
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return fail(Err::PathFileAccess);
    }
    return fd;
}

int OpenRegularFile(const std::string& path) {
    int error = 0;
    const int fd = TryOpenRegularFile(path, &error);
    if (fd < 0) throw RunTimeError::OfFile(error, path);
    return fd;
}

std::ifstream OpenInput(const std::string& path) {
    const int fd = OpenRegularFile(path);
    // The stream opens the file the descriptor holds, not the name again: a
    // FIFO put in the file's place meanwhile cannot make it wait.  Without
    // /proc the name is opened, which was a regular file a moment ago.
    std::ifstream in("/proc/self/fd/" + std::to_string(fd), std::ios::in | std::ios::binary);
    if (!in.is_open()) in.open(fs::path(path), std::ios::in | std::ios::binary);
    ::close(fd);
    if (!in) throw RunTimeError::OfFile(Err::PathFileAccess, path);
    return in;
}

std::ofstream OpenOutput(const std::string& path) {
    if (path.empty()) throw RunTimeError(Err::BadFileName);
    const fs::path p = fs::path(path);
    std::error_code ec;
    if (p.has_parent_path() && !fs::is_directory(p.parent_path(), ec))
        throw RunTimeError::OfWrittenFile(Err::PathNotFound, path);
    std::ofstream out(p, std::ios::out | std::ios::binary | std::ios::trunc);
    if (!out) throw RunTimeError::OfWrittenFile(errno == EACCES ? Err::PermissionDenied : Err::PathFileAccess, path);
    return out;
}

void FinishOutput(std::ofstream& out, const std::string& path) {
    out.flush();
    const bool ok = static_cast<bool>(out);
    out.close();
    if (!ok || out.fail()) throw RunTimeError::OfWrittenFile(errno == ENOSPC ? Err::DiskFull : Err::DeviceIO, path);
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(fs::path(path), ec);
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in = OpenInput(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

StagedFiles::Moves StagedFiles::FileSystemMoves() {
    return {[](const std::string& from, const std::string& to) {
                std::error_code ec;
                fs::rename(fs::path(from), fs::path(to), ec);
                return ec;
            },
            [](const std::string& path) {
                std::error_code ec;
                fs::remove(fs::path(path), ec);
                return ec;
            }};
}

StagedFiles::~StagedFiles() {
    if (committed_) return;
    for (auto& e : entries_) {
        if (e.removed) continue;
        // A caller's stream may be gone already; it writes on into the
        // removed file until its owner closes it.
        if (e.own) e.own->close();
        moves_.Remove(e.temp);
    }
}

std::ofstream& StagedFiles::Open(const std::string& target) { return OpenInto(target, nullptr); }

void StagedFiles::Open(const std::string& target, std::ofstream& out) { OpenInto(target, &out); }

std::ofstream& StagedFiles::OpenInto(const std::string& target, std::ofstream* callers) {
    for (auto& e : entries_)
        if (e.target == target) {
            assert(!e.removed && "a target to remove is not written");
            if (e.out->is_open()) e.out->close();
            AsTarget(target, [&] { *e.out = OpenOutput(e.temp); });
            return *e.out;
        }
    Entry e;
    e.target = target;
    e.temp = target + ".part";
    AsTarget(target, [&] {
        if (callers != nullptr) {
            *callers = OpenOutput(e.temp);
            e.out = callers;
        } else {
            e.own = std::make_unique<std::ofstream>(OpenOutput(e.temp));
            e.out = e.own.get();
        }
    });
    entries_.push_back(std::move(e));
    return *entries_.back().out;
}

void StagedFiles::Finish(const std::string& target) {
    for (auto& e : entries_)
        if (e.target == target && e.out->is_open()) AsTarget(target, [&] { FinishOutput(*e.out, e.temp); });
}

std::string StagedFiles::StagedPath(const std::string& target) const {
    for (const auto& e : entries_)
        if (e.target == target && !e.removed) return e.temp;
    return target;
}

void StagedFiles::Remove(const std::string& target) {
    for (const auto& e : entries_)
        if (e.target == target) {
            assert(e.removed && "a target written is not removed");
            return;
        }
    Entry e;
    e.target = target;
    e.removed = true;
    entries_.push_back(std::move(e));
}

void StagedFiles::Commit() {
    for (auto& e : entries_)
        if (!e.removed && e.out->is_open()) AsTarget(e.target, [&] { FinishOutput(*e.out, e.temp); });

    // The old targets step aside first, so that a rename failing half-way
    // can put every one of them back: the set is replaced whole or not at all.
    // An old target goes back over the new file in one rename; a new file
    // that had no old one is removed.
    std::vector<std::size_t> movedAside, placed;
    const auto aside = [&](std::size_t i) { return entries_[i].target + ".prev"; };
    const auto in = [](const std::vector<std::size_t>& list, std::size_t i) {
        return std::find(list.begin(), list.end(), i) != list.end();
    };
    auto undo = [&](std::size_t failed) {
        // What cannot be put back is said, not hidden under the failure.
        std::vector<UnrestoredFile> unrestored;
        for (std::size_t i : placed)
            if (!in(movedAside, i) && moves_.Remove(entries_[i].target))
                unrestored.push_back({entries_[i].target, {}, true});
        for (std::size_t i : movedAside)
            if (moves_.Rename(aside(i), entries_[i].target))
                unrestored.push_back({entries_[i].target, aside(i), in(placed, i)});
        throw RunTimeError::OfWrittenFile(Err::PathFileAccess, entries_[failed].target)
            .WithUnrestored(std::move(unrestored));
    };
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const fs::path target(entries_[i].target);
        std::error_code ec;
        if (!fs::exists(target, ec)) continue;
        if (fs::is_directory(target, ec)) undo(i);  // a folder is not ours to replace
        if (moves_.Rename(entries_[i].target, aside(i))) undo(i);
        movedAside.push_back(i);
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // A target removed stays aside, and goes with the others' earlier files.
        if (entries_[i].removed) continue;
        if (moves_.Rename(entries_[i].temp, entries_[i].target)) undo(i);
        placed.push_back(i);
    }
    committed_ = true;
    for (std::size_t i : movedAside) moves_.Remove(aside(i));
}

std::string ExecutableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path(ec).string();
    return exe.parent_path().string();
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}
