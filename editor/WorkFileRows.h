// Rows of the comma-separated work files as the mesh-editing code reads them
// back.  The files may have passed through a spreadsheet, which can leave
// empty rows (",,,") behind and change the line ends, so rows are taken by
// their content rather than by line position.
#pragma once

#include <istream>
#include <string>
#include <vector>

using CommaRow = std::vector<std::string>;

// A line split at every ",".
CommaRow SplitCommas(const std::string& line);

// The lines after the first headerLines lines, each split at ",", without its
// line end; a line holding nothing but blanks and commas is dropped.  When
// lines is given it receives the line (from 1) each row stood on.
std::vector<CommaRow> ReadCommaRows(std::istream& in, int headerLines, std::vector<int>* lines = nullptr);

// The number a field holds when the whole field is one (WholeNumber): a
// spreadsheet's "abc" or "1B" is no number, nor is an empty field.
bool NumberField(const std::string& field, double& value);

// The whole number a field holds, or false when it is not a whole number
// within [lower, upper].
bool WholeField(const std::string& field, int lower, int upper, int& value);

// Where a work file that was edited by hand stops being read: the line, what
// the field is, what it holds and what it must be.  Line 0: the file does not
// fit as a whole (rows missing or left over), no single field is to blame.
struct WorkFileFault {
    int Line = 0;
    std::string Field;
    std::string Text;
    std::string Kind;
};

// The kinds a field must be, as a fault names them.
inline constexpr const char* kNumberKind = "数値";
std::string WholeKind(int lower, int upper);

// The same checks noting the fault, when one is asked for, on a failure.
bool NumberField(const std::string& field, double& value, int line, const std::string& name, WorkFileFault* fault);
bool WholeField(const std::string& field, int lower, int upper, int& value, int line, const std::string& name,
                WorkFileFault* fault);
