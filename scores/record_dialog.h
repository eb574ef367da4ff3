// The record check's two windows: the name-entry dialog and the box that
// shows the best-times table.
#pragma once

#include <windows.h>

#include <cstddef>

#include "scores/score_file.h"

/* Runs IDD_NAME_ENTRY of the current resource language modally on owner. It opens offering `name` (selected,
   so typing replaces it); OK stores what was typed there, cut to 9 bytes of
   whole code page 932 characters; Cancel leaves it as it was. */
void AskName(HINSTANCE instance, HWND owner, char (&name)[ScoreNameSize]);

/* The table text (code page 932 bytes) in an OK box, captioned by the
   string-table id. */
void ShowTable(HWND owner, HINSTANCE instance, const char* text, std::size_t length, int captionId);

/* The dialog procedure of IDD_NAME_ENTRY; WM_INITDIALOG's lParam is the
   name buffer, which OK fills. */
INT_PTR CALLBACK NameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
