// The check marks of the menu: the three two-way options (each stored in the
// Game as it is marked), gravity, only clearable deals and the language.
#pragma once

#include <windows.h>

void MarkDifficulty(HMENU menu, int id);
void MarkSound(HMENU menu, int id);
void MarkSizeMode(HMENU menu, int id);
void MarkGravity(HMENU menu, bool on);
void MarkSolvableOnly(HMENU menu, bool on);
/* Every mark of a menu from the Game, the registry's choice and the language. */
void MarkEveryChoice(HMENU menu);
