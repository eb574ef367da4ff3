/*
 * Picks a pair of matching tiles that can be joined, and lists how two boards differ. The pair
 * search first tries positions that need no path finding, and only when none fits does it ask the
 * reference scan. Nothing here keeps state or changes the boards passed in.
 */
#include "tests/e2e/harness/board_facts.h"

#include "tests/support/paths.h"

namespace e2e {

std::optional<std::pair<Cell, Cell>> FindPlainlyJoinablePair(const std::array<CellCode, CellCount>& cells,
                                                             int columns) {
    auto tile = [&](int c, int r) { return cells[CellIndex(c, r)]; };
    for (int c1 = 1; c1 <= columns; ++c1) {
        for (int r1 = 1; r1 <= PlayfieldRows; ++r1) {
            CellCode kind = tile(c1, r1);
            if (kind == EmptyCell) continue;
            for (int c2 = c1; c2 <= columns; ++c2) {
                for (int r2 = 1; r2 <= PlayfieldRows; ++r2) {
                    // Within one column only lower rows count, so a tile never meets itself and no
                    // pair is tested twice: (1,1) with (1,2) is tried, (1,2) with (1,1) is not.
                    if ((c2 == c1 && r2 <= r1) || tile(c2, r2) != kind) continue;
                    bool adjacent = (c2 == c1 && r2 == r1 + 1) || (r2 == r1 && c2 == c1 + 1);
                    // Tiles between the two don't matter here, since the path runs through the
                    // border outside the field.
                    bool sameEdge =
                        (r1 == r2 && (r1 == 1 || r1 == PlayfieldRows)) || (c1 == c2 && (c1 == 1 || c1 == columns));
                    if (adjacent || sameEdge) return std::make_pair(Cell{c1, r1}, Cell{c2, r2});
                }
            }
        }
    }
    return std::nullopt;
}

std::optional<std::pair<Cell, Cell>> FindJoinablePair(const std::array<CellCode, CellCount>& cells, int columns) {
    if (auto plain = FindPlainlyJoinablePair(cells, columns)) return plain;
    // The scan takes no column count, so `columns` limits only the plain search above.
    const std::optional<support::Pair> pair = support::HintPair(cells);
    if (!pair) return std::nullopt;
    return std::make_pair(Cell{pair->first.column, pair->first.row}, Cell{pair->second.column, pair->second.row});
}

std::string BoardChanges(const std::array<CellCode, CellCount>& before, const std::array<CellCode, CellCount>& after) {
    std::string text;
    for (int c = 0; c < BoardColumns; ++c)
        for (int r = 0; r < BoardRows; ++r) {
            int i = CellIndex(c, r);
            if (before[i] != after[i])
                text += "(" + std::to_string(c) + "," + std::to_string(r) + ") " + std::to_string(before[i]) + "->" +
                        std::to_string(after[i]) + "\n";
        }
    return text.empty() ? "no cell changed\n" : text;
}

}  // namespace e2e
