// Every reader on every fixture cut after each of its items, and with each
// of its bytes turned to garbage: each run ends in a reported error or in a
// whole read, and nothing is read or written outside a table (the sanitizer
// build runs the same sweep).
#include "ResultFixtures.h"
#include "history/HistoryData.h"
#include "platform/NumberScanner.h"
#include "platform/RunTime.h"
#include "results/ResultMesh.h"
#include "results/ResultView.h"
#include "results/StepList.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace result_files;

using Reader = std::function<void(NumberScanner&)>;

// One text with the reader that must take it whole. The name appears only in the failure trace, so
// two entries may share a text.
struct Fixture {
    const char* name;
    std::string text;
    Reader read;
};

// Adapts a reader of result views to the one-argument Reader. The view is built inside the lambda,
// so tables half filled by a read that threw cannot carry over into the next cut or garbled byte.
template <typename Read>
Reader ViewReader(Read read) {
    return [read](NumberScanner& in) {
        ResultView view;
        read(in, Capacities(), view);
    };
}

// As ViewReader, but the history word is set before the read. The lambda keeps only the pointer,
// so the word must outlive it; the string literals passed here do.
template <typename Read>
Reader HistoryReader(const char* word, Read read) {
    return [word, read](NumberScanner& in) {
        HistoryData data;
        data.HistoryMode = word;
        read(in, Capacities(), data);
    };
}

Reader MeshReader(MeshSource source) {
    return [source](NumberScanner& in) {
        ResultMesh mesh;
        ReadMeshData(in, source, Capacities(), mesh);
    };
}

std::vector<Fixture> Fixtures() {
    // Shared by the fixtures below, so that a view reader and a history reader are swept over the
    // same text, as with ".tmp", ".fem" and ".cst".
    const Schedule s{{0, 1}, 2};
    const CPSection cp{{1, 2}};
    return {
        {".dat", deck_text::Deck(2), MeshReader(MeshSource::ThermalDeck)},
        {".sdt", StressDeckFile(2), MeshReader(MeshSource::StressDeck)},
        {".cm", CPSectionFile(cp), MeshReader(MeshSource::CPSection)},
        {".tmp", TemperatureFile(s), ViewReader(ReadTemp)},
        {".sre s1", GaussStressFile(s),
         ViewReader([](NumberScanner& in, const ResultLimits& l, ResultView& v) { ReadStress(in, l, 1, v); })},
        {".sre", GaussStressFile(s),
         ViewReader([](NumberScanner& in, const ResultLimits& l, ResultView& v) { ReadStress(in, l, 3, v); })},
        {".dis", DisplacementFile(s), ViewReader(ReadDisplacement)},
        {".fem", NodalStressFile(s),
         ViewReader([](NumberScanner& in, const ResultLimits& l, ResultView& v) { ReadFEMCrackIndex(in, l, v, true); })},
        {".cst", CPStressFile(cp),
         ViewReader([](NumberScanner& in, const ResultLimits& l, ResultView& v) { ReadCPMStress(in, l, true, v); })},
        {".mtp", MaxTemperatureFile(2), ViewReader(ReadMaxTemp)},
        {".fmx", ExtremeFile(StageNodes(2), StageElements(2)), ViewReader(ReadMaxStress)},
        {".stp", deck_text::Schedule(2, 4),
         [](NumberScanner& in) {
             StepList list;
             ReadStepSchedule(in, Capacities(), list);
         }},
        {".csp", CPStepFile(cp),
         [](NumberScanner& in) {
             StepList list;
             ReadCPStepWindow(in, Capacities(), list);
         }},
        {"history .tmp", TemperatureFile(s), HistoryReader("Temperature", ReadTemperatureData)},
        {"history .fem", NodalStressFile(s), HistoryReader("FEMCrackIndex", ReadFEMStressData)},
        {"history .cst", CPStressFile(cp), HistoryReader("CPMStress", ReadCPMStressData)},
    };
}

// The run-time errors a damaged file may end in; 0 for a whole read.
int Outcome(const Reader& read, const std::string& text) {
    // A scanner is made for each call, so every read starts at the beginning of the text.
    NumberScanner in(text, "p");
    try {
        read(in);
    } catch (const RunTimeError& e) {
        return e.Number();
    } catch (const UserMessageError&) {
        // -1 stands for an error that ends in a message of its own, apart from the numbered ones.
        // An exception of another type is not caught here and fails the test.
        return -1;
    }
    return 0;
}

// Where each item of a text ends.
std::vector<std::size_t> ItemEnds(const std::string& text) {
    std::vector<std::size_t> ends;
    NumberScanner in(text, "p");
    while (!in.AtEnd()) {
        in.Number();
        ends.push_back(static_cast<std::size_t>(in.Position()));
    }
    return ends;
}

TEST(TruncationSweepTest, AFileCutAfterAnyItemEndsPastItsEnd) {
    for (const Fixture& f : Fixtures()) {
        SCOPED_TRACE(f.name);
        // The uncut text must read first; otherwise an error after a cut would prove nothing about
        // the cut.
        ASSERT_EQ(Outcome(f.read, f.text), 0);
        const std::vector<std::size_t> ends = ItemEnds(f.text);
        // The last item is left out, since a cut after it removes no item: with 5 items the cuts
        // come after i = 0 to 3. Writing i + 1 < size() also keeps an empty list from wrapping
        // round, as size() - 1 would. A reader that stopped before the last item would return 0 on
        // a late cut and fail here.
        for (std::size_t i = 0; i + 1 < ends.size(); ++i)
            ASSERT_EQ(Outcome(f.read, f.text.substr(0, ends[i])), Err::InputPastEnd) << "cut after item " << i;
    }
}

TEST(TruncationSweepTest, AByteTurnedToGarbageEndsInAReportedErrorOrAWholeRead) {
    // 0 belongs here because a changed byte can still leave a readable number, such as one digit
    // turned into 9.
    const int reported[] = {0, -1, Err::Overflow, Err::SubscriptOutOfRange, Err::TypeMismatch, Err::InputPastEnd,
                            Err::BadRecordNumber};
    // A braced list, so '\0' is one of the five bytes and no terminator is added to the count.
    const char garbage[] = {'x', '9', '-', '\0', '.'};
    for (const Fixture& f : Fixtures()) {
        SCOPED_TRACE(f.name);
        std::string text = f.text;
        for (std::size_t b = 0; b < text.size(); ++b) {
            const char kept = text[b];
            // Each position gets one of the five in turn, not all of them: byte 0 gets 'x', byte 7
            // gets '-' (7 % 5 = 2).
            text[b] = garbage[b % std::size(garbage)];
            const int outcome = Outcome(f.read, text);
            // Put back before the next position, so that each read sees at most one changed byte.
            text[b] = kept;
            ASSERT_NE(std::find(std::begin(reported), std::end(reported), outcome), std::end(reported))
                << "byte " << b << " gave error " << outcome;
        }
    }
}

}  // namespace
