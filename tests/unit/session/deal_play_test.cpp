// Deal numbers and statistics through the session, as both shells drive it:
// which deal a number or the day names, when a deal counts, clears, is lost,
// and what the shell is handed to keep.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/solver.h"
#include "res/resource.h"
#include "session/session.h"
#include "tests/support/picture.h"

namespace {

// Drives a real Session and reads back the game, the statistics in deals, and the texts handed out
// through deals.keep. Shell owns the state the session is wired to, and its lambdas hold this, so
// a Shell has to stay where it was built. Play swaps in a small picture, clicks pairs away and
// then runs a paint and the end step. It does not deal, so a test issues ID_GAME_NEW or PlayDeal
// when it wants another deal to count.
struct Shell {
    Game game;
    std::uint8_t armed = 1;
    bool announced = false;
    std::int32_t difficulty = ID_OPTION_NORMAL, sound = ID_OPTION_SOUND_OFF, sizeMode = ID_OPTION_MINI;
    char name[ScoreNameSize] = {};
    bool solvableOnly = false;
    Language language = LanguageAt(0);
    std::uint32_t seed = 500;
    // Seeds count up from 500 in place of chance, so a test can name the deal it got: 500 first,
    // then 501.
    std::function<std::uint32_t()> seeds = [this] { return seed++; };
    DealPlay deals;
    KeptGame keptGame;  // what a saved game would name
    std::map<int, std::string> kept;  // what the shell was handed to write, by setting
    Session session{{game, armed, announced, difficulty, sound, sizeMode, name, &solvableOnly, SolvabilityBudgetMs,
                     &language, 2, nullptr, &keptGame, &deals},
                    &seeds};
    bool bufferMade = false;

    Shell() {
        // Set before Start, so nothing written from then on is missed. The map holds the latest
        // text for each setting.
        deals.keep = [this](int setting, const SettingStatistics& s) { kept[setting] = s.Text(); };
        session.Start();
        session.BeginPaint(false);
        bufferMade = true;
    }
    void Click(int column, int row) {
        // Columns and rows count from 1; two pixels in from the cell's corner puts the press
        // inside the tile.
        const Point at = GeometryFor(game.sizeMode).CellOrigin(column, row);
        session.Click({0, 0}, at.x + 2, at.y + 2);
    }
    void Stand(const char* picture) {
        game.cells = *support::ParsePicture(picture);
        // The count must follow the new cells, because Play takes tilesLeft == 0 to mean cleared.
        game.tilesLeft = support::CountTiles(game.cells);
    }
    // "0011": two pairs side by side; "0012": one pair, then a dead end.
    EndOfGameStep Play(const char* picture, int pairs, int seconds) {
        session.EndOfGame();  // the deal's own first frame, tiles on it
        Stand(picture);
        // Pair 0 is columns 1 and 2, pair 1 is columns 3 and 4, all in the first row.
        for (int pair = 0; pair < pairs; ++pair) {
            Click(1 + 2 * pair, 1);
            Click(2 + 2 * pair, 1);
        }
        // Set after the last click and before the paint and end step: a clear is timed there, so
        // this is the time that reaches the statistics.
        game.elapsedSeconds = seconds;
        session.BeginPaint(true);
        const EndOfGameOutcome end = session.EndOfGame();
        // The box is looked at first, as it marks a dead end; tiles left without a box mean the
        // game goes on.
        return end.box ? EndOfGameStep::Stuck : game.tilesLeft == 0 ? EndOfGameStep::Cleared : EndOfGameStep::Playing;
    }
};

// Statistics are kept by difficulty and gravity together, so Normal with gravity has its own
// index. The same indices serve as keys in Shell::kept.
const int Normal = SettingIndex(ID_OPTION_NORMAL, false);
const int NormalGravity = SettingIndex(ID_OPTION_NORMAL, true);
const int Easy = SettingIndex(ID_OPTION_EASY, false);

TEST(DealPlay, AScriptedSeriesCountsEachDealOnceAndEndsTheStreakOnEveryDealNotCleared) {
    Shell s;
    struct Step {
        const char* what;
        const char* picture;
        int pairs, seconds;
        std::uint32_t played, cleared, streak, bestStreak, bestSeconds, mean;
    };
    // Means are rounded to the nearest second over cleared deals alone: (42 + 31) / 2 = 36.5 gives
    // 37, and (42 + 31 + 100) / 3 = 57.67 gives 58, which the dead end's 9 seconds leave
    // unchanged.
    const Step steps[] = {
        {"a clear in 42 s", "0011", 2, 42, 1, 1, 1, 1, 42, 42},
        {"a faster clear", "0011", 2, 31, 2, 2, 2, 2, 31, 37},
        {"a deal left after a removal is lost", "0011", 1, 5, 3, 2, 0, 2, 31, 37},
        {"a deal left unplayed does not count", "0011", 0, 0, 3, 2, 0, 2, 31, 37},
        {"a clear starts a streak again", "0011", 2, 100, 4, 3, 1, 2, 31, 58},
        {"a dead end ends the streak", "0012", 1, 9, 5, 3, 0, 2, 31, 58},
    };
    for (const Step& step : steps) {
        s.session.Command(ID_GAME_NEW);
        s.Play(step.picture, step.pairs, step.seconds);
        // Leaving is what turns a half-played deal into a loss. The untouched deal dealt here is
        // left in turn by the next step's first command and adds nothing.
        s.session.Command(ID_GAME_NEW);  // leaves the deal, over or not
        const SettingStatistics& n = s.deals.statistics.Of(Normal);
        EXPECT_EQ(n.played, step.played) << step.what;
        EXPECT_EQ(n.cleared, step.cleared) << step.what;
        EXPECT_EQ(n.streak, step.streak) << step.what;
        EXPECT_EQ(n.bestStreak, step.bestStreak) << step.what;
        EXPECT_EQ(n.bestSeconds, step.bestSeconds) << step.what;
        EXPECT_EQ(n.MeanSeconds(), step.mean) << step.what;
        EXPECT_EQ(s.kept[Normal], n.Text()) << step.what << ": written as it changed";
    }
    // Three clears in five deals: 3 * 1000 / 5 = 600.
    EXPECT_EQ(s.deals.statistics.Of(Normal).ClearedPerMille(), 600u);

    // A numbered Easy deal counts like any other, under its own setting.
    s.session.PlayDeal({ID_OPTION_EASY, false, 77});
    EXPECT_EQ(s.Play("0011", 2, 12), EndOfGameStep::Cleared);
    EXPECT_EQ(s.deals.statistics.Of(Easy).cleared, 1u);
    EXPECT_EQ(s.kept[Easy], s.deals.statistics.Of(Easy).Text());
    EXPECT_EQ(s.deals.statistics.Of(Normal).played, 5u) << "the other setting untouched";
    EXPECT_EQ(s.deals.statistics.Of(Normal).streak, 0u);

    // Undo back to the deal's board: still played; clearing it counts once.
    s.session.Command(ID_GAME_NEW);
    s.Play("0011", 1, 3);
    s.session.Command(ID_GAME_UNDO);
    s.Play("0011", 2, 4);
    s.Play("0011", 2, 4);  // another paint of the cleared board
    // Number 77 gave the first of each count. The deal after it is stood up three times and
    // cleared twice, yet adds one to each.
    EXPECT_EQ(s.deals.statistics.Of(Easy).played, 2u);
    EXPECT_EQ(s.deals.statistics.Of(Easy).cleared, 2u);

    s.session.ResetStatistics();
    EXPECT_EQ(s.deals.statistics.Of(Easy).played, 0u);
    // Easy is the setting in play here, so this shows the reset reaching the other settings' kept
    // texts as well.
    EXPECT_EQ(s.kept[Normal], SettingStatistics{}.Text()) << "the reset is written too";
}

TEST(DealPlay, ADamagedKeptValueStartsOnlyItsSettingAgain) {
    Shell s;
    const std::map<std::string, std::string> store = {
        {"StatsEasy", "5 3 1 2 40 150"},
        {"StatsNormal", "5 3 1 2 40 1a0"},      // damaged
        {"StatsNormalGravity", "2 3 0 0 0 0"},  // more clears than deals
    };
    // A count already in memory must not survive a refused value: Load has to put zeros over this
    // 9.
    s.deals.statistics.Of(Normal).played = 9;
    s.deals.Load([&store](const char* name) -> std::optional<std::string> {
        const auto at = store.find(name);
        if (at == store.end()) return std::nullopt;
        return at->second;
    });
    EXPECT_EQ(s.deals.statistics.Of(SettingIndex(ID_OPTION_EASY, false)).Text(), "5 3 1 2 40 150");
    EXPECT_EQ(s.deals.statistics.Of(Normal).Text(), SettingStatistics{}.Text());
    EXPECT_EQ(s.deals.statistics.Of(NormalGravity).Text(), SettingStatistics{}.Text());
    // The store has no entry for this setting; a missing value gives zeros just as a damaged one
    // does.
    EXPECT_EQ(s.deals.statistics.Of(SettingIndex(ID_OPTION_EASY, true)).Text(), SettingStatistics{}.Text());
}

TEST(DealPlay, TheNumberNamesTheDealInPlayAndATypedOneDealsItsBoard) {
    Shell s;
    EXPECT_EQ(s.session.DealInPlay().number, 500u) << "the first deal's seed";
    s.session.Command(ID_GAME_NEW);
    EXPECT_EQ(s.session.DealInPlay().number, 501u);
    EXPECT_TRUE(s.session.Command(ID_GAME_DEAL_NUMBER).askDealNumber);

    EXPECT_FALSE(s.session.DealOfNumber("0"));
    EXPECT_FALSE(s.session.DealOfNumber("4294967296"));
    // The typed text gives just the number; difficulty and gravity come from the current options,
    // hence "#normal-" in the address below.
    const std::optional<DealName> typed = s.session.DealOfNumber("4294967295");
    ASSERT_TRUE(typed);
    s.session.PlayDeal(*typed);
    // A separate game dealt straight from the number serves as the reference board.
    Game expected;
    expected.difficulty = ID_OPTION_NORMAL;
    expected.NewDealWithSeed(4294967295u);
    EXPECT_EQ(s.game.cells, expected.cells);
    EXPECT_EQ(DealAddress(s.session.DealInPlay()), "#normal-4294967295");
    EXPECT_EQ(s.keptGame.dealNumber, 4294967295u) << "a game saved now names the deal played";

    // An address switches both options, as the menu does, and keeps the difficulty.
    const CommandOutcome opened = s.session.PlayDeal(*ParseDealAddress("#easy-gravity-9"));
    // Two options change at once, from Normal to Easy and from gravity off to on, so the outcome
    // carries two marks for the shell to update.
    EXPECT_EQ(opened.marks, Marks::Difficulty);
    EXPECT_EQ(opened.alsoMarks, Marks::Gravity);
    EXPECT_EQ(s.difficulty, ID_OPTION_EASY);
    EXPECT_EQ(s.game.gravityOn, 1);
    // Gravity is left alone on the reference game, and the cells still have to match: it does not
    // affect how a number is dealt.
    expected.difficulty = ID_OPTION_EASY;
    expected.NewDealWithSeed(9);
    EXPECT_EQ(s.game.cells, expected.cells);
    EXPECT_EQ(DealAddress(s.session.DealInPlay()), "#easy-gravity-9");
    EXPECT_EQ(s.keptGame.dealNumber, 9u);
}

TEST(DealPlay, TheQuestionBeforeANamedDealComesOnlyWhileAGameIsInProgress) {
    Shell s;
    EXPECT_FALSE(s.session.QuestionBeforeDeal()) << "nothing removed yet";
    EXPECT_FALSE(s.session.QuestionFor(ID_GAME_DEAL_OF_THE_DAY));
    s.Play("0011", 1, 1);
    // An assertion that stops the test, because the next line dereferences the optional.
    ASSERT_TRUE(s.session.QuestionBeforeDeal());
    EXPECT_EQ(s.session.QuestionBeforeDeal()->textId, IDS_NEW_GAME_TEXT);
    EXPECT_TRUE(s.session.QuestionFor(ID_GAME_DEAL_OF_THE_DAY));
    // Still the same deal, with a fresh picture on it; clearing it is what ends the progress.
    s.Play("0011", 2, 1);
    EXPECT_FALSE(s.session.QuestionBeforeDeal()) << "a cleared game is no longer in progress";
    // The two questions follow different rules: New game still asks after a clear, a named deal
    // does not.
    EXPECT_TRUE(s.session.QuestionFor(ID_GAME_NEW)) << "New game asks as before";
}

TEST(DealPlay, TheDealOfTheDayIsTheDaysFirstClearableNumberAtTheCurrentSettings) {
    Shell s;
    // 2027-01-05 at 00:00:01 and at 23:59:59 UTC: one deal all day.
    for (std::int64_t now : {1799107201LL, 1799193599LL}) {
        // The session takes the day from this clock, so the test can stand at either end of one
        // UTC day.
        s.deals.now = [now] { return now; };
        s.session.Command(ID_GAME_DEAL_OF_THE_DAY);
        const std::uint32_t number = s.session.DealInPlay().number;
        EXPECT_GE(number, 20270105u);
        EXPECT_LT(number, 20270105u + 1000u);
        SolveBudget budget;
        budget.maxPositions = DealOfTheDayPositions;
        // Solves the cells actually on the board, so the number reported and the deal laid out are
        // checked together.
        EXPECT_EQ(SolveBoard(s.game.cells, false, budget).answer, SolveAnswer::Clearable);
        // With all earlier numbers unproved, this one is the first from the date, which holds both
        // passes to the same number without comparing them.
        for (std::uint32_t earlier = 20270105u; earlier < number; ++earlier) {
            Game game;
            game.NewDealWithSeed(earlier);
            EXPECT_NE(SolveBoard(game.cells, false, budget).answer, SolveAnswer::Clearable) << earlier;
        }
    }
    EXPECT_EQ(s.difficulty, ID_OPTION_NORMAL);
    EXPECT_EQ(s.game.gravityOn, 0);
}

TEST(DealPlay, TheTableShowsEverySettingInTheWordsGiven) {
    Shell s;
    s.session.Command(ID_GAME_NEW);
    s.Play("0011", 2, 64);
    s.session.Command(ID_GAME_NEW);
    s.Play("0011", 2, 65);
    s.session.Command(ID_GAME_NEW);
    // The table is read without leaving this deal, yet it already counts as played and has set the
    // streak to 0.
    s.Play("0012", 1, 65);
    const StatisticsWords words{"{1}|{2}|{3}|{4}%|{5}|{6}|{7}|{8}", {"E", "N", "EG", "NG"}, "reset?"};
    // Two clears in three deals are 66%, cut and not rounded. The mean of 64 and 65 seconds rounds
    // up to 1:05. A setting without a clear shows "-" for its times.
    EXPECT_EQ(s.session.StatisticsText(words),
              "E|0|0|0%|0|0|-|-\n"
              "N|3|2|66%|0|2|1:04|1:05\n"
              "EG|0|0|0%|0|0|-|-\n"
              "NG|0|0|0%|0|0|-|-\n"
              "\nreset?");
}

// A game resumed in a later run was counted when its first pair went: its
// next removals count nothing more, and it is in progress under its number.
TEST(DealPlay, AResumedGameIsNotCountedAgain) {
    Game game;
    game.difficulty = ID_OPTION_EASY;
    game.NewDealWithSeed(7);
    // The hint finds a pair on a real dealt board, and the two clicks below take it off.
    ASSERT_EQ(game.ShowHint(), RepaintRequest::RepaintErase);
    game.ClickCell(Cell{game.hintFirstColumn, game.hintFirstRow});
    game.ClickCell(Cell{game.hintSecondColumn, game.hintSecondRow});
    ASSERT_EQ(game.historyCount, 1);
    DealPlay deals;
    deals.Resumed(game, 7);
    // One pair is already gone, which would count a fresh deal as played; the call to Resumed
    // before it is what keeps played at 0.
    deals.AfterPress(game);
    EXPECT_EQ(deals.statistics.Of(SettingIndex(ID_OPTION_EASY, false)).played, 0u);
    EXPECT_TRUE(deals.InProgress());
    EXPECT_EQ(deals.number, 7u);
}

}  // namespace
