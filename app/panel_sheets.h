// The panel sheets carry the labels beside the board, so each language has
// its own; the tile sheets are the same in every language.
#pragma once

#include <windows.h>

/* The two panel sheets of the current language, the old ones released. */
void LoadPanelSheets(HINSTANCE instance);
