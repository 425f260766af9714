/*
 * Checks which step-list copy goes with a result file's extension, and that a copy reaches its
 * place only together with a run's results. The lookup needs no files; the copying works on real
 * ones in a temporary folder, where StageRunStepList adds the copy to a StagedFiles batch and
 * Commit puts it in place. The state of the copy carries over from block to block, so their order
 * matters.
 */
#include "project/RunStepList.h"

#include "platform/Files.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Binary mode keeps the "\r\n" pairs as they are; a file that cannot be opened reads as empty.
std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(RunStepList, EachRunsResultFilesHaveTheirCopy) {
    for (const char* e : {".tmp"}) EXPECT_STREQ(RunStepListOf(e).data(), ThermalRunStepList) << e;
    for (const char* e : {".sre", ".sra", ".dis", ".fem"}) EXPECT_STREQ(RunStepListOf(e).data(), StressRunStepList) << e;
    EXPECT_STREQ(RunStepListOf(".cst").data(), CPRunStepList);
    for (const char* e : {".mtp", ".fmx", ".cmx", ".stp", ""}) EXPECT_TRUE(RunStepListOf(e).empty()) << e;
}

// The copy is the list byte for byte, and takes the place of the earlier
// copy only with the run's results: a run that ends before leaves it.
TEST(RunStepList, TheCopyIsTheListAndComesWithTheResults) {
    TempFolder folder("runsteplist");
    const std::filesystem::path list = folder.Path() / "p.stp", copy = folder.Path() / "p.tsl";
    const std::string text = "    1\r\n    2\r\n   27\r\n   16\r\n    0   27   16\r\n";
    std::ofstream(list, std::ios::binary) << text;
    std::ofstream(copy, std::ios::binary) << "the earlier run's";
    {
        // The scope closes without Commit, which stands for a run that ended early.
        StagedFiles files;
        StageRunStepList(files, list.string(), copy.string());
        EXPECT_EQ(Bytes(copy), "the earlier run's") << "nothing in place before the results";
    }
    EXPECT_EQ(Bytes(copy), "the earlier run's") << "a run that fails leaves the earlier copy";
    {
        StagedFiles files;
        StageRunStepList(files, list.string(), copy.string());
        files.Commit();
    }
    EXPECT_EQ(Bytes(copy), text);
    {
        StagedFiles files;
        // A missing list still stages an empty copy, so Commit replaces the earlier text.
        StageRunStepList(files, (folder.Path() / "gone.stp").string(), copy.string());
        files.Commit();
    }
    EXPECT_EQ(Bytes(copy), "") << "a list that cannot be read judges nothing";
}

}  // namespace
