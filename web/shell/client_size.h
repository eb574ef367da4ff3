// The client area of each window size: the outer size less the frame (4 on
// each side), the caption (19) and the menu bar (19) of the desktop the
// program is tested under (the end-to-end fixture's 490 x 235 window reports
// a 482 x 189 client there). The page shows exactly this much.
#pragma once

#include <cstdint>

#include "view/sheet_layout.h"

struct ClientSize {
    int width, height;
};

constexpr int FrameSide = 4;
constexpr int CaptionHeight = 19;
constexpr int MenuBarHeight = 19;

constexpr ClientSize ClientSizeFor(std::int32_t sizeMode) {
    const SizeGeometry& g = GeometryFor(sizeMode);
    return {g.windowWidth - 2 * FrameSide, g.windowHeight - 2 * FrameSide - CaptionHeight - MenuBarHeight};
}
