// The rules' searches take short cuts (runs of empty cells instead of every
// candidate line, tiles sorted by kind instead of every pair); these tests
// hold them to the plain candidate-by-candidate and pair-by-pair searches on
// every board of the benchmark sets and on random boards.
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board_text.h"
#include "game/game.h"
#include "game_test_support.h"
#include "straight_rules.h"

namespace {

const char* const boardSets[] = {"half", "full", "stuck-full", "stuck-end"};

std::string Where(Cell a, Cell b) { return Describe({a, b}); }

// CanConnect and both halves, in both orders, against the plain candidate search.
void ExpectSameConnections(const Game& game, Cell a, Cell b) {
    const Snapshot& s = game.cells;
    ASSERT_EQ(game.ConnectsViaRow(a.column, a.row, b.column, b.row), straight::ConnectsViaRow(s, a.column, a.row, b.column, b.row)) << Where(a, b);
    ASSERT_EQ(game.ConnectsViaRow(b.column, b.row, a.column, a.row), straight::ConnectsViaRow(s, b.column, b.row, a.column, a.row)) << Where(b, a);
    ASSERT_EQ(game.ConnectsViaColumn(a.column, a.row, b.column, b.row), straight::ConnectsViaColumn(s, a.column, a.row, b.column, b.row)) << Where(a, b);
    ASSERT_EQ(game.ConnectsViaColumn(b.column, b.row, a.column, a.row), straight::ConnectsViaColumn(s, b.column, b.row, a.column, a.row)) << Where(b, a);
    ASSERT_EQ(game.CanConnect(a.column, a.row, b.column, b.row), straight::CanConnect(s, a.column, a.row, b.column, b.row)) << Where(a, b);
}

// The hint's pair (or none), then HasAnyMove with the hint shown, with a
// selection, and plain.
void ExpectSameSearches(const Game& board, std::mt19937& random) {
    const straight::Found expected = straight::HintPair(board.cells);
    Game hinted = board;
    ASSERT_EQ(hinted.ShowHint() == RepaintRequest::RepaintErase, expected.found);
    if (expected.found) {
        ASSERT_EQ(Describe({Cell{hinted.hintFirstColumn, hinted.hintFirstRow}, Cell{hinted.hintSecondColumn, hinted.hintSecondRow}}),
                  Describe({expected.first, expected.second}));
        ASSERT_EQ(hinted.HasAnyMove(), straight::HasAnyMove(hinted.cells)) << "with the hint shown";
    }
    ASSERT_EQ(board.HasAnyMove(), straight::HasAnyMove(board.cells));
    ASSERT_EQ(board.HasAnyMove(), expected.found);

    std::vector<Cell> tiles;
    for (int c = 1; c <= NormalColumns; ++c)
        for (int r = 1; r <= PlayfieldRows; ++r)
            if (board.At(c, r) != EmptyCell) tiles.push_back(Cell{c, r});
    if (tiles.empty()) return;
    Game selected = board;
    const Cell chosen = tiles[random() % tiles.size()];
    Select(selected, chosen);
    ASSERT_EQ(selected.HasAnyMove(), straight::HasAnyMove(selected.cells)) << "with " << Describe({chosen}) << " selected";

    // The hint over that selection: the selection goes first, then the same scan.
    ASSERT_EQ(selected.ShowHint() == RepaintRequest::RepaintErase, expected.found);
    if (expected.found) {
        ASSERT_EQ(Describe({Cell{selected.hintFirstColumn, selected.hintFirstRow}, Cell{selected.hintSecondColumn, selected.hintSecondRow}}),
                  Describe({expected.first, expected.second}));
    }
}

}  // namespace

TEST(SearchEquivalence, EveryBoardOfTheBenchmarkSets) {
    // A checkout without the shared board sets beside it has nothing to read;
    // the random boards below still hold the searches to the plain ones.
    if (!std::ifstream(std::string(PAILOOM_BOARDS_DIR) + "/README.md")) {
        GTEST_SKIP() << "no board sets in " << PAILOOM_BOARDS_DIR;
    }
    std::mt19937 random(7);
    for (const char* name : boardSets) {
        const std::vector<Snapshot> boards = LoadBoardSet(PAILOOM_BOARDS_DIR, name);
        ASSERT_FALSE(boards.empty()) << "no boards in " << PAILOOM_BOARDS_DIR << "/" << name << ".txt";
        for (std::size_t n = 0; n < boards.size(); ++n) {
            SCOPED_TRACE(std::string(name) + " board " + std::to_string(n + 1));
            Game game;
            game.cells = boards[n];
            game.tilesLeft = CountTiles(boards[n]);
            // Every pair of tiles of one kind, as the searches ask them.
            for (int i = 0; i < CellCount; ++i) {
                for (int j = i + 1; j < CellCount; ++j) {
                    if (boards[n][i] == EmptyCell || boards[n][i] != boards[n][j]) continue;
                    ExpectSameConnections(game, Cell{i / BoardRows, i % BoardRows}, Cell{j / BoardRows, j % BoardRows});
                }
            }
            // And a few pairs of any cells of the grid.
            for (int pair = 0; pair < 20; ++pair) {
                ExpectSameConnections(game, Cell{int(random() % BoardColumns), int(random() % BoardRows)},
                                      Cell{int(random() % BoardColumns), int(random() % BoardRows)});
            }
            ExpectSameSearches(game, random);
        }
    }
}

// Random boards of every density with few kinds, so that many tiles share a
// kind (more than four of one, too), and some with highlighted codes left on.
TEST(SearchEquivalence, RandomBoards) {
    const std::uint32_t seed = 99;
    std::mt19937 random(seed);
    for (int board = 0; board < 3000; ++board) {
        const int fill = board % 101;
        const int kinds = 1 + board % 12;
        Game game;
        for (int c = 1; c <= NormalColumns; ++c)
            for (int r = 1; r <= PlayfieldRows; ++r)
                if (static_cast<int>(random() % 100) < fill) game.At(c, r) = static_cast<CellCode>(random() % kinds);
        SCOPED_TRACE("seed " + std::to_string(seed) + " board " + std::to_string(board) + " " + FormatBoard(game.cells));
        for (int pair = 0; pair < 40; ++pair) {
            ExpectSameConnections(game, Cell{int(random() % BoardColumns), int(random() % BoardRows)},
                                  Cell{int(random() % BoardColumns), int(random() % BoardRows)});
        }
        ExpectSameSearches(game, random);

        // Stray highlights, as no valid record holds them: HasAnyMove still agrees.
        Game stray = game;
        for (int n = 0; n < 3; ++n) {
            CellCode& code = stray.At(1 + int(random() % NormalColumns), 1 + int(random() % PlayfieldRows));
            if (code < HighlightOffset) code += HighlightOffset;
        }
        ASSERT_EQ(stray.HasAnyMove(), straight::HasAnyMove(stray.cells));
    }
}

// Codes no record holds (negative, or beyond the empty code): both searches
// still give the plain scan's answers rather than reading outside their tables.
TEST(SearchEquivalence, CodesOutOfRange) {
    for (CellCode odd : {-1, -36, 73, 108, 1000}) {
        SCOPED_TRACE("code " + std::to_string(odd));
        Game game;
        ASSERT_TRUE(LoadBoard(game, "........1.1"));
        game.At(2, 3) = odd;
        game.At(2, 4) = odd;
        game.At(7, 7) = odd - HighlightOffset;
        ASSERT_EQ(game.HasAnyMove(), straight::HasAnyMove(game.cells));
        const straight::Found expected = straight::HintPair(game.cells);
        ASSERT_EQ(game.ShowHint() == RepaintRequest::RepaintErase, expected.found);
        EXPECT_EQ(Describe({Cell{game.hintFirstColumn, game.hintFirstRow}, Cell{game.hintSecondColumn, game.hintSecondRow}}),
                  Describe({expected.first, expected.second}));

        Game alone;
        alone.At(2, 3) = odd;
        alone.At(2, 4) = odd - HighlightOffset;
        EXPECT_EQ(alone.HasAnyMove(), straight::HasAnyMove(alone.cells));
        alone.At(2, 4) = odd + HighlightOffset;
        EXPECT_EQ(alone.HasAnyMove(), straight::HasAnyMove(alone.cells));
    }
}
