// The four committed bitmaps against the sheet layouts: format and palette,
// the tile silhouette and its mask, faces and bands, and the panel items with
// their frames.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "tests/unit/res/res_files.h"
#include "tests/support/art_rules.h"
#include "view/sheet_layout.h"

namespace {

// clang-format off
enum : int {
    // The values are palette indexes 0 to 15 and must keep the order of StandardPalette below: Red
    // is 9, and entry 9 there is 0xFF0000. The tests compare them directly with what Bmp::At
    // returns, so moving a name changes what is expected of the bitmaps.
    Black, Maroon, Green, Olive, Navy, Purple, Teal, Silver,
    Gray, Red, Lime, Yellow, Blue, Fuchsia, Aqua, White
};
// clang-format on

// The standard 16 colours in the order the sheets use, written out here on
// their own so that a wrong table anywhere else shows up.
// clang-format off
const std::uint32_t StandardPalette[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
// clang-format on

std::string ResPath(const std::string& name) { return std::string(PAILOOM_RES_DIR) + "/" + name; }

/* Checks the file layout and gives the decoded picture. */
Bmp LoadSheet(const std::string& name, int width, int height) {
    const Bytes file = ReadBytes(ResPath(name));
    // The prefix is 118 bytes: a 14-byte file header, a 40-byte info header and 16 palette entries
    // of 4 bytes. An ASSERT cannot be used in a function that returns a value, so the length is
    // reported here and the next line leaves with an empty Bmp before the headers are read.
    // Callers detect that by asserting that pixels is not empty.
    EXPECT_GE(file.size(), 14u + 40 + 64) << name;
    if (file.size() < 14 + 40 + 64) return {};
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(U32(file, 2), file.size()) << name << ": size field";
    EXPECT_EQ(U32(file, 10), 14u + 40 + 64) << name << ": pixels follow the 16-entry palette";
    // Offset 14 is where the info header starts, just past the file header.
    Bmp bmp = DecodeDib(file, 14);
    EXPECT_EQ(bmp.infoSize, 40u) << name << ": BITMAPINFOHEADER";
    EXPECT_EQ(bmp.planes, 1u);
    EXPECT_EQ(bmp.bitCount, 4u) << name;
    EXPECT_EQ(bmp.compression, 0u) << name << ": BI_RGB";
    EXPECT_EQ(bmp.width, width) << name;
    EXPECT_EQ(bmp.height, height) << name;
    // Comparing whole vectors checks the number of entries as well as their values and order.
    EXPECT_EQ(bmp.palette, std::vector<std::uint32_t>(std::begin(StandardPalette), std::end(StandardPalette))) << name;
    // A pixel takes 4 bits, and BMP rows are padded to a multiple of 4 bytes. A width of 180 gives
    // 720 bits, (720 + 31) / 32 = 23 words, so 92 bytes, although the pixels need just 90. The
    // exact comparison below also rejects trailing bytes.
    const size_t stride = ((width * 4 + 31) / 32) * 4;
    EXPECT_EQ(file.size(), 14 + 40 + 64 + stride * height) << name;
    return bmp;
}

/* The shadow mask as the layout states it: white only in the two triangles
   the 45-degree cuts leave free, and in the bottom-right corner pixel. */
bool MaskWhite(const SizeGeometry& g, int x, int y) {
    return support::MaskWhite(g.edge, g.pitchWidth, g.pitchHeight, x, y);
}

// One tile bitmap with the geometry it must match. The expected outline and mask position are
// written out in the case, so they do not follow a change in the layout constants.
struct TileSheetCase {
    const char* file;
    const SizeGeometry* geometry;
    // Outline colour expected for codes 0 to 35; the highlighted codes 36 to 71 must be Red on
    // both sheets.
    int normalOutline;
    Rect maskCell;  // sheet cell of the mask in row 8
};

// GoogleTest prints the parameter through this operator, so a failure names the bitmap instead of
// dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& os, const TileSheetCase& c) { return os << c.file; }

class TileSheet : public ::testing::TestWithParam<TileSheetCase> {
protected:
    // Runs before each test, so every test decodes its own copy of the sheet. A fatal failure here
    // makes GoogleTest skip the test body, which is why the tests can read pixels without checking
    // again.
    void SetUp() override {
        const SizeGeometry& g = *GetParam().geometry;
        sheet = LoadSheet(GetParam().file, g.tileSheetWidth, g.tileSheetHeight);
        ASSERT_FALSE(sheet.pixels.empty());
    }
    // Takes x and y relative to the picture's own cell and returns a palette index. Codes 0 to 35
    // are the normal pictures, and adding 36 gives the highlighted one of the same kind.
    int Pixel(int code, int x, int y) const {
        const Rect cell = GetParam().geometry->Picture(code);
        return sheet.At(cell.x + x, cell.y + y);
    }
    // The face fills the top-left pitchWidth by pitchHeight pixels of a picture, and the ring is
    // its outermost pixel line. The first two conditions are needed because x == 0 or y == 0 also
    // holds for positions in the band beyond the face.
    bool OnFaceRing(int x, int y) const {
        const SizeGeometry& g = *GetParam().geometry;
        return x < g.pitchWidth && y < g.pitchHeight &&
               (x == 0 || y == 0 || x == g.pitchWidth - 1 || y == g.pitchHeight - 1);
    }
    Bmp sheet;
};

TEST_P(TileSheet, ShadowMaskIsTheSilhouette) {
    const SizeGeometry& g = *GetParam().geometry;
    const Rect& m = g.shadowMask;
    // The layout's mask position is pinned to the literal one in the case first; the loop then
    // reads the pixels through the layout's rectangle.
    ASSERT_EQ(m.x, GetParam().maskCell.x);
    ASSERT_EQ(m.y, GetParam().maskCell.y);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            ASSERT_EQ(sheet.At(m.x + x, m.y + y), MaskWhite(g, x, y) ? White : Black)
                << "mask pixel (" << x << ", " << y << ")";
}

TEST_P(TileSheet, PicturesAreBlackWhereTheMaskIsWhite) {
    const SizeGeometry& g = *GetParam().geometry;
    for (int code = 0; code < 72; ++code)
        for (int y = 0; y < g.pictureHeight; ++y)
            for (int x = 0; x < g.pictureWidth; ++x)
                if (MaskWhite(g, x, y)) {
                    ASSERT_EQ(Pixel(code, x, y), Black) << "code " << code << " at (" << x << ", " << y << ")";
                }
}

TEST_P(TileSheet, RestOfTheMaskRowIsWhite) {
    const SizeGeometry& g = *GetParam().geometry;
    for (int k = 0; k < 9; ++k) {
        const int x0 = k * g.pictureWidth, y0 = 8 * g.pictureHeight;
        // The mask's own cell is recognised by its left edge. On the mini sheet the mask starts at
        // x 20 with cells 20 wide, so k = 1 is skipped; on the large sheet it starts at 0, so k =
        // 0 is.
        if (x0 == g.shadowMask.x) continue;
        for (int y = 0; y < g.pictureHeight; ++y)
            for (int x = 0; x < g.pictureWidth; ++x) ASSERT_EQ(sheet.At(x0 + x, y0 + y), White) << "row 8 cell " << k;
    }
}

TEST_P(TileSheet, FacesHaveTheirOutlineColour) {
    const SizeGeometry& g = *GetParam().geometry;
    for (int code = 0; code < 72; ++code) {
        const int want = code < 36 ? GetParam().normalOutline : Red;
        for (int y = 0; y < g.pitchHeight; ++y)
            for (int x = 0; x < g.pitchWidth; ++x)
                if (OnFaceRing(x, y)) {
                    ASSERT_EQ(Pixel(code, x, y), want) << "code " << code << " (" << x << ", " << y << ")";
                }
    }
}

TEST_P(TileSheet, BandIsSilverWithAGreenOuterLine) {
    const SizeGeometry& g = *GetParam().geometry;
    const int pw = g.pitchWidth, ph = g.pitchHeight, e = g.edge;
    for (int code = 0; code < 72; ++code) {
        for (int y = 0; y < g.pictureHeight; ++y)
            for (int x = 0; x < g.pictureWidth; ++x) {
                // What remains after this line is the band: inside the silhouette but to the right
                // of the face or below it.
                if (MaskWhite(g, x, y) || (x < pw && y < ph)) continue;
                const int c = Pixel(code, x, y);
                ASSERT_TRUE(c == Silver || c == Green)
                    << "code " << code << " band (" << x << ", " << y << ") is " << c;
                // The last column and the last row of the picture. Green is also accepted
                // elsewhere in the band, such as along the slanted ends, but on these two lines it
                // is required.
                const bool outerEdge = x == g.pictureWidth - 1 || y == g.pictureHeight - 1;
                if (outerEdge) {
                    ASSERT_EQ(c, Green) << "code " << code << " outer line (" << x << ", " << y << ")";
                }
            }
        // Next to the face, level with it, the band is silver.
        for (int y = e; y < ph; ++y) ASSERT_EQ(Pixel(code, pw, y), Silver) << "code " << code << " row " << y;
        for (int x = e; x < pw; ++x) ASSERT_EQ(Pixel(code, x, ph), Silver) << "code " << code << " column " << x;
    }
}

TEST_P(TileSheet, HighlightIsTheSameSymbolOnSilverWithARedOutline) {
    const SizeGeometry& g = *GetParam().geometry;
    for (int kind = 0; kind < 36; ++kind)
        for (int y = 0; y < g.pictureHeight; ++y)
            for (int x = 0; x < g.pictureWidth; ++x) {
                const int normal = Pixel(kind, x, y), lit = Pixel(kind + 36, x, y);
                int want = normal;
                // The ring is tested first because it turns Red whatever its normal colour. Inside
                // it White becomes Silver, while symbol pixels and the band stay as they are: on
                // the mini sheet a Gray ring pixel becomes Red, and a Green band pixel stays
                // Green.
                if (OnFaceRing(x, y))
                    want = Red;
                else if (x < g.pitchWidth && y < g.pitchHeight && normal == White)
                    want = Silver;
                ASSERT_EQ(lit, want) << "kind " << kind << " at (" << x << ", " << y << ")";
            }
}

TEST_P(TileSheet, EveryKindLooksDifferentAndOnlyTheWhiteDragonIsBlank) {
    const SizeGeometry& g = *GetParam().geometry;
    std::set<std::vector<int>> faces;
    for (int kind = 0; kind < 36; ++kind) {
        std::vector<int> face;
        int ink = 0;
        // Starts at 1 and stops one short to leave out the outline, which is the same for all
        // normal kinds and would otherwise count as ink.
        for (int y = 1; y < g.pitchHeight - 1; ++y)
            for (int x = 1; x < g.pitchWidth - 1; ++x) {
                face.push_back(Pixel(kind, x, y));
                if (Pixel(kind, x, y) != White) ++ink;
            }
        // Kind 31 must have no ink at all. The others need more inked pixels than the face is
        // wide, so a few stray pixels do not pass for a symbol.
        if (kind == 31)
            EXPECT_EQ(ink, 0) << "the white dragon has a blank face";
        else
            EXPECT_GT(ink, g.pitchWidth) << "kind " << kind << " shows a symbol";
        // insert reports false when an equal face is already in the set, so the message names the
        // later kind of a matching pair. A second blank face would fail here as well as in the ink
        // check.
        EXPECT_TRUE(faces.insert(face).second) << "kind " << kind << " repeats an earlier picture";
    }
}

/* The separate marks on a face: what the ground, spreading from the face's
   edge, does not reach (a coin's hole counts with its ring), in 8-connected
   groups. */
int CountMarks(const Bmp& sheet, const Rect& cell, const SizeGeometry& g) {
    // Works on the face without its one-pixel outline. With the outline included, the border would
    // not be ground and the fill below could not start.
    const int w = g.pitchWidth - 2, h = g.pitchHeight - 2;
    auto ground = [&](int x, int y) { return sheet.At(cell.x + 1 + x, cell.y + 1 + y) == White; };
    std::vector<int> state(w * h, 0);  // 0 unseen, 1 open ground, 2 counted mark
    std::vector<std::pair<int, int>> todo;
    // Seeds the fill with the whole border of the inner face. Corners are pushed twice, which is
    // harmless because a position already handled is dropped when popped.
    for (int x = 0; x < w; ++x) todo.insert(todo.end(), {{x, 0}, {x, h - 1}});
    for (int y = 0; y < h; ++y) todo.insert(todo.end(), {{0, y}, {w - 1, y}});
    while (!todo.empty()) {
        // Copies the pair before pop_back; a reference into the vector would be left dangling.
        auto [x, y] = todo.back();
        todo.pop_back();
        // The range tests must come before the state lookup, because neighbours are pushed without
        // checking and may lie one step outside.
        if (x < 0 || y < 0 || x >= w || y >= h || state[y * w + x] || !ground(x, y)) continue;
        state[y * w + x] = 1;
        // Ground spreads in four directions while marks join in eight. A ring closed only by
        // diagonal steps therefore still keeps the ground out of its hole.
        todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    int marks = 0;
    for (int y0 = 0; y0 < h; ++y0)
        for (int x0 = 0; x0 < w; ++x0) {
            // State 0 now means ink or enclosed white, so a coin's ring, hole and inner details
            // merge into one mark. Colour plays no part: two sticks that touch, even at a corner,
            // count as one, so the artwork must keep open ground between them.
            if (state[y0 * w + x0]) continue;
            ++marks;
            todo = {{x0, y0}};
            while (!todo.empty()) {
                auto [x, y] = todo.back();
                todo.pop_back();
                if (x < 0 || y < 0 || x >= w || y >= h || state[y * w + x]) continue;
                // Marking on the first visit ends the loop: a cell pushes neighbours just once,
                // and the repeated pushes, including the cell itself at dx = dy = 0, are dropped
                // by the test above.
                state[y * w + x] = 2;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) todo.push_back({x + dx, y + dy});
            }
        }
    return marks;
}

TEST_P(TileSheet, SuitTilesShowAsManySticksAndCoinsAsTheirNumber) {
    const SizeGeometry& g = *GetParam().geometry;
    // Bamboo 1 is a bird and circles 1 one ornate coin; 2 to 9 count.
    for (int n = 2; n <= 9; ++n) {
        // Bamboo starts at kind 9 and circles at 18, so n = 5 looks at kinds 13 and 22. These are
        // normal pictures; CountMarks takes White as ground, which the highlighted faces replace
        // with Silver.
        EXPECT_EQ(CountMarks(sheet, g.Picture(9 + n - 1), g), n) << "bamboo " << n;
        EXPECT_EQ(CountMarks(sheet, g.Picture(18 + n - 1), g), n) << "circles " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets, TileSheet,
                         ::testing::Values(TileSheetCase{"mini_tiles.bmp", &MiniGeometry, Gray, {20, 200, 20, 25}},
                                           TileSheetCase{"large_tiles.bmp", &LargeGeometry, Black, {0, 400, 40, 50}}),
                         [](const auto& info) {
                             // The name is chosen by comparing geometry addresses. GoogleTest
                             // needs unique names within an instantiation, so a third case would
                             // also need a change here, as it would come out as a second Mini or
                             // Large.
                             return std::string(info.param.geometry == &MiniGeometry ? "Mini" : "Large");
                         });

// ---------------------------------------------------------------- panels

struct PanelItem {
    // The inside of the item; its frame is the one-pixel line just outside this rectangle.
    Rect r;
    int frame;              // colour of the line around it
    std::set<int> colours;  // colours allowed inside; empty: anything
    int ink;                // a colour that must appear inside, or -1
};

// Checks the items first and marks what they cover, then requires the ground colour everywhere
// else, so artwork that is not in the list fails. A failed ASSERT leaves this function but not the
// calling test, which goes on to its next check.
void CheckPanel(const Bmp& sheet, int ground, const std::vector<PanelItem>& items) {
    // One flag per pixel, row by row. Frames are flagged too, and two neighbours may share a frame
    // line if both expect the same colour.
    std::vector<int> covered(sheet.pixels.size(), 0);
    for (const PanelItem& it : items) {
        const Rect& r = it.r;
        bool inked = it.ink < 0;
        // Goes one pixel beyond the rectangle on each side: for y 5 and height 10 the rows run
        // from 4 to 15, with 4 and 15 belonging to the frame.
        for (int y = r.y - 1; y <= r.y + r.height; ++y)
            for (int x = r.x - 1; x <= r.x + r.width; ++x) {
                // Has to precede the write to covered, since the frame of an item placed at the
                // sheet's edge would index outside the vector.
                ASSERT_TRUE(x >= 0 && y >= 0 && x < sheet.width && y < sheet.height)
                    << "frame of (" << r.x << ", " << r.y << ") leaves the sheet";
                covered[static_cast<size_t>(y) * sheet.width + x] = 1;
                const int c = sheet.At(x, y);
                const bool line = x == r.x - 1 || y == r.y - 1 || x == r.x + r.width || y == r.y + r.height;
                if (line) {
                    ASSERT_EQ(c, it.frame)
                        << "frame of item at (" << r.x << ", " << r.y << "), pixel (" << x << ", " << y << ")";
                    continue;
                }
                if (!it.colours.empty()) {
                    ASSERT_TRUE(it.colours.count(c))
                        << "item at (" << r.x << ", " << r.y << "): colour " << c << " at (" << x << ", " << y << ")";
                }
                // Counts interior pixels only, because frame pixels have left through continue. A
                // frame in the ink colour therefore cannot make an empty item look filled.
                if (c == it.ink) inked = true;
            }
        EXPECT_TRUE(inked) << "item at (" << r.x << ", " << r.y << ") is empty";
    }
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x)
            if (!covered[static_cast<size_t>(y) * sheet.width + x]) {
                ASSERT_EQ(sheet.At(x, y), ground) << "unused pixel (" << x << ", " << y << ")";
            }
}

/* Digit pictures must differ, or two counter values would look alike. */
void CheckDigitsDiffer(const Bmp& sheet, const DigitStrip& strip) {
    std::set<std::vector<int>> seen;
    for (int d = 0; d < 10; ++d) {
        // The pixels are collected row by row, so two vectors are equal when the pictures are. If
        // 8 looked like 3, digit 8 would be reported.
        const Rect r = strip.Digit(d);
        std::vector<int> px;
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x) px.push_back(sheet.At(r.x + x, r.y + y));
        EXPECT_TRUE(seen.insert(px).second) << "digit " << d;
    }
}

/* Each language has its own pair of panel sheets; all obey the same layout. */
class MiniPanelSheet : public ::testing::TestWithParam<const char*> {};
// A separate type from the mini one, because GoogleTest instantiates parameters per fixture and
// each size has its own layout namespace.
class LargePanelSheet : public ::testing::TestWithParam<const char*> {};

TEST_P(MiniPanelSheet, ItemsFramesAndGround) {
    const Bmp sheet = LoadSheet(GetParam(), MiniGeometry.panelSheetWidth, MiniGeometry.panelSheetHeight);
    ASSERT_FALSE(sheet.pixels.empty());
    using namespace MiniPanel;
    // clang-format off
    std::vector<PanelItem> items = {
        {TitleLogo, Black, {White, Olive}, Olive},
        {WindsDecoration, Black, {}, Green},
        {DragonsDecoration, Black, {}, Red},
        {TilesLeftLabel, Black, {White, Maroon}, Maroon},
        {TimeLabel, Black, {White, Maroon}, Maroon},
        {MiniGeometry.backgroundTexture, Black, {White}, -1},
    };
    // clang-format on
    for (int d = 0; d < 10; ++d) items.push_back({Digits.Digit(d), Olive, {White, Maroon}, Maroon});
    // The background texture is as white as the ground, so it has no ink to look for; its black
    // frame is what shows that it is in place. The decorations accept any colour here and are
    // examined further in the next test.
    CheckPanel(sheet, White, items);
    CheckDigitsDiffer(sheet, Digits);
}

TEST_P(MiniPanelSheet, DecorationsShowTilesOnWhite) {
    const Bmp sheet = LoadSheet(GetParam(), MiniGeometry.panelSheetWidth, MiniGeometry.panelSheetHeight);
    ASSERT_FALSE(sheet.pixels.empty());
    // Tiles stepped over the item: faces, silver bands, and white ground left
    // at the corners the steps leave free.
    for (const Rect& r : {MiniPanel::WindsDecoration, MiniPanel::DragonsDecoration}) {
        // Silver and Green are the band colours and Gray is the outline of normal mini faces, so
        // finding all three points to tile pictures and not just some filled area.
        std::set<int> seen;
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x) seen.insert(sheet.At(r.x + x, r.y + y));
        EXPECT_TRUE(seen.count(Silver) && seen.count(Green) && seen.count(Gray)) << "tile bands and outlines";
        EXPECT_EQ(sheet.At(r.x + r.width - 1, r.y), White) << "top-right corner is ground";
        EXPECT_EQ(sheet.At(r.x, r.y + r.height - 1), White) << "bottom-left corner is ground";
    }
}

TEST_P(LargePanelSheet, ItemsFramesAndGround) {
    const Bmp sheet = LoadSheet(GetParam(), LargeGeometry.panelSheetWidth, LargeGeometry.panelSheetHeight);
    ASSERT_FALSE(sheet.pixels.empty());
    using namespace LargePanel;
    // clang-format off
    std::vector<PanelItem> items = {
        {TilesLeftLabel, Black, {Teal, Lime}, Lime},
        {TimeLabel, Black, {Teal, Lime}, Lime},
        {TitleGlyphs[0], Black, {Teal, Lime}, Lime},
        {TitleGlyphs[1], Black, {Teal, Lime}, Lime},
        {TitleGlyphs[2], Black, {Teal, Lime}, Lime},
        {LargeGeometry.backgroundTexture, Black, {Teal}, -1},
    };
    // clang-format on
    for (int d = 0; d < 10; ++d) items.push_back({Digits.Digit(d), Black, {Teal, Lime}, Lime});
    // Here the ground and the background texture are both Teal, and the title is three separately
    // framed glyphs instead of one logo.
    CheckPanel(sheet, Teal, items);
    CheckDigitsDiffer(sheet, Digits);
}

std::string SheetName(const ::testing::TestParamInfo<const char*>& info) {
    std::string name;
    // Stops at the extension and drops the underscores, so "mini_panel_en.bmp" becomes
    // "minipanelen". GoogleTest does not accept a dot in a parameter name.
    for (const char* c = info.param; *c && *c != '.'; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}
INSTANTIATE_TEST_SUITE_P(Languages, MiniPanelSheet, ::testing::Values("mini_panel.bmp", "mini_panel_en.bmp"),
                         SheetName);
INSTANTIATE_TEST_SUITE_P(Languages, LargePanelSheet, ::testing::Values("large_panel.bmp", "large_panel_en.bmp"),
                         SheetName);

// A language's sheet is the Japanese one with other labels: the digits, title
// and decorations the frame copies from it are the same pixels, and each label
// rectangle holds other ink.
struct TranslatedSheet {
    // The reference sheet; the translated one is compared with it pixel by pixel, so both must
    // have the panel size given by geometry.
    const char* japanese;
    const char* translated;
    const SizeGeometry* geometry;
    // The areas that may differ, and each of them must.
    Rect labels[2];
};

std::ostream& operator<<(std::ostream& os, const TranslatedSheet& t) { return os << t.translated; }

class TranslatedPanel : public ::testing::TestWithParam<TranslatedSheet> {};

TEST_P(TranslatedPanel, DiffersFromTheJapaneseOnlyInsideTheLabels) {
    const TranslatedSheet& t = GetParam();
    const SizeGeometry& g = *t.geometry;
    const Bmp ja = LoadSheet(t.japanese, g.panelSheetWidth, g.panelSheetHeight);
    const Bmp other = LoadSheet(t.translated, g.panelSheetWidth, g.panelSheetHeight);
    ASSERT_FALSE(ja.pixels.empty());
    ASSERT_FALSE(other.pixels.empty());
    // The right and bottom limits are exclusive: x 10 with width 5 covers 10 to 14. The frame
    // around a label is outside it and so has to match the Japanese sheet.
    auto inLabel = [&](int x, int y) {
        for (const Rect& r : t.labels)
            if (x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height) return true;
        return false;
    };
    for (int y = 0; y < ja.height; ++y)
        for (int x = 0; x < ja.width; ++x)
            if (!inLabel(x, y)) {
                ASSERT_EQ(other.At(x, y), ja.At(x, y)) << t.translated << " pixel (" << x << ", " << y << ")";
            }
    // Each label is counted on its own, so translating one does not hide that the other was left
    // unchanged. One differing pixel is enough; whether the text is right is not tested.
    for (const Rect& r : t.labels) {
        int differing = 0;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) differing += other.At(x, y) != ja.At(x, y);
        EXPECT_GT(differing, 0) << t.translated << ": the label at (" << r.x << ", " << r.y << ") is the Japanese one";
    }
}

INSTANTIATE_TEST_SUITE_P(English, TranslatedPanel,
                         ::testing::Values(TranslatedSheet{"mini_panel.bmp",
                                                           "mini_panel_en.bmp",
                                                           &MiniGeometry,
                                                           {MiniPanel::TilesLeftLabel, MiniPanel::TimeLabel}},
                                           TranslatedSheet{"large_panel.bmp",
                                                           "large_panel_en.bmp",
                                                           &LargeGeometry,
                                                           {LargePanel::TilesLeftLabel, LargePanel::TimeLabel}}),
                         [](const auto& info) {
                             return std::string(info.param.geometry == &MiniGeometry ? "Mini" : "Large");
                         });

}  // namespace
