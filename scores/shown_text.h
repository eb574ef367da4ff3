// Texts on the screen, always through the wide calls so they read the same
// on a Windows of any language: the program's own texts from its string
// table, and the names and the table as code page 932 bytes (as the score
// file holds them) converted with code page 932 itself, never with the
// system's ANSI code page.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

#include "scores/score_file.h"

/* The bytes read as code page 932 in one piece, as an ANSI call on a
   Japanese system reads them (a lone first byte takes the byte after it). */
std::wstring WideFromCp932(const char* text, std::size_t length);
std::wstring WideFromCp932(const char* text);

/* The language (a LANGID) whose resource block the texts, the menu, the
   dialog and the panel sheets come from: Japanese until set. */
void SetResourceLanguage(LANGID language);
LANGID ResourceLanguage();

/* A resource in the current language, else in the Japanese block, which
   holds every one; null when neither has it. Chosen explicitly, never by
   the thread's UI language. */
HRSRC FindLanguageResource(HINSTANCE instance, LPCWSTR type, int id);

/* A string of the string table as UTF-16, in the current language; empty
   when it is missing. */
std::wstring ResourceText(HINSTANCE instance, int id);

/* MessageBoxW with the text and caption of two string-table ids. */
int ShowTextBox(HWND owner, HINSTANCE instance, int textId, int captionId, UINT type);

/* One UTF-16 unit in code page 932; no bytes when it has no exact form
   there (no '?' stand-in, no nearest look-alike, no half of a pair). */
Cp932Character Cp932Of(wchar_t unit);
