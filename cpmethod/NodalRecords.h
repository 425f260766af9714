// Records of nodal values as the thermal increments ".del" and the CP
// section's increments ".cdt" hold them: a head line whose first item is the
// record's step, then the values ten to a line.  The reader checks that
// layout line by line, so a record of another length is caught at that
// record, not found as values read out of step with their nodes.  Every item
// read must be one whole number (WholeNumber): "999x" edited in by a hand is
// no 999.  A byte-order mark before the first line is passed over.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>

class NodalRecordReader {
public:
    enum class Status {
        Read,       // the record is as expected
        Ended,      // nothing but blank lines is left
        OtherStep,  // its head line does not name the expected step
        OtherCount, // it holds another number of values
        NotANumber, // an item of it is no number (Line and Item tell which)
    };

    explicit NodalRecordReader(std::istream& in);

    // The next record, which must name `step` as the first of `headItems`
    // items of its head line (any step when `step` is AnyStep) and hold
    // `count` values.  The values go to values[0..count-1]; with values null
    // only the layout is checked, and the values are neither read nor
    // judged: the reader that reads them judges them.
    static constexpr int AnyStep = -1;
    Status Next(int step, int headItems, int count, double* values);
    // The step the last head line named.
    double Head() const { return head_; }
    // The line (from 1) read last, and the item that was no number.
    int Line() const { return lineNo_; }
    const std::string& Item() const { return item_; }

    // True once nothing but blank lines is left.
    bool AtEnd();

private:
    bool NextLine();

    std::istream& in_;
    std::string line_;
    bool pending_ = false;  // line_ was read by AtEnd and not yet used
    double head_ = 0;
    int lineNo_ = 0;
    std::string item_;
};

// The items of a line: blanks, tabs and commas separate them.  Calls
// item(text) for each and returns how many there were.
template <typename Item>
int ForEachItem(std::string_view line, Item item) {
    int count = 0;
    std::size_t i = 0;
    const auto separator = [](char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r'; };
    while (i < line.size()) {
        while (i < line.size() && separator(line[i])) ++i;
        if (i == line.size()) break;
        const std::size_t start = i;
        while (i < line.size() && !separator(line[i])) ++i;
        item(line.substr(start, i - start));
        ++count;
    }
    return count;
}

// The number an item holds when the whole item is one (WholeNumber).
std::optional<double> ItemNumber(std::string_view item);
