// The field formatter, the two colour functions and the exchange of two
// values, shared by every file writer and picture of the program.
#pragma once

#include "platform/Color.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

struct NumberPattern;
struct ProgramData;

// A number formatted with a pattern ("###0", "#0.0##", "0.000E+00", ...)
// and padded on the left with blanks to the width.  A longer text is not cut;
// an empty text (zero through an all-"#" pattern) stays empty, without blanks.
// A width above 16383 raises error 6.
std::string FormatRight(double value, std::string_view pattern, int width);

// One fixed-column record built from FormatRight fields.  A field never gets
// cut, so a number as wide as its field would touch its neighbour and be read
// back as one number; such a field gets one blank before it.  Lines whose
// fields fit come out exactly as the concatenation of the fields.
class FieldLine {
public:
    FieldLine& Field(double value, std::string_view pattern, int width);
    // The same with a pattern read once, for writers of many fields.
    FieldLine& Field(double value, const NumberPattern& pattern, int width);
    FieldLine& Text(std::string_view s) {
        text_ += s;
        return *this;
    }
    void Clear() { text_.clear(); }
    const std::string& Str() const { return text_; }

private:
    std::string text_;
    std::string field_;
};

void WriteLine(std::ostream& out, const FieldLine& line);

// The blue-cyan-green-yellow-red ramp over four equal quarters of the range;
// below it blue, at or above its top red.  A value that is not a number
// leaves R, G and B as they are.
void ColorScale(double value, double lower, double upper, int& R, int& G, int& B);

// Negative black, 0 white, positive by n mod 5: yellow, cyan, red, green,
// magenta; white for every positive index in monochrome; every channel
// complemented when the colours are reversed.
Color IndexColor(const ProgramData& Data, int n);

template <typename T>
void Swap(T& a, T& b) {
    using std::swap;
    swap(a, b);
}
