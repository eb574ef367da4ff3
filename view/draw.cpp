/*
 * Composes a frame as a series of rectangle copies, ANDs and ORs on whatever Blitter it is handed,
 * so the same steps serve a pixel buffer or a device context. DrawFrame sets the order: background
 * and panel from one sheet, then tiles and cursor from the other. Later steps paint over earlier
 * ones, so order decides what stays visible. Nothing is kept between calls; each frame is drawn in
 * full from the game's state and the geometry of its size.
 */
#include "view/draw.h"

namespace {

bool IsMini(const Game& game) { return game.sizeMode == ID_OPTION_MINI; }

/* Counters never leave their ranges in play; clamping keeps every digit a
   rectangle of the strip even if one did. */
int Clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

// The divisor starts at the highest place and drops by ten per digit: 7 in three digits gives 7 /
// 100, 7 / 10 and 7 / 1, each modulo 10, so 0, 0, 7. A value with more than `count` digits would
// lose its leading ones.
void DrawDigits(Blitter& pass, const DigitStrip& digits, const int* xs, int count, int y, int value) {
    int divisor = 1;
    for (int i = 1; i < count; ++i) divisor *= 10;
    for (int i = 0; i < count; ++i, divisor /= 10) {
        pass.Copy({xs[i], y}, digits.Digit(value / divisor % 10));
    }
}

/* Covers `area` with copies of the solid square `solid`. */
void Fill(Blitter& pass, Rect solid, Rect area) {
    // The last copy in each direction is cut to fit: a solid 4 wide over an area 10 wide goes down
    // as 4, 4 and 2. The solid's sides must be above zero, or the loops never advance.
    for (int y = 0; y < area.height; y += solid.height) {
        for (int x = 0; x < area.width; x += solid.width) {
            const int w = area.width - x < solid.width ? area.width - x : solid.width;
            const int h = area.height - y < solid.height ? area.height - y : solid.height;
            pass.Copy({area.x + x, area.y + y}, {solid.x, solid.y, w, h});
        }
    }
}

/* A ring `width` thick just inside `outer`. */
void Ring(Blitter& pass, Rect solid, Rect outer, int width) {
    Fill(pass, solid, {outer.x, outer.y, outer.width, width});
    Fill(pass, solid, {outer.x, outer.y + outer.height - width, outer.width, width});
    // The sides run only between the top and bottom bars: 10 high and 2 thick leaves them 6 high.
    Fill(pass, solid, {outer.x, outer.y + width, width, outer.height - 2 * width});
    Fill(pass, solid, {outer.x + outer.width - width, outer.y + width, width, outer.height - 2 * width});
}

}  // namespace

void DrawCursor(Blitter& tilePass, const Game& game, Cell cell) {
    const SizeGeometry& g = GeometryFor(game.sizeMode);
    const CursorLook& look = CursorLookFor(game.sizeMode);
    const Point at = g.CellOrigin(cell.column, cell.row);
    const Rect outer{at.x, at.y, g.pitchWidth, g.pitchHeight};
    Ring(tilePass, look.dark, outer, look.darkWidth);
    // The ink ring is inset by the dark ring's thickness, so the two touch without overlapping.
    const int d = look.darkWidth;
    Ring(tilePass, look.ink, {outer.x + d, outer.y + d, outer.width - 2 * d, outer.height - 2 * d}, look.inkWidth);
}

void DrawBackground(Blitter& panelPass, const Game& game, int clientWidth, int clientHeight) {
    const Rect texture = GeometryFor(game.sizeMode).backgroundTexture;
    for (int x = 0; x < clientWidth; x += texture.width) {
        for (int y = 0; y < clientHeight; y += texture.height) {
            panelPass.Copy({x, y}, texture);
        }
    }
}

void DrawPanel(Blitter& panelPass, const Game& game) {
    // The limits match the three and four digits drawn below.
    const int tiles = Clamp(game.tilesLeft, 0, 999);
    const int seconds = Clamp(game.elapsedSeconds, 0, 9999);
    if (IsMini(game)) {
        using namespace MiniPanel;
        panelPass.Copy(TitleLogoAt, TitleLogo);
        panelPass.Copy(DragonsAt, DragonsDecoration);
        panelPass.Copy(WindsAt, WindsDecoration);
        panelPass.Copy(TilesLeftLabelAt, TilesLeftLabel);
        DrawDigits(panelPass, Digits, TilesLeftDigitsX, 3, TilesLeftDigitsY, tiles);
        panelPass.Copy(TimeLabelAt, TimeLabel);
        DrawDigits(panelPass, Digits, TimeDigitsX, 4, TimeDigitsY, seconds);
    } else {
        using namespace LargePanel;
        for (int i = 0; i < 3; ++i) panelPass.Copy(TitleGlyphsAt[i], TitleGlyphs[i]);
        panelPass.Copy(TilesLeftLabelAt, TilesLeftLabel);
        panelPass.Copy(TimeLabelAt, TimeLabel);
        DrawDigits(panelPass, Digits, TilesLeftDigitsX, 3, TilesLeftDigitsY, tiles);
        DrawDigits(panelPass, Digits, TimeDigitsX, 4, TimeDigitsY, seconds);
    }
}

void DrawTiles(Blitter& tilePass, const Game& game) {
    const SizeGeometry& g = GeometryFor(game.sizeMode);
    for (int column = 1; column <= NormalColumns; ++column) {
        for (int row = 1; row <= PlayfieldRows; ++row) {
            const CellCode code = game.At(column, row);
            // Only 0-71 name a picture; anything else (72 above all) is no tile.
            if (code < 0 || code >= EmptyCell) continue;
            const Point to = g.CellOrigin(column, row);
            const Rect picture = g.Picture(code);
            // For column 18 and row 8 this reads column 19 and row 9, the border, so those cells
            // must be readable too.
            if (game.At(column + 1, row) == EmptyCell || game.At(column, row + 1) == EmptyCell) {
                // The AND must come first: it clears the pixels where the mask is black, and the
                // OR then fills them from the picture. The other way round, the mask would cut
                // into the picture. Tiles to the right and below are drawn later, over anything
                // this one puts in their cells.
                tilePass.And(to, g.shadowMask);
                tilePass.Or(to, picture);
            } else {
                tilePass.Copy(to, {picture.x, picture.y, g.pitchWidth, g.pitchHeight});
            }
        }
    }
}

void DrawFrame(const Game& game, int clientWidth, int clientHeight, FramePasses& passes, ClickTarget cursor) {
    const bool mini = IsMini(game);
    Blitter& panelPass = passes.BeginPass(mini ? SheetId::MiniPanel : SheetId::LargePanel);
    DrawBackground(panelPass, game, clientWidth, clientHeight);
    DrawPanel(panelPass, game);
    // PixelPasses destroys its blitter here, so `panelPass` must not be used past this point.
    passes.EndPass();
    Blitter& tilePass = passes.BeginPass(mini ? SheetId::MiniTiles : SheetId::LargeTiles);
    DrawTiles(tilePass, game);
    // Drawn after all tiles, which would otherwise cover it, and inside this pass because its
    // colours come from the tile sheet.
    if (cursor) DrawCursor(tilePass, game, *cursor);
    passes.EndPass();
}
