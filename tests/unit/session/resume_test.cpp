// The game kept as it changes and continued at the next start, and the offer
// to go back after a dead end, as the session answers them to a shell.
#include <gtest/gtest.h>

#include <functional>

#include "game/solver.h"
#include "res/resource.h"
#include "session/saved_game.h"
#include "session/session.h"

namespace {

// An empty optional stands for no save at all, which differs from a save of zero bytes. Remove
// goes back to the first state and leaves the write count alone.
class MemoryStore : public GameStore {
public:
    std::optional<std::vector<std::uint8_t>> bytes;
    // Counted because two saves can hold equal bytes: the clock test must tell a Keep that wrote
    // from one that held back.
    int writes = 0;
    std::optional<std::vector<std::uint8_t>> Read() override { return bytes; }
    void Write(const std::vector<std::uint8_t>& b) override {
        bytes = b;
        ++writes;
    }
    void Remove() override { bytes.reset(); }
};

// CountLoop captures nothing, so its count lives outside the Shell. FirstPaint sets it to zero,
// and a test reads it before another Shell paints.
int loops = 0;
void CountLoop(Game&) { ++loops; }

/* A shell's state (Easy, sound off) with its kept game; deals from `seed` on. */
struct Shell {
    // The Session below binds to the members above it, so they stay declared first and a Shell
    // stays where it was built.
    Game game;
    std::uint8_t armed = 0;
    bool announced = false;
    std::int32_t difficulty = ID_OPTION_EASY, sound = ID_OPTION_SOUND_OFF, sizeMode = ID_OPTION_MINI;
    char name[ScoreNameSize] = {};
    bool solvableOnly = false;
    KeptGame kept;
    std::uint32_t seed = 1;
    // Hands out the present seed and then steps it: Shell(41) deals 41 at its first paint and 42
    // at the next deal. An unchanged seed therefore proves that nothing was dealt.
    std::function<std::uint32_t()> seeds = [this] { return seed++; };
    Session session{{game, armed, announced, difficulty, sound, sizeMode, name, &solvableOnly, SolvabilityBudgetMs,
                     nullptr, 0, nullptr, &kept},
                    &seeds};

    explicit Shell(std::uint32_t firstSeed) : seed(firstSeed) {
        session.Start();
        game.dealStartedHook = CountLoop;
    }
    // The false says that no back buffer exists yet, as at a real start. The loop count is cleared
    // first so that it covers this paint alone.
    PaintStart FirstPaint() {
        loops = 0;
        return session.BeginPaint(false);
    }
    // The first click selects and the second, on the matching tile, removes the pair. Nothing here
    // checks that the cells match; the callers pass a hinted pair.
    void Remove(Cell a, Cell b) {
        game.ClickCell(a);
        game.ClickCell(b);
    }
    // Both cells are copied from the hint before any click, because the first click takes the hint
    // off. False means there was no pair to show.
    bool RemoveHinted() {
        if (game.ShowHint() == RepaintRequest::NoRepaint) return false;
        Remove(Cell{game.hintFirstColumn, game.hintFirstRow}, Cell{game.hintSecondColumn, game.hintSecondRow});
        return true;
    }
};

// Only a proof counts: a search that ends undecided within the default budget gives false, just
// like a board shown to be lost.
bool Clearable(const Snapshot& cells, bool gravity) {
    return SolveBoard(cells, gravity, SolveBudget{}).answer == SolveAnswer::Clearable;
}

}  // namespace

// Keeps a game with three removals, a clock and a hint on show, resumes it in a second shell, and
// then undoes it down to the deal to show that the whole history came along.
TEST(Resume, TheNextStartContinuesTheGameAsItWasKept) {
    MemoryStore store;
    Shell before(41);
    before.FirstPaint();
    before.session.Command(ID_OPTION_GRAVITY);  // deals 42 under gravity
    before.session.Keep(store);
    EXPECT_FALSE(store.bytes) << "no pair removed: nothing in progress";
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(before.RemoveHinted());
    before.game.elapsedSeconds = 12;
    // Leaves the hint up, so that the save carries a mark besides the board; hintShown is checked
    // after the resume.
    before.session.Command(ID_GAME_HINT);
    before.session.Keep(store);
    ASSERT_TRUE(store.bytes);

    // A first seed far from 41 and 42 makes an accidental deal visible: it would leave seed at 901
    // and the kept number at 900.
    Shell after(900);
    // Resume comes before the first paint, since that paint deals when there is no game to
    // continue.
    ASSERT_TRUE(after.session.Resume(store));
    const PaintStart start = after.FirstPaint();
    EXPECT_FALSE(start.dealt) << "the kept game instead of a deal";
    EXPECT_TRUE(start.startClock);
    EXPECT_EQ(loops, 1) << "its loop starts as a deal's";
    EXPECT_EQ(after.seed, 900u) << "no seed taken";
    EXPECT_EQ(after.game.cells, before.game.cells);
    EXPECT_EQ(after.game.historyCount, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(after.game.history[i], before.game.history[i]);
    EXPECT_EQ(after.game.hintShown, 1);
    EXPECT_EQ(after.game.elapsedSeconds, 12);
    EXPECT_EQ(after.game.gravityOn, 1);
    EXPECT_EQ(after.game.difficulty, ID_OPTION_EASY);
    EXPECT_EQ(after.kept.dealNumber, 42u);
    // Undo reaches back to the deal itself.
    while (after.game.Undo() != RepaintRequest::NoRepaint) {
    }
    // The reference board is dealt directly from the kept number. Gravity is not set here, so the
    // match rests on seed and difficulty alone giving the layout.
    Game deal;
    deal.difficulty = ID_OPTION_EASY;
    deal.NewDealWithSeed(42);
    EXPECT_EQ(after.game.cells, deal.cells);
}

// With an interval of N seconds, N-1 ticks write nothing, the Nth writes, and the tick after it is
// written only because Keep is told that the shell is leaving. The saved clock is then N+1.
TEST(Resume, TheClockAloneIsKeptEveryFewSecondsAndAtLeaving) {
    MemoryStore store;
    Shell s(5);
    s.FirstPaint();
    ASSERT_TRUE(s.RemoveHinted());
    s.session.Keep(store);
    ASSERT_EQ(store.writes, 1);
    for (int second = 1; second < KeepClockEverySeconds; ++second) {
        s.session.Tick();
        s.session.Keep(store);
    }
    EXPECT_EQ(store.writes, 1) << "ticks alone wait";
    s.session.Tick();
    s.session.Keep(store);
    EXPECT_EQ(store.writes, 2);
    s.session.Tick();
    s.session.Keep(store, true);
    EXPECT_EQ(store.writes, 3) << "leaving keeps the last second";
    EXPECT_EQ(ReadSavedGame(store.bytes->data(), store.bytes->size())->elapsedSeconds, KeepClockEverySeconds + 1);
    // A change other than the clock does not wait for the interval. The click must select for
    // that, so seed 5 has to leave a tile at 1,1 after its first hint.
    s.game.ClickCell(Cell{1, 1});
    s.session.Keep(store);
    EXPECT_EQ(store.writes, 4) << "a selection at once";
}

TEST(Resume, AFinishedOrNewGameIsNotResumed) {
    struct Case {
        const char* what;
        // Brings a game that already has a save into a state that must not be resumed.
        std::function<void(Shell&)> end;
    };
    const Case cases[] = {
        {"new game", [](Shell& s) { s.session.Command(ID_GAME_NEW); }},
        {"undone to the deal",
         [](Shell& s) {
             while (s.game.Undo() != RepaintRequest::NoRepaint) {
             }
         }},
        {"over",
         [](Shell& s) {
             while (s.game.HasAnyMove()) s.RemoveHinted();
             // The session takes note of the end here, as a shell's paint would make it do, before
             // Keep is asked again.
             s.session.EndOfGame();
         }},
        {"cleared",
         [](Shell& s) {
             // The tile count is held apart from the cells, so both are set to make a consistent
             // cleared board.
             s.game.cells.fill(EmptyCell);
             s.game.tilesLeft = 0;
             s.session.EndOfGame();
         }},
    };
    for (const Case& c : cases) {
        MemoryStore store;
        Shell s(3);
        s.FirstPaint();
        ASSERT_TRUE(s.RemoveHinted());
        s.session.Keep(store);
        // Without a save in place first, the last check would pass even if Keep merely skipped
        // writing instead of removing the old save.
        ASSERT_TRUE(store.bytes);
        c.end(s);
        s.session.Keep(store);
        EXPECT_FALSE(store.bytes) << c.what;
    }
}

TEST(Resume, ADamagedOrForeignSaveIsIgnoredAndDealsAnew) {
    MemoryStore good;
    Shell before(8);
    before.FirstPaint();
    before.RemoveHinted();
    before.session.Keep(good);
    std::vector<std::uint8_t> flipped = *good.bytes;
    // One bit changed among the cells, which start at byte 22 of a save; the length stays right,
    // so only the content can give it away.
    flipped[40] ^= 1;
    std::vector<std::uint8_t> cut(good.bytes->begin(), good.bytes->end() - 1);
    const std::vector<std::vector<std::uint8_t>> damaged = {flipped, cut, {}, {'P', 'K', 0x03, 0x04}};
    for (const auto& bytes : damaged) {
        MemoryStore store;
        // The empty vector is still a save that exists: Read returns a value of length zero, not
        // nullopt.
        store.bytes = bytes;
        Shell s(77);
        EXPECT_FALSE(s.session.Resume(store));
        EXPECT_TRUE(s.FirstPaint().dealt);
        EXPECT_EQ(s.kept.dealNumber, 77u);
    }
}

namespace {

/* From `seed` on, the first Easy deal whose plain hints run into a dead end
   that an earlier board of it could have avoided; the shell left just
   after the game-over box. */
std::uint32_t DeadEndAfterClearableBoard(Shell& s, std::uint32_t seed) {
    // Has no upper limit and ends at the first seed that passes both filters below.
    for (;; ++seed) {
        // The command starts a new game through the session with a seed of its own. The next two
        // lines put the wanted deal in its place, and the kept number is set by hand because that
        // deal bypasses the session.
        s.session.Command(ID_GAME_NEW);
        s.kept.dealNumber = seed;
        s.game.NewDealWithSeed(seed);
        if (!Clearable(s.game.cells, false)) continue;
        while (s.game.HasAnyMove()) s.RemoveHinted();
        // The hints happened to clear this deal, so it has no dead end to go back from.
        if (s.game.tilesLeft == 0) continue;
        const EndOfGameOutcome end = s.session.EndOfGame();
        EXPECT_TRUE(end.box);
        return seed;
    }
}

}  // namespace

TEST(AfterDeadEnd, OffersTheLastClearableBoardAndYesPlaysOn) {
    Shell s(1);
    s.FirstPaint();
    const std::uint32_t seed = DeadEndAfterClearableBoard(s, 1);
    ASSERT_EQ(s.game.gameOver, 1);
    ASSERT_EQ(s.game.historyCount, 0) << "the end empties the history as before";
    // Taken from the kept game, because the end has already emptied the Game's own history.
    const int removals = s.kept.deadEndCount;
    ASSERT_GT(removals, 0);
    const Snapshot deadEnd = s.game.cells;
    s.game.elapsedSeconds = 33;

    // The session only describes the search. The caller runs it and passes the result to Answer,
    // which decides whether there is anything to offer.
    const CommandOutcome ask = s.session.AfterDeadEnd();
    ASSERT_TRUE(ask.solve);
    EXPECT_EQ(ask.solve->task, SolverTask::Board);
    const CommandOutcome offer = s.session.Answer(Search(*ask.solve, s.game));
    ASSERT_TRUE(offer.box) << "seed " << seed;
    EXPECT_EQ(offer.box->textId, IDS_SOLVE_LOST);
    EXPECT_EQ(offer.box->buttons, BoxButtons::YesNo);
    ASSERT_GE(offer.undoOnYes, 1);
    EXPECT_EQ(offer.box->number, offer.undoOnYes);
    EXPECT_EQ(s.game.gameOver, 1) << "over until Yes";
    EXPECT_EQ(s.game.historyCount, 0);
    EXPECT_EQ(s.game.cells, deadEnd);

    EXPECT_EQ(s.session.UndoBack(offer.undoOnYes).repaint, RepaintRequest::RepaintErase);
    EXPECT_EQ(s.game.gameOver, 0);
    EXPECT_EQ(s.game.historyCount, removals - offer.undoOnYes);
    // Entry i holds the board after i removals. With 30 removals and 4 taken back, the history is
    // 26 long and the board is entry 26.
    EXPECT_EQ(s.game.cells, s.kept.deadEndHistory[removals - offer.undoOnYes]);
    EXPECT_TRUE(Clearable(s.game.cells, false));
    EXPECT_TRUE(s.session.BeginPaint(true).startClock) << "the clock goes on";
    EXPECT_EQ(s.game.elapsedSeconds, 33);
    EXPECT_FALSE(s.session.EndOfGame().box) << "playing again";
    EXPECT_TRUE(s.RemoveHinted());
}

TEST(AfterDeadEnd, NoOrNoClearableBoardLeavesTheGameOver) {
    Shell s(1);
    s.FirstPaint();
    DeadEndAfterClearableBoard(s, 1);
    const Snapshot deadEnd = s.game.cells;
    const CommandOutcome ask = s.session.AfterDeadEnd();
    ASSERT_TRUE(ask.solve);
    // Asking uses up the offer for this dead end, so repeated paints cannot start a second search.
    EXPECT_FALSE(s.session.AfterDeadEnd().solve) << "asked once";
    // The search undecided (its budget gone): no box, over as before.
    const CommandOutcome none = s.session.Answer(Unsearched(*ask.solve));
    EXPECT_FALSE(none.box);
    EXPECT_EQ(s.game.gameOver, 1);
    EXPECT_EQ(s.game.historyCount, 0);
    EXPECT_EQ(s.game.cells, deadEnd);
    // The boards kept for the offer are not open to a plain undo; the emptied history still
    // decides.
    EXPECT_EQ(s.session.Command(ID_GAME_UNDO).repaint, RepaintRequest::NoRepaint) << "nothing to undo";
    EXPECT_FALSE(s.session.AfterDeadEnd().solve);
}
