// Tile pictures: a face seen slightly from the upper left with its thickness
// as a band along the right and the bottom, and the symbol of its kind.
#include <cmath>

#include "art.h"

const char32_t TitleCharacters[3] = {U'牌', U'路', U'夢'};

bool SilhouetteAt(int pw, int ph, int e, int x, int y) {
    if (x < 0 || y < 0 || x >= pw + e || y >= ph + e) return false;
    if (y < e) return x < pw + y;
    if (y >= ph) {
        if (x == pw + e - 1 && y == ph + e - 1) return false;
        return x >= y - ph + 1;
    }
    return true;
}

namespace {

bool Mini(const SizeGeometry& g) { return g.edge == MiniGeometry.edge; }

/* Where a symbol may be drawn: the face inside its outline, less a margin in
   the large size. */
Rect SymbolArea(const SizeGeometry& g) {
    int m = Mini(g) ? 1 : 2;
    return {m, m, g.pitchWidth - 2 * m, g.pitchHeight - 2 * m};
}

struct Mapper {
    Rect a;
    int X(double u) const { return a.x + static_cast<int>(std::lround(u * (a.width - 1))); }
    int Y(double v) const { return a.y + static_cast<int>(std::lround(v * (a.height - 1))); }
};

void Disc(Canvas& c, int cx, int cy, int r, std::uint8_t colour) {
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x) {
            int dx = x - cx, dy = y - cy;
            if (dx * dx + dy * dy <= r * r + r / 2) c.Set(x, y, colour);
        }
}

/* One coin of a circles tile: a coloured ring around a dot. */
void Coin(Canvas& c, int cx, int cy, int r, std::uint8_t colour, std::uint8_t ground) {
    Disc(c, cx, cy, r, colour);
    if (r >= 4) {
        Disc(c, cx, cy, r - 2, ground);
        Disc(c, cx, cy, r - 3, colour);
    } else if (r >= 2) {
        c.Set(cx, cy, ground);
        if (r == 3) {
            c.Set(cx - 1, cy, ground);
            c.Set(cx + 1, cy, ground);
            c.Set(cx, cy - 1, ground);
            c.Set(cx, cy + 1, ground);
        }
    }
}

struct Spot {
    double u, v;
    std::uint8_t colour;
};

void DrawCircles(Canvas& c, const Rect& a, int n, std::uint8_t ground, bool mini) {
    Mapper m{a};
    if (n == 1) {
        int cx = m.X(0.5), cy = m.Y(0.5);
        int r = (a.width - 1) / 2;
        Disc(c, cx, cy, r, Green);
        Disc(c, cx, cy, r - 1, ground);
        if (mini) {
            Disc(c, cx, cy, r - 2, Red);
            Disc(c, cx, cy, r - 4, ground);
            c.Set(cx, cy, Blue);
        } else {
            Disc(c, cx, cy, r - 3, Red);
            Disc(c, cx, cy, r - 5, ground);
            // Eight petals between the rings.
            for (int i = 0; i < 8; ++i) {
                double t = i * 3.14159265358979 / 4;
                Disc(c, cx + static_cast<int>(std::lround(std::cos(t) * (r - 4))),
                     cy + static_cast<int>(std::lround(std::sin(t) * (r - 4))), 0, ground);
            }
            Disc(c, cx, cy, r - 7, Blue);
            Disc(c, cx, cy, r - 9, ground);
            Disc(c, cx, cy, 1, Red);
        }
        return;
    }
    static const std::vector<Spot> layouts[10] = {
        {}, {},
        {{0.5, 0.22, Green}, {0.5, 0.78, Blue}},
        {{0.17, 0.15, Blue}, {0.5, 0.5, Red}, {0.83, 0.85, Green}},
        {{0.25, 0.24, Blue}, {0.75, 0.24, Green}, {0.25, 0.76, Green}, {0.75, 0.76, Blue}},
        {{0.2, 0.17, Blue}, {0.8, 0.17, Green}, {0.5, 0.5, Red}, {0.2, 0.83, Green}, {0.8, 0.83, Blue}},
        {{0.25, 0.15, Green}, {0.75, 0.15, Green}, {0.25, 0.5, Red}, {0.75, 0.5, Red},
         {0.25, 0.85, Red}, {0.75, 0.85, Red}},
        {{0.15, 0.1, Green}, {0.5, 0.22, Green}, {0.85, 0.34, Green},
         {0.25, 0.6, Red}, {0.75, 0.6, Red}, {0.25, 0.89, Red}, {0.75, 0.89, Red}},
        {{0.25, 0.1, Blue}, {0.75, 0.1, Blue}, {0.25, 0.37, Blue}, {0.75, 0.37, Blue},
         {0.25, 0.63, Blue}, {0.75, 0.63, Blue}, {0.25, 0.9, Blue}, {0.75, 0.9, Blue}},
        {{0.17, 0.15, Blue}, {0.5, 0.15, Blue}, {0.83, 0.15, Blue},
         {0.17, 0.5, Red}, {0.5, 0.5, Red}, {0.83, 0.5, Red},
         {0.17, 0.85, Green}, {0.5, 0.85, Green}, {0.83, 0.85, Green}},
    };
    int r;
    if (mini) r = n <= 2 ? 3 : (n <= 6 ? 2 : (n == 9 ? 2 : 1));
    else r = n <= 2 ? 6 : (n <= 5 ? 5 : 4);
    if (!mini && (n == 7 || n == 8)) r = 4;
    for (const Spot& s : layouts[n]) Coin(c, m.X(s.u), m.Y(s.v), r, s.colour, ground);
}

/* One bamboo stick, centred at cx, from top to bottom (inclusive). */
void Stick(Canvas& c, int cx, int top, int bottom, std::uint8_t colour, bool mini) {
    int half = mini ? 0 : 1;
    for (int y = top; y <= bottom; ++y)
        for (int x = cx - half; x <= cx + half + (mini ? 0 : 0); ++x) c.Set(x, y, colour);
    int mid = (top + bottom) / 2;
    int w = mini ? 1 : 2;
    for (int x = cx - w; x <= cx + w; ++x) {
        c.Set(x, top, colour);
        c.Set(x, bottom, colour);
        if (!mini || bottom - top >= 6) c.Set(x, mid, colour);
    }
    if (!mini) {
        // A light streak down the middle of each segment.
        for (int y = top + 2; y <= bottom - 2; ++y)
            if (y != mid && y != mid - 1 && y != mid + 1) c.Set(cx, y, colour == Green ? Lime : Yellow);
    }
}

void DrawBamboo(Canvas& c, const Rect& a, int n, std::uint8_t ground, bool mini) {
    Mapper m{a};
    if (n == 1) {
        // A bird on a stalk.
        int cx = m.X(0.5);
        Stick(c, cx, m.Y(0.45), m.Y(1.0), Green, mini);
        Disc(c, m.X(0.5), m.Y(0.25), mini ? 3 : 6, Red);
        Disc(c, m.X(0.5), m.Y(0.25), mini ? 1 : 3, ground);
        Disc(c, m.X(0.5), m.Y(0.25), mini ? 0 : 1, Navy);
        c.Line(m.X(0.12), m.Y(0.55), m.X(0.5), m.Y(0.38), Green);
        c.Line(m.X(0.88), m.Y(0.55), m.X(0.5), m.Y(0.38), Green);
        if (!mini) {
            c.Line(m.X(0.12), m.Y(0.6), m.X(0.5), m.Y(0.43), Green);
            c.Line(m.X(0.88), m.Y(0.6), m.X(0.5), m.Y(0.43), Green);
        }
        return;
    }
    // Rows of sticks: each row is a list of horizontal positions and colours.
    struct Row {
        std::vector<Spot> sticks;
    };
    std::vector<Row> rows;
    switch (n) {
    case 2: rows = {{{{0.5, 0, Green}}}, {{{0.5, 0, Green}}}}; break;
    case 3: rows = {{{{0.5, 0, Green}}}, {{{0.25, 0, Green}, {0.75, 0, Green}}}}; break;
    case 4: rows = {{{{0.25, 0, Green}, {0.75, 0, Green}}}, {{{0.25, 0, Green}, {0.75, 0, Green}}}}; break;
    case 5: rows = {{{{0.15, 0, Green}, {0.5, 0, Red}, {0.85, 0, Green}}},
                    {{{0.15, 0, Green}, {0.5, 0, Red}, {0.85, 0, Green}}}}; break;
    case 6: rows = {{{{0.15, 0, Green}, {0.5, 0, Green}, {0.85, 0, Green}}},
                    {{{0.15, 0, Green}, {0.5, 0, Green}, {0.85, 0, Green}}}}; break;
    case 7: rows = {{{{0.5, 0, Red}}},
                    {{{0.15, 0, Green}, {0.5, 0, Green}, {0.85, 0, Green}}},
                    {{{0.15, 0, Green}, {0.5, 0, Green}, {0.85, 0, Green}}}}; break;
    case 8: rows = {{{{0.1, 0, Green}, {0.37, 0, Green}, {0.63, 0, Green}, {0.9, 0, Green}}},
                    {{{0.1, 0, Green}, {0.37, 0, Green}, {0.63, 0, Green}, {0.9, 0, Green}}}}; break;
    default: rows = {{{{0.15, 0, Green}, {0.5, 0, Red}, {0.85, 0, Green}}},
                     {{{0.15, 0, Green}, {0.5, 0, Red}, {0.85, 0, Green}}},
                     {{{0.15, 0, Green}, {0.5, 0, Red}, {0.85, 0, Green}}}}; break;
    }
    const int count = static_cast<int>(rows.size());
    const int gap = mini ? 1 : 2;
    const int rowHeight = (a.height - gap * (count - 1)) / count;
    const int used = rowHeight * count + gap * (count - 1);
    int y = a.y + (a.height - used) / 2;
    for (const Row& row : rows) {
        for (const Spot& s : row.sticks) {
            int cx = m.X(s.u);
            if (!mini) {
                if (cx < a.x + 2) cx = a.x + 2;
                if (cx > a.x + a.width - 3) cx = a.x + a.width - 3;
            } else {
                if (cx < a.x + 1) cx = a.x + 1;
                if (cx > a.x + a.width - 2) cx = a.x + a.width - 2;
            }
            Stick(c, cx, y, y + rowHeight - 1, s.colour, mini);
        }
        y += rowHeight + gap;
    }
    (void)ground;
}

void DrawCharacters(Canvas& c, const Rect& a, int n, const ArtFonts& f, bool mini) {
    static const char32_t numerals[9] = {U'一', U'二', U'三', U'四', U'五', U'六', U'七', U'八', U'九'};
    int topHeight = mini ? 8 : 16;
    Rect top{a.x, a.y, a.width, topHeight};
    Rect bottom{a.x, a.y + topHeight + 1, a.width, a.height - topHeight - 1};
    // One size for all nine numerals, so the tiles look like a set.
    int size = 4;
    for (int s = 3 * topHeight; s >= 4; --s) {
        bool fits = true;
        for (char32_t ch : numerals) {
            GlyphImage g = f.mincho.Render(ch, s, mini ? 0 : 24);
            if (g.width > top.width || g.height > top.height) { fits = false; break; }
        }
        if (fits) { size = s; break; }
    }
    DrawGlyph(c, f.mincho.Render(numerals[n - 1], size, mini ? 0 : 24), top, Black);
    DrawGlyph(c, f.mincho.Fit(U'萬', bottom.width, bottom.height, mini ? 0 : 32), bottom, Red);
}

void DrawFlower(Canvas& c, const Rect& a, bool potted, std::uint8_t ground, bool mini) {
    Mapper m{a};
    int r = mini ? 1 : 3;
    if (!potted) {
        // A flowering plum branch, rising from the lower left.
        c.Line(m.X(0.05), m.Y(0.98), m.X(0.55), m.Y(0.45), Maroon);
        c.Line(m.X(0.55), m.Y(0.45), m.X(0.9), m.Y(0.05), Maroon);
        c.Line(m.X(0.35), m.Y(0.66), m.X(0.85), m.Y(0.6), Maroon);
        c.Line(m.X(0.45), m.Y(0.55), m.X(0.2), m.Y(0.2), Maroon);
        if (!mini) {
            c.Line(m.X(0.05) + 1, m.Y(0.98), m.X(0.55) + 1, m.Y(0.45), Maroon);
            c.Line(m.X(0.55) + 1, m.Y(0.45), m.X(0.9) + 1, m.Y(0.05), Maroon);
        }
        const Spot blossoms[] = {{0.85, 0.08, Fuchsia}, {0.2, 0.2, Red}, {0.82, 0.6, Fuchsia},
                                 {0.6, 0.38, Red}, {0.3, 0.78, Fuchsia}};
        for (const Spot& s : blossoms) {
            Disc(c, m.X(s.u), m.Y(s.v), r, s.colour);
            c.Set(m.X(s.u), m.Y(s.v), Yellow);
        }
        (void)ground;
        return;
    }
    // A flower in a pot.
    int potTop = m.Y(0.7), potBottom = m.Y(1.0);
    for (int y = potTop; y <= potBottom; ++y) {
        int inset = (y - potTop) * (mini ? 1 : 2) / (mini ? 3 : 3);
        c.Line(m.X(0.15) + inset, y, m.X(0.85) - inset, y, y == potTop ? Olive : Maroon);
    }
    int stemX = m.X(0.5);
    c.Line(stemX, m.Y(0.25), stemX, potTop - 1, Green);
    c.Line(stemX, m.Y(0.55), m.X(0.2), m.Y(0.42), Green);
    c.Line(stemX, m.Y(0.5), m.X(0.8), m.Y(0.37), Green);
    if (!mini) {
        c.Line(stemX + 1, m.Y(0.25), stemX + 1, potTop - 1, Green);
        c.Line(stemX, m.Y(0.56), m.X(0.2), m.Y(0.47), Green);
        c.Line(stemX, m.Y(0.51), m.X(0.8), m.Y(0.42), Green);
    }
    int fy = m.Y(0.2);
    Disc(c, stemX, fy, mini ? 3 : 7, Red);
    Disc(c, stemX, fy, mini ? 1 : 3, Yellow);
    if (!mini) Disc(c, stemX, fy, 1, Maroon);
}

}  // namespace

Canvas DrawTilePicture(const SizeGeometry& g, int kind, bool highlighted, const ArtFonts& fonts) {
    const int pw = g.pitchWidth, ph = g.pitchHeight, e = g.edge;
    const bool mini = Mini(g);
    const std::uint8_t ground = highlighted ? Silver : White;
    const std::uint8_t outline = highlighted ? Red : (mini ? Gray : Black);
    Canvas c(g.pictureWidth, g.pictureHeight, Black);
    // Band: silver, with green where it borders the outside of the silhouette.
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            if (!SilhouetteAt(pw, ph, e, x, y) || (x < pw && y < ph)) continue;
            bool rim = !SilhouetteAt(pw, ph, e, x + 1, y) || !SilhouetteAt(pw, ph, e, x, y + 1) ||
                       !SilhouetteAt(pw, ph, e, x - 1, y) || !SilhouetteAt(pw, ph, e, x, y - 1);
            c.Set(x, y, rim ? Green : Silver);
        }
    c.Fill({0, 0, pw, ph}, ground);
    c.Outline({0, 0, pw, ph}, outline);

    const Rect area = SymbolArea(g);
    if (kind < 9) {
        DrawCharacters(c, area, kind + 1, fonts, mini);
    } else if (kind < 18) {
        DrawBamboo(c, area, kind - 8, ground, mini);
    } else if (kind < 27) {
        DrawCircles(c, area, kind - 17, ground, mini);
    } else if (kind < 31) {
        static const char32_t winds[4] = {U'東', U'南', U'西', U'北'};
        DrawGlyph(c, fonts.mincho.Fit(winds[kind - 27], area.width, area.height - (mini ? 2 : 6),
                                      mini ? 0 : 40),
                  area, Black);
    } else if (kind == 31) {
        // The white dragon: a blank face.
    } else if (kind == 32) {
        DrawGlyph(c, fonts.mincho.Fit(U'發', area.width, area.height - (mini ? 2 : 6), mini ? 0 : 40),
                  area, Green);
    } else if (kind == 33) {
        DrawGlyph(c, fonts.mincho.Fit(U'中', area.width, area.height - (mini ? 2 : 6), mini ? 0 : 40),
                  area, Red);
    } else {
        DrawFlower(c, area, kind == 35, ground, mini);
    }
    return c;
}

Canvas DrawTileSheet(const SizeGeometry& g, const ArtFonts& fonts) {
    Canvas sheet(g.tileSheetWidth, g.tileSheetHeight, White);
    for (int code = 0; code < 72; ++code) {
        const Rect cell = g.Picture(code);
        sheet.Paste(DrawTilePicture(g, code % 36, code >= 36, fonts), cell.x, cell.y);
    }
    const Rect& mask = g.shadowMask;
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            sheet.Set(mask.x + x, mask.y + y,
                      SilhouetteAt(g.pitchWidth, g.pitchHeight, g.edge, x, y) ? Black : White);
    return sheet;
}
