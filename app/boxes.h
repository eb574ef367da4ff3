// The session's message boxes, with their texts from the string table.
#pragma once

#include <windows.h>

#include "session/session.h"

/* MessageBoxW on owner, no icon; answers IDOK, IDYES or IDNO (IDCANCEL when
   a Yes/No box is closed another way). */
int ShowBox(HWND owner, HINSTANCE instance, const Box& box);
