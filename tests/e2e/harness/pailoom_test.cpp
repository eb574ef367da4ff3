/*
 * Starts Pailoom under Wine, plays it through clicks and menu keys, and checks what the screen
 * shows against boards worked out by the tests' own solver. SetUp builds the reader and driver,
 * and StartPailoom must then bring up the first complete board before any helper plays. The
 * playing helpers take the current Screen as `now` and replace it with the one seen after the
 * action, so calls can be chained. Most are void because they use fatal assertions, which leave
 * only the function they stand in; a caller has to check HasFatalFailure before going on.
 */
#include "tests/e2e/harness/pailoom_test.h"

#include <filesystem>
#include <functional>

#include "tests/e2e/harness/board_facts.h"
#include "view/frame.h"

namespace e2e {

void PailoomTest::SetUp() {
    WineTest::SetUp();
    // A fatal assertion in the base SetUp returns only from there, so without this test the setup
    // would go on with a Wine session that failed.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(LoadSheets(E2ePaths::ResDir(), sheets_)) << "the sheets in " << E2ePaths::ResDir() << " do not load";
    // The driver keeps a reference to the reader, so the reader has to exist first and must
    // outlive it.
    reader_.emplace(sheets_);
    driver_.emplace(x_, *reader_);
    // The texts these tests read are the Japanese ones, in every locale;
    // the language tests choose for themselves.
    wine_.KeepLanguage("ja");
}

std::string PailoomTest::SavedGamePath() const {
    // The prefix's own user, whatever the account's name: the one folder
    // under users that is not Public.
    std::error_code ignored;
    const std::filesystem::path users = std::filesystem::path(wine_.Prefix()) / "drive_c/users";
    // With the error code given, a users folder that cannot be opened yields an empty range
    // instead of an exception, and the fallback path below is returned.
    for (const auto& entry : std::filesystem::directory_iterator(users, ignored))
        if (entry.is_directory() && entry.path().filename() != "Public")
            return (entry.path() / "AppData/Local/Pailoom/Pailoom.sav").string();
    return (users / "user/AppData/Local/Pailoom/Pailoom.sav").string();
}

void PailoomTest::StartPailoom(const std::optional<std::vector<std::uint8_t>>& scoreFile) {
    if (scoreFile)
        ASSERT_TRUE(WriteFileBytes(ScoreFilePath(), *scoreFile));
    else
        ASSERT_TRUE(RemoveFile(ScoreFilePath()));
    // Every start is a first start unless a test keeps the game it left.
    if (!keepSavedGame_) ASSERT_TRUE(RemoveFile(SavedGamePath()));
    // Taken before the launch, as `shownAt_` is taken after the board is seen, so the second in
    // which the first deal was made lies between the two. That is the kind of range SeedOfDeal
    // searches.
    launchedAt_ = std::time(nullptr);
    std::optional<MainWindow> main;
    // A cold start on a loaded machine can take long.
    const ::testing::AssertionResult started = LaunchUntil(
        E2ePaths::PailoomExe(),
        [&] {
            main = driver_->WaitForMainWindow(Millis(0));
            return main.has_value();
        },
        StartPatience);
    ASSERT_TRUE(started && main) << "no main window showing the panel of the sheets in " << E2ePaths::ResDir()
                                 << " (a program built from other sheets is not found); Wine " << wine_.DesktopState()
                                 << "\n"
                                 << x_.DescribeWindows() << "last lines of wine.log:\n"
                                 << wine_.LogTail(20);
    bool met = false;
    first_ = driver_->WaitForScreen(
        [](const Screen& s) {
            // The tiles read off the board must add up to a full deal and agree with the counter,
            // so a half-drawn board, say 143 tiles beside a counter of 144, is polled again.
            return (s.board.tiles == 72 || s.board.tiles == 144) && s.tilesLeft == s.board.tiles && s.clock;
        },
        Patience, &met);
    shownAt_ = std::time(nullptr);
    ASSERT_TRUE(met) << "no complete board on the screen: " << first_.board.tiles << " tiles read";
}

void PailoomTest::RemoveJoinablePair(Screen& now, int columns) {
    auto pair = FindJoinablePair(now.board.cells, columns);
    ASSERT_TRUE(pair) << "no joinable pair on\n" << BoardText(now.board.cells, columns);
    // Every other cell is expected to stay where it is, so this fits play without gravity;
    // PlayMoves works out the fall as well. From 144 tiles the screen must come to show exactly
    // 142. On failure `now` keeps the screen from before the clicks.
    auto expected = now.board.cells;
    expected[CellIndex(pair->first.column, pair->first.row)] = EmptyCell;
    expected[CellIndex(pair->second.column, pair->second.row)] = EmptyCell;
    int tiles = now.board.tiles - 2;
    driver_->ClickCell(pair->first.column, pair->first.row);
    driver_->ClickCell(pair->second.column, pair->second.row);
    bool met = false;
    Screen after = driver_->WaitForScreen(
        [&](const Screen& s) { return s.board.cells == expected && s.tilesLeft == tiles; }, Patience, &met);
    ASSERT_TRUE(met) << BoardChanges(expected, after.board.cells);
    now = after;
}

void PailoomTest::PlayMoves(Screen& now, const std::vector<Move>& moves, bool gravity) {
    // The board is carried forward from the computed results, not from the screen, because a box
    // may hide cells after a move. An error in one move thus cannot slip into what the next one
    // expects.
    Board board = now.board.cells;
    played_ = board;
    int step = 0;
    for (const Move& move : moves) {
        ++step;
        Board expected = AfterRemoval(board, move, gravity);
        int tiles = CountTiles(expected);
        driver_->ClickCell(move.first.column, move.first.row);
        // Noted before the second click, which is the one that removes the pair. Taken after it,
        // the time could be later than the removal itself.
        lastRemovalClickAt_ = std::chrono::system_clock::now();
        driver_->ClickCell(move.second.column, move.second.row);
        bool met = false;
        Screen after = driver_->WaitForScreen(
            [&](const Screen& s) {
                // The last move may bring up a box over the board at once.
                return s.ShowsBoard(expected) && (s.tilesLeft == tiles || (!s.tilesLeft && !s.covered.empty()));
            },
            Patience, &met);
        ASSERT_TRUE(met) << "move " << step << " (" << move.first.column << "," << move.first.row << ")-("
                         << move.second.column << "," << move.second.row << ") not shown:\n"
                         << BoardChanges(expected, after.board.cells);
        board = expected;
        now = after;
    }
    played_ = board;
}

void PailoomTest::ExpectGameGoesOn(const Screen& since, const Board& board, const std::string& after) {
    // A frame read just as a box goes shows the part it left unpainted, and
    // one read during the box may be older than the answer: only a later
    // frame that shows the whole board is the game going on.
    std::optional<Screen> later;
    bool met = false;
    driver_->WaitForScreen(
        [&](const Screen& s) {
            // An empty optional compares less than any value, so a frame whose clock cannot be
            // read never counts as later. If `since` shows 12, a frame with 12 is passed over and
            // one with 13 is judged.
            if (!(s.clock > since.clock)) return false;
            later = s;
            return s.covered.empty() && s.board.cells == board && s.tilesLeft == CountTiles(board);
        },
        Patience, &met);
    // Checked first, and fatally, because the next message reads `later`. It also separates a
    // clock that never moved on from a game that ran on with a different board.
    ASSERT_TRUE(later) << "the clock stopped after " << after;
    EXPECT_TRUE(met) << after << " changed the game: " << later->tilesLeft.value_or(-1) << " tiles left shown\n"
                     << BoardChanges(board, later->board.cells);
}

void PailoomTest::NewGameByMenu(Screen& now, int tiles) {
    ASSERT_TRUE(driver_->Menu("f", "n"));
    // A wrong text is recorded but does not stop the helper, so the box is still answered and the
    // test can go on.
    EXPECT_EQ(ReadBox(questions_.newGameCaption).Message(), questions_.newGameText);
    ASSERT_TRUE(x_.Key("Return"));
    ASSERT_TRUE(driver_->WaitForBoxGone(questions_.newGameCaption, Patience));
    bool met = false;
    now = driver_->WaitForScreen(
        [&](const Screen& s) { return s.board.tiles == tiles && s.tilesLeft == tiles && s.clock == 0; }, Patience,
        &met);
    ASSERT_TRUE(met) << "New game dealt no full board";
}

namespace {

// Searches at most `deals` boards, beginning with the one already on the screen, so no new game is
// asked for when that one will do. On success `now` is the board that `moves` starts from.
template <class Search>
void DealUntilFound(PailoomTest& test, Screen& now, int deals, std::vector<Move>& moves, Search search,
                    const std::function<void(Screen&)>& newGame, const char* what) {
    for (int deal = 0; deal < deals; ++deal) {
        SearchResult result = search(now.board.cells);
        if (result.found) {
            moves = result.moves;
            return;
        }
        // Deals within one calendar second are the same board: wait for the next.
        std::time_t second = std::time(nullptr);
        // The next second is at most one second away, so the two-second limit is ample.
        PollUntil([&] { return std::time(nullptr) != second; }, Millis(2000), Millis(50));
        newGame(now);
        if (::testing::Test::HasFatalFailure()) return;
    }
    (void)test;
    FAIL() << "no deal of " << deals << " had " << what << " within the search bound";
}

}  // namespace

void PailoomTest::DealUntilSolvable(Screen& now, bool gravity, int deals, std::vector<Move>& moves) {
    DealUntilFound(
        *this, now, deals, moves, [&](const Board& b) { return Solve(b, gravity, 30000); },
        [&](Screen& s) { NewGameByMenu(s, s.board.tiles); }, "a way to clear it");
}

void PailoomTest::DealUntilDeadEnd(Screen& now, int deals, std::vector<Move>& moves) {
    DealUntilFound(
        *this, now, deals, moves,
        [](const Board& b) { return Solve(b, false, 200000).found ? FindDeadEnd(b, false, 30000) : SearchResult{}; },
        [&](Screen& s) { NewGameByMenu(s, s.board.tiles); }, "a dead end");
}

void PailoomTest::DeclineTheWayBack() {
    ASSERT_TRUE(driver_->WaitForBox(questions_.solveCaption, Patience)) << "no offer to go back\n"
                                                                        << x_.DescribeWindows();
    ASSERT_TRUE(x_.Key("Escape"));
    ASSERT_TRUE(driver_->WaitForBoxGone(questions_.solveCaption, Patience));
}

Point PailoomTest::DesktopOrigin() {
    auto desktop = x_.FindByTitle(DesktopTitle);
    // Unless exactly one desktop window exists, a point far off the screen is returned, so a
    // comparison with a real position fails instead of matching by chance.
    if (desktop.size() != 1) return {-1000, -1000};
    return {desktop[0].x, desktop[0].y};
}

void PailoomTest::QuitByMenu() {
    ASSERT_TRUE(driver_->Menu("f", "q"));
    EXPECT_EQ(ReadBox(questions_.quitCaption).Message(), questions_.quitText);
    ASSERT_TRUE(x_.Key("Return"));
    ASSERT_TRUE(wine_.WaitExit(Patience)) << "the program did not end after Quit";
}

BoxTexts PailoomTest::ReadBox(const std::string& caption) {
    // Fatal assertions cannot be used in a function that returns a value, so failures are recorded
    // and empty texts returned. The X title is awaited first; the helper program is then run
    // repeatedly until it can read the box, each stage with its own full Patience.
    EXPECT_TRUE(driver_->WaitForBox(caption, Patience)) << "no window titled " << caption << "\n"
                                                        << x_.DescribeWindows();
    std::optional<BoxTexts> box;
    std::string error;
    PollUntil(
        [&] {
            box = ReadBoxTexts(wine_, E2ePaths::BoxTextsExe(), caption, Artifact("box-texts.txt"), &error);
            return box.has_value();
        },
        Patience, Millis(200));
    EXPECT_TRUE(box) << error;
    return box.value_or(BoxTexts{});
}

MenuStates PailoomTest::ReadMenu() {
    std::optional<MenuStates> menu;
    std::string error;
    PollUntil(
        [&] {
            menu = ReadMenuStates(wine_, E2ePaths::BoxTextsExe(), MainTitle, Artifact("menu-states.txt"), &error);
            return menu.has_value();
        },
        Patience, Millis(200));
    EXPECT_TRUE(menu) << error;
    return menu.value_or(MenuStates{});
}

std::vector<int> PailoomTest::WaitForChecks(const std::vector<int>& ids, const std::vector<int>& checked) {
    std::vector<int> seen;
    PollUntil(
        [&] {
            seen = ReadMenu().CheckedAmong(ids);
            // The vectors are compared in order, so `checked` must list its ids in the order
            // CheckedAmong gives them. A failure already recorded ends the wait after one reading;
            // otherwise each failing ReadMenu would spend its own Patience again.
            return seen == checked || HasFailure();
        },
        Patience, Millis(100));
    return seen;
}

std::optional<std::uint32_t> PailoomTest::SeedOfDeal(const BoardReading& board, std::int32_t difficulty,
                                                     std::time_t from, std::time_t to) {
    // Both ends are tried: from 100 to 102 means three deals. The first seed that gives the same
    // cells is returned, and a range with `from` after `to` gives nothing.
    for (std::time_t seed = from; seed <= to; ++seed) {
        Game game;
        game.difficulty = difficulty;
        game.NewDealWithSeed(static_cast<std::uint32_t>(seed));
        if (game.cells == board.cells) return static_cast<std::uint32_t>(seed);
    }
    return std::nullopt;
}

::testing::AssertionResult PailoomTest::FrameIsComposed(const Screen& screen, const std::string& name,
                                                        const SheetSet* sheets) {
    Game game = driver_->GameOnScreen(screen);
    // Composed at the size of the grabbed client area, from the cells and counters read off that
    // same grab. What this checks is therefore the drawing, not whether the game's state is right.
    PixelImage expected = ComposeFrame(game, sheets ? *sheets : sheets_, screen.client.width, screen.client.height);
    ImageDifference diff = Compare(expected, screen.client);
    // A single differing pixel is a failure; images are saved only then.
    if (diff.count == 0) return ::testing::AssertionSuccess();
    SavePng(expected, Artifact(name + "-expected.png"));
    SavePng(screen.client, Artifact(name + "-actual.png"));
    return ::testing::AssertionFailure() << "the frame on the screen is not the composed one (" << name
                                         << "): " << diff.Describe() << "; images in " << artifactDir_;
}

}  // namespace e2e
