/*
 * Drives mouse clicks, undo and gravity on small picture boards and checks the state the game is
 * left in. The table part puts a fresh game into one of three starting states, sends a single
 * click through ClickCell, then compares the repaint answer, board, highlights, flags and history
 * with its row. The tests after it play short click sequences: a first click selects, a second one
 * removes the pair or drops the selection. They check what a table row cannot show, such as the
 * stored snapshot and where tiles come to rest.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/game.h"
#include "tests/unit/game/game_test_support.h"

namespace {

// Kind 1 at (1, 1) and (3, 1) joins through row 0; the kind-1 tile at (2, 3)
// is walled in; (2, 1) is an emptied cell; (5, 1) is of another kind.
const char* const board = "1.1z2/zzzzz/z1zzz/zzzzz/1...2";
// The same board after (1, 1) and (3, 1) are removed; both gaps stay because the table never turns
// gravity on.
const char* const boardWithoutPair = "...z2/zzzzz/z1zzz/zzzzz/1...2";

enum class Before { Nothing, SelectedFirst, HintShown };

struct ClickCase {
    const char* name;
    Before before;
    bool gameOver;
    // An empty target is a click outside the grid. A cell off the grid, such as column 20 or -1,
    // has to act the same way.
    ClickTarget target;
    RepaintRequest answer;
    const char* boardAfter;
    // When selectionAfter is 1, the selected cell must come first here, because the test reads
    // front() and that is undefined on an empty list.
    std::vector<Cell> highlightedAfter;
    int selectionAfter;
    int hintAfter;
    int historyAfter;
};

const Cell first{1, 1};
const Cell partner{3, 1};

// clang-format off
const ClickCase clickCases[] = {
    {"FirstClickSelectsTile", Before::Nothing, false, partner, RepaintRequest::RepaintNoErase, board, {partner}, 1, 0, 0},
    {"FirstClickOnEmptiedCell", Before::Nothing, false, Cell{2, 1}, RepaintRequest::NoRepaint, board, {}, 0, 0, 0},
    {"FirstClickOnBottomBorder", Before::Nothing, false, Cell{5, 9}, RepaintRequest::NoRepaint, board, {}, 0, 0, 0},
    {"FirstClickOnRightBorder", Before::Nothing, false, Cell{19, 4}, RepaintRequest::NoRepaint, board, {}, 0, 0, 0},
    {"OutsideWithoutSelection", Before::Nothing, false, std::nullopt, RepaintRequest::NoRepaint, board, {}, 0, 0, 0},
    {"OutsideKeepsSelection", Before::SelectedFirst, false, std::nullopt, RepaintRequest::NoRepaint, board, {first}, 1, 0, 0},
    {"OffGridCellCountsAsOutside", Before::SelectedFirst, false, Cell{20, 3}, RepaintRequest::NoRepaint, board, {first}, 1, 0, 0},
    {"NegativeCellCountsAsOutside", Before::SelectedFirst, false, Cell{-1, 0}, RepaintRequest::NoRepaint, board, {first}, 1, 0, 0},
    {"SecondClickOnSelectedTile", Before::SelectedFirst, false, first, RepaintRequest::RepaintNoErase, board, {}, 0, 0, 0},
    {"SecondClickOnEmptyCell", Before::SelectedFirst, false, Cell{2, 1}, RepaintRequest::RepaintNoErase, board, {}, 0, 0, 0},
    {"SecondClickOnBorder", Before::SelectedFirst, false, Cell{1, 0}, RepaintRequest::RepaintNoErase, board, {}, 0, 0, 0},
    {"SecondClickOnOtherKindSelectsNothing", Before::SelectedFirst, false, Cell{5, 1}, RepaintRequest::RepaintNoErase, board, {}, 0, 0, 0},
    {"SecondClickSameKindWalledIn", Before::SelectedFirst, false, Cell{2, 3}, RepaintRequest::RepaintNoErase, board, {}, 0, 0, 0},
    {"SecondClickRemovesJoinablePair", Before::SelectedFirst, false, partner, RepaintRequest::RepaintNoErase, boardWithoutPair, {}, 0, 0, 1},
    {"OverRefusesSecondClick", Before::SelectedFirst, true, partner, RepaintRequest::NoRepaint, board, {first}, 1, 0, 0},
    {"OverRefusesFirstClick", Before::Nothing, true, partner, RepaintRequest::NoRepaint, board, {}, 0, 0, 0},
    {"OverKeepsHint", Before::HintShown, true, std::nullopt, RepaintRequest::NoRepaint, board, {first, partner}, 0, 1, 0},
    {"OutsideTakesHintAwayWithoutRepaint", Before::HintShown, false, std::nullopt, RepaintRequest::NoRepaint, board, {}, 0, 0, 0},
    {"EmptyCellTakesHintAway", Before::HintShown, false, Cell{2, 1}, RepaintRequest::NoRepaint, board, {}, 0, 0, 0},
    {"HintGoesBeforeTheClickSelects", Before::HintShown, false, Cell{5, 1}, RepaintRequest::RepaintNoErase, board, {Cell{5, 1}}, 1, 0, 0},
    {"ClickOnHintedTileSelectsOnlyIt", Before::HintShown, false, partner, RepaintRequest::RepaintNoErase, board, {partner}, 1, 0, 0},
};
// clang-format on

class ClickTable : public ::testing::TestWithParam<ClickCase> {};

}  // namespace

TEST_P(ClickTable, StateAfterClick) {
    const ClickCase& c = GetParam();
    Game game;
    ASSERT_TRUE(LoadBoard(game, board));
    if (c.before == Before::SelectedFirst) Select(game, first);
    if (c.before == Before::HintShown) ShowAsHint(game, first, partner);
    // Set after the selection or hint is in place, so the game-over rows start with highlights
    // that the refused click must leave alone.
    game.gameOver = c.gameOver ? 1 : 0;
    const int tilesBefore = game.tilesLeft;

    EXPECT_EQ(game.ClickCell(c.target), c.answer);

    // Rows that end with a highlighted tile still expect the plain board here, so highlights are
    // compared separately below.
    EXPECT_EQ(Picture(game.cells), Picture(c.boardAfter));
    EXPECT_EQ(Describe(HighlightedCells(game)), Describe(c.highlightedAfter));
    EXPECT_EQ(game.selectionActive, c.selectionAfter);
    if (c.selectionAfter == 1) {
        EXPECT_EQ((Cell{game.selectedColumn, game.selectedRow}), c.highlightedAfter.front());
    }
    EXPECT_EQ(game.hintShown, c.hintAfter);
    EXPECT_EQ(game.historyCount, c.historyAfter);
    // A loaded board starts with no history, so historyAfter is also the number of pairs removed:
    // 1 means two tiles fewer, 0 means none.
    EXPECT_EQ(game.tilesLeft, tilesBefore - 2 * c.historyAfter);
}

// The row name becomes the end of the test name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Clicks, ClickTable, ::testing::ValuesIn(clickCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Removal, SnapshotHoldsBothTilesWithoutHighlight) {
    Game game;
    ASSERT_TRUE(LoadBoard(game, board));
    // Copied before the first click, which highlights a tile. The stored snapshot can equal it
    // only if that highlight is taken off before the board is saved.
    const Snapshot before = game.cells;
    ASSERT_EQ(game.ClickCell(first), RepaintRequest::RepaintNoErase);
    ASSERT_EQ(game.ClickCell(partner), RepaintRequest::RepaintNoErase);
    ASSERT_EQ(game.historyCount, 1);
    EXPECT_EQ(game.history[0], before);
}

TEST(Removal, LastPairLeavesNoTiles) {
    Game game;
    // Five slashes skip rows 1 to 5, so the 7s stand at (1, 6) and (1, 8) and join straight
    // through the empty (1, 7).
    ASSERT_TRUE(LoadBoard(game, "/////7//7"));
    game.ClickCell(Cell{1, 6});
    game.ClickCell(Cell{1, 8});
    EXPECT_EQ(game.tilesLeft, 0);
    EXPECT_EQ(Picture(game.cells), Picture(""));
}

TEST(Removal, ThirdClickNeededAfterOtherKind) {
    Game game;
    ASSERT_TRUE(LoadBoard(game, board));
    game.ClickCell(first);
    game.ClickCell(Cell{5, 1});
    EXPECT_TRUE(HighlightedCells(game).empty());
    // The mismatched click dropped the selection without starting a new one, so the same tile must
    // be clicked again and counts as a first click.
    EXPECT_EQ(game.ClickCell(Cell{5, 1}), RepaintRequest::RepaintNoErase);
    EXPECT_EQ(Describe(HighlightedCells(game)), Describe({Cell{5, 1}}));
}

// Column 2 holds p q 1 r s 1 t u; the two 1s join through the empty column 3.
TEST(Gravity, TwoGapsInOneColumn) {
    Game game;
    ASSERT_TRUE(LoadBoard(game, "zp/zq/z1/zr/zs/z1/zt/zu"));
    game.gravityOn = 1;
    const Snapshot before = game.cells;
    game.ClickCell(Cell{2, 3});
    game.ClickCell(Cell{2, 6});
    // Above the upper gap: down two rows; between the gaps: down one.
    EXPECT_EQ(Picture(game.cells), Picture("z./z./zp/zq/zr/zs/zt/zu"));
    // Eight rows of two tiles make 16, less the removed pair.
    EXPECT_EQ(game.tilesLeft, 14);

    EXPECT_EQ(game.Undo(), RepaintRequest::RepaintErase);
    // One undo takes back the removal and the fall together, since the snapshot dates from before
    // both.
    EXPECT_EQ(game.cells, before);
    EXPECT_EQ(game.tilesLeft, 16);
}

// The remaining letters all differ, so a tile that changed order or column would show in the
// picture.
TEST(Gravity, OneGapInEachOfTwoColumns) {
    Game game;
    ASSERT_TRUE(LoadBoard(game, "ab/cd/11/fe/gh/ij/kl/mn"));
    game.gravityOn = 1;
    game.ClickCell(Cell{1, 3});
    game.ClickCell(Cell{2, 3});
    // Each column falls by one row in its own order; row 1 of both columns is empty.
    EXPECT_EQ(Picture(game.cells), Picture("../ab/cd/fe/gh/ij/kl/mn"));
}

// LoadBoard does not touch gravityOn, so this test depends on a new Game starting with gravity
// off.
TEST(Gravity, OffLeavesGaps) {
    Game game;
    ASSERT_TRUE(LoadBoard(game, "ab/cd/11/fe/gh/ij/kl/mn"));
    game.ClickCell(Cell{1, 3});
    game.ClickCell(Cell{2, 3});
    EXPECT_EQ(Picture(game.cells), Picture("ab/cd/../fe/gh/ij/kl/mn"));
}

TEST(Gravity, WholePlayfieldAndBorderUntouched) {
    Game game;
    // Gaps in columns 1, 9, 10 and 18, also where no tile was just removed;
    // column 10 is border in Easy but is swept all the same.
    ASSERT_TRUE(LoadBoard(game, "a.......b........c//.........d//e//.........f/g................h"));
    // Border cells are set after loading, which replaces the whole board. The 7 at (7, 0) stands
    // over an empty column, so a sweep that included row 0 would drop it.
    game.At(5, 9) = 4;
    game.At(19, 3) = 5;
    game.At(0, 2) = 6;
    game.At(7, 0) = 7;
    game.ApplyGravity();
    // In column 1, a, e and g from rows 1, 5 and 8 stack up in rows 6, 7 and 8; in column 10, d
    // and f go from rows 3 and 7 to 7 and 8.
    EXPECT_EQ(Picture(game.cells), Picture("/////a/e........d.......c/g.......bf.......h"));
    EXPECT_EQ(game.At(5, 9), 4);
    EXPECT_EQ(game.At(19, 3), 5);
    EXPECT_EQ(game.At(0, 2), 6);
    EXPECT_EQ(game.At(7, 0), 7);
}
