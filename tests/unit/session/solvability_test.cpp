// The player's solver commands on real deals: the pair they offer keeps the
// board clearable, the undo they offer reaches the last clearable board and
// no earlier one, a deal that never could be cleared says so, and "only
// clearable deals" skips the deals the solver cannot prove.
#include <gtest/gtest.h>

#include "game/game.h"
#include "game/solver.h"
#include "session/solvability.h"

namespace {

Game Dealt(std::uint32_t seed, bool gravity, std::int32_t difficulty = ID_OPTION_EASY) {
    Game game;
    game.difficulty = difficulty;
    game.gravityOn = gravity ? 1 : 0;
    game.NewDealWithSeed(seed);
    return game;
}

bool Clearable(const Game& game) {
    return SolveBoard(game.cells, game.gravityOn != 0, SolveBudget{}).answer == SolveAnswer::Clearable;
}

void Remove(Game& game, Cell a, Cell b) {
    game.ClickCell(a);
    game.ClickCell(b);
}

// Follows the hint until the board can no longer be cleared; false if the
// game never got there.
bool PlayIntoALoss(Game& game) {
    while (game.tilesLeft > 0 && Clearable(game)) {
        if (game.ShowHint() != RepaintRequest::RepaintErase) return false;
        Remove(game, Cell{game.hintFirstColumn, game.hintFirstRow}, Cell{game.hintSecondColumn, game.hintSecondRow});
    }
    return game.tilesLeft > 0;
}

}  // namespace

TEST(Solvability, OfferedPairKeepsTheBoardClearable) {
    for (const bool gravity : {false, true}) {
        Game game = Dealt(1, gravity);
        for (int removal = 0; removal < 6; ++removal) {
            const Solvability answer = CheckSolvability(game);
            ASSERT_EQ(answer.verdict, SolvabilityVerdict::Clearable) << "removal " << removal;
            const int before = game.tilesLeft;
            Remove(game, answer.first, answer.second);
            ASSERT_EQ(game.tilesLeft, before - 2) << "the offered pair cannot be removed";
            ASSERT_TRUE(Clearable(game)) << "removal " << removal << ", gravity " << gravity;
        }
    }
}

TEST(Solvability, OffersTheUndoBackToTheLastClearableBoard) {
    int checked = 0;
    for (std::uint32_t seed = 1; seed <= 30 && checked < 4; ++seed) {
        const bool gravity = seed % 2 == 0;
        Game game = Dealt(seed, gravity);
        if (!Clearable(game) || !PlayIntoALoss(game)) continue;
        ++checked;
        const int removals = game.historyCount;
        game.ClickCell(Cell{1, 1});  // a selection on the board changes nothing
        const Solvability answer = CheckSolvability(game);
        ASSERT_EQ(answer.verdict, SolvabilityVerdict::LostEarlier) << "seed " << seed;
        ASSERT_GE(answer.undoSteps, 1);
        ASSERT_LE(answer.undoSteps, removals);
        for (int n = 1; n < answer.undoSteps; ++n) {
            game.Undo();
            EXPECT_FALSE(Clearable(game)) << "seed " << seed << ": clearable already " << n << " undos back";
        }
        game.Undo();
        EXPECT_TRUE(Clearable(game)) << "seed " << seed;
        EXPECT_EQ(CheckSolvability(game).verdict, SolvabilityVerdict::Clearable);
    }
    EXPECT_EQ(checked, 4);
}

TEST(Solvability, DealThatNeverCouldBeCleared) {
    Game game = Dealt(125, false);  // an Easy deal without a way to clear it
    EXPECT_EQ(CheckSolvability(game).verdict, SolvabilityVerdict::DealUnclearable);
    ASSERT_EQ(game.ShowHint(), RepaintRequest::RepaintErase);
    Remove(game, Cell{game.hintFirstColumn, game.hintFirstRow}, Cell{game.hintSecondColumn, game.hintSecondRow});
    EXPECT_EQ(CheckSolvability(game).verdict, SolvabilityVerdict::DealUnclearable) << "after one removal";

    // With the history gone (as after the end of a game), nothing can be offered.
    game.historyCount = 0;
    EXPECT_EQ(CheckSolvability(game).verdict, SolvabilityVerdict::NothingToUndo);
}

TEST(Solvability, UndecidedWhenTheBudgetIsTooSmall) {
    const Game game = Dealt(1030, false, ID_OPTION_NORMAL);
    EXPECT_EQ(CheckSolvability(game, 1).verdict, SolvabilityVerdict::Undecided);
}

TEST(Solvability, OnlyClearableDealsSkipsTheOthers) {
    struct Case {
        std::uint32_t seed;
        bool gravity;
    };
    for (const Case c : {Case{125, false}, Case{206, true}, Case{1, false}}) {
        static int deals = 0;
        deals = 0;
        Game game;
        game.difficulty = ID_OPTION_EASY;
        game.gravityOn = c.gravity ? 1 : 0;
        game.dealStartedHook = [](Game&) { ++deals; };
        const std::uint32_t seed = DealClearable(game, c.seed);
        EXPECT_EQ(deals, 1) << "the board is dealt once";
        const Game expected = Dealt(seed, c.gravity);
        EXPECT_EQ(game.cells, expected.cells);
        EXPECT_TRUE(Clearable(game)) << "seed " << seed;
        if (Clearable(Dealt(c.seed, c.gravity))) {
            EXPECT_EQ(seed, c.seed);
        } else {
            EXPECT_GT(seed, c.seed);
        }
    }
}
