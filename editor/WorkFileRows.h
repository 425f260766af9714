// Rows of the comma-separated work files as the mesh-editing code reads them
// back.  The files may have passed through a spreadsheet, which can leave
// empty rows (",,,") behind and change the line ends, so rows are taken by
// their content rather than by line position.
#pragma once

#include <istream>
#include <string>
#include <vector>

using CommaRow = std::vector<std::string>;

// The lines after the first headerLines lines, each split at ",", without its
// line end; a line holding nothing but blanks and commas is dropped.
std::vector<CommaRow> ReadCommaRows(std::istream& in, int headerLines);

// The leading number of a field, or false when it is out of range.
bool NumberField(const std::string& field, double& value);

// The whole number a field holds by its leading number, or false when it is
// not a whole number within [lower, upper].
bool WholeField(const std::string& field, int lower, int upper, int& value);
