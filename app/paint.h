// Frame painting into the back buffer and onto the window.
#pragma once

#include <windows.h>

#include "game/game.h"

/* Makes the buffer (and deals) on the first paint, starts the clock on a
   deal's first frame, composes the frame, shows it and checks the end of
   the game. */
void PaintFrame(Game& game, HWND window);
/* A new back buffer at the window's client size. The board it shows is
   dealt by the session just before. */
void RebuildBackBuffer(Game& game, HWND window);
