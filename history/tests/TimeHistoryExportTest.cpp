#include "history/TimeHistoryExport.h"

#include "history/TimeHistoryGraph.h"
#include "platform/ErrorTraps.h"
#include "platform/Files.h"
#include "platform/testing/ScriptedPlatform.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

PlotSeries Series(std::vector<int> nodes, int stepCount) {
    PlotSeries s;
    s.Allocate(static_cast<int>(nodes.size()), stepCount);
    for (std::size_t k = 0; k < nodes.size(); ++k) s.PlotNode(static_cast<int>(k) + 1) = nodes[k];
    for (int j = 0; j <= stepCount; ++j) s.StepDay(j) = 0.25 * j;
    return s;
}

std::string Text(const PlotSeries& s) {
    std::ostringstream out;
    WriteTimeHistoryExport(out, s);
    return out.str();
}

TEST(TimeHistoryExportTest, TwoSeriesByteForByte) {
    PlotSeries s = Series({3, 12}, 2);
    s.StepDay(2) = 123.456;
    s.PlotValue(1, 1) = 20.5;
    s.PlotValue(1, 2) = 0;  // a value of 0
    s.PlotValue(2, 1) = -1.234;
    s.PlotValue(2, 2) = 58.75;
    s.PlotValue(0, 1) = 99;  // step 0 is not written
    EXPECT_EQ(Text(s),
              "Step No.   Day       Node.  3    Node. 12\r\n"
              "    1      0.25       20.50        0.00\r\n"
              "    2    123.46       -1.23       58.75\r\n");
    // The header block of a series stands two characters right of its column.
    const std::string header = "Step No.   Day       Node.  3    Node. 12";
    EXPECT_EQ(header.substr(17, 12), "    Node.  3");
    EXPECT_EQ(header.substr(29, 12), "    Node. 12");
}

TEST(TimeHistoryExportTest, EdgeCasesOfTheColumns) {
    struct Case {
        const char* name;
        PlotSeries series;
        std::string text;
    };
    PlotSeries big = Series({1234, 5}, 1);
    big.PlotValue(1, 1) = 1;
    big.PlotValue(1, 2) = 2;
    const Case cases[] = {
        {"no series", Series({}, 2), "Step No.   Day   \r\n    1      0.25\r\n    2      0.50\r\n"},
        {"node 0", Series({0}, 1), "Step No.   Day       Node.\r\n    1      0.25        0.00\r\n"},
        {"a four-digit node moves the rest right", big,
         "Step No.   Day       Node.1234    Node.  5\r\n    1      0.25        1.00        2.00\r\n"},
        {"no steps", Series({7}, 0), "Step No.   Day       Node.  7\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Text(c.series), c.text) << c.name;
}

TEST(TimeHistoryExportTest, NamesGetTheirTxtEnding) {
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {
        {"/d/out/a.txt", "/d/out/a.txt"},
        {"/d/out/a.csv", "/d/out/a.txt"},
        {"/d/out/a.TXT", "/d/out/a.txt"},
        {"/d/out/ab", "/d/out/ab.txt"},  // not "/d/ou.txt"
        {"/d/out.dat/ab", "/d/out.dat/ab.txt"},
        {"/d/out/a.b", "/d/out/a.b.txt"},
        {"/d/out/a.data", "/d/out/a.data.txt"},
        {"/d/結果/温度.表形式", "/d/結果/温度.txt"},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeHistoryExportPath(c.chosen), c.written) << c.chosen;
}

class TimeHistoryExportFileTest : public ::testing::Test {
protected:
    // The command as the window runs it, in its trap.
    bool Export(const PlotSeries& s) {
        return RunWithFileDialogTrap(platform, [&] { ExportTimeHistory(s, platform); });
    }
    std::string Path(const char* name) const { return (temp.Path() / name).string(); }

    ScriptedPlatform platform;
    TempFolder temp{"history_export"};
};

TEST_F(TimeHistoryExportFileTest, TheSaveDialogThenTheTableAndASecondExportReplacesIt) {
    PlotSeries s = Series({3}, 1);
    s.PlotValue(1, 1) = 1.5;
    platform.AnswerFile(Path("graph.csv"));
    ASSERT_TRUE(Export(s));
    ASSERT_EQ(platform.FileDialogs.size(), 1u);
    const FileDialogRequest& r = platform.FileDialogs[0].Request;
    EXPECT_EQ(r.Kind, FileDialogKind::Save);
    EXPECT_EQ(r.Title, "ファイル名を入力してください。");
    EXPECT_EQ(platform.FileDialogs[0].Filter, "テキストデ－タ(*.txt)|*.txt");
    EXPECT_EQ(r.FileName, "");
    EXPECT_TRUE(platform.Messages.empty());
    EXPECT_EQ(ReadWholeFile(Path("graph.txt")), "Step No.   Day       Node.  3\r\n    1      0.25        1.50\r\n");
    EXPECT_FALSE(fs::exists(Path("graph.csv")));

    s.PlotValue(1, 1) = 2.5;
    platform.AnswerFile(Path("graph.txt"));
    ASSERT_TRUE(Export(s));
    EXPECT_EQ(ReadWholeFile(Path("graph.txt")), "Step No.   Day       Node.  3\r\n    1      0.25        2.50\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path()), fs::directory_iterator()), 1) << "no leftovers";
}

TEST_F(TimeHistoryExportFileTest, ACancelEndsTheCommandWithItsMessage) {
    platform.CancelFile();
    EXPECT_FALSE(Export(Series({3}, 1)));
    EXPECT_EQ(platform.OnlyMessage(), "ファイルを選んでください。");
    EXPECT_EQ(platform.Messages[0].Title, "ファイルエラ－");
    EXPECT_EQ(platform.FileDialogs.size(), 1u) << "not asked again";
}

TEST_F(TimeHistoryExportFileTest, AFailedWriteIsReportedAndLeavesTheEarlierFile) {
    std::ofstream(Path("kept.txt"), std::ios::binary) << "earlier";
    // A folder where the file should go, then a folder that does not exist.
    fs::create_directory(Path("taken.txt"));
    for (const std::string& chosen : {Path("taken.txt"), Path("missing/x.txt")}) {
        platform.Messages.clear();
        platform.AnswerFile(chosen);
        EXPECT_FALSE(Export(Series({3}, 1))) << chosen;
        ASSERT_EQ(platform.Messages.size(), 1u) << chosen;
        EXPECT_EQ(platform.Messages[0].Text.rfind("Error Number =  ", 0), 0u) << platform.Messages[0].Text;
    }
    EXPECT_EQ(ReadWholeFile(Path("kept.txt")), "earlier");
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path()), fs::directory_iterator()), 2) << "no part file";
}

TEST_F(TimeHistoryExportFileTest, AReadOnlyFolderGivesAMessageAndNoChangedFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
    const fs::path folder = temp.Path() / "ro";
    fs::create_directory(folder);
    std::ofstream(folder / "g.txt", std::ios::binary) << "earlier";
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    platform.AnswerFile((folder / "g.txt").string());
    EXPECT_FALSE(Export(Series({3}, 1)));
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(ReadWholeFile((folder / "g.txt").string()), "earlier");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

}  // namespace
