// The shell's module-level state, all defined in shell_state.cpp (the three
// persisted options are scores/settings.h's); everything runs on the
// window's one thread.
#pragma once

#include <windows.h>

#include "game/game.h"
#include "session/session.h"

extern HINSTANCE appInstance;
extern wchar_t windowTitle[100];
extern wchar_t windowClassName[100];
extern Game* theGame;
extern BYTE scoreCheckArmed;
extern char playerName[10];
extern RECT clientRect;
extern HBITMAP miniPanelSheet;
extern HBITMAP miniTileSheet;
extern HBITMAP largePanelSheet;
extern HBITMAP largeTileSheet;
extern HBITMAP backBuffer;
extern bool clearAnnounced;
extern bool solvableOnly;  // read from the registry at the start
extern Language language;  // chosen before the window is made
extern LanguageList languages;  // the resource blocks, read at the start
extern DealPlay deals;  // the deal's number and the statistics, read at the start

/* The session over this state and the persisted options; theGame must be
   present. */
Session ShellSession();
