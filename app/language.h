// The language of the menus, texts, name dialog and panel labels: chosen at
// the start, switched from the Options menu, kept in the registry.
#pragma once

#include <windows.h>

#include "session/language.h"

/* The kept choice, or by the Windows UI language where none is kept. */
Language StartingLanguage();

/* The resources of `language` from now on (texts, dialog, menu, sheets). */
void UseLanguage(Language language);

/* The main menu of the current language; null when it cannot be made. */
HMENU LoadLanguageMenu(HINSTANCE instance);

/* A bitmap of the current language's block, else the Japanese one, as a
   bitmap of the screen's format (as LoadBitmap makes it). */
HBITMAP LoadLanguageBitmap(HINSTANCE instance, int id);

/* The one checked language item: the current language's. */
void MarkLanguage(HMENU menu, Language language);
