// The session's message boxes, with their texts from the string table.
#pragma once

#include <windows.h>

#include "session/session.h"

/* The system's message box on owner, no icon, its buttons in the chosen
   language; answers IDOK, IDYES or IDNO (IDCANCEL when
   a Yes/No box is closed another way). */
int ShowBox(HWND owner, HINSTANCE instance, const Box& box);

/* Held while a box or dialog of the program is open. Its modal loop also
   dispatches input queued before it opened (a menu click, a key): a command
   that arrives so is refused, not carried out inside the box. */
class BoxOpen {
public:
    BoxOpen();
    ~BoxOpen();
    BoxOpen(const BoxOpen&) = delete;
    BoxOpen& operator=(const BoxOpen&) = delete;
};
bool AnyBoxOpen();
