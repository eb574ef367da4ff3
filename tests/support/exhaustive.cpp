/*
 * Searches depth first: removes one joinable pair, recurses on the board that results and backs
 * out when it leads nowhere. `path` grows and shrinks with the recursion, so on success it holds
 * the removals in playing order.
 */
#include "tests/support/exhaustive.h"

#include <map>

#include "tests/support/paths.h"

namespace support {

namespace {

struct Search {
    bool gravity;
    std::map<Board, bool> known;
    std::vector<Pair> path;

    bool Clears(const Board& board) {
        if (CountTiles(board) == 0) return true;
        const auto found = known.find(board);
        if (found != known.end()) return found->second;
        bool clears = false;
        for (const Pair& pair : JoinablePairs(board)) {
            path.push_back(pair);
            if (Clears(AfterRemoval(board, pair, gravity))) {
                clears = true;
                break;
            }
            path.pop_back();
        }
        // Stored once all pairs have been tried or one has worked. The empty board returns before
        // this, so it is not counted in `positions`.
        known.emplace(board, clears);
        return clears;
    }
};

}  // namespace

ExhaustiveAnswer ClearEveryWay(const Board& board, bool gravity) {
    Board plain = board;
    for (Code& code : plain) code = KindOf(code);
    Search search{gravity, {}, {}};
    ExhaustiveAnswer answer;
    answer.clearable = search.Clears(plain);
    answer.positions = static_cast<long>(search.known.size());
    if (answer.clearable) answer.removals = search.path;
    return answer;
}

}  // namespace support
