// The keyboard's cursor cell: where the arrow keys stand on the playfield,
// and a key that acts on it as a click there would. Kept by the shell like
// the rest of the session's state; hidden until the first arrow key, so a
// mouse player's frames never show it.
#pragma once

#include "game/game.h"

/* The keys the board takes; the shell maps its own key codes onto these. */
enum class CursorKey { Left, Right, Up, Down, Act, Drop };

struct KeyboardCursor {
    bool shown = false;
    Cell cell{1, 1};
};

/* The cursor's cell kept inside the cells the difficulty deals to (columns
   1 to PlayfieldColumnsFor, rows 1 to PlayfieldRows). */
Cell CursorCellIn(const Game& game, Cell cell);

/* The cell to draw the cursor frame around, or nothing while it is hidden. */
ClickTarget CursorToDraw(const Game& game, const KeyboardCursor& cursor);

/* An arrow key: the cursor shown, moved one cell, held at the edges. True
   when the frame changed. Act and Drop are the session's (Session::Key). */
bool MoveCursor(const Game& game, KeyboardCursor& cursor, CursorKey key);
