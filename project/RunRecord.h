// What each analysis ran from, kept with its results: one rule for the
// whole chain, thermal run -> FEM stress run, thermal run -> CP cut-out ->
// CP run.
//
// Each run writes with its result files, staged and committed with them, a
// record of every file it read: its decks and step lists, the work and
// material files, the cement compositions, the constants beside the
// program, and the result files of the run it builds on.  A file of the
// project is named by what follows the project's name (".dat", ".a01"), a
// file beside the program by its name: no folder, so a project copied or
// moved elsewhere keeps its results.  Each is named with a fingerprint of
// its content (its size and a 64-bit hash), so a deck saved again without a
// change changes nothing; a file the run looked for and did not find is
// named as none.
//
// Results are of today's inputs when every file their record names is as
// the run read it and the results they build on are of today's inputs too.
// The runs that build on results (the FEM stress run, the CP cut-out, the
// CP run) ask before they start, and every window that shows results asks
// before it shows them; a failed or stopped run leaves the earlier results
// with their own record.
//
// Results written before the runs kept records have none.  The project's
// ledger (".rdl"), written with every record, names the runs that keep one,
// so a record missing beside results of such a run is told as a change, as
// is a record that does not read whole.  Results of a run the ledger does
// not name are judged as they were before records: by the copy of the step
// list the run kept beside them where it kept one (".tsl", ".fsl", ".csl";
// the copy must be the list byte for byte), and by the ages of their
// records against the step list (results/StepList.h).  A run that writes a
// record removes that copy.
#pragma once

#include "WorkFlow.h"
#include "platform/Files.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class StagedFiles;
struct ProgramData;

enum class Analysis { Thermal, FEMStress, CPSection, CPMethod };

struct AnalysisRow {
    Analysis Run;
    const char* Word;    // its name in a record and in the ledger
    const char* Record;  // the record kept with its results
    std::vector<std::string_view> Results;  // the files it writes, its listing included
    WorkFlowItem Command;                   // the menu item that runs it
    std::optional<Analysis> BuildsOn;       // the run whose results it reads
    const char* HandedOn;  // the result file the run after it reads (".del", ".cdt"); null: none
    const char* KeptList;  // the copy of the step list kept before records, or null
    const char* ListOf;    // the step list that copy is of
};

// The four runs, upstream before downstream.
const std::vector<AnalysisRow>& AnalysisRows();
const AnalysisRow& RowOf(Analysis run);
// The run that writes the project file of that extension (".tmp", ".cm");
// none for a file no run writes.
std::optional<Analysis> AnalysisOfResult(std::string_view extension);

inline constexpr const char* RecordLedger = ".rdl";

// What a run writes, for the windows that show it: its results, its record
// and the ledger, and the copy of the step list it removes.
std::vector<std::string> FilesWrittenBy(Analysis run);

struct Fingerprint {
    std::uint64_t Size = 0;
    std::uint64_t Hash = 0;
    friend bool operator==(const Fingerprint&, const Fingerprint&) = default;
};
// The fingerprint of the regular file at `path` now; none when there is no
// regular file that can be read (nothing there is blocked on).
std::optional<Fingerprint> FingerprintOf(const std::string& path);

// Collects, while a run reads, what its record will name.
class RunRecorder {
public:
    RunRecorder(Analysis run, std::string projectBase, std::string appPath);

    // The run read ProjectBase + `extension`, or looked for it and found
    // none: named as it is now.
    void ReadProjectFile(std::string_view extension);
    // The run read the file `name` beside the program (AppPath).
    void ReadProgramFile(std::string_view name);

    // Stages the record and the ledger that names the run among the run's
    // result files, and the removal of the step list it kept before records.
    void Stage(StagedFiles& files) const;

    // The text of the record, as Stage writes it.
    std::string Text() const;

private:
    struct Named {
        bool Program = false;
        std::string Name;
        std::optional<Fingerprint> Print;
    };
    Analysis run_;
    std::string base_, app_;
    std::vector<Named> files_;
};

// Where records are judged, beside the project: the folder of the program
// (the files beside it a run read) and the menu's states (a message names
// the commands the user can choose now).
struct RecordSetting {
    std::string AppPath = ExecutableFolder();
    WorkFlowMenu Menu;
};
RecordSetting SettingOf(const ProgramData& Data);

struct RunVerdict {
    enum class State {
        Current,     // every file the records name is as the runs read it
        Unrecorded,  // results of before records, their kept list as the list is now
        Changed,     // an input changed since, or the record is missing or damaged
    };
    State Is = State::Current;
    // When Changed: the runs to make anew, upstream first (this one last).
    std::vector<Analysis> Redo;

    bool IsChanged() const { return Is == State::Changed; }
};

// The verdict on the results of `run` in the project at `projectBase`.
RunVerdict JudgeRun(Analysis run, const std::string& projectBase, const std::string& appPath);

// Every file whose change may change that verdict: the records of the run
// and of the runs it builds on, the files they name, the ledger and the
// kept step lists with their lists.  A window takes their stamps with the
// results it reads, so that it reads again when one is written.
std::vector<std::string> JudgedFiles(Analysis run, const std::string& projectBase, const std::string& appPath);

// The items of the main menu to choose, in order, to make the runs anew:
// each run's command, preceded by those of its branch it cannot be chosen
// without (WorkFlowMenu::WayTo), as the menu's states would be then.
std::vector<WorkFlowItem> CommandsToRedo(const std::vector<Analysis>& redo, WorkFlowMenu menu);

// The line that ends the message of results not of today's inputs: one
// command, "「ＦＥＭ温度解析」→「温度解析」で作成しなおしてください。", or
// several in order, one to a line, numbered.
std::string RedoLine(const std::vector<WorkFlowItem>& commands);

// The one message of results not of today's inputs, naming the result file
// and the commands that make them anew:
//   解析の後で入力デ－タが保存しなおされています。
//   次の結果ファイルは変更前の入力デ－タによるものです。
//   wall1.sre
//   <RedoLine>
std::string StaleResultsText(const std::string& resultPath, const std::vector<Analysis>& redo,
                             const WorkFlowMenu& menu);

// What a run that builds on results says when they are not of today's
// inputs (the file the run reads of them named, and what makes them anew),
// before anything is written; none when they are.
std::optional<std::string> StaleUpstreamText(Analysis run, const std::string& projectBase,
                                             const RecordSetting& setting);
