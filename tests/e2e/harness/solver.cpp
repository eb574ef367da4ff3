/*
 * Searches for sequences of moves on a board: Solve for one that clears it, FindDeadEnd for one
 * that leaves tiles but no joinable pair. The rules for joining, removing and falling come from
 * tests/support, and this code converts the types and adds the search. The moves found are in
 * playing order and hold only for the same starting board and gravity setting. A result without
 * success can also mean that the node limit was reached.
 */
#include "tests/e2e/harness/solver.h"

#include <functional>
#include <random>
#include <unordered_set>

#include "tests/support/paths.h"

namespace e2e {

namespace {

// EmptyCell is excluded so that it is never shifted into a tile code. A code of HighlightOffset +
// 5 gives 5.
CellCode KindOf(CellCode code) { return code >= HighlightOffset && code != EmptyCell ? code - HighlightOffset : code; }

std::uint64_t Hash(const Board& board) {
    std::uint64_t h = 1469598103934665603ull;
    // Highlighting is removed before mixing, so boards that differ only in it count as one
    // position. The unsigned product wraps around by definition.
    for (CellCode code : board) h = (h ^ static_cast<std::uint64_t>(KindOf(code))) * 1099511628211ull;
    return h;
}

}  // namespace

int CountTiles(const Board& board) { return support::CountTiles(board); }

bool Joinable(const Board& board, Cell a, Cell b) {
    const CellCode ka = KindOf(board[CellIndex(a.column, a.row)]), kb = KindOf(board[CellIndex(b.column, b.row)]);
    // A cell always equals itself and two empty cells equal each other, so both cases are ruled
    // out before the connection is checked.
    if (a == b || ka == EmptyCell || ka != kb) return false;
    return support::CanConnect(board, {a.column, a.row}, {b.column, b.row});
}

std::vector<Move> JoinablePairs(const Board& board) {
    std::vector<Move> moves;
    for (const support::Pair& pair : support::JoinablePairs(board))
        moves.push_back({{pair.first.column, pair.first.row}, {pair.second.column, pair.second.row}});
    return moves;
}

void Fall(Board& board) { support::Fall(board); }

// The given board stays unchanged, which lets the search step back simply by dropping the copy.
Board AfterMove(const Board& board, const Move& move, bool gravity) {
    const support::Pair pair{{move.first.column, move.first.row}, {move.second.column, move.second.row}};
    return support::AfterRemoval(board, pair, gravity);
}

namespace {

// Depth-first over removals, never visiting a position twice; `goal` decides
// where the search may stop.
SearchResult Search(const Board& start, bool gravity, long maxNodes, const std::function<bool(const Board&, bool)>& goal) {
    SearchResult result;
    std::unordered_set<std::uint64_t> seen;
    std::vector<Move> path;
    std::function<bool(const Board&)> visit = [&](const Board& board) {
        // Repeated positions count too. With a limit of 100 the 101st visit gives up, so nodes
        // ends at 101.
        if (++result.nodes > maxNodes) return false;
        // Different orders of removal often lead to the same position. One met before did not lead
        // to the goal, so it is not expanded again.
        if (!seen.insert(Hash(board)).second) return false;
        std::vector<Move> moves = JoinablePairs(board);
        // The moves are listed before this test because the goal needs to know whether any are
        // left.
        if (goal(board, moves.empty())) return true;
        for (const Move& move : moves) {
            path.push_back(move);
            // On success nothing is popped, so path still holds the complete sequence when the
            // recursion unwinds.
            if (visit(AfterMove(board, move, gravity))) return true;
            path.pop_back();
            if (result.nodes > maxNodes) return false;
        }
        return false;
    };
    result.found = visit(start);
    if (result.found) result.moves = path;
    return result;
}

}  // namespace

SearchResult Solve(const Board& board, bool gravity, long maxNodes) {
    return Search(board, gravity, maxNodes, [](const Board& b, bool) { return CountTiles(b) == 0; });
}

SearchResult FindDeadEnd(const Board& board, bool gravity, long maxNodes) {
    // Random play gets stuck far more often than it clears, so a few seeded
    // playouts usually find a dead end long before a systematic search would.
    std::mt19937 random(12345);
    SearchResult result;
    // Playouts may use about half the limit: with 1000 nodes, new ones begin while fewer than 500
    // are used, and one under way runs to its end. Each costs at least one node, so the loop ends
    // even for an empty board.
    while (result.nodes < maxNodes / 2) {
        Board now = board;
        std::vector<Move> path;
        for (;;) {
            ++result.nodes;
            std::vector<Move> moves = JoinablePairs(now);
            if (moves.empty()) break;
            const Move& move = moves[random() % moves.size()];
            path.push_back(move);
            now = AfterMove(now, move, gravity);
        }
        // A playout that cleared the board is no dead end and is dropped for the next one.
        if (CountTiles(now) > 0) {
            result.found = true;
            result.moves = path;
            return result;
        }
    }
    // The systematic search starts afresh with the full limit, and its node count leaves out the
    // playouts.
    return Search(board, gravity, maxNodes, [](const Board& b, bool stuck) { return stuck && CountTiles(b) > 0; });
}

}  // namespace e2e
