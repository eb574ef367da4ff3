// The menu: New game and Quit with their questions, the window size, the
// check marks the options menu shows (read inside the program), and the
// options that reach the score file at exit.
#include "tests/e2e/harness/board_facts.h"
#include "tests/e2e/harness/pailoom_test.h"
#include "tests/e2e/harness/poll.h"

namespace e2e {
namespace {

// Every item of the options menu that shows a check mark.
const std::vector<int> CheckableItems{ID_OPTION_GRAVITY,   ID_OPTION_EASY, ID_OPTION_NORMAL, ID_OPTION_SOUND_ON,
                                      ID_OPTION_SOUND_OFF, ID_OPTION_MINI, ID_OPTION_LARGE};

// Adds one shortcut to PailoomTest. The tests drive the running program by keys and menu choices
// and check what comes back: frames, menu marks, window places and the bytes of the score file.
class MenuTest : public PailoomTest {
protected:
    // A fatal assertion leaves only this helper, so each caller wraps the call in
    // ASSERT_NO_FATAL_FAILURE; without that a test would carry on after a failed start.
    void StartQuiet(std::uint32_t difficulty, std::uint32_t sizeMode = ID_OPTION_MINI) {
        ASSERT_NO_FATAL_FAILURE(StartPailoom(ScoreFileImage::Quiet(difficulty, sizeMode).Bytes()));
    }
};

TEST_F(MenuTest, TheOptionsMenuChecksTheOptionsOfTheFileAndFollowsEachChoice) {
    ASSERT_NO_FATAL_FAILURE(StartQuiet(ID_OPTION_EASY, ID_OPTION_LARGE));
    // The comparison depends on order, so the expected lists here and below keep the order of
    // CheckableItems. Gravity is missing because the quiet file leaves it off.
    EXPECT_EQ(ReadMenu().CheckedAmong(CheckableItems),
              (std::vector<int>{ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE}))
        << "the marks at the start";

    struct Step {
        const char* item;  // its access key in the options menu
        std::vector<int> checked;
    };
    // Each row is the whole set of marks after its item, built on the row before, so rows cannot
    // be moved or dropped alone. "g" toggles: the first adds Gravity, the second takes it away.
    // The other items swap within their group: "n" replaces Easy by Normal and leaves the
    // remaining marks.
    const Step steps[] = {
        {"g", {ID_OPTION_GRAVITY, ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE}},
        {"n", {ID_OPTION_GRAVITY, ID_OPTION_NORMAL, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE}},
        {"m", {ID_OPTION_GRAVITY, ID_OPTION_NORMAL, ID_OPTION_SOUND_OFF, ID_OPTION_MINI}},
        {"o", {ID_OPTION_GRAVITY, ID_OPTION_NORMAL, ID_OPTION_SOUND_ON, ID_OPTION_MINI}},
        {"g", {ID_OPTION_NORMAL, ID_OPTION_SOUND_ON, ID_OPTION_MINI}},
        {"e", {ID_OPTION_EASY, ID_OPTION_SOUND_ON, ID_OPTION_MINI}},
        {"f", {ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_MINI}},
        {"l", {ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE}},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(driver_->Menu("o", step.item)) << x_.DescribeWindows();
        EXPECT_EQ(WaitForChecks(CheckableItems, step.checked), step.checked) << "after the item " << step.item;
        // The item is a char pointer, so std::string is needed to compare text and not addresses.
        // Waiting for the new size keeps the next menu choice from arriving in the middle of the
        // switch.
        if (step.item == std::string("m") || step.item == std::string("l")) {
            ASSERT_TRUE(driver_->WaitForSize(step.item[0] == 'm' ? ID_OPTION_MINI : ID_OPTION_LARGE, Patience));
        }
    }
}

TEST_F(MenuTest, ChoosingTheCheckedOptionAgainKeepsTheBoardTheClockAndTheMarks) {
    ASSERT_NO_FATAL_FAILURE(StartQuiet(ID_OPTION_EASY));
    Screen now = first_;
    // A board no deal can give, and a clock a new deal would set back.
    ASSERT_NO_FATAL_FAILURE(RemoveJoinablePair(now, EasyColumns));
    const Board played = now.board.cells;
    const std::vector<int> checked{ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_MINI};
    struct Again {
        const char* item;
        const char* what;
    };
    const Again choices[] = {{"e", "Easy again"}, {"f", "Sound off again"}, {"m", "the mini window again"}};
    for (const Again& again : choices) {
        // Looked at afresh in each round, so the clock is compared with the moment just before
        // this choice, while played stays the same board through all three.
        Screen before = driver_->Look();
        ASSERT_TRUE(driver_->Menu("o", again.item)) << x_.DescribeWindows();
        ASSERT_NO_FATAL_FAILURE(ExpectGameGoesOn(before, played, again.what));
        EXPECT_EQ(driver_->Main()->sizeMode, ID_OPTION_MINI);
    }
    // Read after all three choices: an option that toggled off when chosen again would be missing
    // here.
    EXPECT_EQ(ReadMenu().CheckedAmong(CheckableItems), checked);
}

TEST_F(MenuTest, F10AndEnterOpenTheFileMenuOnNewGameAndEnterAsksForANewGame) {
    ASSERT_NO_FATAL_FAILURE(StartQuiet(ID_OPTION_EASY));
    // F10 takes the menu bar with its first menu; Enter opens it with its
    // first item chosen, and Enter again chooses that item.
    std::size_t popups = x_.UntitledWindows().size();
    ASSERT_TRUE(x_.Key("F10"));
    ASSERT_TRUE(x_.Key("Return"));
    // The opened menu is a window without a title, so it shows as one more than were counted
    // before F10. The next Enter has to wait for it, or it could arrive before there is an item to
    // choose.
    ASSERT_TRUE(PollUntil([&] { return x_.UntitledWindows().size() > popups; }, Patience))
        << "F10 and Enter opened no menu\n"
        << x_.DescribeWindows();
    ASSERT_TRUE(x_.Key("Return"));
    EXPECT_EQ(ReadBox("新しいゲーム").Message(), "新しいゲーム?");
    ASSERT_TRUE(x_.Key("n"));
    ASSERT_TRUE(driver_->WaitForBoxGone("新しいゲーム", Patience));
    ASSERT_NO_FATAL_FAILURE(ExpectGameGoesOn(first_, first_.board.cells, "No"));
}

TEST_F(MenuTest, NewGameAsksFirstAndDealsAFreshBoardOnYes) {
    ASSERT_NO_FATAL_FAILURE(StartQuiet(ID_OPTION_EASY));
    Screen now = first_;
    ASSERT_NO_FATAL_FAILURE(RemoveJoinablePair(now, EasyColumns));

    // No: the game goes on as it was.
    ASSERT_TRUE(driver_->Menu("f", "n"));
    EXPECT_EQ(ReadBox("新しいゲーム").Message(), "新しいゲーム?");
    ASSERT_TRUE(x_.Key("n"));
    ASSERT_TRUE(driver_->WaitForBoxGone("新しいゲーム", Patience));
    ASSERT_NO_FATAL_FAILURE(ExpectGameGoesOn(now, now.board.cells, "No"));

    // Yes: a full board dealt from the clock, counters back at 72 and 0.
    ASSERT_TRUE(driver_->Menu("f", "n"));
    EXPECT_EQ(ReadBox("新しいゲーム").Message(), "新しいゲーム?");
    // Taken before the answer, because the deal's seed is a clock second. With the question read
    // at second 1000 and the board seen at 1002, seeds 999 to 1003 are tried.
    std::time_t askedAt = std::time(nullptr);
    ASSERT_TRUE(x_.Key("Return"));
    bool met = false;
    // The old board has 70 tiles after the removed pair, so 72 tiles cannot be a frame of the old
    // game.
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
    // Window places are compared relative to the desktop's corner, so the expected numbers do not
    // depend on where the desktop itself lies.
    Point desktop = DesktopOrigin();
    EXPECT_EQ(large->window.x - desktop.x, 162);
    EXPECT_EQ(large->window.y - desktop.y, 99);
    bool met = false;
    // A Normal board has 144 tiles before and after the switch, so the count alone does not prove
    // a new deal; the clock and the seed are checked for that.
    Screen dealt = driver_->WaitForDealtBoard(144, Patience, &met);
    ASSERT_TRUE(met) << dealt.board.tiles << " tiles read in the large window";
    // The new deal's clock counts from the switch, never from the old game.
    EXPECT_LE(dealt.clock.value_or(9999), std::time(nullptr) - before + 1);
    EXPECT_TRUE(SeedOfDeal(dealt.board, ID_OPTION_NORMAL, before - 1, std::time(nullptr) + 1));
    EXPECT_TRUE(FrameIsComposed(dealt, "large"));

    ASSERT_TRUE(driver_->Menu("o", "m"));
    auto mini = driver_->WaitForSize(ID_OPTION_MINI, Patience);
    ASSERT_TRUE(mini) << x_.DescribeWindows();
    // This corner lies 105 further right and 167 further down than the large window's 162 and 99,
    // so a window that shrank without moving fails here.
    EXPECT_EQ(mini->window.x - desktop.x, 267);
    EXPECT_EQ(mini->window.y - desktop.y, 266);
    dealt = driver_->WaitForDealtBoard(144, Patience, &met);
    ASSERT_TRUE(met);
    EXPECT_TRUE(FrameIsComposed(dealt, "mini-again"));
}

TEST_F(MenuTest, QuitAsksAndTheOptionsChosenReachTheFileForTheNextStart) {
    ASSERT_NO_FATAL_FAILURE(StartPailoom(std::nullopt));
    // The bytes found after a start with no file given. The expected files below are these with
    // three fields changed, so a change anywhere else in the file fails too.
    const auto created = ScoreFileBytes();
    ASSERT_TRUE(created);

    bool met = false;
    ASSERT_TRUE(driver_->Menu("o", "e"));
    // A start without a file deals 144 tiles, so 72 can only come from the choice of Easy.
    driver_->WaitForDealtBoard(72, Patience, &met);
    ASSERT_TRUE(met) << "Easy dealt no Easy board";
    ASSERT_TRUE(driver_->Menu("o", "f"));
    ASSERT_TRUE(driver_->Menu("o", "l"));
    ASSERT_TRUE(driver_->WaitForSize(ID_OPTION_LARGE, Patience));
    // The change of size deals again, so the board to compare after the No is this one and not the
    // earlier Easy board.
    const Screen large = driver_->WaitForDealtBoard(72, Patience, &met);
    ASSERT_TRUE(met);
    // Each option reaches the file as it is chosen, not only at the end.
    ScoreFileImage chosen = *ScoreFileImage::Parse(*created);
    chosen.difficulty = ID_OPTION_EASY;
    chosen.sound = ID_OPTION_SOUND_OFF;
    chosen.sizeMode = ID_OPTION_LARGE;
    // The program writes the file in its own time, so it is read again on each try. A file that is
    // not there gives an empty optional, which equals no bytes and only prolongs the wait.
    EXPECT_TRUE(PollUntil([&] { return ScoreFileBytes() == chosen.Bytes(); }, Patience));

    ASSERT_TRUE(driver_->Menu("f", "q"));
    EXPECT_EQ(ReadBox("終了").Message(), "終了?");
    ASSERT_TRUE(x_.Key("n"));
    ASSERT_TRUE(driver_->WaitForBoxGone("終了", Patience));
    // A frame painted after the answer: the program lives on past it.
    ASSERT_NO_FATAL_FAILURE(ExpectGameGoesOn(driver_->Look(), large.board.cells, "No on Quit"));
    EXPECT_TRUE(wine_.Running()) << "No ended the program";
    ASSERT_NO_FATAL_FAILURE(QuitByMenu());

    auto saved = ScoreFileBytes();
    ASSERT_TRUE(saved);
    // Built again from the first file and not from the saved one, so the save at exit may add
    // nothing beyond the three options.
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
    // The tile count shows that Easy was read back as well, since the window's size and place say
    // nothing about the difficulty.
    EXPECT_EQ(first_.board.tiles, 72);
}

TEST_F(MenuTest, ClosingTheWindowAsksNothingAndStillSavesTheOptions) {
    ASSERT_NO_FATAL_FAILURE(StartQuiet(ID_OPTION_NORMAL));
    ASSERT_TRUE(driver_->Menu("o", "e"));
    bool met = false;
    driver_->WaitForDealtBoard(72, Patience, &met);
    ASSERT_TRUE(met);
    ASSERT_TRUE(x_.Key("F4", Modifier::Alt));
    // A question box would keep the program waiting for an answer, so this wait would run out. The
    // file is read only after the exit, when the last save is done.
    ASSERT_TRUE(wine_.WaitExit(Patience)) << "the program did not end on Alt+F4\n" << x_.DescribeWindows();
    auto saved = ScoreFileBytes();
    ASSERT_TRUE(saved);
    auto image = ScoreFileImage::Parse(*saved);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->difficulty, static_cast<std::uint32_t>(ID_OPTION_EASY));
    // Sound and size were not touched in this run, so they must still be those of the starting
    // file; only the difficulty went from Normal to Easy.
    EXPECT_EQ(image->sound, static_cast<std::uint32_t>(ID_OPTION_SOUND_OFF));
    EXPECT_EQ(image->sizeMode, static_cast<std::uint32_t>(ID_OPTION_MINI));
}

}  // namespace
}  // namespace e2e
