/*
 * Checks which pair a hint picks, how it is marked on the board, and when a hint is refused.
 * ShowHint looks for a pair by itself, ShowHintPair marks one chosen by the caller, and HasAnyMove
 * only answers whether a pair exists. A highlight is an offset added to the tile's code, so these
 * tests look both at the marked cells and at the kinds beneath them. Boards are written as text by
 * LoadBoard, and Select puts a selection in place without going through a click.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/game.h"
#include "tests/unit/game/game_test_support.h"

namespace {

// The first cell is the one met earlier when going down the columns from left to right. The
// highlight check relies on that order too.
struct HintCase {
    const char* name;
    const char* board;
    Cell first;
    Cell second;
};

const HintCase hintCases[] = {
    // The 0 at (2, 2) is walled in by four single tiles, so the pair of 5s is the first.
    {"FirstTileWithoutPartnerIsPassedOver", ".a/b0c/.d//....5...0/....5", {5, 5}, {5, 6}},
    // Partners in column-major order: (1, 8) before (3, 1).
    {"FirstPartnerInColumnOrder", "0.0///////0", {1, 1}, {1, 8}},
    // (2, 6) comes first among the partners but is walled in.
    {"UnjoinablePartnerIsPassedOver", "0..0////.a/b0c/.d", {1, 1}, {4, 1}},
    // Both tiles of a kind in one column, the hint starting at the upper one.
    {"UpperTileFirstInAColumn", "/7/z/7", {1, 2}, {1, 4}},
};

class HintOrder : public ::testing::TestWithParam<HintCase> {};

}  // namespace

TEST_P(HintOrder, PairFound) {
    const HintCase& c = GetParam();
    Game game;
    ASSERT_TRUE(LoadBoard(game, c.board));
    const int tiles = game.tilesLeft;
    EXPECT_EQ(game.ShowHint(), RepaintRequest::RepaintErase);
    EXPECT_EQ(game.hintShown, 1);
    EXPECT_EQ((Cell{game.hintFirstColumn, game.hintFirstRow}), c.first);
    EXPECT_EQ((Cell{game.hintSecondColumn, game.hintSecondRow}), c.second);
    EXPECT_EQ(Describe(HighlightedCells(game)), Describe({c.first, c.second}));
    EXPECT_EQ(Picture(game.cells), Picture(c.board));
    EXPECT_EQ(game.tilesLeft, tiles);
    // A hint takes no tiles away, so it must leave nothing for Undo.
    EXPECT_EQ(game.historyCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Hints, HintOrder, ::testing::ValuesIn(hintCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Hint, SecondRequestKeepsTheSamePair) {
    Game game;
    ASSERT_TRUE(LoadBoard(game, "11/22"));
    ASSERT_EQ(game.ShowHint(), RepaintRequest::RepaintErase);
    const Snapshot shown = game.cells;
    // The hint stays as it is and nothing is drawn again. Comparing whole boards shows that the
    // offset was not added a second time.
    EXPECT_EQ(game.ShowHint(), RepaintRequest::NoRepaint);
    EXPECT_EQ(game.cells, shown);
    EXPECT_EQ((Cell{game.hintFirstColumn, game.hintFirstRow}), (Cell{1, 1}));
}

TEST(Hint, RefusedAfterTheEndOfTheGameKeepingTheSelection) {
    Game game;
    ASSERT_TRUE(LoadBoard(game, "11/22"));
    Select(game, Cell{1, 2});
    game.gameOver = 1;
    // The end of the game is checked before the selection is cleared, so a refused hint leaves the
    // selected tile marked. This differs from a search that finds no pair.
    EXPECT_EQ(game.ShowHint(), RepaintRequest::NoRepaint);
    EXPECT_EQ(game.hintShown, 0);
    EXPECT_EQ(game.selectionActive, 1);
    EXPECT_EQ(Describe(HighlightedCells(game)), Describe({Cell{1, 2}}));
}

TEST(Hint, NothingOnAClearedBoard) {
    Game game;
    ASSERT_TRUE(LoadBoard(game, ""));
    EXPECT_EQ(game.ShowHint(), RepaintRequest::NoRepaint);
    EXPECT_EQ(game.hintShown, 0);
}

TEST(Hint, NoPairStillTakesTheSelectionAway) {
    Game game;
    ASSERT_TRUE(LoadBoard(game, "0123"));
    Select(game, Cell{2, 1});
    // The selection is gone from the board even though the answer is NoRepaint, so the return
    // value alone does not tell whether the cells changed.
    EXPECT_EQ(game.ShowHint(), RepaintRequest::NoRepaint);
    EXPECT_EQ(game.hintShown, 0);
    EXPECT_EQ(game.selectionActive, 0);
    EXPECT_TRUE(HighlightedCells(game).empty());
    EXPECT_EQ(Picture(game.cells), Picture("0123"));
}

TEST(Hint, OverASelectionMayIncludeTheSelectedTile) {
    Game game;
    ASSERT_TRUE(LoadBoard(game, "4.4/5.5"));
    Select(game, Cell{3, 1});
    EXPECT_EQ(game.ShowHint(), RepaintRequest::RepaintErase);
    EXPECT_EQ(game.selectionActive, 0);
    EXPECT_EQ(Describe(HighlightedCells(game)), Describe({Cell{1, 1}, Cell{3, 1}}));
    // The selection's offset is taken off before the hint's is put on, so the tile holds 4 + 36 =
    // 40. Without that step it would hold 76, beyond the empty code 72.
    EXPECT_EQ(game.At(3, 1), 4 + HighlightOffset);
}

TEST(Hint, OverASelectionOfAnotherPair) {
    Game game;
    ASSERT_TRUE(LoadBoard(game, "4.4/5.5"));
    Select(game, Cell{1, 2});
    EXPECT_EQ(game.ShowHint(), RepaintRequest::RepaintErase);
    EXPECT_EQ(Describe(HighlightedCells(game)), Describe({Cell{1, 1}, Cell{3, 1}}));
    // The selected 5 is not part of the hint and must go back to its plain code.
    EXPECT_EQ(game.At(1, 2), 5);
}

// One joinable pair: the 3s in row 1; the 0s are walled in by single tiles.
const char* const onePair = "3..3/.a/b0c/.d///0";

TEST(HasAnyMove, HighlightedTileCountsAsItsKind) {
    Game game;
    ASSERT_TRUE(LoadBoard(game, onePair));
    EXPECT_TRUE(game.HasAnyMove());
    Select(game, Cell{1, 1});
    EXPECT_TRUE(game.HasAnyMove());
    // Select does not clear an earlier selection, so the first one is undone by hand before the
    // other end of the pair is selected.
    game.At(1, 1) -= HighlightOffset;
    game.selectionActive = 0;
    Select(game, Cell{4, 1});
    EXPECT_TRUE(game.HasAnyMove());

    Game hinted;
    ASSERT_TRUE(LoadBoard(hinted, onePair));
    ASSERT_EQ(hinted.ShowHint(), RepaintRequest::RepaintErase);
    const Snapshot shown = hinted.cells;
    EXPECT_TRUE(hinted.HasAnyMove());
    // Looking for a move must not disturb a hint that is on show.
    EXPECT_EQ(hinted.cells, shown);
}

TEST(HasAnyMove, HighlightedTileNeverPairsWithAnEmptyCell) {
    // A selected kind-0 tile holds 36, and 36 + 36 is the empty code.
    Game game;
    ASSERT_TRUE(LoadBoard(game, "0/.a/b0c/.d"));
    ASSERT_FALSE(game.HasAnyMove());
    Select(game, Cell{1, 1});
    EXPECT_FALSE(game.HasAnyMove());

    // The walled-in 0 selected: it matches the other 0 by kind, but no path joins them.
    Game other;
    ASSERT_TRUE(LoadBoard(other, "0/.a/b0c/.d"));
    Select(other, Cell{2, 3});
    EXPECT_FALSE(other.HasAnyMove());
}

TEST(HasAnyMove, FalseWithoutTiles) {
    Game game;
    ASSERT_TRUE(LoadBoard(game, ""));
    EXPECT_FALSE(game.HasAnyMove());
}

// Two tiles of one kind are always joined through the empty border, wherever
// they stand, and also with one of them selected.
TEST(HasAnyMove, TwoTilesLeftAlwaysMove) {
    for (int a = 0; a < 144; ++a) {
        // Starting at a + 1 takes each pair of places once, 144 * 143 / 2 = 10296 in all. Numbers
        // run down the columns: 8 is (2, 1) and 143 is (18, 8).
        for (int b = a + 1; b < 144; ++b) {
            const Cell first{1 + a / 8, 1 + a % 8};
            const Cell second{1 + b / 8, 1 + b % 8};
            Game game;
            // Kind 35 is the highest; once selected it holds 71, one below the empty code.
            game.At(first.column, first.row) = 35;
            game.At(second.column, second.row) = 35;
            game.tilesLeft = 2;
            ASSERT_TRUE(game.HasAnyMove()) << Describe({first, second});
            // The parity makes the selected tile now the first and now the second of the pair.
            Select(game, (a + b) % 2 == 0 ? first : second);
            ASSERT_TRUE(game.HasAnyMove()) << Describe({first, second}) << " selected";
        }
    }
}

TEST(HintPair, AChosenPairReplacesAnEarlierHintOrSelection) {
    // "11/22": the 1s side by side in row 1, the 2s in row 2.
    struct Case {
        const char* before;
        // The lambdas below capture nothing, so they convert to this plain function pointer.
        void (*prepare)(Game&);
    };
    const Case cases[] = {
        {"nothing shown", [](Game&) {}},
        {"a hint", [](Game& g) { g.ShowHint(); }},
        {"a selection", [](Game& g) { g.ClickCell(Cell{1, 1}); }},
    };
    for (const Case& c : cases) {
        Game game;
        ASSERT_TRUE(LoadBoard(game, "11/22"));
        c.prepare(game);
        // The 2s are chosen on purpose: ShowHint would pick the 1s at (1, 1) and (2, 1), so any
        // mark left over from the earlier hint shows up as an extra highlighted cell.
        EXPECT_EQ(game.ShowHintPair(Cell{1, 2}, Cell{2, 2}), RepaintRequest::RepaintErase) << c.before;
        EXPECT_EQ(game.hintShown, 1) << c.before;
        EXPECT_EQ(game.selectionActive, 0) << c.before;
        EXPECT_EQ(Describe(HighlightedCells(game)), Describe({Cell{1, 2}, Cell{2, 2}})) << c.before;
        EXPECT_EQ(Picture(game.cells), Picture("11/22")) << c.before;
    }
}

TEST(HintPair, RefusedForAnEndedGameOrCellsWithoutTiles) {
    struct Case {
        const char* what;
        Cell first, second;
        bool over;
    };
    // Apart from the first case the game is still running, so the cells alone cause the refusal.
    // The bad cell comes first in the border case and second in the others, so both arguments are
    // covered.
    const Case cases[] = {
        {"game over", {1, 1}, {2, 1}, true},
        {"one cell twice", {1, 1}, {1, 1}, false},
        {"an empty cell", {1, 1}, {3, 1}, false},
        {"the border", {0, 1}, {1, 1}, false},
        {"past the field", {1, 1}, {1, 9}, false},
    };
    for (const Case& c : cases) {
        Game game;
        ASSERT_TRUE(LoadBoard(game, "11/22"));
        game.gameOver = c.over ? 1 : 0;
        EXPECT_EQ(game.ShowHintPair(c.first, c.second), RepaintRequest::NoRepaint) << c.what;
        EXPECT_EQ(game.hintShown, 0) << c.what;
        EXPECT_EQ(Picture(game.cells), Picture("11/22")) << c.what;
    }
}
