// Names and the table on the screen, always through the wide calls so they
// read the same on a Windows of any language: code page 932 bytes (as the
// score file holds them) converted with code page 932 itself, never with the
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

/* One UTF-16 unit in code page 932; no bytes when it has no exact form
   there (no '?' stand-in, no nearest look-alike, no half of a pair). */
Cp932Character Cp932Of(wchar_t unit);
