#include "game/game.h"

namespace {

bool InGrid(Cell cell) {
    return cell.column >= 0 && cell.column < BoardColumns && cell.row >= 0 && cell.row < BoardRows;
}

}  // namespace

RepaintRequest Game::ClickCell(ClickTarget target) {
    if (gameOver != 0) {
        return RepaintRequest::NoRepaint;
    }
    // Any click that is not refused takes a shown hint off the board first.
    if (hintShown != 0) {
        At(hintFirstColumn, hintFirstRow) -= HighlightOffset;
        At(hintSecondColumn, hintSecondRow) -= HighlightOffset;
        hintShown = 0;
    }
    // A cell off the grid cannot come from CellAtPoint; it is treated as a
    // click outside the board rather than read past the cells.
    if (!target.has_value() || !InGrid(*target)) {
        return RepaintRequest::NoRepaint;
    }
    const Cell clicked = *target;

    if (selectionActive == 0) {
        if (At(clicked.column, clicked.row) == EmptyCell) {
            return RepaintRequest::NoRepaint;
        }
        At(clicked.column, clicked.row) += HighlightOffset;
        selectedColumn = clicked.column;
        selectedRow = clicked.row;
        selectionActive = 1;
        return RepaintRequest::RepaintNoErase;
    }

    // Second click: it ends the selection whatever it lands on, and never
    // starts a new one.
    CellCode& selected = At(selectedColumn, selectedRow);
    const CellCode kind = selected - HighlightOffset;
    const bool onSelected = clicked.column == selectedColumn && clicked.row == selectedRow;
    selected -= HighlightOffset;
    if (!onSelected && At(clicked.column, clicked.row) == kind &&
        CanConnect(selectedColumn, selectedRow, clicked.column, clicked.row)) {
        PushHistory();
        selected = EmptyCell;
        At(clicked.column, clicked.row) = EmptyCell;
        tilesLeft -= 2;
        if (gravityOn != 0) {
            ApplyGravity();
        }
    }
    selectionActive = 0;
    return RepaintRequest::RepaintNoErase;
}

// One top-down pass closes every gap: each empty cell pulls the part of its
// column above it down by one row.
void Game::ApplyGravity() {
    for (int column = 1; column <= NormalColumns; ++column) {
        for (int row = 2; row <= PlayfieldRows; ++row) {
            if (At(column, row) != EmptyCell) {
                continue;
            }
            for (int above = row; above >= 2; --above) {
                At(column, above) = At(column, above - 1);
            }
            At(column, 1) = EmptyCell;
        }
    }
}
