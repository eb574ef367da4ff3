// The connection rule, the pair scan and the fall of gravity, each written
// the plain way, step by step as the rules state them: every candidate line
// in its fixed order, every pair in column-major order, every gap closed by
// moving the cells above it. The rules' faster versions must agree with these
// on every answer.
#pragma once

#include <optional>
#include <vector>

#include "tests/support/board.h"

namespace support {

/* Every cell from `from` to `to` (both included) of the row, or column, is
   empty; an empty span (from > to) is. */
bool RowSpanEmpty(const Board& board, int fromColumn, int toColumn, int row);
bool ColumnSpanEmpty(const Board& board, int column, int fromRow, int toRow);

/* Paths whose middle segment runs along a row (a column): candidate lines
   between the ends, then above (left of) them, then below (right of) them,
   each zone ascending. The end cells are not read. */
bool ConnectsViaRow(const Board& board, Place a, Place b);
bool ConnectsViaColumn(const Board& board, Place a, Place b);
bool CanConnect(const Board& board, Place a, Place b);

/* The pair a hint shows: the first tile in column-major order with a later
   partner of an equal code that CanConnect joins, and its first such partner.
   Cells holding a code no board holds are never paired. */
std::optional<Pair> HintPair(const Board& board);

/* Two tiles of one kind, a highlighted one counting as its kind, that
   CanConnect joins. */
bool HasAnyMove(const Board& board);

/* Every pair HasAnyMove would accept, in the order of the scan. */
std::vector<Pair> JoinablePairs(const Board& board);

/* Gravity: in columns 1 to 18, rows 2 to 8 from the top down, an empty cell
   pulls the cells above it one row down and row 1 becomes empty. */
void Fall(Board& board);

/* The board after removing both tiles of the pair (highlights taken off
   first), and the fall when gravity is on. */
Board AfterRemoval(const Board& board, const Pair& pair, bool gravity);

}  // namespace support
