#include "NodalRecords.h"

#include "platform/TextIO.h"

#include <algorithm>
#include <charconv>

std::optional<double> ItemNumber(std::string_view item) {
    double value = 0;
    // The fast path takes the forms the writers write; "nan" and "inf" are
    // left to the whole-number rule, which refuses them.
    const char first = item.empty() ? ' ' : item[0] == '-' && item.size() > 1 ? item[1] : item[0];
    if (first == '.' || (first >= '0' && first <= '9')) {
        const auto r = std::from_chars(item.data(), item.data() + item.size(), value);
        if (r.ec == std::errc() && r.ptr == item.data() + item.size()) return value;
    }
    // Forms the fast path does not take: a plus sign, a "D" exponent, text.
    return WholeNumber(item);
}

NodalRecordReader::NodalRecordReader(std::istream& in) : in_(in) { SkipByteOrderMark(in_); }

bool NodalRecordReader::NextLine() {
    if (pending_) {
        pending_ = false;
        return true;
    }
    if (!std::getline(in_, line_)) return false;
    ++lineNo_;
    return true;
}

bool NodalRecordReader::AtEnd() {
    while (NextLine()) {
        if (ForEachItem(line_, [](std::string_view) {}) != 0) {
            pending_ = true;
            return false;
        }
    }
    return true;
}

NodalRecordReader::Status NodalRecordReader::Next(int step, int headItems, int count, double* values) {
    if (AtEnd()) return Status::Ended;
    NextLine();
    bool first = true, numbers = true;
    const auto number = [&](std::string_view item) {
        const std::optional<double> value = ItemNumber(item);
        if (!value && numbers) {
            numbers = false;
            item_ = item;
        }
        return value.value_or(0);
    };
    const int items = ForEachItem(line_, [&](std::string_view item) {
        const double value = number(item);
        if (first) head_ = value;
        first = false;
    });
    if (!numbers) return Status::NotANumber;
    if (items != headItems || (step != AnyStep && head_ != step)) return Status::OtherStep;
    for (int done = 0; done < count;) {
        if (!NextLine()) return Status::OtherCount;
        const int expected = std::min(count - done, 10);
        double* out = values ? values + done : nullptr;
        int found = 0;
        ForEachItem(line_, [&](std::string_view item) {
            // An item passed over is counted, not read: the pass over a
            // record that is not used costs no conversions, and the reader
            // that keeps the record checks its items as it reads them.
            if (out && found < expected) out[found] = number(item);
            ++found;
        });
        if (!numbers) return Status::NotANumber;
        if (found != expected) return Status::OtherCount;
        done += found;
    }
    return Status::Read;
}
