// The menu: New game and Quit with their questions, the window size, and the
// options that reach the score file at exit.
#include "tests/e2e/harness/board_facts.h"
#include "tests/e2e/harness/pailoom_test.h"

namespace e2e {
namespace {

class MenuTest : public PailoomTest {
protected:
    void StartQuiet(std::uint32_t difficulty, std::uint32_t sizeMode = ID_OPTION_MINI) {
        ASSERT_NO_FATAL_FAILURE(StartPailoom(ScoreFileImage::Quiet(difficulty, sizeMode).Bytes()));
    }
};

TEST_F(MenuTest, NewGameAsksFirstAndDealsAFreshBoardOnYes) {
    ASSERT_NO_FATAL_FAILURE(StartQuiet(ID_OPTION_EASY));
    Screen now = first_;
    ASSERT_NO_FATAL_FAILURE(RemoveJoinablePair(now, EasyColumns));

    // No: the game goes on as it was.
    ASSERT_TRUE(driver_->Menu("f", "n"));
    EXPECT_EQ(ReadBox("新しいゲーム").Message(), "新しいゲーム?");
    ASSERT_TRUE(x_.Key("n"));
    ASSERT_TRUE(driver_->WaitForBoxGone("新しいゲーム", Patience));
    bool met = false;
    Screen kept = driver_->WaitForScreen([&](const Screen& s) { return s.clock > now.clock; }, Patience, &met);
    ASSERT_TRUE(met) << "the clock stopped after No";
    EXPECT_EQ(kept.board.cells, now.board.cells) << BoardChanges(now.board.cells, kept.board.cells);

    // Yes: a full board dealt from the clock, counters back at 72 and 0.
    ASSERT_TRUE(driver_->Menu("f", "n"));
    EXPECT_EQ(ReadBox("新しいゲーム").Message(), "新しいゲーム?");
    std::time_t askedAt = std::time(nullptr);
    ASSERT_TRUE(x_.Key("Return"));
    Screen dealt = driver_->WaitForScreen(
        [&](const Screen& s) { return s.board.tiles == 72 && s.tilesLeft == 72 && s.clock == 0; }, Patience, &met);
    ASSERT_TRUE(met) << "no new board with the clock at 0";
    EXPECT_TRUE(SeedOfDeal(dealt.board, ID_OPTION_EASY, askedAt - 1, std::time(nullptr) + 1))
        << BoardText(dealt.board.cells, EasyColumns);
    EXPECT_TRUE(FrameIsComposed(dealt, "new-game"));
}

TEST_F(MenuTest, LargeRecentresTheWindowAndDealsAndMiniComesBack) {
    ASSERT_NO_FATAL_FAILURE(StartQuiet(ID_OPTION_NORMAL));
    std::time_t before = std::time(nullptr);
    ASSERT_TRUE(driver_->Menu("o", "l"));
    auto large = driver_->WaitForSize(ID_OPTION_LARGE, Patience);
    ASSERT_TRUE(large) << x_.DescribeWindows();
    Point desktop = DesktopOrigin();
    EXPECT_EQ(large->window.x - desktop.x, 162);
    EXPECT_EQ(large->window.y - desktop.y, 99);
    bool met = false;
    Screen dealt = driver_->WaitForDealtBoard(144, Patience, &met);
    ASSERT_TRUE(met) << dealt.board.tiles << " tiles read in the large window";
    // The new deal's clock counts from the switch, never from the old game.
    EXPECT_LE(dealt.clock.value_or(9999), std::time(nullptr) - before + 1);
    EXPECT_TRUE(SeedOfDeal(dealt.board, ID_OPTION_NORMAL, before - 1, std::time(nullptr) + 1));
    EXPECT_TRUE(FrameIsComposed(dealt, "large"));

    ASSERT_TRUE(driver_->Menu("o", "m"));
    auto mini = driver_->WaitForSize(ID_OPTION_MINI, Patience);
    ASSERT_TRUE(mini) << x_.DescribeWindows();
    EXPECT_EQ(mini->window.x - desktop.x, 267);
    EXPECT_EQ(mini->window.y - desktop.y, 266);
    dealt = driver_->WaitForDealtBoard(144, Patience, &met);
    ASSERT_TRUE(met);
    EXPECT_TRUE(FrameIsComposed(dealt, "mini-again"));
}

TEST_F(MenuTest, QuitAsksAndTheOptionsChosenReachTheFileForTheNextStart) {
    ASSERT_NO_FATAL_FAILURE(StartPailoom(std::nullopt));
    const auto created = ScoreFileBytes();
    ASSERT_TRUE(created);

    bool met = false;
    ASSERT_TRUE(driver_->Menu("o", "e"));
    driver_->WaitForDealtBoard(72, Patience, &met);
    ASSERT_TRUE(met) << "Easy dealt no Easy board";
    ASSERT_TRUE(driver_->Menu("o", "f"));
    ASSERT_TRUE(driver_->Menu("o", "l"));
    ASSERT_TRUE(driver_->WaitForSize(ID_OPTION_LARGE, Patience));
    driver_->WaitForDealtBoard(72, Patience, &met);
    ASSERT_TRUE(met);
    // Options live in memory until the program ends.
    EXPECT_EQ(ScoreFileBytes(), created);

    ASSERT_TRUE(driver_->Menu("f", "q"));
    EXPECT_EQ(ReadBox("終了").Message(), "終了?");
    ASSERT_TRUE(x_.Key("n"));
    ASSERT_TRUE(driver_->WaitForBoxGone("終了", Patience));
    EXPECT_FALSE(wine_.WaitExit(Millis(1500))) << "No ended the program";
    ASSERT_NO_FATAL_FAILURE(QuitByMenu());

    auto saved = ScoreFileBytes();
    ASSERT_TRUE(saved);
    ScoreFileImage expected = *ScoreFileImage::Parse(*created);
    expected.difficulty = ID_OPTION_EASY;
    expected.sound = ID_OPTION_SOUND_OFF;
    expected.sizeMode = ID_OPTION_LARGE;
    EXPECT_EQ(*saved, expected.Bytes()) << HexDump(*saved);

    ASSERT_NO_FATAL_FAILURE(StartPailoom(*saved));
    EXPECT_EQ(driver_->Main()->sizeMode, ID_OPTION_LARGE);
    Point desktop = DesktopOrigin();
    EXPECT_EQ(driver_->Main()->window.x - desktop.x, 162);
    EXPECT_EQ(driver_->Main()->window.y - desktop.y, 99);
    EXPECT_EQ(first_.board.tiles, 72);
}

TEST_F(MenuTest, ClosingTheWindowAsksNothingAndStillSavesTheOptions) {
    ASSERT_NO_FATAL_FAILURE(StartQuiet(ID_OPTION_NORMAL));
    ASSERT_TRUE(driver_->Menu("o", "e"));
    bool met = false;
    driver_->WaitForDealtBoard(72, Patience, &met);
    ASSERT_TRUE(met);
    ASSERT_TRUE(x_.Key("F4", Modifier::Alt));
    ASSERT_TRUE(wine_.WaitExit(Patience)) << "the program did not end on Alt+F4\n" << x_.DescribeWindows();
    auto saved = ScoreFileBytes();
    ASSERT_TRUE(saved);
    auto image = ScoreFileImage::Parse(*saved);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->difficulty, static_cast<std::uint32_t>(ID_OPTION_EASY));
    EXPECT_EQ(image->sound, static_cast<std::uint32_t>(ID_OPTION_SOUND_OFF));
    EXPECT_EQ(image->sizeMode, static_cast<std::uint32_t>(ID_OPTION_MINI));
}

}  // namespace
}  // namespace e2e
