/*
 * Pins down the text and the reading rules of the three block work files: the block count
 * (".wk1"), the corners (".wk2") and the divisions (".wk3"). The earlier tests run the stream
 * writers and readers on strings in memory, through Written and Read; the last two go through real
 * files in a temporary folder, with ProjectBase as the common stem of their paths. The ordinary
 * corner and division readers work against the BlockCount already in the data, so a test has to
 * set or load the count before it calls them.
 */
#include "mesh/BlockFiles.h"

#include "platform/Files.h"
#include "platform/RunTime.h"
#include "platform/testing/TempFolder.h"
#include "project/ProgramData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The text comes back untouched, so the expected strings must spell out the "\r\n" line ends.
std::string Written(void (*write)(std::ostream&, const ProgramData&), const ProgramData& Data) {
    std::ostringstream out;
    write(out, Data);
    return out.str();
}

// Takes whatever can be called with a stream and the data; a returned value is dropped, so the
// tests judge a reader by what it leaves in Data.
template <typename Reader>
void Read(Reader read, const std::string& text, ProgramData& Data) {
    std::istringstream in(text);
    read(in, Data);
}

TEST(BlockCountFile, HoldsTheCountInPrintFormAndKeepsTheCountWhenUnreadable) {
    ProgramData Data;
    SetDefaults(Data);
    Data.BlockCount = 3;
    EXPECT_EQ(Written(WriteBlockCountFile, Data), " 3 \r\n");

    struct Case {
        const char* text;
        int count;
    } cases[] = {
        {" 3 \r\n", 3}, {"7", 7},
        {"2.5", 5}, {"3.5", 5},  // no whole number: not rounded to one
        {"\xEF\xBB\xBF 3 \r\n,,,\r\n", 3},  // as a spreadsheet saves it
        {"", 5},       // missing or empty: as it was
        {"-2", 5},     // not a count
        {"40000", 5},  // beyond 16 bits
        {"21", 5},     // beyond what the generator takes
        {"2B", 5},     // edited by hand: no number, not 2
        {"abc", 5},
    };
    for (const Case& c : cases) {
        // None of the readable texts gives 5, so a 5 afterwards shows that the reader left the
        // count alone.
        Data.BlockCount = 5;
        Read(ReadBlockCountFile, c.text, Data);
        EXPECT_EQ(Data.BlockCount, c.count) << '"' << c.text << '"';
    }
}

TEST(BlockCornerFile, WritesXAndYInPrintZones) {
    ProgramData Data;
    Data.BlockCount = 2;
    Data.BlockCorner.ReDim(2, 4, 2);
    const double corners[2][4][2] = {{{0, 0}, {1000, 0}, {1000, 500.5}, {0, 500.5}},
                                     {{-1234.5678, 0.25}, {123456.891234, -3}, {1, 2}, {3, 4}}};
    for (int b = 1; b <= 2; ++b)
        for (int k = 1; k <= 4; ++k)
            for (int d = 1; d <= 2; ++d) Data.BlockCorner(b, k, d) = corners[b - 1][k - 1][d - 1];
    // A number is written with a blank or a minus before it and a blank after it, and without a
    // zero before the point. Zones are 14 columns wide: "-1234.5678 " takes 11, so y's sign stands
    // in column 15; " 123456.891234 " takes 15 and runs into the second zone, so y starts in
    // column 29.
    EXPECT_EQ(Written(WriteBlockCornerFile, Data),
              " 2 \r\n"
              " 0             0 \r\n"  // y's sign blank in column 15
              " 1000          0 \r\n"
              " 1000          500.5 \r\n"
              " 0             500.5 \r\n"
              "-1234.5678     .25 \r\n"
              " 123456.891234              -3 \r\n"  // x's text fills the first zone: y in the third
              " 1             2 \r\n"
              " 3             4 \r\n");

    // Read back as written, in block, corner, x-before-y order.
    const std::string text = Written(WriteBlockCornerFile, Data);
    ProgramData back;
    SetDefaults(back);
    // Needed before the reading: this reader compares the file's count with BlockCount and does
    // not take it over.
    back.BlockCount = 2;
    Read(ReadBlockCornerFile, text, back);
    EXPECT_EQ(back.BlockCorner, Data.BlockCorner);
}

TEST(BlockCornerFile, TakesCornersOnlyForTheSameNumberOfBlocks) {
    // The values run from 1 to 16 in file order, so coordinate d of corner k of block b is 8(b -
    // 1) + 2(k - 1) + d; the last one, (2, 4, 2), is 16.
    const std::string twoBlocks = " 2 \r\n 1 2 \r\n 3 4 \r\n 5 6 \r\n 7 8 \r\n 9 10 \r\n 11 12 \r\n 13 14 \r\n 15 16 \r\n";
    ProgramData Data;
    SetDefaults(Data);
    Data.BlockCount = 3;
    // The file's 2 does not match 3: the array is still sized for three blocks, but nothing of the
    // file goes into it.
    Read(ReadBlockCornerFile, twoBlocks, Data);
    EXPECT_EQ(Data.BlockCorner.UBound(1), 3);
    for (int b = 1; b <= 3; ++b)
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(Data.BlockCorner(b, k, 1), 0) << b << k;

    // A file that ends early keeps what it held; the rest is zero.
    Data.BlockCount = 2;
    // The three numbers after the count are A's x, A's y and B's x; B's y is the first one absent.
    Read(ReadBlockCornerFile, " 2 \r\n 1 2 \r\n 3", Data);
    EXPECT_EQ(Data.BlockCorner(1, 1, 2), 2);
    EXPECT_EQ(Data.BlockCorner(1, 2, 1), 3);
    EXPECT_EQ(Data.BlockCorner(1, 2, 2), 0);

    // The trusting reader takes the count from the file and raises on a short one.
    Data.BlockCount = 7;
    Read(ReadBlockCornersWithCount, twoBlocks, Data);
    EXPECT_EQ(Data.BlockCount, 2);
    EXPECT_EQ(Data.BlockCorner(2, 4, 2), 16);
    // Caught by hand, since the error number matters as well as the type.
    try {
        Read(ReadBlockCornersWithCount, " 2 \r\n 1 2 \r\n", Data);
        ADD_FAILURE() << "a short file was taken";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.Number(), Err::InputPastEnd);
    }
}

// Block b gets b parts in x and none in y, and each value tells its place: point 3 of block 2 is
// 203 on the lower edge and -203.5 on the upper. A number read into the wrong block, point or edge
// therefore shows. The corners are not sized here; tests that save them do it themselves.
ProgramData DividedBlocks(int blockCount) {
    ProgramData Data;
    SetDefaults(Data);
    Data.BlockCount = blockCount;
    Data.DivCount.ReDim(blockCount, 2);
    Data.DivLower.ReDim(blockCount, DivisionListUpper, 2);
    Data.DivUpper.ReDim(blockCount, DivisionListUpper, 2);
    for (int b = 1; b <= blockCount; ++b) {
        Data.DivCount(b, 1) = b;
        for (int i = 1; i <= b + 1; ++i) {
            Data.DivLower(b, i, 1) = 100 * b + i;
            Data.DivUpper(b, i, 1) = -(100 * b + i) - 0.5;
        }
    }
    return Data;
}

TEST(BlockDivisionFile, WritesOneNumberPerLineAndPointOneOfAnUndividedDirection) {
    ProgramData Data = DividedBlocks(1);
    Data.DivLower(1, 1, 2) = 7.25;
    // After the block count comes, for each direction, the division count and then its points,
    // lower before upper. A count of n is followed by n + 1 pairs: two pairs for the 1 in x, one
    // pair for the 0 in y.
    EXPECT_EQ(Written(WriteBlockDivisionFile, Data),
              " 1 \r\n"
              " 1 \r\n 101 \r\n-101.5 \r\n 102 \r\n-102.5 \r\n"
              " 0 \r\n 7.25 \r\n 0 \r\n");
}

TEST(BlockDivisionFile, ReadsTheDivisionsOfTheCurrentBlockCount) {
    const std::string threeBlocks = Written(WriteBlockDivisionFile, DividedBlocks(3));
    // As many blocks as the file, fewer and more. Unlike the corners, divisions are taken even
    // when the counts differ.
    for (int count : {3, 2, 4}) {
        SCOPED_TRACE(count);
        ProgramData Data;
        SetDefaults(Data);
        Data.BlockCount = count;
        Read(ReadBlockDivisionFile, threeBlocks, Data);
        EXPECT_EQ(Data.DivLower.UBound(1), count);
        EXPECT_EQ(Data.DivLower.UBound(2), DivisionListUpper);
        for (int b = 1; b <= std::min(count, 3); ++b) {
            EXPECT_EQ(Data.DivCount(b, 1), b);
            EXPECT_EQ(Data.DivCount(b, 2), 0);
            // Entry b + 1 is the last x point, 304 for block 3, so a slip in any earlier number
            // would show here.
            EXPECT_EQ(Data.DivLower(b, b + 1, 1), 100 * b + b + 1);
            EXPECT_EQ(Data.DivUpper(b, b + 1, 1), -(100 * b + b + 1) - 0.5);
        }
        if (count == 4) {
            EXPECT_EQ(Data.DivCount(4, 1), 0);  // undivided
        }
    }

    // A count the lists cannot hold ends the reading; what came before stays.
    ProgramData Data;
    SetDefaults(Data);
    Data.BlockCount = 2;
    // Block 1 has one part in x with the pairs 5, 6 and 7, 8, then 0 parts in y with the pair 0,
    // 0. Next comes block 2's x count, 150, where the reading ends, so the 1 and 2 behind it reach
    // no list.
    Read(ReadBlockDivisionFile, " 2\n 1\n 5\n 6\n 7\n 8\n 0\n 0\n 0\n 150\n 1\n 2\n", Data);
    EXPECT_EQ(Data.DivCount(1, 1), 1);
    EXPECT_EQ(Data.DivUpper(1, 2, 1), 8);
    EXPECT_EQ(Data.DivCount(2, 1), 0);
    EXPECT_EQ(Data.DivLower(2, 1, 1), 0);
}

TEST(BlockWorkFiles, SaveReplacesTheFileAndLoadToleratesAMissingOne) {
    const TempFolder temp("blockfiles");
    const fs::path& dir = temp.Path();
    ProgramData Data = DividedBlocks(2);
    Data.ProjectBase = (dir / "p").string();
    Data.BlockCorner.ReDim(2, 4, 2);
    Data.BlockCorner(2, 3, 1) = 42;

    SaveBlockCountFile(Data);
    SaveBlockCornerFile(Data);
    SaveBlockDivisionFile(Data);
    EXPECT_EQ(ReadWholeFile(Data.ProjectBase + ".wk1"), " 2 \r\n");
    // Only the count is saved again; the other two files go on holding two blocks.
    Data.BlockCount = 1;
    SaveBlockCountFile(Data);
    EXPECT_EQ(ReadWholeFile(Data.ProjectBase + ".wk1"), " 1 \r\n");

    ProgramData back;
    SetDefaults(back);
    back.ProjectBase = Data.ProjectBase;
    LoadBlockCountFile(back);
    EXPECT_EQ(back.BlockCount, 1);
    // Set by hand because ".wk1" now says 1, and the corner file is taken only for its own two
    // blocks.
    back.BlockCount = 2;
    LoadBlockCornerFile(back);
    EXPECT_EQ(back.BlockCorner(2, 3, 1), 42);
    LoadBlockDivisionFile(back);
    EXPECT_EQ(back.DivCount(2, 1), 2);

    back.ProjectBase = (dir / "none").string();
    back.BlockCount = 2;
    // No file has this stem. The count stays, but the corners and divisions loaded above are
    // cleared: 42 and 2 must both become 0.
    LoadBlockCountFile(back);
    LoadBlockCornerFile(back);
    LoadBlockDivisionFile(back);
    EXPECT_EQ(back.BlockCount, 2);
    EXPECT_EQ(back.BlockCorner(2, 3, 1), 0);
    EXPECT_EQ(back.DivCount(2, 1), 0);
    EXPECT_EQ(back.DivLower.UBound(2), DivisionListUpper);
}

// Letters typed into a block file by hand stop its reading where they
// stand, and the command is told the file, the line and the item.
TEST(BlockWorkFiles, AnItemThatIsNoNumberStopsTheReadingAndIsNamed) {
    const TempFolder temp("blockfiles");
    ProgramData Data = DividedBlocks(2);
    Data.ProjectBase = (temp.Path() / "p").string();
    Data.BlockCorner.ReDim(2, 4, 2);
    Data.BlockCorner(1, 2, 1) = 1000;
    Data.BlockCorner(2, 3, 1) = 42;
    SaveBlockCountFile(Data);
    SaveBlockCornerFile(Data);
    SaveBlockDivisionFile(Data);
    EXPECT_EQ(BlockFileFaults(Data), "");

    std::string wk2 = ReadWholeFile(Data.ProjectBase + ".wk2");
    const std::size_t at = wk2.find(" 1000 ");
    ASSERT_NE(at, std::string::npos);
    // A letter O in place of the first zero; the length is unchanged, so everything else in the
    // file stays where it was.
    wk2.replace(at, 6, " 1O00 ");
    // The unnamed stream closes at the end of the statement, so the file is complete before it is
    // read; binary mode keeps the line ends as given.
    std::ofstream(Data.ProjectBase + ".wk2", std::ios::binary) << wk2;
    std::ofstream(Data.ProjectBase + ".wk1", std::ios::binary) << " 2x \r\n";
    EXPECT_EQ(BlockFileFaults(Data), "p.wk1 の 1 行目「ブロック数」が「2x」です。0 から 20 の整数でなければなりません。\r"
                                     "p.wk2 の 3 行目「ブロック1 のコーナーB の x 座標」が「1O00」です。"
                                     "-99999.99 から 999999.99 の数値でなければなりません。");
    Data.BlockCount = 2;
    LoadBlockCornerFile(Data);
    EXPECT_EQ(Data.BlockCorner(1, 2, 1), 0) << "not 1";
    EXPECT_EQ(Data.BlockCorner(2, 3, 1), 0) << "nothing after it";

    // Each file saved again by a spreadsheet: a byte-order mark before it
    // and empty rows behind it are no fault, and read as the file without.
    SaveBlockCountFile(Data);
    // Loading the damaged file left these two at 0, so they are set again before saving.
    Data.BlockCorner(1, 2, 1) = 1000;
    Data.BlockCorner(2, 3, 1) = 42;
    SaveBlockCornerFile(Data);
    for (const char* extension : {".wk1", ".wk2", ".wk3"}) {
        const std::string path = Data.ProjectBase + extension;
        const std::string saved = "\xEF\xBB\xBF" + ReadWholeFile(path) + ",,,\r\n,\r\n";
        std::ofstream(path, std::ios::binary) << saved;
    }
    EXPECT_EQ(BlockFileFaults(Data), "");
    ProgramData back;
    SetDefaults(back);
    back.ProjectBase = Data.ProjectBase;
    LoadBlockCountFile(back);
    // The two loads below depend on this count, so the test stops here if it is wrong.
    ASSERT_EQ(back.BlockCount, 2);
    LoadBlockCornerFile(back);
    LoadBlockDivisionFile(back);
    EXPECT_EQ(back.BlockCorner, Data.BlockCorner);
    EXPECT_EQ(back.DivLower, Data.DivLower);
    EXPECT_EQ(back.DivUpper, Data.DivUpper);
}

}  // namespace
