// Maps a point of the client area to a cell of the 20 x 10 grid.
#pragma once

#include <cstdint>

#include "game/game.h"
#include "view/sheet_layout.h"

/* x, y: signed client coordinates of a press; clientOrigin: left and top of
   the client rectangle. A cell (column 1-19, row 1-9), or nullopt when the
   point is outside the accepted rectangle or off the grid. */
ClickTarget CellAtPoint(std::int32_t sizeMode, Point clientOrigin, int x, int y);
