// The program's icon: a red-dragon tile, its face and band cut like the tile
// pictures', standing on a see-through ground, in the two icon sizes.
#include "tools/resgen/art.h"

Canvas DrawIcon(int size, const ArtFonts& fonts) {
    // A red-dragon tile standing on a see-through ground.
    const int e = size >= 32 ? 4 : 2;
    const int pw = size >= 32 ? 23 : 12, ph = size - e - (size >= 32 ? 2 : 1);
    const int ox = (size - pw - e) / 2, oy = (size - ph - e) / 2;
    Canvas c(size, size, IconSeeThrough);
    for (int y = 0; y < ph + e; ++y)
        for (int x = 0; x < pw + e; ++x) {
            if (!SilhouetteAt(pw, ph, e, x, y)) continue;
            std::uint8_t colour;
            if (x < pw && y < ph) {
                const bool edge = x == 0 || y == 0 || x == pw - 1 || y == ph - 1;
                colour = edge ? Black : White;
            } else {
                const bool rim = !SilhouetteAt(pw, ph, e, x + 1, y) || !SilhouetteAt(pw, ph, e, x, y + 1);
                colour = rim ? Green : Silver;
            }
            c.Set(ox + x, oy + y, colour);
        }
    const Rect face{ox + 1, oy + 1, pw - 2, ph - 2};
    if (size >= 32) {
        DrawGlyph(c, fonts.mincho.Fit(U'中', face.width - 2, face.height - 2, 96), face, Red);
    } else {
        // Drawn by hand: no font survives 10 x 12 pixels.
        const int cx = face.x + face.width / 2 - 1;
        c.Outline({face.x + 1, face.y + 3, face.width - 2, 5}, Red);
        c.Fill({cx, face.y + 1, 2, face.height - 2}, Red);
    }
    return c;
}
