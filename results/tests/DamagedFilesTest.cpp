// Result files damaged after the analysis wrote them (by a full disk, a copy
// or an editor) are refused whole, with the run-time error of the damage,
// the file's name and the line where the reading broke; nothing of them is
// left to draw.  Each kind of damage in each file it applies to, on the
// files the analyses' own writers write (ResultFixtures.h).
#include "ResultProject.h"
#include "history/HistoryData.h"
#include "platform/NumberFormat.h"
#include "platform/NumberScanner.h"
#include "platform/RunTime.h"
#include "platform/testing/RecordingCanvas.h"
#include "results/ResultDrawers.h"
#include "results/ResultMesh.h"
#include "results/ResultPicture.h"
#include "results/ResultView.h"
#include "results/StepList.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <functional>
#include <optional>
#include <sstream>
#include <vector>

namespace {

using namespace result_files;

// ---- Texts and their lines ------------------------------------------------------

std::vector<std::string> Lines(const std::string& text) {
    // Splitting at the line feed and dropping the carriage return makes element i line i + 1 of
    // the file. A final line end adds no empty element, so the size is also the number of the last
    // line; the expected lines of appended records rest on that.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The inverse of Lines for a text with CR LF ends. The last line gets its end too, so a text
// edited line by line keeps the numbering of the original and can take further records straight
// after it.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// The line (from 1) that is `line`, or the first that holds `part`.
int LineIs(const std::string& text, const std::string& line) {
    // The comparison takes the whole line, blanks included, so the caller has to build it with the
    // same widths and patterns as the writer. Of several equal lines the first one counts.
    const auto lines = Lines(text);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == line) return static_cast<int>(i) + 1;
    // A non-fatal failure, so the table of damages goes on being built. The 0 returned is no line
    // number: passed on to WithLine it makes the index wrap round and `at` throw.
    ADD_FAILURE() << "no line \"" << line << "\"";
    return 0;
}
int LineHolding(const std::string& text, const std::string& part) {
    // A part match finds the line of a printed value without rebuilding the rest of the line. It
    // takes the first hit, as WithPart does, so the two speak of the same place as long as they
    // get the same text and part.
    const auto lines = Lines(text);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(part) != std::string::npos) return static_cast<int>(i) + 1;
    ADD_FAILURE() << "no line holds \"" << part << "\"";
    return 0;
}

// Line n (from 1) put in place of what it was.
std::string WithLine(const std::string& text, int n, const std::string& line) {
    auto lines = Lines(text);
    // The count is from 1 as in the error messages, the vector from 0. `at` checks the range, so a
    // line number that was not found ends in an exception instead of a write outside the vector.
    lines.at(static_cast<std::size_t>(n - 1)) = line;
    return Joined(lines);
}
// The first `part` replaced by `by`.
std::string WithPart(std::string text, const std::string& part, const std::string& by) {
    // Only the first hit changes, which in a result file is the earliest record holding the part.
    // The replacement may have another length; the rest of the line then shifts, but the line
    // count stays unless `by` or `part` holds a line end.
    const std::size_t at = text.find(part);
    EXPECT_NE(at, std::string::npos) << part;
    // Without a hit the text comes back undamaged. The reader then takes it as whole, so the case
    // fails a second time, with its own name in the trace.
    return at == std::string::npos ? text : text.replace(at, part.size(), by);
}
// The last `part` replaced by `by`.
std::string WithLastPart(std::string text, const std::string& part, const std::string& by) {
    // The decks print a node again for later stages, so the search from the end damages the last
    // stage and leaves the earlier ones whole. The expected line has to come from LastLineHolding,
    // not from LineHolding.
    const std::size_t at = text.rfind(part);
    EXPECT_NE(at, std::string::npos) << part;
    return at == std::string::npos ? text : text.replace(at, part.size(), by);
}
int LastLineHolding(const std::string& text, const std::string& part) {
    // The loop variable is already the line number from 1. Counting down from the size to 1 lets
    // the unsigned index stop without passing below zero.
    const auto lines = Lines(text);
    for (std::size_t i = lines.size(); i > 0; --i)
        if (lines[i - 1].find(part) != std::string::npos) return static_cast<int>(i);
    ADD_FAILURE() << "no line holds \"" << part << "\"";
    return 0;
}
// Rebuilds a node's line of a deck or a section from its three columns of ten. The number pattern
// is a parameter because the thermal deck is searched with "###0" and the other two with "####";
// the same function gives both the line to look for and the damaged one.
std::string NodeLine(int n, double x, double y, const char* numberPattern) {
    return FieldLine().Field(n, numberPattern, 10).Field(x, "0.0##", 10).Field(y, "0.0##", 10).Str();
}

// The last `count` lines once more at the end: records appended after the last.
std::string WithLastLinesAgain(const std::string& text, int count) {
    // The lines are copied to a vector of their own first, since inserting a range of a vector
    // into itself is not allowed. `count` must not exceed the number of lines.
    auto lines = Lines(text);
    std::vector<std::string> again(lines.end() - count, lines.end());
    lines.insert(lines.end(), again.begin(), again.end());
    return Joined(lines);
}

// The first line of a step's record in the temperature file. Relabelling a step means putting
// TmpHead of another step here, so the day changes together with the number and the line stays
// well formed.
std::string TmpHead(int k) {
    return FieldLine().Field(k, "###0", TemperatureIndexWidth).Field(DayOf(k), "#0.0##", 10).Str();
}
// The counterpart of TmpHead for the stress, displacement and nodal files: five columns for the
// number and the day with an exponent. LineIs needs this exact form to find a record's start.
std::string StepLine(int j) { return FieldLine().Field(j, "###", 5).Field(DayOf(j), "0.00E+00", 10).Str(); }
// Values are looked up in the files as the text the writer printed, so the pattern given here has
// to be the writer's own for that column.
std::string Printed(double v, const char* pattern) { return FormatNumber(v, pattern); }

// ---- The readers, each leaving nothing of a refused file -------------------------

using Reader = std::function<void(NumberScanner&)>;

// What a result window's reader left of a file it did not read whole.
bool NothingLeft(const ResultView& v) {
    // Three things have to be as in a new view: the tables unallocated, the flags of the colour
    // scales unset and the counts zero. A table added to ResultView that a reader fills belongs in
    // this list too, or a part of it left behind would go unnoticed.
    return !v.NodeTemp.IsAllocated() && !v.NodeStress.IsAllocated() && !v.NodeTensileStrength.IsAllocated() &&
           !v.NodeCrackIndex.IsAllocated() && !v.CornerDisp.IsAllocated() && !v.GaussStress.IsAllocated() &&
           !v.GaussXY.IsAllocated() && !v.StepDay.IsAllocated() && !v.TempScaleSet && !v.StressScaleSet &&
           !v.MaxTempNode.IsAllocated() && !v.MaxStressNode.IsAllocated() && !v.MinCrackNode.IsAllocated() &&
           !v.MaxTempScaleSet && !v.MaxStressScaleSet && v.MaxListNodeCount == 0 && v.LiftCount == 0 &&
           v.StepCount == 0;
}

// Wraps a reader that takes the scanner, the limits and a view, so that the damage table can hold
// readers of different kinds under one type. The view is new for every call; what NothingLeft
// finds in it can only come from this reading.
template <typename Read>
Reader ViewReader(Read read) {
    return [read](NumberScanner& in) {
        ResultView view;
        try {
            read(in, Capacities(), view);
        } catch (...) {
            // A non-fatal check is needed here. An ASSERT would return from the lambda inside the
            // handler, the error would not be thrown on, and ErrorOf would report the damaged file
            // as read whole.
            EXPECT_TRUE(NothingLeft(view)) << "the window's tables keep part of a refused file";
            throw;
        }
    };
}

// The same wrapping for the time history. The mode word is set before the reading, and the lift
// table gets its size beforehand, so that the checks after a refusal can tell whether the reader
// changed it.
template <typename Read>
Reader HistoryReader(const char* word, Read read) {
    return [word, read](NumberScanner& in) {
        HistoryData data;
        data.HistoryMode = word;
        data.LiftInfo.ReDim(20, 3);
        try {
            read(in, Capacities(), data);
        } catch (...) {
            EXPECT_FALSE(data.Whole);
            EXPECT_FALSE(data.Value(1, 1)) << "the history keeps part of a refused file";
            EXPECT_FALSE(data.StepDay.IsAllocated());
            // The bound given before the reading still stands and the first lift's entries are
            // zero: a refused file neither resizes the lift table nor leaves its own lifts in it.
            EXPECT_EQ(data.LiftInfo.UBound(1), 20);
            EXPECT_EQ(data.LiftInfo(1, 1) + data.LiftInfo(1, 2), 0);
            throw;
        }
    };
}

// The three mesh files share one reading function and differ in the source passed to it. After a
// refusal the mesh has to count as not loaded, with no element to draw.
Reader MeshReader(MeshSource source) {
    return [source](NumberScanner& in) {
        ResultMesh mesh;
        try {
            ReadMeshData(in, source, Capacities(), mesh);
        } catch (...) {
            EXPECT_FALSE(mesh.Loaded);
            EXPECT_EQ(mesh.LastDrawElement, 0);
            throw;
        }
    };
}

// ReadTemp already has the three parameters ViewReader passes, as do the readers of the
// displacements and the extremes. The ones with a further argument go through a lambda that fixes
// it and puts the parameters in the reader's own order.
const Reader kTmp = ViewReader(ReadTemp);
const Reader kSre = ViewReader([](NumberScanner& in, const ResultLimits& l, ResultView& v) { ReadStress(in, l, 3, v); });
const Reader kDis = ViewReader(ReadDisplacement);
const Reader kFem =
    ViewReader([](NumberScanner& in, const ResultLimits& l, ResultView& v) { ReadFEMCrackIndex(in, l, v, true); });
const Reader kCst =
    ViewReader([](NumberScanner& in, const ResultLimits& l, ResultView& v) { ReadCPMStress(in, l, true, v); });
const Reader kMtp = ViewReader(ReadMaxTemp);
const Reader kFmx = ViewReader(ReadMaxStress);
// The step lists are no ResultView, so these two readers check for themselves: after a refusal the
// list must not be marked whole. The error is thrown on for ErrorOf to see.
const Reader kStp = [](NumberScanner& in) {
    StepList list;
    try {
        ReadStepSchedule(in, Capacities(), list);
    } catch (...) {
        EXPECT_FALSE(list.Whole);
        throw;
    }
};
const Reader kCsp = [](NumberScanner& in) {
    StepList list;
    try {
        ReadCPStepWindow(in, Capacities(), list);
    } catch (...) {
        EXPECT_FALSE(list.Whole);
        throw;
    }
};
const Reader kDat = MeshReader(MeshSource::ThermalDeck);
const Reader kSdt = MeshReader(MeshSource::StressDeck);
const Reader kCm = MeshReader(MeshSource::CPSection);

// One damaged text with the outcome expected of it. The struct owns its text, since the originals
// are locals of Damages and are gone when the test runs.
struct Damage {
    const char* name;
    const char* file;  // the name the errors give
    Reader read;
    std::string text;
    int error;  // 0: read whole
    int line;
};

// The error a reader ends in on a text; 0 for a whole read.
std::optional<RunTimeError> ErrorOf(const Damage& d) {
    // The scanner gets a path with a folder, so the test can tell the path kept in the error from
    // the bare file name shown in the message.
    NumberScanner in(d.text, std::string("/project/") + d.file);
    try {
        // Only a run-time error counts as a refusal. An exception of another type leaves this
        // function and fails the test as a whole instead of passing for an expected error.
        d.read(in);
    } catch (const RunTimeError& e) {
        return e;
    }
    return std::nullopt;
}

// Builds the whole files once and derives each damaged text from them, so a case differs from a
// good file in its one damage. The searched values are printed with the writers' patterns from the
// same formulas that filled the files.
std::vector<Damage> Damages() {
    const Schedule s = TwoLifts();  // lifts at steps 0 and 4, steps 0..8
    const CPSection cp{{3, 4}};
    const std::string tmp = TemperatureFile(s), sre = GaussStressFile(s), dis = DisplacementFile(s),
                      fem = NodalStressFile(s), cst = CPStressFile(cp), mtp = MaxTemperatureFile(2),
                      fmx = ExtremeFile(StageNodes(2), StageElements(2)), dat = deck_text::Deck(2),
                      sdt = StressDeckFile(2), cm = CPSectionFile(cp), stp = deck_text::Schedule(2, 8),
                      csp = CPStepFile(cp);
    // Values of node 1 (element 1, point 1) in the first record, as printed.
    const std::string temperature = Printed(TempOf(1, 0), "0.000E+00");  // 1.025E+01
    // The leading blank makes the search hit s1 and not the digits of s2, which follow a minus
    // sign. It also keeps the width: " 1.11E+00" has nine characters, and so have "    1e308" and
    // "     1e39" put in its place.
    const std::string s1 = " " + Printed(S1Of(1, 1, 1), "#.00E+00");     // " 1.11E+00"; s2 prints "-1.11E+00"
    const std::string disp = Printed(DispOf(1, 1, 1, 1), "#.00E+00");
    const std::string stress = Printed(StressOf(1, 1), "#.00E+00");
    const std::string maxTemp = Printed(MaxTempOf(1), "##0.00");
    const std::string maxStress = Printed(MaxStressOf(1), "###0.00");
    // The line count of the undamaged file. A record appended after the last starts one line
    // further, at tmpLast + 1, and that is where the refusal is expected.
    const int tmpLast = static_cast<int>(Lines(tmp).size());

    // Node 5 of the decks (x 500, y 400) and of the section (x 0, y 400).
    const std::string datNode5 = NodeLine(5, 500, 400, "###0"), sdtNode5 = NodeLine(5, 500, 400, "####"),
                      cmNode5 = NodeLine(5, CPNodeX(5), CPNodeY(5), "####");
    // `at` counts from 0, so 4 + 2 + 5 = 11 takes the twelfth line of the schedule and 1 + 5 = 6
    // the seventh of the other list. Taking the line itself lets LineIs give the expected number
    // from the same text.
    const std::string stpStep5 = Lines(stp).at(4 + 2 + 5), cspStep5 = Lines(csp).at(1 + 5);
    const int stpLast = static_cast<int>(Lines(stp).size()), cspLast = static_cast<int>(Lines(csp).size());

    return {
        // 0. The mesh and the step lists of the pictures, held to the rule of
        // the result files.
        {"node 5's x in the last stage 1E+20", "p.dat", kDat,
         WithLastPart(dat, datNode5, NodeLine(5, 1e20, 400, "###0")), Err::Overflow, LastLineHolding(dat, datNode5)},
        {"node 5's x in the first stage 1E+306", "p.dat", kDat,
         WithPart(dat, datNode5, "         5    1E+306    400.00"), Err::Overflow, LineHolding(dat, datNode5)},
        {"node 5's y -1E+7", "p.sdt", kSdt, WithLastPart(sdt, sdtNode5, NodeLine(5, 500, -1e7, "####")),
         Err::Overflow, LastLineHolding(sdt, sdtNode5)},
        {"node 5's x 1E+306", "p.cm", kCm, WithPart(cm, cmNode5, "         5    1E+306    400.00"), Err::Overflow,
         LineHolding(cm, cmNode5)},
        {"node 5's y 1E+8", "p.cm", kCm, WithPart(cm, cmNode5, NodeLine(5, CPNodeX(5), 1e8, "####")), Err::Overflow,
         LineHolding(cm, cmNode5)},
        {"node 5 numbered 6", "p.dat", kDat, WithLastPart(dat, datNode5, NodeLine(6, 500, 400, "###0")),
         Err::BadRecordNumber, LastLineHolding(dat, datNode5)},
        {"node 5 numbered 6", "p.cm", kCm, WithPart(cm, cmNode5, NodeLine(6, CPNodeX(5), CPNodeY(5), "####")),
         Err::BadRecordNumber, LineHolding(cm, cmNode5)},
        {"an initial temperature 1e308", "p.dat", kDat, WithLastPart(dat, "  10.5\r\n", " 1e308\r\n"), Err::Overflow,
         LastLineHolding(dat, "  10.5")},
        {"a material value 1e308", "p.sdt", kSdt, WithPart(sdt, "1.000E+00", "    1e308"), Err::Overflow,
         LineHolding(sdt, "1.000E+00")},
        {"last record again", "p.dat", kDat, WithLastLinesAgain(dat, 1), Err::SubscriptOutOfRange,
         static_cast<int>(Lines(dat).size()) + 1},
        {"last record again", "p.sdt", kSdt, WithLastLinesAgain(sdt, 1), Err::SubscriptOutOfRange,
         static_cast<int>(Lines(sdt).size()) + 1},
        {"last record again", "p.cm", kCm, WithLastLinesAgain(cm, 1), Err::SubscriptOutOfRange,
         static_cast<int>(Lines(cm).size()) + 1},
        {"lift count 0", "p.stp", kStp, WithLine(stp, 1, "    0"), Err::SubscriptOutOfRange, 1},
        {"step count 8 lowered to 7", "p.stp", kStp, WithLine(stp, 2, "    7"), Err::SubscriptOutOfRange, stpLast},
        {"step 5 numbered 6", "p.stp", kStp, WithLine(stp, LineIs(stp, stpStep5), "    6" + stpStep5.substr(5)),
         Err::BadRecordNumber, LineIs(stp, stpStep5)},
        {"last step again", "p.stp", kStp, WithLastLinesAgain(stp, 1), Err::SubscriptOutOfRange, stpLast + 1},
        {"step 5 in month 13", "p.stp", kStp,
         WithLine(stp, LineIs(stp, stpStep5), WithPart(stpStep5, "   4", "  13")), Err::SubscriptOutOfRange,
         LineIs(stp, stpStep5)},
        {"step 5 numbered 6", "p.csp", kCsp, WithLine(csp, LineIs(csp, cspStep5), "    6" + cspStep5.substr(5)),
         Err::BadRecordNumber, LineIs(csp, cspStep5)},
        {"step count 7 lowered to 6", "p.csp", kCsp, WithLine(csp, 1, "    6"), Err::SubscriptOutOfRange, cspLast},
        {"last step again", "p.csp", kCsp, WithLastLinesAgain(csp, 1), Err::SubscriptOutOfRange, cspLast + 1},

        // 1. Values no field of the writer could hold.
        {"temperature 1e308", "p.tmp", kTmp, WithPart(tmp, temperature, "   1e308"), Err::Overflow,
         LineHolding(tmp, temperature)},
        {"temperature 1e39, beyond a float", "p.tmp", kTmp, WithPart(tmp, temperature, "    1e39"), Err::Overflow,
         LineHolding(tmp, temperature)},
        {"maximum temperature 1e10", "p.mtp", kMtp, WithPart(mtp, maxTemp, "1e10"), Err::Overflow,
         LineHolding(mtp, maxTemp)},
        {"maximum temperature 1e308", "p.mtp", kMtp, WithPart(mtp, maxTemp, "1e308"), Err::Overflow,
         LineHolding(mtp, maxTemp)},
        {"maximum stress 1e308", "p.fmx", kFmx, WithPart(fmx, maxStress, "1e308"), Err::Overflow,
         LineHolding(fmx, maxStress)},
        {"s1 1e308", "p.sre", kSre, WithPart(sre, s1, "    1e308"), Err::Overflow, LineHolding(sre, s1)},
        {"s1 1e39", "p.sre", kSre, WithPart(sre, s1, "     1e39"), Err::Overflow, LineHolding(sre, s1)},
        {"displacement 1e308", "p.dis", kDis, WithPart(dis, disp, "1e308"), Err::Overflow, LineHolding(dis, disp)},
        {"nodal stress 1e308", "p.fem", kFem, WithPart(fem, stress, "1e308"), Err::Overflow, LineHolding(fem, stress)},
        {"CP stress 1e308", "p.cst", kCst, WithPart(cst, stress, "1e308"), Err::Overflow, LineHolding(cst, stress)},
        {"history temperature 1e308", "p.tmp", HistoryReader("Temperature", ReadTemperatureData),
         WithPart(tmp, temperature, "   1e308"), Err::Overflow, LineHolding(tmp, temperature)},
        {"history stress 1e308", "p.fem", HistoryReader("FEMStress", ReadFEMStressData),
         WithPart(fem, stress, "1e308"), Err::Overflow, LineHolding(fem, stress)},
        {"history temperature 1e39, beyond a float", "p.tmp", HistoryReader("Temperature", ReadTemperatureData),
         WithPart(tmp, temperature, "    1e39"), Err::Overflow, LineHolding(tmp, temperature)},
        {"history stress 9.99E+99", "p.fem", HistoryReader("FEMStress", ReadFEMStressData),
         WithPart(fem, stress, "9.99E+99"), Err::Overflow, LineHolding(fem, stress)},

        // 2. Record numbers that are not the step or the node they stand for.
        {"step 6 labelled 5", "p.tmp", kTmp, WithLine(tmp, LineIs(tmp, TmpHead(6)), TmpHead(5)), Err::BadRecordNumber,
         LineIs(tmp, TmpHead(6))},
        {"step 7 labelled 6 (a duplicate)", "p.tmp", kTmp, WithLine(tmp, LineIs(tmp, TmpHead(7)), TmpHead(6)),
         Err::BadRecordNumber, LineIs(tmp, TmpHead(7))},
        {"history step 6 labelled 5", "p.tmp", HistoryReader("Temperature", ReadTemperatureData),
         WithLine(tmp, LineIs(tmp, TmpHead(6)), TmpHead(5)), Err::BadRecordNumber, LineIs(tmp, TmpHead(6))},
        {"record 3 labelled 2", "p.sre", kSre, WithLine(sre, LineIs(sre, StepLine(3)), StepLine(2)),
         Err::BadRecordNumber, LineIs(sre, StepLine(3))},
        {"record 3 labelled 2", "p.dis", kDis, WithLine(dis, LineIs(dis, StepLine(3)), StepLine(2)),
         Err::BadRecordNumber, LineIs(dis, StepLine(3))},
        {"record 3 labelled 2", "p.fem", kFem, WithLine(fem, LineIs(fem, StepLine(3)), StepLine(2)),
         Err::BadRecordNumber, LineIs(fem, StepLine(3))},
        {"record 3 labelled 2", "p.cst", kCst, WithLine(cst, LineIs(cst, StepLine(3)), StepLine(2)),
         Err::BadRecordNumber, LineIs(cst, StepLine(3))},
        {"history record 3 labelled 2", "p.cst", HistoryReader("CPMStress", ReadCPMStressData),
         WithLine(cst, LineIs(cst, StepLine(3)), StepLine(2)), Err::BadRecordNumber, LineIs(cst, StepLine(3))},
        {"node 2 labelled 1", "p.fem", kFem, WithPart(fem, "\r\n    2", "\r\n    1"), Err::BadRecordNumber,
         LineIs(fem, StepLine(1)) + 2},
        {"element 2 labelled 1", "p.dis", kDis, WithPart(dis, "\r\n    2", "\r\n    1"), Err::BadRecordNumber,
         LineIs(dis, StepLine(1)) + 2},
        {"point 2 labelled 1", "p.sre", kSre, WithPart(sre, "\r\n    1    2", "\r\n    1    1"),
         Err::BadRecordNumber, LineIs(sre, StepLine(1)) + 2},
        {"node 2 labelled 1", "p.mtp", kMtp, WithPart(mtp, "\r\n    2", "\r\n    1"), Err::BadRecordNumber, 3},
        {"node 2 labelled 1", "p.fmx", kFmx, WithPart(fmx, "\r\n       2", "\r\n       1"), Err::BadRecordNumber, 3},

        // 3. Counts that do not match the records: a step count lowered (the
        // last records are left over), raised where nothing else counts the
        // records, and records appended after the last.
        {"step count 8 lowered to 7", "p.tmp", kTmp, WithLine(tmp, 2, "    7"), Err::SubscriptOutOfRange,
         LineIs(tmp, TmpHead(8))},
        {"step count 8 lowered to 7", "p.fem", kFem, WithLine(fem, 1, "    2    7   15    8"),
         Err::SubscriptOutOfRange, LineIs(fem, StepLine(8))},
        {"step count 8 lowered to 7", "p.sre", kSre, WithLine(sre, 1, "    2    7   15    8"),
         Err::SubscriptOutOfRange, LineIs(sre, StepLine(8))},
        {"step count 8 raised to 9", "p.dis", kDis, WithLine(dis, 1, "    2    9   15    8"),
         Err::SubscriptOutOfRange, 1},
        {"step count 7 raised to 8", "p.cst", kCst, WithLine(cst, 1, "    2    8   20"), Err::SubscriptOutOfRange, 1},
        {"last record again", "p.tmp", kTmp, WithLastLinesAgain(tmp, 3), Err::SubscriptOutOfRange, tmpLast + 1},
        {"last record again", "p.sre", kSre, WithLastLinesAgain(sre, 9 * StageElements(2) + 1),
         Err::SubscriptOutOfRange, static_cast<int>(Lines(sre).size()) + 1},
        {"last record again", "p.dis", kDis, WithLastLinesAgain(dis, StageElements(2) + 1), Err::SubscriptOutOfRange,
         static_cast<int>(Lines(dis).size()) + 1},
        {"last record again", "p.fem", kFem, WithLastLinesAgain(fem, StageNodes(2) + 1), Err::SubscriptOutOfRange,
         static_cast<int>(Lines(fem).size()) + 1},
        {"last record again", "p.cst", kCst, WithLastLinesAgain(cst, CPStageNodes(2) + 1), Err::SubscriptOutOfRange,
         static_cast<int>(Lines(cst).size()) + 1},
        {"last node again", "p.mtp", kMtp, WithLastLinesAgain(mtp, 1), Err::SubscriptOutOfRange,
         static_cast<int>(Lines(mtp).size()) + 1},
        {"last node again", "p.fmx", kFmx, WithLastLinesAgain(fmx, 1), Err::SubscriptOutOfRange,
         static_cast<int>(Lines(fmx).size()) + 1},

        // 4. No lift.
        {"lift count 0", "p.tmp", kTmp, WithLine(tmp, 1, "    0"), Err::SubscriptOutOfRange, 1},
        {"lift count 0", "p.sre", kSre, WithLine(sre, 1, "    0    8   15    8"), Err::SubscriptOutOfRange, 1},
        {"lift count 0", "p.dis", kDis, WithLine(dis, 1, "    0    8   15    8"), Err::SubscriptOutOfRange, 1},
        {"lift count 0", "p.fem", kFem, WithLine(fem, 1, "    0    8   15    8"), Err::SubscriptOutOfRange, 1},
        {"lift count 0", "p.cst", kCst, WithLine(cst, 1, "    0    7   20"), Err::SubscriptOutOfRange, 1},
        {"lift count 0", "p.dat", MeshReader(MeshSource::ThermalDeck), WithLine(dat, 1, "    0"),
         Err::SubscriptOutOfRange, 1},
        {"lift count 0", "p.sdt", MeshReader(MeshSource::StressDeck), WithLine(sdt, 1, "    0"),
         Err::SubscriptOutOfRange, 1},
        {"lift count 0", "p.cm", MeshReader(MeshSource::CPSection), WithLine(cm, 1, "    0    7"),
         Err::SubscriptOutOfRange, 1},

        // 5. A whole-number field far beyond what it counts.
        {"an element's lift 1e308", "p.dat", MeshReader(MeshSource::ThermalDeck),
         WithPart(dat, "       1       2.600E+00", "   1e308       2.600E+00"), Err::SubscriptOutOfRange,
         LineHolding(dat, "       1       2.600E+00")},
        {"a date 1e308", "p.stp", kStp, WithPart(stp, "  2024", " 1e308"), Err::SubscriptOutOfRange,
         LineHolding(stp, "  2024")},
    };
}

TEST(DamagedResultFileTest, EachKindOfDamageIsRefusedWholeNamingTheFileAndTheLine) {
    for (const Damage& d : Damages()) {
        // The file goes into the trace along with the name, because several files share a damage's
        // name, such as "lift count 0".
        SCOPED_TRACE(std::string(d.file) + ": " + d.name);
        const std::optional<RunTimeError> e = ErrorOf(d);
        // Each entry of the table expects an error, so a whole reading is a failure. The rest of
        // the round is skipped because there is no error to look into.
        if (!e) {
            ADD_FAILURE() << "read as if whole";
            continue;
        }
        // Number, path and line are compared apart from the text, so a failure shows whether the
        // wrong check refused the file or the right one at another place.
        EXPECT_EQ(e->Number(), d.error);
        EXPECT_EQ(e->Path(), std::string("/project/") + d.file);
        EXPECT_EQ(e->Line(), d.line);
        // A deck a hand may edit names the field that broke it, as a work
        // file's refusal does; a result file names the line.
        const std::string line = std::string(d.file) + " の " + std::to_string(d.line) + " 行目";
        // With an item the message starts with file and line and goes on with the field's name in
        // brackets. Without one it is the standard text of the error, a carriage return, then file
        // and line. The first form is tested by its start, the second in full.
        if (e->Item())
            EXPECT_TRUE(RunTimeErrorText(*e).starts_with(line + "「" + e->Item()->Field + "」が「")) << RunTimeErrorText(*e);
        else
            EXPECT_EQ(RunTimeErrorText(*e), RunTimeErrorText(d.error, ErrorDescription(d.error)) + "\r" + line);
    }
}

// What the fields can hold is read: the largest values of ".mtp" and of a
// float table, and values as small as the writers print.
TEST(DamagedResultFileTest, ValuesTheFieldsCanHoldAreRead) {
    // The temperature table holds floats, whose largest value is about 3.4028E+38: 3.400E+38 fits
    // with either sign. 1.000E-99 is far below the smallest float and becomes 0, which is a value
    // read and not an overflow.
    const Schedule s = TwoLifts();
    const std::string tmp = TemperatureFile(s);
    const std::string temperature = Printed(TempOf(1, 0), "0.000E+00");
    for (const char* held : {"1.000E+10", "3.400E+38", "-3.400E+38", "1.000E-99"}) {
        ResultView v;
        const std::string text = WithPart(tmp, temperature, held);
        NumberScanner in(text, "p.tmp");
        ReadTemp(in, Capacities(), v);
        // The expected value goes through the same narrowing to float as the table. Compared with
        // the double itself, 3.400E+38 would differ in the digits a float cannot keep.
        EXPECT_EQ(v.NodeTemp.At(1, 0), static_cast<float>(std::stod(held))) << held;
    }
    // The time history, whose table keeps doubles, takes the same.
    HistoryData h;
    h.HistoryMode = "Temperature";
    const std::string largest = WithPart(tmp, temperature, "3.400E+38");
    NumberScanner history(largest, "p.tmp");
    ReadTemperatureData(history, Capacities(), h);
    // Here the comparison is with the double 3.4e38: a detour through a float on the way into the
    // history would show as a difference.
    EXPECT_EQ(h.Value(1, 0), 3.4e38);

    // "##0.00" in 10 columns: seven digits before the point, six with a sign.
    const std::string mtp = MaxTemperatureFile(2);
    const std::string maxTemp = Printed(MaxTempOf(1), "##0.00");
    for (const auto& [text, held] : {std::pair<const char*, bool>{"9999999.99", true}, {"9999999.995", false},
                                     {"-999999.99", true}, {"-1000000.00", false}}) {
        // "9999999.99" and "-999999.99" fill the ten columns exactly. 9999999.995 rounds to
        // 10000000.00 at two decimals and -1000000.00 has its sign as well; both need eleven
        // characters, so no writer's field could have held them.
        ResultView v;
        const std::string file = WithPart(mtp, maxTemp, text);
        NumberScanner in(file, "p.mtp");
        // Stays true unless the reader throws. The error number is checked in the handler, so a
        // refusal for another reason does not pass as the overflow meant here.
        bool read = true;
        try {
            ReadMaxTemp(in, Capacities(), v);
        } catch (const RunTimeError& e) {
            read = false;
            EXPECT_EQ(e.Number(), Err::Overflow);
        }
        EXPECT_EQ(read, held) << text;
    }
}

// One file, one answer: the result window (float tables) and the time
// history (double tables) read a file whole or refuse it alike, with the
// same error at the same line, whatever value stands in a field.
TEST(DamagedResultFileTest, TheResultWindowAndTheTimeHistoryGiveOneAnswerForAFile) {
    const Schedule s = TwoLifts();
    const CPSection cp{{3, 4}};
    const std::string tmp = TemperatureFile(s), fem = NodalStressFile(s), cst = CPStressFile(cp);
    const std::string temperature = Printed(TempOf(1, 0), "0.000E+00");
    const std::string stress = Printed(StressOf(1, 1), "#.00E+00");
    // The texts and the searched values are references to the locals above, which have to outlive
    // the array. Each row pairs the two readers of one file.
    struct File {
        const char* name;
        const std::string& text;
        const std::string& value;
        Reader window, history;
    } files[] = {
        {"p.tmp", tmp, temperature, kTmp, HistoryReader("Temperature", ReadTemperatureData)},
        {"p.fem", fem, stress, kFem, HistoryReader("FEMStress", ReadFEMStressData)},
        {"p.cst", cst, stress, kCst, HistoryReader("CPMStress", ReadCPMStressData)},
    };
    // Reduces a reading to error number and line, with (0, 0) for a whole one, so two readers can
    // be compared in one step. Both get the same path; the pair leaves out what is not compared.
    const auto outcome = [](const Reader& read, const std::string& text) {
        NumberScanner in(text, "p");
        try {
            read(in);
        } catch (const RunTimeError& e) {
            return std::pair(e.Number(), e.Line());
        }
        return std::pair(0, 0);
    };
    for (const File& f : files)
        for (const auto& [value, read] : {std::pair<const char*, bool>{"3.40E+38", true}, {"-3.40E+38", true},
                                          {"1.00E+39", false}, {"-1.0E+39", false}, {"9.99E+99", false},
                                          {"1e308", false}}) {
            SCOPED_TRACE(std::string(f.name) + " " + value);
            // Blanks on the left bring the value to the printed width, so the columns behind it
            // stay put: for a temperature of nine characters "1e308" gets 9 - 5 = 4 blanks. The
            // subtraction is unsigned, so no value in the list may be longer than the printed text
            // it replaces.
            const std::string text = WithPart(f.text, f.value, std::string(f.value.size() - std::strlen(value), ' ') + value);
            const auto window = outcome(f.window, text);
            // Agreement alone would also hold if both readers were wrong in the same way, so the
            // window's outcome is then held to the expected one. The line is compared between the
            // two readers, not with a fixed number.
            EXPECT_EQ(window, outcome(f.history, text));
            EXPECT_EQ(window.first, read ? 0 : Err::Overflow);
        }
}

// A lift without steps still writes the record of its start, under the
// step the next lift's start record takes as well: the file reads back
// with the later record standing.
TEST(DamagedResultFileTest, ALiftWithoutStepsReadsAsTheThermalRunWritesIt) {
    // Lifts 2 and 3 both start at step 2, so lift 2 has no step of its own.
    const Schedule s{{0, 2, 2}, 4};
    std::ostringstream out;
    WriteTemperatureHeader(out, 3, 4, s.LiftTable());
    // Record by record, the step and the lift whose nodes it covers. Step 2 stands there twice,
    // first with the nodes of lift 2, then with those of lift 3: the one repeated number a reader
    // has to accept.
    const int index[] = {0, 1, 2, 2, 3, 4}, lift[] = {1, 1, 2, 3, 3, 3};
    for (int r = 0; r < 6; ++r) {
        const int k = index[r], nodes = StageNodes(lift[r]);
        // The first record of step 2 (r == 2) is written 100 degrees too high. If its values
        // outlived the second record, the comparison below would show it.
        WriteNodalRecord(out, k, TemperatureIndexWidth, DayOf(k),
                         Values(nodes, [&](int n) { return TempOf(n, k) + (r == 2 ? 100 : 0); }), nodes);
    }
    const std::string text = out.str();
    ResultView v;
    NumberScanner in(text, "p.tmp");
    ReadTemp(in, Capacities(), v);
    for (int k = 0; k <= 4; ++k)
        for (int n = 1; n <= StageNodes(3); ++n) {
            // Steps 0 and 1 cover the nodes of lift 1, steps from 2 on those of lift 3. A node
            // beyond them is not placed yet and has to read as 0.
            const int placed = StageNodes(k < 2 ? 1 : 3);
            EXPECT_EQ(v.NodeTemp.At(n, k), n <= placed ? static_cast<float>(TempOf(n, k)) : 0.0f) << n << " " << k;
        }
    HistoryData h;
    h.HistoryMode = "Temperature";
    NumberScanner again(text, "p.tmp");
    ReadTemperatureData(again, Capacities(), h);
    // The history is asked for the last node of lift 3 at the doubled step, to show that it too
    // has taken the later record.
    EXPECT_EQ(h.Value(StageNodes(3), 2), TempOf(StageNodes(3), 2));
}

// Through the window's loading: one message naming the file and the line,
// the other files of the mode read, and no picture of the damaged one.
TEST_F(ResultProjectTest, ADamagedFileShowsOneMessageAndNoPictureOfIt) {
    WriteAll();
    const std::string tmp = TemperatureFile(TwoLifts());
    // The line is looked up in the good text before the damage, since TmpHead(6) no longer occurs
    // afterwards.
    const int line = LineIs(tmp, TmpHead(6));
    Write(".tmp", WithLine(tmp, line, TmpHead(5)));
    Data.DisplayMode = "FEMThermalColor";
    // Step 5 lies before the broken record, so its values were already read when the error came.
    // That nothing is drawn even for this step shows that the file is refused as a whole.
    Data.DisplayStep = 5;
    ResultView view;
    LoadResultView(view, Data, platform);
    EXPECT_EQ(platform.OnlyMessage(),
              "Error Number =  63\rBad record number\rp.tmp の " + std::to_string(line) + " 行目");
    EXPECT_EQ(platform.Messages[0].Title, "");
    // The failure stays with its own reading: the next one ends whole and the mesh is loaded,
    // while the temperature table and its scale are as if the file had not been there.
    EXPECT_EQ(view.Runs[1].Outcome, ReadOutcome::Failed);
    EXPECT_EQ(view.Runs[2].Outcome, ReadOutcome::Whole);
    EXPECT_TRUE(view.Mesh.Loaded);
    EXPECT_FALSE(view.NodeTemp.IsAllocated());
    EXPECT_FALSE(view.TempScaleSet);

    // The recording canvas keeps the drawn shapes as a list, so the absence of contour cells can
    // be checked by kind. The mesh is loaded, so there would be elements to colour if temperatures
    // had remained.
    RecordingCanvas canvas{700, 323};
    ResultFrame frame;
    PictureOptions options;
    ResultPicture picture{canvas, Data, view, frame, options};
    DrawResult(picture, ResultDrawer::ThermalColor);
    EXPECT_TRUE(canvas.OfKind(Primitive::Kind::Polygon).empty()) << "contour cells drawn from a refused file";

    // A value beyond its field in the extremes: the all-period list is empty.
    platform.Messages.clear();
    Write(".tmp", tmp);
    const std::string mtp = MaxTemperatureFile(2);
    Write(".mtp", WithPart(mtp, Printed(MaxTempOf(3), "##0.00"), "1e10"));
    ResultView again;
    LoadResultView(again, Data, platform);
    EXPECT_EQ(platform.OnlyMessage(), "Error Number =  6\rOverflow\rp.mtp の 4 行目");
    // The step temperatures come from a file of their own and stay, while the list of the extremes
    // is empty and its scale unset: a refusal clears what its own file fills and no more.
    EXPECT_TRUE(again.NodeTemp.IsAllocated());
    EXPECT_EQ(again.MaxListNodeCount, 0);
    EXPECT_FALSE(again.MaxTempNode.IsAllocated());
    EXPECT_FALSE(again.MaxTempScaleSet);
}

}  // namespace
