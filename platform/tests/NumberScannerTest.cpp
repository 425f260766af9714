#include "platform/NumberScanner.h"

#include "platform/NumberFormat.h"
#include "platform/RunTime.h"
#include "platform/TextIO.h"
#include "platform/testing/ErrorOf.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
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

// A count, an index or a flag is a whole number, as in a work file: "16.5"
// is refused (error 13), not rounded to 16; a whole number written with
// decimals ("7.00") is that number.
TEST(NumberScannerTest, AWholeNumberWithAFractionIsRefusedNotRounded) {
    NumberScanner in(std::string_view("2.0 7.00 1E+01 16.5 -0.4 10.5"), "x");
    EXPECT_EQ(in.Int(), 2);
    EXPECT_EQ(in.Count(10), 7);
    EXPECT_EQ(in.Count(10), 10);
    for (int k = 0; k < 3; ++k) {
        try {
            in.Count(3000);
            ADD_FAILURE() << "a fraction taken as a count";
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.Number(), Err::TypeMismatch);
        }
    }
}

// An item typed by hand in full-width digits or with an input method's
// minus reads as the same typing in a box, as the work files read it; a
// field named by its reader says so in a work file's words.
TEST(NumberScannerTest, AnItemTypedByHandReadsAsInABoxAndIsNamedByItsField) {
    NumberScanner in(std::string_view("２４ －５．５ -１ +２ .２５ -.５ 1.0E+1 ２４x"), "/p/x.stp");
    EXPECT_EQ(in.Number(), 24);
    EXPECT_EQ(in.Number(), -5.5);
    EXPECT_EQ(in.Number(), -1);
    EXPECT_EQ(in.Number(), 2);
    EXPECT_EQ(in.Number(), 0.25);
    EXPECT_EQ(in.Number(), -0.5);
    EXPECT_EQ(in.Number(), 10);
    in.Field("経過時間");
    try {
        in.Number();
        ADD_FAILURE() << "taken";
    } catch (const RunTimeError& e) {
        ASSERT_NE(e.Item(), nullptr);
        EXPECT_EQ(RunTimeErrorText(e), "x.stp の 1 行目「経過時間」が「２４x」です。数値でなければなりません。");
    }
}

// The error a read ends in, with the file and line it names.
std::optional<RunTimeError> FailureOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const RunTimeError& e) {
        return e;
    }
    return std::nullopt;
}

// Every failure names the file and the line of the item where the reading
// broke: the whole-number scan as well, which once raised a bare overflow.
TEST(NumberScannerTest, EveryFailureNamesTheFileAndTheLineWhereItBroke) {
    const std::string text = "1 2\r\n3\r\n\r\n 4 1e308, 5\r\n6 x\r\n7";
    struct Case {
        const char* name;
        std::function<void(NumberScanner&)> read;
        int error, line;
    } cases[] = {
        {"an int too large",
         [](NumberScanner& in) {
             in.Skip(4);
             in.Int();
         },
         Err::Overflow, 4},
        {"a count out of its table",
         [](NumberScanner& in) {
             in.Skip(2);
             in.Count(2);
         },
         Err::SubscriptOutOfRange, 2},
        {"a value beyond its field",
         [](NumberScanner& in) {
             in.Skip(4);
             in.Value(FieldRangeOf("0.000E+00", 12));
         },
         Err::Overflow, 4},
        {"another record number",
         [](NumberScanner& in) {
             in.Expect(1);
             in.Expect(2);
             in.Expect(4);
         },
         Err::BadRecordNumber, 2},
        {"no number", [](NumberScanner& in) { in.Skip(8); }, Err::TypeMismatch, 5},
        {"items left over",
         [](NumberScanner& in) {
             in.Skip(3);
             in.ExpectEnd();
         },
         Err::SubscriptOutOfRange, 4},
    };
    for (const Case& c : cases) {
        NumberScanner in(text, "/p/wall1.tmp");
        const auto e = FailureOf([&] { c.read(in); });
        ASSERT_TRUE(e) << c.name;
        EXPECT_EQ(e->Number(), c.error) << c.name;
        EXPECT_EQ(e->Path(), "/p/wall1.tmp") << c.name;
        EXPECT_EQ(e->Line(), c.line) << c.name;
    }
    NumberScanner cut(std::string_view("1 2\r\n3\r\n"), "p.tmp");
    const auto past = FailureOf([&] { cut.Skip(4); });
    ASSERT_TRUE(past);
    EXPECT_EQ(past->Number(), Err::InputPastEnd);
    EXPECT_EQ(past->Line(), 2);  // the last line read
    EXPECT_EQ(RunTimeErrorText(*past), "Error Number =  62\rInput past end of file\rp.tmp の 2 行目");

    NumberScanner whole(std::string_view("1 2\r\n3 \r\n\r\n"), "p.tmp");
    whole.Skip(3);
    EXPECT_NO_THROW(whole.ExpectEnd());
}

// The value a field holds: the bounds at the shortest text of the pattern,
// checked against the formatter itself at each bound.
TEST(FieldRangeTest, AFieldHoldsTheValuesItsPatternFitsInItsWidth) {
    struct Case {
        const char* pattern;
        int width;
        double low, high;  // exclusive, by hand
    } cases[] = {
        {"###0", 5, -9999.5, 99999.5},
        {"###", 5, -9999.5, 99999.5},
        {"##0.00", 10, -999999.995, 9999999.995},
        {"###0.00", 10, -999999.995, 9999999.995},
        {"#0.0##", 10, -9999999.9995, 99999999.9995},
        {"0.000", 10, -99999.9995, 999999.9995},
        {"0.000E+00", 12, -9.9995e99, 9.9995e99},
        {"#.00E+00", 10, -9.995e99, 9.995e99},
        {"0.00E+00", 10, -9.995e99, 9.995e99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        const FieldRange r = FieldRangeOf(c.pattern, c.width);
        EXPECT_NEAR(r.Low, c.low, std::abs(c.low) * 1e-15);
        EXPECT_NEAR(r.High, c.high, c.high * 1e-15);
        // Just inside each bound the text fits, just outside it does not.
        const NumberPattern pattern(c.pattern);
        const auto fits = [&](double v) {
            const std::string text = FormatNumber(v, c.pattern);
            if (static_cast<int>(text.size()) > c.width) return false;
            const std::size_t e = text.find('E');
            return e == std::string::npos || static_cast<int>(text.size() - e - 2) <= pattern.expDigits;
        };
        const double margin = 1e-6;
        EXPECT_TRUE(fits(r.High * (1 - margin))) << FormatNumber(r.High * (1 - margin), c.pattern);
        EXPECT_FALSE(fits(r.High * (1 + margin))) << FormatNumber(r.High * (1 + margin), c.pattern);
        EXPECT_TRUE(fits(r.Low * (1 - margin))) << FormatNumber(r.Low * (1 - margin), c.pattern);
        EXPECT_FALSE(fits(r.Low * (1 + margin))) << FormatNumber(r.Low * (1 + margin), c.pattern);
        EXPECT_TRUE(r.Holds(0));
        EXPECT_FALSE(r.Holds(std::nan("")));
    }
    // A float table holds no more than the largest float.
    const FieldRange f = InFloat(FieldRangeOf("0.000E+00", 12));
    EXPECT_TRUE(f.Holds(FLT_MAX));
    EXPECT_TRUE(f.Holds(-FLT_MAX));
    EXPECT_FALSE(f.Holds(1e39));
    EXPECT_FALSE(f.Holds(-1e39));
    EXPECT_EQ(InFloat(FieldRangeOf("##0.00", 10)).High, FieldRangeOf("##0.00", 10).High);
}

// The ends a window names when it refuses a typed value: the last values
// inside the range at the field's decimals, as the field prints them, each
// one the field holds and the next one at those decimals not.
TEST(FieldRangeTest, ItsEndsAreTheOuterValuesItHoldsAtItsDecimals) {
    struct Case {
        const char* pattern;
        int width;
        const char* smallest;
        const char* largest;
        double step;  // one unit of the last decimal
    } cases[] = {
        {"0.0##", 10, "-9999999.999", "99999999.999", 1e-3},
        {"#0.00", 8, "-9999.99", "99999.99", 1e-2},
        {"#0.0000", 10, "-9999.9999", "99999.9999", 1e-4},
        {"0.0000", 15, "-999999999.9999", "9999999999.9999", 1e-4},
        {"0.0000", 8, "-99.9999", "999.9999", 1e-4},
        {"###0", 5, "-9999", "99999", 1},
        {"0.000E+00", 16, "-9.999E+99", "9.999E+99", 0},
        {"0.0000E+00", 12, "-9.9999E+99", "9.9999E+99", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        const FieldRange r = FieldRangeOf(c.pattern, c.width);
        EXPECT_EQ(SmallestText(r), c.smallest);
        EXPECT_EQ(LargestText(r), c.largest);
        EXPECT_EQ(RangeText(r), std::string(c.smallest) + "～" + c.largest);
        const double smallest = std::stod(c.smallest), largest = std::stod(c.largest);
        EXPECT_TRUE(r.Holds(smallest));
        EXPECT_TRUE(r.Holds(largest));
        if (c.step > 0) {
            EXPECT_FALSE(r.Holds(smallest - c.step));
            EXPECT_FALSE(r.Holds(largest + c.step));
        }
    }
}

// A number written alone in the general form reads back as long as its
// fifteen digits do not round past the largest double.
TEST(FieldRangeTest, TheGeneralFormHoldsWhatReadsBackFromFifteenDigits) {
    const FieldRange r = GeneralNumberRange();
    EXPECT_EQ(RangeText(r), "-1.79769313486231E+308～1.79769313486231E+308");
    EXPECT_EQ(NearestZeroText(r), "0");
    const auto readBack = [](double v) {
        std::istringstream in(PrintForm(v));
        return FreeFormatReader(in).Number();
    };
    for (double v : {0.0, DBL_TRUE_MIN, -1e-300, 1.79769313486231e308, -1.79769313486231e308}) {
        SCOPED_TRACE(PrintForm(v));
        EXPECT_TRUE(Writes(r, v));
        EXPECT_NO_THROW(readBack(v));
    }
    // The first value past the end prints "1.79769313486232E+308".
    for (double v : {std::nextafter(r.High, HUGE_VAL), -std::nextafter(r.High, HUGE_VAL), DBL_MAX, -DBL_MAX}) {
        SCOPED_TRACE(PrintForm(v));
        EXPECT_FALSE(Writes(r, v));
        EXPECT_EQ(ErrorOf([&] { readBack(v); }), Err::Overflow);
    }
    EXPECT_FALSE(Writes(r, r.High));
    EXPECT_TRUE(Writes(r, std::nextafter(r.High, 0.0)));
}

// A window takes for a scientific field no value so near 0 that its
// exponent would take a digit more than the pattern lays out.
TEST(FieldRangeTest, AWindowTakesNoValueThatPrintsNearerZeroThanItsPattern) {
    const struct {
        const char* pattern;
        int width;
        double value;
        bool writes;
    } cases[] = {
        {"0.000E+00", 16, 0, true},
        {"0.000E+00", 16, 1e-99, true},
        {"0.000E+00", 16, -1e-99, true},
        {"0.000E+00", 16, 9.99e-100, false},
        {"0.000E+00", 16, -1e-300, false},
        {"0.000E+00", 16, 9.999e99, true},
        {"0.000E+00", 16, 1e100, false},
        {"0.0000E+00", 12, 1e-99, true},
        {"0.0000E+00", 12, 5e-100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + FormatNumber(c.value, c.pattern));
        const FieldRange r = FieldRangeOf(c.pattern, c.width);
        EXPECT_EQ(Writes(r, c.value), c.writes);
        // What it takes prints with the pattern's exponent digits.
        if (c.writes && c.value != 0) {
            const std::string text = FormatNumber(c.value, c.pattern);
            EXPECT_EQ(static_cast<int>(text.size() - text.find('E') - 2), r.ExponentDigits) << text;
        }
    }
    EXPECT_EQ(NearestZeroText(FieldRangeOf("0.000E+00", 16)), "1.000E-99");
    EXPECT_EQ(NearestZeroText(FieldRangeOf("0.0000E+00", 12)), "1.0000E-99");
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

// In a file the line is counted from its start, across the blocks read.
TEST_F(NumberScannerFileTest, TheLineOfAFailureIsCountedAcrossBlocks) {
    std::string text;
    int lines = 0;
    while (text.size() < 2 * NumberScanner::BlockSize) {
        text += "1.000E+00 2.000E+00\r\n";
        ++lines;
    }
    text += "3.000E+00 1e308\r\n";
    NumberScanner in(Write("lines.tmp", text));
    const auto e = FailureOf([&] {
        for (;;) in.Value(InFloat(FieldRangeOf("0.000E+00", 12)));
    });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Number(), Err::Overflow);
    EXPECT_EQ(e->Line(), lines + 1);
}

TEST_F(NumberScannerFileTest, AnItemLongerThanAnyNumberIsNone) {
    NumberScanner in(Write("long.tmp", "1 " + std::string(NumberScanner::BlockSize + 10, '7')));
    EXPECT_EQ(in.Number(), 1);
    EXPECT_EQ(ErrorOf([&] { in.Number(); }), Err::TypeMismatch);
}

// A deck saved again by a spreadsheet reads as written: the byte-order mark
// before it is no item, and the lines keep their numbers.
TEST_F(NumberScannerFileTest, AByteOrderMarkBeforeTheFirstItemIsPassedOver) {
    const std::string text = "\xEF\xBB\xBF    2    5\r\n 1.5 x\r\n,,,,\r\n";
    for (int inFile = 0; inFile < 2; ++inFile) {
        SCOPED_TRACE(inFile ? "file" : "memory");
        const std::string path = Write("marked.stp", text);
        std::unique_ptr<NumberScanner> in =
            inFile ? std::make_unique<NumberScanner>(path) : std::make_unique<NumberScanner>(std::string_view(text), path);
        EXPECT_EQ(in->Count(9), 2);
        EXPECT_EQ(in->Number(), 5);
        EXPECT_EQ(in->Number(), 1.5);
        const auto e = FailureOf([&] { in->Number(); });
        ASSERT_TRUE(e);
        EXPECT_EQ(e->Number(), Err::TypeMismatch);
        EXPECT_EQ(e->Line(), 2);
    }
    NumberScanner only(Write("mark.stp", "\xEF\xBB\xBF\r\n,,\r\n"));
    EXPECT_TRUE(only.AtEnd());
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
