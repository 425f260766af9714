// The floor a run's output is measured against: the same lines of the same
// widths, every field formatted by std::to_chars at the precision its
// pattern prints and right-aligned in its width, the text written in blocks
// of 1 MiB.  No pattern is read, no rounding rule applied beyond to_chars'
// own, no field checked.
#pragma once

#include <charconv>
#include <cstddef>
#include <fstream>
#include <string>
#include <string_view>

class FloorFile {
public:
    static constexpr std::size_t BlockBytes = std::size_t{1} << 20;

    explicit FloorFile(const std::string& path) : out_(path, std::ios::binary) { text_.reserve(2 * BlockBytes); }
    ~FloorFile() { Flush(); }
    FloorFile(const FloorFile&) = delete;
    FloorFile& operator=(const FloorFile&) = delete;

    FloorFile& Int(long value, int width) {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, value);
        return Field(buf, r.ptr, width);
    }
    FloorFile& Fixed(double value, int decimals, int width) {
        char buf[352];
        const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
        return Field(buf, r.ptr, width);
    }
    FloorFile& Scientific(double value, int decimals, int width) {
        char buf[40];
        const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, decimals);
        return Field(buf, r.ptr, width);
    }
    FloorFile& Text(std::string_view text) {
        text_ += text;
        return *this;
    }
    void EndLine() {
        text_ += "\r\n";
        if (text_.size() >= BlockBytes) Flush();
    }
    // A line already formatted, written again (the same record in two files).
    void Line(std::string_view line) {
        text_ += line;
        EndLine();
    }
    // The line being built, from where it began (Size() then), for a line
    // that another file holds too: take it before EndLine.
    std::size_t Size() const { return text_.size(); }
    std::string_view Since(std::size_t start) const { return std::string_view(text_).substr(start); }

    void Flush() {
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
        bytes_ += text_.size();
        text_.clear();
    }
    std::size_t Bytes() const { return bytes_ + text_.size(); }

private:
    FloorFile& Field(const char* first, const char* last, int width) {
        const long length = last - first;
        if (length < width) text_.append(static_cast<std::size_t>(width - length), ' ');
        text_.append(first, last);
        return *this;
    }

    std::ofstream out_;
    std::string text_;
    std::size_t bytes_ = 0;
};
