// The solver's searches on a worker thread, so the window goes on painting
// and ticking meanwhile. The worker has a copy of the board and touches no
// window and no shell state; its answer comes back as a message.
#pragma once

#include <windows.h>

#include <optional>

#include "game/game.h"
#include "session/solvability.h"

/* Posted to the window when a search ends; wParam and lParam are for
   TakeSolverAnswer alone. */
constexpr UINT SolverAnsweredMessage = WM_APP + 1;

/* Starts `request`'s search over a copy of `game` and shows the window as
   searching. Its answer comes as SolverAnsweredMessage, also when no worker
   could start (then it is Unsearched). */
void StartSearch(HWND window, const SolverRequest& request, const Game& game);
/* The answer a SolverAnsweredMessage carries, the window's searching look
   taken away; nothing for a message of any other search than the one
   running. */
std::optional<SolverAnswer> TakeSolverAnswer(HWND window, WPARAM wParam, LPARAM lParam);
/* A search is running and its answer not yet taken. */
bool Searching();

/* While searching: the wait cursor over the board (the client area) and
   every menu command but Quit greyed, since the session drops them; or all
   back as it was. */
void ShowSearching(HWND window, bool searching);
