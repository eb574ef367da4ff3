// The deal number dialog and the statistics table, and the statistics kept
// in the registry as they change.
#pragma once

#include <windows.h>

#include "session/session.h"

/* The deal number dialog showing the deal in play; OK with a number the
   session takes plays it, after the New game question while a game is in
   progress. `carryOut` does the outcome as any command's. */
void AskDealNumber(HWND window, void (*carryOut)(HWND, const CommandOutcome&));

/* The table in the player's language, then the reset, asked twice. */
void ShowStatistics(HWND window);

/* Each setting from its registry value; a damaged one starts again. Then
   every change is written at once. */
void LoadStatistics(DealPlay& deals);
