// The check that ends a game, run after every paint.
#pragma once

#include <windows.h>

#include "game/game.h"

/* A cleared board is announced once; a board without a move ends the game
   with its box. Either stops the clock and the loop. */
void CheckEndOfGame(Game& game, HWND window);
