// The floor the rules' searches are measured against: the connection test
// and the any-move scan on bit boards (each row and each column of the grid
// one word, a bit for each cell holding a tile), made in one pass over the
// cells, the tiles listed by kind in the same pass.
#pragma once

#include <array>
#include <cstdint>

#include "game/game.h"

struct BitBoard {
    std::array<std::uint32_t, BoardRows> rows{};        // bit c: (c, row) holds a tile
    std::array<std::uint32_t, BoardColumns> columns{};  // bit r: (column, r) holds a tile
};

/* Every cell whose code is not EmptyCell blocks, as in the rules. */
BitBoard BitsOf(const Snapshot& cells);

/* The rules' CanConnect on the bit boards: a path of at most two turns
   through empty cells, the ends themselves not read. */
bool BitConnect(const BitBoard& bits, Cell a, Cell b);

/* The rules' HasAnyMove: a highlighted tile counts as its kind. */
bool BitAnyMove(const Snapshot& cells);

/* The bit boards and the playfield's tiles by kind (a highlighted tile as
   its kind), in one pass over the cells. */
struct SortedBoard {
    BitBoard bits;
    std::array<std::uint8_t, TileKinds + 1> start{};  // kind k's tiles: tiles[start[k]] to tiles[start[k + 1] - 1]
    std::array<Cell, NormalColumns * PlayfieldRows> tiles;  // not cleared: only the counted ones are read
};
SortedBoard SortedBoardOf(const Snapshot& cells);

/* Every same-kind pair the connection test joins, counted: the work of a
   search's move generation. */
int BitMoveCount(const SortedBoard& board);
