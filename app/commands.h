// The menu commands and the three two-way options: the session decides what
// each does; these turn its answer into menu marks, window placement,
// repaints and boxes.
#pragma once

#include <windows.h>

void HandleCommand(HWND window, int commandId);
void MarkDifficulty(HMENU menu, int id);
void MarkSound(HMENU menu, int id);
void MarkSizeMode(HMENU menu, int id);
void MarkSolvableOnly(HMENU menu, bool on);
/* Every mark of a menu from the Game, the registry's choice and the language. */
void MarkEveryChoice(HMENU menu);
