// The panel sheets: title glyphs, labels, digits and the mini window's tile
// decorations, each item framed by a line that the game never copies.
#include <string>
#include <utility>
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

/* A word on one baseline: each glyph at the pen position the advances give,
   and the box of all the ink, in columns from the pen's start and rows from
   the baseline (negative above it). */
struct Word {
    std::vector<GlyphImage> glyphs;
    std::vector<int> x;
    int left = 0, right = -1, top = 0, bottom = -1;  // ink box, ends included
};

Word SetWord(const Font& font, const std::u32string& text, int size, int embolden, bool hintedMono) {
    Word w;
    int pen = 0;
    bool any = false;
    for (char32_t ch : text) {
        GlyphImage g = font.Render(ch, size, embolden, 0, hintedMono);
        const int x = pen + g.left;
        if (g.width > 0) {
            const int l = x, r = x + g.width - 1, t = -g.top, b = -g.top + g.height - 1;
            w.left = any && w.left < l ? w.left : l;
            w.right = any && w.right > r ? w.right : r;
            w.top = any && w.top < t ? w.top : t;
            w.bottom = any && w.bottom > b ? w.bottom : b;
            any = true;
        }
        pen += g.advance;
        w.x.push_back(x);
        w.glyphs.push_back(std::move(g));
    }
    return w;
}

enum class Align { Left, Right };

/* Both labels in Latin letters, in one size: the largest at which each word
   keeps `margin` pixels to its rectangle's sides. Each word starts or ends
   `margin` from its rectangle's side as `align` says; both sit on one
   baseline, the same height below their rectangles' tops (centred in the
   shorter one), so the pair reads as one line of type. */
void DrawLatinLabels(Canvas& c, const Font& font, const std::u32string words[2], const Rect rects[2], int margin,
                     int embolden, bool hintedMono, Align align, std::uint8_t colour) {
    Word set[2];
    for (int size = 3 * rects[0].height; size > 4; --size) {
        bool fits = true;
        for (int i = 0; i < 2; ++i) {
            set[i] = SetWord(font, words[i], size, embolden, hintedMono);
            fits &= set[i].right - set[i].left + 1 <= rects[i].width - 2 * margin &&
                    set[i].bottom - set[i].top + 1 <= rects[i].height - 2 * margin;
        }
        if (fits) break;
    }
    const int top = set[0].top < set[1].top ? set[0].top : set[1].top;
    const int bottom = set[0].bottom > set[1].bottom ? set[0].bottom : set[1].bottom;
    const int lower = rects[0].height < rects[1].height ? rects[0].height : rects[1].height;
    const int baseline = (lower - (bottom - top + 1)) / 2 - top;
    for (int i = 0; i < 2; ++i) {
        const Word& w = set[i];
        const int x0 =
            align == Align::Left ? rects[i].x + margin - w.left : rects[i].x + rects[i].width - margin - 1 - w.right;
        for (size_t k = 0; k < w.glyphs.size(); ++k)
            DrawGlyphAt(c, w.glyphs[k], x0 + w.x[k], rects[i].y + baseline - w.glyphs[k].top, colour);
    }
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

const PanelLabels LabelLanguages[2] = {
    {"", U"残り牌", U"時間", PanelLabels::Ideographs},
    {"_en", U"Tiles", U"Time", PanelLabels::Latin},
};

Canvas DrawMiniPanel(const ArtFonts& fonts, const PanelLabels& labels) {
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
    if (labels.script == PanelLabels::Ideographs) {
        DrawDotLabel(c, fonts.dots16, {labels.tilesLeft.begin(), labels.tilesLeft.end()}, TilesLeftLabel, Maroon);
        DrawDotLabel(c, fonts.dots16, {labels.time.begin(), labels.time.end()}, TimeLabel, Maroon);
    } else {
        // Hinted for one bit, the outline keeps the dot labels' one-pixel
        // strokes. The window stacks the labels, each over its counter: one
        // left edge makes them a column.
        const std::u32string words[2] = {labels.tilesLeft, labels.time};
        const Rect rects[2] = {TilesLeftLabel, TimeLabel};
        DrawLatinLabels(c, fonts.latin, words, rects, 1, 0, true, Align::Left, Maroon);
    }
    DrawDigits(c, fonts.digits, Digits, 1, 0, Maroon);

    for (const Rect& r :
         {TitleLogo, WindsDecoration, DragonsDecoration, TilesLeftLabel, TimeLabel, g.backgroundTexture})
        c.FrameAround(r, Black);
    for (int d = 0; d < 10; ++d) c.FrameAround(Digits.Digit(d), Olive);
    return c;
}

Canvas DrawLargePanel(const ArtFonts& fonts, const PanelLabels& labels) {
    const SizeGeometry& g = LargeGeometry;
    Canvas c(g.panelSheetWidth, g.panelSheetHeight, Teal);
    using namespace LargePanel;

    DrawDigits(c, fonts.digits, Digits, 2, 32, Lime);
    if (labels.script == PanelLabels::Ideographs) {
        DrawLabel(c, fonts.gothic, {labels.tilesLeft.begin(), labels.tilesLeft.end()}, TilesLeftLabel, 2, 64, Lime);
        DrawLabel(c, fonts.gothic, {labels.time.begin(), labels.time.end()}, TimeLabel, 2, 64, Lime);
    } else {
        // Emboldened by a pixel, as the Gothic labels are. The window puts
        // each label on its counter's line, to its left: set against it.
        const std::u32string words[2] = {labels.tilesLeft, labels.time};
        const Rect rects[2] = {TilesLeftLabel, TimeLabel};
        DrawLatinLabels(c, fonts.latin, words, rects, 2, 64, false, Align::Right, Lime);
    }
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
