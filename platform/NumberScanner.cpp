#include "NumberScanner.h"

#include "Files.h"
#include "NumberGrammar.h"
#include "PowersOfTen.h"
#include "RunTime.h"
#include "TextIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

namespace {

constexpr std::array<bool, 256> kSeparator = [] {
    std::array<bool, 256> t{};
    for (unsigned char c : {' ', '\t', ',', '\r', '\n'}) t[c] = true;
    return t;
}();

inline bool IsSeparator(char c) { return kSeparator[static_cast<unsigned char>(c)]; }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// No number of any file is longer: an item is parsed only once this much of
// it (or the rest of the file) is in the block, and a longer one is no number.
constexpr std::ptrdiff_t kLongestItem = 128;

// The usual decimal forms with at most 19 significant digits and a small
// exponent ("-1.234E+01", ".5", "3000"); false for anything else, which the
// general conversion then takes.
bool ParseShortDecimal(const char*& p, const char* end, double& value) {
    const char* s = p;
    const bool negative = *s == '-';
    if (negative || *s == '+') ++s;
    // Every digit goes into the mantissa: 19 of them always fit, and a
    // number of more digits (leading zeros among them) is left to the
    // general conversion.
    std::uint64_t mantissa = 0;
    int exponent = 0;
    const char* first = s;
    for (; s < end && IsDigit(*s); ++s) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*s - '0');
    std::ptrdiff_t digits = s - first;
    if (s < end && *s == '.') {
        const char* fraction = ++s;
        for (; s < end && IsDigit(*s); ++s) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*s - '0');
        exponent = -static_cast<int>(s - fraction);
        digits += s - fraction;
    }
    if (digits == 0 || digits > 19) return false;
    if (s < end && (*s == 'E' || *s == 'e')) {
        ++s;
        const bool down = s < end && *s == '-';
        if (s < end && (*s == '-' || *s == '+')) ++s;
        if (s == end || !IsDigit(*s)) return false;
        int e = 0;
        for (; s < end && IsDigit(*s); ++s)
            if (e < 10000) e = e * 10 + (*s - '0');
        exponent += down ? -e : e;
    }
    double v = 0;
    if (mantissa != 0) {
        if (mantissa > (std::uint64_t{1} << 53) || std::abs(exponent) > MaxExactPowerOfTen) return false;
        v = static_cast<double>(mantissa);
        v = exponent < 0 ? v / ExactPowerOfTen[-exponent] : v * ExactPowerOfTen[exponent];
    }
    value = negative ? -v : v;
    p = s;
    return true;
}

}  // namespace

FileStamp StampOf(const struct stat& st) {
    FileStamp s;
    s.Device = static_cast<std::uint64_t>(st.st_dev);
    s.Inode = static_cast<std::uint64_t>(st.st_ino);
    s.Size = static_cast<std::uint64_t>(st.st_size);
    s.ModifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return s;
}

void RaiseFileError(int number, const std::string& path, int line) {
    throw RunTimeError::OfFile(number, path, line);
}

NumberScanner::NumberScanner(std::string path) : path_(std::move(path)) {
    // A file that does not open has no line to name; only a regular file
    // opens, and never by waiting (Files.h).
    int error = 0;
    fd_ = TryOpenRegularFile(path_, &error);
    if (fd_ < 0) RaiseFileError(error, path_);
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        ::close(fd_);
        fd_ = -1;
        RaiseFileError(Err::PathFileAccess, path_);
    }
    stamp_ = StampOf(st);
    ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
    blockSize_ = static_cast<std::size_t>(
        std::clamp<std::uint64_t>(stamp_.Size + 1, static_cast<std::uint64_t>(2 * kLongestItem), BlockSize));
    try {
        block_ = std::make_unique_for_overwrite<char[]>(blockSize_);
    } catch (...) {
        ::close(fd_);
        throw;
    }
    begin_ = pos_ = end_ = whole_ = block_.get();
    eof_ = false;
    // A byte-order mark a spreadsheet put before the file is no item.
    char mark[3] = {};
    if (::pread(fd_, mark, 3, 0) == 3 && kByteOrderMark == std::string_view(mark, 3) && ::lseek(fd_, 3, SEEK_SET) == 3)
        base_ = 3;
}

NumberScanner::NumberScanner(std::string_view text, std::string path)
    : path_(std::move(path)),
      begin_(text.data()),
      pos_(text.data()),
      end_(text.data() + text.size()),
      whole_(end_) {
    if (text.starts_with(kByteOrderMark)) pos_ += kByteOrderMark.size();
}

NumberScanner::~NumberScanner() {
    if (fd_ >= 0) ::close(fd_);
}

// Keeps what is left of the block (the start of an item) and reads behind
// it.  False once the file has been read to its end.
bool NumberScanner::Refill() {
    if (eof_) return false;
    char* block = block_.get();
    const std::size_t kept = static_cast<std::size_t>(end_ - pos_);
    std::memmove(block, pos_, kept);
    base_ += static_cast<std::uint64_t>(pos_ - begin_);
    begin_ = pos_ = block;
    std::size_t filled = kept;
    while (filled < blockSize_) {
        const ssize_t n = ::read(fd_, block + filled, blockSize_ - filled);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(Err::DeviceIO);
        }
        if (n == 0) {
            eof_ = true;
            break;
        }
        filled += static_cast<std::size_t>(n);
    }
    end_ = block + filled;
    const auto longest = static_cast<std::size_t>(kLongestItem);
    whole_ = eof_ ? end_ : filled >= longest ? end_ - (longest - 1) : block;
    return true;
}

// Passes the separators and returns the start of the next item, with the
// whole of it in the block unless it is longer than any number.
const char* NumberScanner::NextItem() {
    for (;;) {
        const char* p = pos_;
        while (p < end_ && IsSeparator(*p)) ++p;
        pos_ = p;
        if (p < whole_) return p;
        if (!Refill()) {
            if (p < end_) return p;
            FailAt(Err::InputPastEnd, LastItemEnd());
        }
    }
}

bool NumberScanner::ItemEnds(const char* p) const { return p == end_ ? eof_ : IsSeparator(*p); }

double NumberScanner::ParseGeneral(const char*& p) {
    const char* s = p;
    if (*s == '+') ++s;
    // A sign, then a digit or the point: this turns away "nan", "inf" and a
    // second sign, which the conversion below would take.
    const char* first = (s == p && *s == '-') ? s + 1 : s;
    const auto wide = [this](const char* c) { return c < end_ && static_cast<unsigned char>(*c) >= 0x80; };
    if (first == end_ || !(IsDigit(*first) || *first == '.')) {
        // An item typed by hand with an input method's digits or minus
        // ("２４", "－５", "-１" with a sign of the keyboard) reads as the
        // same typing in a box; nothing the program writes comes here.
        if (wide(p) || wide(first)) return ParseTyped(p);
        Fail(Err::TypeMismatch);
    }
    double value = 0;
    const auto [stop, ec] = std::from_chars(s, end_, value, std::chars_format::general);
    if (ec == std::errc::invalid_argument) {
        // A point before the digits of an input method (".２３").
        if (wide(first + 1)) return ParseTyped(p);
        Fail(Err::TypeMismatch);
    }
    if (ec == std::errc{} && ItemEnds(stop)) {
        p = stop;
        return value;
    }
    const char* itemEnd = stop;
    while (itemEnd < end_ && !IsSeparator(*itemEnd)) ++itemEnd;
    if (itemEnd == end_ && !eof_) Fail(Err::TypeMismatch);  // longer than any number
    for (const char* c = p; c < itemEnd; ++c)
        if (static_cast<unsigned char>(*c) >= 0x80) return ParseTyped(p);
    value = ParseSlow(s, itemEnd);
    p = itemEnd;
    return value;
}

double NumberScanner::ParseTyped(const char*& p) {
    const char* itemEnd = p;
    while (itemEnd < end_ && !IsSeparator(*itemEnd)) ++itemEnd;
    if (itemEnd == end_ && !eof_) Fail(Err::TypeMismatch);  // longer than any number
    const std::optional<double> typed = TypedNumber(std::string_view(p, static_cast<std::size_t>(itemEnd - p)));
    if (!typed) Fail(Err::TypeMismatch);
    if (!std::isfinite(*typed)) Fail(Err::Overflow);
    p = itemEnd;
    return *typed;
}

// The rare forms: an exponent written with D, and numbers beyond the range
// of a double (too small ones read as 0, too large ones overflow).
double NumberScanner::ParseSlow(const char* item, const char* stop) {
    char text[kLongestItem + 1];
    const std::size_t length = static_cast<std::size_t>(stop - item);
    if (length > static_cast<std::size_t>(kLongestItem)) Fail(Err::TypeMismatch);
    std::memcpy(text, item, length);
    char* exponent = nullptr;
    for (std::size_t i = 0; i < length; ++i)
        if (text[i] == 'D' || text[i] == 'd' || text[i] == 'E' || text[i] == 'e') {
            text[i] = 'E';
            exponent = text + i;
            break;
        }
    double value = 0;
    const auto [end, ec] = std::from_chars(text, text + length, value, std::chars_format::general);
    if (end != text + length || ec == std::errc::invalid_argument) Fail(Err::TypeMismatch);
    if (ec == std::errc::result_out_of_range) {
        if (exponent == nullptr || exponent[1] != '-') Fail(Err::Overflow);
        return text[0] == '-' ? -0.0 : 0.0;
    }
    return value;
}

double NumberScanner::Number() {
    const char* p = NextItem();
    item_ = p;
    // The usual forms inline, the rest through the general conversion.
    double value = 0;
    const char* stop = p;
    if (ParseShortDecimal(stop, end_, value) && ItemEnds(stop)) {
        pos_ = stop;
        return value;
    }
    value = ParseGeneral(p);
    pos_ = p;
    return value;
}

int NumberScanner::Int() {
    // A count, an index or a flag is a whole number: "16.5" is none, as in
    // a work file, not 16.
    const double v = Number();
    constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    if (v != std::floor(v)) FailWhole(Err::TypeMismatch, lo, hi);
    if (!(v >= lo && v <= hi)) FailWhole(Err::Overflow, lo, hi);
    return static_cast<int>(v);
}

int NumberScanner::Whole(int lo, int hi) {
    const double v = Number();
    if (v != std::floor(v)) FailWhole(Err::TypeMismatch, lo, hi);
    if (!(v >= lo && v <= hi)) FailWhole(Err::SubscriptOutOfRange, lo, hi);
    return static_cast<int>(v);
}

void NumberScanner::Skip(int n) {
    for (int i = 0; i < n; ++i) Number();
}

std::uint64_t NumberScanner::NextItemOffset() {
    for (;;) {
        const char* p = pos_;
        while (p < end_ && IsSeparator(*p)) ++p;
        pos_ = p;
        if (p < end_ || !Refill()) return base_ + static_cast<std::uint64_t>(p - begin_);
    }
}

std::uint64_t NumberScanner::Position() const { return base_ + static_cast<std::uint64_t>(pos_ - begin_); }

bool NumberScanner::AtEnd() {
    for (;;) {
        const char* p = pos_;
        while (p < end_ && IsSeparator(*p)) ++p;
        pos_ = p;
        if (p < end_) return false;
        if (!Refill()) return true;
    }
}

void NumberScanner::ExpectEnd() {
    if (AtEnd()) return;
    const std::uint64_t at = NextItemOffset();
    if (field_) {
        item_ = pos_;
        FailItem(Err::SubscriptOutOfRange, at, "空欄");
    }
    FailAt(Err::SubscriptOutOfRange, at);
}

void NumberScanner::FailAt(int number, std::uint64_t offset) const {
    // An item is no number ("２４x", "nan"): named by its field when known.
    if (field_ && item_ && (number == Err::TypeMismatch || number == Err::Overflow)) FailItem(number, offset, "数値");
    RaiseFileError(number, path_, LineAt(offset));
}

void NumberScanner::Fail(int number, std::string kind) const {
    if (field_) FailItem(number, Position(), std::move(kind));
    Fail(number);
}

void NumberScanner::FailRange(const FieldRange& field) const {
    if (field_) FailItem(Err::Overflow, Position(), SmallestText(field) + " から " + LargestText(field) + " の数値");
    Fail(Err::Overflow);
}

void NumberScanner::FailWhole(int number, int lo, int hi) const {
    if (field_) {
        std::string kind = std::to_string(lo);
        if (lo != hi) kind += " から " + std::to_string(hi) + " の整数";
        FailItem(number, Position(), std::move(kind));
    }
    Fail(number);
}

void NumberScanner::FailItem(int number, std::uint64_t offset, std::string kind) const {
    std::string item;
    if (item_ && item_ >= begin_ && item_ <= end_) {
        const char* stop = item_;
        while (stop < end_ && !IsSeparator(*stop)) ++stop;
        item.assign(item_, static_cast<std::size_t>(stop - item_));
    }
    throw RunTimeError::OfFile(number, path_, LineAt(offset)).WithItem({field_, VisibleText(item), std::move(kind)});
}

std::uint64_t NumberScanner::LastItemEnd() const {
    std::uint64_t at = Position();
    if (fd_ < 0) {
        while (at > 0 && IsSeparator(begin_[at - 1])) --at;
        return at;
    }
    char chunk[1 << 12];
    while (at > 0) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof chunk, at));
        const ssize_t n = ::pread(fd_, chunk, want, static_cast<off_t>(at - want));
        if (n < 0 && errno == EINTR) continue;
        if (n != static_cast<ssize_t>(want)) return at;
        for (std::size_t i = want; i > 0; --i)
            if (!IsSeparator(chunk[i - 1])) return at - want + i;
        at -= want;
    }
    return 0;
}

int NumberScanner::LineAt(std::uint64_t offset) const {
    const auto linesIn = [](const char* from, const char* to) {
        return static_cast<std::uint64_t>(std::count(from, to, '\n'));
    };
    std::uint64_t lineEnds = 0;
    if (fd_ < 0) {
        // Text in memory: all of it is in view.
        const std::uint64_t size = static_cast<std::uint64_t>(end_ - begin_);
        lineEnds = linesIn(begin_, begin_ + std::min(offset, size));
    } else {
        // Counted anew from the start of the file, only when a reading has
        // failed: the scanning itself counts nothing.
        char chunk[1 << 14];
        std::uint64_t at = 0;
        while (at < offset) {
            const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof chunk, offset - at));
            const ssize_t n = ::pread(fd_, chunk, want, static_cast<off_t>(at));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            lineEnds += linesIn(chunk, chunk + n);
            at += static_cast<std::uint64_t>(n);
        }
    }
    return static_cast<int>(std::min<std::uint64_t>(lineEnds + 1, std::numeric_limits<int>::max()));
}

bool ReadFileRange(const std::string& path, const FileStamp& stamp, std::uint64_t begin, std::uint64_t end,
                   std::string& into) {
    if (end < begin) return false;
    const int fd = TryOpenRegularFile(path);
    if (fd < 0) return false;
    struct stat st {};
    bool whole = ::fstat(fd, &st) == 0 && StampOf(st) == stamp && end <= stamp.Size;
    if (whole) {
        into.resize(static_cast<std::size_t>(end - begin));
        std::size_t done = 0;
        while (done < into.size()) {
            const ssize_t n = ::pread(fd, into.data() + done, into.size() - done,
                                      static_cast<off_t>(begin + done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                whole = false;
                break;
            }
            done += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    return whole;
}
