// The board's keys: the arrows, Space and Enter, Escape, turned into the
// session's cursor keys. Alt with a letter and the accelerators reach the
// window as system keys or commands, never here, so the menus keep theirs.
#pragma once

#include <windows.h>

/* A WM_KEYDOWN: false for a key the board does not take. */
bool OnKeyDown(HWND window, WPARAM virtualKey);
