/*
 * Takes the values of a work file from its text and turns what is no value of its kind into a
 * WorkFileError with line, field, text and kind. Free-format files are read item by item, in file
 * order, through WorkFileItems; tables are read whole by the constructor of CommaTable and then
 * asked by row and field. Both raise their faults without a path, and ReadingWorkFile builds the
 * error again with one, which adds the file name and the input to repeat. RequireFields has to
 * pass before the fields of a table are taken, since the getters index a row without looking at
 * its length.
 */
#include "WorkFileRows.h"

#include "ProjectFiles.h"

#include <filesystem>

std::string WholeKind(int lower, int upper) {
    if (lower == upper) return std::to_string(lower);
    return std::to_string(lower) + " から " + std::to_string(upper) + " の整数";
}

namespace {

// Leading blanks are cut so that the number can stand inside a sentence.
std::string Plain(double value) {
    std::string text = NumberText(value);
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

// Two indices close in from both ends, so a text of blanks alone ends with begin equal to end and
// comes back empty. A '\r' counts as a blank here, which keeps a carriage return behind the last
// field from passing for content.
std::string Trimmed(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t' || text[begin] == '\r')) ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r')) --end;
    return std::string(text.substr(begin, end - begin));
}

std::string FaultText(const WorkFileFault& fault) {
    const std::string line = fault.Line > 0 ? std::to_string(fault.Line) + " 行目" : std::string();
    return line + "「" + fault.Field + "」が「" + VisibleText(fault.Text) + "」です。" + fault.Kind + "でなければなりません。";
}

}  // namespace

std::string NumberKind(double lower, double upper) { return Plain(lower) + " から " + Plain(upper) + " の数値"; }

std::string DateBoxKind() {
    const std::string range = DateTime::DateBoxRangeText();
    // The range text has to contain "～". The sign takes more than one byte, so the second half is
    // found by the length of the same literal, not by adding 1.
    const std::size_t tilde = range.find("～");
    return range.substr(0, tilde) + " から " + range.substr(tilde + std::string("～").size()) + " の日付";
}

std::string NumberKind(const FieldRange& range) {
    return SmallestText(range) + " から " + LargestText(range) + " の数値";
}

std::string FieldFaultText(const std::string& path, const WorkFileFault& fault) {
    return std::filesystem::path(path).filename().string() + " の " + FaultText(fault);
}

std::string_view WorkFileInput(std::string_view extension) {
    if (const EditableFile* file = FindEditableFile(extension)) return file->Input;
    // A lift's cement composition, ".a01" to ".a99", is set with its lift.
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // The size test comes first, so both digits exist when they are looked at; ".a1" and ".a001"
    // already fail on it.
    if (extension.size() == 4 && extension.starts_with(".a") && digit(extension[2]) && digit(extension[3]))
        return "打設リフト";
    return {};
}

namespace {

std::string ErrorText(const WorkFileFault& fault, const std::string& path) {
    // Without a path the error is still on its way from a reader to ReadingWorkFile, and neither
    // file name nor input can be given yet.
    if (path.empty()) return FaultText(fault);
    std::string text = FieldFaultText(path, fault);
    const std::string_view input = WorkFileInput(std::filesystem::path(path).extension().string());
    if (!input.empty()) text += "\r「" + std::string(input) + "」を入力し直してください。";
    return text;
}

}  // namespace

// The base class is initialised before the members, so ErrorText still sees fault and path whole;
// they are moved from only afterwards.
WorkFileError::WorkFileError(WorkFileFault fault, std::string path)
    : UserMessageError(ErrorText(fault, path), "", MsgIcon::Exclamation),
      fault_(std::move(fault)),
      path_(std::move(path)) {}

// ---- WorkFileItems -------------------------------------------------------------

void WorkFileItems::Refuse(std::string_view field, std::string kind, std::string text) const {
    // The line is that of the item read last, so a fault has to be raised before the next item is
    // read.
    throw WorkFileError({reader_.ItemLine(), std::string(field), std::move(text), std::move(kind)});
}

double WorkFileItems::Number(std::string_view field) {
    const std::optional<double> item = reader_.WholeItem();
    // Refuse does not return, so the dereference below is reached only with a value.
    if (!item) Refuse(field, kNumberKind, reader_.LastItem());
    return *item;
}

double WorkFileItems::NumberIn(std::string_view field, const FieldRange& range) {
    const std::optional<double> item = reader_.WholeItem();
    if (!item || !range.Holds(*item)) Refuse(field, NumberKind(range), reader_.LastItem());
    return *item;
}

double WorkFileItems::NumberIn(std::string_view field, double lower, double upper) {
    const std::optional<double> item = reader_.WholeItem();
    // Written as "not inside" rather than "below or above", so that a NaN, for which each
    // comparison is false, is refused too.
    if (!item || !(*item >= lower && *item <= upper)) Refuse(field, NumberKind(lower, upper), reader_.LastItem());
    return *item;
}

int WorkFileItems::Whole(std::string_view field, int lower, int upper) {
    const std::optional<double> item = reader_.WholeItem();
    // The item stays a double until WholeIn has checked it. "1e308" is a number but fits no int,
    // so it is refused with the range instead of being cast.
    const std::optional<int> whole = item ? WholeIn(*item, lower, upper) : std::nullopt;
    if (!whole) Refuse(field, WholeKind(lower, upper), reader_.LastItem());
    return *whole;
}

DateTime WorkFileItems::Date(std::string_view field) {
    const std::string text = reader_.Text();
    // As the program writes it (a time after the date of the analysis's
    // end among them), or as a date box takes it typed.
    std::optional<DateTime> date = DateTime::Parse(text);
    if (!date) date = DateTime::Typed(text);
    if (!date) Refuse(field, kDateKind, text);
    // A real date outside the range of a date box gets another wording than a text that is no
    // date: the first names the range, the second the form.
    if (!DateTime::HeldByDateBox(date->Year(), date->Month(), date->Day())) Refuse(field, DateBoxKind(), text);
    return *date;
}

void WorkFileItems::ExpectEnd(std::string_view after) {
    if (reader_.AtEnd()) return;
    // Reads one item more, only to quote it; this also moves ItemLine to the line where the
    // surplus stands.
    const std::string text = reader_.Text();
    Refuse(after, kNothingKind, text);
}

// ---- CommaTable ----------------------------------------------------------------

CommaTable::CommaTable(std::istream& in, const char* header, const char* single)
    : names_(CommaFields(header ? header : single)) {
    // The names come from the titles handed in, not from the first line of the file, which is
    // passed over when there is a header. lines_ is kept beside the rows because dropped empty
    // rows make row and line numbers drift apart.
    rows_ = ReadCommaRows(in, header ? 1 : 0, &lines_);
}

// Takes a k beyond the titles or beyond the row: with k = 5 and no title the field is called "6
// 列目", and a field that is not there is quoted as empty. RequireFields relies on this for a
// missing field.
void CommaTable::Refuse(int row, std::size_t k, std::string kind) const {
    const CommaRow& fields = rows_[static_cast<std::size_t>(row) - 1];
    throw WorkFileError({Line(row), k < names_.size() ? names_[k] : std::to_string(k + 1) + " 列目",
                         k < fields.size() ? Trimmed(fields[k]) : std::string(), std::move(kind)});
}

namespace {

bool Digits(std::string_view text, std::size_t lower, std::size_t upper) {
    if (text.size() < lower || text.size() > upper) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Whether fields first..last of a row, joined again by their commas, are one
// number written with thousands separators: "2" "400", "-1" "250" "000.5".
bool ThousandsNumber(const CommaRow& fields, std::size_t first, std::size_t last) {
    std::string head = Trimmed(fields[first]);
    // A sign may stand only before the first group, so it is cut here and nowhere else.
    if (!head.empty() && (head[0] == '-' || head[0] == '+')) head.erase(0, 1);
    if (!Digits(head, 1, 3)) return false;
    for (std::size_t k = first + 1; k <= last; ++k) {
        std::string group = Trimmed(fields[k]);
        const std::size_t point = group.find('.');
        if (k == last && point != std::string::npos) {
            // The fraction may have any number of digits, none included. For "-1" "250" "000.5"
            // the head is "1", "250" passes as a group, and "000" is left of the last one once
            // ".5" is cut.
            if (!Digits(std::string_view(group).substr(point + 1), 0, group.size())) return false;
            group.resize(point);
        }
        if (!Digits(group, 3, 3)) return false;
    }
    return true;
}

}  // namespace

void CommaTable::RequireFields(std::size_t fields) const {
    for (int r = 1; r <= RowCount(); ++r) {
        const CommaRow& row = rows_[static_cast<std::size_t>(r) - 1];
        std::size_t used = row.size();
        while (used > fields && Trimmed(row[used - 1]).empty()) --used;
        // A field missing: named as the first that is not there.
        if (used < fields) Refuse(r, used, kNumberKind);
        if (used == fields) continue;
        // A field too many: a value typed "2,400" is two fields, and every
        // value behind it moved on by one.
        const std::size_t extra = used - fields;
        // Starts at 1 because field 0 can be the row's number, and "1" "250" would look like
        // 1,250. With 3 fields wanted and the row 5, 2, 400, 7, extra is 1 and k = 1 joins
        // "2,400". Surplus commas spread over two values match no k and end in the fault on the
        // number of fields.
        for (std::size_t k = 1; k + extra < used; ++k)
            if (ThousandsNumber(row, k, k + extra)) {
                std::string typed = Trimmed(row[k]);
                for (std::size_t j = k + 1; j <= k + extra; ++j) {
                    typed += ',';
                    typed += Trimmed(row[j]);
                }
                throw WorkFileError({Line(r), names_[k], typed, "桁区切りのコンマのない数値"});
            }
        throw WorkFileError({Line(r), "列の数", std::to_string(used), std::to_string(fields)});
    }
}

double CommaTable::Number(int row, std::size_t k) const {
    const std::optional<double> number = WholeNumber(rows_[static_cast<std::size_t>(row) - 1][k]);
    if (!number) Refuse(row, k, kNumberKind);
    return *number;
}

double CommaTable::NumberIn(int row, std::size_t k, const FieldRange& range) const {
    const std::optional<double> number = WholeNumber(rows_[static_cast<std::size_t>(row) - 1][k]);
    if (!number || !range.Holds(*number)) Refuse(row, k, NumberKind(range));
    return *number;
}

// With lower equal to upper just one value passes, which is how Numbered holds row 3 to the number
// 3.
int CommaTable::Whole(int row, std::size_t k, int lower, int upper) const {
    const std::optional<int> whole = WholeNumberIn(rows_[static_cast<std::size_t>(row) - 1][k], lower, upper);
    if (!whole) Refuse(row, k, WholeKind(lower, upper));
    return *whole;
}
