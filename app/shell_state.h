// The shell's module-level state, all defined in shell_state.cpp (the three
// persisted options are scores/settings.h's); everything runs on the
// window's one thread, the solver's worker (solver_worker.h) apart.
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
extern bool solvableOnly;       // read from the registry at the start
extern Language language;       // chosen before the window is made
extern LanguageList languages;  // the resource blocks, read at the start
// The keyboard's cursor cell, hidden until the first arrow key.
extern KeyboardCursor keyboardCursor;
extern DealPlay deals;  // the deal's number and the statistics, read at the start

// The deal's number, what was saved last, the dead end's history.
extern KeptGame keptGame;

/* The run's one session over this state and the persisted options, made
   at the first call: theGame must be present then and stay for the run. */
Session& ShellSession();
