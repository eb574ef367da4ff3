// The resource block the program's texts, menu, dialog and panel sheets come
// from: one LANGUAGE block of the resource script per language, chosen
// explicitly, never by the thread's UI language.
#pragma once

#include <windows.h>

#include <string>

/* The language (a LANGID) whose resource block the texts, the menu, the
   dialog and the panel sheets come from: Japanese until set. */
void SetResourceLanguage(LANGID language);
LANGID ResourceLanguage();

/* A resource in the current language, else in the Japanese block, which
   holds every one; null when neither has it. */
HRSRC FindLanguageResource(HINSTANCE instance, LPCWSTR type, int id);

/* A string of the string table as UTF-16, in the current language; empty
   when it is missing. */
std::wstring ResourceText(HINSTANCE instance, int id);

/* MessageBoxW whose buttons read in the current language: the system's box,
   its look, icon, sound, keys and answers, with only the OK, Yes and No
   buttons renamed from the string table as the box is initialised. */
int LanguageMessageBox(HWND owner, HINSTANCE instance, const wchar_t* text, const wchar_t* caption, UINT type);

/* LanguageMessageBox with the text and caption of two string-table ids. */
int ShowTextBox(HWND owner, HINSTANCE instance, int textId, int captionId, UINT type);
