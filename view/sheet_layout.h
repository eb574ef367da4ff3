// Every pixel number of the two window sizes and of the four sprite sheets.
// Shared by the frame composition, CellAtPoint, the window placement and
// the generators that draw the sheets.
#pragma once

#include <cstdint>

#include "game/command_ids.h"

struct Rect {
    int x, y, width, height;
};

struct Point {
    int x, y;
};

/* The ten digits of a panel sheet: digit d at (firstX + pitch * d, y). */
struct DigitStrip {
    int firstX, y, pitch, width, height;
    constexpr Rect Digit(int d) const { return {firstX + pitch * d, y, width, height}; }
};

struct SizeGeometry {
    int windowWidth, windowHeight;    // outer size: frame, caption and menu included
    int pitchWidth, pitchHeight;      // cell pitch
    int pictureWidth, pictureHeight;  // tile picture: pitch plus 3-D edge
    int edge;                         // 3-D edge width
    int boardLeft, boardTop;          // top-left of cell (1, 1)
    int clickRight, clickBottom;      // accepted click rectangle, far ends included
    Rect backgroundTexture;           // in the panel sheet
    Rect shadowMask;                  // in the tile sheet
    int tileSheetWidth, tileSheetHeight;
    int panelSheetWidth, panelSheetHeight;

    constexpr Point CellOrigin(int column, int row) const {
        return {boardLeft + pitchWidth * (column - 1), boardTop + pitchHeight * (row - 1)};
    }
    /* Sheet cell of a code 0..71: the code itself indexes the picture. */
    constexpr Rect Picture(int code) const {
        return {(code % 9) * pictureWidth, (code / 9) * pictureHeight, pictureWidth, pictureHeight};
    }
};

constexpr SizeGeometry MiniGeometry{490, 235, 17,  22, 20, 25, 3, 80, 5, 420, 225, {115, 46, 30, 30}, {20, 200, 20, 25},
                                    180, 225, 170, 143};

constexpr SizeGeometry LargeGeometry{700, 570, 34,  44, 40, 50, 6, 30, 90, 710, 530, {380, 1, 69, 97}, {0, 400, 40, 50},
                                     360, 450, 450, 99};

/* Mini exactly for ID_OPTION_MINI; every other value is the large window. */
constexpr const SizeGeometry& GeometryFor(std::int32_t sizeMode) {
    return sizeMode == ID_OPTION_MINI ? MiniGeometry : LargeGeometry;
}

// Mini panel sheet (170 x 143, white ground). Items are framed by a 1-pixel
// line on the sheet that is never copied.
namespace MiniPanel {
constexpr Rect TitleLogo{1, 1, 44, 121};
constexpr Rect WindsDecoration{46, 1, 68, 59};
constexpr Rect DragonsDecoration{46, 61, 59, 46};
constexpr Rect TilesLeftLabel{115, 1, 50, 20};
constexpr Rect TimeLabel{115, 24, 40, 20};
constexpr DigitStrip Digits{1, 124, 17, 15, 18};

constexpr Point TitleLogoAt{15, 10};
constexpr Point WindsAt{400, 15};
constexpr Point DragonsAt{10, 135};
constexpr Point TilesLeftLabelAt{400, 80};
constexpr int TilesLeftDigitsY = 105;
constexpr int TilesLeftDigitsX[3] = {425, 440, 455};
constexpr Point TimeLabelAt{400, 135};
constexpr int TimeDigitsY = 160;
constexpr int TimeDigitsX[4] = {410, 425, 440, 455};
}  // namespace MiniPanel

// Large panel sheet (450 x 99, lime glyphs on teal).
namespace LargePanel {
constexpr DigitStrip Digits{1, 1, 38, 36, 39};
constexpr Rect TilesLeftLabel{1, 42, 112, 44};
constexpr Rect TimeLabel{115, 42, 90, 42};
constexpr Rect TitleGlyphs[3] = {{206, 42, 52, 56}, {259, 42, 41, 56}, {301, 42, 50, 56}};

constexpr Point TitleGlyphsAt[3] = {{210, 20}, {310, 20}, {410, 20}};
constexpr Point TilesLeftLabelAt{80, 460};
constexpr int TilesLeftDigitsY = 460;
constexpr int TilesLeftDigitsX[3] = {200, 236, 272};
constexpr Point TimeLabelAt{380, 460};
constexpr int TimeDigitsY = 460;
constexpr int TimeDigitsX[4] = {480, 516, 552, 588};
}  // namespace LargePanel

/* The keyboard cursor's frame around a cell's pitch rectangle: an outer
   ring of `dark` then an inner ring of `ink`, each copied from a solid square
   of the size's tile sheet (black from the shadow mask, dark red from a
   picture), so it shows on white and highlighted faces and on either
   background. */
struct CursorLook {
    Rect dark, ink;  // solid squares of the tile sheet
    int darkWidth, inkWidth;
};
constexpr CursorLook MiniCursor{{20, 202, 19, 19}, {165, 90, 6, 6}, 1, 2};
constexpr CursorLook LargeCursor{{0, 405, 39, 39}, {332, 180, 10, 10}, 1, 3};
constexpr const CursorLook& CursorLookFor(std::int32_t sizeMode) {
    return sizeMode == ID_OPTION_MINI ? MiniCursor : LargeCursor;
}

/* The standard 16-colour palette, index order of the 4-bit sheets, as 0xRRGGBB. */
// clang-format off
constexpr std::uint32_t SheetPalette[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
// clang-format on
