// The base of the tests that drive Pailoom itself: the committed sheets, the
// screen reader and driver, and the score file in the prefix.
#pragma once

#include <chrono>
#include <ctime>
#include <optional>
#include <vector>

#include "tests/e2e/harness/box_texts.h"
#include "tests/e2e/harness/pailoom_driver.h"
#include "tests/e2e/harness/score_file_image.h"
#include "tests/e2e/harness/wine_test.h"
#include "tests/support/paths.h"
#include "tests/support/solver.h"

namespace e2e {

// The bot reasons with the tests' references, apart from the program's rules,
// so that a fault in either shows as a disagreement; a move is a pair of cells.
using support::Board;
using Move = support::Pair;
using support::AfterRemoval;
using support::CountTiles;
using support::FindDeadEnd;
using support::JoinablePairs;
using support::SearchResult;
using support::Solve;

/* How long a wait for a state the program must reach may take. Generous:
   a loaded machine stalls Wine for seconds, and a wait that succeeds ends
   at once; only a failure pays the whole of it. */
constexpr Millis Patience(45000);
/* From the start of Wine to the main window: a first start in a prefix
   boots its services too. */
constexpr Millis StartPatience(120000);

/* The two questions the helpers below answer, in the language shown. */
struct QuestionWords {
    const char* newGameCaption;
    const char* newGameText;
    const char* quitCaption;
    const char* quitText;
    const char* solveCaption;  // the solver's boxes, its undo-back offer among them
};
constexpr QuestionWords JapaneseQuestions{"新しいゲーム", "新しいゲーム?", "終了", "終了?", "解けるか調べる"};
constexpr QuestionWords EnglishQuestions{"New game", "Start a new game?", "Quit", "Quit?", "Can it be cleared?"};

class PailoomTest : public WineTest {
protected:
    void SetUp() override;

    std::string ScoreFilePath() const { return wine_.WindowsDirFile(ScoreFileName); }
    std::optional<std::vector<std::uint8_t>> ScoreFileBytes() const { return ReadFileBytes(ScoreFilePath()); }

    /* The saved game in the prefix (%LOCALAPPDATA%\Pailoom\Pailoom.sav of the
       prefix's one user). */
    std::string SavedGamePath() const;
    /* Puts the score file in place (none: removes it), removes a saved game
       (unless keepSavedGame_), starts the program and waits for its window
       and its first complete board. */
    void StartPailoom(const std::optional<std::vector<std::uint8_t>>& scoreFile);
    /* Clicks a joinable pair of `now` and waits for both tiles to go; `now`
       becomes the screen after. */
    void RemoveJoinablePair(Screen& now, int columns);
    /* Clicks each move's two tiles and checks the board after it on the
       screen (with the fall when gravity is on); `now` becomes the last screen. */
    void PlayMoves(Screen& now, const std::vector<Move>& moves, bool gravity);
    Board played_{};  // the board PlayMoves expects after its last move
    /* When PlayMoves sent the click that removed its last pair (the program
       can only have removed it later). */
    std::chrono::system_clock::time_point lastRemovalClickAt_{};
    /* New game (answering Yes) until the bot finds a way to clear the board,
       at most `deals` times; `now` is the board to clear. */
    void DealUntilSolvable(Screen& now, bool gravity, int deals, std::vector<Move>& moves);
    /* The same for moves into a dead end (some boards never get stuck), on a
       deal the bot can clear: once the game-over box is closed the program
       offers to go back to a clearable board. */
    void DealUntilDeadEnd(Screen& now, int deals, std::vector<Move>& moves);
    /* Waits for a frame painted after `since` (the clock has moved on) that
       shows `board` whole with nothing over it: the game went on as it was.
       A failure names the cells that differ on the last later frame. */
    void ExpectGameGoesOn(const Screen& since, const Board& board, const std::string& after);
    /* The offer to go back that follows the game-over box of such a dead
       end, answered No (Escape): the game stays over. */
    void DeclineTheWayBack();
    /* File > New game, Yes, and the new full board of `tiles`. */
    void NewGameByMenu(Screen& now, int tiles);
    /* The desktop's origin on the root (the main window is placed in it). */
    Point DesktopOrigin();
    /* File > Quit, Yes, and the program's end. */
    void QuitByMenu();
    /* The box with this caption, as its X title and the box itself say (a
       test failure when there is none): its message and controls' texts. */
    BoxTexts ReadBox(const std::string& caption);
    /* The main window's menu states, read inside the program (a test failure
       when they cannot be read). */
    MenuStates ReadMenu();
    /* Waits until the checked items among `ids` are exactly `checked` (menu
       commands are handled after the menu closes); the last reading. */
    std::vector<int> WaitForChecks(const std::vector<int>& ids, const std::vector<int>& checked);

    /* The seed in [from, to] whose deal of this difficulty gives the board. */
    static std::optional<std::uint32_t> SeedOfDeal(const BoardReading& board, std::int32_t difficulty, std::time_t from,
                                                   std::time_t to);
    /* The frame the program must show for what the screen shows, compared
       with it; on a difference both images are saved beside the log. */
    ::testing::AssertionResult FrameIsComposed(const Screen& screen, const std::string& name,
                                               const SheetSet* sheets = nullptr);

    /* What NewGameByMenu and QuitByMenu expect the program to ask. */
    QuestionWords questions_ = JapaneseQuestions;
    bool keepSavedGame_ = false;  // StartPailoom leaves a saved game in place
    SheetSet sheets_;
    std::optional<ScreenReader> reader_;
    std::optional<PailoomDriver> driver_;
    Screen first_;                              // the first board seen after the start
    std::time_t launchedAt_ = 0, shownAt_ = 0;  // calendar seconds around the first deal
};

}  // namespace e2e
