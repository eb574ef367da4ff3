/*
 * Both answers rest on one search: BaselineConnect spreads outward from a, and BaselineAnyMove
 * calls it on pairs within a kind until one joins. A state is marked as seen when it is queued, so
 * it enters the queue once and the search must end.
 */
#include "bench/baseline.h"

#include <array>
#include <vector>

namespace {

constexpr int MaxTurns = 2;
constexpr int Headings = 4;
// One search state per (cell, heading, turns taken).
constexpr std::size_t SearchStates = CellCount * Headings * (MaxTurns + 1);
// Headings 0 and 1 run along a row, 2 and 3 along a column; the turn test in the search relies on
// that split.
constexpr int HeadingColumn[Headings] = {1, -1, 0, 0};
constexpr int HeadingRow[Headings] = {0, 0, 1, -1};

struct State {
    int column, row, heading, turns;
};

}  // namespace

bool BaselineConnect(const Snapshot& cells, Cell a, Cell b) {
    if (a == b) return false;
    std::array<bool, SearchStates> seen{};
    std::vector<State> queue;
    queue.reserve(seen.size());
    auto visit = [&](const State& s) {
        // Gives each state its own slot: cell index 5, heading 2, turns 1 becomes (5 * 4 + 2) * 3
        // + 1 = 67.
        const std::size_t key =
            (static_cast<std::size_t>(CellIndex(s.column, s.row)) * Headings + s.heading) * (MaxTurns + 1) + s.turns;
        if (seen[key]) return;
        seen[key] = true;
        queue.push_back(s);
    };
    for (int heading = 0; heading < Headings; ++heading) visit(State{a.column, a.row, heading, 0});

    for (std::size_t next = 0; next < queue.size(); ++next) {
        const State s = queue[next];
        // Straight on one cell.
        const int column = s.column + HeadingColumn[s.heading];
        const int row = s.row + HeadingRow[s.heading];
        if (column >= 0 && column < BoardColumns && row >= 0 && row < BoardRows) {
            // The goal is tested before emptiness because b normally holds a tile, which would
            // otherwise block the last step.
            if (column == b.column && row == b.row) return true;
            if (cells[CellIndex(column, row)] == EmptyCell && !(column == a.column && row == a.row)) {
                visit(State{column, row, s.heading, s.turns});
            }
        }
        // Or turn here, at a right angle.
        if (s.turns < MaxTurns) {
            for (int heading = 0; heading < Headings; ++heading) {
                if ((heading < 2) != (s.heading < 2)) visit(State{s.column, s.row, heading, s.turns + 1});
            }
        }
    }
    return false;
}

bool BaselineAnyMove(const Snapshot& cells) {
    std::array<std::vector<Cell>, TileKinds> byKind;
    for (int column = 0; column < BoardColumns; ++column) {
        for (int row = 0; row < BoardRows; ++row) {
            const CellCode code = cells[CellIndex(column, row)];
            // The remainder drops the highlight, so a highlighted tile and its plain partner land
            // in the same list.
            if (code != EmptyCell) byKind[code % HighlightOffset].push_back(Cell{column, row});
        }
    }
    for (const std::vector<Cell>& tiles : byKind) {
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            for (std::size_t j = i + 1; j < tiles.size(); ++j) {
                if (BaselineConnect(cells, tiles[i], tiles[j])) return true;
            }
        }
    }
    return false;
}
