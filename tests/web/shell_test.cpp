// The browser shell's behaviour with the page replaced by a log: the clock
// against the time given, the sound cues, the end of a game, the record
// check with the name dialog, and the options reaching storage.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "tests/web/shell_support.h"
#include "view/sheet_layout.h"
#include "web/client_size.h"

namespace {

// The sheets load once for the whole test program, but the result is checked at each call, so a
// failed load is reported in every test that uses them and not just in the first.
const SheetSet& Sheets() {
    static SheetSet sheets;
    static const bool loaded = LoadSheets(PAILOOM_RES_DIR, sheets);
    EXPECT_TRUE(loaded) << "sheets from " << PAILOOM_RES_DIR;
    return sheets;
}

// The host and backend are declared before the PageGame that works on them, so they are destroyed
// after it. They also outlive a call of Start, which carries the log and the stored record into
// the next PageGame.
struct Shell {
    LoggingHost host;
    MemoryBackend backend;
    std::unique_ptr<PageGame> shell;
    std::uint32_t seed = 1;

    // This builds a new PageGame over the old storage, whereas shell->Start() restarts the one
    // that exists. The seed source reads the member when it is asked, so a changed seed counts
    // from the next deal; it holds this, so a Shell must stay where it is.
    void Start() {
        shell = std::make_unique<PageGame>(host, backend, Sheets(), 2);
        shell->SetSeedSource([this] { return seed; });
        shell->Start();
    }
    const Game& game() const { return shell->CurrentGame(); }
    // The press lands two pixels inside the cell's corner. A frame is painted only when the click
    // asks for one, as the page does.
    void ClickCell(int column, int row, double now) {
        const Point at = GeometryFor(game().sizeMode).CellOrigin(column, row);
        if (shell->Click(at.x + 2, at.y + 2)) shell->Paint(now);
    }
    /* Removes the pairs the hint shows until the board is empty or stuck. */
    void PlayByHints(double now) {
        while (game().tilesLeft > 0 && !game().gameOver) {
            // A refused hint has to end the loop, since neither the tile count nor gameOver would
            // change any more.
            if (!shell->Command(ID_GAME_HINT)) return;
            const Game& g = game();
            // The four numbers are copied before the first click, because g refers to the live
            // game and a click may change the hint.
            const int c1 = g.hintFirstColumn, r1 = g.hintFirstRow, c2 = g.hintSecondColumn, r2 = g.hintSecondRow;
            ClickCell(c1, r1, now);
            ClickCell(c2, r2, now);
        }
    }
    /* Chooses Easy and finds a seed whose board the hints clear (or leave stuck). */
    void DealEasyBoard(bool cleared, double now) {
        // Each seed is played to its end once. When the result is the wanted one, the same seed is
        // dealt again in a new PageGame, so the test gets the untouched board. This relies on a
        // seed and difficulty giving the same deal and hints each time.
        for (seed = 1; seed < 500; ++seed) {
            Start();
            shell->Command(ID_OPTION_EASY);
            shell->Paint(now);
            PlayByHints(now);
            if ((game().tilesLeft == 0) == cleared) {
                // The log is emptied before the second start, so that the boxes and cues of the
                // trial games do not count in the test.
                host.log.clear();
                Start();
                shell->Command(ID_OPTION_EASY);
                shell->Paint(now);
                return;
            }
        }
        FAIL() << "no seed below 500 gives that board";
    }
};

// The first paint at 5000 ms is the zero point: 5999 is still second 0, 6000 is second 1 and 9100
// is second 4. Tick returns true only when the number shown changes, and a time that runs
// backwards leaves it at 4.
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
    for (const Step& step : steps) {
        EXPECT_EQ(s.shell->Tick(step.now), step.moved) << step.now;
        EXPECT_EQ(s.game().elapsedSeconds, step.shown) << step.now;
    }
}

TEST(PageGameClock, StopsAt9999AndRestartsWithTheNextDeal) {
    Shell s;
    s.Start();
    s.shell->Paint(0.0);
    // 3.0e9 ms is three million seconds, far over the limit, so the clock goes straight to
    // ClockLimit. From there a later tick changes nothing and asks for no frame.
    EXPECT_TRUE(s.shell->Tick(3.0e9));
    EXPECT_EQ(s.game().elapsedSeconds, ClockLimit);
    EXPECT_FALSE(s.shell->Tick(4.0e9));
    s.shell->Command(ID_GAME_NEW);
    EXPECT_EQ(s.game().elapsedSeconds, 0);
    EXPECT_FALSE(s.shell->Tick(4.0e9 + 5000.0)) << "no clock before the deal's first frame";
    // The new deal's first paint sets a new zero point, so the tick 2000 ms later shows 2 and
    // nothing of the old deal's time.
    s.shell->Paint(4.0e9 + 5000.0);
    EXPECT_TRUE(s.shell->Tick(4.0e9 + 7000.0));
    EXPECT_EQ(s.game().elapsedSeconds, 2);
}

TEST(PageGameClock, StopsWhenTheBoardIsCleared) {
    Shell s;
    s.DealEasyBoard(true, 0.0);
    // The paints at 2500 ms leave the clock at 0, because only Tick moves it.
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
        // The start and the option command may log cues of their own, so the log is emptied to
        // leave those of the new deal alone. With sound on, the old sound is stopped before the
        // loop begins.
        s.host.log.clear();
        s.shell->Command(ID_GAME_NEW);
        EXPECT_EQ(s.host.log, c.atStart) << c.soundOption;
    }
}

TEST(PageGameEnd, StuckBoardShowsGameOverOnce) {
    Shell s;
    s.DealEasyBoard(false, 0.0);
    s.PlayByHints(1000.0);
    // A board can also be left with tiles because a hint was refused, so the test first makes sure
    // that the game really ended.
    ASSERT_TRUE(s.game().gameOver);
    EXPECT_EQ(s.host.Count("box game over"), 1);
    EXPECT_EQ(s.host.Count("cue game over"), 1);
    // More paints and clicks change nothing and show no second box.
    s.shell->Command(ID_GAME_HINT);
    s.shell->Paint(2000.0);
    s.ClickCell(1, 1, 2000.0);
    EXPECT_EQ(s.host.Count("box game over"), 1);
    EXPECT_FALSE(s.shell->Tick(9000.0));
}

TEST(PageGameRecord, ClearAsksForANameAndStoresTheEntry) {
    Shell s;
    s.DealEasyBoard(true, 0.0);
    s.shell->Paint(0.0);
    // The clock rounds down, so 42500 ms after the first frame is 42 seconds. The later paints at
    // 42600 do not tick, so 42 is also the time that reaches the record.
    s.shell->Tick(42500.0);
    ASSERT_EQ(s.game().elapsedSeconds, 42);
    s.PlayByHints(42600.0);
    EXPECT_EQ(s.host.Count("cue clear"), 1);
    ASSERT_EQ(s.host.Count("ask name"), 1);
    EXPECT_EQ(s.host.lastPrevious, "");
    EXPECT_TRUE(s.shell->WaitingForName());
    EXPECT_FALSE(s.shell->Command(ID_GAME_NEW)) << "commands wait for the dialog";

    const std::uint8_t typed[] = {0x8E, 0x52, 0x93, 0x63, 0xC0, 0xDB, 0x91, 0xBE, 0x98, 0x59};
    // Ten bytes are entered and eight are kept. The name field of the entry has ten bytes, and its
    // last two stay zero.
    s.shell->NameEntered(typed, sizeof typed, true);
    const std::vector<std::uint8_t>& bytes = s.backend.bytes;
    ASSERT_EQ(bytes.size(), ScoreFileSize);
    // An entry is 14 bytes: four of seconds, low byte first, then the name. The first one starts
    // at byte 2 of the file, so the second starts at byte 16.
    const std::uint8_t entry[14] = {42, 0, 0, 0, 0x8E, 0x52, 0x93, 0x63, 0xC0, 0xDB, 0x91, 0xBE, 0, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 2, bytes.begin() + 16),
              std::vector<std::uint8_t>(entry, entry + 14));
    EXPECT_EQ(bytes[16], 0x0F) << "the old first entry moved down";
    // The 21 characters are the 16 of the label and time, then the first five bytes of the name.
    EXPECT_EQ(s.host.lastTable.substr(0, 21), std::string(" Easy 1:   42 : \x8E\x52\x93\x63\xC0"));
    EXPECT_EQ(s.host.Count("cue clear"), 1) << "one clear cue however often it paints";

    // The next record of the run offers the name kept; Cancel stores it again.
    s.shell->Command(ID_GAME_NEW);
    // The seed has not changed, so the same board is dealt and the hints clear it again. No tick
    // follows this first frame, so the time is 0 seconds, which beats the stored 42 and brings the
    // dialog back.
    s.shell->Paint(50000.0);
    s.PlayByHints(50000.0);
    ASSERT_EQ(s.host.Count("ask name"), 2);
    EXPECT_EQ(s.host.lastPrevious, "\x8E\x52\x93\x63\xC0\xDB\x91\xBE");
    // Cancel passes no bytes at all, so the name found in the first entry, after its four bytes of
    // seconds, can only be the one kept from before.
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

    // The same PageGame is restarted here, so an empty offer shows that Quit itself drops the kept
    // name. The second clear also takes 0 seconds; it does not beat the entry just stored but
    // still beats a lower one, so a name is asked for.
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
        // The seconds of the three entries lie at bytes 2, 16 and 30. A clear in 0 seconds only
        // equals them, and an equal time takes no place, so the box appears without the name
        // dialog.
        s.PlayByHints(0.0);
        EXPECT_EQ(s.host.Count("box clear"), 1);
        EXPECT_EQ(s.host.Count("ask name"), 0);
    }
    {
        Shell s;
        s.DealEasyBoard(true, 0.0);
        // Storage is switched off only after the deal, so the game itself starts normally. The
        // clear is then heard but shows neither box nor dialog.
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
        // A copy is needed, since leaving or quitting writes to the very bytes it is compared
        // with.
        const auto before = s.backend.bytes;
        EXPECT_EQ(before[94], static_cast<std::uint8_t>(ID_OPTION_MINI & 0xFF)) << "nothing stored before leaving";
        if (quit) {
            s.shell->Command(ID_GAME_QUIT);
            EXPECT_TRUE(s.shell->Ended());
            // Quit has to silence the sound as its last act. After it, ticks and clicks are
            // refused until the next start.
            EXPECT_EQ(s.host.log.back(), "stop");
            EXPECT_FALSE(s.shell->Tick(1.0e7));
            EXPECT_FALSE(s.shell->Click(100, 50));
        } else {
            s.shell->Leave();
        }
        const auto& after = s.backend.bytes;
        // Two bytes and six entries of 14 make 86, so this range holds all the scores. Saving the
        // options must leave them as they were.
        EXPECT_EQ(std::vector<std::uint8_t>(after.begin(), after.begin() + 86),
                  std::vector<std::uint8_t>(before.begin(), before.begin() + 86));
        // The options follow the scores at bytes 86, 90 and 94, low byte first. Two bytes of each
        // are compared, enough for the command ids. The difficulty was not touched and must still
        // be Normal.
        EXPECT_EQ(after[86] | after[87] << 8, ID_OPTION_NORMAL);
        EXPECT_EQ(after[90] | after[91] << 8, ID_OPTION_SOUND_OFF);
        EXPECT_EQ(after[94] | after[95] << 8, ID_OPTION_LARGE);
        // Starting again reads them back.
        s.shell->Start();
        // In the round without Quit, this start follows a mere Leave, so both ways out must have
        // stored the same options.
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
        // The width has to hold one column more than the playing columns.
        EXPECT_GE(client.width, g.boardLeft + (NormalColumns + 1) * g.pitchWidth) << size;
        Shell s;
        s.Start();
        // The size is changed after the start, so the frame painted next must already have the new
        // size and not the one the game began with.
        s.shell->Command(size);
        const PixelImage& frame = s.shell->Paint(0.0);
        EXPECT_EQ(frame.width, client.width);
        EXPECT_EQ(frame.height, client.height);
    }
}

TEST(PageGameLanguage, SwitchKeepsBoardClockAndSelectionAndOutlivesStartAgain) {
    Shell s;
    s.Start();
    // The language is set outright, so the steps below do not depend on the one a start would
    // choose.
    s.shell->SetLanguage(LanguageAt(0));
    s.shell->Paint(0.0);
    s.shell->Tick(3000.0);
    // A tile selected, so a switch that lost the selection shows.
    const Point at = GeometryFor(s.game().sizeMode).CellOrigin(1, 1);
    s.shell->Click(at.x + 2, at.y + 2);
    // Playing columns count from 1, so 0 means that no tile is selected.
    ASSERT_NE(s.game().selectedColumn, 0);
    // The game is copied whole, because game() returns a reference that would change along with
    // the switch.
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
        // Command returns whether a new frame is needed. The third step names a place past the
        // catalogue's two languages, so it must leave English on and ask for no frame.
        EXPECT_EQ(s.shell->Command(step.command), step.repaint) << step.command;
        EXPECT_EQ(s.shell->CurrentLanguage(), step.language) << step.command;
        EXPECT_EQ(s.game().cells, before.cells);
        EXPECT_EQ(s.game().selectedColumn, before.selectedColumn);
        EXPECT_EQ(s.game().selectedRow, before.selectedRow);
        EXPECT_EQ(s.game().elapsedSeconds, 3);
    }
    // The zero point is still the first paint at 0, so 4000 ms shows 4. A switch that restarted
    // the clock would show less.
    EXPECT_TRUE(s.shell->Tick(4000.0)) << "the clock runs on";
    EXPECT_EQ(s.game().elapsedSeconds, 4);
    EXPECT_EQ(s.host.log.size(), logged) << "no sound, no box";
    EXPECT_EQ(s.backend.bytes, stored) << "the record does not keep the language";

    s.shell->Command(ID_OPTION_LANGUAGE_FIRST + 1);
    // Quit drops the name kept for the record but not the language, and storage cannot bring it
    // back, so the PageGame itself must hold it.
    s.shell->Command(ID_GAME_QUIT);
    s.shell->Start();
    EXPECT_EQ(s.shell->CurrentLanguage(), LanguageAt(1)) << "the start again speaks on";
}

}  // namespace

TEST(PageGameSolver, CommandsTheModuleCannotRunChangeNothing) {
    // The solver's table does not fit the page's fixed memory: its two
    // commands must neither search nor deal there.
    Shell s;
    s.DealEasyBoard(false, 0.0);
    const Snapshot board = s.game().cells;
    // The start has already logged its own cues, so the length of the log is compared instead of
    // expecting an empty one.
    const std::size_t logged = s.host.log.size();
    for (int id : {ID_GAME_SOLVE, ID_OPTION_SOLVABLE_ONLY}) {
        // False tells the page that no frame is needed. The cells and the hint are checked as
        // well, since a search would show a hint and a new deal would change the board.
        EXPECT_FALSE(s.shell->Command(id)) << id;
        EXPECT_EQ(s.game().cells, board) << id;
        EXPECT_EQ(s.game().hintShown, 0) << id;
    }
    EXPECT_EQ(s.host.log.size(), logged) << "no sound, no box";
}
