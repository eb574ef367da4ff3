/*
 * Keeps the keyboard cursor on the playfield by clamping its cell whenever it is drawn or moved,
 * so a stored cell left outside by a change of difficulty does no harm.
 */
#include "session/cursor.h"

#include <algorithm>

Cell CursorCellIn(const Game& game, Cell cell) {
    const int columns = PlayfieldColumnsFor(game.difficulty);
    return {std::clamp(cell.column, 1, columns), std::clamp(cell.row, 1, PlayfieldRows)};
}

ClickTarget CursorToDraw(const Game& game, const KeyboardCursor& cursor) {
    if (!cursor.shown) return std::nullopt;
    return CursorCellIn(game, cursor.cell);
}

bool MoveCursor(const Game& game, KeyboardCursor& cursor, CursorKey key) {
    const Cell from = CursorCellIn(game, cursor.cell);
    Cell to = from;
    switch (key) {
    case CursorKey::Left:
        --to.column;
        break;
    case CursorKey::Right:
        ++to.column;
        break;
    case CursorKey::Up:
        --to.row;
        break;
    case CursorKey::Down:
        ++to.row;
        break;
    default:
        return false;
    }
    to = CursorCellIn(game, to);
    // From a hidden cursor at column 1, Left reports true because it appears; a second Left
    // reports false.
    const bool changed = !cursor.shown || !(to == from);
    cursor.shown = true;
    cursor.cell = to;
    return changed;
}
