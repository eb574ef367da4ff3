// Operations of the application shell, one short function per message and
// per command.
#pragma once

#include <windows.h>

#include "game/game.h"

constexpr UINT_PTR ClockTimerId = 1;
constexpr UINT ClockPeriodMs = 1000;
constexpr DWORD CueDelay = 500;

// Sound flags of the three cues.
constexpr UINT LoopCueFlags = SND_ASYNC | SND_MEMORY | SND_LOOP;  // 13
constexpr UINT OnceCueFlags = SND_MEMORY;                         // 4, plays to its end

// Program entry and main window.
void RegisterMainClass(HINSTANCE instance);
bool CreateMainWindow(HINSTANCE instance, int showCommand);
LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
bool OnCreate(HWND window);
void OnPaint(HWND window);
void OnClick(HWND window, int x, int y);
void OnDestroy(HWND window);
void PlaceWindow(HWND window, int sizeOption);
void SetUpGame(Game& game, HINSTANCE instance, HWND window);
void ReleaseBitmaps();

// Frame painting.
void PaintFrame(Game& game, HWND window);
void RebuildBackBuffer(Game& game, HWND window);

// Menu commands and options.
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

// Clock, sounds and end of game.
void StopAllSound();
void PlayCue(Game& game, PlatformHandle handle, UINT flags);
void StartLoopSound(Game& game);
void TickClock(Game& game, HWND window);
void CheckEndOfGame(Game& game, HWND window);
