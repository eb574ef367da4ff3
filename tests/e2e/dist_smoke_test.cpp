// The program as it ships: the Pailoom.exe taken out of the release zip
// (the build points PAILOOM_E2E_EXE at it) starts, deals a board, shows its
// about box and quits, so what a player downloads is what was tested.
#include "tests/e2e/harness/pailoom_test.h"

namespace e2e {
namespace {

using DistSmokeTest = PailoomTest;

TEST_F(DistSmokeTest, TheShippedProgramDealsABoardAndQuits) {
    // Driving the build tree's program instead would prove nothing about the zip.
    ASSERT_EQ(E2ePaths::PailoomExe(), PAILOOM_DIST_EXE);
    ASSERT_NO_FATAL_FAILURE(StartPailoom(std::nullopt));
    EXPECT_EQ(first_.board.tiles, 144);
    EXPECT_TRUE(SeedOfDeal(first_.board, ID_OPTION_NORMAL, launchedAt_ - 1, shownAt_ + 1))
        << "the board is no deal of a second around the start:\n"
        << BoardText(first_.board.cells);
    EXPECT_TRUE(FrameIsComposed(first_, "shipped-first-frame"));

    ASSERT_TRUE(driver_->Menu("h", "a"));
    EXPECT_EQ(ReadBox("about Pailoom").Message(), "Pailoom ver0.20");
    ASSERT_TRUE(x_.Key("Return"));
    ASSERT_TRUE(driver_->WaitForBoxGone("about Pailoom", Patience));

    ASSERT_NO_FATAL_FAILURE(QuitByMenu());
    EXPECT_EQ(ScoreFileBytes(), DefaultScoreFileBytes()) << "the settings written at the end";
}

}  // namespace
}  // namespace e2e
