/*
 * Checks the fixed-width number formatting used for text files, and the colour helpers declared
 * beside it. A number goes through a digit pattern and is padded on the left to a width, FieldLine
 * chains such fields into one line, and WriteLine ends that line with CR LF. The colour tests
 * compare exact red, green and blue values for a scaled number or an index. Every test builds its
 * own data, so their order does not matter.
 */
#include "platform/RunTime.h"
#include "project/FieldFormat.h"
#include "project/ProgramData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

namespace {

TEST(FormatRight, FormatsEveryPatternFamilyOfTheFiles) {
    struct Case {
        double value;
        // In a scientific pattern one digit stands before the point however many "#" are written
        // there, so -0.5 through "##.00E+00" is -5.00E-01. Two exponent digits are a minimum:
        // 1e-120 takes three.
        const char* pattern;
        // A minimum width that counts the sign. -1.5 through "#0.00" is five characters, so width
        // 8 adds three blanks, while 1e-120 through "0.0000E+00" is eleven characters and exceeds
        // width 10.
        int width;
        const char* text;
    } cases[] = {
        // Integers: "#" digits only where significant, padding on the left.
        {5, "###", 5, "    5"},
        {0, "###", 5, ""},  // all "#" and zero: empty, no blanks
        {0, "#", 3, ""},
        {0, "###0", 5, "    0"},
        {123, "###0", 2, "123"},  // never cut
        {987, "#", 1, "987"},
        {-42, "####", 6, "   -42"},
        {5, "0#", 3, " 05"},
        {2.5, "0", 2, " 3"},  // half away from zero
        {-2.5, "0", 3, " -3"},
        {0.4, "#", 2, ""},  // rounds to zero through an all-"#" pattern
        {12345678, "###0", 4, "12345678"},
        // Fixed decimals, with optional digits.
        {-1.5, "#0.00", 8, "   -1.50"},
        {1.25, "#0.0", 5, "  1.3"},
        {0.1236, "0.0##", 6, " 0.124"},
        {20, "##0.0##", 8, "    20.0"},
        {7, "00.00", 6, " 07.00"},
        {1, "0.##", 3, " 1."},
        {0.5, "#0.0##", 7, "    0.5"},
        {123.45678, "#0.0##", 8, " 123.457"},
        {0.25, "#.00", 4, " .25"},
        {1.005, "0.00", 5, " 1.01"},  // from the 15-digit decimal, as a reader expects
        {2.675, "0.00", 4, "2.68"},
        {0.0005, "0.000", 6, " 0.001"},
        {-0.0004, "0.000", 6, " 0.000"},  // rounds to zero: no minus sign
        {-0.0, "#0.0", 4, " 0.0"},
        {99.96, "#0.0", 5, "100.0"},
        {3.14159, " 0.000", 7, "  3.142"},  // literal blank copied
        {-3.14159, " ##0.0##", 9, "   -3.142"},
        {1234.5, "#####0.0", 9, "   1234.5"},
        // Scientific.
        {2.5, "0.000E+00", 10, " 2.500E+00"},
        {0.00012, "0.000E+00", 9, "1.200E-04"},
        {0, "0.000E+00", 9, "0.000E+00"},
        {-123456, "0.00E+00", 10, " -1.23E+05"},
        {9.9999, "0.00E+00", 8, "1.00E+01"},  // rounding carries into the exponent
        {1e-120, "0.0000E+00", 10, "1.0000E-120"},
        {-0.0000001, "0.000E+00", 10, "-1.000E-07"},
        {12.5, "#.00E+00", 9, " 1.25E+01"},
        {0, "#.00E+00", 8, "0.00E+00"},
        {-0.5, "##.00E+00", 9, "-5.00E-01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatRight(c.value, c.pattern, c.width), c.text)
            << c.value << " with \"" << c.pattern << "\" in " << c.width;
}

// The largest accepted width is 16383, and one more raises the overflow error. The widths of 40
// show that long padding works for a single field and inside a line as well.
TEST(FormatRight, WidthAboveItsRangeIsAnOverflow) {
    EXPECT_EQ(FormatRight(1, "0", 16383), std::string(16382, ' ') + "1");
    EXPECT_EQ(FormatRight(-2.5, "0.0", 40), std::string(36, ' ') + "-2.5");
    EXPECT_EQ(FieldLine().Field(7, "0", 40).Field(8, "0", 2).Str(), std::string(39, ' ') + "7 8");
    try {
        FormatRight(1, "0", 16384);
        FAIL() << "no error";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.Number(), Err::Overflow);
    }
}

TEST(FieldLine, KeepsFittingFieldsExactAndSeparatesAFullOne) {
    // Fields that fit: the plain concatenation, byte for byte.
    FieldLine fit;
    // The widths 5, 8 and 11 add up to the 24 characters expected, with no separator added,
    // because each field starts with a blank of its own.
    fit.Field(12, "###0", 5).Field(-1.5, "#0.00", 8).Field(0.5, "0.000E+00", 11);
    EXPECT_EQ(fit.Str(), "   12   -1.50  5.000E-01");

    // A coordinate of 100 m or more fills its field: one blank keeps it apart
    // from the number before it.
    FieldLine full;
    // 123456.7 takes all 8 characters of its field, so without the extra blank the line would read
    // 7123456.7. The 3 has its own leading blank and gets no second one.
    full.Field(7, "####0", 5).Field(123456.7, "#0.0", 8).Field(3, "0", 2);
    EXPECT_EQ(full.Str(), "    7 123456.7 3");

    // The first field of a line needs no separator; an empty field adds nothing.
    FieldLine first;
    // 12345 also fills its width, but nothing stands before it. The zero through "###" is empty
    // and leaves no trace, not even its four columns.
    first.Field(12345, "####0", 5).Field(0, "###", 4).Field(1, "0", 2);
    EXPECT_EQ(first.Str(), "12345 1");

    std::ostringstream out;
    WriteLine(out, fit);
    EXPECT_EQ(out.str(), fit.Str() + "\r\n");
}

// Each quarter of the range moves one channel while the other two stay put: green rises, blue
// falls, red rises, green falls. At 37.5 blue is halfway down, 127.5, which becomes 128. Values
// outside 0 to 100 take the colour of the nearer end.
TEST(ColorScale, RampsBlueCyanGreenYellowRedOverFourQuarters) {
    struct Case {
        double value;
        int r, g, b;
    } cases[] = {
        {-1, 0, 0, 255},     {0, 0, 0, 255},     {12.5, 0, 128, 255},  // 127.5 rounds to even
        {25, 0, 255, 255},   {37.5, 0, 255, 128}, {50, 0, 255, 0},
        {62.5, 128, 255, 0}, {75, 255, 255, 0},   {87.5, 255, 128, 0},
        {100, 255, 0, 0},    {1e9, 255, 0, 0},
    };
    for (const auto& c : cases) {
        // No channel can be -1, so an output that was not written shows up.
        int r = -1, g = -1, b = -1;
        ColorScale(c.value, 0, 100, r, g, b);
        EXPECT_EQ(r, c.r) << c.value;
        EXPECT_EQ(g, c.g) << c.value;
        EXPECT_EQ(b, c.b) << c.value;
    }
}

TEST(ColorScale, ZeroWidthRangeAndNotANumber) {
    int r = -1, g = -1, b = -1;
    // With both limits equal there is no width to divide by: a value below the limit gets the low
    // colour, and one on it gets the high colour.
    ColorScale(4.9, 5, 5, r, g, b);
    EXPECT_EQ(Rgb(r, g, b), Rgb(0, 0, 255));
    ColorScale(5, 5, 5, r, g, b);
    EXPECT_EQ(Rgb(r, g, b), Rgb(255, 0, 0));

    // A value that is not a number leaves the caller's colour as it was, so the caller must have
    // set one beforehand.
    r = 1, g = 2, b = 3;
    ColorScale(std::numeric_limits<double>::quiet_NaN(), 0, 100, r, g, b);
    EXPECT_EQ(Rgb(r, g, b), Rgb(1, 2, 3));
}

// Reversal turns each channel into 255 minus itself, so index 5 goes from yellow (255, 255, 0) to
// blue (0, 0, 255). Monochrome replaces the colour of index 3 with white, or black when reversed.
TEST(IndexColor, CyclesFiveColoursUnderMonochromeAndReversal) {
    ProgramData Data;
    struct Case {
        bool monochrome, reverse;
        int n;
        Color colour;
    } cases[] = {
        {false, false, -1, Rgb(0, 0, 0)},      {true, false, -1, Rgb(0, 0, 0)},
        {false, true, -1, Rgb(255, 255, 255)}, {false, false, 0, Rgb(255, 255, 255)},
        {false, true, 0, Rgb(0, 0, 0)},        {false, false, 5, Rgb(255, 255, 0)},
        {false, false, 6, Rgb(0, 255, 255)},   {false, false, 7, Rgb(255, 0, 0)},
        {false, false, 8, Rgb(0, 255, 0)},     {false, false, 9, Rgb(255, 0, 255)},
        {false, true, 5, Rgb(0, 0, 255)},      {true, false, 3, Rgb(255, 255, 255)},
        {true, true, 3, Rgb(0, 0, 0)},
    };
    for (const auto& c : cases) {
        Data.Monochrome = c.monochrome;
        Data.ReverseColor = c.reverse;
        EXPECT_EQ(IndexColor(Data, c.n), c.colour) << c.n << " mono " << c.monochrome << " rev " << c.reverse;
    }
    // Three different channel values make a mix-up of their order visible.
    EXPECT_EQ(RedOf(Rgb(1, 2, 3)), 1);
    EXPECT_EQ(GreenOf(Rgb(1, 2, 3)), 2);
    EXPECT_EQ(BlueOf(Rgb(1, 2, 3)), 3);
}

TEST(Swap, ExchangesTheCallersValues) {
    double a = 1.5, b = -2;
    Swap(a, b);
    EXPECT_EQ(a, -2);
    EXPECT_EQ(b, 1.5);
}

}  // namespace
