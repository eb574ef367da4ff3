#include "tests/support/solver.h"

#include <cstdint>
#include <functional>
#include <random>
#include <unordered_set>

#include "tests/support/paths.h"

namespace support {

namespace {

std::uint64_t Hash(const Board& board) {
    std::uint64_t h = 1469598103934665603ull;
    for (Code code : board) h = (h ^ static_cast<std::uint64_t>(KindOf(code))) * 1099511628211ull;
    return h;
}

// Depth-first over removals, never visiting a position twice; `goal` decides
// where the search may stop (it is told whether the board has no move left).
SearchResult Search(const Board& start, bool gravity, long maxNodes,
                    const std::function<bool(const Board&, bool)>& goal) {
    SearchResult result;
    std::unordered_set<std::uint64_t> seen;
    std::vector<Pair> path;
    std::function<bool(const Board&)> visit = [&](const Board& board) {
        if (++result.nodes > maxNodes) return false;
        if (!seen.insert(Hash(board)).second) return false;
        const std::vector<Pair> moves = JoinablePairs(board);
        if (goal(board, moves.empty())) return true;
        for (const Pair& move : moves) {
            path.push_back(move);
            if (visit(AfterRemoval(board, move, gravity))) return true;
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
    const long playoutNodes = maxNodes / 2;
    while (result.nodes < playoutNodes) {
        Board now = board;
        std::vector<Pair> path;
        bool ended = false;
        while (!ended && result.nodes < playoutNodes) {
            ++result.nodes;
            const std::vector<Pair> moves = JoinablePairs(now);
            if ((ended = moves.empty())) break;
            const Pair& move = moves[random() % moves.size()];
            path.push_back(move);
            now = AfterRemoval(now, move, gravity);
        }
        if (ended && CountTiles(now) > 0) {
            result.found = true;
            result.moves = path;
            return result;
        }
    }
    const long spent = result.nodes;
    result =
        Search(board, gravity, maxNodes - spent, [](const Board& b, bool stuck) { return stuck && CountTiles(b) > 0; });
    result.nodes += spent;
    return result;
}

}  // namespace support
