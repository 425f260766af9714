// The block work files: ".wk1" (block count), ".wk2" (block corners) and
// ".wk3" (block divisions).
//
// All three hold one or two numbers per line in print form (a blank for the
// sign of a non-negative number, every number followed by a blank), lines
// ended by CR LF, and are read back by free-format input, so only the order of
// the numbers binds a reader.  Each is read by its one reader (the rules of
// project/WorkFileRows.h: every item a value of its kind, nothing after the
// last, a byte-order mark and empty fields ",,,," a spreadsheet adds passed
// over).  The Load functions read as the block windows do when they open: a
// missing file, one that ends early or one with an item of the wrong kind
// leaves what was not read as it was (the count) or zero (corners,
// divisions), never an error.  The Save functions replace the file only once
// it is complete.
#pragma once

#include <string>

#include <istream>
#include <ostream>

struct ProgramData;

// ".wk1": BlockCount on one line.
void WriteBlockCountFile(std::ostream& out, const ProgramData& Data);
// Takes BlockCount from the first item; a count that is missing or not a
// whole number from 0 to MaxBlock leaves BlockCount as it was.
void ReadBlockCountFile(std::istream& in, ProgramData& Data);
void SaveBlockCountFile(const ProgramData& Data);
void LoadBlockCountFile(ProgramData& Data);

// ".wk2": BlockCount, then per block the corners A, B, C, D, one line each
// with x and, in the next 14-column print zone, y.
void WriteBlockCornerFile(std::ostream& out, const ProgramData& Data);
// Re-dimensions BlockCorner to BlockCount, all zero, and takes the corners
// only when the file was written for the same number of blocks (true then);
// reading stops where the file ends or at an item of the wrong kind.
bool ReadBlockCornerFile(std::istream& in, ProgramData& Data);
// The whole file: BlockCount from the file and every corner, raising the
// WorkFileError of a field and the run-time error of a file that ends early.
void ReadBlockCornersWithCount(std::istream& in, ProgramData& Data);
void SaveBlockCornerFile(const ProgramData& Data);
// True when ".wk2" was written for BlockCount blocks.
bool LoadBlockCornerFile(ProgramData& Data);

// ".wk3": BlockCount, then per block, x then y: DivCount, then for each point
// i = 1 to DivCount + 1 DivLower and DivUpper on lines of their own.  A
// direction never divided still writes its point 1.
void WriteBlockDivisionFile(std::ostream& out, const ProgramData& Data);
// Re-dimensions DivCount (0 To BlockCount, 0 To 2) and DivLower, DivUpper
// (0 To BlockCount, 0 To 100, 0 To 2), all zero, then reads the divisions of
// BlockCount blocks (the count stored in the file is skipped).  Reading stops
// where the file ends, at a count the lists cannot hold or at an item of the
// wrong kind.
void ReadBlockDivisionFile(std::istream& in, ProgramData& Data);
void SaveBlockDivisionFile(const ProgramData& Data);
void LoadBlockDivisionFile(ProgramData& Data);

// The fields of the project's ".wk1", ".wk2" and ".wk3" that stopped the
// reading, each file read whole by its own count, one line a file ("p.wk2 の
// 3 行目「ブロック1 のコーナーB の x 座標」が「1O00」です。数値でなければなり
// ません。"); empty when there are none.
std::string BlockFileFaults(const ProgramData& Data);

// Points per direction the division lists hold, point 0 included.
inline constexpr int DivisionListUpper = 100;
