// The main window's size and place on the screen for a size option.
#pragma once

#include <windows.h>

/* Centres the window on the screen at the size of sizeMode's geometry. */
void PlaceWindow(HWND window, int sizeMode);
