// The menu commands: the session decides what each does; this turns its
// answer into menu marks, window placement, repaints and boxes.
#pragma once

#include <windows.h>

void HandleCommand(HWND window, int commandId);
/* A SolverAnsweredMessage: the session's answer carried out like a command's. */
void HandleSolverAnswer(HWND window, WPARAM wParam, LPARAM lParam);
