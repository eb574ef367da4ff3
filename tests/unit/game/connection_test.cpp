#include <array>
#include <deque>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "board_text.h"
#include "game/game.h"

namespace {

// Reference: breadth-first search over (cell, heading, turns, first axis),
// turning only at right angles, never entering the start again and stopping
// on arrival at the goal. The first axis of a path tells which half of the
// test must find it: a horizontal middle segment means a path that starts
// horizontally with at most one turn, or vertically with one or two.
struct Reachable {
    bool any = false;
    bool viaRow = false;
    bool viaColumn = false;
};

Reachable SearchPaths(const Game& game, Cell from, Cell to) {
    Reachable found;
    if (from == to) return found;
    constexpr int dc[4] = {1, -1, 0, 0};
    constexpr int dr[4] = {0, 0, 1, -1};
    auto horizontal = [](int heading) { return heading < 2; };
    struct State {
        int column, row, heading, turns;
        bool startedHorizontal;
    };
    std::array<bool, CellCount * 4 * 3 * 2> seen{};
    auto key = [](const State& s) {
        return ((CellIndex(s.column, s.row) * 4 + s.heading) * 3 + s.turns) * 2 + (s.startedHorizontal ? 1 : 0);
    };
    std::deque<State> queue;
    auto step = [&](State s) {
        s.column += dc[s.heading];
        s.row += dr[s.heading];
        if (s.column < 0 || s.column >= BoardColumns || s.row < 0 || s.row >= BoardRows) return;
        if (Cell{s.column, s.row} == to) {
            found.any = true;
            if (s.startedHorizontal ? s.turns <= 1 : s.turns >= 1) found.viaRow = true;
            if (!s.startedHorizontal ? s.turns <= 1 : s.turns >= 1) found.viaColumn = true;
            return;
        }
        if (Cell{s.column, s.row} == from || game.At(s.column, s.row) != EmptyCell) return;
        if (seen[key(s)]) return;
        seen[key(s)] = true;
        queue.push_back(s);
    };
    for (int heading = 0; heading < 4; ++heading) step(State{from.column, from.row, heading, 0, horizontal(heading)});
    while (!queue.empty()) {
        const State s = queue.front();
        queue.pop_front();
        step(s);
        if (s.turns == 2) continue;
        for (int heading = 0; heading < 4; ++heading) {
            if (horizontal(heading) == horizontal(s.heading)) continue;
            State turned = s;
            turned.heading = heading;
            turned.turns = s.turns + 1;
            step(turned);
        }
    }
    return found;
}

std::string Name(Cell c) { return "(" + std::to_string(c.column) + ", " + std::to_string(c.row) + ")"; }

}  // namespace

TEST(Spans, BothEndsIncludedAndReversedSpansEmpty) {
    Game game;
    ASSERT_TRUE(LoadBoard(game, "..5"));  // (3, 1)
    EXPECT_FALSE(game.RowSpanEmpty(1, 3, 1));
    EXPECT_FALSE(game.RowSpanEmpty(3, 3, 1));
    EXPECT_TRUE(game.RowSpanEmpty(0, 2, 1));
    EXPECT_TRUE(game.RowSpanEmpty(4, 19, 1));
    EXPECT_TRUE(game.RowSpanEmpty(4, 2, 1));
    EXPECT_FALSE(game.ColumnSpanEmpty(3, 0, 1));
    EXPECT_FALSE(game.ColumnSpanEmpty(3, 1, 9));
    EXPECT_TRUE(game.ColumnSpanEmpty(3, 2, 9));
    EXPECT_TRUE(game.ColumnSpanEmpty(3, 1, 0));
}

// Every density from an empty board to a full one, random cell pairs anywhere
// on the grid (border and empty ends included), both orders.
TEST(CanConnect, AgreesWithBreadthFirstSearch) {
    const std::uint32_t seed = 20240611;
    std::mt19937 random(seed);
    for (int board = 0; board < 600; ++board) {
        const int fillPercent = board % 101;
        Game game;
        for (int column = 1; column <= NormalColumns; ++column) {
            for (int row = 1; row <= PlayfieldRows; ++row) {
                if (static_cast<int>(random() % 100) < fillPercent) {
                    game.At(column, row) = static_cast<CellCode>(random() % (2 * TileKinds));
                }
            }
        }
        for (int pair = 0; pair < 60; ++pair) {
            const Cell a{static_cast<int>(random() % BoardColumns), static_cast<int>(random() % BoardRows)};
            const Cell b = pair % 10 == 0 ? a : Cell{static_cast<int>(random() % BoardColumns), static_cast<int>(random() % BoardRows)};
            const Reachable expected = SearchPaths(game, a, b);
            SCOPED_TRACE("seed " + std::to_string(seed) + " board " + std::to_string(board) + " " + FormatBoard(game.cells) +
                         " from " + Name(a) + " to " + Name(b));
            ASSERT_EQ(game.CanConnect(a.column, a.row, b.column, b.row), expected.any);
            ASSERT_EQ(game.CanConnect(b.column, b.row, a.column, a.row), expected.any);
            ASSERT_EQ(game.ConnectsViaRow(a.column, a.row, b.column, b.row), expected.viaRow);
            ASSERT_EQ(game.ConnectsViaRow(b.column, b.row, a.column, a.row), expected.viaRow);
            ASSERT_EQ(game.ConnectsViaColumn(a.column, a.row, b.column, b.row), expected.viaColumn);
            ASSERT_EQ(game.ConnectsViaColumn(b.column, b.row, a.column, a.row), expected.viaColumn);
        }
    }
}

struct ConnectCase {
    const char* name;
    const char* board;
    Cell a;
    Cell b;
    bool joinable;
};

// Walls are tiles of kind 'z'.
const ConnectCase connectCases[] = {
    {"CellAndItself", "1", {1, 1}, {1, 1}, false},
    {"SideBySideInARow", "zzzzz/zz11z/zzzzz", {3, 2}, {4, 2}, true},
    {"OneAboveTheOther", "zzz/z1z/z1z/zzz", {2, 2}, {2, 3}, true},
    {"RowOneThroughTheBorderAbove", "1zzzzzzzz1/zzzzzzzzzz", {1, 1}, {10, 1}, true},
    {"RowEightThroughTheBorderBelow", "//////zzzz/1zzzzzzzzzzzzzzzz1", {1, 8}, {18, 8}, true},
    {"ColumnOneThroughTheBorderLeft", "1z/zz/zz/zz/zz/zz/zz/1z", {1, 1}, {1, 8}, true},
    {"LastColumnThroughTheBorderRight",
     "zzzzzzzzzzzzzzzzz1/zzzzzzzzzzzzzzzzzz/zzzzzzzzzzzzzzzzzz/zzzzzzzzzzzzzzzzz1", {18, 1}, {18, 4}, true},
    {"EasyThroughTheEmptyColumnsRight",
     "zzzzzzzz1/zzzzzzzzz/zzzzzzzzz/zzzzzzzzz/zzzzzzzz1", {9, 1}, {9, 5}, true},
    {"OnlyPathNeedsThreeTurns", "zzzzz/z1..z/zzz.z/z...z/z1zzz/zzzzz", {2, 2}, {2, 5}, false},
    {"EmptyCellBetweenJoins", "zzzzz/z1.1z/zzzzz", {2, 2}, {4, 2}, true},
    {"HighlightedTileBlocksTheOnlyPath", "zzzzz/z1N1z/zzzzz", {2, 2}, {4, 2}, false},
    {"TwoTurnsAroundAWall", "zzzzz/z1z1z/z...z/zzzzz", {2, 2}, {4, 2}, true},
    {"EndsMayBeEmpty", "zzz/z.z/z.z/zzz", {2, 2}, {2, 3}, true},
};

TEST(CanConnect, Cases) {
    for (const ConnectCase& c : connectCases) {
        SCOPED_TRACE(c.name);
        Game game;
        std::string board = c.board;
        // 'N' marks a highlighted kind-1 tile; the picture format has no highlight.
        std::vector<Cell> highlighted;
        for (size_t i = 0, column = 1, row = 1; i < board.size(); ++i) {
            if (board[i] == '/') { ++row; column = 1; continue; }
            if (board[i] == 'N') { board[i] = '1'; highlighted.push_back(Cell{int(column), int(row)}); }
            ++column;
        }
        ASSERT_TRUE(LoadBoard(game, board));
        for (Cell h : highlighted) game.At(h.column, h.row) += HighlightOffset;
        EXPECT_EQ(game.CanConnect(c.a.column, c.a.row, c.b.column, c.b.row), c.joinable);
        EXPECT_EQ(game.CanConnect(c.b.column, c.b.row, c.a.column, c.a.row), c.joinable);
    }
}

TEST(CanConnect, HalvesRefuseTheirDegenerateCases) {
    Game game;  // an empty board: every cell joins every other in some way
    EXPECT_FALSE(game.ConnectsViaRow(5, 2, 5, 7));
    EXPECT_TRUE(game.ConnectsViaColumn(5, 2, 5, 7));
    EXPECT_FALSE(game.ConnectsViaColumn(2, 5, 7, 5));
    EXPECT_TRUE(game.ConnectsViaRow(2, 5, 7, 5));
}
