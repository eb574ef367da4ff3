// A breadth-first way to answer the rules' two questions, kept as the
// yardstick the rules' own searches are measured against in the same run. It
// allocates its queue (and, for moves, its lists of tiles) on every call.
#pragma once

#include "game/game.h"

/* Breadth-first search over (cell, heading, turns): a path of at most two
   turns from a to b through empty cells of the grid. Ends are not read. */
bool BaselineConnect(const Snapshot& cells, Cell a, Cell b);

/* Tiles grouped by kind (a highlighted tile counting as its kind); true at
   the first same-kind pair the search above can join. */
bool BaselineAnyMove(const Snapshot& cells);
