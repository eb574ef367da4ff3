// The solver's command and "only clearable deals" in the running program:
// every answer is checked against the rules' own solver on the board read
// from the screen, and the option against the registry across a restart.
#include <algorithm>

#include "game/solver.h"
#include "tests/e2e/harness/board_facts.h"
#include "tests/e2e/harness/pailoom_test.h"
#include "tests/e2e/harness/wine_metrics.h"

namespace e2e {
namespace {

constexpr const char* SolveCaption = "解けるか調べる";
// The key of the option as Wine's user.reg spells its section.
constexpr const char* SettingsSection = "Software\\\\Pailoom";

/* The board without highlights. */
Board Plain(Board board) {
    for (CellCode& code : board)
        if (code >= HighlightOffset && code < EmptyCell) code -= HighlightOffset;
    return board;
}

/* The rules' solver, with time enough to decide any board here. */
bool Clearable(const Board& board) {
    const SolveResult result = SolveBoard(Plain(board), false, SolveBudget{0, 60000});
    EXPECT_NE(result.answer, SolveAnswer::Undecided) << BoardText(board, NormalColumns);
    return result.answer == SolveAnswer::Clearable;
}

// Easy deal 1 can be cleared; on Normal deal 8 a pair that loses the board
// comes after four removals that keep it (the rules' solver says so again
// in each test).
constexpr std::uint32_t EasyClearable = 1;
constexpr std::uint32_t LosesEarly = 8;
// Normal with gravity 1030 takes the solver longest of the first 4000
// deals (0.6-0.8 s natively); the long budget lets every search of it end
// with its answer, so the window has a search to go on through.
constexpr std::uint32_t SlowDeal = 1030;
constexpr std::uint32_t LongBudgetMs = 120000;
// What the worker waits before each search in the tests of the window during one.
constexpr std::uint32_t SearchDelayMs = 2500;

Board DealOf(std::int32_t difficulty, std::time_t seed) {
    Game game;
    game.difficulty = difficulty;
    game.NewDealWithSeed(static_cast<std::uint32_t>(seed));
    return game.cells;
}

class SolvabilityTest : public PailoomTest {
protected:
    std::string UserRegistry() const { return wine_.Prefix() + "/user.reg"; }

    /* Before a start (no wineserver running): the option as the registry holds it. */
    void StoreSolvableOnly(const std::string& value) {
        auto bytes = ReadFileBytes(UserRegistry());
        ASSERT_TRUE(bytes) << UserRegistry();
        const std::string text =
            WithRegistryValue(std::string(bytes->begin(), bytes->end()), SettingsSection, "SolvableOnly", value);
        ASSERT_TRUE(WriteFileBytes(UserRegistry(), std::vector<std::uint8_t>(text.begin(), text.end())));
    }

    /* After the program and its server have ended: the value's raw text, or "" when missing. */
    std::string StoredSolvableOnly() {
        auto bytes = ReadFileBytes(UserRegistry());
        if (!bytes) return "";
        const std::string text(bytes->begin(), bytes->end());
        const std::size_t section = text.find("\n[" + std::string(SettingsSection) + "]");
        if (section == std::string::npos) return "";
        const std::size_t end = text.find("\n[", section + 1);
        const std::size_t line = text.find("\n\"SolvableOnly\"=", section);
        if (line == std::string::npos || line > end) return "";
        const std::size_t from = text.find('=', line) + 1;
        return text.substr(from, text.find('\n', from) - from);
    }

    void QuitAndEndServer() {
        ASSERT_NO_FATAL_FAILURE(QuitByMenu());
        wine_.Stop();  // the server writes the registry out as it ends
    }

    /* File > "解けるか調べる" (no access key: after the hint). */
    void SolveByMenu() { ASSERT_TRUE(driver_->MenuKeys("f", {"Down", "Down", "Down", "Return"})); }

    /* The option, second in the Options menu, without an access key. */
    void ToggleSolvableOnlyByMenu() { ASSERT_TRUE(driver_->MenuKeys("o", {"Down", "Return"})); }

    /* The message of the solver's box; the box stays up. */
    std::string SolverSays() { return ReadBox(SolveCaption).Message(); }

    void Answer(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) ASSERT_TRUE(x_.Key(key));
        ASSERT_TRUE(driver_->WaitForBoxGone(SolveCaption, Patience));
    }

    /* Starts with the deal of `seed`, checked on the screen: the two tests
       of the command know their boards. */
    void StartWithTheDealOf(std::int32_t difficulty, std::uint32_t seed) {
        wine_.DealFrom(seed);
        ASSERT_NO_FATAL_FAILURE(StartPailoom(ScoreFileImage::Quiet(difficulty).Bytes()));
        ASSERT_EQ(first_.board.cells, DealOf(difficulty, seed)) << "not the deal of seed " << seed;
    }

    /* The slow deal with gravity and the long budget: the start deals the
       seed before it, and gravity's toggle deals the next one. The worker
       waits before each search, so a search spans the clock's ticks on a
       loaded machine and however fast the solver becomes. */
    void StartWithTheSlowDeal(Screen& now) {
        wine_.SolveBudget(LongBudgetMs);
        wine_.SolveDelay(SearchDelayMs);
        ASSERT_NO_FATAL_FAILURE(StartWithTheDealOf(ID_OPTION_NORMAL, SlowDeal - 1));
        ASSERT_TRUE(driver_->Menu("o", "g"));
        bool met = false;
        const Board slow = DealOf(ID_OPTION_NORMAL, SlowDeal);
        now = driver_->WaitForScreen([&](const Screen& s) { return s.board.cells == slow; }, Patience, &met);
        ASSERT_TRUE(met) << "not the deal of seed " << SlowDeal << "\n" << BoardText(now.board.cells, NormalColumns);
    }

    bool SolverBoxUp() { return driver_->WaitForBox(SolveCaption, Millis(0)).has_value(); }

    void Remove(Screen& now, const Move& move) { ASSERT_NO_FATAL_FAILURE(PlayMoves(now, {move}, false)); }

    /* Keeps the board clearable until some removal would lose it, then
       makes that one; `lastClearable` is the frame before it. Leaves
       `lastClearable` as it is when the board comes to its last pair first. */
    void PlayUntilLost(Screen& now, Screen& lastClearable) {
        while (now.board.tiles > 2) {
            const auto pairs = JoinablePairs(now.board.cells);
            ASSERT_FALSE(pairs.empty()) << BoardText(now.board.cells, NormalColumns);
            std::optional<Move> losing, keeping;
            for (const Move& m : pairs) {
                const bool clearable = Clearable(AfterRemoval(now.board.cells, m, false));
                if (!clearable && !losing) losing = m;
                if (clearable && !keeping) keeping = m;
            }
            if (losing) {
                lastClearable = now;
                ASSERT_NO_FATAL_FAILURE(Remove(now, *losing));
                return;
            }
            ASSERT_TRUE(keeping);
            ASSERT_NO_FATAL_FAILURE(Remove(now, *keeping));
        }
    }
};

TEST_F(SolvabilityTest, AClearableBoardSaysSoAndHighlightsAPairThatKeepsIt) {
    ASSERT_NO_FATAL_FAILURE(StartWithTheDealOf(ID_OPTION_EASY, EasyClearable));
    Screen now = first_;
    ASSERT_TRUE(Clearable(now.board.cells));
    const Board board = now.board.cells;

    ASSERT_NO_FATAL_FAILURE(SolveByMenu());
    EXPECT_EQ(SolverSays(), "まだ解けます");
    ASSERT_NO_FATAL_FAILURE(Answer({"Return"}));
    bool met = false;
    Screen shown = driver_->WaitForScreen([](const Screen& s) { return s.board.highlighted == 2; }, Patience, &met);
    ASSERT_TRUE(met) << "no pair highlighted";
    EXPECT_EQ(Plain(shown.board.cells), board) << BoardChanges(board, Plain(shown.board.cells));
    EXPECT_TRUE(FrameIsComposed(shown, "solver-pair"));

    std::vector<support::Place> pair;
    for (int column = 1; column <= EasyColumns; ++column)
        for (int row = 1; row <= PlayfieldRows; ++row)
            if (shown.board.cells[CellIndex(column, row)] >= HighlightOffset &&
                shown.board.cells[CellIndex(column, row)] < EmptyCell)
                pair.push_back({column, row});
    ASSERT_EQ(pair.size(), 2u);
    const Move move{pair[0], pair[1]};
    const auto joinable = JoinablePairs(board);
    EXPECT_TRUE(std::any_of(joinable.begin(), joinable.end(), [&](const Move& m) {
        return (m.first == move.first && m.second == move.second) || (m.first == move.second && m.second == move.first);
    })) << "the highlighted tiles are no joinable pair";
    EXPECT_TRUE(Clearable(AfterRemoval(board, move, false))) << "removing the pair loses the board";

    // The clock went on through the search, as for the hint.
    Screen later = driver_->WaitForScreen([&](const Screen& s) { return s.clock > shown.clock; }, Patience, &met);
    EXPECT_TRUE(met) << "the clock stopped";
    now = later;
    now.board.cells = Plain(now.board.cells);
    ASSERT_NO_FATAL_FAILURE(Remove(now, move));
}

TEST_F(SolvabilityTest, AfterALosingRemovalYesUndoesBackToTheLastClearableBoard) {
    // Normal: a removal that loses the board comes sooner than in Easy.
    ASSERT_NO_FATAL_FAILURE(StartWithTheDealOf(ID_OPTION_NORMAL, LosesEarly));
    Screen now = first_;
    ASSERT_TRUE(Clearable(now.board.cells));
    Screen lastClearable;
    ASSERT_NO_FATAL_FAILURE(PlayUntilLost(now, lastClearable));
    ASSERT_GT(lastClearable.board.tiles, 0) << "no removal lost the board of seed " << LosesEarly;
    // Two more removals where the game goes on, so the way back is longer.
    int undos = 1;
    for (int more = 0; more < 2; ++more) {
        std::optional<Move> next;
        for (const Move& m : JoinablePairs(now.board.cells))
            if (!JoinablePairs(AfterRemoval(now.board.cells, m, false)).empty()) next = m;
        if (!next) break;
        ASSERT_NO_FATAL_FAILURE(Remove(now, *next));
        ++undos;
    }
    ASSERT_FALSE(Clearable(now.board.cells));

    // No changes nothing.
    ASSERT_NO_FATAL_FAILURE(SolveByMenu());
    const std::string offer = "もう解けません。解ける盤面まで" + std::to_string(undos) + "手戻しますか?";
    EXPECT_EQ(SolverSays(), offer);
    ASSERT_NO_FATAL_FAILURE(Answer({"Tab", "Return"}));
    bool met = false;
    Screen stays = driver_->WaitForScreen([&](const Screen& s) { return s.clock > now.clock; }, Patience, &met);
    ASSERT_TRUE(met) << "the clock stopped";
    EXPECT_EQ(stays.board.cells, now.board.cells) << BoardChanges(now.board.cells, stays.board.cells);

    // Yes brings back the board of the frame taken before the losing removal.
    ASSERT_NO_FATAL_FAILURE(SolveByMenu());
    EXPECT_EQ(SolverSays(), offer);
    ASSERT_NO_FATAL_FAILURE(Answer({"Return"}));
    Screen back = driver_->WaitForScreen([&](const Screen& s) { return s.board.cells == lastClearable.board.cells; },
                                         Patience, &met);
    ASSERT_TRUE(met) << BoardChanges(lastClearable.board.cells, back.board.cells);
    EXPECT_EQ(back.tilesLeft, lastClearable.tilesLeft);
    EXPECT_TRUE(FrameIsComposed(back, "solver-undone"));

    ASSERT_NO_FATAL_FAILURE(SolveByMenu());
    EXPECT_EQ(SolverSays(), "まだ解けます");
    ASSERT_NO_FATAL_FAILURE(Answer({"Return"}));
}

// The search runs beside the window: while it goes on, the clock ticks on
// the screen and a press on a joinable pair changes nothing. A frame with
// the clock moved on since the command, grabbed while no answer is up, was
// painted during the search (a window held by the search paints the tick
// only after the answer's box is up). The worker's wait makes each search
// span ticks; should one still end first, the command is given again.
TEST_F(SolvabilityTest, TheWindowTicksAndDropsPressesWhileTheSolverSearches) {
    Screen now;
    ASSERT_NO_FATAL_FAILURE(StartWithTheSlowDeal(now));
    const Board board = now.board.cells;
    const auto pairs = JoinablePairs(board);
    ASSERT_FALSE(pairs.empty());
    const Move press = pairs.front();
    bool tickedDuringSearch = false;
    int searches = 0;
    while (!tickedDuringSearch && searches < 20) {
        ++searches;
        ASSERT_NO_FATAL_FAILURE(SolveByMenu());
        const Screen asked = driver_->Look();
        driver_->ClickCell(press.first.column, press.first.row);
        driver_->ClickCell(press.second.column, press.second.row);
        PollUntil(
            [&] {
                const Screen s = driver_->Look();
                tickedDuringSearch = asked.clock && s.clock && *s.clock > *asked.clock && !SolverBoxUp();
                return tickedDuringSearch || SolverBoxUp();
            },
            Patience, Millis(20));
        EXPECT_EQ(SolverSays(), "まだ解けます") << "search " << searches;
        ASSERT_NO_FATAL_FAILURE(Answer({"Return"}));
        bool met = false;
        const Screen shown =
            driver_->WaitForScreen([](const Screen& s) { return s.board.highlighted == 2; }, Patience, &met);
        ASSERT_TRUE(met) << "no pair highlighted after search " << searches;
        ASSERT_EQ(Plain(shown.board.cells), board) << BoardChanges(board, Plain(shown.board.cells));
    }
    EXPECT_TRUE(tickedDuringSearch) << "no tick painted during any of " << searches << " searches";
    RecordProperty("searches", searches);
}

// Quit (asked as ever) and the close key each end the program during a
// search, which is given up. Where the answer came first (its box is up),
// the search is asked again.
TEST_F(SolvabilityTest, QuitOrClosingTheWindowDuringASearchEndsTheProgram) {
    struct Way {
        const char* name;
        bool byMenu;
    };
    for (const Way way : {Way{"Quit", true}, Way{"Alt+F4", false}}) {
        SCOPED_TRACE(way.name);
        Screen now;
        ASSERT_NO_FATAL_FAILURE(StartWithTheSlowDeal(now));
        bool ended = false;
        for (int searches = 0; !ended && searches < 10; ++searches) {
            ASSERT_NO_FATAL_FAILURE(SolveByMenu());
            if (way.byMenu) {
                // Menu fails when the answer's box came first and holds the window.
                if (driver_->Menu("f", "q")) {
                    EXPECT_EQ(ReadBox(questions_.quitCaption).Message(), questions_.quitText);
                    ASSERT_TRUE(x_.Key("Return"));
                }
            } else {
                ASSERT_TRUE(x_.Key("F4", Modifier::Alt));
            }
            PollUntil([&] { return !wine_.Running() || SolverBoxUp(); }, Patience, Millis(20));
            ended = !wine_.Running();
            if (!ended) {
                ASSERT_TRUE(SolverBoxUp()) << "the program goes on\n" << x_.DescribeWindows();
                ASSERT_NO_FATAL_FAILURE(Answer({"Return"}));
            }
        }
        EXPECT_TRUE(ended) << "no search outlasted the way out";
        wine_.Stop();
    }
}

TEST_F(SolvabilityTest, TheOptionDealsOnlyClearableBoardsAndIsKeptForTheNextStart) {
    ASSERT_NO_FATAL_FAILURE(StoreSolvableOnly("dword:00000000"));
    ASSERT_NO_FATAL_FAILURE(StartPailoom(ScoreFileImage::Quiet(ID_OPTION_NORMAL).Bytes()));
    ASSERT_NO_FATAL_FAILURE(ToggleSolvableOnlyByMenu());

    // Each deal is started in a second whose own deal cannot be cleared:
    // the board shown must come from a later seed, and be clearable.
    Screen now = first_;
    int skipped = 0;
    for (int deal = 0; deal < 3; ++deal) {
        std::time_t target = std::time(nullptr) + 2;
        while (Clearable(DealOf(ID_OPTION_NORMAL, target))) ++target;
        ASSERT_TRUE(driver_->Menu("f", "n"));
        EXPECT_EQ(ReadBox("新しいゲーム").Message(), "新しいゲーム?");
        PollUntil([&] { return std::time(nullptr) >= target; }, Millis(1000 * (target - std::time(nullptr) + 2)),
                  Millis(5));
        const std::time_t pressed = std::time(nullptr);
        ASSERT_TRUE(x_.Key("Return"));
        bool met = false;
        now = driver_->WaitForScreen(
            [&](const Screen& s) {
                return s.board.tiles == 144 && s.tilesLeft == 144 && s.clock == 0 && s.board.cells != now.board.cells;
            },
            Patience, &met);
        ASSERT_TRUE(met) << "no new deal";
        const std::time_t shown = std::time(nullptr);
        EXPECT_TRUE(Clearable(now.board.cells)) << "deal " << deal << "\n" << BoardText(now.board.cells, NormalColumns);
        const auto seed = SeedOfDeal(now.board, ID_OPTION_NORMAL, pressed, shown + 200);
        ASSERT_TRUE(seed) << "the board is no deal of a seed from " << pressed;
        // Every seed it passed over from the second of the press is one that cannot be cleared.
        for (std::time_t passed = pressed; passed < *seed; ++passed)
            EXPECT_FALSE(Clearable(DealOf(ID_OPTION_NORMAL, passed))) << "seed " << passed << " was passed over";
        if (*seed > target && pressed == target) ++skipped;
    }
    EXPECT_GE(skipped, 1) << "no deal was started in the second it aimed at";

    ASSERT_NO_FATAL_FAILURE(QuitAndEndServer());
    EXPECT_EQ(StoredSolvableOnly(), "dword:00000001");

    // The next start reads it as on: choosing the item turns it off.
    ASSERT_NO_FATAL_FAILURE(StartPailoom(ScoreFileImage::Quiet(ID_OPTION_NORMAL).Bytes()));
    EXPECT_TRUE(Clearable(first_.board.cells)) << "the first deal of the run";
    ASSERT_NO_FATAL_FAILURE(ToggleSolvableOnlyByMenu());
    ASSERT_NO_FATAL_FAILURE(QuitAndEndServer());
    EXPECT_EQ(StoredSolvableOnly(), "dword:00000000");
}

}  // namespace
}  // namespace e2e
