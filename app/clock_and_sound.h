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

void StopAllSound();
void PlayCue(Game& game, PlatformHandle handle, UINT flags);
/* The deal-started hook: the background loop, from its start. */
void StartLoopSound(Game& game);
void TickClock(Game& game, HWND window);
