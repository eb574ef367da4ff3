// The solver against the plain every-order search of tests/support on
// thousands of small boards and on positions near the end of real games,
// with and without gravity; every "clearable" answer is played through
// ClickCell until the board is empty.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/game.h"
#include "game/solver.h"
#include "tests/support/board_sets.h"
#include "tests/support/exhaustive.h"
#include "tests/support/paths.h"
#include "tests/support/picture.h"

namespace {

std::string Label(const std::string& what, const support::Board& board, bool gravity) {
    return what + (gravity ? " with gravity: " : " without gravity: ") + support::Picture(board);
}

// The removals, each as two clicks, must take two tiles each and end on an empty board.
void ExpectReplayClears(const Snapshot& board, bool gravity, const std::vector<Removal>& removals,
                        const std::string& label) {
    Game game;
    game.cells = board;
    for (CellCode& code : game.cells) code = support::KindOf(code);  // clicks start with nothing highlighted
    game.tilesLeft = support::CountTiles(board);
    game.gravityOn = gravity ? 1 : 0;
    for (std::size_t n = 0; n < removals.size(); ++n) {
        const int before = game.tilesLeft;
        game.ClickCell(removals[n].first);
        game.ClickCell(removals[n].second);
        ASSERT_EQ(game.tilesLeft, before - 2) << "removal " << n + 1 << " refused; " << label;
    }
    ASSERT_EQ(game.tilesLeft, 0) << label;
    for (int column = 1; column <= NormalColumns; ++column)
        for (int row = 1; row <= PlayfieldRows; ++row) ASSERT_EQ(game.At(column, row), EmptyCell) << label;
}

/* Counts the answers, so a test can tell its boards were not all of one kind. */
struct Tally {
    int clearable = 0;
    int unclearable = 0;
};

/* How the solver is run against the every-order search: by default as the
   player's commands run it. */
struct SolverSetup {
    SolveBudget budget{};
    SolveTuning tuning{};
};

void ExpectAgreesWithEveryOrder(const support::Board& board, bool gravity, const std::string& label, Tally& tally,
                                const SolverSetup& setup) {
    const support::ExhaustiveAnswer expected = support::ClearEveryWay(board, gravity);
    ++(expected.clearable ? tally.clearable : tally.unclearable);
    const SolveResult result = SolveBoard(board, gravity, setup.budget, setup.tuning);
    ASSERT_NE(result.answer, SolveAnswer::Undecided) << label;
    ASSERT_EQ(result.answer == SolveAnswer::Clearable, expected.clearable) << label;
    if (expected.clearable) ExpectReplayClears(board, gravity, result.removals, label);
}

// Kinds of two, four and (to reach the search without pairings) six tiles,
// dealt into a random block barely large enough, packed down or not, then
// played at random down to at most 16 tiles: the jams random play makes.
support::Board SmallBoard(std::mt19937& random, bool gravity) {
    static constexpr int Counts[] = {2, 4, 4, 2, 4, 6};
    std::vector<int> kinds;
    const int kindCount = 2 + static_cast<int>(random() % 7);
    for (int kind = 0; kind < kindCount; ++kind) {
        const int copies = Counts[random() % 6];
        for (int n = 0; n < copies && kinds.size() < 32; ++n) kinds.push_back(kind);
    }
    if (kinds.size() % 2 != 0) kinds.pop_back();
    const int tiles = static_cast<int>(kinds.size());
    int width = 0, height = 0;
    do {
        width = 1 + static_cast<int>(random() % 6);
        height = (tiles + width - 1) / width + static_cast<int>(random() % 2);
    } while (height > PlayfieldRows);
    const int left = 1 + static_cast<int>(random() % (NormalColumns - width + 1));
    const int top = 1 + static_cast<int>(random() % (PlayfieldRows - height + 1));
    std::vector<int> places(width * height);
    for (int n = 0; n < width * height; ++n) places[n] = n;
    for (int n = width * height - 1; n > 0; --n) std::swap(places[n], places[random() % (n + 1)]);
    support::Board board = support::EmptyBoard();
    for (int n = 0; n < tiles; ++n) board[support::Index(left + places[n] % width, top + places[n] / width)] = kinds[n];
    if (random() % 2 == 0) support::Fall(board);
    const int keep = 4 + static_cast<int>(random() % 13);
    while (support::CountTiles(board) > keep) {
        const std::vector<support::Pair> pairs = support::JoinablePairs(board);
        if (pairs.empty()) break;
        board = support::AfterRemoval(board, pairs[random() % pairs.size()], gravity);
    }
    return board;
}

// A real deal played at random until at most `tiles` are left or no pair can go.
support::Board LateInGame(std::mt19937& random, std::int32_t difficulty, bool gravity, int tiles) {
    Game game;
    game.difficulty = difficulty;
    game.NewDealWithSeed(random());
    support::Board board = game.cells;
    while (support::CountTiles(board) > tiles) {
        const std::vector<support::Pair> pairs = support::JoinablePairs(board);
        if (pairs.empty()) break;
        board = support::AfterRemoval(board, pairs[random() % pairs.size()], gravity);
    }
    return board;
}

/* CrossCheck's boards late in real games, Easy and Normal in turn, with 14
   to 13 + `spread` tiles left. */
auto LateBoards(int spread) {
    return [spread](std::mt19937& random, bool gravity, int n) {
        const std::int32_t difficulty = n % 2 == 0 ? ID_OPTION_EASY : ID_OPTION_NORMAL;
        return LateInGame(random, difficulty, gravity, 14 + static_cast<int>(random() % spread));
    };
}

/* `count` boards from `make` (given the generator and gravity), each checked
   against the every-order search; both answers must turn up at least
   `least` times. */
template <typename Make>
void CrossCheck(std::uint32_t seed, int count, int least, Make make, const SolverSetup& setup = {}) {
    for (const bool gravity : {false, true}) {
        std::mt19937 random(seed + gravity);
        Tally tally;
        for (int n = 0; n < count; ++n) {
            const support::Board board = make(random, gravity, n);
            ExpectAgreesWithEveryOrder(
                board, gravity,
                Label("seed " + std::to_string(seed + gravity) + " board " + std::to_string(n), board, gravity), tally,
                setup);
            if (::testing::Test::HasFatalFailure()) return;
        }
        EXPECT_GE(tally.clearable, least) << "gravity " << gravity;
        EXPECT_GE(tally.unclearable, least) << "gravity " << gravity;
    }
}

}  // namespace

TEST(Solver, AgreesWithEveryOrderOnSmallBoards) {
    CrossCheck(2001, 4000, 40, [](std::mt19937& random, bool gravity, int) { return SmallBoard(random, gravity); });
}

// Positions a few removals from the end of random games on real deals, many
// of them dead ends or one wrong removal from one.
TEST(Solver, AgreesWithEveryOrderLateInRealGames) { CrossCheck(3001, 500, 50, LateBoards(5)); }

// The probe of each kind's pairings, which real deals reach only after the
// first short runs, made at every position of the search instead; and a
// dead table held to its smallest, so that it overwrites all the time.
TEST(Solver, AgreesWithEveryOrderProbingEveryPosition) {
    const SolverSetup probing{SolveBudget{}, SolveTuning{0}};
    CrossCheck(
        4001, 3000, 40, [](std::mt19937& random, bool gravity, int) { return SmallBoard(random, gravity); }, probing);
    CrossCheck(5001, 400, 40, LateBoards(7), probing);
}

TEST(Solver, AgreesWithEveryOrderWithATinyDeadTable) {
    const SolverSetup tiny{SolveBudget{0, 0, 1}, SolveTuning{0}};
    CrossCheck(6001, 400, 40, LateBoards(5), tiny);
}

TEST(Solver, AnswersSmallBoardsByHand) {
    struct Case {
        const char* picture;
        bool gravity;
        SolveAnswer answer;
        std::size_t removals;
    };
    const Case cases[] = {
        {"", false, SolveAnswer::Clearable, 0},
        {"", true, SolveAnswer::Clearable, 0},
        {"0", false, SolveAnswer::Unclearable, 0},
        {"000", true, SolveAnswer::Unclearable, 0},
        {"0.......0", false, SolveAnswer::Clearable, 1},  // through row 0
        {"*00", false, SolveAnswer::Clearable, 1},        // a highlighted tile is its kind
        {"01/10", false, SolveAnswer::Unclearable, 0},    // each pair blocks the other
        {"./././././././01/10", true, SolveAnswer::Unclearable, 0},
        {"0110", false, SolveAnswer::Clearable, 2},
        {"0/1/0/1", true, SolveAnswer::Clearable, 2},
    };
    for (const Case& c : cases) {
        const Snapshot board = *support::ParsePicture(c.picture);
        const SolveResult result = SolveBoard(board, c.gravity, SolveBudget{});
        EXPECT_EQ(result.answer, c.answer) << c.picture << (c.gravity ? " with gravity" : "");
        EXPECT_EQ(result.removals.size(), c.removals) << c.picture;
        if (c.answer == SolveAnswer::Clearable) ExpectReplayClears(board, c.gravity, result.removals, c.picture);
    }
}

// Whole deals: whatever is proved clearable within the budget must play out.
TEST(Solver, ClearableDealsPlayOutThroughClicks) {
    int clearable = 0;
    for (const std::int32_t difficulty : {ID_OPTION_EASY, ID_OPTION_NORMAL}) {
        for (const bool gravity : {false, true}) {
            for (std::uint32_t seed = 1; seed <= 40; ++seed) {
                Game game;
                game.difficulty = difficulty;
                game.NewDealWithSeed(seed);
                const SolveResult result = SolveBoard(game.cells, gravity, SolveBudget{200000, 0});
                if (result.answer != SolveAnswer::Clearable) continue;
                ++clearable;
                ExpectReplayClears(game.cells, gravity, result.removals,
                                   Label("deal " + std::to_string(seed), game.cells, gravity));
            }
        }
    }
    EXPECT_GT(clearable, 140);
}

TEST(Solver, SpentBudgetLeavesItUndecided) {
    Game game;
    game.difficulty = ID_OPTION_NORMAL;
    game.NewDealWithSeed(1030);  // among the slowest deals to prove unclearable without gravity
    const SolveResult byPositions = SolveBoard(game.cells, false, SolveBudget{1000, 0});
    EXPECT_EQ(byPositions.answer, SolveAnswer::Undecided);
    EXPECT_TRUE(byPositions.removals.empty());
    EXPECT_EQ(byPositions.positions, 1001);
    const SolveResult byTime = SolveBoard(game.cells, false, SolveBudget{0, 1});
    EXPECT_EQ(byTime.answer, SolveAnswer::Undecided);
    const SolveResult withGravity = SolveBoard(game.cells, true, SolveBudget{1, 0});
    EXPECT_EQ(withGravity.answer, SolveAnswer::Undecided);
}

// A run cut short by its length or by the budget proves nothing: the runs
// after it read the same table of dead positions, so a cut position stored
// there as dead would answer a clearable board "unclearable".
namespace {

Snapshot NormalDeal(std::uint32_t seed) {
    Game game;
    game.difficulty = ID_OPTION_NORMAL;
    game.NewDealWithSeed(seed);
    return game.cells;
}

/* The board after the first `count` removals of `removals`, as the clicks make it. */
Snapshot AfterRemovals(const Snapshot& board, bool gravity, const std::vector<Removal>& removals, std::size_t count) {
    Game game;
    game.cells = board;
    game.tilesLeft = support::CountTiles(board);
    game.gravityOn = gravity ? 1 : 0;
    for (std::size_t n = 0; n < count; ++n) {
        game.ClickCell(removals[n].first);
        game.ClickCell(removals[n].second);
    }
    return game.cells;
}

}  // namespace

// Deals whose first run of 300 positions ends before the answer: the later
// runs search the same board again and the boards the first one reached.
TEST(Solver, CutRunsLeaveNothingDead) {
    for (const std::uint32_t seed : {759u, 839u, 1429u}) {
        const Snapshot deal = NormalDeal(seed);
        const std::string label = "Normal deal " + std::to_string(seed);
        const SolveResult full = SolveBoard(deal, false, SolveBudget{});
        ASSERT_EQ(full.answer, SolveAnswer::Clearable) << label;
        EXPECT_GT(full.positions, SolveTuning{}.firstRunPositions) << label << ": the first run was not cut";
        ExpectReplayClears(deal, false, full.removals, label);
        // A budget that runs out, in or after the first run, leaves it undecided.
        for (std::int64_t budget = 1; budget < full.positions; budget += 17) {
            const SolveResult cut = SolveBoard(deal, false, SolveBudget{budget, 0});
            ASSERT_EQ(cut.answer, SolveAnswer::Undecided) << label << ", budget " << budget;
        }
        // Runs of a few positions each: every board along the line is cut
        // again and again before a run finds its answer.
        for (std::size_t done = 0; done < full.removals.size(); done += 9) {
            const Snapshot reached = AfterRemovals(deal, false, full.removals, done);
            for (const std::int64_t length : {1, 4, 30}) {
                SolveTuning tuning;
                tuning.firstRunPositions = length;
                const SolveResult again = SolveBoard(reached, false, SolveBudget{}, tuning);
                const std::string at =
                    label + " after " + std::to_string(done) + " removals, runs of " + std::to_string(length);
                ASSERT_EQ(again.answer, SolveAnswer::Clearable) << at;
                ExpectReplayClears(reached, false, again.removals, at);
            }
        }
    }
}

// Small and late boards, with and without gravity, every search cut after
// each position or two: the answers still agree with every order's.
TEST(Solver, AgreesWithEveryOrderInRunsCutShort) {
    SolveTuning tuning;
    tuning.firstRunPositions = 2;
    const SolverSetup cut{SolveBudget{}, tuning};
    CrossCheck(
        7001, 3000, 40, [](std::mt19937& random, bool gravity, int) { return SmallBoard(random, gravity); }, cut);
    CrossCheck(8001, 300, 40, LateBoards(5), cut);
}

// The search's move generation (bit boards, a tile shut in on four sides
// joined only to a neighbour) finds every same-kind pair the rules' CanConnect
// joins, and no other: on the benchmarks' board sets and late in random games.
TEST(Solver, MovesAreTheRulesPairs) {
    auto expectRulesPairs = [](const Snapshot& board, const std::string& label) {
        Game game;
        game.cells = board;
        int pairs = 0;
        for (int a = 0; a < CellCount; ++a)
            for (int b = a + 1; b < CellCount; ++b)
                if (board[a] < EmptyCell && board[b] < EmptyCell && board[a] % TileKinds == board[b] % TileKinds &&
                    game.CanConnect(a / BoardRows, a % BoardRows, b / BoardRows, b % BoardRows))
                    ++pairs;
        SearchMoves moves(board);
        ASSERT_EQ(moves.Count(), pairs) << label << ": " << support::Picture(board);
    };
    int boards = 0;
    for (const char* name : support::BoardSetNames) {
        for (const Snapshot& board : support::BoardSet(name)) {
            expectRulesPairs(board, name);
            if (::testing::Test::HasFatalFailure()) return;
            ++boards;
        }
    }
    std::mt19937 random(9001);
    for (int n = 0; n < 300; ++n) {
        const support::Board board = LateInGame(random, n % 2 == 0 ? ID_OPTION_EASY : ID_OPTION_NORMAL, false,
                                                4 + static_cast<int>(random() % 100));
        expectRulesPairs(board, "late board " + std::to_string(n));
        if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_GT(boards, 2000);
}

// A search of some 38 000 positions: the table of dead positions grows in
// place from 4096 slots to 65 536, or stops at 64 KiB and overwrites; both
// find the line, and it plays out.
TEST(Solver, DeadTableGrowsOrOverwritesUnderALongSearch) {
    const Snapshot deal = NormalDeal(750);
    for (const std::int64_t bytes : {std::int64_t{0}, std::int64_t{64} << 10}) {
        const std::string label = "Normal deal 750 with gravity, table bytes " + std::to_string(bytes);
        const SolveResult result = SolveBoard(deal, true, SolveBudget{0, 0, bytes});
        ASSERT_EQ(result.answer, SolveAnswer::Clearable) << label;
        EXPECT_GT(result.positions, 20000) << label << ": the table never had to grow";
        ExpectReplayClears(deal, true, result.removals, label);
    }
}
