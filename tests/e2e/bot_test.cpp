// Whole games played by the bot: a cleared board with a record and the name
// dialog, a clear without a record, and a board played into a dead end.
#include <cstdio>

#include "tests/e2e/harness/board_facts.h"
#include "tests/e2e/harness/pailoom_test.h"

namespace e2e {
namespace {

// Each test writes a score file, starts the program on it and lets the bot play a solved list of
// moves, then compares the boxes, the screen and the file's bytes. The helpers assert too, and a
// fatal failure leaves only the helper, so calls to them are wrapped in ASSERT_NO_FATAL_FAILURE to
// stop the test as well.
class BotTest : public PailoomTest {
protected:
    // Rows 0 to 2 are the Easy entries and 3 to 5 the Normal ones, best time first. The Easy times
    // are high enough for the bot's clear to take first place, and every name differs, so a row
    // that moved wrongly shows.
    static ScoreFileImage QuietEasyFile() {
        ScoreFileImage file;
        file.difficulty = ID_OPTION_EASY;
        file.sound = ID_OPTION_SOUND_OFF;
        file.rows = {ScoreRow::Of(5000, "first"), ScoreRow::Of(6000, "second"), ScoreRow::Of(7000, "third"),
                     ScoreRow::Of(11, "n-one"),   ScoreRow::Of(22, "n-two"),    ScoreRow::Of(33, "n-three")};
        return file;
    }

    /* Clears the board shown now; the clock on the last frame is the time. */
    void ClearBoard(Screen& now, bool gravity = false) {
        std::vector<Move> moves;
        // May deal again, so the board in `now` afterwards need not be the one passed in; `moves`
        // belongs to the new one.
        ASSERT_NO_FATAL_FAILURE(DealUntilSolvable(now, gravity, 6, moves));
        ASSERT_NO_FATAL_FAILURE(PlayMoves(now, moves, gravity));
        ASSERT_EQ(now.board.tiles, 0);
        // Callers read *now.clock, so a last frame without a readable clock has to fail here.
        ASSERT_TRUE(now.clock);
    }
};

TEST_F(BotTest, ARecordClearAsksForTheNameStoresItCutToNineBytesAndShowsTheTable) {
    ScoreFileImage file = QuietEasyFile();
    ASSERT_NO_FATAL_FAILURE(StartPailoom(file.Bytes()));
    Screen now = first_;
    ASSERT_NO_FATAL_FAILURE(ClearBoard(now));
    const std::uint32_t seconds = static_cast<std::uint32_t>(*now.clock);

    // The file's best Easy time is 5000, so the clear is a record and the name is asked for.
    ASSERT_TRUE(driver_->WaitForBox("High Score", Patience)) << x_.DescribeWindows();
    EXPECT_EQ(ReadBox("High Score").TextsOf("Static"), std::vector<std::string>{"名前を入力してください"});
    // Twelve letters typed; nine, up to "i", are to be kept in both the table and the file.
    ASSERT_TRUE(x_.Type("abcdefghijkl"));
    ASSERT_TRUE(x_.Key("Return"));
    char first[64];
    // The time is padded to four places: 87 seconds would read "  87".
    std::snprintf(first, sizeof first, " Easy 1: %4u : abcdefghi\n", seconds);
    EXPECT_EQ(ReadBox("ハイスコア").Message(),
              std::string(first) + " Easy 2: 5000 : first\n Easy 3: 6000 : second\n" +
                  " Normal 1:   11 : n-one\n Normal 2:   22 : n-two\n Normal 3:   33 : n-three\n");
    EXPECT_TRUE(driver_->WaitForBoxGone("High Score", Patience));
    ASSERT_TRUE(x_.Key("Return"));
    ASSERT_TRUE(driver_->WaitForBoxGone("ハイスコア", Patience));

    ScoreFileImage expected = file;
    // The new record pushes 5000 to second and 6000 to third, and 7000 drops out. The rows are
    // copied from `file`, not from `expected`, so none is overwritten before it is read.
    expected.rows[2] = file.rows[1];
    expected.rows[1] = file.rows[0];
    expected.rows[0] = ScoreRow::Of(seconds, "abcdefghi");
    auto bytes = ScoreFileBytes();
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, expected.Bytes()) << "time " << seconds << "\n" << HexDump(*bytes);

    // The clock stopped with the clear.
    Screen later = driver_->WaitForScreen([&](const Screen& s) { return s.clock != now.clock; }, Millis(1500));
    // A running clock would have moved at least once in the 1500 ms waited.
    EXPECT_EQ(later.clock, now.clock);
}

TEST_F(BotTest, ANormalRecordInTheLargeWindowMovesOnlyTheNormalEntriesAndKeepsTheFilesOptions) {
    ScoreFileImage file = QuietEasyFile();
    // Normal and large differ from the quiet Easy file, so options lost in a write-back would
    // change the bytes compared below.
    file.difficulty = ID_OPTION_NORMAL;
    file.sizeMode = ID_OPTION_LARGE;
    // The times 1 and 5000 enclose the bot's clear, which must then land in second place.
    file.rows[3] = ScoreRow::Of(1, "fast");
    file.rows[4] = ScoreRow::Of(5000, "middle");
    file.rows[5] = ScoreRow::Of(6000, "slow");
    ASSERT_NO_FATAL_FAILURE(StartPailoom(file.Bytes()));
    ASSERT_EQ(driver_->Main()->sizeMode, ID_OPTION_LARGE);
    ASSERT_EQ(first_.board.tiles, 144);
    // Sound on now: the check must write back the options it read.
    // (A deal in the same calendar second would repeat the board.)
    PollUntil([&] { return std::time(nullptr) > shownAt_; }, Millis(2000), Millis(50));
    ASSERT_TRUE(driver_->Menu("o", "o"));
    bool met = false;
    // Tiles and clock alone could still be the first deal's, so the cells must differ too before
    // the new deal counts as shown.
    Screen now = driver_->WaitForScreen(
        [&](const Screen& s) { return s.board.tiles == 144 && s.clock == 0 && s.board.cells != first_.board.cells; },
        Patience, &met);
    ASSERT_TRUE(met) << "switching sound on dealt no new board";
    ASSERT_NO_FATAL_FAILURE(ClearBoard(now));
    const std::uint32_t seconds = static_cast<std::uint32_t>(*now.clock);
    ASSERT_TRUE(driver_->WaitForBox("High Score", Patience)) << x_.DescribeWindows();
    EXPECT_EQ(ReadBox("High Score").TextsOf("Static"), std::vector<std::string>{"名前を入力してください"});
    ASSERT_TRUE(x_.Type("Normal9"));
    ASSERT_TRUE(x_.Key("Return"));
    char second[64];
    // The menu item order of the table follows the rows: row 4 of the file is the line Normal 2.
    std::snprintf(second, sizeof second, " Normal 2: %4u : Normal9\n", seconds);
    EXPECT_EQ(ReadBox("ハイスコア").Message(),
              " Easy 1: 5000 : first\n Easy 2: 6000 : second\n Easy 3: 7000 : third\n"
              " Normal 1:    1 : fast\n" +
                  std::string(second) + " Normal 3: 5000 : middle\n");
    ASSERT_TRUE(x_.Key("Return"));
    ASSERT_TRUE(driver_->WaitForBoxGone("ハイスコア", Patience));

    // The sound went into the file when it was switched, so the options the
    // check read and wrote back hold it.
    ScoreFileImage expected = file;
    // Row 3 stays, the clear takes row 4, the old row 4 moves to row 5 and "slow" drops out. The
    // Easy rows must not move at all.
    expected.rows[4] = ScoreRow::Of(seconds, "Normal9");
    expected.rows[5] = file.rows[4];
    expected.sound = ID_OPTION_SOUND_ON;
    EXPECT_EQ(ScoreFileBytes(), expected.Bytes());

    ASSERT_NO_FATAL_FAILURE(QuitByMenu());
    // Compared again after quitting, since leaving the program must not undo the record or the
    // options.
    EXPECT_EQ(ScoreFileBytes(), expected.Bytes());
}

TEST_F(BotTest, AClearNoBetterThanTheThirdIsCongratulatedAndLeavesTheFileAsItWas) {
    ScoreFileImage file = QuietEasyFile();
    // No clear can take less than 0 seconds, so none of the three entries can be beaten.
    file.rows[0] = ScoreRow::Of(0, "zero");
    file.rows[1] = ScoreRow::Of(0, "zero");
    file.rows[2] = ScoreRow::Of(0, "zero");
    ASSERT_NO_FATAL_FAILURE(StartPailoom(file.Bytes()));
    Screen now = first_;
    ASSERT_NO_FATAL_FAILURE(ClearBoard(now));
    EXPECT_EQ(ReadBox("クリア").Message(), "おめでとうございます!");
    // The congratulation takes the place of the name dialog; both must not appear.
    EXPECT_TRUE(x_.FindByTitle("High Score").empty());
    ASSERT_TRUE(x_.Key("Return"));
    ASSERT_TRUE(driver_->WaitForBoxGone("クリア", Patience));
    EXPECT_EQ(ScoreFileBytes(), file.Bytes());
}

TEST_F(BotTest, ATopBitTimeIsBeatenByAnyClearAndCancelStoresAnEmptyName) {
    ScoreFileImage file = QuietEasyFile();
    file.rows[0] = ScoreRow::Of(0, "zero");
    file.rows[1] = ScoreRow::Of(0, "zero");
    // Taken as a signed number this time would be negative and beat every clear. Taken as unsigned
    // it is 2147483648, which any clear beats. The zeros above it cannot be beaten, so only the
    // third row can change.
    file.rows[2] = ScoreRow::Of(0x80000000u, "top-bit");
    ASSERT_NO_FATAL_FAILURE(StartPailoom(file.Bytes()));
    Screen now = first_;
    ASSERT_NO_FATAL_FAILURE(ClearBoard(now));
    const std::uint32_t seconds = static_cast<std::uint32_t>(*now.clock);
    ASSERT_TRUE(driver_->WaitForBox("High Score", Patience)) << "the top-bit time was not beaten\n"
                                                             << x_.DescribeWindows();
    EXPECT_EQ(ReadBox("High Score").TextsOf("Static"), std::vector<std::string>{"名前を入力してください"});
    // Escape closes the dialog without a name, but the time is still stored.
    ASSERT_TRUE(x_.Key("Escape"));
    char third[64];
    // With an empty name the line ends right after the separator, with its space kept.
    std::snprintf(third, sizeof third, " Easy 3: %4u : \n", seconds);
    EXPECT_EQ(ReadBox("ハイスコア").Message(), " Easy 1:    0 : zero\n Easy 2:    0 : zero\n" + std::string(third) +
                                                   " Normal 1:   11 : n-one\n Normal 2:   22 : n-two\n"
                                                   " Normal 3:   33 : n-three\n");
    ASSERT_TRUE(x_.Key("Return"));
    ASSERT_TRUE(driver_->WaitForBoxGone("ハイスコア", Patience));
    ScoreFileImage expected = file;
    expected.rows[2] = ScoreRow::Of(seconds, "");
    EXPECT_EQ(ScoreFileBytes(), expected.Bytes());
}

TEST_F(BotTest, AGravityDealIsNotArmedForTheRecordCheckAndNewGameArmsItAgain) {
    ScoreFileImage file = QuietEasyFile();
    file.rows[0] = file.rows[1] = file.rows[2] = ScoreRow::Of(0, "zero");  // every clear is congratulated
    ASSERT_NO_FATAL_FAILURE(StartPailoom(file.Bytes()));
    Screen now = first_;
    // This clear uses up the check armed at the start, so a box after the gravity deal could only
    // come from that deal.
    ASSERT_NO_FATAL_FAILURE(ClearBoard(now));
    EXPECT_EQ(ReadBox("クリア").Message(), "おめでとうございます!");
    ASSERT_TRUE(x_.Key("Return"));
    ASSERT_TRUE(driver_->WaitForBoxGone("クリア", Patience));

    // Gravity and the window size deal without arming the check.
    ASSERT_TRUE(driver_->Menu("o", "g"));
    bool met = false;
    now = driver_->WaitForDealtBoard(72, Patience, &met);
    ASSERT_TRUE(met);
    // Solved with gravity, because moves found on a board where tiles stay put need not fit one
    // where they fall.
    SearchResult solution = Solve(now.board.cells, true, 30000);
    // Redeals go through the window size, not New game, which would arm the check and spoil the
    // test. With the first deal, up to seven boards are searched.
    for (int deal = 0; deal < 6 && !solution.found; ++deal) {
        // Deals within one calendar second are the same board, so each new try waits for the next
        // second.
        std::time_t second = std::time(nullptr);
        PollUntil([&] { return std::time(nullptr) != second; }, Millis(2000), Millis(50));
        // Picks whichever of the two sizes is not in use, so that every round really changes the
        // size.
        std::int32_t other = driver_->Main()->sizeMode == ID_OPTION_MINI ? ID_OPTION_LARGE : ID_OPTION_MINI;
        ASSERT_TRUE(driver_->Menu("o", other == ID_OPTION_MINI ? "m" : "l"));
        ASSERT_TRUE(driver_->WaitForSize(other, Patience));
        now = driver_->WaitForDealtBoard(72, Patience, &met);
        ASSERT_TRUE(met);
        solution = Solve(now.board.cells, true, 30000);
    }
    ASSERT_TRUE(solution.found) << "no deal could be cleared with gravity";
    ASSERT_NO_FATAL_FAILURE(PlayMoves(now, solution.moves, true));
    // That no box comes can only be shown by waiting, so a passing run spends the full two seconds
    // here.
    EXPECT_FALSE(driver_->WaitForBox("クリア", Millis(2000))) << "a deal by the gravity switch ran the record check";
    EXPECT_TRUE(x_.FindByTitle("High Score").empty());

    // New game arms it again.
    ASSERT_NO_FATAL_FAILURE(NewGameByMenu(now, 72));
    // Gravity is still on from the switch above; New game does not turn it off, so the board is
    // solved and played with it.
    ASSERT_NO_FATAL_FAILURE(ClearBoard(now, true));
    ASSERT_TRUE(driver_->WaitForBox("クリア", Patience)) << "New game did not arm the record check";
    EXPECT_EQ(ReadBox("クリア").Message(), "おめでとうございます!");
    EXPECT_EQ(ScoreFileBytes(), file.Bytes());
}

TEST_F(BotTest, ADifficultyChangeArmsTheRecordCheckAgainForTheNextClear) {
    ScoreFileImage file = QuietEasyFile();  // any clear is an Easy record
    ASSERT_NO_FATAL_FAILURE(StartPailoom(file.Bytes()));
    Screen now = first_;
    ASSERT_NO_FATAL_FAILURE(ClearBoard(now));
    // This first record leaves the Easy times at the clear's own, 5000 and 6000, so the second
    // clear only has to beat 6000 to be asked for a name again.
    ASSERT_TRUE(driver_->WaitForBox("High Score", Patience)) << x_.DescribeWindows();
    ASSERT_TRUE(x_.Key("Return"));
    ASSERT_TRUE(driver_->WaitForBox("ハイスコア", Patience)) << x_.DescribeWindows();
    ASSERT_TRUE(x_.Key("Return"));
    ASSERT_TRUE(driver_->WaitForBoxGone("ハイスコア", Patience));

    // Normal and back to Easy, until a deal the bot can clear: only
    // difficulty changes deal, never New game, which arms the check itself.
    SearchResult solution;
    for (int deal = 0; deal < 6 && !solution.found; ++deal) {
        // Without a new second, Easy would deal the board that was just found unsolved.
        std::time_t second = std::time(nullptr);
        PollUntil([&] { return std::time(nullptr) != second; }, Millis(2000), Millis(50));
        bool met = false;
        ASSERT_TRUE(driver_->Menu("o", "n"));
        // Only `met` matters here. Seeing the 144 tiles makes sure the switch to Normal was done
        // before Easy is asked for; otherwise Easy might be no change and deal nothing.
        driver_->WaitForDealtBoard(144, Patience, &met);
        ASSERT_TRUE(met) << "Normal dealt no Normal board";
        ASSERT_TRUE(driver_->Menu("o", "e"));
        now = driver_->WaitForDealtBoard(72, Patience, &met);
        ASSERT_TRUE(met) << "Easy dealt no Easy board";
        solution = Solve(now.board.cells, false, 30000);
    }
    ASSERT_TRUE(solution.found) << "no Easy deal could be cleared";
    ASSERT_NO_FATAL_FAILURE(PlayMoves(now, solution.moves, false));
    // The first clear used up the check and no New game came between, so this dialog shows that
    // the difficulty change armed it.
    ASSERT_TRUE(driver_->WaitForBox("High Score", Patience))
        << "the second record after a difficulty change asked no name\n"
        << x_.DescribeWindows();
    ASSERT_TRUE(x_.Key("Return"));
    ASSERT_TRUE(driver_->WaitForBox("ハイスコア", Patience)) << x_.DescribeWindows();
    ASSERT_TRUE(x_.Key("Return"));
    ASSERT_TRUE(driver_->WaitForBoxGone("ハイスコア", Patience));
}

TEST_F(BotTest, ABoardPlayedIntoADeadEndIsGameOverOnceAndRefusesPlay) {
    ASSERT_NO_FATAL_FAILURE(StartPailoom(QuietEasyFile().Bytes()));
    Screen now = first_;
    std::vector<Move> dead;
    // Fills `dead` with moves that end with tiles left and no pair to join.
    ASSERT_NO_FATAL_FAILURE(DealUntilDeadEnd(now, 6, dead));
    ASSERT_NO_FATAL_FAILURE(PlayMoves(now, dead, false));

    auto box = driver_->WaitForBox(MainTitle, Patience);
    ASSERT_TRUE(box) << "no game-over box\n" << x_.DescribeWindows();
    // The box bears the same title as the main window, so its smaller width shows that the box was
    // found and not the window.
    EXPECT_LT(box->width, driver_->Main()->window.width);
    EXPECT_EQ(ReadBox(MainTitle).Message(), "ゲームオーバー");
    ASSERT_TRUE(x_.Key("Return"));
    ASSERT_TRUE(driver_->WaitForBoxGone(MainTitle, Patience));
    // After the game-over box the program offers to go back to a clearable board. Accepting would
    // undo removals and end the stuck state tested below.
    ASSERT_NO_FATAL_FAILURE(DeclineTheWayBack());
    EXPECT_FALSE(driver_->WaitForBox(MainTitle, Millis(1500))) << "the end was announced twice";
    const Board stuck = played_;  // the screen was read with the box partly over it
    bool met = false;
    // Waits until nothing covers the board, so that the cells compared from here on are all really
    // seen.
    now = driver_->WaitForScreen([&](const Screen& s) { return s.covered.empty() && s.ShowsBoard(stuck); }, Patience,
                                 &met);
    ASSERT_TRUE(met) << BoardChanges(stuck, now.board.cells);

    // Clicks, undo and hint change nothing now, and the clock stays.
    Cell tile{0, 0};
    // Finds the first tile, column by column. Cells count from 1, so column 0 means none yet: the
    // break leaves only the row loop, and the test on tile.column then ends the outer one.
    for (int c = 1; c <= EasyColumns && tile.column == 0; ++c)
        for (int r = 1; r <= PlayfieldRows; ++r)
            if (now.board.cells[CellIndex(c, r)] != EmptyCell) {
                tile = {c, r};
                break;
            }
    driver_->ClickCell(tile.column, tile.row);
    ASSERT_TRUE(driver_->Menu("f", "u"));
    ASSERT_TRUE(driver_->Menu("f", "h"));
    // Waits for a change that must not come; after 1500 ms the last screen is given back and
    // compared. That is longer than a second, so a clock still running would show a new time as
    // well.
    Screen later =
        driver_->WaitForScreen([&](const Screen& s) { return s.board.cells != now.board.cells; }, Millis(1500));
    EXPECT_EQ(later.board.cells, now.board.cells) << BoardChanges(now.board.cells, later.board.cells);
    EXPECT_EQ(later.clock, now.clock);
}

}  // namespace
}  // namespace e2e
