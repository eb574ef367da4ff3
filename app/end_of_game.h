// The check that ends a game, run after every paint, and the session's
// sound steps played with the program's cues.
#pragma once

#include <windows.h>

#include "game/game.h"
#include "session/session.h"

/* A cleared board is announced once; a board without a move ends the game
   with its box. Either stops the clock and the loop. */
void CheckEndOfGame(Game& game, HWND window);

/* Stops all sound, then plays the plan's cue with its handle and flags. */
void PlaySoundPlan(Game& game, const SoundPlan& plan);
