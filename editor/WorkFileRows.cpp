/*
 * Turns comma-separated text into rows of strings, and single strings into checked numbers.
 * ReadCommaRows takes a stream line by line, drops the lines without content and splits the rest
 * with SplitCommas; the strings can then go through NumberField or WholeField. The longer forms of
 * those two decide nothing themselves: they call the short forms and only add a record of the
 * fault.
 */
#include "WorkFileRows.h"

#include "platform/RunTime.h"
#include "platform/TextIO.h"

#include <cmath>

namespace {

bool HoldsNothing(const std::string& line) {
    for (char c : line)
        if (c != ' ' && c != '\t' && c != ',' && c != '\r') return false;
    return true;
}

}  // namespace

CommaRow SplitCommas(const std::string& line) {
    CommaRow fields;
    std::string::size_type start = 0;
    for (;;) {
        // An empty field keeps its place: "a,,b," gives "a", "", "b" and "", and an empty line
        // gives one empty field, so the result always has at least one.
        const auto comma = line.find(',', start);
        fields.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return fields;
        start = comma + 1;
    }
}

std::vector<CommaRow> ReadCommaRows(std::istream& in, int headerLines, std::vector<int>* lines) {
    std::vector<CommaRow> rows;
    std::string line;
    int lineNumber = 0;
    for (int skipped = 0; skipped < headerLines && std::getline(in, line); ++skipped) ++lineNumber;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (HoldsNothing(line)) continue;
        rows.push_back(SplitCommas(line));
        if (lines) lines->push_back(lineNumber);
    }
    return rows;
}

bool NumberField(const std::string& field, double& value) {
    const std::optional<double> number = WholeNumber(field);
    if (!number) return false;
    value = *number;
    return true;
}

bool WholeField(const std::string& field, int lower, int upper, int& value) {
    double number = 0;
    if (!NumberField(field, number)) return false;
    // The range is tested while the number is still a double, so that 1e10 is refused before the
    // cast to int could overflow. On a refusal value keeps what it held.
    if (number != std::floor(number) || number < lower || number > upper) return false;
    value = static_cast<int>(number);
    return true;
}

std::string WholeKind(int lower, int upper) {
    if (lower == upper) return std::to_string(lower);
    return std::to_string(lower) + " から " + std::to_string(upper) + " の整数";
}

namespace {

// Always false, so that it can end the || of the checks below; the fault stays untouched when the
// field is good.
bool Noted(int line, const std::string& name, const std::string& text, std::string kind, WorkFileFault* fault) {
    if (fault) *fault = {line, name, text, std::move(kind)};
    return false;
}

std::string Trimmed(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    return text.substr(begin, end - begin);
}

}  // namespace

bool NumberField(const std::string& field, double& value, int line, const std::string& name, WorkFileFault* fault) {
    return NumberField(field, value) || Noted(line, name, Trimmed(field), kNumberKind, fault);
}

bool WholeField(const std::string& field, int lower, int upper, int& value, int line, const std::string& name,
                WorkFileFault* fault) {
    return WholeField(field, lower, upper, value) ||
           Noted(line, name, Trimmed(field), WholeKind(lower, upper), fault);
}
