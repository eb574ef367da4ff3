// Small helpers for the rules tests: highlight set-up and board comparisons.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/unit/game/board_text.h"
#include "game/game.h"

// Lists cells in column order, top to bottom within a column. EmptyCell is itself above
// HighlightOffset, so it has to be ruled out by name.
inline std::vector<Cell> HighlightedCells(const Game& game) {
    std::vector<Cell> cells;
    for (int column = 0; column < BoardColumns; ++column) {
        for (int row = 0; row < BoardRows; ++row) {
            const CellCode code = game.At(column, row);
            if (code >= HighlightOffset && code != EmptyCell) cells.push_back(Cell{column, row});
        }
    }
    return cells;
}

// Marks a tile directly, without the rules of a click. The cell must hold a plain tile, and an
// earlier selection is not taken away.
inline void Select(Game& game, Cell cell) {
    game.At(cell.column, cell.row) += HighlightOffset;
    game.selectionActive = 1;
    game.selectedColumn = cell.column;
    game.selectedRow = cell.row;
}

// The two cells must differ, or the offset would be added twice to one tile.
inline void ShowAsHint(Game& game, Cell first, Cell second) {
    game.At(first.column, first.row) += HighlightOffset;
    game.At(second.column, second.row) += HighlightOffset;
    game.hintShown = 1;
    game.hintFirstColumn = first.column;
    game.hintFirstRow = first.row;
    game.hintSecondColumn = second.column;
    game.hintSecondRow = second.row;
}

/* The board's tiles as a picture, highlights shown as their kind: the tests
   check highlights apart, with HighlightedCells. */
inline std::string Picture(Snapshot cells) {
    for (CellCode& code : cells) code = support::KindOf(code);
    return FormatBoard(cells);
}

// Reading and formatting the text again gives it the same form as a board's picture. Unreadable
// text becomes a message that matches no board.
inline std::string Picture(const char* text) {
    const auto cells = support::ParsePicture(text);
    return cells ? FormatBoard(*cells) : std::string("unreadable picture: ") + text;
}

// The order of the cells counts, so expected lists must follow that of HighlightedCells.
inline std::string Describe(const std::vector<Cell>& cells) {
    std::string text;
    for (Cell c : cells) text += "(" + std::to_string(c.column) + ", " + std::to_string(c.row) + ") ";
    return text;
}
