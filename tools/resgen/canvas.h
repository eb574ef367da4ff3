// A picture in the 16-colour palette of the sheets, with the few drawing
// steps the art needs. Pixels outside the picture are ignored when written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "view/sheet_layout.h"

// clang-format off
enum Colour : std::uint8_t {
    // The values run from 0 to 15, so a pixel fits the four bits that the BMP and ICO writers give
    // it, and each one is an index into SheetPalette.
    Black, Maroon, Green, Olive, Navy, Purple, Teal, Silver,
    Gray, Red, Lime, Yellow, Blue, Fuchsia, Aqua, White
};
// clang-format on

class Canvas {
public:
    Canvas(int width, int height, std::uint8_t ground)
        : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, ground) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // Unlike Set, this does not test the position: the caller must keep x and y inside the
    // picture.
    std::uint8_t Get(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    void Set(int x, int y, std::uint8_t c) {
        if (Inside(x, y)) pixels_[static_cast<size_t>(y) * width_ + x] = c;
    }
    void Fill(const Rect& r, std::uint8_t c) {
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) Set(x, y, c);
    }
    /* A 1-pixel line just outside r. */
    void FrameAround(const Rect& r, std::uint8_t c) {
        for (int x = r.x - 1; x <= r.x + r.width; ++x) {
            Set(x, r.y - 1, c);
            Set(x, r.y + r.height, c);
        }
        for (int y = r.y - 1; y <= r.y + r.height; ++y) {
            Set(r.x - 1, y, c);
            Set(r.x + r.width, y, c);
        }
    }
    // The rectangle shrinks by a pixel on each side so that the line falls on r's own outermost
    // pixels: {2, 3, 8, 5} becomes {3, 4, 6, 3}, framed over columns 2-9 and rows 3-7.
    void Outline(const Rect& r, std::uint8_t c) { FrameAround({r.x + 1, r.y + 1, r.width - 2, r.height - 2}, c); }
    void Line(int x0, int y0, int x1, int y1, std::uint8_t c) {
        int dx = x1 > x0 ? x1 - x0 : x0 - x1, sx = x0 < x1 ? 1 : -1;
        // Bresenham's line, with dy held at zero or below so that one error term serves every
        // direction. From (0, 0) to (3, 1) it sets (0, 0), (1, 0), (2, 1) and (3, 1), both ends
        // included.
        int dy = y1 > y0 ? y0 - y1 : y1 - y0, sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            Set(x0, y0, c);
            if (x0 == x1 && y0 == y1) break;
            // Taken once before err changes, so both tests judge the same error and a step can be
            // diagonal.
            int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }
    /* Copies src's pixels onto this canvas at (x, y); `transparent` (if 0-15)
       is skipped. */
    void Paste(const Canvas& src, int x, int y, int transparent = -1) {
        for (int sy = 0; sy < src.Height(); ++sy)
            for (int sx = 0; sx < src.Width(); ++sx) {
                std::uint8_t c = src.Get(sx, sy);
                // The default -1 equals no pixel value, so everything is copied; Set clips what
                // falls outside.
                if (c != transparent) Set(x + sx, y + sy, c);
            }
    }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

private:
    int width_, height_;
    std::vector<std::uint8_t> pixels_;
};
