// The record check after a cleared board, its name-entry dialog, and the
// best-times table.
#pragma once

#include <windows.h>

/* Compares the play time with the current difficulty's three best; on a
   record asks for a name, rewrites the file and shows the table, otherwise
   congratulates. A file that cannot be opened makes it do nothing. */
void CheckForRecord(HWND owner);
/* The dialog procedure of IDD_NAME_ENTRY; fills playerName on OK. */
INT_PTR CALLBACK NameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
/* Shows the table of the six best times, also when the file cannot be opened. */
void ShowHighScores(HWND owner);
