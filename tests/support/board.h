// The board as the rules describe it, restated for the tests on their own:
// a 20 x 10 grid stored column by column, tiles 0..35, a highlighted tile
// 36 higher, 72 empty. Nothing here includes the code it checks.
#pragma once

#include <array>
#include <cstdint>

namespace support {

using Code = std::int32_t;

constexpr int GridColumns = 20;
constexpr int GridRows = 10;
constexpr int GridCells = GridColumns * GridRows;
constexpr int FieldRows = 8;
constexpr int EasyFieldColumns = 9;
constexpr int NormalFieldColumns = 18;
constexpr int Kinds = 36;
constexpr Code Highlight = 36;
constexpr Code Empty = 72;

using Board = std::array<Code, GridCells>;

/* 0 <= column < 20, 0 <= row < 10 */
constexpr int Index(int column, int row) { return column * GridRows + row; }

struct Place {
    int column;
    int row;
    friend bool operator==(Place a, Place b) { return a.column == b.column && a.row == b.row; }
    friend bool operator!=(Place a, Place b) { return !(a == b); }
};

struct Pair {
    Place first;
    Place second;
};

/* Every cell empty. */
Board EmptyBoard();
int CountTiles(const Board& board);
/* A highlighted tile's kind; any other code unchanged. */
constexpr Code KindOf(Code code) { return code >= Highlight && code < Empty ? code - Highlight : code; }
constexpr bool IsTile(Code code) { return code >= 0 && code < Empty; }

}  // namespace support
