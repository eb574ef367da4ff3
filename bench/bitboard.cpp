/*
 * Answers whether two cells connect, and which same-kind pairs do, with word operations on row and
 * column bit masks instead of a cell-by-cell walk. Sort fills the masks and groups the playfield's
 * tiles by kind; the any-move scan and the move count then run Joins over the pairs inside each
 * group. BitConnect asks Joins about one pair on masks already built. The masks are a snapshot, so
 * they must be rebuilt when the cells change.
 */
#include "bench/bitboard.h"

#include <algorithm>

namespace {

/* Bits from..to, both included; none when from > to. */
std::uint32_t Span(int from, int to) {
    if (from > to) return 0;
    // For 3..5: 63 & ~7 = 56, bits 3, 4 and 5. With `to` at 31 the unsigned shift wraps to 0, and
    // subtracting 1 still sets every bit.
    return ((std::uint32_t{2} << to) - 1) & ~((std::uint32_t{1} << from) - 1);
}

struct Run {
    int first;
    int last;
};

/* The empty cells beside `at` in `line` (bit i: cell i holds a tile), `at`
   included, within 0..size-1. */
Run Reach(std::uint32_t line, int at, int size) {
    const std::uint32_t before = line & ((std::uint32_t{1} << at) - 1);
    const std::uint32_t after = line >> (at + 1);
    // With tiles at 2 and 7 and `at` 4: before is 4, so first is 32 - 29 = 3; after is 4, so last
    // is 4 + 2 = 6. The zero tests matter because both builtins are undefined for 0.
    return {before ? 32 - __builtin_clz(before) : 0, after ? at + __builtin_ctz(after) : size - 1};
}

// A middle line common to both legs' runs whose span between the two ends is empty.
bool Joins(const BitBoard& bits, Cell a, Cell b) {
    // Legs run along the two columns and meet in a shared row. Each run includes its own end, so
    // straight lines and single corners need no case of their own. Neighbouring columns give an
    // empty span, which nothing blocks.
    if (a.column != b.column) {
        const Run ra = Reach(bits.columns[a.column], a.row, BoardRows);
        const Run rb = Reach(bits.columns[b.column], b.row, BoardRows);
        const std::uint32_t span = Span(std::min(a.column, b.column) + 1, std::max(a.column, b.column) - 1);
        for (int row = std::max(ra.first, rb.first), last = std::min(ra.last, rb.last); row <= last; ++row)
            if ((bits.rows[row] & span) == 0) return true;
    }
    // The same with legs along the rows; this alone serves two cells in one column. A cell paired
    // with itself passes neither test and gives false.
    if (a.row != b.row) {
        const Run ra = Reach(bits.rows[a.row], a.column, BoardColumns);
        const Run rb = Reach(bits.rows[b.row], b.column, BoardColumns);
        const std::uint32_t span = Span(std::min(a.row, b.row) + 1, std::max(a.row, b.row) - 1);
        for (int column = std::max(ra.first, rb.first), last = std::min(ra.last, rb.last); column <= last; ++column)
            if ((bits.columns[column] & span) == 0) return true;
    }
    return false;
}

/* A tile of the playfield a pair can be made of: codes 0 to 71. */
bool Pairable(CellCode code) { return code >= 0 && code < EmptyCell; }

// A counting sort by kind. `sorted` must come in fresh, since bits are only ever added and
// start[0] is taken to be 0.
void Sort(const Snapshot& cells, SortedBoard& sorted) {
    std::array<std::uint8_t, TileKinds> sizes{};
    for (int column = 0; column < BoardColumns; ++column) {
        for (int row = 0; row < BoardRows; ++row) {
            const CellCode code = cells[CellIndex(column, row)];
            if (code == EmptyCell) continue;
            sorted.bits.rows[row] |= std::uint32_t{1} << column;
            sorted.bits.columns[column] |= std::uint32_t{1} << row;
            // Tiles outside the playfield still block paths, but are not listed for pairing.
            const bool playfield = column >= 1 && column <= NormalColumns && row >= 1 && row <= PlayfieldRows;
            if (playfield && Pairable(code)) ++sizes[code % TileKinds];
        }
    }
    std::array<std::uint8_t, TileKinds> next{};
    for (int kind = 0; kind < TileKinds; ++kind) {
        next[kind] = sorted.start[kind];
        // Running totals: sizes 4 and 2 give starts 0, 4 and 6.
        sorted.start[kind + 1] = static_cast<std::uint8_t>(sorted.start[kind] + sizes[kind]);
    }
    for (int column = 1; column <= NormalColumns; ++column) {
        for (int row = 1; row <= PlayfieldRows; ++row) {
            const CellCode code = cells[CellIndex(column, row)];
            // Must accept exactly the tiles counted above, or one kind's entries would spill into
            // the next kind's range.
            if (Pairable(code)) sorted.tiles[next[code % TileKinds]++] = Cell{column, row};
        }
    }
}

}  // namespace

BitBoard BitsOf(const Snapshot& cells) {
    BitBoard bits;
    for (int column = 0; column < BoardColumns; ++column) {
        for (int row = 0; row < BoardRows; ++row) {
            if (cells[CellIndex(column, row)] == EmptyCell) continue;
            bits.rows[row] |= std::uint32_t{1} << column;
            bits.columns[column] |= std::uint32_t{1} << row;
        }
    }
    return bits;
}

bool BitConnect(const BitBoard& bits, Cell a, Cell b) { return Joins(bits, a, b); }

bool BitAnyMove(const Snapshot& cells) {
    SortedBoard sorted;
    Sort(cells, sorted);
    for (int kind = 0; kind < TileKinds; ++kind)
        for (int i = sorted.start[kind]; i < sorted.start[kind + 1]; ++i)
            for (int j = i + 1; j < sorted.start[kind + 1]; ++j)
                if (Joins(sorted.bits, sorted.tiles[i], sorted.tiles[j])) return true;
    return false;
}

SortedBoard SortedBoardOf(const Snapshot& cells) {
    SortedBoard sorted;
    Sort(cells, sorted);
    return sorted;
}

// Counts pairs, not tiles: four tiles of a kind that all join each other add 6.
int BitMoveCount(const SortedBoard& sorted) {
    int moves = 0;
    for (int kind = 0; kind < TileKinds; ++kind)
        for (int i = sorted.start[kind]; i < sorted.start[kind + 1]; ++i)
            for (int j = i + 1; j < sorted.start[kind + 1]; ++j)
                moves += Joins(sorted.bits, sorted.tiles[i], sorted.tiles[j]) ? 1 : 0;
    return moves;
}
