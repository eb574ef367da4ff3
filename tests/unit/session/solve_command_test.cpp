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

// The highlight is part of the cell code, so a hinted board differs from the same board without
// its hint. Codes from HighlightOffset up to but not including EmptyCell are lowered by that
// offset in a copy. EmptyCell has to stay out of that range, or empty cells would reach the solver
// as tiles. The game itself keeps its highlight.
bool Clearable(const Game& game) {
    Snapshot plain = game.cells;
    for (CellCode& code : plain)
        if (code >= HighlightOffset && code < EmptyCell) code -= HighlightOffset;
    return SolveBoard(plain, game.gravityOn != 0, SolveBudget{}).answer == SolveAnswer::Clearable;
}

// The expected board for a seed, dealt in a separate game so that neither the session nor the deal
// counter is touched. The difficulty is fixed at Easy, so the result compares only with Easy
// boards.
Snapshot DealOf(std::uint32_t seed, bool gravity) {
    Game game;
    game.difficulty = ID_OPTION_EASY;
    game.gravityOn = gravity ? 1 : 0;
    game.NewDealWithSeed(seed);
    return game.cells;
}

// Each comparison adds 0 or 1. EmptyCell is shut out by the upper bound, so cleared cells do not
// count as highlighted.
int Highlighted(const Game& game) {
    int count = 0;
    for (CellCode code : game.cells) count += code >= HighlightOffset && code < EmptyCell;
    return count;
}

// CountDeal is handed nothing but the game, so the count lives outside any Shell and carries over
// between tests. Building a Shell zeroes it; a test that builds a second Shell loses the first
// one's count.
int deals = 0;
void CountDeal(Game&) { ++deals; }

/* A shell's state (Easy, sound off) and the session over it; the deals
   come from `seed` on, one seed per deal asked for. */
struct Shell {
    Game game;
    std::uint8_t armed = 0;
    bool announced = false;
    std::int32_t difficulty = ID_OPTION_EASY, sound = ID_OPTION_SOUND_OFF, sizeMode = ID_OPTION_MINI;
    char name[ScoreNameSize] = {};
    bool solvableOnly = false;
    std::uint32_t seed = 1;
    // The lambda holds the address of this Shell, so a copied or moved Shell would go on drawing
    // seeds from the old object. The post-increment hands out the current value: with seed at 125
    // the deal gets 125 and 126 is left for the next.
    std::function<std::uint32_t()> seeds = [this] { return seed++; };
    // The session works on the members above, and the tests read its effects there. It is declared
    // last so that those members, seeds included, exist before it is built and outlive it.
    Session session{{game, armed, announced, difficulty, sound, sizeMode, name, &solvableOnly}, &seeds};

    // The option is still off here, so the first paint deals firstSeed at once, clearable or not,
    // and its result can be ignored. The counter is zeroed after that paint, so tests count only
    // the deals they cause themselves.
    explicit Shell(std::uint32_t firstSeed) : seed(firstSeed) {
        session.Start();
        game.dealStartedHook = CountDeal;
        session.BeginPaint(false);
        deals = 0;
    }
    void Remove(Cell a, Cell b) {
        game.ClickCell(a);
        game.ClickCell(b);
    }
    /* A command as the Windows shell answers it: a search it asks for is
       run at once and its answer is what the shell shows. */
    CommandOutcome Command(int id) {
        // When a search is asked for, the caller gets the outcome of the answer and the asking
        // outcome is dropped. Tests that look at the state between the two call session.Command
        // directly.
        const CommandOutcome outcome = session.Command(id);
        return outcome.solve ? session.Answer(Search(*outcome.solve, game)) : outcome;
    }
    // The same for a paint that has to deal. The outcome of the answer is not returned, so callers
    // look at the game afterwards.
    void FirstPaint() {
        const PaintStart start = session.BeginPaint(false);
        if (start.solve) session.Answer(Search(*start.solve, game));
    }
};

}  // namespace

TEST(SolveCommand, ClearableShowsAPairThatKeepsItSo) {
    for (const bool gravity : {false, true}) {
        Shell s(1);
        // Turning gravity on deals again with the next seed: the first pass plays seed 1, the
        // gravity pass seed 2.
        if (gravity) s.Command(ID_OPTION_GRAVITY);
        // This paint starts the clock, which the checks on clockRunning below rely on. The 17
        // seconds are a mark that would show if the command reset the time.
        s.session.BeginPaint(true);
        s.game.elapsedSeconds = 17;
        // A plain hint is put up first, so the first solver command meets an old highlight. If
        // that one stayed, Highlighted could count more than the two cells of the new pair.
        ASSERT_EQ(s.Command(ID_GAME_HINT).repaint, RepaintRequest::RepaintErase);
        s.game.ClickCell(Cell{1, 1});  // a selection, which the highlight replaces
        for (int removal = 0; removal < 5; ++removal) {
            const CommandOutcome outcome = s.Command(ID_GAME_SOLVE);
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
            // The outcome does not name the pair; it is read from the game's hint fields, as a
            // player would read it off the board.
            const Cell first{s.game.hintFirstColumn, s.game.hintFirstRow};
            const Cell second{s.game.hintSecondColumn, s.game.hintSecondRow};
            const int before = s.game.tilesLeft;
            s.Remove(first, second);
            ASSERT_EQ(s.game.tilesLeft, before - 2) << "the highlighted pair cannot be removed";
            // The next round expects the clearable text again, so a removal that spoils the board
            // has to end the test here.
            ASSERT_TRUE(Clearable(s.game)) << "removal " << removal << ", gravity " << gravity;
        }
    }
}

TEST(SolveCommand, LostOffersTheUndoAndYesBringsBackTheLastClearableBoard) {
    int checked = 0;
    for (std::uint32_t seed = 1; seed <= 30 && checked < 3; ++seed) {
        Shell s(seed);
        // A deal that is unclearable from the start would get the "never" text instead of an undo
        // offer, so such seeds do not count towards the three.
        if (!Clearable(s.game)) continue;
        // Follow the plain hint until the board is lost.
        while (s.game.tilesLeft > 0 && Clearable(s.game)) {
            // A clearable board with tiles left has at least one removable pair, so the hint must
            // find one. Each pass takes two tiles, which ends the loop with either an empty board
            // or a lost one.
            ASSERT_EQ(s.game.ShowHint(), RepaintRequest::RepaintErase);
            s.Remove(Cell{s.game.hintFirstColumn, s.game.hintFirstRow},
                     Cell{s.game.hintSecondColumn, s.game.hintSecondRow});
        }
        // Here the plain hints happened to clear the whole board, so there is no loss to undo.
        if (s.game.tilesLeft == 0) continue;
        ++checked;
        const int removals = s.game.historyCount;
        const CommandOutcome offer = s.Command(ID_GAME_SOLVE);
        ASSERT_TRUE(offer.box) << "seed " << seed;
        EXPECT_EQ(offer.box->textId, IDS_SOLVE_LOST);
        EXPECT_EQ(offer.box->buttons, BoxButtons::YesNo);
        EXPECT_EQ(offer.repaint, RepaintRequest::NoRepaint) << "No changes nothing";
        EXPECT_EQ(s.game.hintShown, 0);
        // These two bounds have to hold before the history is indexed below; they keep the index
        // between 0 and removals - 1.
        ASSERT_GE(offer.undoOnYes, 1);
        ASSERT_LE(offer.undoOnYes, removals);
        EXPECT_EQ(offer.box->number, offer.undoOnYes) << "the count the text shows";

        // history[i] is the board as it was before removal i + 1. With 10 removals and an offer of
        // 3, the target is history[7], the board before the eighth removal, and 7 entries remain.
        // It is copied before UndoBack runs, and each step back returns two tiles.
        const Snapshot earlier = s.game.history[removals - offer.undoOnYes];
        const int tilesLeft = s.game.tilesLeft;
        EXPECT_EQ(s.session.UndoBack(offer.undoOnYes).repaint, RepaintRequest::RepaintErase);
        EXPECT_EQ(s.game.cells, earlier) << "seed " << seed;
        EXPECT_EQ(s.game.historyCount, removals - offer.undoOnYes);
        EXPECT_EQ(s.game.tilesLeft, tilesLeft + 2 * offer.undoOnYes);
        EXPECT_EQ(s.Command(ID_GAME_SOLVE).box->textId, IDS_SOLVE_CLEARABLE) << "seed " << seed;
    }
    // Without this count the test would pass even if no seed in the range led to a lost board.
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
    // The steps run in this order on one game, each building on the one before. The first and the
    // last both have an empty history but expect different texts: the first board is the deal
    // itself, while the last has already lost a pair and has no earlier board to go back to.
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
        // Taken after the step's own change, so the comparison below sees only what the command
        // does.
        const Snapshot board = s.game.cells;
        const CommandOutcome outcome = s.Command(ID_GAME_SOLVE);
        ASSERT_TRUE(outcome.box) << step.when;
        EXPECT_EQ(outcome.box->textId, step.textId) << step.when;
        EXPECT_EQ(outcome.box->buttons, BoxButtons::Ok) << step.when;
        EXPECT_EQ(outcome.undoOnYes, 0) << step.when;
        EXPECT_EQ(s.game.cells, board) << step.when << ": nothing changes";
    }
}

TEST(SolvableOnly, TheOptionFlipsAndKeepsTheBoard) {
    Shell s(125);
    const Snapshot board = s.game.cells;
    // The option starts off, so the first command turns it on. The board is the unclearable Easy
    // 125, and even then it stays: the option acts on later deals, not on the one in play.
    for (const bool now : {true, false}) {
        const CommandOutcome outcome = s.Command(ID_OPTION_SOLVABLE_ONLY);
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
    // The pointer to the option is left out of the braces here, which is how a shell says that it
    // has none.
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
        {"new game", 125, false, [](Shell& s) { s.Command(ID_GAME_NEW); }},
        {"gravity on", 206, true, [](Shell& s) { s.Command(ID_OPTION_GRAVITY); }},
        {"difficulty", 125, false,
         [](Shell& s) {
             // Both the game and the shell's setting are moved to Normal first, so that choosing
             // Easy is a change of difficulty.
             s.game.difficulty = s.difficulty = ID_OPTION_NORMAL;
             s.Command(ID_OPTION_EASY);
         }},
        {"first paint", 125, false, [](Shell& s) { s.FirstPaint(); }},
    };
    for (const Case& c : cases) {
        for (const bool on : {false, true}) {
            Shell s(1);
            // The option is set directly, after the constructor has dealt seed 1, and the next
            // seed is replaced, so the deal made by act is the one that draws c.seed.
            s.solvableOnly = on;
            s.seed = c.seed;
            deals = 0;
            c.act(s);
            EXPECT_EQ(deals, 1) << c.deal << ": the board is dealt once";
            EXPECT_EQ(s.game.gravityOn, c.gravityAfter ? 1 : 0) << c.deal;
            EXPECT_EQ(s.game.difficulty, ID_OPTION_EASY) << c.deal;
            // With the option off the seed's own board must come out, and it must be unclearable.
            // That shows the seed is one the other pass really has to skip.
            if (!on) {
                EXPECT_EQ(s.game.cells, DealOf(c.seed, c.gravityAfter)) << c.deal << ": the seed's own deal";
                EXPECT_FALSE(Clearable(s.game)) << c.deal;
                continue;
            }
            EXPECT_TRUE(Clearable(s.game)) << c.deal;
            // The session does not report which seed it settled on, so the board is compared with
            // the deals of the next 99 seeds: for 125 these are 126 to 224.
            bool fromALaterSeed = false;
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
    // The trailing 1 is the search budget in milliseconds. No seed source is passed; the board is
    // dealt on the game directly below, so its seed is known.
    Session session({game, armed, announced, difficulty, sound, sizeMode, name, &solvableOnly, 1});
    session.Start();
    game.NewDealWithSeed(1030);
    const Snapshot board = game.cells;
    const CommandOutcome asked = session.Command(ID_GAME_SOLVE);
    ASSERT_TRUE(asked.solve);
    EXPECT_EQ(asked.solve->budgetMs, 1) << "the shell's budget goes with the search";
    const CommandOutcome outcome = session.Answer(Search(*asked.solve, game));
    ASSERT_TRUE(outcome.box);
    EXPECT_EQ(outcome.box->textId, IDS_SOLVE_UNDECIDED);
    EXPECT_EQ(outcome.box->buttons, BoxButtons::Ok);
    EXPECT_EQ(outcome.repaint, RepaintRequest::NoRepaint);
    EXPECT_EQ(game.cells, board);
}

TEST(SolverRequests, AHeldDealIsDealtOnceAtItsAnswerAndNothingIsTakenMeanwhile) {
    Shell s(1);
    s.solvableOnly = true;
    s.session.BeginPaint(true);
    s.game.elapsedSeconds = 5;
    const Snapshot before = s.game.cells;
    s.seed = 125;
    // Asked through the session itself, because Shell::Command would answer at once and there
    // would be no waiting state to look at.
    const CommandOutcome asked = s.session.Command(ID_GAME_NEW);
    ASSERT_TRUE(asked.solve);
    EXPECT_EQ(asked.solve->task, SolverTask::Deal);
    EXPECT_EQ(asked.solve->seed, 125u) << "the deal's own seed";
    EXPECT_EQ(asked.solve->budgetMs, SolvabilityBudgetMs);
    EXPECT_FALSE(asked.dealt);
    EXPECT_TRUE(asked.rebuildBackBuffer);
    EXPECT_TRUE(s.session.HoldsDeal());
    EXPECT_EQ(deals, 0) << "not dealt: no loop starts";
    EXPECT_EQ(s.game.cells, before);

    // Until the answer: no tick, no press, no command, no paint of it.
    EXPECT_FALSE(s.session.Tick());
    EXPECT_EQ(s.game.elapsedSeconds, 5);
    EXPECT_FALSE(s.session.Click({0, 0}, 30, 30));
    // Each of these would leave a trace if it were taken: ID_GAME_NEW would draw seed 126 and move
    // the counter to 127, and ID_OPTION_SOLVABLE_ONLY would turn the option off.
    for (int id : {ID_GAME_HINT, ID_GAME_NEW, ID_GAME_SOLVE, ID_OPTION_SOLVABLE_ONLY}) {
        const CommandOutcome none = s.session.Command(id);
        EXPECT_TRUE(!none.solve && !none.dealt && none.repaint == RepaintRequest::NoRepaint) << id;
    }
    EXPECT_TRUE(s.solvableOnly);
    EXPECT_EQ(s.seed, 126u) << "no second seed drawn";
    const PaintStart waiting = s.session.BeginPaint(true);
    EXPECT_TRUE(!waiting.startClock && !waiting.solve && !waiting.dealt);

    // The answer is made by hand with a seed unrelated to the 125 asked for, so a board equal to
    // deal 300 shows that the session deals what the answer names.
    SolverAnswer answer;
    answer.seed = 300;
    const CommandOutcome dealt = s.session.Answer(answer);
    EXPECT_TRUE(dealt.dealt);
    EXPECT_EQ(dealt.repaint, RepaintRequest::RepaintErase);
    EXPECT_EQ(deals, 1);
    EXPECT_EQ(s.game.cells, DealOf(300, false)) << "the answer's seed";
    EXPECT_FALSE(s.session.Asked());
    EXPECT_FALSE(s.session.Answer(answer).dealt) << "an answer nobody asked for does nothing";
    EXPECT_EQ(deals, 1);
    EXPECT_TRUE(s.session.BeginPaint(true).startClock) << "its clock at its first frame";

    // The start again forgets a search asked before it.
    s.seed = 125;
    // The option is still on, so the gravity command asks for a search instead of dealing, and
    // Start meets an open request.
    ASSERT_TRUE(s.session.Command(ID_OPTION_GRAVITY).solve);
    s.session.Start();
    EXPECT_FALSE(s.session.Asked());
}

TEST(SolverRequests, TheBoardsAnswerIsCheckedBeforeItIsShown) {
    Shell s(125);
    s.session.BeginPaint(true);
    s.game.ShowHint();
    s.Remove(Cell{s.game.hintFirstColumn, s.game.hintFirstRow}, Cell{s.game.hintSecondColumn, s.game.hintSecondRow});
    // One removal makes 1 the only undo count that fits the history; the cases below rest on it.
    ASSERT_EQ(s.game.historyCount, 1);
    struct Case {
        const char* answer;
        // Kept as an int so that a case can carry 99, which matches no verdict, through the cast
        // below.
        int verdict;
        int undoSteps;
        int textId;
        int undoOnYes;
    };
    const Case cases[] = {
        {"lost, one back", static_cast<int>(SolvabilityVerdict::LostEarlier), 1, IDS_SOLVE_LOST, 1},
        {"lost, further back than the history", static_cast<int>(SolvabilityVerdict::LostEarlier), 2,
         IDS_SOLVE_UNDECIDED, 0},
        {"lost, none back", static_cast<int>(SolvabilityVerdict::LostEarlier), 0, IDS_SOLVE_UNDECIDED, 0},
        {"no such verdict", 99, 0, IDS_SOLVE_UNDECIDED, 0},
        {"never", static_cast<int>(SolvabilityVerdict::DealUnclearable), 0, IDS_SOLVE_NEVER, 0},
    };
    for (const Case& c : cases) {
        const CommandOutcome asked = s.session.Command(ID_GAME_SOLVE);
        ASSERT_TRUE(asked.solve) << c.answer;
        EXPECT_EQ(asked.solve->task, SolverTask::Board);
        EXPECT_FALSE(asked.box) << c.answer << ": nothing shown before the answer";
        // A search about the board leaves the game running, unlike a held deal: the tick is taken
        // here, where a held deal refuses it.
        EXPECT_FALSE(s.session.HoldsDeal());
        EXPECT_TRUE(s.session.Tick()) << c.answer << ": the clock goes on";
        SolverAnswer answer;
        answer.board.verdict = static_cast<SolvabilityVerdict>(c.verdict);
        answer.board.undoSteps = c.undoSteps;
        const CommandOutcome shown = s.session.Answer(answer);
        ASSERT_TRUE(shown.box) << c.answer;
        EXPECT_EQ(shown.box->textId, c.textId) << c.answer;
        EXPECT_EQ(shown.undoOnYes, c.undoOnYes) << c.answer;
    }
    EXPECT_EQ(s.game.historyCount, 1) << "no answer undoes by itself";
}

TEST(SolverRequests, UnsearchedStandsInAsUndecidedOrTheDealsOwnSeed) {
    // The request is task, seed and budget in that order. Unsearched gets no game, so its answer
    // can rest on the request alone.
    const SolverAnswer board = Unsearched(SolverRequest{SolverTask::Board, 0, 1000});
    EXPECT_EQ(board.board.verdict, SolvabilityVerdict::Undecided);
    EXPECT_EQ(Unsearched(SolverRequest{SolverTask::Deal, 173, 1000}).seed, 173u);
    // Search itself: the deal's seed as DealClearable finds it.
    Game easy;
    easy.difficulty = ID_OPTION_EASY;
    const std::uint32_t found = Search(SolverRequest{SolverTask::Deal, 125, SolvabilityBudgetMs}, easy).seed;
    // DealClearable deals into the game it is given, so it gets one of its own. Seed 125 is
    // unclearable on Easy, which is why the seed found must be strictly later.
    Game dealt;
    dealt.difficulty = ID_OPTION_EASY;
    EXPECT_EQ(found, DealClearable(dealt, 125));
    EXPECT_GT(found, 125u);
}

TEST(SolverRequests, QuitIsTakenDuringASearchAndItsLateAnswerDoesNothing) {
    struct Case {
        const char* search;
        int command;
        bool solvableOnly;
    };
    const Case cases[] = {{"the board's", ID_GAME_SOLVE, false}, {"a held deal's", ID_GAME_NEW, true}};
    for (const Case& c : cases) {
        Shell s(125);
        s.session.BeginPaint(true);
        s.solvableOnly = c.solvableOnly;
        const Snapshot before = s.game.cells;
        const CommandOutcome asked = s.session.Command(c.command);
        ASSERT_TRUE(asked.solve) << c.search;
        EXPECT_FALSE(s.session.Command(ID_GAME_UNDO).quit) << c.search;
        const CommandOutcome quit = s.session.Command(ID_GAME_QUIT);
        EXPECT_TRUE(quit.quit) << c.search;
        EXPECT_TRUE(quit.sound.stop) << c.search;
        EXPECT_FALSE(s.session.Asked()) << c.search << ": the search is given up";

        // The request was copied into asked, so it can still be searched after the session has
        // dropped it. The result is a real one that would show a box or deal a board if it were
        // taken.
        const CommandOutcome late = s.session.Answer(Search(*asked.solve, s.game));
        EXPECT_TRUE(!late.box && !late.dealt && late.repaint == RepaintRequest::NoRepaint) << c.search;
        EXPECT_EQ(s.game.cells, before) << c.search;
        EXPECT_EQ(Highlighted(s.game), 0) << c.search;
        EXPECT_EQ(deals, 0) << c.search;
    }
}

TEST(SolverRequests, NoRecordCheckWhileADealIsHeld) {
    struct Case {
        const char* board;
        bool firstDeal;
    };
    // Before the first deal the board is empty; a cleared board is empty too.
    for (const Case c : {Case{"before the first deal", true}, Case{"after a clear", false}}) {
        Shell s(125);
        s.session.BeginPaint(true);
        s.solvableOnly = true;
        if (c.firstDeal) {
            // Assigning in place keeps the object the session refers to and empties its board.
            // Start and a first paint with the option on then lead to a held deal with no tiles on
            // the board.
            s.game = Game();
            s.session.Start();
            ASSERT_TRUE(s.session.BeginPaint(false).solve) << c.board;
        } else {
            // A cleared board is imitated by hand, with armed at 0 as if its record check had been
            // taken. The new game command has to arm it again while its deal is still held, which
            // the assertion after this branch confirms.
            s.game.cells.fill(EmptyCell);
            s.game.tilesLeft = 0;
            s.armed = 0;  // its check was taken
            ASSERT_TRUE(s.session.Command(ID_GAME_NEW).solve) << c.board;
        }
        ASSERT_EQ(s.armed, 1) << c.board;
        // An empty board with armed at 1 looks just like a finished game. The held deal must make
        // the check return false without using up armed.
        EXPECT_FALSE(s.session.TakeRecordCheck()) << c.board;
        EXPECT_EQ(s.armed, 1) << c.board << ": still armed for the deal to come";
        SolverAnswer answer;
        answer.seed = 300;
        EXPECT_TRUE(s.session.Answer(answer).dealt) << c.board;
        // The board now has tiles, so there is still no clear to record.
        EXPECT_FALSE(s.session.TakeRecordCheck()) << c.board;
    }
}
