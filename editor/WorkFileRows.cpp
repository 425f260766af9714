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

CommaRow Split(const std::string& line) {
    CommaRow fields;
    std::string::size_type start = 0;
    for (;;) {
        const auto comma = line.find(',', start);
        fields.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return fields;
        start = comma + 1;
    }
}

}  // namespace

std::vector<CommaRow> ReadCommaRows(std::istream& in, int headerLines) {
    std::vector<CommaRow> rows;
    std::string line;
    for (int skipped = 0; skipped < headerLines && std::getline(in, line); ++skipped) {
    }
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!HoldsNothing(line)) rows.push_back(Split(line));
    }
    return rows;
}

bool NumberField(const std::string& field, double& value) {
    try {
        value = LeadingNumber(field);
        return true;
    } catch (const RunTimeError&) {
        return false;
    }
}

bool WholeField(const std::string& field, int lower, int upper, int& value) {
    double number = 0;
    if (!NumberField(field, number)) return false;
    if (number != std::floor(number) || number < lower || number > upper) return false;
    value = static_cast<int>(number);
    return true;
}
