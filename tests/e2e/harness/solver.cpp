#include "solver.h"

#include <deque>
#include <functional>
#include <random>
#include <unordered_set>

namespace e2e {

namespace {

CellCode KindOf(CellCode code) { return code >= HighlightOffset && code != EmptyCell ? code - HighlightOffset : code; }

bool InGrid(int c, int r) { return c >= 0 && c < BoardColumns && r >= 0 && r < BoardRows; }

std::uint64_t Hash(const Board& board) {
    std::uint64_t h = 1469598103934665603ull;
    for (CellCode code : board) h = (h ^ static_cast<std::uint64_t>(KindOf(code))) * 1099511628211ull;
    return h;
}

}  // namespace

int CountTiles(const Board& board) {
    int n = 0;
    for (CellCode code : board) n += code != EmptyCell;
    return n;
}

bool Joinable(const Board& board, Cell a, Cell b) {
    if (a == b) return false;
    CellCode ka = KindOf(board[CellIndex(a.column, a.row)]), kb = KindOf(board[CellIndex(b.column, b.row)]);
    if (ka == EmptyCell || ka != kb) return false;
    // Breadth-first over the number of straight segments used to reach a cell.
    std::array<int, CellCount> segments;
    segments.fill(99);
    std::deque<Cell> queue{a};
    segments[CellIndex(a.column, a.row)] = 0;
    const int dc[4] = {1, -1, 0, 0}, dr[4] = {0, 0, 1, -1};
    while (!queue.empty()) {
        Cell p = queue.front();
        queue.pop_front();
        int used = segments[CellIndex(p.column, p.row)];
        if (used >= 3) continue;
        for (int d = 0; d < 4; ++d) {
            for (int c = p.column + dc[d], r = p.row + dr[d]; InGrid(c, r); c += dc[d], r += dr[d]) {
                if (c == b.column && r == b.row) return true;
                if (board[CellIndex(c, r)] != EmptyCell) break;
                if (segments[CellIndex(c, r)] > used + 1) {
                    segments[CellIndex(c, r)] = used + 1;
                    queue.push_back({c, r});
                }
            }
        }
    }
    return false;
}

std::vector<Move> JoinablePairs(const Board& board) {
    std::vector<Move> moves;
    std::vector<Cell> tiles;
    for (int c = 1; c <= NormalColumns; ++c)
        for (int r = 1; r <= PlayfieldRows; ++r)
            if (board[CellIndex(c, r)] != EmptyCell) tiles.push_back({c, r});
    for (std::size_t i = 0; i < tiles.size(); ++i)
        for (std::size_t j = i + 1; j < tiles.size(); ++j)
            if (KindOf(board[CellIndex(tiles[i].column, tiles[i].row)]) ==
                    KindOf(board[CellIndex(tiles[j].column, tiles[j].row)]) &&
                Joinable(board, tiles[i], tiles[j]))
                moves.push_back({tiles[i], tiles[j]});
    return moves;
}

void Fall(Board& board) {
    for (int c = 1; c <= NormalColumns; ++c) {
        std::vector<CellCode> column;
        for (int r = 1; r <= PlayfieldRows; ++r)
            if (board[CellIndex(c, r)] != EmptyCell) column.push_back(board[CellIndex(c, r)]);
        int empty = PlayfieldRows - static_cast<int>(column.size());
        for (int r = 1; r <= PlayfieldRows; ++r)
            board[CellIndex(c, r)] = r <= empty ? EmptyCell : column[r - empty - 1];
    }
}

Board AfterMove(const Board& board, const Move& move, bool gravity) {
    Board next = board;
    for (CellCode& code : next) code = KindOf(code);
    next[CellIndex(move.first.column, move.first.row)] = EmptyCell;
    next[CellIndex(move.second.column, move.second.row)] = EmptyCell;
    if (gravity) Fall(next);
    return next;
}

namespace {

// Depth-first over removals, never visiting a position twice; `goal` decides
// where the search may stop.
SearchResult Search(const Board& start, bool gravity, long maxNodes, const std::function<bool(const Board&, bool)>& goal) {
    SearchResult result;
    std::unordered_set<std::uint64_t> seen;
    std::vector<Move> path;
    std::function<bool(const Board&)> visit = [&](const Board& board) {
        if (++result.nodes > maxNodes) return false;
        if (!seen.insert(Hash(board)).second) return false;
        std::vector<Move> moves = JoinablePairs(board);
        if (goal(board, moves.empty())) return true;
        for (const Move& move : moves) {
            path.push_back(move);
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
        if (CountTiles(now) > 0) {
            result.found = true;
            result.moves = path;
            return result;
        }
    }
    return Search(board, gravity, maxNodes, [](const Board& b, bool stuck) { return stuck && CountTiles(b) > 0; });
}

}  // namespace e2e
