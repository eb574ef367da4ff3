// The play clock's timer and the three sound cues.
#pragma once

#include <windows.h>

#include "game/game.h"

constexpr UINT_PTR ClockTimerId = 1;
constexpr UINT ClockPeriodMs = 1000;
constexpr DWORD CueDelay = 500;

// Sound flags of the three cues.
constexpr UINT LoopCueFlags = SND_ASYNC | SND_MEMORY | SND_LOOP;  // 13
constexpr UINT OnceCueFlags = SND_MEMORY;                         // 4, plays to its end

/* What follows a cue once it has played (or at once when none plays). */
using AfterCue = void (*)(HWND window);

/* Stops the sound playing and cancels a cue still waiting for its start. */
void StopAllSound();
/* With sound on, the cue starts CueDelay after this call, from a timer, so
   the window goes on painting and taking input meanwhile; a new cue or a
   stop cancels it while it waits, and then `after` never runs. With sound
   off or no sound resource, nothing plays and `after` runs at once. */
void PlayCue(Game& game, PlatformHandle handle, UINT flags, HWND window = nullptr, AfterCue after = nullptr);
/* A cue has been asked for and has not started yet. */
bool CueWaiting();
/* The deal-started hook: the background loop, from its start. */
void StartLoopSound(Game& game);
void TickClock(Game& game, HWND window);
