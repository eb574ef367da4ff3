// Frame painting into the back buffer and onto the window.
#pragma once

#include <windows.h>

#include "game/game.h"

void PaintFrame(Game& game, HWND window);
/* A new back buffer at the window's size, and a new deal drawn into it. */
void RebuildBackBuffer(Game& game, HWND window);
