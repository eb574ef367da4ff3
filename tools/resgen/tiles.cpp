// Tile pictures: a face seen slightly from the upper left with its thickness
// as a band along the right and the bottom, and the symbol of its kind.
#include <cmath>

#include "tools/resgen/art.h"

const char32_t TitleCharacters[3] = {U'牌', U'路', U'夢'};

// Tells whether pixel x, y belongs to a tile's outline: a pw by ph face plus a band e pixels thick
// on the right and bottom. Coordinates outside the bounding box, negative ones included, give
// false, so callers may probe neighbours freely.
bool SilhouetteAt(int pw, int ph, int e, int x, int y) {
    if (x < 0 || y < 0 || x >= pw + e || y >= ph + e) return false;
    // The band's top end is a diagonal: row 0 stops at x = pw - 1, and each row below reaches one
    // pixel further right, until row e has the full width.
    if (y < e) return x < pw + y;
    if (y >= ph) {
        if (x == pw + e - 1 && y == ph + e - 1) return false;
        // The bottom band slants the same way at its left end: row ph starts at x = 1, row ph + 1
        // at x = 2.
        return x >= y - ph + 1;
    }
    return true;
}

namespace {

// The edge alone decides, so a further size with the same edge would take the mini drawing paths
// too.
bool Mini(const SizeGeometry& g) { return g.edge == MiniGeometry.edge; }

/* Where a symbol may be drawn: the face inside its outline, less a margin in
   the large size. */
Rect SymbolArea(const SizeGeometry& g) {
    // The margin is taken off both sides, hence twice from width and height. One pixel is just
    // enough to keep symbols off the outline.
    int m = Mini(g) ? 1 : 2;
    return {m, m, g.pitchWidth - 2 * m, g.pitchHeight - 2 * m};
}

// Turns fractions of a rectangle into pixels. The factor is width - 1, so 0 is the first pixel and
// 1 the last one still inside. In a 15-pixel width, 0.5 gives offset 7, and 0.25 gives 3.5, which
// rounds away from zero to 4.
struct Mapper {
    Rect a;
    int X(double u) const { return a.x + static_cast<int>(std::lround(u * (a.width - 1))); }
    int Y(double v) const { return a.y + static_cast<int>(std::lround(v * (a.height - 1))); }
};

// The r / 2 added to the squared radius rounds off small discs: at r = 2 the limit is 4 + 1 = 5,
// so the offset (2, 1) is drawn and only the corners of the 5 x 5 square drop out. Radius 0 is a
// single pixel, and a negative radius draws nothing.
void Disc(Canvas& c, int cx, int cy, int r, std::uint8_t colour) {
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x) {
            int dx = x - cx, dy = y - cy;
            if (dx * dx + dy * dy <= r * r + r / 2) c.Set(x, y, colour);
        }
}

// Unlike Disc, this takes a fractional centre and radii. The loops run a pixel beyond the
// truncated bounds so that truncation loses no edge pixel; the test inside decides. Both radii
// must be nonzero, since they are divisors.
void Ellipse(Canvas& c, double cx, double cy, double rx, double ry, std::uint8_t colour) {
    for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y)
        for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x) {
            const double dx = (x - cx) / rx, dy = (y - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) c.Set(x, y, colour);
        }
}

/* One coin of a circles tile: a coloured ring around a dot. Radius 1 is the
   smallest mini coin, a solid 4 x 4 dot with cut corners. */
void Coin(Canvas& c, int cx, int cy, int r, std::uint8_t colour, std::uint8_t ground) {
    // An even-sized dot has no centre pixel: it covers cx - 1 to cx + 2, and likewise in y, so it
    // reaches one pixel further right and down than left and up.
    if (r == 1) {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                if ((x == 0 || x == 3) && (y == 0 || y == 3))
                    continue;
                else
                    c.Set(cx - 1 + x, cy - 1 + y, colour);
        return;
    }
    Disc(c, cx, cy, r, colour);
    // Painting ever smaller discs over each other leaves the rings. For r = 4 that is a full disc,
    // a ground disc of radius 2 and a coloured dot of radius 1.
    if (r >= 4) {
        Disc(c, cx, cy, r - 2, ground);
        Disc(c, cx, cy, r - 3, colour);
    } else if (r == 3) {
        // Clearing the four neighbours leaves the centre pixel in the coin's colour as the dot.
        c.Set(cx - 1, cy, ground);
        c.Set(cx + 1, cy, ground);
        c.Set(cx, cy - 1, ground);
        c.Set(cx, cy + 1, ground);
    } else {
        // At radius 2 there is no room for a dot, so the coin is a ring with a one-pixel hole.
        c.Set(cx, cy, ground);
    }
}

// A coloured mark at a fractional place in the symbol area, resolved by Mapper. Coins and plum
// blossoms both use it, so one table serves either size.
struct Spot {
    double u, v;
    std::uint8_t colour;
};

// Draws n circles, 1 to 9. The one is a set of concentric rings; the others take their coins from
// a table indexed by n itself, whose entries 0 and 1 are empty. The ground must be the face
// colour, as it is what makes the holes.
void DrawCircles(Canvas& c, const Rect& a, int n, std::uint8_t ground, bool mini) {
    Mapper m{a};
    if (n == 1) {
        int cx = m.X(0.5), cy = m.Y(0.5);
        // The largest radius that fits across the area: a width of 15 gives 7, which spans offsets
        // 0 to 14 around the centre.
        int r = (a.width - 1) / 2;
        // The order matters from here on: each disc covers the middle of the one before, and only
        // the rim left over shows as a ring.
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
                // Steps of 45 degrees. At distance r - 4 the dots fall within the red ring, which
                // lies between radius r - 5 and r - 3.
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
    // clang-format off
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
        {{0.15, 0.15, Blue}, {0.5, 0.15, Blue}, {0.85, 0.15, Blue},
         {0.15, 0.5, Red}, {0.5, 0.5, Red}, {0.85, 0.5, Red},
         {0.15, 0.85, Green}, {0.5, 0.85, Green}, {0.85, 0.85, Green}},
    };
    // clang-format on
    int r;
    // More coins need smaller ones. The one has already returned, so n <= 2 means the two. In the
    // mini size, seven and up use the solid dots of radius 1.
    if (mini)
        r = n <= 2 ? 3 : (n <= 6 ? 2 : 1);
    else
        r = n <= 2 ? 6 : (n <= 5 ? 5 : 4);
    if (!mini && (n == 7 || n == 8)) r = 4;
    for (const Spot& s : layouts[n]) Coin(c, m.X(s.u), m.Y(s.v), r, s.colour, ground);
}

/* One bamboo stick, centred at cx, from top to bottom (inclusive). */
void Stick(Canvas& c, int cx, int top, int bottom, std::uint8_t colour, bool mini) {
    // The stem is 1 pixel wide in the mini size and 3 in the large one; the joints below stick out
    // one pixel further on each side.
    int half = mini ? 0 : 1;
    for (int y = top; y <= bottom; ++y)
        for (int x = cx - half; x <= cx + half; ++x) c.Set(x, y, colour);
    int mid = (top + bottom) / 2;
    int w = mini ? 1 : 2;
    for (int x = cx - w; x <= cx + w; ++x) {
        c.Set(x, top, colour);
        c.Set(x, bottom, colour);
        // A mini stick under 7 rows high gets no middle joint. Sticks in two rows of 9 have one,
        // those in three rows of 6 do not.
        if (!mini || bottom - top >= 6) c.Set(x, mid, colour);
    }
    // The streak leaves out the ends and the three rows around the middle joint, so that the
    // joints stay solid. Sticks that are not green get a yellow one.
    if (!mini) {
        // A light streak down the middle of each segment.
        for (int y = top + 2; y <= bottom - 2; ++y)
            if (y != mid && y != mid - 1 && y != mid + 1) c.Set(cx, y, colour == Green ? Lime : Yellow);
    }
}

/* The one of bamboo in the mini size, dot by dot: 15 x 20 is too small to
   draw the bird with lines. */
void DrawMiniBird(Canvas& c, const Rect& a) {
    // clang-format off
    static const char* const bird[20] = {
        "....N..........",
        "...N.N.........",
        "....RR.........",
        "...RRRR........",
        "..ORKRR........",
        "...RRRR.....B..",
        "....RR.....BGB.",
        "....GG......B..",
        "...GGGG..B....B",
        "..GGGGGGBGB..BG",
        "..GGLLGGGB..B.B",
        "..GLLLLGGGGB...",
        "..GGLLGGGGBBGB.",
        "...GGGGGG..BBB.",
        "....GGGG...B...",
        ".....M.M..BGB..",
        ".....M.M...B...",
        ".....M.M.......",
        "....MM.MM......",
        "...............",
    };
    // clang-format on
    for (int y = 0; y < 20 && y < a.height; ++y)
        for (int x = 0; x < 15 && x < a.width; ++x) {
            // Left unset here because each case below either assigns it or skips the pixel.
            std::uint8_t colour;
            switch (bird[y][x]) {
            case 'N':
                colour = Navy;
                break;
            case 'R':
                colour = Red;
                break;
            case 'O':
                colour = Olive;
                break;
            case 'K':
                colour = Black;
                break;
            case 'G':
                colour = Green;
                break;
            case 'L':
                colour = Lime;
                break;
            case 'B':
                colour = Blue;
                break;
            case 'M':
                colour = Maroon;
                break;
            default:
                // A dot in the pattern leaves the face colour already on the canvas.
                continue;
            }
            c.Set(a.x + x, a.y + y, colour);
        }
}

/* The one of bamboo in the large size: a bird standing on the ground,
   facing left, its tail fanned out behind it. */
void DrawBird(Canvas& c, const Rect& a, bool mini) {
    Mapper m{a};
    // Sizes less one, as in Mapper, so px and py name the same places without rounding. Ellipse
    // needs the fractions, while lines and discs take whole pixels.
    const double W = a.width - 1, H = a.height - 1;
    auto px = [&](double u) { return a.x + u * W; };
    auto py = [&](double v) { return a.y + v * H; };
    // Tail and legs come first, because the body ellipse drawn later covers the ends where they
    // join it.
    const std::uint8_t tail[3] = {Blue, Green, Blue};
    for (int i = 0; i < 3; ++i) {
        // The feathers end at (0.7, 0.95), (0.81, 0.75) and (0.92, 0.55), so each one reaches
        // further right and higher than the last.
        const double endU = 0.7 + 0.11 * i, endV = 0.95 - 0.2 * i;
        c.Line(m.X(0.55), m.Y(0.6), m.X(endU), m.Y(endV), tail[i]);
        if (!mini) {
            // A second line one pixel to the right makes the stroke thicker; the neck is done the
            // same way.
            c.Line(m.X(0.55) + 1, m.Y(0.6), m.X(endU) + 1, m.Y(endV), tail[i]);
            Disc(c, m.X(endU), m.Y(endV), 2, tail[i]);
            c.Set(m.X(endU), m.Y(endV), Yellow);
        }
    }
    // Legs.
    c.Line(m.X(0.42), m.Y(0.7), m.X(0.38), m.Y(1.0), Maroon);
    c.Line(m.X(0.55), m.Y(0.7), m.X(0.56), m.Y(1.0), Maroon);
    // Body and wing.
    Ellipse(c, px(0.45), py(0.55), 0.3 * W, 0.17 * H, Green);
    if (!mini) {
        Ellipse(c, px(0.5), py(0.53), 0.17 * W, 0.08 * H, Lime);
        c.Line(m.X(0.35), m.Y(0.56), m.X(0.68), m.Y(0.5), Green);
    }
    // Neck, head, eye, beak and crest.
    c.Line(m.X(0.27), m.Y(0.5), m.X(0.3), m.Y(0.28), Red);
    if (!mini) c.Line(m.X(0.27) + 1, m.Y(0.5), m.X(0.3) + 1, m.Y(0.28), Red);
    Disc(c, m.X(0.3), m.Y(0.25), mini ? 1 : 4, Red);
    c.Set(m.X(0.27), m.Y(0.23), mini ? Yellow : Black);
    if (!mini) Disc(c, m.X(0.27), m.Y(0.23), 0, Black);
    // The beak starts one pixel beyond the head's radius of 4 and runs back into it, so no gap
    // shows between them.
    const int beakX = m.X(0.3) - (mini ? 2 : 5), beakY = m.Y(0.25);
    c.Line(beakX, beakY, beakX + (mini ? 0 : 2), beakY, Olive);
    if (!mini) c.Line(beakX - 1, beakY + 1, beakX + 2, beakY + 1, Olive);
    c.Line(m.X(0.3), m.Y(0.25) - (mini ? 2 : 4), m.X(0.45), m.Y(0.05), Navy);
    if (!mini) c.Line(m.X(0.3), m.Y(0.25) - 4, m.X(0.32), m.Y(0.03), Navy);
}

/* Where the sticks of the two to nine of bamboo stand: `u` across the symbol
   area, `v` the row (0.5 between two), in `rows` rows of one height. */
struct StickLayout {
    struct Placed {
        double u, v;
        std::uint8_t colour;
    };
    int rows = 2;
    std::vector<Placed> sticks;
};

// Covers two to nine: the default case is the nine, so any number without a case of its own would
// also be drawn as nine. Sticks are listed in drawing order.
StickLayout LayoutOfSticks(int n) {
    StickLayout layout;
    auto row = [&](double v, std::initializer_list<double> us, std::uint8_t colour) {
        for (double u : us) layout.sticks.push_back({u, v, colour});
    };
    int& rows = layout.rows;
    switch (n) {
    case 2:
        row(0, {0.5}, Green);
        row(1, {0.5}, Green);
        break;
    case 3:
        row(0, {0.5}, Green);
        row(1, {0.25, 0.75}, Green);
        break;
    case 4:
        row(0, {0.25, 0.75}, Green);
        row(1, {0.25, 0.75}, Green);
        break;
    case 5:
        row(0, {0.15, 0.85}, Green);
        // Row 0.5 puts the red stick midway between the two rows, overlapping both in height but
        // standing in a column of its own.
        row(0.5, {0.5}, Red);
        row(1, {0.15, 0.85}, Green);
        break;
    case 6:
        row(0, {0.15, 0.5, 0.85}, Green);
        row(1, {0.15, 0.5, 0.85}, Green);
        break;
    case 7:
        // A third row makes each stick shorter, since DrawSticks shares the same height among the
        // rows.
        rows = 3;
        row(0, {0.5}, Red);
        row(1, {0.15, 0.5, 0.85}, Green);
        row(2, {0.15, 0.5, 0.85}, Green);
        break;
    case 8:
        row(0, {0.1, 0.37, 0.63, 0.9}, Green);
        row(1, {0.1, 0.37, 0.63, 0.9}, Green);
        break;
    default:
        rows = 3;
        for (int r = 0; r < 3; ++r) {
            row(r, {0.15, 0.85}, Green);
            row(r, {0.5}, Red);
        }
        break;
    }
    return layout;
}

// Turns a layout into pixels. All rows get one height, and what the division leaves over is split
// above and below. In a mini area 20 high with two rows, a stick is (20 - 1) / 2 = 9 pixels and 19
// are used.
void DrawSticks(Canvas& c, const Rect& a, const StickLayout& layout, bool mini) {
    Mapper m{a};
    const int rows = layout.rows;
    const int gap = mini ? 1 : 2;
    const int rowHeight = (a.height - gap * (rows - 1)) / rows;
    const int used = rowHeight * rows + gap * (rows - 1);
    const int y0 = a.y + (a.height - used) / 2;
    // Equals the reach of a stick's joints from its centre, so the clamping below keeps the
    // outermost sticks inside the area.
    const int inset = mini ? 1 : 2;
    for (const StickLayout::Placed& p : layout.sticks) {
        int cx = m.X(p.u);
        if (cx < a.x + inset) cx = a.x + inset;
        if (cx > a.x + a.width - 1 - inset) cx = a.x + a.width - 1 - inset;
        // With sticks of 9 and a gap of 1, rows 0, 0.5 and 1 start at offsets 0, 5 and 10.
        const int top = y0 + static_cast<int>(std::lround(p.v * (rowHeight + gap)));
        Stick(c, cx, top, top + rowHeight - 1, p.colour, mini);
    }
}

void DrawBamboo(Canvas& c, const Rect& a, int n, bool mini) {
    if (n == 1 && mini) {
        DrawMiniBird(c, a);
    } else if (n == 1) {
        DrawBird(c, a, mini);
    } else {
        DrawSticks(c, a, LayoutOfSticks(n), mini);
    }
}

void DrawCharacters(Canvas& c, const Rect& a, int n, const ArtFonts& f, bool mini) {
    static const char32_t numerals[9] = {U'一', U'二', U'三', U'四', U'五', U'六', U'七', U'八', U'九'};
    // Height of the numeral's share of the area; 萬 gets the rest, below one blank row in the large
    // size.
    const int topHeight = mini ? 8 : 17;
    const Rect top{a.x, a.y, a.width, topHeight};
    const Rect bottom{a.x, a.y + topHeight + (mini ? 0 : 1), a.width, a.height - topHeight - (mini ? 0 : 1)};
    if (mini) {
        // Dot fonts, drawn at their own sizes.
        DrawGlyph(c, f.dots8.Render(numerals[n - 1], 8), top, Black);
        DrawGlyph(c, f.dots12.Render(U'萬', 12), bottom, Red);
        return;
    }
    // One size for all nine numerals, so the tiles look like a set, drawn
    // wide and flat over the 萬.
    int size = 4;
    // Tries sizes downwards and stops at the first where all nine numerals fit, so the widest or
    // tallest one sets the size. If none fits, 4 remains. The search is repeated for each large
    // tile drawn.
    for (int s = 3 * topHeight; s >= 4; --s) {
        bool fits = true;
        for (char32_t ch : numerals) {
            GlyphImage g = f.mincho.Render(ch, s, 40, s * 3 / 2);
            if (g.width > top.width - 2 || g.height > top.height) {
                fits = false;
                break;
            }
        }
        if (fits) {
            size = s;
            break;
        }
    }
    // The arguments after the character must match those in the search, or the size found there no
    // longer guarantees a fit.
    DrawGlyph(c, f.mincho.Render(numerals[n - 1], size, 40, size * 3 / 2), top, Black);
    DrawGlyph(c, f.mincho.Fit(U'萬', bottom.width, bottom.height, 40), bottom, Red);
}

/* A large kanji for the winds and dragons. */
void DrawHonour(Canvas& c, const Rect& a, char32_t ch, std::uint8_t colour, const ArtFonts& f, bool mini) {
    if (mini) {
        DrawGlyph(c, f.dots14.Render(ch, 14), a, colour);
        return;
    }
    // The kanji is fitted to a box smaller than the area it is drawn in, which leaves space around
    // it.
    DrawGlyph(c, f.mincho.Fit(ch, a.width - 2, a.height - 8, 48), a, colour);
}

void DrawFlower(Canvas& c, const Rect& a, bool potted, bool mini) {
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
        // Blossoms follow the branches so that they cover them; each gets a yellow centre pixel.
        const Spot blossoms[] = {
            {0.85, 0.08, Fuchsia}, {0.2, 0.2, Red}, {0.82, 0.6, Fuchsia}, {0.6, 0.38, Red}, {0.3, 0.78, Fuchsia}};
        for (const Spot& s : blossoms) {
            Disc(c, m.X(s.u), m.Y(s.v), r, s.colour);
            c.Set(m.X(s.u), m.Y(s.v), Yellow);
        }
        return;
    }
    // A flower in a pot.
    int potTop = m.Y(0.7), potBottom = m.Y(1.0);
    for (int y = potTop; y <= potBottom; ++y) {
        // Narrows the pot towards its foot by integer steps: 9 rows below the rim, each side has
        // moved in by 6 pixels in the large size and 3 in the mini.
        int inset = (y - potTop) * (mini ? 1 : 2) / 3;
        c.Line(m.X(0.15) + inset, y, m.X(0.85) - inset, y, y == potTop ? Olive : Maroon);
    }
    int stemX = m.X(0.5);
    // Stops one row above the pot so that the rim keeps its colour.
    c.Line(stemX, m.Y(0.25), stemX, potTop - 1, Green);
    c.Line(stemX, m.Y(0.55), m.X(0.2), m.Y(0.42), Green);
    c.Line(stemX, m.Y(0.5), m.X(0.8), m.Y(0.37), Green);
    if (!mini) {
        c.Line(stemX + 1, m.Y(0.25), stemX + 1, potTop - 1, Green);
        c.Line(stemX, m.Y(0.56), m.X(0.2), m.Y(0.47), Green);
        c.Line(stemX, m.Y(0.51), m.X(0.8), m.Y(0.42), Green);
    }
    // The bloom is painted last, over the top of the stem, as discs of shrinking radius.
    int fy = m.Y(0.2);
    Disc(c, stemX, fy, mini ? 3 : 7, Red);
    Disc(c, stemX, fy, mini ? 1 : 3, Yellow);
    if (!mini) Disc(c, stemX, fy, 1, Maroon);
}

}  // namespace

// Builds one tile in layers: the band, then the face and its outline, then the symbol. Kinds 0-8
// are characters, 9-17 bamboo, 18-26 circles, 27-30 winds, 31-33 dragons, 34 the plum and 35 the
// potted flower. Pixels outside the silhouette stay black from the canvas's creation.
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
            // A band pixel is rim if any of its four neighbours lies outside. Coordinates beyond
            // the picture count as outside, so the right and bottom borders become green as well.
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
        // Kinds 9-17 become 1-9, just as kinds 18-26 do for the circles below.
        DrawBamboo(c, area, kind - 8, mini);
    } else if (kind < 27) {
        DrawCircles(c, area, kind - 17, ground, mini);
    } else if (kind < 31) {
        static const char32_t winds[4] = {U'東', U'南', U'西', U'北'};
        DrawHonour(c, area, winds[kind - 27], Black, fonts, mini);
    } else if (kind == 31) {
        // The white dragon: a blank face.
    } else if (kind == 32) {
        DrawHonour(c, area, U'發', Green, fonts, mini);
    } else if (kind == 33) {
        DrawHonour(c, area, U'中', Red, fonts, mini);
    } else {
        DrawFlower(c, area, kind == 35, mini);
    }
    return c;
}

Canvas DrawTileSheet(const SizeGeometry& g, const ArtFonts& fonts) {
    Canvas sheet(g.tileSheetWidth, g.tileSheetHeight, White);
    // Codes 0-35 are the plain tiles and 36-71 the same kinds highlighted: code 40 is kind 4,
    // highlighted.
    for (int code = 0; code < 72; ++code) {
        const Rect cell = g.Picture(code);
        sheet.Paste(DrawTilePicture(g, code % 36, code >= 36, fonts), cell.x, cell.y);
    }
    // The mask uses the same silhouette test as the pictures, so its shape matches theirs pixel
    // for pixel; change the shape only in SilhouetteAt.
    const Rect& mask = g.shadowMask;
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            sheet.Set(mask.x + x, mask.y + y, SilhouetteAt(g.pitchWidth, g.pitchHeight, g.edge, x, y) ? Black : White);
    return sheet;
}
