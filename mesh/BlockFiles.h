// The block work files: ".wk1" (block count), ".wk2" (block corners) and
// ".wk3" (block divisions).
//
// All three hold one or two numbers per line in print form (a blank for the
// sign of a non-negative number, every number followed by a blank), lines
// ended by CR LF, and are read back by free-format input, so only the order of
// the numbers binds a reader.  The Load functions read as the block windows
// do when they open: a missing file or one that ends early leaves what was
// not found as it was (the count) or zero (corners, divisions), never an
// error.  The Save functions replace the file only once it is complete.
#pragma once

#include <string>

#include <istream>
#include <ostream>

struct ProgramData;

// ".wk1": BlockCount on one line.
void WriteBlockCountFile(std::ostream& out, const ProgramData& Data);
// Takes BlockCount from the first number; a count that is missing or not a
// whole number from 0 to MaxBlock leaves BlockCount as it was.
void ReadBlockCountFile(std::istream& in, ProgramData& Data);
void SaveBlockCountFile(const ProgramData& Data);
void LoadBlockCountFile(ProgramData& Data);

// ".wk2": BlockCount, then per block the corners A, B, C, D, one line each
// with x and, in the next 14-column print zone, y.
void WriteBlockCornerFile(std::ostream& out, const ProgramData& Data);
// Re-dimensions BlockCorner to BlockCount, all zero, and takes the corners
// only when the file was written for the same number of blocks; reading stops
// where the file ends.
void ReadBlockCornerFile(std::istream& in, ProgramData& Data);
// The file as a reader that trusts it: BlockCount from the file and every
// corner, raising the run-time error of a file that ends early.
void ReadBlockCornersWithCount(std::istream& in, ProgramData& Data);
void SaveBlockCornerFile(const ProgramData& Data);
void LoadBlockCornerFile(ProgramData& Data);

// ".wk3": BlockCount, then per block, x then y: DivCount, then for each point
// i = 1 to DivCount + 1 DivLower and DivUpper on lines of their own.  A
// direction never divided still writes its point 1.
void WriteBlockDivisionFile(std::ostream& out, const ProgramData& Data);
// Re-dimensions DivCount (0 To BlockCount, 0 To 2) and DivLower, DivUpper
// (0 To BlockCount, 0 To 100, 0 To 2), all zero, then reads the divisions of
// BlockCount blocks (the count stored in the file is skipped).  Reading stops
// where the file ends or at a count the lists cannot hold.
void ReadBlockDivisionFile(std::istream& in, ProgramData& Data);
void SaveBlockDivisionFile(const ProgramData& Data);
void LoadBlockDivisionFile(ProgramData& Data);

// Each of the three readers above also stops at an item that is no number
// ("1O00" typed by hand), keeping what came before it.  The items of the
// project's ".wk1", ".wk2" and ".wk3" that are no number, one line a file
// ("p.wk2 の 3 行目の「1O00」が数値ではありません。"); empty when there are none.
std::string BlockFileFaults(const ProgramData& Data);

// Points per direction the division lists hold, point 0 included.
inline constexpr int DivisionListUpper = 100;
