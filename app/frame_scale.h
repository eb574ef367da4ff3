// The whole factor the frame is drawn at on a screen of a given density, and
// the way back from window pixels to frame pixels. Pure, no platform header.
#pragma once

#include <cstdint>

#include "game/command_ids.h"

/* Windows' density of 100 %. */
constexpr int BaseDpi = 96;

/* round(dpi / 96), at least 1: 1 at 100 and 125 %, 2 from 150 % to 249 %,
   3 from 250 %. Halves round up, so 144 dpi (150 %) is already 2. */
constexpr int FrameScaleForDpi(int dpi) {
    int scale = (dpi + BaseDpi / 2) / BaseDpi;
    return scale < 1 ? 1 : scale;
}

/* The frame pixel under a window pixel: floor division, so a press left of
   or above the client area never lands on pixel 0. */
constexpr int FramePixelOf(int windowPixel, int scale) {
    return windowPixel >= 0 ? windowPixel / scale : -((-windowPixel + scale - 1) / scale);
}

/* Frame pixels needed to cover a window extent (the last one may be cut). */
constexpr int FrameExtentFor(int windowExtent, int scale) { return (windowExtent + scale - 1) / scale; }

struct FrameSize {
    int width, height;
};

/* The client area each window size's frame fills at factor 1: what the
   outer sizes 490 x 235 and 700 x 570 leave under Wine's default metrics. */
constexpr FrameSize FrameSizeFor(std::int32_t sizeMode) {
    return sizeMode == ID_OPTION_MINI ? FrameSize{482, 189} : FrameSize{692, 524};
}

/* The factor the frame is drawn at: the density's, or the largest smaller
   one at which the whole window (frame times factor plus the non-client
   `extra`) fits the monitor's work area `room`, so that no part of the board
   is ever off the screen; at least 1. */
constexpr int FittingFrameScale(int preferred, FrameSize frame, FrameSize extra, FrameSize room) {
    int scale = preferred;
    while (scale > 1 &&
           (frame.width * scale + extra.width > room.width || frame.height * scale + extra.height > room.height))
        --scale;
    return scale < 1 ? 1 : scale;
}

/* A rectangle of the virtual screen, such as one monitor's: the primary
   monitor's starts at 0, 0, another's may lie left of or above it. */
struct ScreenRect {
    int left, top, right, bottom;
};

struct ScreenPoint {
    int x, y;
};

/* The top-left at which a window of the outer size `outer` stands centred
   on `monitor` (the monitor the window is on, not the primary one). */
constexpr ScreenPoint CentredOn(ScreenRect monitor, FrameSize outer) {
    return {monitor.left + (monitor.right - monitor.left - outer.width) / 2,
            monitor.top + (monitor.bottom - monitor.top - outer.height) / 2};
}
