// The scanner of the result files: numbers read by count, fast.
//
// The result files of the analyses run to hundreds of megabytes (a ".sre" at
// the capacities holds about 27 GB), so they are read block by block without
// iostreams and without an allocation per number.  Items are separated by
// blanks, tabs, commas, CRs and line feeds, any number of them counting as
// one separator (so a spreadsheet's empty rows ",,,," are nothing), and a
// UTF-8 byte-order mark before the first item is passed over; every item
// must be a whole number in one of the free-format forms: "12", "+3",
// "-.12E+01", "1.5E-05", ".5", "5.", "1.5D+03", or one typed by hand as a
// box takes it (NumberGrammar.h: "２４", "－５").
//
// Failures are run-time errors: 53 the file is missing, 62 an item is asked
// for past the end of the file, 13 an item is not a number ("nan" and "inf"
// included), 6 a number too large for a double or an int, or for the field
// it stands in, 9 a count or an index outside the tables it must fit (items
// left over once the counts are read among them), 63 a record, node, element
// or point number that is not the one its place calls for.  Every failure
// names the file and the line where the reading broke.  The work files keep
// their own rules (FreeFormatReader in TextIO.h).
#pragma once

#include "FieldRange.h"
#include "RunTime.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// Raises a run-time error about a file: every failure of the scanner, of
// opening a result file and of reading one back passes through here.
[[noreturn]] void RaiseFileError(int number, const std::string& path, int line = 0);

// What a file was when it was read, to tell later whether it is still the
// same file: device and inode, size and modification time.
struct FileStamp {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::uint64_t Size = 0;
    std::int64_t ModifiedNs = 0;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of what stat or fstat found.
FileStamp StampOf(const struct stat& st);

class NumberScanner {
public:
    // Bytes read from the file at a time (fewer for a smaller file).
    static constexpr std::size_t BlockSize = std::size_t{1} << 18;

    // Opens a file: error 53 when it is missing, 75 when it is not a regular
    // file or cannot be read (OpenRegularFile, Files.h).
    explicit NumberScanner(std::string path);
    // Scans text in memory, not copied: it must outlive the scanner.  The
    // path names the file the text came from, for the errors.
    NumberScanner(std::string_view text, std::string path);
    NumberScanner(std::string&& text, std::string path) = delete;  // would outlive its text
    ~NumberScanner();
    NumberScanner(const NumberScanner&) = delete;
    NumberScanner& operator=(const NumberScanner&) = delete;

    // What the next items are, for a reader of a file a hand may edit (a
    // deck): a failure at them then names the field, the item and what it
    // must be, as a work file's refusal does (RunTimeError::Item).  A static
    // text; null (as made) names nothing.
    void Field(const char* name) { field_ = name; }

    // The next item as a number.
    double Number();
    // The next item, a value its field can hold; error 6 otherwise.
    double Value(const FieldRange& field) {
        const double v = Number();
        if (!field.Holds(v)) FailRange(field);
        return v;
    }
    // The next item, a record, node, element or point number that must be
    // `expected`; error 63 otherwise.
    void Expect(int expected) {
        if (Number() != expected) FailWhole(Err::BadRecordNumber, expected, expected);
    }
    // The next item, a whole number: error 13 for one with a fraction
    // ("16.5"), error 6 outside the int range.
    int Int();
    // The next item as a whole number (error 13 otherwise) from lo to hi;
    // error 9 outside, however large or small it is.
    int Whole(int lo, int hi);
    // A count that sizes a table: a whole number from 0 to max.
    int Count(int max) { return Whole(0, max); }
    // Reads n items that are dropped; each must still be a number.
    void Skip(int n);

    // Byte offset in the file of the next item (the separators before it
    // passed over); the file's size when no item is left.
    std::uint64_t NextItemOffset();
    // Byte offset just behind the last item read.
    std::uint64_t Position() const;
    // True when nothing but separators is left.
    bool AtEnd();
    // Error 9 at the first item left, when anything but separators is: a
    // file holds no more than its counts call for.
    void ExpectEnd();

    const std::string& Path() const { return path_; }
    // The file as it was opened; all zero for text in memory.
    const FileStamp& Stamp() const { return stamp_; }

    // Raises error `number` about the file, at the line of the item just
    // read (or being read).
    [[noreturn]] void Fail(int number) const { FailAt(number, Position()); }
    // The same, naming what the item must be when its field is named.
    [[noreturn]] void Fail(int number, std::string kind) const;
    // The same at the line holding byte `offset`.
    [[noreturn]] void FailAt(int number, std::uint64_t offset) const;
    // The line (from 1) that holds byte `offset` of the file.
    int LineAt(std::uint64_t offset) const;

private:
    [[noreturn]] void FailRange(const FieldRange& field) const;
    [[noreturn]] void FailWhole(int number, int lo, int hi) const;
    [[noreturn]] void FailItem(int number, std::uint64_t offset, std::string kind) const;
    // Just behind the last item of the file, once every item is read.
    std::uint64_t LastItemEnd() const;
    const char* NextItem();
    bool Refill();
    double ParseGeneral(const char*& p);
    double ParseSlow(const char* item, const char* stop);
    double ParseTyped(const char*& p);
    bool ItemEnds(const char* p) const;

    std::string path_;
    FileStamp stamp_;
    int fd_ = -1;
    std::unique_ptr<char[]> block_;
    std::size_t blockSize_ = 0;
    const char* begin_ = nullptr;  // the text in memory, or block_
    const char* pos_ = nullptr;
    const char* end_ = nullptr;
    // An item that starts before this is whole in view: all of the text, or
    // of the file once it is read to its end, else up to the longest item
    // before the end of the block.
    const char* whole_ = nullptr;
    std::uint64_t base_ = 0;  // file offset of begin_
    bool eof_ = true;         // nothing more to read behind end_
    const char* field_ = nullptr;
    const char* item_ = nullptr;  // the start of the item read last, in the block
};

// Reads bytes [begin, end) of a file into `into` (its capacity reused) when
// the file is still the one stamped; false when it changed, is gone or
// cannot be read whole.
bool ReadFileRange(const std::string& path, const FileStamp& stamp, std::uint64_t begin, std::uint64_t end,
                   std::string& into);
