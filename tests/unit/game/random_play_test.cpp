#include <string>

#include <gtest/gtest.h>

#include "game/game.h"
#include "tests/unit/game/random_play.h"

// Random clicks, undos, hints, deals and gravity switches; the record's
// invariants and each operation's own effect are checked after every step.
TEST(RandomPlay, InvariantsHoldAfterEveryStep) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        Game game;
        RandomPlay play(seed);
        game.NewDealWithSeed(seed);
        for (int step = 0; step < 5000; ++step) {
            const std::string fault = play.Step(game);
            ASSERT_EQ(fault, "") << "seed " << seed << ", step " << step;
        }
        // Play that never removed or took back a pair would have checked little.
        EXPECT_GT(play.Tally().removals, 0) << "seed " << seed;
        EXPECT_GT(play.Tally().undos, 0) << "seed " << seed;
    }
}

// The checker itself must notice a broken record, or the test above proves nothing.
TEST(RandomPlay, CheckerNoticesBrokenRecords) {
    Game dealt;
    dealt.NewDealWithSeed(8);
    ASSERT_EQ(CheckInvariants(dealt), "");

    auto broken = [&](void (*breakIt)(Game&)) {
        Game game = dealt;
        breakIt(game);
        return CheckInvariants(game);
    };
    EXPECT_NE(broken([](Game& g) { g.At(0, 4) = 3; }), "");
    EXPECT_NE(broken([](Game& g) {
                  g.At(1, 1) = EmptyCell;
                  g.tilesLeft -= 1;
              }),
              "");
    EXPECT_NE(broken([](Game& g) { g.tilesLeft += 2; }), "");
    EXPECT_NE(broken([](Game& g) { g.At(2, 2) += HighlightOffset; }), "");
    EXPECT_NE(broken([](Game& g) {
                  g.selectionActive = 1;
                  g.selectedColumn = 1;
                  g.selectedRow = 1;
              }),
              "");
    EXPECT_NE(broken([](Game& g) {
                  g.At(1, 1) += HighlightOffset;
                  g.At(1, 2) += HighlightOffset;
                  g.selectionActive = 1;
                  g.selectedColumn = 1;
                  g.selectedRow = 1;
              }),
              "");
    EXPECT_NE(broken([](Game& g) { g.historyCount = 73; }), "");
    EXPECT_NE(broken([](Game& g) {
                  g.historyCount = 1;
                  g.history[0] = g.cells;
                  g.history[0][CellIndex(3, 3)] += HighlightOffset;
              }),
              "");
    EXPECT_NE(broken([](Game& g) { g.At(1, 1) = 80; }), "");

    Game easy;
    easy.difficulty = ID_OPTION_EASY;
    easy.NewDealWithSeed(8);
    ASSERT_EQ(CheckInvariants(easy), "");
    easy.At(12, 4) = easy.At(1, 1);
    easy.At(1, 1) = EmptyCell;
    EXPECT_NE(CheckInvariants(easy), "");
}
