// Where the main window goes: centred on the screen.
#pragma once

#include <cstdint>

#include "view/sheet_layout.h"

/* Top-left of the window of sizeMode centred on a screen of the given size,
   each coordinate truncated toward zero; negative when the screen is smaller.
   The window's size itself is GeometryFor(sizeMode).windowWidth/Height. */
Point WindowPosition(std::int32_t sizeMode, int screenWidth, int screenHeight);
