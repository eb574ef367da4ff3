// The record check after a cleared board and the best-times table, with
// the Win32 dialog and boxes; what they do is the session's.
#pragma once

#include <windows.h>

#include "session/session.h"

/* Compares the play time with the current difficulty's three best; on a
   record asks for a name (into the session's playerName), rewrites the file
   and shows the table, otherwise congratulates. A file that cannot be
   opened makes it do nothing. */
void CheckForRecord(HWND owner, HINSTANCE instance, Session& session);
/* Shows the table of the six best times, also when the file cannot be opened. */
void ShowHighScores(HWND owner, HINSTANCE instance);
