// The menu commands that work on a running game: hint, undo, gravity, the
// about box, the best-times table, and the accelerators that do nothing.
#include "tests/e2e/harness/board_facts.h"
#include "tests/e2e/harness/pailoom_test.h"

namespace e2e {
namespace {

class CommandsTest : public PailoomTest {
protected:
    void StartQuietEasy() { ASSERT_NO_FATAL_FAILURE(StartPailoom(ScoreFileImage::Quiet(ID_OPTION_EASY).Bytes())); }
};

TEST_F(CommandsTest, HintHighlightsTheFirstJoinablePairUntilTheNextClick) {
    ASSERT_NO_FATAL_FAILURE(StartQuietEasy());
    auto pairs = JoinablePairs(first_.board.cells);
    ASSERT_FALSE(pairs.empty());
    Board hinted = first_.board.cells;
    hinted[CellIndex(pairs[0].first.column, pairs[0].first.row)] += HighlightOffset;
    hinted[CellIndex(pairs[0].second.column, pairs[0].second.row)] += HighlightOffset;

    ASSERT_TRUE(driver_->Menu("f", "h"));
    bool met = false;
    Screen shown = driver_->WaitForScreen([&](const Screen& s) { return s.board.highlighted > 0; }, Patience, &met);
    ASSERT_TRUE(met) << "no hint shown";
    EXPECT_EQ(shown.board.cells, hinted) << BoardChanges(hinted, shown.board.cells);
    EXPECT_TRUE(FrameIsComposed(shown, "hint"));

    // A click outside the board takes the hint away; the next tick shows it gone.
    driver_->ClickClient({5, 5});
    Screen gone = driver_->WaitForScreen([](const Screen& s) { return s.board.highlighted == 0; }, Patience, &met);
    ASSERT_TRUE(met) << "the hint stayed after a click";
    EXPECT_EQ(gone.board.cells, first_.board.cells);
}

TEST_F(CommandsTest, UndoTakesBackTheLastRemovalAndThenNothing) {
    ASSERT_NO_FATAL_FAILURE(StartQuietEasy());
    Screen now = first_;
    ASSERT_NO_FATAL_FAILURE(RemoveJoinablePair(now, EasyColumns));
    ASSERT_TRUE(driver_->Menu("f", "u"));
    bool met = false;
    Screen undone = driver_->WaitForScreen(
        [&](const Screen& s) { return s.board.cells == first_.board.cells && s.tilesLeft == 72; }, Patience, &met);
    ASSERT_TRUE(met) << BoardChanges(first_.board.cells, undone.board.cells);
    EXPECT_GE(undone.clock, now.clock) << "undo does not reset the clock";

    ASSERT_TRUE(driver_->Menu("f", "u"));
    ASSERT_NO_FATAL_FAILURE(ExpectGameGoesOn(undone, first_.board.cells, "a second undo"));
}

TEST_F(CommandsTest, UndoShowsAtOnceNotAtTheNextTickOfTheClock) {
    ASSERT_NO_FATAL_FAILURE(StartQuietEasy());
    // Where the File menu drops over the client: the part it uncovers is
    // painted anew whatever the command did, so the pairs lie elsewhere.
    std::size_t popups = 0;
    ASSERT_TRUE(x_.OpenMenu(driver_->Main()->window, "f", popups));
    const WindowInfo menu = x_.UntitledWindows().back();
    ASSERT_TRUE(x_.Key("Escape"));
    ASSERT_TRUE(x_.Key("Escape"));
    ASSERT_TRUE(PollUntil([&] { return x_.UntitledWindows().size() <= popups; }, Patience));
    const Point client = driver_->Main()->client;
    const Rect hidden{menu.x - client.x, menu.y - client.y, menu.width, menu.height};
    auto clear = [&](const auto& cell) {
        Point at = MiniGeometry.CellOrigin(cell.column, cell.row);
        return at.x >= hidden.x + hidden.width || at.y >= hidden.y + hidden.height;
    };

    // A frame that shows the undo with the clock the frame before the
    // command showed was painted by the undo, not by a tick. A tick may fall
    // between the two by chance; then the next attempt tells.
    Screen now = first_;
    std::string attempts;
    bool betweenTicks = false;
    for (int attempt = 1; attempt <= 5 && !betweenTicks; ++attempt) {
        std::optional<Move> pair;
        for (const Move& m : JoinablePairs(now.board.cells))
            if (clear(m.first) && clear(m.second)) {
                pair = m;
                break;
            }
        ASSERT_TRUE(pair) << "no joinable pair away from the menu on\n" << BoardText(now.board.cells, EasyColumns);
        const Board before = now.board.cells;
        ASSERT_NO_FATAL_FAILURE(PlayMoves(now, {*pair}, false));
        ASSERT_TRUE(x_.OpenMenu(driver_->Main()->window, "f", popups));
        const Screen asked = driver_->Look();
        ASSERT_TRUE(x_.Key("u"));
        bool met = false;
        now = driver_->WaitForScreen(
            [&](const Screen& s) { return s.ShowsBoard(before) && s.tilesLeft == CountTiles(before); }, Patience, &met);
        ASSERT_TRUE(met) << "the undo never showed\n" << BoardChanges(before, now.board.cells);
        betweenTicks = asked.clock && now.clock == asked.clock;
        attempts += " " + std::to_string(asked.clock.value_or(-1)) + "->" + std::to_string(now.clock.value_or(-1));
        ASSERT_TRUE(PollUntil([&] { return x_.UntitledWindows().size() <= popups; }, Patience));
    }
    EXPECT_TRUE(betweenTicks) << "every undo showed only with a tick of the clock (clock before -> when shown):"
                              << attempts;
}

TEST_F(CommandsTest, GravityDealsAndMakesTilesFallUndoRestoresThePlaceBeforeTheFall) {
    ASSERT_NO_FATAL_FAILURE(StartQuietEasy());
    std::time_t before = std::time(nullptr);
    // Deals within one second are the same board, so wait for the next.
    PollUntil([&] { return std::time(nullptr) != before; }, Millis(2000), Millis(50));
    ASSERT_TRUE(driver_->Menu("o", "g"));
    bool met = false;
    Screen dealt = driver_->WaitForScreen(
        [&](const Screen& s) { return s.board.tiles == 72 && s.clock == 0 && s.board.cells != first_.board.cells; },
        Patience, &met);
    ASSERT_TRUE(met) << "the gravity switch dealt no new board";
    EXPECT_TRUE(SeedOfDeal(dealt.board, ID_OPTION_EASY, before, std::time(nullptr) + 1));

    // A pair whose removal makes tiles fall. A tile below row 1 is not
    // enough: a pair one above the other in rows 1 and 2 leaves nothing above.
    std::optional<Move> falling;
    for (const Move& m : JoinablePairs(dealt.board.cells))
        if (AfterRemoval(dealt.board.cells, m, true) != AfterRemoval(dealt.board.cells, m, false)) {
            falling = m;
            break;
        }
    ASSERT_TRUE(falling) << BoardText(dealt.board.cells, EasyColumns);
    Screen now = dealt;
    // The screen must show the fallen board, which differs from a plain removal.
    ASSERT_NO_FATAL_FAILURE(PlayMoves(now, {*falling}, true));
    EXPECT_TRUE(FrameIsComposed(now, "fallen"));

    ASSERT_TRUE(driver_->Menu("f", "u"));
    Screen undone =
        driver_->WaitForScreen([&](const Screen& s) { return s.board.cells == dealt.board.cells; }, Patience, &met);
    EXPECT_TRUE(met) << BoardChanges(dealt.board.cells, undone.board.cells);

    // Switching gravity off deals again, and removals no longer fall. The
    // deal must come in a later second to be told from the board undone.
    std::time_t second = std::time(nullptr);
    PollUntil([&] { return std::time(nullptr) != second; }, Millis(2000), Millis(50));
    ASSERT_TRUE(driver_->Menu("o", "g"));
    Screen plain = driver_->WaitForScreen(
        [&](const Screen& s) {
            return s.board.tiles == 72 && s.tilesLeft == 72 && s.clock == 0 && s.board.cells != dealt.board.cells;
        },
        Patience, &met);
    ASSERT_TRUE(met);
    auto pair = JoinablePairs(plain.board.cells);
    ASSERT_FALSE(pair.empty());
    ASSERT_NO_FATAL_FAILURE(PlayMoves(plain, {pair[0]}, false));
}

TEST_F(CommandsTest, AboutBoxAndTableOpenFromTheMenuAndTheAcceleratorsDoNothing) {
    ASSERT_NO_FATAL_FAILURE(StartQuietEasy());
    ASSERT_TRUE(driver_->Menu("h", "a"));
    EXPECT_EQ(ReadBox("about Pailoom").Message(), "Pailoom ver0.20");
    ASSERT_TRUE(x_.Key("Return"));
    ASSERT_TRUE(driver_->WaitForBoxGone("about Pailoom", Patience));

    // The table's item has no access key: the fifth item of the File menu.
    ASSERT_TRUE(driver_->MenuKeys("f", {"Down", "Down", "Down", "Down", "Return"}));
    EXPECT_EQ(ReadBox("ハイスコア").Message(),
              " Easy 1: 9999 : nobody\n Easy 2: 9999 : nobody\n Easy 3: 9999 : nobody\n"
              " Normal 1: 9999 : nobody\n Normal 2: 9999 : nobody\n Normal 3: 9999 : nobody\n");
    ASSERT_TRUE(x_.Key("Return"));
    ASSERT_TRUE(driver_->WaitForBoxGone("ハイスコア", Patience));

    ASSERT_TRUE(x_.Key("question", Modifier::Alt));
    ASSERT_TRUE(x_.Key("slash", Modifier::Alt));
    Screen now = driver_->Look();
    ASSERT_NO_FATAL_FAILURE(ExpectGameGoesOn(now, first_.board.cells, "Alt+? and Alt+/"));
    EXPECT_EQ(x_.FindByTitle(MainTitle).size(), 1u) << x_.DescribeWindows();
}

}  // namespace
}  // namespace e2e
