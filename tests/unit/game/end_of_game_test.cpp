// The end-of-game check both shells run after every paint: what it answers,
// and the flags it changes before a box can open.
#include <gtest/gtest.h>

#include "game/game.h"

namespace {

/* A board of `tiles` (0 or 2) side by side: one pair of a kind, or two kinds
   that never pair. */
Game WithTiles(std::int32_t tiles, bool joinable) {
    Game game;
    game.NewDealWithSeed(1);
    game.cells.fill(EmptyCell);
    game.tilesLeft = tiles;
    game.historyCount = 5;
    if (tiles > 0) {
        game.At(1, 1) = 0;
        game.At(2, 1) = joinable ? 0 : 1;
    }
    return game;
}

TEST(EndOfGame, EachBoardGivesItsStepAndFlags) {
    struct Case {
        const char* what;
        std::int32_t tiles;
        bool joinable;
        std::uint8_t gameOver;
        bool announcedBefore;
        EndOfGameStep step;
        bool announcedAfter;
        std::uint8_t gameOverAfter;
        std::int32_t historyAfter;
    };
    const Case cases[] = {
        {"cleared, first paint", 0, false, 0, false, EndOfGameStep::Cleared, true, 0, 0},
        {"cleared, later paints", 0, false, 0, true, EndOfGameStep::ClearedAgain, true, 0, 0},
        {"a pair can still go", 2, true, 0, true, EndOfGameStep::Playing, false, 0, 5},
        {"no pair can go", 2, false, 0, false, EndOfGameStep::Stuck, false, 1, 0},
        {"the dead end was announced", 2, false, 1, true, EndOfGameStep::Playing, true, 1, 5},
    };
    for (const Case& c : cases) {
        Game game = WithTiles(c.tiles, c.joinable);
        game.gameOver = c.gameOver;
        bool announced = c.announcedBefore;
        EXPECT_EQ(game.CheckEndOfGame(announced), c.step) << c.what;
        EXPECT_EQ(announced, c.announcedAfter) << c.what;
        EXPECT_EQ(game.gameOver, c.gameOverAfter) << c.what;
        EXPECT_EQ(game.historyCount, c.historyAfter) << c.what;
    }
}

TEST(EndOfGame, ADeadEndIsAnnouncedOnceAcrossPaints) {
    Game game = WithTiles(2, false);
    bool announced = false;
    EXPECT_EQ(game.CheckEndOfGame(announced), EndOfGameStep::Stuck);
    for (int paint = 0; paint < 3; ++paint) EXPECT_EQ(game.CheckEndOfGame(announced), EndOfGameStep::Playing);
}

}  // namespace
