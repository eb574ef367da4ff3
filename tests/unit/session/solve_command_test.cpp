// The solver's two commands as the session answers them to a shell: the box
// (by string id, with the undo count), the hint highlight of a pair that
// keeps the board clearable, the undo back on Yes, and "only clearable
// deals" on every kind of deal.
#include <gtest/gtest.h>

#include <functional>

#include "game/solver.h"
#include "res/resource.h"
#include "session/session.h"

namespace {

// The solver is given plain codes, so highlight is stripped from a copy and the game's own board
// stays as it is. Codes from HighlightOffset up to but not including EmptyCell are lowered; empty
// cells must keep their code, or they would turn into tiles.
bool Clearable(const Game& game) {
    Snapshot plain = game.cells;
    for (CellCode& code : plain)
        if (code >= HighlightOffset && code < EmptyCell) code -= HighlightOffset;
    return SolveBoard(plain, game.gravityOn != 0, SolveBudget{}).answer == SolveAnswer::Clearable;
}

// The reference board for a seed: it is dealt straight on a Game, past the session, so no seed is
// skipped even if the deal cannot be cleared.
Snapshot DealOf(std::uint32_t seed, bool gravity) {
    Game game;
    game.difficulty = ID_OPTION_EASY;
    game.gravityOn = gravity ? 1 : 0;
    game.NewDealWithSeed(seed);
    return game.cells;
}

// Each comparison adds 0 or 1. Empty cells lie at or above EmptyCell and are left out.
int Highlighted(const Game& game) {
    int count = 0;
    for (CellCode code : game.cells) count += code >= HighlightOffset && code < EmptyCell;
    return count;
}

// Shared by the tests of this file, so a test that reads it relies on the reset to 0 in Shell's
// constructor or makes its own.
int deals = 0;
void CountDeal(Game&) { ++deals; }

/* A shell's state (Easy, sound off) and the session over it; the deals
   come from `seed` on, one seed per deal asked for. */
struct Shell {
    // The session works on these members, so they are declared before it and are initialised by
    // the time it is built.
    Game game;
    std::uint8_t armed = 0;
    bool announced = false;
    std::int32_t difficulty = ID_OPTION_EASY, sound = ID_OPTION_SOUND_OFF, sizeMode = ID_OPTION_MINI;
    char name[ScoreNameSize] = {};
    bool solvableOnly = false;
    std::uint32_t seed = 1;
    // Hands out the current seed and then moves on, so a rejected deal is followed by the next
    // number. It captures this, so a copied Shell would still draw seeds from the original.
    std::function<std::uint32_t()> seeds = [this] { return seed++; };
    Session session{{game, armed, announced, difficulty, sound, sizeMode, name, &solvableOnly}, &seeds};

    // The unpainted BeginPaint deals the first board. Resetting the counter afterwards leaves a
    // test with the deals it asks for itself.
    explicit Shell(std::uint32_t firstSeed) : seed(firstSeed) {
        session.Start();
        game.dealStartedHook = CountDeal;
        session.BeginPaint(false);
        deals = 0;
    }
    // The first click selects and the second removes, provided the two cells make a removable
    // pair; callers check tilesLeft to see that it worked.
    void Remove(Cell a, Cell b) {
        game.ClickCell(a);
        game.ClickCell(b);
    }
};

}  // namespace

TEST(SolveCommand, ClearableShowsAPairThatKeepsItSo) {
    for (const bool gravity : {false, true}) {
        Shell s(1);
        // Switching gravity on deals again, so the second pass plays a board from a later seed
        // than the first.
        if (gravity) s.session.Command(ID_OPTION_GRAVITY);
        s.session.BeginPaint(true);
        // An arbitrary time that a restarted clock would lose; it is compared after every solver
        // command below.
        s.game.elapsedSeconds = 17;
        // Leaves a plain hint on the board, so the count of two highlighted cells below also
        // proves that the old highlight was taken off.
        ASSERT_EQ(s.session.Command(ID_GAME_HINT).repaint, RepaintRequest::RepaintErase);
        s.game.ClickCell(Cell{1, 1});  // a selection, which the highlight replaces
        for (int removal = 0; removal < 5; ++removal) {
            const CommandOutcome outcome = s.session.Command(ID_GAME_SOLVE);
            ASSERT_TRUE(outcome.box);
            EXPECT_EQ(outcome.box->textId, IDS_SOLVE_CLEARABLE);
            EXPECT_EQ(outcome.box->captionId, IDS_SOLVE_CAPTION);
            EXPECT_EQ(outcome.box->buttons, BoxButtons::Ok);
            EXPECT_EQ(outcome.undoOnYes, 0);
            EXPECT_EQ(outcome.repaint, RepaintRequest::RepaintErase);
            ASSERT_EQ(s.game.hintShown, 1);
            EXPECT_EQ(Highlighted(s.game), 2) << "the pair alone, nothing selected or hinted before";
            EXPECT_EQ(s.game.clockRunning, 1) << "the clock goes on";
            EXPECT_EQ(s.game.elapsedSeconds, 17);
            // The solver command reports its pair through the same fields as the plain hint, so
            // the test can play it by clicking those cells.
            const Cell first{s.game.hintFirstColumn, s.game.hintFirstRow};
            const Cell second{s.game.hintSecondColumn, s.game.hintSecondRow};
            const int before = s.game.tilesLeft;
            s.Remove(first, second);
            ASSERT_EQ(s.game.tilesLeft, before - 2) << "the highlighted pair cannot be removed";
            ASSERT_TRUE(Clearable(s.game)) << "removal " << removal << ", gravity " << gravity;
        }
    }
}

TEST(SolveCommand, LostOffersTheUndoAndYesBringsBackTheLastClearableBoard) {
    int checked = 0;
    for (std::uint32_t seed = 1; seed <= 30 && checked < 3; ++seed) {
        Shell s(seed);
        // A deal that is lost from the start has no clearable board to go back to, so it does not
        // count.
        if (!Clearable(s.game)) continue;
        // Follow the plain hint until the board is lost.
        while (s.game.tilesLeft > 0 && Clearable(s.game)) {
            ASSERT_EQ(s.game.ShowHint(), RepaintRequest::RepaintErase);
            s.Remove(Cell{s.game.hintFirstColumn, s.game.hintFirstRow},
                     Cell{s.game.hintSecondColumn, s.game.hintSecondRow});
        }
        // The plain hint may happen to clear the whole board; then nothing was lost and the next
        // seed is tried.
        if (s.game.tilesLeft == 0) continue;
        ++checked;
        const int removals = s.game.historyCount;
        const CommandOutcome offer = s.session.Command(ID_GAME_SOLVE);
        ASSERT_TRUE(offer.box) << "seed " << seed;
        EXPECT_EQ(offer.box->textId, IDS_SOLVE_LOST);
        EXPECT_EQ(offer.box->buttons, BoxButtons::YesNo);
        EXPECT_EQ(offer.repaint, RepaintRequest::NoRepaint) << "No changes nothing";
        EXPECT_EQ(s.game.hintShown, 0);
        ASSERT_GE(offer.undoOnYes, 1);
        ASSERT_LE(offer.undoOnYes, removals);
        EXPECT_EQ(offer.box->number, offer.undoOnYes) << "the count the text shows";

        // history[i] holds the board as it stood after i removals. With 10 removals and 3 undos
        // offered, the target is history[7]. It is copied before the undo changes the game.
        const Snapshot earlier = s.game.history[removals - offer.undoOnYes];
        const int tilesLeft = s.game.tilesLeft;
        EXPECT_EQ(s.session.UndoBack(offer.undoOnYes).repaint, RepaintRequest::RepaintErase);
        EXPECT_EQ(s.game.cells, earlier) << "seed " << seed;
        EXPECT_EQ(s.game.historyCount, removals - offer.undoOnYes);
        // Every undone removal returns two tiles, so 3 undos add 6.
        EXPECT_EQ(s.game.tilesLeft, tilesLeft + 2 * offer.undoOnYes);
        EXPECT_EQ(s.session.Command(ID_GAME_SOLVE).box->textId, IDS_SOLVE_CLEARABLE) << "seed " << seed;
    }
    // Without this, seeds that all hit a continue would let the test pass with nothing checked.
    EXPECT_EQ(checked, 3);
}

TEST(SolveCommand, DealNeverClearableThenNothingLeftToUndo) {
    Shell s(125);  // Easy 125: no way to clear it
    ASSERT_FALSE(Clearable(s.game));
    struct Step {
        const char* when;
        std::function<void(Game&)> before;
        int textId;
    };
    // The steps run in this order on one game and build on each other: the removal needs the fresh
    // deal, and emptying the history comes last because it leaves nothing to undo.
    const Step steps[] = {
        {"at the deal", [](Game&) {}, IDS_SOLVE_NEVER},
        {"after a removal",
         [](Game& game) {
             game.ShowHint();
             game.ClickCell(Cell{game.hintFirstColumn, game.hintFirstRow});
             game.ClickCell(Cell{game.hintSecondColumn, game.hintSecondRow});
         },
         IDS_SOLVE_NEVER},
        // The end of a game empties the history.
        {"with no history", [](Game& game) { game.historyCount = 0; }, IDS_SOLVE_STUCK},
    };
    for (const Step& step : steps) {
        step.before(s.game);
        // Taken after the step's own change and before the command, so a difference can come from
        // the command alone.
        const Snapshot board = s.game.cells;
        const CommandOutcome outcome = s.session.Command(ID_GAME_SOLVE);
        ASSERT_TRUE(outcome.box) << step.when;
        EXPECT_EQ(outcome.box->textId, step.textId) << step.when;
        EXPECT_EQ(outcome.box->buttons, BoxButtons::Ok) << step.when;
        EXPECT_EQ(outcome.undoOnYes, 0) << step.when;
        EXPECT_EQ(s.game.cells, board) << step.when << ": nothing changes";
    }
}

TEST(SolvableOnly, TheOptionFlipsAndKeepsTheBoard) {
    // The deal cannot be cleared, so a command that applied the option to the current board would
    // have to replace it.
    Shell s(125);
    const Snapshot board = s.game.cells;
    for (const bool now : {true, false}) {
        const CommandOutcome outcome = s.session.Command(ID_OPTION_SOLVABLE_ONLY);
        EXPECT_EQ(s.solvableOnly, now);
        EXPECT_EQ(outcome.marks, Marks::SolvableOnly);
        EXPECT_FALSE(outcome.dealt);
        EXPECT_EQ(s.game.cells, board);
        EXPECT_EQ(deals, 0);
    }
    // A shell without the option: the command does nothing.
    Game game;
    std::uint8_t armed = 0;
    bool announced = false;
    std::int32_t difficulty = ID_OPTION_EASY, sound = ID_OPTION_SOUND_OFF, sizeMode = ID_OPTION_MINI;
    char name[ScoreNameSize] = {};
    // The list stops before the pointer to the option, which is how a shell shows that it has
    // none.
    Session bare({game, armed, announced, difficulty, sound, sizeMode, name});
    EXPECT_EQ(bare.Command(ID_OPTION_SOLVABLE_ONLY).marks, Marks::None);
}

TEST(SolvableOnly, EveryKindOfDealSkipsTheUnclearableSeeds) {
    // Easy 125 cannot be cleared without gravity, Easy 206 not with it.
    struct Case {
        const char* deal;
        std::uint32_t seed;
        bool gravityAfter;
        std::function<void(Shell&)> act;
    };
    const Case cases[] = {
        {"new game", 125, false, [](Shell& s) { s.session.Command(ID_GAME_NEW); }},
        {"gravity on", 206, true, [](Shell& s) { s.session.Command(ID_OPTION_GRAVITY); }},
        {"difficulty",
         125,
         false,
         [](Shell& s) {
             // Both the game and the shell's setting leave Easy first, so that choosing Easy is a
             // change that deals a new board.
             s.game.difficulty = s.difficulty = ID_OPTION_NORMAL;
             s.session.Command(ID_OPTION_EASY);
         }},
        {"first paint", 125, false, [](Shell& s) { s.session.BeginPaint(false); }},
    };
    for (const Case& c : cases) {
        for (const bool on : {false, true}) {
            Shell s(1);
            s.solvableOnly = on;
            // Set after construction, so the Shell's first board uses seed 1 and the deal made by
            // act starts at the case's seed.
            s.seed = c.seed;
            deals = 0;
            c.act(s);
            // Holds with the option on as well: seeds that are tried and rejected must not reach
            // the deal hook.
            EXPECT_EQ(deals, 1) << c.deal << ": the board is dealt once";
            EXPECT_EQ(s.game.gravityOn, c.gravityAfter ? 1 : 0) << c.deal;
            EXPECT_EQ(s.game.difficulty, ID_OPTION_EASY) << c.deal;
            // With the option off the case's premise is checked too: the seed's own deal comes up,
            // and it cannot be cleared.
            if (!on) {
                EXPECT_EQ(s.game.cells, DealOf(c.seed, c.gravityAfter)) << c.deal << ": the seed's own deal";
                EXPECT_FALSE(Clearable(s.game)) << c.deal;
                continue;
            }
            EXPECT_TRUE(Clearable(s.game)) << c.deal;
            bool fromALaterSeed = false;
            // Looks through the 99 seeds after the first, for 125 those from 126 to 224. The seed
            // itself is left out, since its deal had to be skipped.
            for (std::uint32_t later = c.seed + 1; later < c.seed + 100 && !fromALaterSeed; ++later)
                fromALaterSeed = s.game.cells == DealOf(later, c.gravityAfter);
            EXPECT_TRUE(fromALaterSeed) << c.deal;
        }
    }
}

TEST(SolveCommand, UndecidedWithinTheBudgetSaysSo) {
    // Normal 1030 takes the solver far longer than a millisecond.
    Game game;
    std::uint8_t armed = 0;
    bool announced = false, solvableOnly = false;
    std::int32_t difficulty = ID_OPTION_NORMAL, sound = ID_OPTION_SOUND_OFF, sizeMode = ID_OPTION_MINI;
    char name[ScoreNameSize] = {};
    // The last value is the solver's budget, cut down to 1 so that the search gives up on this
    // deal.
    Session session({game, armed, announced, difficulty, sound, sizeMode, name, &solvableOnly, 1});
    session.Start();
    // Dealt on the game directly, so the board is this seed's whatever the session dealt before.
    game.NewDealWithSeed(1030);
    const Snapshot board = game.cells;
    const CommandOutcome outcome = session.Command(ID_GAME_SOLVE);
    ASSERT_TRUE(outcome.box);
    EXPECT_EQ(outcome.box->textId, IDS_SOLVE_UNDECIDED);
    EXPECT_EQ(outcome.box->buttons, BoxButtons::Ok);
    EXPECT_EQ(outcome.repaint, RepaintRequest::NoRepaint);
    EXPECT_EQ(game.cells, board);
}
