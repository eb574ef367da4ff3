// Program entry, the main window and its message routing.
#pragma once

#include <windows.h>

#include "game/game.h"

// Splits the window's life into steps: the class is registered before the window is created, and
// the window procedure's messages have handlers taking the window handle.
void RegisterMainClass(HINSTANCE instance);
bool CreateMainWindow(HINSTANCE instance, int showCommand);
LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
bool OnCreate(HWND window);
void OnPaint(HWND window);
void OnClick(HWND window, int x, int y);
void OnDestroy(HWND window);
void SetUpGame(Game& game, HINSTANCE instance, HWND window);
void ReleaseBitmaps();
