// A bot's reasoning over whole games, built on the references of paths.h: a
// bounded backtracking search over removals that empties a board, and one
// that ends in a dead end. Both bots (under Wine and in the browser) use it.
#pragma once

#include <vector>

#include "tests/support/board.h"

namespace support {

struct SearchResult {
    bool found = false;
    std::vector<Pair> moves;  // each pair joinable on the board the ones before leave
    long nodes = 0;           // positions looked at
};

/* Moves that empty the board, looked for over at most `maxNodes` positions. */
SearchResult Solve(const Board& board, bool gravity, long maxNodes);

/* Moves that lead to a board with tiles left and no joinable pair (none at
   all when the board is one already), over at most `maxNodes` positions. */
SearchResult FindDeadEnd(const Board& board, bool gravity, long maxNodes);

}  // namespace support
