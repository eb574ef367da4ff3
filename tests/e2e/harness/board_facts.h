// Facts about a board read off the screen that need none of the program's
// own rules: joinable pairs, and board differences.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"

namespace e2e {

/* Two tiles of one kind that any connection rule must accept: side by side,
   or both in the top or bottom row or the first or last column of the field
   (joined around the outside through the empty border). */
std::optional<std::pair<Cell, Cell>> FindPlainlyJoinablePair(const std::array<CellCode, CellCount>& cells, int columns);

/* A plainly joinable pair if there is one, otherwise the pair a hint would
   show, by the reference scan of tests/support. */
std::optional<std::pair<Cell, Cell>> FindJoinablePair(const std::array<CellCode, CellCount>& cells, int columns);

/* The cells where two boards differ, as "(c,r) a->b" lines. */
std::string BoardChanges(const std::array<CellCode, CellCount>& before, const std::array<CellCode, CellCount>& after);

}  // namespace e2e
