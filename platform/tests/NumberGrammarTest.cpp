#include "platform/NumberGrammar.h"
#include "platform/TextIO.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The typing a person may do, through the one grammar: read as meant, or
// no number at all.  Never another number.
TEST(NumberGrammar, ATypedTextIsTheNumberMeantOrNone) {
    struct Case {
        const char* Typed;
        std::optional<double> Value;
    } cases[] = {
        // Full-width digits, signs, points and exponents of an input method.
        {"２０", 20},
        {"－３．５", -3.5},
        {"＋７", 7},
        {"１Ｅ３", 1000},
        {"３０", 30},
        {"９", 9},
        // The minus signs it gives.
        {"−5", -5},
        {"ー5", -5},
        {"‐5", -5},
        {"－５", -5},
        // Blanks around, ASCII or wide.
        {" 7 ", 7},
        {"\t12\r\n", 12},
        {"　１２　", 12},
        {"\xC2\xA0" "8", 8},
        // The forms of a number.
        {".5", 0.5},
        {"+3.", 3},
        {"1.5E+3", 1500},
        {"1D3", 1000},
        {"1e-400", 0},  // too near 0 for a double: 0, as the files read it
        // Beyond a double: a number all the same, beyond every range.
        {"1e309", kInfinity},
        {"-1e309", -kInfinity},
        {"１ｅ３０９", kInfinity},
        // Characters that are no digits once folded.
        {"10²", std::nullopt},
        {"1⁵", std::nullopt},
        {"²", std::nullopt},
        {"①", std::nullopt},
        {"½", std::nullopt},
        {"٣", std::nullopt},
        {"1。5", std::nullopt},
        // A blank after the sign, as in a file, whose blanks part items.
        {"- 5", std::nullopt},
        {"－　５", std::nullopt},
        // Not numbers, nor numbers with more behind them.
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"-inf", std::nullopt},
        {"nan", std::nullopt},
        {"infinity", std::nullopt},
        {"　１２ｍｍ", std::nullopt},
        {"12abc", std::nullopt},
        {"1e2x", std::nullopt},
        {"2,400", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1 2", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"　", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"+-1", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(TypedNumber(std::string_view(c.Typed)), c.Value) << c.Typed;
}

// A number typed whole reads as the leading number reads it: the grammar
// changes no value a box took before.
TEST(NumberGrammar, AWholeNumberIsTheValueTheLeadingNumberReads) {
    for (const char* typed : {"20", "-3.5", ".88", "1.5E-05", "1D+03", "0.1", "123456789012345678", "4.94e-324",
                              "1.7976931348623157E+308", "２０", "－３．５"}) {
        SCOPED_TRACE(typed);
        const std::optional<double> whole = TypedNumber(std::string_view(typed));
        ASSERT_TRUE(whole);
        EXPECT_EQ(whole, LeadingTypedNumber(std::string_view(typed)));
    }
}

// A file's field is read by the same grammar as a box, folded: a field
// edited by hand with an input method's digits reads as the same typing in
// a box, and what the files held as numbers before, they hold still.
TEST(NumberGrammar, AFilesFieldIsReadByTheSameGrammar) {
    for (const char* field : {" 5 ", "-.12E+01", "1.5D+03", "12", "1B", "2,400", "- 5", "1e309", "", "nan", "２", "－３．５", "10²"}) {
        SCOPED_TRACE(field);
        const std::optional<double> typed = TypedNumber(field);
        const std::optional<double> whole = WholeNumber(field);
        EXPECT_EQ(whole, typed && std::isfinite(*typed) ? typed : std::nullopt);
    }
    EXPECT_EQ(WholeNumber("２"), 2.0);
    EXPECT_EQ(WholeNumber("－３．５"), -3.5);
    EXPECT_EQ(WholeNumber("10²"), std::nullopt);
}

// A number of any length reads as the double nearest to it, whichever
// digit decides: 2^53 + 1 lies halfway between two doubles, so a 1 more
// than a hundred digits further on rounds it up; without it, it rounds to
// the even one.  Every reader of a number, a box's or a file's, agrees.
TEST(NumberGrammar, ANumberOfAnyLengthIsReadToTheNearestDouble) {
    const std::string halfway = "9007199254740993";  // 2^53 + 1
    const double below = 9007199254740992.0, above = 9007199254740994.0;
    struct Case {
        std::string Text;
        double Value;
    } cases[] = {
        {halfway, below},
        {halfway + "." + std::string(100, '0') + "1", above},
        {halfway + "." + std::string(300, '0') + "1", above},
        {halfway + "." + std::string(100, '0'), below},
        {"0." + std::string(200, '0') + halfway + "0000000000000000000001e216", above},
        {"-" + halfway + "." + std::string(120, '0') + "1", -above},
        {halfway + std::string(200, '0') + "1E-201", above},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text.substr(0, 40) + "... (" + std::to_string(c.Text.size()) + " characters)");
        EXPECT_EQ(NumberOfText(c.Text), c.Value);
        EXPECT_EQ(TypedNumber(c.Text), c.Value);
        EXPECT_EQ(LeadingTypedNumber(c.Text + "x"), c.Value);
        EXPECT_EQ(WholeNumber(c.Text), c.Value);
        EXPECT_EQ(LeadingNumber(c.Text), c.Value);
    }
}

TEST(NumberGrammar, FoldingTouchesOnlyTheTypingOfANumber) {
    EXPECT_EQ(FoldedTyping("ＡＢ１"), "AB1");
    EXPECT_EQ(FoldedTyping("２０２７／０１／１３"), "2027/01/13");
    EXPECT_EQ(FoldedTyping("　−ー"), " --");
    EXPECT_EQ(FoldedTyping("10²年"), "10²年");
    EXPECT_EQ(FoldedTyping("\xFF" "1"), "\xFF" "1") << "a stray byte stays";
}

// What a box that only sets a view reads: the number the text begins with.
TEST(NumberGrammar, LeadingNumberForAView) {
    struct Case {
        const char* Typed;
        std::optional<double> Value;
    } cases[] = {
        {"12abc", 12}, {"　１２ｍｍ", 12}, {"2,400", 2}, {"1.2.3", 1.2}, {"10²", 10},
        {"1⁵", 1},     {"abc", std::nullopt}, {"", std::nullopt}, {"²", std::nullopt},
        // Beyond a double: a number all the same, for the box's range to refuse.
        {"1e309", kInfinity}, {"－１ｅ３０９ｘ", -kInfinity}, {"1e-400", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(LeadingTypedNumber(std::string_view(c.Typed)), c.Value) << c.Typed;
}

}  // namespace
