/*
 * Checks how text is turned into numbers, fields and rows, and how numbers and lines are turned
 * into text. Reading comes in two manners: the lenient one takes the number a text begins with, or
 * 0, while the strict one accepts a field just when all of it is a number. FreeFormatReader takes
 * items from its stream one after another, so the calls within a test depend on their order.
 * Errors arrive as RunTimeError with a number and a description. On the output side, lines end in
 * CR LF, and BlockOutput gathers them into large writes.
 */
#include "platform/RunTime.h"
#include "platform/TextIO.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <sstream>
#include <streambuf>
#include <vector>

namespace {

// The scan has to back up when an exponent turns out to have no digits: "4e+" gives 4, neither 0
// nor an error. D marks an exponent as E does, so 1.5D2 is 150. Where no number begins the text,
// as in "--1", the result is 0.
TEST(LeadingNumber, TakesTheLongestLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"12", 12},
        {"  -3.5  ", -3.5},
        {"+7", 7},
        {"1 2 3", 123},        // blanks inside are ignored
        {"\t1\n.\r5", 1.5},    // so are tabs, CRs and line feeds
        {"2.5e3", 2500},
        {"2.5E-3", 0.0025},
        {"1.5D2", 150},
        {"1 e 2", 100},
        {"4e", 4},             // an exponent without digits is not taken
        {"4e+", 4},
        {"-.25", -0.25},
        {".5.5", 0.5},         // one point only
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {".", 0},
        {"--1", 0},
        {"1,000", 1},          // a comma ends the number
        {"999.0", 999},
        {"1e-400", 0},         // underflow reads as zero
        {"0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000001", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(LeadingNumber, IsIndependentOfTheLocaleAndExactForLongDigitStrings) {
    EXPECT_EQ(LeadingNumber("0.1"), 0.1);
    // Thirty digits are more than a double holds, so equality with the literal needs the whole
    // string rounded once; adding up digit by digit could drift.
    EXPECT_EQ(LeadingNumber("123456789012345678901234567890"), 123456789012345678901234567890.0);
    std::string many(150, '1');
    // 150 ones are about 1.11e149. The tolerance of 1e-15 leaves room for a few units in the last
    // place.
    EXPECT_NEAR(LeadingNumber(many) / 1.111111111111111e149, 1.0, 1e-15);
}

TEST(LeadingNumber, OverflowRaisesErrorSix) {
    // The error is caught by hand because its number matters, not just its type. 1e400 lies beyond
    // the largest double, about 1.8e308.
    try {
        LeadingNumber("1e400");
        FAIL() << "no error";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.Number(), Err::Overflow);
    }
}

TEST(RoundToInt, RoundsHalvesToEven) {
    // A half goes to the even neighbour, so 2.5 falls to 2 and 3.5 rises to 4. Values outside int,
    // and NaN, must throw before any cast, since such a cast is undefined in C++.
    EXPECT_EQ(RoundToInt(2.5), 2);
    EXPECT_EQ(RoundToInt(3.5), 4);
    EXPECT_EQ(RoundToInt(-2.5), -2);
    EXPECT_EQ(RoundToInt(2.51), 3);
    EXPECT_EQ(RoundToInt(750.0), 750);
    EXPECT_THROW(RoundToInt(1e12), RunTimeError);
    EXPECT_THROW(RoundToInt(NAN), RunTimeError);
}

TEST(PrintForm, WritesNumbersAsThePrintStatementDoes) {
    // The first column is the sign's, blank when there is no minus, and a blank follows the
    // number. A zero before the point is dropped, so 0.88 is " .88 ". 123456789012345 still prints
    // plainly, while 1e15 turns to the exponent form with at least two exponent digits. Negative
    // zero loses its sign.
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {5, " 5 "},
        {-5, "-5 "},
        {0, " 0 "},
        {-0.0, " 0 "},
        {0.88, " .88 "},
        {-0.5, "-.5 "},
        {20.0, " 20 "},
        {1.25, " 1.25 "},
        {0.1 + 0.2, " .3 "},              // at most 15 significant digits
        {1.0 / 3.0, " .333333333333333 "},
        {123456789012345.0, " 123456789012345 "},
        {1e15, " 1E+15 "},
        {1.5e-5, " 1.5E-05 "},
        {0.0001, " .0001 "},
        {-2.5e20, "-2.5E+20 "},
    };
    for (const auto& c : cases) EXPECT_EQ(PrintForm(c.value), c.text) << c.value;
    // NumberText gives the same form without the blank behind it.
    EXPECT_EQ(NumberText(0.8445), " .8445");
    EXPECT_EQ(NumberText(3), " 3");
}

TEST(PrintLine, CommaMovesToTheNextFourteenColumnZone) {
    // Zones begin at columns 0, 14 and 28. " 1 " fills three columns, so Zone adds eleven blanks;
    // "-2.5 " fills five and gets nine.
    PrintLine line;
    line.Num(1).Zone().Num(-2.5).Zone().Text("abc");
    EXPECT_EQ(line.Str(), " 1            -2.5          abc");
    PrintLine full;
    // Text that ends exactly at column 14 still moves on, to column 28, leaving a whole empty
    // zone.
    full.Text(std::string(14, 'x')).Zone().Text("y");
    EXPECT_EQ(full.Str(), std::string(14, 'x') + std::string(14, ' ') + "y");
    PrintLine japanese;
    japanese.Text("節点").Zone().Text("z");  // columns count characters, not bytes
    EXPECT_EQ(japanese.Str(), "節点" + std::string(12, ' ') + "z");
    PrintLine joined;
    joined.Num(1).Num(2);
    EXPECT_EQ(joined.Str(), " 1  2 ");
}

TEST(FullWidthNumber, WritesEachDigitFullWidth) {
    EXPECT_EQ(FullWidthNumber(0), "０");
    EXPECT_EQ(FullWidthNumber(3), "３");
    EXPECT_EQ(FullWidthNumber(10), "１０");
    EXPECT_EQ(FullWidthNumber(987654321), "９８７６５４３２１");
}

TEST(WriteLine, EndsEveryLineWithCrLf) {
    std::ostringstream out;
    WriteLine(out, "a");
    // Without a text the call writes an empty line, which is CR LF alone.
    WriteLine(out);
    EXPECT_EQ(out.str(), "a\r\n\r\n");
}

TEST(FreeFormatReader, ReadsNumbersSeparatedByBlanksCommasAndLineEnds) {
    // Blanks around a comma belong to it, so "7 ,, 8" holds one empty item, which reads as 0. The
    // empty line after -4 is passed over and gives no item. Quotes around 11 are taken off before
    // it is read.
    std::istringstream in("  3  1.5e2,-4\r\n\r\n  7 ,, 8\n9\r10 \"11\" 1 2");
    FreeFormatReader r(in);
    EXPECT_EQ(r.Number(), 3);
    EXPECT_EQ(r.Number(), 150);
    EXPECT_EQ(r.Number(), -4);
    EXPECT_EQ(r.Number(), 7);
    EXPECT_EQ(r.Number(), 0) << "an empty item between two commas";
    EXPECT_EQ(r.Number(), 8);
    EXPECT_EQ(r.Number(), 9);
    EXPECT_EQ(r.Number(), 10);
    EXPECT_EQ(r.Number(), 11);
    EXPECT_EQ(r.Int(), 1);
    EXPECT_EQ(r.Int(), 2);
    EXPECT_TRUE(r.AtEnd());
}

TEST(FreeFormatReader, GarbageReadsAsItsLeadingNumber) {
    // Strict reading is not switched on here. Each item is used up whole, so the x of 12x does not
    // come back as an item of its own.
    std::istringstream in("abc 12x 2.5.1");
    FreeFormatReader r(in);
    EXPECT_EQ(r.Number(), 0);
    EXPECT_EQ(r.Number(), 12);
    EXPECT_EQ(r.Number(), 2.5);
}

// No value is distinct from zero, so a caller can tell "abc" from "0". Blanks and tabs are allowed
// around the number but not inside: "1 2" gives none, where LeadingNumber gives 12. Too large a
// number, 1E+999, also gives none and raises no error.
TEST(WholeNumber, TakesAFieldOnlyWhenAllOfItIsOneNumber) {
    struct Case {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {" 12 ", 12},       {"-3.5", -3.5},    {" .88 ", .88},  {"+4.", 4},       {"1.5E-05", 1.5e-5},
        {"1D+03", 1000},    {"\t-0\t", 0},     {"abc", {}},     {"1B", {}},       {"12abc", {}},
        {"1e2x", {}},       {"2,400", {}},     {"1.2.3", {}},   {"", {}},         {"  ", {}},
        {"-", {}},          {".", {}},         {"1 2", {}},     {"1E", {}},       {"1E+999", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(WholeNumber(c.text), c.value) << "\"" << c.text << "\"";
}

// The one check of a count, an index or a flag in a file: a whole number in
// its range, or none, whatever the text is; nothing out of range is cast.
TEST(WholeNumberIn, TakesAWholeNumberInItsRangeAndNothingElse) {
    // The value counts, not the spelling: 2.0 and 1e1 are whole, and 1E-400 reads as 0. Names and
    // forms that C's own parser takes, such as nan, inf and 0x10, are refused. 2147483648 is one
    // more than a 32-bit int holds, so the range must be tested before the conversion.
    struct Case {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {" 3 ", 3},    {"0", 0},         {"20", 20},        {"21", {}},       {"-1", {}},    {"2.0", 2},
        {"2.5", {}},   {"1e1", 10},      {"1e10", {}},      {"-1e10", {}},    {"nan", {}},   {"inf", {}},
        {"1e309", {}}, {"1E-400", 0},    {"0x10", {}},      {"", {}},         {"999x", {}},  {"- 5", {}},
        {"2147483648", {}}, {"\xEF\xBB\xBF" "3", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(WholeNumberIn(c.text, 0, 20), c.value) << '"' << c.text << '"';
    // Comparisons with NaN are false, so a test that merely looks for values below or above the
    // range would let it through.
    EXPECT_EQ(WholeIn(std::numeric_limits<double>::quiet_NaN(), 0, 1), std::nullopt);
    EXPECT_EQ(WholeIn(1e300, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()), std::nullopt);
    EXPECT_EQ(WholeIn(-32767.0, -32767, 0), -32767);
}

// What a message quotes from a file is what the user can read there.
TEST(VisibleText, NamesWhatNoOneSees) {
    EXPECT_EQ(VisibleText("1.5"), "1.5");
    // The literal is split because a hex escape takes in all hex digits that follow; joined, the
    // 12 would become part of \xBF.
    EXPECT_EQ(VisibleText("\xEF\xBB\xBF" "12"), "<BOM>12");
    EXPECT_EQ(VisibleText("1\xC2\xA0" "2"), "1<NBSP>2");
    EXPECT_EQ(VisibleText("1\t2\x1A"), "1<TAB>2<0x1A>");
    EXPECT_EQ(VisibleText("\xE2\x80\x8B"), "<ZWSP>");
    EXPECT_EQ(VisibleText("３０℃"), "３０℃");
    // The length is given because the text ends in a zero byte, at which a plain C string would
    // stop.
    EXPECT_EQ(VisibleText(std::string_view("\xFF\xFE" "2\0", 4)), "<0xFF><0xFE>2<0x00>");  // a file saved as UTF-16
    EXPECT_EQ(VisibleText("\x82\xA0"), "<0x82><0xA0>");                    // Shift_JIS
    std::istringstream in("1 \xE2\x80\x8B" "2\r\n");
    FreeFormatReader reader(in);
    reader.SetStrict(true);
    // Takes the 1. The zero-width space is not a blank to the reader, so it stays in the second
    // item, which strict reading refuses; the message quotes it in its visible form.
    reader.Number();
    try {
        reader.Number();
        ADD_FAILURE() << "read";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.Description(), "1 行目の「<ZWSP>2」が数値ではありません");
    }
}

// The one splitter of comma-separated rows: a quoted field, as a spreadsheet
// writes a cell that holds a comma, is one field without its quotes.
TEST(CommaFields, SplitsAtEveryCommaOutsideQuotes) {
    // A line has one field more than it has separating commas, so an empty line gives one empty
    // field. Blanks are kept, except those before an opening quote: the quoted 2,400 keeps the
    // blank behind it. A doubled quote stands for one quote, and a quote left open runs to the end
    // of the line.
    struct Case {
        const char* line;
        std::vector<std::string> fields;
    } cases[] = {
        {" 1 , 2400 , .8 ", {" 1 ", " 2400 ", " .8 "}},
        {"a", {"a"}},
        {"", {""}},
        {",,", {"", "", ""}},
        {" 1 , \"2,400\" , 1 ", {" 1 ", "2,400 ", " 1 "}},
        {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
        {"\"open,end", {"open,end"}},
    };
    for (const Case& c : cases) EXPECT_EQ(CommaFields(c.line), c.fields) << c.line;
}

// What a spreadsheet adds when it saves a file is read as if it were not
// there: the byte-order mark before it, the empty rows and fields behind it.
TEST(FreeFormatReader, PassesOverAByteOrderMarkAndTheEmptyRowsBehindATable) {
    std::istringstream in("\xEF\xBB\xBF 2 , 3 \r\n 4 \r\n,,,,\r\n,,,,\r\n\r\n");
    FreeFormatReader r(in);
    r.SetStrict(true);
    EXPECT_EQ(r.Number(), 2);
    EXPECT_EQ(r.ItemLine(), 1);
    EXPECT_EQ(r.Number(), 3);
    EXPECT_EQ(r.Number(), 4);
    // Bytes remain after the 4, but just commas and line ends, so this counts as the end. A loop
    // that reads until AtEnd therefore takes no empty items from such rows.
    EXPECT_TRUE(r.AtEnd());

    // Empty fields before more items are items: AtEnd takes nothing.
    std::istringstream more("1\r\n,,\r\n5\r\n");
    FreeFormatReader m(more);
    m.SetStrict(true);
    EXPECT_EQ(m.Number(), 1);
    EXPECT_FALSE(m.AtEnd());
    EXPECT_EQ(m.WholeItem(), std::nullopt);
    EXPECT_EQ(m.ItemLine(), 2);
    m.WholeItem();
    EXPECT_EQ(m.WholeItem(), 5);
    EXPECT_EQ(m.ItemLine(), 3);
    EXPECT_TRUE(m.AtEnd());

    // A mark anywhere else is no mark: it is part of an item.
    std::istringstream inside("1 \xEF\xBB\xBF" "2");
    FreeFormatReader i(inside);
    i.SetStrict(true);
    EXPECT_EQ(i.Number(), 1);
    EXPECT_EQ(i.WholeItem(), std::nullopt);
}

TEST(ReadCommaRows, PassesOverTheMarkAndDropsEmptyRowsWhereverTheyStand) {
    std::vector<int> lines;
    std::istringstream table("\xEF\xBB\xBF" "1,a\r\n,,\r\n2,b\r\n \r\n,\r\n");
    const auto rows = ReadCommaRows(table, 0, &lines);
    EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"1", "a"}, {"2", "b"}}));
    EXPECT_EQ(lines, (std::vector<int>{1, 3}));
    std::istringstream headed("\xEF\xBB\xBF" "h1,h2\r\n1,a\r\n");
    // The second argument is the number of heading rows to pass over; the list of line numbers may
    // be left out.
    EXPECT_EQ(ReadCommaRows(headed, 1), (std::vector<std::vector<std::string>>{{"1", "a"}}));
}

TEST(FreeFormatReader, AWholeItemTellsWhatItHeldAndOnWhichLine) {
    std::istringstream in(" 1 , 2\r\n 3B\r\n\r\n 4\r5\n");
    FreeFormatReader reader(in);
    struct Step {
        std::optional<double> value;
        const char* item;
        int line;
    } steps[] = {{1, "1", 1}, {2, "2", 1}, {{}, "3B", 2}, {4, "4", 4}, {5, "5", 5}};
    for (const Step& s : steps) {
        EXPECT_EQ(reader.WholeItem(), s.value) << s.item;
        EXPECT_EQ(reader.LastItem(), s.item);
        EXPECT_EQ(reader.ItemLine(), s.line) << s.item;
    }
    // The end of the input throws, since an empty result already means an item that is no number.
    EXPECT_THROW(reader.WholeItem(), RunTimeError);
}

TEST(FreeFormatReader, ReadingPastTheEndRaisesErrorSixtyTwo) {
    std::istringstream in("4 1\r\n");
    FreeFormatReader r(in);
    r.Number();
    r.Number();
    try {
        r.Number();
        FAIL() << "no error";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.Number(), Err::InputPastEnd);
        EXPECT_EQ(e.Description(), "Input past end of file");
    }
    // The line end behind the 1 went with that item, so no empty last line is left for Line to
    // return.
    EXPECT_THROW(r.Line(), RunTimeError);
    EXPECT_THROW(r.Text(), RunTimeError);
}

TEST(FreeFormatReader, TextItemsEndAtCommasAndLineEndsAndKeepInnerBlanks) {
    // Text drops the blanks around an item and keeps those within it. Quotes protect the comma in
    // "a, b", whereas Line takes its line whole, comma included.
    std::istringstream in("2\r\n2026/04/01 12:00\r\n \"a, b\" , c d \r\nlast line, whole\r\n");
    FreeFormatReader r(in);
    EXPECT_EQ(r.Int(), 2);
    EXPECT_EQ(r.Text(), "2026/04/01 12:00");
    EXPECT_EQ(r.Text(), "a, b");
    EXPECT_EQ(r.Text(), "c d");
    EXPECT_EQ(r.Line(), "last line, whole");
    EXPECT_TRUE(r.AtEnd());
}

TEST(FreeFormatReader, LinesEndAtCrLfLfOrCr) {
    // After the 3 come a lone CR and then a CR LF, which are two line ends with an empty line
    // between them. The last line needs no line end.
    std::istringstream in("header,x\r\n1,2\n3\r\r\nend");
    FreeFormatReader r(in);
    EXPECT_EQ(r.Line(), "header,x");
    EXPECT_EQ(r.Line(), "1,2");
    EXPECT_EQ(r.Line(), "3");
    EXPECT_EQ(r.Line(), "");
    EXPECT_EQ(r.Line(), "end");
    EXPECT_THROW(r.Line(), RunTimeError);
}

TEST(FreeFormatReader, ANumberConsumesItsLineEndSoTheNextLineReadsWhole) {
    // Were the CR LF left behind by Number, Line would return an empty text here.
    std::istringstream in("5\r\nnext line\r\n");
    FreeFormatReader r(in);
    EXPECT_EQ(r.Number(), 5);
    EXPECT_EQ(r.Line(), "next line");
}

// A stream that keeps every write it is given, as a file would receive it.
class WriteLog : public std::streambuf {
public:
    // One entry for each write, so that a test can check the size of the blocks as well as the
    // text.
    std::vector<std::string> Writes;
    std::string Text() const {
        std::string all;
        for (const std::string& w : Writes) all += w;
        return all;
    }

protected:
    // Returning n reports that everything was taken; a smaller count would put the stream into its
    // bad state.
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        Writes.emplace_back(s, static_cast<std::size_t>(n));
        return n;
    }
    // The buffer has no room of its own, so a character put singly arrives here.
    int_type overflow(int_type c) override {
        if (c != traits_type::eof()) Writes.emplace_back(1, static_cast<char>(c));
        return c;
    }
};

// Lines reach the stream whole and in order, in writes of a megabyte or
// more but the last; Flush, Bind and the end of the object pass on what is
// left, and nothing twice.
TEST(BlockOutput, WritesLinesInBlocksOfAMegabyte) {
    WriteLog log;
    std::ostream stream(&log);
    std::string expected;
    {
        // Lives in an inner scope so that its destructor has passed on the last line before the
        // log is compared below.
        BlockOutput out(stream);
        for (int i = 0; i < 100000; ++i) {
            // The changing length, 0 to 36 dots, keeps line ends from falling regularly at block
            // borders. In all this makes about 3 million bytes, enough for more than one full
            // block.
            const std::string line = "line " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 37), '.');
            out.Line(line);
            expected += line + "\r\n";
        }
        out.Write("text as it stands\r\n");
        expected += "text as it stands\r\n";
        EXPECT_GT(log.Text().size() + BlockOutput::BlockBytes, expected.size()) << "less than a block held back";
        out.Flush();
        EXPECT_EQ(log.Text(), expected);
        out.Line("after a flush");
        expected += "after a flush\r\n";
    }
    EXPECT_EQ(log.Text(), expected);
    ASSERT_GE(log.Writes.size(), 3u);
    // The last two writes are left out: those forced by Flush and by the end of the object may be
    // short.
    for (std::size_t i = 0; i + 2 < log.Writes.size(); ++i) EXPECT_GE(log.Writes[i].size(), BlockOutput::BlockBytes) << i;

    WriteLog first, second;
    std::ostream a(&first), b(&second);
    BlockOutput out(a);
    out.Line("to a");
    // The line held for a must go to a before the streams change; otherwise it would turn up in b.
    out.Bind(b);
    out.Line("to b");
    out.Flush();
    EXPECT_EQ(first.Text(), "to a\r\n");
    EXPECT_EQ(second.Text(), "to b\r\n");
}

}  // namespace
