/*
 * Writes beside a run's results a text record with the fingerprints of the files it read, and
 * later compares these with the disk to judge whether the results still stand. RunRecorder takes a
 * fingerprint at each Read call, and Stage turns the list into the record and an updated ledger.
 * JudgeRun parses the record back and fingerprints the same files again, the upstream runs first.
 * The ledger tells a lost record from results that never had one. Both sides take extensions,
 * commands and dependencies from the table in Rows, and the last functions turn a verdict into
 * menu commands and a message.
 */
#include "RunRecord.h"

#include "MainMenu.h"
#include "ProgramData.h"
#include "platform/RunTime.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cerrno>
#include <filesystem>
#include <sstream>

namespace {

using enum WorkFlowItem;

// Built on the first call and kept until the program ends, so references into it may be held.
// Following BuildsOn must end at a row without one: JudgeRun recurses along it and JudgedFiles
// loops along it.
const std::vector<AnalysisRow>& Rows() {
    static const std::vector<AnalysisRow> rows = {
        {Analysis::Thermal, "thermal", ".trd", {".out", ".tmp", ".del", ".mtp", ".qdt"}, mnuThermalCalcStart,
         std::nullopt, ".del", ".tsl", ".stp"},
        {Analysis::FEMStress, "fem-stress", ".frd", {".sot", ".sre", ".sra", ".dis", ".fem", ".fmx"}, mnuFEMCalcStart,
         Analysis::Thermal, nullptr, ".fsl", ".stp"},
        {Analysis::CPSection, "cp-section", ".srd", {".cm", ".csp", ".cdt"}, mnuCPMMesh, Analysis::Thermal, ".cdt",
         nullptr, nullptr},
        {Analysis::CPMethod, "cp", ".crd", {".cst", ".cmx"}, mnuCPMCalcStart, Analysis::CPSection, nullptr, ".csl",
         ".csp"},
    };
    return rows;
}

// Readers compare the whole first line. A change to this text makes every record already written
// count as damaged, and so its results as changed.
constexpr const char* kRecordHead = "tsa-run-record 1";
constexpr const char* kLedgerHead = "tsa-run-records 1";

// ---- Fingerprints ------------------------------------------------------------

// A 64-bit hash of the bytes, eight at a time: each word is folded into the
// state through a 64 x 64 -> 128-bit product, which spreads every bit of it.
// Not a safeguard against a file made to collide, only against a change.
class ContentHash {
public:
    // The hash does not depend on how the bytes are split among calls. With 3 bytes pending, the
    // next call takes 5 singly to fill the word, then whole words, and leaves the rest in word_.
    void Add(const unsigned char* bytes, std::size_t count) {
        for (; count > 0 && filled_ > 0; --count, ++bytes) AddByte(*bytes);
        // Whole words at once: the same word the bytes one by one would make.
        for (; count >= 8; count -= 8, bytes += 8) {
            // Built by shifts, lowest byte first, so the word is the same on a machine of either
            // byte order. word_ is zero here because the loop above has run until nothing was
            // pending.
            for (int i = 0; i < 8; ++i) word_ |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
            Flush();
        }
        for (; count > 0; --count, ++bytes) AddByte(*bytes);
    }
    // Folding in the size separates files that differ only by zero bytes at the end: the one byte
    // 61 and the two bytes 61 00 leave the same pending word, but sizes 1 and 2.
    std::uint64_t Finish(std::uint64_t size) {
        if (filled_ > 0) Flush();
        return Fold(state_ ^ size, 0xC2B2AE3D27D4EB4FULL);
    }

private:
    static std::uint64_t Fold(std::uint64_t a, std::uint64_t b) {
        // One factor is widened before the product; otherwise the upper 64 bits would be lost
        // before they could be folded in.
        const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
        return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
    }
    void AddByte(unsigned char byte) {
        word_ |= static_cast<std::uint64_t>(byte) << (8 * filled_);
        if (++filled_ == 8) Flush();
    }
    void Flush() {
        // Fold gives zero when a factor is zero. The added constant keeps a state equal to the
        // word from becoming zero and then staying there through a run of zero words.
        state_ = Fold(state_ ^ word_, 0x9E3779B97F4A7C15ULL) + 0x165667B19E3779F9ULL;
        word_ = 0;
        filled_ = 0;
    }
    std::uint64_t state_ = 0x243F6A8885A308D3ULL;
    std::uint64_t word_ = 0;
    int filled_ = 0;
};

std::string Hex(std::uint64_t value) {
    char text[17];
    // Filled from the right, lowest digit first, with leading zeros kept: 255 becomes fourteen
    // zeros and "ff". ParseRecord refuses a hash of any length but 16.
    for (int i = 15; i >= 0; --i, value >>= 4) text[i] = "0123456789abcdef"[value & 15];
    text[16] = '\0';
    return text;
}

// ---- Records as text ------------------------------------------------------------

struct NamedFile {
    // True when Name lies in the program's folder, false when it is what follows the project's
    // name.
    bool Program = false;
    std::string Name;
    // Empty when the file was missing or could not be read, which is itself a state to compare
    // later.
    std::optional<Fingerprint> Print;
};

// Gives, for example, "file .dat 1200 " and 16 hex digits, or "file .a01 -" for a file not found.
// Items splits the line at blanks, so a name must hold none.
std::string FileLine(const NamedFile& f) {
    std::string line = std::string(f.Program ? "program " : "file ") + f.Name;
    if (f.Print)
        line += " " + std::to_string(f.Print->Size) + " " + Hex(f.Print->Hash);
    else
        line += " -";
    return line;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos) {
            lines.push_back(text.substr(at));  // no line break after it: cut
            // The added zero byte spoils a last line without its line break. A record cut from
            // "end 12" to "end 1" would otherwise show a well-formed count; now the number fails
            // to parse.
            lines.back() += '\0';
            break;
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

std::vector<std::string> Items(const std::string& line) {
    std::vector<std::string> items;
    std::istringstream in(line);
    for (std::string item; in >> item;) items.push_back(item);
    return items;
}

// The number must fill the whole text: "12x", an empty text, a leading blank or a value too large
// for the type all give none.
template <typename Number>
std::optional<Number> Parsed(const std::string& text, int base = 10) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The files a record names; none when it does not read whole as a record
// of that run: its head, one line per file, and an end that counts them.
std::optional<std::vector<NamedFile>> ParseRecord(const std::string& text, const AnalysisRow& row) {
    const std::vector<std::string> lines = Lines(text);
    // Two lines are the least, head and end, so front and back below are different lines. The
    // run's word in the head keeps a record of another run from being accepted.
    if (lines.size() < 2 || lines.front() != std::string(kRecordHead) + " " + row.Word) return std::nullopt;
    std::vector<NamedFile> files;
    // Written as i + 1 < size to leave out the last line, which is the end line and is checked
    // after the loop.
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::vector<std::string> items = Items(lines[i]);
        if ((items.size() != 3 && items.size() != 4) || (items[0] != "file" && items[0] != "program"))
            return std::nullopt;
        NamedFile f{items[0] == "program", items[1], std::nullopt};
        if (items.size() == 3) {
            if (items[2] != "-") return std::nullopt;
        } else {
            const auto size = Parsed<std::uint64_t>(items[2]);
            const auto hash = Parsed<std::uint64_t>(items[3], 16);
            if (!size || !hash || items[3].size() != 16) return std::nullopt;
            f.Print = Fingerprint{*size, *hash};
        }
        files.push_back(std::move(f));
    }
    const std::vector<std::string> end = Items(lines.back());
    // A count that does not parse is an empty optional, which equals no number, so it is refused
    // like a wrong one.
    if (end.size() != 2 || end[0] != "end" || Parsed<std::size_t>(end[1]) != files.size()) return std::nullopt;
    return files;
}

std::string PathOf(const NamedFile& f, const std::string& base, const std::string& app) {
    // The base already ends in the project's name, so the extension is appended without a
    // separator: "/w/wall1" and ".dat" give "/w/wall1.dat".
    return f.Program ? JoinPath(app, f.Name) : base + f.Name;
}

// A small file read whole; none when there is no regular file to read.
std::optional<std::string> ReadSmallFile(const std::string& path) {
    if (!FileExists(path)) return std::nullopt;
    try {
        return ReadWholeFile(path);
    } catch (const RunTimeError&) {
        return std::nullopt;
    }
}

// The runs the ledger names; none when there is no ledger.  A ledger that
// does not read whole names every run: results of the runs it may have
// named are not taken for results of before records.
std::optional<std::vector<std::string>> LedgerWords(const std::string& base) {
    const std::string path = base + RecordLedger;
    std::error_code error;
    // The form with an error code does not throw; a path that cannot be examined counts as no
    // ledger.
    if (!std::filesystem::exists(path, error)) return std::nullopt;
    std::vector<std::string> every;
    for (const AnalysisRow& row : Rows()) every.push_back(row.Word);
    const std::optional<std::string> text = ReadSmallFile(path);
    if (!text) return every;
    const std::vector<std::string> lines = Lines(*text);
    if (lines.size() < 2 || lines.front() != kLedgerHead) return every;
    // The lines between head and end; the size check above keeps this range valid, and empty when
    // there are just two lines.
    std::vector<std::string> words(lines.begin() + 1, lines.end() - 1);
    const std::vector<std::string> end = Items(lines.back());
    if (end.size() != 2 || end[0] != "end" || Parsed<std::size_t>(end[1]) != words.size()) return every;
    for (const std::string& word : words)
        if (std::none_of(every.begin(), every.end(), [&](const std::string& w) { return w == word; })) return every;
    return words;
}

bool LedgerNames(const std::string& base, const AnalysisRow& row) {
    const auto words = LedgerWords(base);
    return words && std::find(words->begin(), words->end(), row.Word) != words->end();
}

// Results of before records: their kept list must be the list byte for
// byte where the run kept one (a copy missing is of before that too).
RunVerdict::State JudgeKeptList(const AnalysisRow& row, const std::string& base) {
    if (row.KeptList == nullptr) return RunVerdict::State::Unrecorded;
    const std::string copy = base + row.KeptList;
    std::error_code error;
    if (!std::filesystem::exists(copy, error)) return RunVerdict::State::Unrecorded;
    // Two empty optionals compare equal, so kept is tested by itself: a copy that cannot be read
    // is a change even when the list cannot be read either.
    const std::optional<Fingerprint> kept = FingerprintOf(copy), list = FingerprintOf(base + row.ListOf);
    return kept && kept == list ? RunVerdict::State::Unrecorded : RunVerdict::State::Changed;
}

// The run's own record against the files as they are now.
RunVerdict::State JudgeOwn(const AnalysisRow& row, const std::string& base, const std::string& app) {
    const std::string path = base + row.Record;
    std::error_code error;
    // Only a missing record is put to the ledger. One that is there but cannot be read or parsed
    // is a change whatever the ledger says.
    if (!std::filesystem::exists(path, error))
        return LedgerNames(base, row) ? RunVerdict::State::Changed : JudgeKeptList(row, base);
    const std::optional<std::string> text = ReadSmallFile(path);
    const auto files = text ? ParseRecord(*text, row) : std::nullopt;
    if (!files) return RunVerdict::State::Changed;
    // Absence is compared as well: a file recorded as none matches while it is still missing, and
    // is a change once it appears.
    for (const NamedFile& f : *files)
        if (FingerprintOf(PathOf(f, base, app)) != f.Print) return RunVerdict::State::Changed;
    return RunVerdict::State::Current;
}

// Circled numbers for the commands of a message, as the help texts number
// their steps.
constexpr const char* kCircled[] = {"①", "②", "③", "④", "⑤", "⑥", "⑦", "⑧", "⑨", "⑩",
                                    "⑪", "⑫", "⑬", "⑭", "⑮", "⑯", "⑰", "⑱", "⑲", "⑳"};

}  // namespace

const std::vector<AnalysisRow>& AnalysisRows() { return Rows(); }

const AnalysisRow& RowOf(Analysis run) {
    for (const AnalysisRow& row : Rows())
        if (row.Run == run) return row;
    // A run without a row stops a debug build here; with asserts off the first row is returned.
    assert(false && "every run has its row");
    return Rows().front();
}

// The extension is compared exactly, dot and case included. Records, kept lists and the ledger are
// not among Results, so ".cdt" gives CPSection but ".rdl" gives none.
std::optional<Analysis> AnalysisOfResult(std::string_view extension) {
    for (const AnalysisRow& row : Rows())
        if (std::find(row.Results.begin(), row.Results.end(), extension) != row.Results.end()) return row.Run;
    return std::nullopt;
}

std::vector<std::string> FilesWrittenBy(Analysis run) {
    const AnalysisRow& row = RowOf(run);
    std::vector<std::string> files(row.Results.begin(), row.Results.end());
    files.emplace_back(row.Record);
    files.emplace_back(RecordLedger);
    if (row.KeptList != nullptr) files.emplace_back(row.KeptList);
    return files;
}

// Reads in pieces of 64 KiB, so memory does not grow with the file. An empty file has a
// fingerprint, of size 0, and is thereby distinct from a missing one.
std::optional<Fingerprint> FingerprintOf(const std::string& path) {
    const int fd = TryOpenRegularFile(path);
    if (fd < 0) return std::nullopt;
    ContentHash hash;
    std::uint64_t size = 0;
    std::array<unsigned char, 1 << 16> buffer;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0) {
            // A signal interrupted the read before any data came; the file is still good, so the
            // read is repeated.
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        hash.Add(buffer.data(), static_cast<std::size_t>(got));
        // Counted from the bytes hashed rather than asked of the file system, so size and hash
        // describe the same content.
        size += static_cast<std::uint64_t>(got);
    }
    ::close(fd);
    return Fingerprint{size, hash.Finish(size)};
}

// ---- Writing ------------------------------------------------------------------

RunRecorder::RunRecorder(Analysis run, std::string projectBase, std::string appPath)
    : run_(run), base_(std::move(projectBase)), app_(std::move(appPath)) {}

// The fingerprint is taken at the call, not at Stage, so call it next to the reading itself: the
// record stands for the content at this moment.
void RunRecorder::ReadProjectFile(std::string_view extension) {
    assert(extension.find_first_of(" \t\r\n") == std::string_view::npos);
    const std::string path = base_ + std::string(extension);
    files_.push_back({false, std::string(extension), FingerprintOf(path)});
}

void RunRecorder::ReadProgramFile(std::string_view name) {
    // A slash is refused too, since the name must stay free of folders for the record to hold
    // after a move.
    assert(name.find_first_of(" \t\r\n/") == std::string_view::npos);
    files_.push_back({true, std::string(name), FingerprintOf(JoinPath(app_, std::string(name)))});
}

std::string RunRecorder::Text() const {
    std::string text = std::string(kRecordHead) + " " + RowOf(run_).Word + "\n";
    for (const Named& f : files_) text += FileLine({f.Program, f.Name, f.Print}) + "\n";
    return text + "end " + std::to_string(files_.size()) + "\n";
}

// Starts from the ledger on disk and only adds to it: a FEM stress run in a project whose ledger
// names "thermal" writes "thermal", "fem-stress" and "end 2".
void RunRecorder::Stage(StagedFiles& files) const {
    const AnalysisRow& row = RowOf(run_);
    files.Open(base_ + row.Record) << Text();
    // A ledger that does not read whole named every run, and goes on naming
    // them: no other run's results become ones of before records by it.
    std::vector<std::string> words = LedgerWords(base_).value_or(std::vector<std::string>{});
    if (std::find(words.begin(), words.end(), row.Word) == words.end()) words.emplace_back(row.Word);
    // In the order of the runs, so that the ledger reads the same however they ran.
    std::string ledger = std::string(kLedgerHead) + "\n";
    for (const AnalysisRow& r : Rows())
        if (std::find(words.begin(), words.end(), r.Word) != words.end()) ledger += std::string(r.Word) + "\n";
    files.Open(base_ + RecordLedger) << ledger << "end " << words.size() << "\n";
    // With a record and a ledger entry in place JudgeOwn no longer consults the kept list, so the
    // old copy has no more use.
    if (row.KeptList != nullptr) files.Remove(base_ + row.KeptList);
}

// ---- Judging ------------------------------------------------------------------

RecordSetting SettingOf(const ProgramData& Data) { return {Data.AppPath, Data.WorkFlow}; }

// A change upstream decides the matter before this run's own record is looked at. With a thermal
// input changed, judging CPMethod gives Redo as Thermal, CPSection, CPMethod. An upstream verdict
// of Unrecorded is not passed on; the state is then that of this run alone.
RunVerdict JudgeRun(Analysis run, const std::string& projectBase, const std::string& appPath) {
    const AnalysisRow& row = RowOf(run);
    if (row.BuildsOn) {
        RunVerdict upstream = JudgeRun(*row.BuildsOn, projectBase, appPath);
        if (upstream.IsChanged()) {
            // Each level appends itself as the recursion returns, which keeps Redo in the order
            // the runs must be made.
            upstream.Redo.push_back(run);
            return upstream;
        }
    }
    RunVerdict verdict;
    verdict.Is = JudgeOwn(row, projectBase, appPath);
    if (verdict.IsChanged()) verdict.Redo = {run};
    return verdict;
}

std::vector<std::string> JudgedFiles(Analysis run, const std::string& projectBase, const std::string& appPath) {
    std::vector<std::string> paths{projectBase + RecordLedger};
    for (std::optional<Analysis> at = run; at; at = RowOf(*at).BuildsOn) {
        const AnalysisRow& row = RowOf(*at);
        paths.push_back(projectBase + row.Record);
        if (row.KeptList != nullptr) {
            paths.push_back(projectBase + row.KeptList);
            paths.push_back(projectBase + row.ListOf);
        }
        // A record that does not parse adds no names, but its own path is already listed, so its
        // replacement is noticed.
        const std::optional<std::string> text = ReadSmallFile(projectBase + row.Record);
        if (const auto files = text ? ParseRecord(*text, row) : std::nullopt)
            for (const NamedFile& f : *files) paths.push_back(PathOf(f, projectBase, appPath));
    }
    // Paths can repeat, as ".stp" does for the FEM stress run, being the list of its own copy and
    // of the thermal one. The first of each is kept, in order.
    std::vector<std::string> unique;
    for (std::string& path : paths)
        if (std::find(unique.begin(), unique.end(), path) == unique.end()) unique.push_back(std::move(path));
    return unique;
}

// The menu is taken by value: marking items as taken plays the steps through on a copy and leaves
// the caller's states alone.
std::vector<WorkFlowItem> CommandsToRedo(const std::vector<Analysis>& redo, WorkFlowMenu menu) {
    std::vector<WorkFlowItem> commands;
    for (const Analysis run : redo) {
        std::vector<WorkFlowItem> way = menu.WayTo(RowOf(run).Command);
        // An empty way still yields the run's own command, so no run drops out of the
        // instructions.
        if (way.empty()) way = {RowOf(run).Command};
        for (const WorkFlowItem item : way) {
            commands.push_back(item);
            // The next run's way is then worked out as if this item had been carried out, and need
            // not ask for it again.
            menu.Taken(item);
        }
    }
    return commands;
}

std::string RedoLine(const std::vector<WorkFlowItem>& commands) {
    if (commands.size() == 1) return MenuPath(WorkFlowItemName(commands.front())) + "で作成しなおしてください。";
    std::string line = "次の順に実行して作成しなおしてください。";
    // Numbers reach as far as kCircled does, twenty; later commands get a plain dot instead of
    // reading past the array.
    for (std::size_t i = 0; i < commands.size(); ++i)
        line += "\r" + std::string(i < std::size(kCircled) ? kCircled[i] : "・") + MenuPath(WorkFlowItemName(commands[i]));
    return line;
}

std::string StaleResultsText(const std::string& resultPath, const std::vector<Analysis>& redo,
                             const WorkFlowMenu& menu) {
    return WithFileName("解析の後で入力デ－タが保存しなおされています。\r次の結果ファイルは変更前の入力デ－タによるものです。",
                        resultPath) +
           "\r" + RedoLine(CommandsToRedo(redo, menu));
}

std::optional<std::string> StaleUpstreamText(Analysis run, const std::string& projectBase,
                                             const RecordSetting& setting) {
    const std::optional<Analysis> upstream = RowOf(run).BuildsOn;
    if (!upstream) return std::nullopt;
    // The upstream run is judged, not this one, whose own old results do not matter before it
    // starts. Redo therefore ends with the upstream run.
    const RunVerdict verdict = JudgeRun(*upstream, projectBase, setting.AppPath);
    if (!verdict.IsChanged()) return std::nullopt;
    // HandedOn is appended to a string here, so every row that another run builds on must have
    // one; Thermal and CPSection do.
    return StaleResultsText(projectBase + RowOf(*upstream).HandedOn, verdict.Redo, setting.Menu);
}
