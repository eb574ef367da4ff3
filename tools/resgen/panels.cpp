// The panel sheets: title glyphs, labels, digits and the mini window's tile
// decorations, each item framed by a line that the game never copies.
#include <vector>

#include "tools/resgen/art.h"

namespace {

/* The largest pixel size at which every glyph of `codes` fits w x h. */
int CommonSize(const Font& font, const std::vector<char32_t>& codes, int w, int h, int embolden) {
    for (int s = 3 * (w > h ? w : h); s > 4; --s) {
        bool fits = true;
        for (char32_t ch : codes) {
            GlyphImage g = font.Render(ch, s, embolden);
            if (g.width > w || g.height > h) {
                fits = false;
                break;
            }
        }
        if (fits) return s;
    }
    return 4;
}

/* Writes `text` into r, one equal slot per glyph, in one common size. */
void DrawLabel(Canvas& c, const Font& font, const std::vector<char32_t>& text, const Rect& r, int margin, int embolden,
               std::uint8_t colour) {
    const int n = static_cast<int>(text.size());
    const int slot = (r.width - 2 * margin) / n;
    const int size = CommonSize(font, text, slot, r.height - 2 * margin, embolden);
    const int x0 = r.x + (r.width - slot * n) / 2;
    for (int i = 0; i < n; ++i)
        DrawGlyph(c, font.Render(text[i], size, embolden), {x0 + slot * i, r.y, slot, r.height}, colour);
}

/* Writes `text` centred in r with a 16-dot font, glyph cells side by side. */
void DrawDotLabel(Canvas& c, const Font& font, const std::vector<char32_t>& text, const Rect& r, std::uint8_t colour) {
    const int n = static_cast<int>(text.size());
    const int cell = 16;
    const int x0 = r.x + (r.width - cell * n) / 2;
    for (int i = 0; i < n; ++i) DrawGlyph(c, font.Render(text[i], cell), {x0 + cell * i, r.y, cell, r.height}, colour);
}

void DrawDigits(Canvas& c, const Font& font, const DigitStrip& strip, int margin, int embolden, std::uint8_t colour) {
    std::vector<char32_t> digits;
    for (char32_t d = U'0'; d <= U'9'; ++d) digits.push_back(d);
    const int size = CommonSize(font, digits, strip.width - 2 * margin, strip.height - 2 * margin, embolden);
    for (int d = 0; d < 10; ++d) DrawGlyph(c, font.Render(digits[d], size, embolden), strip.Digit(d), colour);
}

/* Tiles laid on the sheet as the game lays them on the board: the shadow mask
   clears the silhouette, the picture fills it. */
void LayTiles(Canvas& c, const Rect& r, const std::vector<int>& kinds, int stepX, int stepY, const ArtFonts& fonts) {
    const SizeGeometry& g = MiniGeometry;
    for (size_t i = 0; i < kinds.size(); ++i) {
        Canvas tile = DrawTilePicture(g, kinds[i], false, fonts);
        const int ox = r.x + stepX * static_cast<int>(i), oy = r.y + stepY * static_cast<int>(i);
        for (int y = 0; y < tile.Height(); ++y)
            for (int x = 0; x < tile.Width(); ++x)
                if (SilhouetteAt(g.pitchWidth, g.pitchHeight, g.edge, x, y)) c.Set(ox + x, oy + y, tile.Get(x, y));
    }
}

}  // namespace

Canvas DrawMiniPanel(const ArtFonts& fonts) {
    const SizeGeometry& g = MiniGeometry;
    Canvas c(g.panelSheetWidth, g.panelSheetHeight, White);
    using namespace MiniPanel;

    // Title, top to bottom, in three equal parts of the logo.
    const int part = TitleLogo.height / 3;
    for (int i = 0; i < 3; ++i) {
        Rect r{TitleLogo.x, TitleLogo.y + part * i, TitleLogo.width, part};
        DrawGlyph(c, fonts.brush.Fit(TitleCharacters[i], r.width - 4, r.height - 2, 48), r, Olive);
    }
    LayTiles(c, WindsDecoration, {27, 28, 29, 30}, 16, 11, fonts);
    LayTiles(c, DragonsDecoration, {31, 32, 33}, 19, 10, fonts);
    DrawDotLabel(c, fonts.dots16, {U'残', U'り', U'牌'}, TilesLeftLabel, Maroon);
    DrawDotLabel(c, fonts.dots16, {U'時', U'間'}, TimeLabel, Maroon);
    DrawDigits(c, fonts.digits, Digits, 1, 0, Maroon);

    for (const Rect& r :
         {TitleLogo, WindsDecoration, DragonsDecoration, TilesLeftLabel, TimeLabel, g.backgroundTexture})
        c.FrameAround(r, Black);
    for (int d = 0; d < 10; ++d) c.FrameAround(Digits.Digit(d), Olive);
    return c;
}

Canvas DrawLargePanel(const ArtFonts& fonts) {
    const SizeGeometry& g = LargeGeometry;
    Canvas c(g.panelSheetWidth, g.panelSheetHeight, Teal);
    using namespace LargePanel;

    DrawDigits(c, fonts.digits, Digits, 2, 32, Lime);
    DrawLabel(c, fonts.gothic, {U'残', U'り', U'牌'}, TilesLeftLabel, 2, 64, Lime);
    DrawLabel(c, fonts.gothic, {U'時', U'間'}, TimeLabel, 2, 64, Lime);
    for (int i = 0; i < 3; ++i) {
        const Rect& r = TitleGlyphs[i];
        DrawGlyph(c, fonts.brush.Fit(TitleCharacters[i], r.width - 2, r.height - 2, 80), r, Lime);
    }

    for (int d = 0; d < 10; ++d) c.FrameAround(Digits.Digit(d), Black);
    for (const Rect& r :
         {TilesLeftLabel, TimeLabel, TitleGlyphs[0], TitleGlyphs[1], TitleGlyphs[2], g.backgroundTexture})
        c.FrameAround(r, Black);
    return c;
}
