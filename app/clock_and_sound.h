// The play clock's timer and the three sound cues.
#pragma once

#include <windows.h>

#include "game/game.h"
#include "session/session.h"

constexpr UINT_PTR ClockTimerId = 1;
constexpr UINT ClockPeriodMs = 1000;

// Sound flags of the three cues.
constexpr UINT LoopCueFlags = SND_ASYNC | SND_MEMORY | SND_LOOP;  // 13
constexpr UINT OnceCueFlags = SND_MEMORY;                         // 4, plays to its end

/* What follows a cue once it has played (or at once when none plays). */
using AfterCue = void (*)(HWND window);

/* Stops the sound playing and cancels a cue still waiting for its start. */
void StopAllSound();
/* With sound on, the cue starts delayMs after this call, from a timer, so
   the window goes on painting and taking input meanwhile; a new cue or a
   stop cancels it while it waits, and then `after` never runs. With sound
   off or no sound resource, nothing plays and `after` runs at once; a cue
   whose time comes after sound was turned off does not play either. */
void PlayCue(Game& game, PlatformHandle handle, UINT flags, int delayMs, HWND window = nullptr,
             AfterCue after = nullptr);
/* A cue has been asked for and has not started yet. */
bool CueWaiting();
/* Stops all sound (sparing a waiting cue where the plan says so), then
   plays the plan's cue with its handle and flags, startAfterMs later;
   `after` runs once the cue has started, or at once when none plays. */
void PlaySoundPlan(Game& game, const SoundPlan& plan, HWND window = nullptr, AfterCue after = nullptr);
/* The deal-started hook: the session's sound of a deal. */
void StartLoopSound(Game& game);
/* A WM_TIMER of the clock: the session's tick, repainted when it moved. */
void TickClock(Game& game, HWND window);
