// The browser shell's behaviour with the page replaced by a log: the clock
// against the time given, the sound cues, the end of a game, the record
// check with the name dialog, and the options reaching storage.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "game/solver.h"
#include "tests/unit/web/shell_support.h"
#include "view/sheet_layout.h"
#include "web/shell/client_size.h"

namespace {

// The sheets are loaded on the first call and shared by the tests that follow. The result of that
// load is kept beside them and checked on each call, so a failed load fails each test that asks
// for the sheets, not only the first. The check is not fatal, so the caller still gets a
// reference, valid until the program ends.
const SheetSet& Sheets() {
    static SheetSet sheets;
    static const bool loaded = LoadSheets(PAILOOM_RES_DIR, sheets);
    EXPECT_TRUE(loaded) << "sheets from " << PAILOOM_RES_DIR;
    return sheets;
}

// A page game wired to the logging host and the memory storage. The host and backend are declared
// before the game, so they are destroyed after it and the references handed to it outlive it.
struct Shell {
    LoggingHost host;
    MemoryBackend backend;
    std::unique_ptr<PageGame> shell;
    // Read afresh whenever the game asks for a seed, so a test can change it after Start and the
    // next deal uses the new value. Left alone, it makes each new game deal the same board.
    std::uint32_t seed = 1;

    // Builds a new PageGame but keeps the host's log and the stored bytes, so a record written
    // earlier is there to be read. Calling shell->Start() instead restarts the same object, with
    // whatever it remembers. The seed source captures this, so a Shell must stay where it is once
    // started.
    void Start() {
        shell = std::make_unique<PageGame>(host, backend, Sheets(), 2);
        shell->SetSeedSource([this] { return seed; });
        shell->Start();
    }
    const Game& game() const { return shell->CurrentGame(); }
    // Clicks two pixels inside the cell's corner, so the point belongs to that cell and not to a
    // neighbour. A frame is painted only when the click asks for one, as the page would do.
    void ClickCell(int column, int row, double now) {
        const Point at = GeometryFor(game().sizeMode).CellOrigin(column, row);
        if (shell->Click(at.x + 2, at.y + 2)) shell->Paint(now);
    }
    /* Removes the pairs the hint shows until the board is empty or stuck. */
    void PlayByHints(double now) {
        while (game().tilesLeft > 0 && !game().gameOver) {
            if (!shell->Command(ID_GAME_HINT)) return;
            // g refers to the live game, and the clicks below can change its hint fields. All four
            // coordinates are therefore copied before the first click.
            const Game& g = game();
            const int c1 = g.hintFirstColumn, r1 = g.hintFirstRow, c2 = g.hintSecondColumn, r2 = g.hintSecondRow;
            ClickCell(c1, r1, now);
            ClickCell(c2, r2, now);
        }
    }
    /* Chooses Easy and finds a seed whose board the hints clear (or leave stuck). */
    void DealEasyBoard(bool cleared, double now) {
        // Each seed is played to its end, and the first one with the wanted result is dealt again
        // unplayed. The log is cleared in between, so it holds entries from the second start only,
        // while the stored bytes and the cue delays carry over. The seed stays at the value found,
        // so a later new game can be cleared, or gets stuck, in the same way.
        for (seed = 1; seed < 500; ++seed) {
            Start();
            shell->Command(ID_OPTION_EASY);
            shell->Paint(now);
            PlayByHints(now);
            if ((game().tilesLeft == 0) == cleared) {
                host.log.clear();
                Start();
                shell->Command(ID_OPTION_EASY);
                shell->Paint(now);
                return;
            }
        }
        // FAIL returns from this helper alone and needs a void function. The calling test runs on,
        // which is why callers assert the state they need after playing.
        FAIL() << "no seed below 500 gives that board";
    }
};

TEST(PageGameClock, CountsWholeSecondsFromTheFirstFrame) {
    Shell s;
    s.Start();
    s.shell->Paint(5000.0);
    struct Step {
        double now;
        bool moved;
        int shown;
    };
    // The clock counts elapsed wall time, so a late tick catches up at once.
    const Step steps[] = {{5999.0, false, 0}, {6000.0, true, 1},  {6400.0, false, 1},
                          {9100.0, true, 4},  {9100.0, false, 4}, {4000.0, false, 4}};
    // Time counts from the first frame at 5000: 5999 is 999 ms and shows 0, 6000 shows 1, and 9100
    // is 4100 ms, so the clock jumps from 1 to 4. The last step lies before the first frame and
    // must neither move the clock nor turn it back.
    for (const Step& step : steps) {
        EXPECT_EQ(s.shell->Tick(step.now), step.moved) << step.now;
        EXPECT_EQ(s.game().elapsedSeconds, step.shown) << step.now;
    }
}

TEST(PageGameClock, StopsAt9999AndRestartsWithTheNextDeal) {
    Shell s;
    s.Start();
    s.shell->Paint(0.0);
    // 3.0e9 ms is three million seconds, far over the limit, so one tick takes the clock straight
    // to ClockLimit. That tick still reports a change; the next one finds the clock at its limit
    // and reports none.
    EXPECT_TRUE(s.shell->Tick(3.0e9));
    EXPECT_EQ(s.game().elapsedSeconds, ClockLimit);
    EXPECT_FALSE(s.shell->Tick(4.0e9));
    s.shell->Command(ID_GAME_NEW);
    EXPECT_EQ(s.game().elapsedSeconds, 0);
    EXPECT_FALSE(s.shell->Tick(4.0e9 + 5000.0)) << "no clock before the deal's first frame";
    s.shell->Paint(4.0e9 + 5000.0);
    // The new deal's first frame came at 4.0e9 + 5000, so this tick is 2000 ms later and shows 2.
    // Time that passed between the deal and its first frame is not counted.
    EXPECT_TRUE(s.shell->Tick(4.0e9 + 7000.0));
    EXPECT_EQ(s.game().elapsedSeconds, 2);
}

TEST(PageGameClock, StopsWhenTheBoardIsCleared) {
    Shell s;
    s.DealEasyBoard(true, 0.0);
    // The frames are painted at 2500 ms, but painting does not advance the clock; only Tick does.
    // The board is therefore cleared with 0 seconds showing, and the tick at 60000 must leave it
    // so.
    s.PlayByHints(2500.0);
    ASSERT_EQ(s.game().tilesLeft, 0);
    EXPECT_FALSE(s.shell->Tick(60000.0));
    EXPECT_EQ(s.game().elapsedSeconds, 0) << "the clock counts ticks, and none came before the clear";
}

TEST(PageGameSound, CuesFollowTheSoundOption) {
    struct Case {
        std::uint32_t soundOption;
        std::vector<std::string> atStart;
    };
    const Case cases[] = {
        {ID_OPTION_SOUND_ON, {"stop", "cue loop"}},
        {ID_OPTION_SOUND_OFF, {"stop"}},
    };
    for (const Case& c : cases) {
        Shell s;
        s.Start();
        s.shell->Command(static_cast<int>(c.soundOption));
        // Start and the option command may log sounds of their own. Clearing here leaves just what
        // the new game does: it stops the old sound first, then starts the loop if sound is on.
        s.host.log.clear();
        s.shell->Command(ID_GAME_NEW);
        EXPECT_EQ(s.host.log, c.atStart) << c.soundOption;
    }
}

// The page waits as long as the session's sound plan says, for every cue.
TEST(PageGameSound, EveryCueWaitsThePlansDelay) {
    Shell s;
    s.DealEasyBoard(false, 0.0);
    s.PlayByHints(1000.0);
    ASSERT_TRUE(s.game().gameOver);
    ASSERT_EQ(s.host.Count("cue game over"), 1);
    ASSERT_FALSE(s.host.cueDelaysMs.empty());
    // Clearing the log does not clear the delays, so this also covers the cues of the trial games
    // that DealEasyBoard played while looking for a seed.
    for (int delay : s.host.cueDelaysMs) EXPECT_EQ(delay, SoundPlan{}.startAfterMs);
}

TEST(PageGameEnd, StuckBoardShowsGameOverOnce) {
    Shell s;
    s.DealEasyBoard(false, 0.0);
    s.PlayByHints(1000.0);
    ASSERT_TRUE(s.game().gameOver);
    EXPECT_EQ(s.host.Count("box game over"), 1);
    EXPECT_EQ(s.host.Count("cue game over"), 1);
    // More paints and clicks change nothing and show no second box.
    s.shell->Command(ID_GAME_HINT);
    // The game over entries were logged while the last pair was being played. A hint, another
    // frame, a click and a tick on the finished board must all leave the counts at one and the
    // clock still.
    s.shell->Paint(2000.0);
    s.ClickCell(1, 1, 2000.0);
    EXPECT_EQ(s.host.Count("box game over"), 1);
    EXPECT_FALSE(s.shell->Tick(9000.0));
}

TEST(PageGameRecord, ClearAsksForANameAndStoresTheEntry) {
    Shell s;
    s.DealEasyBoard(true, 0.0);
    s.shell->Paint(0.0);
    // 42500 ms gives 42 whole seconds. The play that follows paints at 42600 without ticking, so
    // 42 is the time that goes into the record.
    s.shell->Tick(42500.0);
    ASSERT_EQ(s.game().elapsedSeconds, 42);
    s.PlayByHints(42600.0);
    EXPECT_EQ(s.host.Count("cue clear"), 1);
    ASSERT_EQ(s.host.Count("ask name"), 1);
    EXPECT_EQ(s.host.lastPrevious, "");
    EXPECT_TRUE(s.shell->WaitingForName());
    EXPECT_FALSE(s.shell->Command(ID_GAME_NEW)) << "commands wait for the dialog";

    // Ten bytes are typed but the entry keeps eight, so the last two, 0x98 and 0x59, are dropped.
    const std::uint8_t typed[] = {0x8E, 0x52, 0x93, 0x63, 0xC0, 0xDB, 0x91, 0xBE, 0x98, 0x59};
    s.shell->NameEntered(typed, sizeof typed, true);
    const std::vector<std::uint8_t>& bytes = s.backend.bytes;
    ASSERT_EQ(bytes.size(), ScoreFileSize);
    // An entry is 14 bytes: the time in four bytes, lowest first, then the name's eight bytes,
    // then two zeros. The first entry starts at byte 2, so the second starts at 2 + 14 = 16, the
    // byte checked below. The size assertion above keeps these offsets inside the vector.
    const std::uint8_t entry[14] = {42, 0, 0, 0, 0x8E, 0x52, 0x93, 0x63, 0xC0, 0xDB, 0x91, 0xBE, 0, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 2, bytes.begin() + 16),
              std::vector<std::uint8_t>(entry, entry + 14));
    EXPECT_EQ(bytes[16], 0x0F) << "the old first entry moved down";
    // The text before the name is 16 characters long, so 21 characters take in the first five of
    // the name's eight bytes.
    EXPECT_EQ(s.host.lastTable.substr(0, 21), std::string(" Easy 1:   42 : \x8E\x52\x93\x63\xC0"));
    EXPECT_EQ(s.host.Count("cue clear"), 1) << "one clear cue however often it paints";

    // The next record of the run offers the name kept; Cancel stores it again.
    s.shell->Command(ID_GAME_NEW);
    s.shell->Paint(50000.0);
    // The seed is unchanged, so the same clearable board is dealt. No tick follows its first
    // frame, so its time is 0 seconds, which beats 42 and brings up the name dialog again.
    s.PlayByHints(50000.0);
    ASSERT_EQ(s.host.Count("ask name"), 2);
    EXPECT_EQ(s.host.lastPrevious, "\x8E\x52\x93\x63\xC0\xDB\x91\xBE");
    s.shell->NameEntered(nullptr, 0, false);
    EXPECT_EQ(std::memcmp(&s.backend.bytes[2 + 4], "\x8E\x52\x93\x63\xC0\xDB\x91\xBE", 8), 0);
}

TEST(PageGameRecord, StartingAgainAfterQuitOffersAnEmptyName) {
    Shell s;
    s.DealEasyBoard(true, 0.0);
    s.PlayByHints(0.0);
    ASSERT_EQ(s.host.Count("ask name"), 1);
    const std::uint8_t typed[] = {'b', 'o', 'b'};
    s.shell->NameEntered(typed, sizeof typed, true);
    s.shell->Command(ID_GAME_QUIT);
    ASSERT_TRUE(s.shell->Ended());

    // This restarts the same PageGame, unlike Shell::Start, so the empty name shows that Quit and
    // start drop the name typed before. The time is 0 seconds again; that only ties with the
    // stored entry, but a lower Easy place is still open.
    s.shell->Start();  // the same board again: Easy was stored at Quit
    s.shell->Paint(0.0);
    s.PlayByHints(0.0);
    ASSERT_EQ(s.host.Count("ask name"), 2);
    EXPECT_EQ(s.host.lastPrevious, "");
}

TEST(PageGameRecord, NoPlaceShowsCongratulationsAndStorageOffShowsNothing) {
    {
        Shell s;
        s.DealEasyBoard(true, 0.0);
        // Three Easy entries of 0 seconds: nothing can beat them.
        for (int i = 0; i < 3; ++i) std::memset(&s.backend.bytes[2 + 14 * i], 0, 4);
        s.PlayByHints(0.0);
        EXPECT_EQ(s.host.Count("box clear"), 1);
        EXPECT_EQ(s.host.Count("ask name"), 0);
    }
    {
        Shell s;
        s.DealEasyBoard(true, 0.0);
        // Storage is switched off only after the deal, so the game began normally and the failure
        // is met at the clear. The clear cue must still play, since it does not depend on the
        // record.
        s.backend.readable = false;
        s.backend.writable = false;
        s.PlayByHints(0.0);
        EXPECT_EQ(s.host.Count("box clear"), 0);
        EXPECT_EQ(s.host.Count("ask name"), 0);
        EXPECT_EQ(s.host.Count("cue clear"), 1);
    }
}

TEST(PageGameOptions, ReachStorageOnLeaveAndOnQuit) {
    for (bool quit : {false, true}) {
        Shell s;
        s.Start();
        s.shell->Paint(0.0);
        s.shell->Command(ID_OPTION_LARGE);
        s.shell->Command(ID_OPTION_SOUND_OFF);
        EXPECT_EQ(s.shell->ClientWidth(), ClientSizeFor(ID_OPTION_LARGE).width);
        // Copied, not referenced, because leaving or quitting rewrites the backend's bytes and the
        // two states are compared below.
        const auto before = s.backend.bytes;
        EXPECT_EQ(before[94], static_cast<std::uint8_t>(ID_OPTION_MINI & 0xFF)) << "nothing stored before leaving";
        if (quit) {
            s.shell->Command(ID_GAME_QUIT);
            EXPECT_TRUE(s.shell->Ended());
            EXPECT_EQ(s.host.log.back(), "stop");
            EXPECT_FALSE(s.shell->Tick(1.0e7));
            EXPECT_FALSE(s.shell->Click(100, 50));
        } else {
            s.shell->Leave();
        }
        const auto& after = s.backend.bytes;
        // The Easy entries lie within these first 86 bytes, so saving the options must not disturb
        // the scores. The options follow at 86, 90 and 94, lowest byte first, and the checks below
        // join the low two bytes of each.
        EXPECT_EQ(std::vector<std::uint8_t>(after.begin(), after.begin() + 86),
                  std::vector<std::uint8_t>(before.begin(), before.begin() + 86));
        EXPECT_EQ(after[86] | after[87] << 8, ID_OPTION_NORMAL);
        EXPECT_EQ(after[90] | after[91] << 8, ID_OPTION_SOUND_OFF);
        EXPECT_EQ(after[94] | after[95] << 8, ID_OPTION_LARGE);
        // Starting again reads them back.
        s.shell->Start();
        EXPECT_EQ(s.game().sizeMode, ID_OPTION_LARGE);
        EXPECT_EQ(s.game().sound, ID_OPTION_SOUND_OFF);
        EXPECT_FALSE(s.shell->Ended());
    }
}

TEST(PageGameFrame, ClientAreaOfEachSizeHoldsTheWholeLayout) {
    for (std::int32_t size : {ID_OPTION_MINI, ID_OPTION_LARGE}) {
        const ClientSize client = ClientSizeFor(size);
        const SizeGeometry& g = GeometryFor(size);
        // The board's last row of tiles and its 3-D edge are inside.
        EXPECT_GE(client.height, g.boardTop + PlayfieldRows * g.pitchHeight + g.edge) << size;
        // One column more than the board has must fit across, so there is room beside the last
        // column of tiles.
        EXPECT_GE(client.width, g.boardLeft + (NormalColumns + 1) * g.pitchWidth) << size;
        Shell s;
        s.Start();
        s.shell->Command(size);
        const PixelImage& frame = s.shell->Paint(0.0);
        EXPECT_EQ(frame.width, client.width);
        EXPECT_EQ(frame.height, client.height);
    }
}

TEST(PageGameLanguage, SwitchKeepsBoardClockAndSelectionAndOutlivesStartAgain) {
    Shell s;
    s.Start();
    // The language is set outright, so the steps below do not depend on the one the shell starts
    // with.
    s.shell->SetLanguage(LanguageAt(0));
    s.shell->Paint(0.0);
    s.shell->Tick(3000.0);
    // A tile selected, so a switch that lost the selection shows.
    const Point at = GeometryFor(s.game().sizeMode).CellOrigin(1, 1);
    s.shell->Click(at.x + 2, at.y + 2);
    ASSERT_NE(s.game().selectedColumn, 0);
    const Game before = s.game();
    const auto stored = s.backend.bytes;
    const std::size_t logged = s.host.log.size();

    struct Step {
        int command;
        Language language;
        bool repaint;
    };
    // The language already spoken changes nothing and needs no frame.
    // The page's catalogue lists Japanese, then English.
    const Step steps[] = {{ID_OPTION_LANGUAGE_FIRST + 1, LanguageAt(1), true},
                          {ID_OPTION_LANGUAGE_FIRST + 1, LanguageAt(1), false},
                          {ID_OPTION_LANGUAGE_FIRST + 2, LanguageAt(1), false},
                          {ID_OPTION_LANGUAGE_FIRST, LanguageAt(0), true}};
    for (const Step& step : steps) {
        EXPECT_EQ(s.shell->Command(step.command), step.repaint) << step.command;
        EXPECT_EQ(s.shell->CurrentLanguage(), step.language) << step.command;
        EXPECT_EQ(s.game().cells, before.cells);
        EXPECT_EQ(s.game().selectedColumn, before.selectedColumn);
        EXPECT_EQ(s.game().selectedRow, before.selectedRow);
        EXPECT_EQ(s.game().elapsedSeconds, 3);
    }
    EXPECT_TRUE(s.shell->Tick(4000.0)) << "the clock runs on";
    EXPECT_EQ(s.game().elapsedSeconds, 4);
    EXPECT_EQ(s.host.log.size(), logged) << "no sound, no box";
    EXPECT_EQ(s.backend.bytes, stored) << "the record does not keep the language";

    // The stored record holds no language, so after Quit and Start the choice can only come from
    // the PageGame object itself. The second language is chosen because it differs from the one
    // set at the top.
    s.shell->Command(ID_OPTION_LANGUAGE_FIRST + 1);
    s.shell->Command(ID_GAME_QUIT);
    s.shell->Start();
    EXPECT_EQ(s.shell->CurrentLanguage(), LanguageAt(1)) << "the start again speaks on";
}

}  // namespace

namespace {

/* What the worker does, run here at once: the question's bytes copied as the
   page posts them, answered, the reply's bytes handed back. */
bool AnswerAsTheWorker(PageGame& shell) {
    const SolverQuestion* asked = shell.Asking();
    if (asked == nullptr) return false;
    // The copy is made before Answered runs, since answering ends the question that asked points
    // to. Copying raw bytes requires SolverQuestion to be plain data without pointers it owns. The
    // result tells whether the page must repaint; false also means that nothing was asked.
    auto copy = std::make_unique<SolverQuestion>();
    std::memcpy(copy.get(), asked, sizeof(SolverQuestion));
    return shell.Answered(AnswerQuestion(*copy));
}

// Deals without the shell, on a Game with its default options, so the result can be compared cell
// by cell with what the shell shows for the same seed.
Snapshot NormalDeal(std::uint32_t seed) {
    Game game;
    game.NewDealWithSeed(seed);
    return game.cells;
}

bool SeedClearable(std::uint32_t seed) {
    // Solved without gravity. Only a proof that the board can be cleared counts; every other
    // answer gives false.
    return SolveBoard(NormalDeal(seed), false, SolveBudget{0, 60000}).answer == SolveAnswer::Clearable;
}

}  // namespace

TEST(PageGameSolver, TheCommandAsksTheWorkerAndTakesNothingUntilTheAnswer) {
    Shell s;
    s.seed = 29;  // a Normal deal that can be cleared
    s.Start();
    s.shell->Paint(0.0);
    const Snapshot board = s.game().cells;
    EXPECT_FALSE(s.shell->Command(ID_GAME_SOLVE));
    ASSERT_NE(s.shell->Asking(), nullptr);
    EXPECT_EQ(s.shell->Asking()->ask, static_cast<std::int32_t>(SolverAsk::Board));
    // The question is about the board on show, so no deal is held back. That is also why the clock
    // runs on here, while it stands still during a held deal.
    EXPECT_FALSE(s.shell->HoldsDeal());

    // Meanwhile the clock goes on and nothing else is taken.
    EXPECT_TRUE(s.shell->Tick(1000.0));
    EXPECT_EQ(s.game().elapsedSeconds, 1);
    const Point at = GeometryFor(s.game().sizeMode).CellOrigin(1, 1);
    EXPECT_FALSE(s.shell->Click(at.x + 2, at.y + 2));
    EXPECT_EQ(s.game().selectionActive, 0);
    for (int id : {ID_GAME_HINT, ID_GAME_NEW, ID_GAME_SOLVE, ID_OPTION_SOLVABLE_ONLY}) {
        EXPECT_FALSE(s.shell->Command(id)) << id;
        EXPECT_EQ(s.game().cells, board) << id;
    }
    EXPECT_FALSE(s.shell->SolvableOnly());
    s.host.log.clear();

    EXPECT_TRUE(AnswerAsTheWorker(*s.shell)) << "the highlight repaints";
    EXPECT_EQ(s.shell->Asking(), nullptr);
    EXPECT_EQ(s.game().hintShown, 1);
    Snapshot plain = s.game().cells;
    // A lit tile's code is its plain code plus HighlightOffset. Taking that off the lit cells
    // alone, with empty cells left out by the upper bound, must give back the board as it was
    // before the question.
    for (CellCode& code : plain)
        if (code >= HighlightOffset && code < EmptyCell) code -= HighlightOffset;
    EXPECT_EQ(plain, board);
    // The pair is tried on a copy, so the shell's game is untouched. Removing it takes 144 tiles
    // to 142, and solving the rest shows that the pair is not just joinable but keeps the board
    // clearable.
    Game after = s.game();
    after.cells = plain;
    ASSERT_EQ(after.ClickCell(Cell{after.hintFirstColumn, after.hintFirstRow}), RepaintRequest::RepaintNoErase);
    after.ClickCell(Cell{after.hintSecondColumn, after.hintSecondRow});
    EXPECT_EQ(after.tilesLeft, 142) << "the lit pair is a removal";
    EXPECT_EQ(SolveBoard(after.cells, false, SolveBudget{0, 60000}).answer, SolveAnswer::Clearable);
    EXPECT_EQ(s.host.log, (std::vector<std::string>{"box solver 231"}));
    EXPECT_FALSE(s.shell->Yes()) << "a clearable answer offers no undo";
}

TEST(PageGameSolver, YesToTheOfferUndoesBackToTheLastClearableBoard) {
    Shell s;
    s.seed = 14;  // a Normal deal whose removal of some first pair loses it
    s.Start();
    s.shell->Paint(0.0);
    const Snapshot deal = s.game().cells;
    ASSERT_EQ(SolveBoard(deal, false, SolveBudget{0, 60000}).answer, SolveAnswer::Clearable);
    // The first joinable pair whose removal leaves a board that cannot be cleared.
    bool removed = false;
    for (int c1 = 1; c1 <= NormalColumns && !removed; ++c1)
        for (int r1 = 1; r1 <= PlayfieldRows && !removed; ++r1)
            for (int c2 = 1; c2 <= NormalColumns && !removed; ++c2)
                for (int r2 = 1; r2 <= PlayfieldRows && !removed; ++r2) {
                    // Each try needs a fresh game because the clicks below change it. It was never
                    // dealt, so its cells and tile count are filled in by hand.
                    Game trial;
                    trial.cells = deal;
                    trial.tilesLeft = 144;
                    // Comparing indexes tries each pair in one order only and rules out pairing a
                    // cell with itself. Then the tiles must match and be joinable.
                    if (CellIndex(c1, r1) >= CellIndex(c2, r2) || trial.At(c1, r1) != trial.At(c2, r2) ||
                        !trial.CanConnect(c1, r1, c2, r2))
                        continue;
                    trial.ClickCell(Cell{c1, r1});
                    trial.ClickCell(Cell{c2, r2});
                    // The remaining board must be proved unclearable; an undecided answer is
                    // passed over, since the solver would then make no offer to undo.
                    if (SolveBoard(trial.cells, false, SolveBudget{0, 60000}).answer != SolveAnswer::Unclearable)
                        continue;
                    s.ClickCell(c1, r1, 0.0);
                    s.ClickCell(c2, r2, 0.0);
                    removed = true;
                }
    ASSERT_TRUE(removed);
    ASSERT_EQ(s.game().tilesLeft, 142);

    // No comes first because it leaves the board as it was, so the same question can be asked
    // again and must bring the same offer. Refusing is simply not calling Yes.
    for (bool yes : {false, true}) {
        s.host.log.clear();
        s.shell->Command(ID_GAME_SOLVE);
        AnswerAsTheWorker(*s.shell);
        EXPECT_EQ(s.host.log, (std::vector<std::string>{"box solver 232 yes/no 1"})) << yes;
        if (!yes) {
            s.shell->Tick(500.0);  // No: the page only draws on
            EXPECT_EQ(s.game().tilesLeft, 142);
            continue;
        }
        EXPECT_TRUE(s.shell->Yes());
        EXPECT_EQ(s.game().cells, deal);
        EXPECT_FALSE(s.shell->Yes()) << "the offer is taken once";
        EXPECT_EQ(s.game().cells, deal);
    }
}

TEST(PageGameSolver, OnlyClearableDealsHoldEachDealUntilTheWorkerProvesOne) {
    // 173 to 175 cannot be cleared, 176 can.
    for (std::uint32_t seed = 173; seed <= 175; ++seed) ASSERT_FALSE(SeedClearable(seed)) << seed;
    ASSERT_TRUE(SeedClearable(176));
    struct Case {
        const char* deal;
        int command;  // 0: the first frame's deal
    };
    const Case cases[] = {{"first frame", 0},
                          {"new game", ID_GAME_NEW},
                          {"gravity", ID_OPTION_GRAVITY},
                          {"easy", ID_OPTION_EASY},
                          {"large", ID_OPTION_LARGE}};
    for (const Case& c : cases) {
        Shell s;
        s.seed = 1;
        s.Start();
        s.shell->SetSolvableOnly(true);
        if (c.command != 0) {
            s.shell->Paint(0.0);
            // The option already holds the very first deal, so that one is answered and painted
            // before the seed changes. The command then acts on a board in play, and the cleared
            // log counts only the loop of the deal under test.
            ASSERT_TRUE(AnswerAsTheWorker(*s.shell)) << c.deal;
            s.shell->Paint(0.0);
            s.seed = 173;
            s.host.log.clear();
            s.shell->Command(c.command);
        } else {
            s.seed = 173;
            s.shell->Paint(0.0);
        }
        ASSERT_TRUE(s.shell->HoldsDeal()) << c.deal;
        EXPECT_EQ(s.shell->Asking()->seed, 173u) << c.deal;
        EXPECT_EQ(s.host.Count("cue loop"), 0) << c.deal << ": the loop waits for the board shown";
        EXPECT_FALSE(s.shell->Tick(5000.0)) << c.deal << ": no clock for a board not shown";
        const Point at = GeometryFor(s.game().sizeMode).CellOrigin(1, 1);
        EXPECT_FALSE(s.shell->Click(at.x + 2, at.y + 2)) << c.deal;

        // Taken while the deal is held, when the command has already set its options. The
        // difficulty and gravity copied here make the search below use the same rules as the
        // worker.
        const Game before = s.game();
        ASSERT_TRUE(AnswerAsTheWorker(*s.shell)) << c.deal;
        EXPECT_FALSE(s.shell->HoldsDeal());
        EXPECT_EQ(s.host.Count("cue loop"), 1) << c.deal;
        Game expected;
        expected.difficulty = before.difficulty;
        std::uint32_t seed = 173;
        for (;; ++seed) {
            expected.NewDealWithSeed(seed);
            if (SolveBoard(expected.cells, before.gravityOn != 0, SolveBudget{0, 60000}).answer ==
                SolveAnswer::Clearable)
                break;
        }
        EXPECT_EQ(s.game().cells, expected.cells) << c.deal << ": the first clearable deal from 173, seed " << seed;
        // Gravity changes how a board plays and Easy changes the deal, so their first clearable
        // seed may differ from 176, which was proved above for Normal deals without gravity.
        if (c.command != ID_OPTION_GRAVITY && c.command != ID_OPTION_EASY) {
            EXPECT_EQ(seed, 176u) << c.deal;
        }
        // Its clock starts at its first frame.
        s.shell->Paint(10000.0);
        EXPECT_FALSE(s.shell->Tick(10900.0));
        EXPECT_TRUE(s.shell->Tick(11000.0)) << c.deal;
    }
}

TEST(PageGameSolver, TheOptionFlipsWithoutDealingAndOffDealsTheSeedsOwn) {
    Shell s;
    s.seed = 173;
    s.Start();
    s.shell->Paint(0.0);
    EXPECT_EQ(s.shell->Asking(), nullptr) << "off by default";
    EXPECT_EQ(s.game().cells, NormalDeal(173));
    s.host.log.clear();
    EXPECT_FALSE(s.shell->Command(ID_OPTION_SOLVABLE_ONLY));
    EXPECT_TRUE(s.shell->SolvableOnly());
    EXPECT_EQ(s.shell->Asking(), nullptr);
    EXPECT_EQ(s.game().cells, NormalDeal(173)) << "the board in play stays";
    EXPECT_FALSE(s.shell->Command(ID_OPTION_SOLVABLE_ONLY));
    EXPECT_FALSE(s.shell->SolvableOnly());
    EXPECT_EQ(s.host.log, (std::vector<std::string>{"keep solvable only on", "keep solvable only off"}))
        << "the page keeps each choice as it is made";
    // The seed is still 173, which cannot be cleared. Getting that very board at once, with no
    // question asked, shows that the option is really off.
    s.shell->Command(ID_GAME_NEW);
    EXPECT_EQ(s.shell->Asking(), nullptr);
    EXPECT_EQ(s.game().cells, NormalDeal(173));
}

TEST(PageGameSolver, AWorkerThatCannotSearchLeavesPlayGoingOn) {
    // The board: undecided, nothing changed. A held deal: its own seed's.
    Shell s;
    s.seed = 29;
    s.Start();
    s.shell->Paint(0.0);
    const Snapshot board = s.game().cells;
    EXPECT_FALSE(s.shell->SearchFailed()) << "nothing was asked";
    s.shell->Command(ID_GAME_SOLVE);
    s.host.log.clear();
    // The question was about the board in play, so failure only brings the undecided box and needs
    // no frame. A held deal, tried below, has to be shown and so returns true.
    EXPECT_FALSE(s.shell->SearchFailed());
    EXPECT_EQ(s.host.log, (std::vector<std::string>{"box solver " + std::to_string(IDS_SOLVE_UNDECIDED)}));
    EXPECT_EQ(s.game().cells, board);
    EXPECT_EQ(s.shell->Asking(), nullptr);

    s.shell->Command(ID_OPTION_SOLVABLE_ONLY);
    s.seed = 173;
    s.shell->Command(ID_GAME_NEW);
    ASSERT_TRUE(s.shell->HoldsDeal());
    s.host.log.clear();
    EXPECT_TRUE(s.shell->SearchFailed()) << "the deal is shown";
    EXPECT_FALSE(s.shell->HoldsDeal());
    EXPECT_EQ(s.game().cells, NormalDeal(173)) << "unproved, as dealt";
    EXPECT_EQ(s.host.Count("cue loop"), 1);
}

TEST(PageGameBoxes, EveryBoxByItsStringIdsAndYesGivesTheCommandAskedAbout) {
    Shell s;
    s.seed = 29;
    s.Start();
    s.shell->Paint(0.0);
    const Snapshot board = s.game().cells;
    // Builds the entry LoggingHost writes for a box it has no special name for: text id, caption
    // id, then the buttons. A yes/no box that carries no number shows -1.
    const auto ids = [](int text, int caption, const char* buttons) {
        return "box " + std::to_string(text) + " " + std::to_string(caption) + buttons;
    };
    struct Case {
        int command;
        std::string box;
        bool ends;
    };
    const Case cases[] = {
        {ID_HELP_VERSION, ids(IDS_ABOUT_TEXT, IDS_ABOUT_CAPTION, ""), false},
        {ID_GAME_NEW, ids(IDS_NEW_GAME_TEXT, IDS_NEW_GAME_CAPTION, " yes/no -1"), false},
        {ID_GAME_QUIT, ids(IDS_QUIT_TEXT, IDS_QUIT_CAPTION, " yes/no -1"), true},
    };
    // Each box replaces the one before it as the question waiting for an answer. Quit must stay
    // last in the table, because the Yes after the loop answers it.
    for (const Case& c : cases) {
        s.host.log.clear();
        EXPECT_FALSE(s.shell->Choose(c.command)) << c.command;
        EXPECT_EQ(s.host.log, (std::vector<std::string>{c.box})) << c.command;
        EXPECT_EQ(s.game().cells, board) << c.command << ": nothing before Yes";
        EXPECT_FALSE(s.shell->Ended());
    }
    // Yes answers the last box: Quit, which ends the run.
    EXPECT_FALSE(s.shell->Yes());
    EXPECT_TRUE(s.shell->Ended());

    s.seed = 30;
    s.shell->Start();
    s.shell->Paint(0.0);
    // The seed moves on from 30, so the board dealt after Yes differs from the one in play and
    // cannot be mistaken for it.
    s.seed = 31;
    s.shell->Choose(ID_GAME_NEW);
    EXPECT_TRUE(s.shell->Yes());
    EXPECT_EQ(s.game().cells, NormalDeal(31)) << "Yes to the new game deals";
    EXPECT_FALSE(s.shell->Yes()) << "taken once";
    EXPECT_EQ(s.game().cells, NormalDeal(31));
    // The about box opens over the unanswered new game question and withdraws it, so the Yes that
    // follows must not deal.
    s.shell->Choose(ID_GAME_NEW);
    s.shell->Choose(ID_HELP_VERSION);
    EXPECT_FALSE(s.shell->Yes()) << "the about box asks nothing";
    EXPECT_EQ(s.game().cells, NormalDeal(31));
    s.host.log.clear();
    EXPECT_TRUE(s.shell->Choose(ID_GAME_HINT)) << "a command that asks nothing acts at once";
    EXPECT_TRUE(s.host.log.empty());
}
