// The player bot's own reasoning, apart from the program's rules so that a
// fault there shows as a disagreement: the path search, pair scan and fall of
// tests/support, and a bounded backtracking search over removals.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "game/game.h"
#include "tests/support/board.h"

namespace e2e {

// The tests' one board type; the same cells as the rules' Snapshot.
using support::Board;

struct Move {
    Cell first, second;
};

/* Two different tiles of one kind joined by at most three straight segments
   over empty cells inside the 20 x 10 grid. Highlights are ignored. */
bool Joinable(const Board& board, Cell a, Cell b);

/* Every joinable pair, first tile before second in column-major order. */
std::vector<Move> JoinablePairs(const Board& board);

/* Each column's tiles drop to the bottom of the field, keeping their order. */
void Fall(Board& board);

/* The board after removing the pair (and the fall, with gravity). */
Board AfterMove(const Board& board, const Move& move, bool gravity);

struct SearchResult {
    bool found = false;
    std::vector<Move> moves;
    long nodes = 0;
};

/* Moves that empty the board, looked for over at most `maxNodes` positions. */
SearchResult Solve(const Board& board, bool gravity, long maxNodes);

/* Moves that lead to a board with tiles left and no joinable pair. */
SearchResult FindDeadEnd(const Board& board, bool gravity, long maxNodes);

int CountTiles(const Board& board);

}  // namespace e2e
