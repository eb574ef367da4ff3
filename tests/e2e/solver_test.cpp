// The bots' reasoning in tests/support against the program's rules, on seeded
// deals: both must agree on every pair, on the fall, and on a whole solved game.
#include <gtest/gtest.h>

#include <random>

#include "game/game.h"
#include "tests/support/paths.h"
#include "tests/support/solver.h"

namespace e2e {
namespace {

using support::Board;
using support::Pair;

/* The rules' clicks on both tiles of a move. */
void Play(Game& game, const Pair& move) {
    // Goes through the clicks instead of emptying the cells, so the rules themselves accept or
    // refuse each move. Nothing is checked here; the callers look at the board afterwards.
    game.ClickCell(Cell{move.first.column, move.first.row});
    game.ClickCell(Cell{move.second.column, move.second.row});
}

// The difficulty has to be set before the deal, which is made for it.
Game Dealt(std::int32_t difficulty, std::uint32_t seed) {
    Game game;
    game.difficulty = difficulty;
    game.NewDealWithSeed(seed);
    return game;
}

TEST(SolverTest, JoinableAgreesWithTheRulesOnThinnedBoards) {
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game game = Dealt(seed % 2 ? ID_OPTION_EASY : ID_OPTION_NORMAL, seed);
        // Seeded by the deal's own seed, so the traced number reproduces a failure. The share
        // emptied grows with it: 20 + seed gives 21 percent at seed 1 and 60 percent at seed 40.
        std::mt19937 random(seed);
        // Empty a random share of the cells so that long paths appear.
        for (CellCode& code : game.cells)
            if (code != EmptyCell && random() % 100 < 20 + seed) code = EmptyCell;
        for (int c1 = 1; c1 <= NormalColumns; ++c1)
            for (int r1 = 1; r1 <= PlayfieldRows; ++r1)
                for (int c2 = 1; c2 <= NormalColumns; ++c2)
                    for (int r2 = 1; r2 <= PlayfieldRows; ++r2) {
                        // Equality covers an empty second cell. A tile also meets itself here, and
                        // each pair comes up in both orders, so the two sides must agree on those
                        // cases too.
                        if (game.At(c1, r1) == EmptyCell || game.At(c1, r1) != game.At(c2, r2)) continue;
                        ASSERT_EQ(support::CanConnect(game.cells, {c1, r1}, {c2, r2}), game.CanConnect(c1, r1, c2, r2))
                            << "(" << c1 << "," << r1 << ")-(" << c2 << "," << r2 << ")";
                    }
    }
}

TEST(SolverTest, FallAgreesWithTheRulesGravity) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game game = Dealt(ID_OPTION_NORMAL, seed);
        std::mt19937 random(seed);
        for (int c = 1; c <= NormalColumns; ++c)
            for (int r = 1; r <= PlayfieldRows; ++r)
                if (random() % 3 == 0) game.At(c, r) = EmptyCell;
        // Copied before either fall, so both start from the same board with holes.
        Board ours = game.cells;
        support::Fall(ours);
        game.ApplyGravity();
        EXPECT_EQ(ours, game.cells);
    }
}

TEST(SolverTest, ASolutionFoundClearsTheBoardThroughTheRulesClicks) {
    int solved = 0;
    for (std::uint32_t seed = 100; seed < 110; ++seed) {
        for (bool gravity : {false, true}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + (gravity ? " with gravity" : ""));
            // Dealt anew for each gravity setting, because the replay uses up the board.
            Game game = Dealt(ID_OPTION_EASY, seed);
            // Must match the flag given to the search: tiles that fall would no longer be where
            // the moves expect them.
            game.gravityOn = gravity;
            support::SearchResult result = support::Solve(game.cells, gravity, 20000);
            // Running out of the bound is no failure; the count after the loops catches the case
            // where every run was skipped.
            if (!result.found) continue;
            ++solved;
            for (const Pair& move : result.moves) Play(game, move);
            // The game's own counter and the cells are checked separately, so they cannot drift
            // apart unnoticed.
            EXPECT_EQ(game.tilesLeft, 0);
            EXPECT_EQ(support::CountTiles(game.cells), 0);
        }
    }
    EXPECT_GT(solved, 0) << "no Easy deal of ten was solved within the bound";
}

TEST(SolverTest, ADeadEndFoundLeavesTilesAndNoMoveForTheRules) {
    Game game = Dealt(ID_OPTION_EASY, 7);
    support::SearchResult result = support::FindDeadEnd(game.cells, false, 20000);
    ASSERT_TRUE(result.found);
    for (const Pair& move : result.moves) Play(game, move);
    // A cleared board has no move either; tiles left over make it a dead end.
    EXPECT_GT(game.tilesLeft, 0);
    EXPECT_FALSE(game.HasAnyMove());
    EXPECT_TRUE(support::JoinablePairs(game.cells).empty());
}

}  // namespace
}  // namespace e2e
