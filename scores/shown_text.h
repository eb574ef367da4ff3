// Texts on the screen. The program holds its texts as code page 932 bytes
// (its literals and the names in the score file); they reach the screen as
// UTF-16 converted with code page 932 itself, never with the system's ANSI
// code page, so they read the same on a Windows of any language.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

#include "scores/score_file.h"

/* The bytes read as code page 932 in one piece, as an ANSI call on a
   Japanese system reads them (a lone first byte takes the byte after it). */
std::wstring WideFromCp932(const char* text, std::size_t length);
std::wstring WideFromCp932(const char* text);

/* MessageBoxW with the code page 932 text and caption. */
int ShowBox(HWND owner, const char* text, const char* caption, UINT type);

/* One UTF-16 unit in code page 932; no bytes when it has no exact form
   there (no '?' stand-in, no nearest look-alike, no half of a pair). */
Cp932Character Cp932Of(wchar_t unit);
