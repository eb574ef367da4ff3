// The language of the menus, texts, name dialog and panel labels: chosen at
// the start, switched from the Options menu, kept in the registry.
#pragma once

#include <windows.h>

#include "session/language.h"

/* Every block of the resource script that has the main menu, each with its
   IDS_LANGUAGE_CODE, in the list's order (SortLanguages). */
LanguageList ReadLanguages(HINSTANCE instance);

/* The kept choice when the list has it, or by the Windows UI language. */
Language StartingLanguage();

/* The resources of `language` from now on (texts, dialog, menu, sheets). */
void UseLanguage(Language language);

/* The main menu of the current language, its Options menu ending in a
   separator and one item per language, each in its own name (its block's
   IDS_LANGUAGE_NAME); null when it cannot be made. */
HMENU LoadLanguageMenu(HINSTANCE instance);

/* A bitmap of the current language's block, else the Japanese one, as a
   bitmap of the screen's format (as LoadBitmap makes it). */
HBITMAP LoadLanguageBitmap(HINSTANCE instance, int id);

/* The one checked language item: the current language's. */
void MarkLanguage(HMENU menu, Language language);
