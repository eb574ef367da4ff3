// Glyphs from Debian's font packages, rendered with FreeType and reduced to
// ink / no ink, so the sheets hold only palette colours.
#pragma once

#include <string>
#include <vector>

#include "tools/resgen/canvas.h"

/* One rendered glyph: coverage 0-255, trimmed to its ink. `left` and `top`
   place the ink from the pen position (columns right of it, rows above the
   baseline), `advance` is where the pen moves next: what lays a word out. */
struct GlyphImage {
    int width = 0, height = 0;
    int left = 0, top = 0, advance = 0;
    std::vector<unsigned char> coverage;
    bool Ink(int x, int y) const { return coverage[static_cast<size_t>(y) * width + x] >= 128; }
};

class Font {
public:
    explicit Font(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    bool Loaded() const { return face_ != nullptr; }
    /* `embolden` thickens strokes by that many 1/64 pixels; a `pixelWidth`
       other than 0 stretches an outline glyph to that em width. `hintedMono`
       draws an outline with the font's own hinting for one-bit output. */
    GlyphImage Render(char32_t code, int pixelSize, int embolden = 0, int pixelWidth = 0,
                      bool hintedMono = false) const;
    /* The largest rendering of `code` whose ink fits width x height. */
    GlyphImage Fit(char32_t code, int width, int height, int embolden = 0) const;

private:
    void* face_ = nullptr;
};

/* Paints the ink of g centred in r. */
void DrawGlyph(Canvas& c, const GlyphImage& g, const Rect& r, std::uint8_t colour);
/* Paints g with its top-left at (x, y). */
void DrawGlyphAt(Canvas& c, const GlyphImage& g, int x, int y, std::uint8_t colour);

/* The font files the art uses, from Debian's font packages. The bitmap
   fonts serve the mini size, where outlines no longer survive. */
struct FontSet {
    std::string brush;   // calligraphic title glyphs (fonts-kouzan-mouhitsu)
    std::string mincho;  // large tile characters (fonts-ipafont-mincho)
    std::string gothic;  // large labels and the icon (fonts-ipafont-gothic)
    std::string digits;  // counter digits, a zero without a slash (fonts-dejavu-extra)
    std::string dots8;   // mini numerals, 8 dots (fonts-misaki)
    std::string dots12;  // mini 萬, 12 dots bold (xfonts-efont-unicode)
    std::string dots14;  // mini winds and dragons, 14 dots bold
    std::string dots16;  // mini labels, 16 dots bold
    std::string latin;   // labels in Latin letters (fonts-dejavu-core)
};
FontSet DebianFonts();
/* Font files of `set` that do not exist. */
std::vector<std::string> MissingFonts(const FontSet& set);
