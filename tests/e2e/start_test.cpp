// Starting the program: the score file it creates, where its window opens,
// and the first frame it shows.
#include "tests/e2e/harness/pailoom_test.h"

namespace e2e {
namespace {

using StartTest = PailoomTest;

TEST_F(StartTest, AFreshStartWritesTheDefaultFileAndOpensTheMiniWindowCentred) {
    // StartPailoom runs its own fatal checks, and a failed ASSERT returns only from the function
    // it stands in. The wrapper stops the test here, before driver_->Main() and first_ are used
    // below.
    ASSERT_NO_FATAL_FAILURE(StartPailoom(std::nullopt));
    auto bytes = ScoreFileBytes();
    ASSERT_TRUE(bytes) << "no score file after the start";
    EXPECT_EQ(*bytes, DefaultScoreFileBytes()) << HexDump(*bytes);

    const MainWindow& main = *driver_->Main();
    auto desktop = x_.FindByTitle(DesktopTitle);
    ASSERT_EQ(desktop.size(), 1u);
    EXPECT_EQ(main.sizeMode, ID_OPTION_MINI);
    // The offsets count from the desktop window's own corner, so the expected numbers hold
    // wherever that window sits on the screen.
    EXPECT_EQ(main.window.x - desktop[0].x, 267);
    EXPECT_EQ(main.window.y - desktop[0].y, 266);
    // The default difficulty is Normal: the whole field is dealt.
    EXPECT_EQ(first_.board.tiles, 144);
    EXPECT_EQ(first_.board.highlighted, 0);
}

TEST_F(StartTest, TheFirstFrameIsTheComposedFrameOfABoardDealtFromTheClock) {
    ASSERT_NO_FATAL_FAILURE(StartPailoom(std::nullopt));
    // The board must match a deal seeded with some second from one before the launch to one after
    // the first frame was seen. The exact second of the deal is not known.
    EXPECT_TRUE(SeedOfDeal(first_.board, ID_OPTION_NORMAL, launchedAt_ - 1, shownAt_ + 1))
        << "the board is no deal of a second around the start:\n"
        << BoardText(first_.board.cells);
    EXPECT_TRUE(FrameIsComposed(first_, "first-frame"));
}

TEST_F(StartTest, SavedOptionsComeBackLargeWindowAndEasyBoard) {
    ScoreFileImage file;
    file.difficulty = ID_OPTION_EASY;
    file.sound = ID_OPTION_SOUND_OFF;
    file.sizeMode = ID_OPTION_LARGE;
    ASSERT_NO_FATAL_FAILURE(StartPailoom(file.Bytes()));
    const MainWindow& main = *driver_->Main();
    auto desktop = x_.FindByTitle(DesktopTitle);
    ASSERT_EQ(desktop.size(), 1u);
    EXPECT_EQ(main.sizeMode, ID_OPTION_LARGE);
    // A centred window leaves equal margins: 700 x 570 on a 1024 x 768 desktop gives (1024 - 700)
    // / 2 = 162 and (768 - 570) / 2 = 99.
    EXPECT_EQ(main.window.x - desktop[0].x, 162);
    EXPECT_EQ(main.window.y - desktop[0].y, 99);
    EXPECT_EQ(first_.board.tiles, 72);
    EXPECT_TRUE(SeedOfDeal(first_.board, ID_OPTION_EASY, launchedAt_ - 1, shownAt_ + 1))
        << BoardText(first_.board.cells, EasyColumns);
    EXPECT_TRUE(FrameIsComposed(first_, "large-easy"));
    // Loading the options does not rewrite the file.
    EXPECT_EQ(ScoreFileBytes(), file.Bytes());
}

}  // namespace
}  // namespace e2e
