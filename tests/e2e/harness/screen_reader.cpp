/*
 * Recovers the game's state from screen images by exact pixel comparison with pictures cut from
 * the sprite sheets. The constructor crops the tile faces and digits of both sizes once. A caller
 * can locate the client area with Landmark, LandmarkAt and FindPatch, then give the client image
 * to ReadBoard and the counter readers, with the size mode the program is showing. There is no
 * tolerance: one differing pixel leaves a tile or digit unrecognised.
 */
#include "tests/e2e/harness/screen_reader.h"

#include "tests/support/picture.h"

#include <cstdio>

#include "tests/e2e/harness/x_display.h"

namespace e2e {

std::optional<Point> FindPatch(const PixelImage& image, const PixelImage& patch, int fromX, int fromY, int toX,
                               int toY) {
    // An empty patch has no pixel that could differ, so it would match at the first position
    // tried.
    if (patch.width == 0 || patch.height == 0) return std::nullopt;
    for (int y = fromY; y <= toY; ++y) {
        for (int x = fromX; x <= toX; ++x) {
            // Positions where the patch would stick out are skipped, so the search range may
            // exceed the image. A patch 20 wide in an image 100 wide can match at x = 80 at the
            // latest.
            if (x < 0 || y < 0 || x + patch.width > image.width || y + patch.height > image.height) continue;
            bool same = true;
            // The break leaves only the inner loop; testing same here ends the outer one as well.
            for (int py = 0; py < patch.height && same; ++py)
                for (int px = 0; px < patch.width; ++px)
                    if (image.At(x + px, y + py) != patch.At(px, py)) {
                        same = false;
                        break;
                    }
            if (same) return Point{x, y};
        }
    }
    return std::nullopt;
}

std::string ImageDifference::Describe() const {
    if (count == 0) return "no pixel differs";
    char text[160];
    std::snprintf(text, sizeof text, "%ld pixels differ; first at (%d, %d): expected %06X, found %06X", count, firstX,
                  firstY, expected, actual);
    return text;
}

ImageDifference Compare(const PixelImage& expected, const PixelImage& actual, const std::vector<Rect>& masked) {
    ImageDifference diff;
    if (expected.width != actual.width || expected.height != actual.height) {
        // Images of different sizes are not compared at all. The -1 keeps the result distinct from
        // the 0 that means equal.
        diff.count = -1;
        return diff;
    }
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            bool skip = false;
            // The far edges are exclusive: a mask with x = 10 and width 5 covers columns 10 to 14.
            for (const Rect& r : masked)
                if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) skip = true;
            if (skip || expected.At(x, y) == actual.At(x, y)) continue;
            // Only the first difference, going row by row, is recorded, while the count goes on to
            // the end.
            if (diff.count++ == 0) {
                diff.firstX = x;
                diff.firstY = y;
                diff.expected = expected.At(x, y);
                diff.actual = actual.At(x, y);
            }
        }
    }
    return diff;
}

// The sheets are kept by reference, so they must outlive the reader.
ScreenReader::ScreenReader(const SheetSet& sheets) : sheets_(sheets) {
    for (int code = 0; code < 72; ++code) {
        // Picture supplies only the position. The crop is one pitch wide and high, which makes
        // that the area ReadBoard compares at each cell's origin.
        Rect mini = MiniGeometry.Picture(code);
        miniFaces_[code] = Crop(sheets.miniTiles, mini.x, mini.y, MiniGeometry.pitchWidth, MiniGeometry.pitchHeight);
        Rect large = LargeGeometry.Picture(code);
        largeFaces_[code] =
            Crop(sheets.largeTiles, large.x, large.y, LargeGeometry.pitchWidth, LargeGeometry.pitchHeight);
    }
    for (int d = 0; d < 10; ++d) {
        Rect mini = MiniPanel::Digits.Digit(d);
        miniDigits_[d] = Crop(sheets.miniPanel, mini.x, mini.y, mini.width, mini.height);
        Rect large = LargePanel::Digits.Digit(d);
        largeDigits_[d] = Crop(sheets.largePanel, large.x, large.y, large.width, large.height);
    }
}

// Has to pick the same piece as LandmarkAt. The client origin is the place where the piece was
// found minus LandmarkAt: found at (130, 90) with a client position of (30, 10), the origin is
// (100, 80). Any mode but ID_OPTION_MINI counts as the large size.
PixelImage ScreenReader::Landmark(std::int32_t sizeMode) const {
    if (sizeMode == ID_OPTION_MINI) {
        Rect r = MiniPanel::TitleLogo;
        return Crop(sheets_.miniPanel, r.x, r.y, r.width, r.height);
    }
    Rect r = LargePanel::TitleGlyphs[0];
    return Crop(sheets_.largePanel, r.x, r.y, r.width, r.height);
}

Point ScreenReader::LandmarkAt(std::int32_t sizeMode) const {
    return sizeMode == ID_OPTION_MINI ? MiniPanel::TitleLogoAt : LargePanel::TitleGlyphsAt[0];
}

namespace {

bool SameAt(const PixelImage& image, int x, int y, const PixelImage& patch) {
    // A patch reaching outside the image is a plain mismatch, so a client image that is too small
    // gives missing tiles or digits instead of reads out of range.
    if (x < 0 || y < 0 || x + patch.width > image.width || y + patch.height > image.height) return false;
    for (int py = 0; py < patch.height; ++py)
        for (int px = 0; px < patch.width; ++px)
            if (image.At(x + px, y + py) != patch.At(px, py)) return false;
    return true;
}

}  // namespace

BoardReading ScreenReader::ReadBoard(const PixelImage& client, std::int32_t sizeMode) const {
    const SizeGeometry& geometry = GeometryFor(sizeMode);
    const auto& faces = sizeMode == ID_OPTION_MINI ? miniFaces_ : largeFaces_;
    BoardReading reading;
    // A cell that matches no face stays EmptyCell, so a tile partly covered by something else also
    // reads as empty.
    reading.cells.fill(EmptyCell);
    for (int column = 1; column <= NormalColumns; ++column) {
        for (int row = 1; row <= PlayfieldRows; ++row) {
            Point at = geometry.CellOrigin(column, row);
            // The codes are tried in ascending order and the first match wins. A highlighted tile
            // keeps its highlighted code in cells, so it differs from the plain code of the same
            // tile.
            for (int code = 0; code < 72; ++code) {
                if (!SameAt(client, at.x, at.y, faces[code])) continue;
                reading.cells[CellIndex(column, row)] = code;
                ++reading.tiles;
                if (code >= HighlightOffset) ++reading.highlighted;
                break;
            }
        }
    }
    return reading;
}

// Builds the number from left to right: the digits 0, 4 and 7 give 0, then 4, then 47. One
// unrecognised position discards the whole reading, so a half-drawn counter never yields a wrong
// smaller number.
std::optional<int> ScreenReader::ReadNumber(const PixelImage& client, std::int32_t sizeMode, const int* xs, int count,
                                            int y) const {
    const auto& digits = sizeMode == ID_OPTION_MINI ? miniDigits_ : largeDigits_;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        int found = -1;
        for (int d = 0; d < 10 && found < 0; ++d)
            if (SameAt(client, xs[i], y, digits[d])) found = d;
        if (found < 0) return std::nullopt;
        value = value * 10 + found;
    }
    return value;
}

std::optional<int> ScreenReader::ReadTilesLeft(const PixelImage& client, std::int32_t sizeMode) const {
    if (sizeMode == ID_OPTION_MINI)
        return ReadNumber(client, sizeMode, MiniPanel::TilesLeftDigitsX, 3, MiniPanel::TilesLeftDigitsY);
    return ReadNumber(client, sizeMode, LargePanel::TilesLeftDigitsX, 3, LargePanel::TilesLeftDigitsY);
}

// The four digits are read as one decimal number, from 0 to 9999.
std::optional<int> ScreenReader::ReadClock(const PixelImage& client, std::int32_t sizeMode) const {
    if (sizeMode == ID_OPTION_MINI)
        return ReadNumber(client, sizeMode, MiniPanel::TimeDigitsX, 4, MiniPanel::TimeDigitsY);
    return ReadNumber(client, sizeMode, LargePanel::TimeDigitsX, 4, LargePanel::TimeDigitsY);
}

// Spans four digit widths from the left edge of the first digit, so it fits digits standing side
// by side; with a width of 13 it would be 52 wide.
Rect ScreenReader::ClockRect(std::int32_t sizeMode) const {
    if (sizeMode == ID_OPTION_MINI)
        return {MiniPanel::TimeDigitsX[0], MiniPanel::TimeDigitsY, 4 * MiniPanel::Digits.width,
                MiniPanel::Digits.height};
    return {LargePanel::TimeDigitsX[0], LargePanel::TimeDigitsY, 4 * LargePanel::Digits.width,
            LargePanel::Digits.height};
}

std::string BoardText(const std::array<CellCode, CellCount>& cells, int columns) {
    std::string text = support::Picture(cells, columns);
    // The picture separates its rows with '/'. Turning these into newlines, with one more added at
    // the end, puts each row on a line of its own.
    for (char& c : text)
        if (c == '/') c = '\n';
    return text + "\n";
}

}  // namespace e2e
