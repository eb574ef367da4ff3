// The menu commands: the session decides what each does; this turns its
// answer into menu marks, window placement, repaints and boxes.
#pragma once

#include <windows.h>

#include "session/session.h"

void HandleCommand(HWND window, int commandId);
/* A search's answer carried out as a command's is (its box, its undo offer). */
void CarryOutAnswer(HWND window, const CommandOutcome& outcome);
