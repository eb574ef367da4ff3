// The program's icon: a red-dragon tile, its face and band cut like the tile
// pictures', standing on a see-through ground, at any size from 16 pixels.
#include <algorithm>

#include "tools/resgen/art.h"

Canvas DrawIcon(int size, const ArtFonts& fonts) {
    // The 32-pixel picture's proportions (edge 4, face 23 wide, 2 spare below,
    // 1-pixel lines), scaled for the larger sizes; 16 pixels has its own.
    const auto scaled = [size](int n) { return (n * size + 16) / 32; };
    const bool small = size < 32;
    const int e = small ? 2 : scaled(4);
    const int pw = small ? 12 : scaled(23), ph = size - e - (small ? 1 : scaled(2));
    const int line = small ? 1 : std::max(1, scaled(1));
    const int ox = (size - pw - e) / 2, oy = (size - ph - e) / 2;
    Canvas c(size, size, IconSeeThrough);
    for (int y = 0; y < ph + e; ++y)
        for (int x = 0; x < pw + e; ++x) {
            if (!SilhouetteAt(pw, ph, e, x, y)) continue;
            std::uint8_t colour;
            if (x < pw && y < ph) {
                const bool edge = x < line || y < line || x >= pw - line || y >= ph - line;
                colour = edge ? Black : White;
            } else {
                const bool rim = !SilhouetteAt(pw, ph, e, x + line, y) || !SilhouetteAt(pw, ph, e, x, y + line);
                colour = rim ? Green : Silver;
            }
            c.Set(ox + x, oy + y, colour);
        }
    const Rect face{ox + line, oy + line, pw - 2 * line, ph - 2 * line};
    if (!small) {
        DrawGlyph(c, fonts.mincho.Fit(U'中', face.width - 2 * line, face.height - 2 * line, scaled(96)), face, Red);
    } else {
        // Drawn by hand: no font survives 10 x 12 pixels.
        const int cx = face.x + face.width / 2 - 1;
        c.Outline({face.x + 1, face.y + 3, face.width - 2, 5}, Red);
        c.Fill({cx, face.y + 1, 2, face.height - 2}, Red);
    }
    return c;
}

Canvas DrawTouchIcon(int size, const ArtFonts& fonts) {
    // Home screens round the corners off and fill see-through with black: the
    // tile stands on the window's teal, clear of the corners.
    const int tile = size * 4 / 5;
    Canvas c(size, size, Teal);
    c.Paste(DrawIcon(tile, fonts), (size - tile) / 2, (size - tile) / 2, IconSeeThrough);
    return c;
}
