#include "NodalRecords.h"

#include "platform/TextIO.h"

#include <algorithm>
#include <charconv>

double ItemNumber(std::string_view item) {
    double value = 0;
    const auto r = std::from_chars(item.data(), item.data() + item.size(), value);
    if (r.ec == std::errc() && r.ptr == item.data() + item.size()) return value;
    // Forms the fast path does not take: a plus sign, a "D" exponent, text.
    return LeadingNumber(item);
}

bool NodalRecordReader::NextLine() {
    if (pending_) {
        pending_ = false;
        return true;
    }
    return static_cast<bool>(std::getline(in_, line_));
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
    bool first = true;
    const int items = ForEachItem(line_, [&](std::string_view item) {
        if (first) head_ = ItemNumber(item);
        first = false;
    });
    if (items != headItems || (step != AnyStep && head_ != step)) return Status::OtherStep;
    for (int done = 0; done < count;) {
        if (!NextLine()) return Status::OtherCount;
        const int expected = std::min(count - done, 10);
        double* out = values ? values + done : nullptr;
        int found = 0;
        ForEachItem(line_, [&](std::string_view item) {
            if (out && found < expected) out[found] = ItemNumber(item);
            ++found;
        });
        if (found != expected) return Status::OtherCount;
        done += found;
    }
    return Status::Read;
}
