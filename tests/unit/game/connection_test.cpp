/*
 * Checks the path search between two cells, from its smallest part to the whole. First come the
 * span tests that look for empty runs, then CanConnect and its row and column halves against a
 * slow reference on random boards, then named boards with known answers. Failures in the random
 * test carry the seed, the board and both cells in their trace, so one can be rebuilt by hand.
 */
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "tests/unit/game/board_text.h"
#include "game/game.h"
#include "tests/support/paths.h"

namespace {

std::string Name(Cell c) { return "(" + std::to_string(c.column) + ", " + std::to_string(c.row) + ")"; }

}  // namespace

TEST(Spans, BothEndsIncludedAndReversedSpansEmpty) {
    Game game;
    ASSERT_TRUE(LoadBoard(game, "..5"));  // (3, 1)
    // RowSpanEmpty takes two columns and a row, ColumnSpanEmpty a column and two rows. The tile at
    // (3, 1) counts when it stands at either end of the span, while a span running backwards, such
    // as 4 to 2, holds no cells and so is empty even across that tile.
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
// on the grid (border and empty ends included), both orders, both halves,
// against the step-by-step reference.
TEST(CanConnect, AgreesWithTheReference) {
    // The standard fixes the output of mt19937 for a given seed, so each run tests the same boards
    // and pairs. Adding or moving a draw changes everything drawn after it.
    const std::uint32_t seed = 20240611;
    std::mt19937 random(seed);
    for (int board = 0; board < 600; ++board) {
        const int fillPercent = board % 101;
        Game game;
        for (int column = 1; column <= NormalColumns; ++column) {
            for (int row = 1; row <= PlayfieldRows; ++row) {
                if (static_cast<int>(random() % 100) < fillPercent) {
                    // Drawing below 2 * TileKinds gives highlighted codes as well as plain ones,
                    // so both sorts of tile act as walls and as ends.
                    game.At(column, row) = static_cast<CellCode>(random() % (2 * TileKinds));
                }
            }
        }
        for (int pair = 0; pair < 60; ++pair) {
            // Braced initialisers are evaluated from left to right, so the column is drawn before
            // the row on every compiler.
            const Cell a{static_cast<int>(random() % BoardColumns), static_cast<int>(random() % BoardRows)};
            // Six of the 60 pairs join a cell with itself, a case random draws would seldom hit.
            const Cell b = pair % 10 == 0 ? a
                                          : Cell{static_cast<int>(random() % BoardColumns),
                                                 static_cast<int>(random() % BoardRows)};
            SCOPED_TRACE("seed " + std::to_string(seed) + " board " + std::to_string(board) + " " +
                         FormatBoard(game.cells) + " from " + Name(a) + " to " + Name(b));
            for (bool swapped : {false, true}) {
                const Cell p = swapped ? b : a, q = swapped ? a : b;
                const support::Place from{p.column, p.row}, to{q.column, q.row};
                ASSERT_EQ(game.CanConnect(p.column, p.row, q.column, q.row), support::CanConnect(game.cells, from, to));
                ASSERT_EQ(game.ConnectsViaRow(p.column, p.row, q.column, q.row),
                          support::ConnectsViaRow(game.cells, from, to));
                ASSERT_EQ(game.ConnectsViaColumn(p.column, p.row, q.column, q.row),
                          support::ConnectsViaColumn(game.cells, from, to));
            }
        }
    }
}

// One board and the answer expected for its two cells, given as column and row counted from 1. In
// OnlyPathNeedsThreeTurns the way from (2, 2) runs right to (4, 2), down to (4, 4), left to (2, 4)
// and down to (2, 5), one turn too many.
struct ConnectCase {
    const char* name;
    const char* board;
    Cell a;
    Cell b;
    bool joinable;
};

// Walls are tiles of kind 'z'.
// clang-format off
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
    {"HighlightedTileBlocksTheOnlyPath", "zzzzz/z1*11z/zzzzz", {2, 2}, {4, 2}, false},
    {"TwoTurnsAroundAWall", "zzzzz/z1z1z/z...z/zzzzz", {2, 2}, {4, 2}, true},
    {"EndsMayBeEmpty", "zzz/z.z/z.z/zzz", {2, 2}, {2, 3}, true},
};
// clang-format on

TEST(CanConnect, Cases) {
    for (const ConnectCase& c : connectCases) {
        SCOPED_TRACE(c.name);
        Game game;
        ASSERT_TRUE(LoadBoard(game, c.board));
        EXPECT_EQ(game.CanConnect(c.a.column, c.a.row, c.b.column, c.b.row), c.joinable);
        // The answer must not depend on which cell is named first.
        EXPECT_EQ(game.CanConnect(c.b.column, c.b.row, c.a.column, c.a.row), c.joinable);
    }
}

TEST(CanConnect, HalvesRefuseTheirDegenerateCases) {
    Game game;  // an empty board: every cell joins every other in some way
    // Cells in one column are refused by the row half and left to the column half, and cells in
    // one row the other way round, so a straight line is found by just one of them.
    EXPECT_FALSE(game.ConnectsViaRow(5, 2, 5, 7));
    EXPECT_TRUE(game.ConnectsViaColumn(5, 2, 5, 7));
    EXPECT_FALSE(game.ConnectsViaColumn(2, 5, 7, 5));
    EXPECT_TRUE(game.ConnectsViaRow(2, 5, 7, 5));
}
