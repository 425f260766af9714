// Placing the division points of a block: in equal parts, or point by point
// as the user types them on the first edge of a pair, with the matching point
// placed at the same fraction of the opposite edge.
//
// Direction 1 (x) puts its points on edges A-B (DivLower) and D-C
// (DivUpper); direction 2 (y) on A-D (DivLower) and B-C (DivUpper).  Point i
// of a division with n parts is list entry i, i = 1 to n + 1; entry 1 lies at
// the start corner of its edge.  The division lists must be allocated (the
// block drawing window does it, see LoadBlockDivisionFile).
#pragma once

#include <string>

struct ProgramData;

// The direction a division task works in (1 x for 11 and 21, 2 y for 12 and
// 22), and whether it divides in equal parts (11, 12) or takes typed points.
int DivModeDirection(int divMode);
bool DivModeIsEqual(int divMode);

// The refusal of a division count outside quantity::DivisionCount, in the
// words the program has always given it: "分割数は1から49までの整数で入力してください。".
std::string DivisionCountMessage();

// Refuses, with a UserMessageError, a division of the block in n parts along
// the direction: n outside quantity::DivisionCount (DivisionCountMessage),
// or an edge of the pair (A-B and D-C for x, A-D and B-C for y) without run
// in that direction.
void CheckDivision(const ProgramData& Data, int block, int direction, int n);

// Starts the task DivMode sets for CurrentBlock with XDivCount or YDivCount
// parts: stores the count in DivCount and, for an equal division, every
// point.  Returns the count.  What CheckDivision refuses is refused and
// changes nothing.
int StartDivision(ProgramData& Data);

// Divides the block in n equal parts along both edges of the direction and
// stores n in DivCount; a count CheckDivision refuses is refused.
void DivideEqually(ProgramData& Data, int block, int direction, int n);

// Stores a typed coordinate as point `index` of the first edge and the point
// at the same fraction of the opposite edge.  A first edge without extent in
// the direction (no fraction) is refused with a UserMessageError.
void StoreTypedPoint(ProgramData& Data, int block, int direction, int index, double value);

// True when the last point of the first edge lands on its end corner (B.x for
// x, D.y for y) as the mesh files keep coordinates, to two decimals.
bool LastPointOnCorner(const ProgramData& Data, int block, int direction);
