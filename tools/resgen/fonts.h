// Glyphs from Debian's font packages, rendered with FreeType and reduced to
// ink / no ink, so the sheets hold only palette colours.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

/* One rendered glyph: coverage 0-255, trimmed to its ink. */
struct GlyphImage {
    int width = 0, height = 0;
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
    /* `embolden` thickens strokes by that many 1/64 pixels. */
    GlyphImage Render(char32_t code, int pixelSize, int embolden = 0) const;
    /* The largest rendering of `code` whose ink fits width x height. */
    GlyphImage Fit(char32_t code, int width, int height, int embolden = 0) const;

private:
    void* face_ = nullptr;
};

/* Paints the ink of g centred in r. */
void DrawGlyph(Canvas& c, const GlyphImage& g, const Rect& r, std::uint8_t colour);
/* Paints g with its top-left at (x, y). */
void DrawGlyphAt(Canvas& c, const GlyphImage& g, int x, int y, std::uint8_t colour);

/* The font files the art uses, from Debian's font packages. */
struct FontSet {
    std::string brush;    // calligraphic title glyphs
    std::string mincho;   // tile characters
    std::string gothic;   // labels and digits
};
FontSet DebianFonts();
/* Font files of `set` that do not exist. */
std::vector<std::string> MissingFonts(const FontSet& set);
