// Reading the program's state off the screen: where its client area lies,
// which tile stands in each cell, and what the two counters show. Everything
// is an exact match against the committed sprite sheets.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/game.h"
#include "view/pixels.h"
#include "view/sheet_layout.h"

namespace e2e {

/* Top-left where `patch` equals `image` pixel for pixel, searched from
   (fromX, fromY) to (toX, toY) inclusive, rows first; nothing if none. */
std::optional<Point> FindPatch(const PixelImage& image, const PixelImage& patch, int fromX, int fromY, int toX,
                               int toY);

/* Number of pixels that differ, and the first of them. */
struct ImageDifference {
    long count = 0;
    int firstX = -1, firstY = -1;
    std::uint32_t expected = 0, actual = 0;
    std::string Describe() const;
};
/* Compares two images of one size, skipping the pixels inside `masked`. */
ImageDifference Compare(const PixelImage& expected, const PixelImage& actual, const std::vector<Rect>& masked = {});

struct BoardReading {
    std::array<CellCode, CellCount> cells{};  // EmptyCell where no tile face was found
    int tiles = 0;
    int highlighted = 0;
};

class ScreenReader {
public:
    explicit ScreenReader(const SheetSet& sheets);

    /* A piece of the panel that sits at a fixed client position in each size,
       used to find the client origin on the screen. */
    PixelImage Landmark(std::int32_t sizeMode) const;
    Point LandmarkAt(std::int32_t sizeMode) const;

    /* The tiles of the board from a client-area image. */
    BoardReading ReadBoard(const PixelImage& client, std::int32_t sizeMode) const;
    /* The counters, or nothing when a digit position shows no digit glyph. */
    std::optional<int> ReadTilesLeft(const PixelImage& client, std::int32_t sizeMode) const;
    std::optional<int> ReadClock(const PixelImage& client, std::int32_t sizeMode) const;
    /* Where the clock's four digits are drawn, for masking frame comparisons. */
    Rect ClockRect(std::int32_t sizeMode) const;

    const SheetSet& Sheets() const { return sheets_; }

private:
    std::optional<int> ReadNumber(const PixelImage& client, std::int32_t sizeMode, const int* xs, int count,
                                  int y) const;
    const SheetSet& sheets_;
    std::array<PixelImage, 72> miniFaces_, largeFaces_;
    std::array<PixelImage, 10> miniDigits_, largeDigits_;
};

/* A board as its picture (support/picture.h), one row a line. */
std::string BoardText(const std::array<CellCode, CellCount>& cells, int columns = NormalColumns);

}  // namespace e2e
