/*
 * Turns characters from font files into small coverage images trimmed to their ink, and stamps
 * those onto a Canvas in one palette colour. All fonts share one FreeType library, started on
 * first use. Each rendering sets a size on the face, loads the character into the face's single
 * glyph slot and copies the result out, so an image outlives the next call. Fitting a glyph to a
 * box repeats this at falling sizes. The font list and the search for missing files work without
 * FreeType.
 */
#include "tools/resgen/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_BITMAP_H

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

namespace {

// The initialiser runs once, at the first call; a failure there ends the program with exit code 2.
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            std::fprintf(stderr, "FreeType cannot start\n");
            std::exit(2);
        }
        return l;
    }();
    return library;
}

}  // namespace

Font::Font(const std::string& path) {
    FT_Face face = nullptr;
    // On failure face_ stays null: Loaded then reports false and Render returns empty images.
    if (FT_New_Face(Library(), path.c_str(), 0, &face) == 0) face_ = face;
}

Font::~Font() {
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
}

GlyphImage Font::Render(char32_t code, int pixelSize, int embolden, int pixelWidth, bool hintedMono) const {
    GlyphImage out;
    FT_Face face = static_cast<FT_Face>(face_);
    if (!face) return out;
    FT_GlyphSlot slot = face->glyph;
    if (FT_IS_SCALABLE(face)) {
        if (FT_Set_Pixel_Sizes(face, pixelWidth, pixelSize) != 0) return out;
        const FT_Int32 target = hintedMono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL;
        // Embedded bitmaps are refused because the emboldening below needs an outline.
        if (FT_Load_Char(face, code, FT_LOAD_NO_BITMAP | target) != 0) return out;
        if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return out;
        // Has to come before rendering, since it alters the outline; 64 is one pixel. The slot's
        // advance stays as it was, so bolder letters are not spaced wider.
        if (embolden) FT_Outline_Embolden(&slot->outline, embolden);
        if (FT_Render_Glyph(slot, hintedMono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) return out;
    } else {
        // A bitmap font: only its own strikes exist, drawn dot for dot.
        int strike = -1;
        for (int i = 0; i < face->num_fixed_sizes; ++i)
            if (face->available_sizes[i].height == pixelSize) strike = i;
        // Without a strike of exactly this height the image stays empty; nothing is scaled.
        if (strike < 0 || FT_Select_Size(face, strike) != 0) return out;
        if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return out;
    }
    FT_Bitmap mono;
    // Initialised even when no conversion follows, because FT_Bitmap_Done is called on both ways
    // out.
    FT_Bitmap_Init(&mono);
    if (slot->bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
        // Spread the bits to one byte a pixel: 1 becomes full coverage.
        FT_Bitmap_Convert(Library(), &slot->bitmap, &mono, 1);
        for (unsigned i = 0; i < mono.rows * static_cast<unsigned>(mono.pitch); ++i)
            mono.buffer[i] = mono.buffer[i] ? 255 : 0;
    }
    const FT_Bitmap& bm = slot->bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? mono : slot->bitmap;
    // The box starts inside out, so the first ink pixel sets all four sides, and a maxX still at
    // -1 means no ink.
    int minX = bm.width, minY = bm.rows, maxX = -1, maxY = -1;
    for (int y = 0; y < static_cast<int>(bm.rows); ++y)
        for (int x = 0; x < static_cast<int>(bm.width); ++x)
            if (bm.buffer[y * bm.pitch + x] >= 128) {
                if (x < minX) minX = x;
                if (x > maxX) maxX = x;
                if (y < minY) minY = y;
                if (y > maxY) maxY = y;
            }
    // A glyph without ink, such as a space, returns with every measure at 0, its advance included.
    if (maxX < 0) {
        FT_Bitmap_Done(Library(), &mono);
        return out;
    }
    out.width = maxX - minX + 1;
    out.height = maxY - minY + 1;
    out.left = slot->bitmap_left + minX;
    // Rows count downwards but top counts upwards, so trimmed rows are subtracted: 12 with 2 blank
    // rows becomes 10.
    out.top = slot->bitmap_top - minY;
    // The advance is in 1/64 pixels and is rounded to the nearest: 420, about 6.6 pixels, gives 7.
    out.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    out.coverage.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.coverage[static_cast<size_t>(y) * out.width + x] = bm.buffer[(y + minY) * bm.pitch + x + minX];
    FT_Bitmap_Done(Library(), &mono);
    return out;
}

GlyphImage Font::Fit(char32_t code, int width, int height, int embolden) const {
    // Ink is often smaller than the nominal size, so the search starts well above the box: for 10
    // x 12 it runs from 36 down to 4, and the first fit is the largest.
    for (int size = 3 * (width > height ? width : height); size >= 4; --size) {
        GlyphImage g = Render(code, size, embolden);
        // A failed rendering has width 0 and would otherwise pass as a fit.
        if (g.width > 0 && g.width <= width && g.height <= height) return g;
    }
    return {};
}

void DrawGlyphAt(Canvas& c, const GlyphImage& g, int x, int y, std::uint8_t colour) {
    for (int gy = 0; gy < g.height; ++gy)
        for (int gx = 0; gx < g.width; ++gx)
            if (g.Ink(gx, gy)) c.Set(x + gx, y + gy, colour);
}

void DrawGlyph(Canvas& c, const GlyphImage& g, const Rect& r, std::uint8_t colour) {
    // The halves round down: a 7-wide glyph in 10 columns has 1 free on the left and 2 on the
    // right.
    DrawGlyphAt(c, g, r.x + (r.width - g.width) / 2, r.y + (r.height - g.height) / 2, colour);
}

FontSet DebianFonts() {
    // The paths fill FontSet by position, so their order must follow its fields.
    return {
        "/usr/share/fonts/truetype/kouzan-mouhitsu/kouzan-mouhitsu.ttf",
        "/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf",
        "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf",
        "/usr/share/fonts/truetype/misaki/misaki_mincho.ttf",
        "/usr/share/fonts/X11/misc/b12.pcf.gz",
        "/usr/share/fonts/X11/misc/b14.pcf.gz",
        "/usr/share/fonts/X11/misc/b16.pcf.gz",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
}

std::vector<std::string> MissingFonts(const FontSet& set) {
    std::vector<std::string> missing;
    for (const std::string* p : {&set.brush, &set.mincho, &set.gothic, &set.digits, &set.dots8, &set.dots12,
                                 &set.dots14, &set.dots16, &set.latin}) {
        struct stat st;
        // Tests only that the path exists; whether FreeType can read the file shows later, in
        // Loaded.
        if (stat(p->c_str(), &st) != 0) missing.push_back(*p);
    }
    return missing;
}
