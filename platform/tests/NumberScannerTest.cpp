#include "platform/NumberScanner.h"

#include "platform/RunTime.h"
#include "platform/testing/ErrorOf.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

TEST(NumberScannerTest, ReadsEveryFreeFormatFormBetweenAnySeparators) {
    // The last five leave the short forms: 20 digits, an exponent beyond
    // 22, a mantissa beyond 2^53; each is still the nearest double.
    const std::string text =
        "  .5,-.12E+01\t1.5E-05\r\n+3,,5. \r\n1.5D+03 -0 7e2 1E-400 12\n"
        "12345678901234567890 1E23 9007199254740993 0.0000000000000000000000001 -1.2345678E-30";
    NumberScanner in(text, "x.tmp");
    const double expected[] = {0.5, -1.2, 1.5e-5, 3, 5, 1500, 0, 700, 0, 12,
                               12345678901234567890.0, 1e23, 9007199254740993.0, 1e-25, -1.2345678e-30};
    for (double v : expected) EXPECT_EQ(in.Number(), v);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(ErrorOf([&] { in.Number(); }), Err::InputPastEnd);
}

TEST(NumberScannerTest, ItemsThatAreNoNumberAndCountsOutsideTheirTablesAreErrors) {
    struct Case {
        const char* text;
        int (*read)(NumberScanner&);
        int error;
    } cases[] = {
        {"nan", [](NumberScanner& s) { return static_cast<int>(s.Number()); }, Err::TypeMismatch},
        {"inf", [](NumberScanner& s) { return static_cast<int>(s.Number()); }, Err::TypeMismatch},
        {"-inf", [](NumberScanner& s) { return static_cast<int>(s.Number()); }, Err::TypeMismatch},
        {"1.2.3", [](NumberScanner& s) { return static_cast<int>(s.Number()); }, Err::TypeMismatch},
        {"12abc", [](NumberScanner& s) { return static_cast<int>(s.Number()); }, Err::TypeMismatch},
        {"+-1", [](NumberScanner& s) { return static_cast<int>(s.Number()); }, Err::TypeMismatch},
        {"1.5E", [](NumberScanner& s) { return static_cast<int>(s.Number()); }, Err::TypeMismatch},
        {"- 1", [](NumberScanner& s) { return static_cast<int>(s.Number()); }, Err::TypeMismatch},
        {".", [](NumberScanner& s) { return static_cast<int>(s.Number()); }, Err::TypeMismatch},
        {"0x10", [](NumberScanner& s) { return static_cast<int>(s.Number()); }, Err::TypeMismatch},
        {" \r\n ,", [](NumberScanner& s) { return static_cast<int>(s.Number()); }, Err::InputPastEnd},
        {"1E400", [](NumberScanner& s) { return static_cast<int>(s.Number()); }, Err::Overflow},
        {"3E10", [](NumberScanner& s) { return s.Int(); }, Err::Overflow},
        {"2000000000", [](NumberScanner& s) { return s.Count(10000); }, Err::SubscriptOutOfRange},
        {"-5", [](NumberScanner& s) { return s.Count(3000); }, Err::SubscriptOutOfRange},
        {"1E300", [](NumberScanner& s) { return s.Count(3000); }, Err::SubscriptOutOfRange},
        {"7", [](NumberScanner& s) { return s.Whole(8, 9); }, Err::SubscriptOutOfRange},
    };
    for (const Case& c : cases) {
        NumberScanner in(std::string_view(c.text), "x");
        EXPECT_EQ(ErrorOf([&] { c.read(in); }), c.error) << c.text;
    }
}

TEST(NumberScannerTest, WholeNumbersRoundHalvesToEvenBeforeTheirBoundsAreChecked) {
    NumberScanner in(std::string_view("2.5 3.5 -0.4 10.5 3000.4"), "x");
    EXPECT_EQ(in.Int(), 2);
    EXPECT_EQ(in.Int(), 4);
    EXPECT_EQ(in.Count(5), 0);
    EXPECT_EQ(in.Count(10), 10);
    EXPECT_EQ(in.Count(3000), 3000);
}

class NumberScannerFileTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (temp_.Path() / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    TempFolder temp_{"scanner"};
};

// Items of every length, cut by the block ends at every place: each is read
// whole and found at its offset.
TEST_F(NumberScannerFileTest, ItemsCutByTheEndOfABlockReadWholeAtTheirOffsets) {
    std::string text;
    std::vector<std::uint64_t> offsets, ends;
    std::vector<double> values;
    for (int i = 0; text.size() < 3 * NumberScanner::BlockSize; ++i) {
        text.append(static_cast<std::size_t>(1 + i % 4), i % 3 == 0 ? ',' : ' ');
        if (i % 97 == 0) text += "\r\n";
        char item[40];
        const double v = (i % 2 ? -1 : 1) * (i * 1.25 + 0.001 * (i % 13));
        if (i % 5 == 0)
            std::snprintf(item, sizeof item, "%.9E", v);
        else
            std::snprintf(item, sizeof item, "%.*f", i % 7, v);
        offsets.push_back(text.size());
        values.push_back(std::strtod(item, nullptr));
        text += item;
        ends.push_back(text.size());
    }
    const std::string path = Write("blocks.tmp", text);

    NumberScanner in(path);
    for (std::size_t i = 0; i < values.size(); ++i) {
        ASSERT_EQ(in.NextItemOffset(), offsets[i]) << i;
        ASSERT_EQ(in.Number(), values[i]) << i;
        ASSERT_EQ(in.Position(), ends[i]) << i;
    }
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(in.NextItemOffset(), text.size());
}

TEST_F(NumberScannerFileTest, SeparatorsLongerThanABlockAndTrailingOnesAreJustSeparators) {
    const std::string text = "1" + std::string(NumberScanner::BlockSize * 2 + 7, ' ') + "2\r\n" +
                             std::string(NumberScanner::BlockSize, '\n');
    NumberScanner in(Write("blanks.tmp", text));
    EXPECT_EQ(in.Number(), 1);
    EXPECT_EQ(in.Number(), 2);
    EXPECT_TRUE(in.AtEnd());
}

TEST_F(NumberScannerFileTest, AnItemLongerThanAnyNumberIsNone) {
    NumberScanner in(Write("long.tmp", "1 " + std::string(NumberScanner::BlockSize + 10, '7')));
    EXPECT_EQ(in.Number(), 1);
    EXPECT_EQ(ErrorOf([&] { in.Number(); }), Err::TypeMismatch);
}

TEST_F(NumberScannerFileTest, AMissingFileIs53AndAFolderCannotBeRead) {
    EXPECT_EQ(ErrorOf([&] { NumberScanner in((temp_.Path() / "none.tmp").string()); }), Err::FileNotFound);
    EXPECT_EQ(ErrorOf([&] { NumberScanner in{std::string()}; }), Err::FileNotFound);
    EXPECT_EQ(ErrorOf([&] { NumberScanner in(temp_.Path().string()); }), Err::PathFileAccess);
}

TEST_F(NumberScannerFileTest, ARangeIsReadBackOnlyFromTheFileAsStamped) {
    const std::string path = Write("range.sre", "10 20 30 40");
    FileStamp stamp;
    {
        NumberScanner in(path);
        stamp = in.Stamp();
        EXPECT_EQ(stamp.Size, 11u);
    }
    std::string bytes;
    ASSERT_TRUE(ReadFileRange(path, stamp, 3, 8, bytes));
    EXPECT_EQ(bytes, "20 30");
    EXPECT_FALSE(ReadFileRange(path, stamp, 8, 12, bytes));  // past its end

    // Rewritten with the same size: the modification time tells.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(2));
    EXPECT_FALSE(ReadFileRange(path, stamp, 3, 8, bytes));
    std::filesystem::remove(path);
    EXPECT_FALSE(ReadFileRange(path, stamp, 3, 8, bytes));
}

}  // namespace
