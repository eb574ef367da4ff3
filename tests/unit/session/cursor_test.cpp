// The keyboard's cursor cell as both shells drive it through the session:
// arrows over the dealt cells, held at the edges of each difficulty's
// playfield; Act as the press it stands for; Drop; the hint; and a press
// that hides it again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "res/resource.h"
#include "session/session.h"
#include "tests/support/picture.h"

namespace {

struct Shell {
    Game game;
    std::uint8_t armed = 0;
    bool announced = false;
    std::int32_t difficulty = ID_OPTION_NORMAL, sound = ID_OPTION_SOUND_OFF, sizeMode = ID_OPTION_MINI;
    char name[ScoreNameSize] = {};
    bool solvableOnly = false;
    Language language = LanguageAt(0);
    KeyboardCursor cursor;
    std::uint32_t seed = 7;
    std::function<std::uint32_t()> seeds = [this] { return seed++; };
    Session session{{game, armed, announced, difficulty, sound, sizeMode, name, &solvableOnly, SolvabilityBudgetMs,
                     &language, 2, &cursor},
                    &seeds};

    explicit Shell(std::int32_t chosenDifficulty = ID_OPTION_NORMAL) : difficulty(chosenDifficulty) {
        session.Start();
        session.BeginPaint(false);  // the first paint deals
    }
    void Stand(const char* picture) {
        game.cells = support::ParsePicture(picture).value();
        game.tilesLeft = support::CountTiles(game.cells);
        game.selectionActive = game.hintShown = game.gameOver = 0;
    }
    bool Press(int column, int row) {
        const Point at = GeometryFor(game.sizeMode).CellOrigin(column, row);
        return session.Click({0, 0}, at.x + 2, at.y + 2);
    }
    void Keys(const std::vector<CursorKey>& keys) {
        for (CursorKey key : keys) session.Key(key);
    }
};

std::vector<CursorKey> Times(int n, CursorKey key) { return std::vector<CursorKey>(n, key); }
using K = CursorKey;

TEST(Cursor, HiddenUntilTheFirstArrowAndAfterEveryPress) {
    Shell shell;
    EXPECT_FALSE(shell.session.CursorCell());
    EXPECT_FALSE(shell.session.Key(K::Drop));  // nothing selected: nothing to drop, nothing shown
    EXPECT_FALSE(shell.session.CursorCell());
    EXPECT_TRUE(shell.session.Key(K::Left));  // held at the edge, but shown: a repaint
    EXPECT_EQ(shell.session.CursorCell(), (Cell{1, 1}));
    EXPECT_FALSE(shell.session.Key(K::Left));  // nothing changed the second time
    // A press off the board selects nothing, yet the frame loses the cursor.
    EXPECT_TRUE(shell.session.Click({0, 0}, 1, 1));
    EXPECT_FALSE(shell.session.CursorCell());
    EXPECT_FALSE(shell.session.Click({0, 0}, 1, 1));
    // Shown again where it was.
    EXPECT_TRUE(shell.session.Key(K::Right));
    EXPECT_EQ(shell.session.CursorCell(), (Cell{2, 1}));
}

TEST(Cursor, MovesOneCellOverTheDealtCellsAndStopsAtTheEdges) {
    struct Case {
        std::int32_t difficulty;
        std::vector<CursorKey> keys;
        Cell at;
    };
    const Case cases[] = {
        {ID_OPTION_NORMAL, {K::Right, K::Right, K::Down}, {3, 2}},
        {ID_OPTION_NORMAL, Times(30, K::Right), {18, 1}},
        {ID_OPTION_EASY, Times(30, K::Right), {9, 1}},
        {ID_OPTION_EASY, Times(30, K::Down), {1, 8}},
        {ID_OPTION_NORMAL, Times(30, K::Up), {1, 1}},
        {ID_OPTION_EASY, {K::Down, K::Down, K::Right, K::Up, K::Left, K::Left}, {1, 2}},
    };
    for (const Case& c : cases) {
        Shell shell(c.difficulty);
        shell.Keys(c.keys);
        EXPECT_EQ(shell.session.CursorCell(), c.at)
            << (c.difficulty == ID_OPTION_EASY ? "easy " : "normal ") << c.keys.size() << " keys";
    }
    // Empty cells are cells like any other: the cursor crosses them.
    Shell shell;
    shell.Stand("0..0");
    shell.Keys(Times(2, K::Right));
    EXPECT_EQ(shell.session.CursorCell(), (Cell{3, 1}));
    // A narrower playfield keeps the cursor inside it from the next deal on.
    shell.Keys(Times(20, K::Right));
    shell.session.Command(ID_OPTION_EASY);
    EXPECT_EQ(shell.session.CursorCell(), (Cell{9, 1}));
    EXPECT_FALSE(shell.session.Key(K::Right));
    EXPECT_TRUE(shell.session.Key(K::Left));
    EXPECT_EQ(shell.session.CursorCell(), (Cell{8, 1}));
}

// Act is the press on the cursor's cell: the same boards, selections and
// counters as the same presses, move by move.
TEST(Cursor, ActIsAPressOnItsCell) {
    const char* board = "0..1/1..0/2332";
    struct Step {
        std::vector<CursorKey> moves;
        Cell press;
    };
    // Select, a wrong partner, select again, the pair; an empty cell; the far pair.
    const std::vector<Step> steps = {{{}, {1, 1}},         {{K::Right, K::Right, K::Right}, {4, 1}},
                                     {{K::Down}, {4, 2}},  {{K::Left, K::Left, K::Left, K::Up}, {1, 1}},
                                     {{K::Right}, {2, 1}}, {{K::Down, K::Down, K::Right}, {3, 3}},
                                     {{K::Left}, {2, 3}},  {{K::Down}, {2, 4}}};
    Shell keys, mouse;
    keys.Stand(board);
    mouse.Stand(board);
    int at = 0;
    for (const Step& step : steps) {
        keys.Keys(step.moves);
        const bool keyRepaint = keys.session.Key(K::Act);
        ASSERT_EQ(keys.session.CursorCell(), step.press) << "step " << at;
        const bool pressRepaint = mouse.Press(step.press.column, step.press.row);
        EXPECT_EQ(keyRepaint, pressRepaint || at == 0) << "step " << at;  // the first Act also shows it
        EXPECT_EQ(support::Picture(keys.game.cells), support::Picture(mouse.game.cells)) << "step " << at;
        EXPECT_EQ(keys.game.selectionActive, mouse.game.selectionActive) << "step " << at;
        EXPECT_EQ(keys.game.tilesLeft, mouse.game.tilesLeft) << "step " << at;
        EXPECT_EQ(keys.game.historyCount, mouse.game.historyCount) << "step " << at;
        ++at;
    }
    EXPECT_EQ(keys.game.tilesLeft, 4);                   // two pairs went, on both
    EXPECT_EQ(keys.session.CursorCell(), (Cell{2, 4}));  // the cursor stays where it acted
}

TEST(Cursor, DropTakesTheSelectionOff) {
    Shell shell;
    shell.Stand("01/10");
    shell.Keys({K::Right, K::Act});
    ASSERT_EQ(shell.game.selectionActive, 1);
    ASSERT_EQ(shell.game.At(2, 1), 1 + HighlightOffset);
    shell.Keys({K::Down});  // away from the selected tile: Drop still drops it
    EXPECT_TRUE(shell.session.Key(K::Drop));
    EXPECT_EQ(shell.game.selectionActive, 0);
    EXPECT_EQ(support::Picture(shell.game.cells), support::Picture(support::ParsePicture("01/10").value()));
    EXPECT_FALSE(shell.session.Key(K::Drop));
    // Act after Drop starts a new selection where the cursor stands.
    shell.session.Key(K::Act);
    EXPECT_EQ(shell.game.At(2, 2), 0 + HighlightOffset);
}

TEST(Cursor, TheHintPutsItOnThePairsFirstTile) {
    Shell shell;
    shell.Stand("0123/4560/7777");
    shell.Keys(Times(5, K::Down));
    shell.session.Command(ID_GAME_HINT);
    ASSERT_EQ(shell.game.hintShown, 1);
    const Cell first{shell.game.hintFirstColumn, shell.game.hintFirstRow};
    EXPECT_EQ(shell.session.CursorCell(), first);
    // Act there is the player's press on the hinted tile: it selects it.
    shell.session.Key(K::Act);
    EXPECT_EQ(shell.game.selectionActive, 1);
    EXPECT_EQ(shell.game.selectedColumn, first.column);
    EXPECT_EQ(shell.game.selectedRow, first.row);
    // A mouse player's hint moves the hidden cursor without showing it.
    Shell mouse;
    mouse.Stand("0123/4560/7777");
    mouse.session.Command(ID_GAME_HINT);
    EXPECT_FALSE(mouse.session.CursorCell());
    mouse.session.Key(K::Act);
    EXPECT_EQ(mouse.session.CursorCell(), (Cell{mouse.game.selectedColumn, mouse.game.selectedRow}));
}

TEST(Cursor, NoKeyWhileASearchHoldsTheDeal) {
    Shell shell;
    shell.solvableOnly = true;
    shell.session.Command(ID_GAME_NEW);
    ASSERT_TRUE(shell.session.HoldsDeal());
    EXPECT_FALSE(shell.session.Key(K::Right));
    EXPECT_FALSE(shell.session.Key(K::Act));
    EXPECT_FALSE(shell.session.CursorCell());
}

}  // namespace
