// The main window's size and place on the screen: sized from the client area
// its frame needs at the screen's density, whatever the theme's frame,
// caption and menu bar take, and centred.
#pragma once

#include <windows.h>

/* The whole factor the frame is drawn at in the main window (1 until the
   window is placed). */
int FrameScale();

/* Takes the density's factor from the window (per monitor where Windows
   tells it, else the system's); PlaceWindow draws at it where it fits. */
void UpdateFrameScale(HWND window);

/* Sizes the window so that its client area holds sizeMode's frame at the
   density's factor (or the largest smaller one that fits the monitor's work
   area), growing it while the menu bar wraps, and centres it. */
void PlaceWindow(HWND window, int sizeMode);

/* As PlaceWindow, but the window stays where it is: after a menu of another
   language, whose bar may wrap onto more or fewer lines. */
void RefitWindow(HWND window, int sizeMode);

/* WM_DPICHANGED: the new factor, the window resized around the frame at the
   top-left Windows suggests, and the frame drawn again. */
void OnDpiChanged(HWND window, int sizeMode, int dpi, const RECT& suggested);
