// The menu commands and the three two-way options.
#pragma once

#include <windows.h>

void HandleCommand(HWND window, int commandId);
void StartNewGame(HWND window);
void MarkDifficulty(HMENU menu, int id);
void MarkSound(HMENU menu, int id);
void MarkSizeMode(HMENU menu, int id);
void ToggleGravity(HWND window);
// Both answer whether the option changed (and a new board was dealt).
bool ChangeDifficulty(HWND window, int id);
bool ChangeSound(HWND window, int id);
void ChangeSizeMode(HWND window, int id);
void ShowAbout(HWND window);
