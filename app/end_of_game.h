// The check that ends a game, run after every paint, and the session's
// sound steps played with the program's cues.
#pragma once

#include <windows.h>

#include "app/clock_and_sound.h"
#include "game/game.h"
#include "session/session.h"

/* A cleared board is announced once; a board without a move ends the game
   with its box, shown once its cue has started. Either stops the clock and
   the loop. */
void CheckEndOfGame(Game& game, HWND window);

/* Stops all sound (sparing a waiting cue where the plan says so), then
   plays the plan's cue with its handle and flags; `after` runs once the cue
   has started, or at once when none plays. */
void PlaySoundPlan(Game& game, const SoundPlan& plan, HWND window = nullptr, AfterCue after = nullptr);
