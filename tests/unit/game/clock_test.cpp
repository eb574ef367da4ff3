/*
 * Steps the game clock by hand with AdvanceClock and checks that it counts by one, stops at
 * ClockLimit, and leaves the rest of the game alone.
 */
#include <gtest/gtest.h>

#include "game/game.h"

TEST(Clock, CountsOneASecondUpToItsCeilingAndThenStands) {
    Game game;
    game.NewDealWithSeed(3);
    ASSERT_EQ(game.elapsedSeconds, 0);
    EXPECT_TRUE(game.AdvanceClock());
    EXPECT_EQ(game.elapsedSeconds, 1);

    // Starting one below the limit makes the next tick land on 9999, which ties ClockLimit to that
    // number.
    game.elapsedSeconds = ClockLimit - 1;
    EXPECT_TRUE(game.AdvanceClock());
    EXPECT_EQ(game.elapsedSeconds, 9999);
    for (int tick = 0; tick < 3; ++tick) {
        EXPECT_FALSE(game.AdvanceClock()) << "a tick at the ceiling must ask for no repaint";
        EXPECT_EQ(game.elapsedSeconds, 9999);
    }
}

TEST(Clock, TicksChangeNothingButTheSeconds) {
    Game game;
    game.NewDealWithSeed(5);
    const Game before = game;
    game.AdvanceClock();
    EXPECT_EQ(game.cells, before.cells);
    EXPECT_EQ(game.tilesLeft, before.tilesLeft);
    EXPECT_EQ(game.clockRunning, before.clockRunning);
    EXPECT_EQ(game.elapsedSeconds, before.elapsedSeconds + 1);
}
