// Shell state the record check and the table display use.
#pragma once

#include <windows.h>
#include "game/game.h"
extern HINSTANCE appInstance;  // defined in app/
extern Game* theGame;          // defined in app/
extern char playerName[10];    // defined in app/, zeroed at window creation
