// After a dead end: once the game-over box is closed the program offers to go
// back to the last board of the game the solver proves clearable, and Yes
// plays on from it.
#include "tests/e2e/harness/board_facts.h"
#include "tests/e2e/harness/pailoom_test.h"

namespace e2e {
namespace {

using DeadEndTest = PailoomTest;

TEST_F(DeadEndTest, YesAfterTheGameOverBoxGoesBackToTheLastClearableBoardAndPlayGoesOn) {
    wine_.DealFrom(7);
    ASSERT_NO_FATAL_FAILURE(StartPailoom(ScoreFileImage::Quiet(ID_OPTION_EASY).Bytes()));
    Screen now = first_;
    std::vector<Move> moves;
    ASSERT_NO_FATAL_FAILURE(DealUntilDeadEnd(now, 6, moves));
    const Board deal = now.board.cells;
    ASSERT_NO_FATAL_FAILURE(PlayMoves(now, moves, false));
    EXPECT_EQ(ReadBox(MainTitle).Message(), "ゲームオーバー");
    ASSERT_TRUE(x_.Key("Return"));
    ASSERT_TRUE(driver_->WaitForBoxGone(MainTitle, Patience));

    const std::string offer = ReadBox(questions_.solveCaption).Message();
    const std::string before = "もう解けません。解ける盤面まで";
    ASSERT_EQ(offer.rfind(before, 0), 0u) << offer;
    const int steps = std::stoi(offer.substr(before.size()));
    EXPECT_EQ(offer, before + std::to_string(steps) + "手戻しますか?");
    ASSERT_GE(steps, 1);
    ASSERT_LE(steps, static_cast<int>(moves.size()));
    Board expected = deal;
    for (std::size_t i = 0; i + steps < moves.size(); ++i) expected = AfterRemoval(expected, moves[i], false);
    EXPECT_TRUE(Solve(expected, false, 200000).found) << "the board offered cannot be cleared";

    ASSERT_TRUE(x_.Key("Return"));  // Yes, the default button
    ASSERT_TRUE(driver_->WaitForBoxGone(questions_.solveCaption, Patience));
    bool met = false;
    Screen back = driver_->WaitForScreen(
        [&](const Screen& s) { return s.covered.empty() && s.board.cells == expected; }, Patience, &met);
    ASSERT_TRUE(met) << BoardChanges(expected, back.board.cells);
    EXPECT_EQ(back.tilesLeft, CountTiles(expected));
    driver_->WaitForScreen([&](const Screen& s) { return s.clock > back.clock; }, Patience, &met);
    EXPECT_TRUE(met) << "the clock stands";
    ASSERT_NO_FATAL_FAILURE(RemoveJoinablePair(back, EasyColumns));
}

}  // namespace
}  // namespace e2e
