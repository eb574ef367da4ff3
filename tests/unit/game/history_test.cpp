/*
 * Checks that Undo brings back the boards before the latest removals, newest first, and what it
 * does to the rest of the game. Pairs are removed by clicking both tiles, as a player would, and
 * each removal adds one board to the history. The history holds 72 boards, and beyond that the
 * oldest is dropped. Undo restores the board and the tile count and ends a selection or hint, but
 * leaves the clock, the options and gameOver as they are.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/game.h"
#include "tests/unit/game/game_test_support.h"

namespace {

// Rows 5 to 8 stay put; each removal is of an adjacent pair written into row 1
// just before it, its kind and place taken from the removal's number, so that
// every board before a removal is a different one.
const char* const base = "////0123456789abcdef/ghijklmnopqrstuvwx/yz0123456789abcdef/ghijklmnopqrstuvwx";

Snapshot RemoveNumberedPair(Game& game, int n) {
    // The place repeats every 17 numbers and the kind every 36, so the two together repeat only
    // after 612. Number 17 is back at column 1 but with kind 17 instead of 0. The column is at
    // most 17, which keeps its neighbour within the 18 columns.
    const int column = 1 + n % 17;
    const CellCode kind = n % TileKinds;
    game.At(column, 1) = kind;
    game.At(column + 1, 1) = kind;
    // The pair was written straight into the cells, so the count is raised to match before the
    // clicks take it down again.
    game.tilesLeft += 2;
    // Copied before the first click, so the saved board has no highlighted tile.
    const Snapshot before = game.cells;
    game.ClickCell(Cell{column, 1});
    game.ClickCell(Cell{column + 1, 1});
    return before;
}

}  // namespace

TEST(History, EightyRemovalsKeepTheLastSeventyTwo) {
    Game game;
    ASSERT_TRUE(LoadBoard(game, base));
    std::vector<Snapshot> boardBefore;
    for (int n = 0; n < 80; ++n) {
        boardBefore.push_back(RemoveNumberedPair(game, n));
        // The count reaches 72 when n is 71 and stays there while the remaining eight removals
        // push out the eight oldest boards.
        ASSERT_EQ(game.historyCount, n < 72 ? n + 1 : 72) << "removal " << n + 1;
    }
    for (int undo = 1; undo <= 72; ++undo) {
        ASSERT_EQ(game.Undo(), RepaintRequest::RepaintErase) << "undo " << undo;
        // The first undo gives the board with index 79 and the last one index 8.
        ASSERT_EQ(Picture(game.cells), Picture(boardBefore[80 - undo])) << "undo " << undo;
    }
    // Back to the board that stood before the 9th removal, and no further.
    EXPECT_EQ(game.cells, boardBefore[8]);
    const std::int32_t tiles = game.tilesLeft;
    EXPECT_EQ(game.Undo(), RepaintRequest::NoRepaint);
    EXPECT_EQ(game.cells, boardBefore[8]);
    EXPECT_EQ(game.tilesLeft, tiles);
    EXPECT_EQ(game.historyCount, 0);
}

TEST(History, NothingToUndoAfterDealOrAfterEveryRemovalWasTakenBack) {
    Game game;
    game.NewDealWithSeed(11);
    const Snapshot dealt = game.cells;
    EXPECT_EQ(game.Undo(), RepaintRequest::NoRepaint);
    EXPECT_EQ(game.cells, dealt);
    EXPECT_EQ(game.tilesLeft, 144);

    ASSERT_TRUE(LoadBoard(game, base));
    RemoveNumberedPair(game, 0);
    RemoveNumberedPair(game, 1);
    EXPECT_EQ(game.Undo(), RepaintRequest::RepaintErase);
    EXPECT_EQ(game.Undo(), RepaintRequest::RepaintErase);
    EXPECT_EQ(game.Undo(), RepaintRequest::NoRepaint);
}

TEST(History, UndoAddsTwoTilesAndLeavesClockAndOptions) {
    Game game;
    ASSERT_TRUE(LoadBoard(game, "11/23"));
    game.ClickCell(Cell{1, 1});
    game.ClickCell(Cell{2, 1});
    ASSERT_EQ(game.tilesLeft, 2);
    // Set by hand, together with the fields below, to show that Undo does not touch them even
    // though the tiles come back.
    game.gameOver = 1;
    game.elapsedSeconds = 42;
    game.clockRunning = 1;
    game.gravityOn = 1;
    game.difficulty = ID_OPTION_EASY;

    EXPECT_EQ(game.Undo(), RepaintRequest::RepaintErase);
    EXPECT_EQ(game.tilesLeft, 4);
    EXPECT_EQ(Picture(game.cells), Picture("11/23"));
    EXPECT_EQ(game.gameOver, 1);
    EXPECT_EQ(game.elapsedSeconds, 42);
    EXPECT_EQ(game.clockRunning, 1);
    EXPECT_EQ(game.gravityOn, 1);
    EXPECT_EQ(game.difficulty, ID_OPTION_EASY);
}

TEST(History, UndoEndsASelection) {
    Game game;
    ASSERT_TRUE(LoadBoard(game, "11/23"));
    game.ClickCell(Cell{1, 1});
    game.ClickCell(Cell{2, 1});
    game.ClickCell(Cell{1, 2});
    ASSERT_EQ(game.selectionActive, 1);

    // The selected tile at (1, 2) belongs to the later board. If the selection outlived the undo,
    // the next click would be taken as the second of a pair.
    game.Undo();
    EXPECT_EQ(game.selectionActive, 0);
    EXPECT_TRUE(HighlightedCells(game).empty());
    // The next click starts a new selection.
    EXPECT_EQ(game.ClickCell(Cell{2, 2}), RepaintRequest::RepaintNoErase);
    EXPECT_EQ(Describe(HighlightedCells(game)), Describe({Cell{2, 2}}));
}

TEST(History, UndoEndsAHintAndTheNextClickIgnoresIt) {
    Game game;
    ASSERT_TRUE(LoadBoard(game, "11/22/33"));
    game.ClickCell(Cell{1, 1});
    game.ClickCell(Cell{2, 1});
    // With the 1s gone the hint falls on the 2s in row 2, so it covers the cell that is clicked
    // after the undo.
    ASSERT_EQ(game.ShowHint(), RepaintRequest::RepaintErase);
    ASSERT_EQ(game.hintShown, 1);

    game.Undo();
    EXPECT_EQ(game.hintShown, 0);
    EXPECT_EQ(Picture(game.cells), Picture("11/22/33"));
    EXPECT_TRUE(HighlightedCells(game).empty());

    // The old hint's cells are not touched by the next click.
    EXPECT_EQ(game.ClickCell(Cell{2, 2}), RepaintRequest::RepaintNoErase);
    EXPECT_EQ(Describe(HighlightedCells(game)), Describe({Cell{2, 2}}));
    EXPECT_EQ(Picture(game.cells), Picture("11/22/33"));
    game.ClickCell(Cell{2, 2});

    // A new hint can be asked for at once.
    EXPECT_EQ(game.ShowHint(), RepaintRequest::RepaintErase);
    // The 1s are back on the board and come first in the search again, so the new hint differs
    // from the old one.
    EXPECT_EQ(Describe(HighlightedCells(game)), Describe({Cell{1, 1}, Cell{2, 1}}));
}
