// What the benchmarks share: a scratch folder, the peak resident memory of
// the process, wall-clock seconds, the smoke pass's sizes, a case's failure
// reported as its error, a desktop that answers nothing, and the main of the
// benchmarks that draw or open windows.
#pragma once

#include "platform/Platform.h"
#include "platform/RunTime.h"
#include "platform/testing/ScopedFolder.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

// A folder of this process's own under the temporary folder, removed with
// everything in it when the process ends: the projects generated at capacity
// take about 2 GB.  With TSA_BENCH_KEEP set, the projects and their results
// go to a folder of that name instead and stay, so that the files two builds
// write can be compared byte for byte.
class BenchFolder {
public:
    explicit BenchFolder(const std::string& prefix) {
        if (const char* keep = std::getenv("TSA_BENCH_KEEP")) {
            kept_ = std::filesystem::path(keep) / prefix;
            std::filesystem::create_directories(kept_);
        } else {
            folder_.emplace(prefix + std::to_string(::getpid()));
        }
    }

    const std::filesystem::path& Path() const { return folder_ ? folder_->Path() : kept_; }

private:
    std::optional<ScopedFolder> folder_;
    std::filesystem::path kept_;
};

// Whether TSA_BENCH_KEEP asks for the results of the runs to stay.
inline bool KeepingResults() { return std::getenv("TSA_BENCH_KEEP") != nullptr; }

// Linux keeps the peak in VmHWM; writing 5 to clear_refs starts it afresh.
inline void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

inline double PeakMemoryMB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb / 1024;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// The one-minute load average, to note beside a figure measured on a
// machine that other work may share.
inline double LoadAverage() {
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : 0;
}

inline double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// With TSA_BENCH_SMOKE set (CI's pass over every case, which judges no
// time), a case that runs at capacity runs at a small size of its own
// instead, so that the pass takes minutes and little disk.
inline bool SmokePass() {
    const char* smoke = std::getenv("TSA_BENCH_SMOKE");
    return smoke != nullptr && *smoke != '\0';
}

// `full`, or `smoke` in the smoke pass.
inline int FullOrSmoke(int full, int smoke) { return SmokePass() ? std::min(full, smoke) : full; }

// Runs `body`, and reports a refusal or a failure inside it (a reader that
// no longer takes a benchmark's project, a run that stops) as the case's
// error: the case is marked failed and the binary goes on with the others.
// False when it failed; inside the timing loop the caller then leaves it.
template <typename Body>
bool Succeeds(benchmark::State& state, Body&& body) {
    try {
        body();
        return true;
    } catch (const RunTimeError& error) {
        state.SkipWithError(RunTimeErrorText(error).c_str());
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    } catch (...) {
        state.SkipWithError("an exception of no known kind");
    }
    return false;
}

// The desktop of a window benchmark: shows nothing, answers nothing.
class NoDesktop final : public Platform {
public:
    std::string InputBox(std::string_view, std::string_view, std::string_view) override { return {}; }
    bool AskYesNo(std::string_view, std::string_view) override { return false; }
    void SetBusy(bool) override {}
    bool ShellOpen(std::string_view) override { return true; }
    void SetClipboardImage(const RgbImage&) override {}
    bool OpenInSpreadsheet(std::string_view) override { return true; }
    ProgressWindow& Progress() override { return progress_; }

protected:
    void ShowMessage(std::string_view, MsgIcon, std::string_view) override {}
    std::optional<std::string> ShowFileDialog(const FileDialogRequest&, const std::string&) override {
        return std::nullopt;
    }

private:
    NullProgress progress_;
};

// The main of benchmarks that need a Qt application (QApplication, given by
// the caller so that this header needs no Qt): offscreen unless
// QT_QPA_PLATFORM says otherwise.
template <typename Application>
int RunBenchmarksWith(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
