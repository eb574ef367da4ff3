// The check that ends a game, run after every paint.
#pragma once

#include <windows.h>

#include "app/clock_and_sound.h"
#include "game/game.h"
#include "session/session.h"

/* A cleared board is announced once; a board without a move ends the game
   with its box, shown once its cue has started. Either stops the clock and
   the loop. */
void CheckEndOfGame(Game& game, HWND window);
