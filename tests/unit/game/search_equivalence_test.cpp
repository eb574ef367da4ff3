// The rules' searches take short cuts (runs of empty cells instead of every
// candidate line, tiles sorted by kind instead of every pair); these tests
// hold them to the plain candidate-by-candidate and pair-by-pair searches on
// every board of the benchmark sets and on random boards.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/unit/game/board_text.h"
#include "game/game.h"
#include "tests/unit/game/game_test_support.h"
#include "tests/support/board_sets.h"
#include "tests/support/paths.h"

namespace {

std::string Where(Cell a, Cell b) { return Describe({a, b}); }

support::Place At(Cell c) { return {c.column, c.row}; }

/* The reference's hint as the rules spell it: found, and the pair's cells. */
struct Found {
    bool found = false;
    Cell first{0, 0};
    Cell second{0, 0};
};

Found HintPair(const Snapshot& cells) {
    const std::optional<support::Pair> pair = support::HintPair(cells);
    if (!pair) return {};
    return {true, {pair->first.column, pair->first.row}, {pair->second.column, pair->second.row}};
}

// CanConnect and both halves, in both orders, against the plain candidate search.
void ExpectSameConnections(const Game& game, Cell a, Cell b) {
    const Snapshot& s = game.cells;
    ASSERT_EQ(game.ConnectsViaRow(a.column, a.row, b.column, b.row), support::ConnectsViaRow(s, At(a), At(b)))
        << Where(a, b);
    ASSERT_EQ(game.ConnectsViaRow(b.column, b.row, a.column, a.row), support::ConnectsViaRow(s, At(b), At(a)))
        << Where(b, a);
    ASSERT_EQ(game.ConnectsViaColumn(a.column, a.row, b.column, b.row), support::ConnectsViaColumn(s, At(a), At(b)))
        << Where(a, b);
    ASSERT_EQ(game.ConnectsViaColumn(b.column, b.row, a.column, a.row), support::ConnectsViaColumn(s, At(b), At(a)))
        << Where(b, a);
    ASSERT_EQ(game.CanConnect(a.column, a.row, b.column, b.row), support::CanConnect(s, At(a), At(b))) << Where(a, b);
}

// The hint's pair (or none), then HasAnyMove with the hint shown, with a
// selection, and plain.
void ExpectSameSearches(const Game& board, std::mt19937& random) {
    const Found expected = HintPair(board.cells);
    Game hinted = board;
    ASSERT_EQ(hinted.ShowHint() == RepaintRequest::RepaintErase, expected.found);
    if (expected.found) {
        ASSERT_EQ(Describe({Cell{hinted.hintFirstColumn, hinted.hintFirstRow},
                            Cell{hinted.hintSecondColumn, hinted.hintSecondRow}}),
                  Describe({expected.first, expected.second}));
        ASSERT_EQ(hinted.HasAnyMove(), support::HasAnyMove(hinted.cells)) << "with the hint shown";
    }
    ASSERT_EQ(board.HasAnyMove(), support::HasAnyMove(board.cells));
    ASSERT_EQ(board.HasAnyMove(), expected.found);

    std::vector<Cell> tiles;
    for (int c = 1; c <= NormalColumns; ++c)
        for (int r = 1; r <= PlayfieldRows; ++r)
            if (board.At(c, r) != EmptyCell) tiles.push_back(Cell{c, r});
    if (tiles.empty()) return;
    Game selected = board;
    const Cell chosen = tiles[random() % tiles.size()];
    Select(selected, chosen);
    ASSERT_EQ(selected.HasAnyMove(), support::HasAnyMove(selected.cells))
        << "with " << Describe({chosen}) << " selected";

    // The hint over that selection: the selection goes first, then the same scan.
    ASSERT_EQ(selected.ShowHint() == RepaintRequest::RepaintErase, expected.found);
    if (expected.found) {
        ASSERT_EQ(Describe({Cell{selected.hintFirstColumn, selected.hintFirstRow},
                            Cell{selected.hintSecondColumn, selected.hintSecondRow}}),
                  Describe({expected.first, expected.second}));
    }
}

}  // namespace

TEST(SearchEquivalence, EveryBoardOfTheBenchmarkSets) {
    std::mt19937 random(7);
    for (const char* name : support::BoardSetNames) {
        const std::vector<Snapshot>& boards = support::BoardSet(name);
        ASSERT_FALSE(boards.empty()) << "no boards in the set " << name;
        for (std::size_t n = 0; n < boards.size(); ++n) {
            SCOPED_TRACE(std::string(name) + " board " + std::to_string(n + 1));
            Game game;
            game.cells = boards[n];
            game.tilesLeft = support::CountTiles(boards[n]);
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
        SCOPED_TRACE("seed " + std::to_string(seed) + " board " + std::to_string(board) + " " +
                     FormatBoard(game.cells));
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
        ASSERT_EQ(stray.HasAnyMove(), support::HasAnyMove(stray.cells));
    }
}

// Codes no record holds (negative, or beyond the empty code): such cells are
// never paired, even with their own code, and still block paths; nothing is
// read outside the searches' tables.
TEST(SearchEquivalence, CodesOutOfRangeAreNeverPaired) {
    for (CellCode odd : {-1, -36, 73, 108, 1000}) {
        SCOPED_TRACE("code " + std::to_string(odd));
        Game game;
        ASSERT_TRUE(LoadBoard(game, "........1.1"));
        game.At(2, 3) = odd;
        game.At(2, 4) = odd;
        game.At(7, 7) = odd - HighlightOffset;
        ASSERT_EQ(game.HasAnyMove(), support::HasAnyMove(game.cells));
        const Found expected = HintPair(game.cells);
        ASSERT_TRUE(expected.found);
        EXPECT_EQ(Describe({expected.first, expected.second}), Describe({Cell{9, 1}, Cell{11, 1}}));
        ASSERT_EQ(game.ShowHint() == RepaintRequest::RepaintErase, expected.found);
        EXPECT_EQ(
            Describe({Cell{game.hintFirstColumn, game.hintFirstRow}, Cell{game.hintSecondColumn, game.hintSecondRow}}),
            Describe({expected.first, expected.second}));

        Game alone;
        alone.At(2, 3) = odd;
        alone.At(2, 4) = odd - HighlightOffset;
        EXPECT_EQ(alone.HasAnyMove(), support::HasAnyMove(alone.cells));
        alone.At(2, 4) = odd + HighlightOffset;
        EXPECT_EQ(alone.HasAnyMove(), support::HasAnyMove(alone.cells));
        alone.At(2, 4) = odd;
        EXPECT_FALSE(alone.HasAnyMove());
        EXPECT_EQ(alone.ShowHint(), RepaintRequest::NoRepaint);
    }
}
