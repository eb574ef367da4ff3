// The pictures of the sheets and the icons.
#pragma once

#include <string>

#include "tools/resgen/canvas.h"
#include "tools/resgen/fonts.h"

struct ArtFonts {
    const Font& brush;
    const Font& mincho;
    const Font& gothic;
    const Font& digits;
    const Font& dots8;
    const Font& dots12;
    const Font& dots14;
    const Font& dots16;
    const Font& latin;
};

/* The words of the two panel labels in one language. Ideographs sit one to
   an equal slot, as the Japanese labels always have; Latin words are set on
   a baseline by the font's advances. */
struct PanelLabels {
    const char* suffix;  // appended to the sheets' file names: "" or "_en"
    std::u32string tilesLeft, time;
    enum Script { Ideographs, Latin } script;
};
/* Every language's labels, Japanese first; a new language is one more row. */
extern const PanelLabels LabelLanguages[2];

/* Tile silhouette of a picture with pitch pw x ph and edge e: true where the
   shadow mask is black (face and 3-D band). */
bool SilhouetteAt(int pw, int ph, int e, int x, int y);

/* One tile picture (pitch plus edge) of `kind` 0-35 for the size g. */
Canvas DrawTilePicture(const SizeGeometry& g, int kind, bool highlighted, const ArtFonts& fonts);
Canvas DrawTileSheet(const SizeGeometry& g, const ArtFonts& fonts);
Canvas DrawMiniPanel(const ArtFonts& fonts, const PanelLabels& labels);
Canvas DrawLargePanel(const ArtFonts& fonts, const PanelLabels& labels);
/* The colour that stands for see-through pixels in the icon pictures. */
constexpr std::uint8_t IconSeeThrough = Fuchsia;
/* An icon picture of size x size. */
Canvas DrawIcon(int size, const ArtFonts& fonts);
/* The icon on an opaque ground with room around it, for home screens that
   mask the corners. */
Canvas DrawTouchIcon(int size, const ArtFonts& fonts);

/* The three title glyphs, top to bottom. */
extern const char32_t TitleCharacters[3];
