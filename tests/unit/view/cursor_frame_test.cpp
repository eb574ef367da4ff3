// The keyboard cursor's frame, composed with the committed sheets: a dark
// ring then an ink ring on the cell's pitch rectangle, over a white tile, a
// highlighted one and an empty cell, in both sizes, and nothing else of the
// frame changed.
#include <gtest/gtest.h>

#include "tests/unit/view/view_test_support.h"
#include "view/draw.h"
#include "view/frame.h"

namespace {

const SheetSet& RealSheets() {
    static const SheetSet sheets = [] {
        SheetSet loaded;
        EXPECT_TRUE(LoadSheets(PAILOOM_RES_DIR, loaded)) << "sheets missing from " << PAILOOM_RES_DIR;
        return loaded;
    }();
    return sheets;
}

constexpr std::uint32_t Black = 0x000000, DarkRed = 0x800000;

/* 0 for the dark ring, 1 for the ink ring, -1 off the frame. */
int RingAt(const CursorLook& look, int width, int height, int x, int y) {
    const int fromEdge = std::min(std::min(x, width - 1 - x), std::min(y, height - 1 - y));
    if (fromEdge < look.darkWidth) return 0;
    if (fromEdge < look.darkWidth + look.inkWidth) return 1;
    return -1;
}

struct Place {
    const char* what;
    Cell cell;
};

TEST(CursorFrame, RingsOnTileHighlightAndEmptyCellInBothSizes) {
    const SheetSet& sheets = RealSheets();
    // (1,1) a white tile, (2,1) the same kind highlighted, (3,1) empty, (4,1)
    // a tile right of the empty cell.
    const char* board = "0*0.1/2345";
    const Place places[] = {{"tile", {1, 1}}, {"highlighted tile", {2, 1}}, {"empty cell", {3, 1}}};
    for (std::int32_t mode : {ID_OPTION_MINI, ID_OPTION_LARGE}) {
        const SizeGeometry& g = GeometryFor(mode);
        const CursorLook& look = CursorLookFor(mode);
        const Game game = BoardGame(mode, board);
        ASSERT_TRUE(game.At(1, 1) == 0 && game.At(2, 1) == HighlightOffset && game.At(3, 1) == EmptyCell);
        const int w = mode == ID_OPTION_MINI ? 484 : 694, h = mode == ID_OPTION_MINI ? 191 : 526;
        const PixelImage plain = ComposeFrame(game, sheets, w, h);
        for (const Place& place : places) {
            const PixelImage framed = ComposeFrame(game, sheets, w, h, place.cell);
            const Point o = g.CellOrigin(place.cell.column, place.cell.row);
            int changed = 0;
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const bool inCell = x >= o.x && y >= o.y && x < o.x + g.pitchWidth && y < o.y + g.pitchHeight;
                    const int ring = inCell ? RingAt(look, g.pitchWidth, g.pitchHeight, x - o.x, y - o.y) : -1;
                    const std::uint32_t want = ring == 0 ? Black : ring == 1 ? DarkRed : plain.At(x, y);
                    ASSERT_EQ(framed.At(x, y), want) << place.what << (mode == ID_OPTION_MINI ? " mini" : " large")
                                                     << " pixel (" << x << "," << y << ")";
                    if (framed.At(x, y) != plain.At(x, y)) ++changed;
                }
            }
            // The frame is a look of its own: it changes the cell it stands on.
            EXPECT_GT(changed, g.pitchWidth + g.pitchHeight) << place.what;
        }
    }
}

// The inks are what the sheets hold there: solid squares of one colour, so
// a regenerated sheet cannot silently change the cursor's look.
TEST(CursorFrame, InksAreSolidSquaresOfTheTileSheets) {
    const SheetSet& sheets = RealSheets();
    for (std::int32_t mode : {ID_OPTION_MINI, ID_OPTION_LARGE}) {
        const PixelImage& tiles = mode == ID_OPTION_MINI ? sheets.miniTiles : sheets.largeTiles;
        const CursorLook& look = CursorLookFor(mode);
        for (const auto& [ink, colour] : {std::pair{look.dark, Black}, std::pair{look.ink, DarkRed}}) {
            ASSERT_GE(ink.width, look.darkWidth + look.inkWidth);
            for (int y = ink.y; y < ink.y + ink.height; ++y)
                for (int x = ink.x; x < ink.x + ink.width; ++x) ASSERT_EQ(tiles.At(x, y), colour) << x << "," << y;
        }
    }
}

// Without a cursor cell the frame is exactly the one without the argument.
TEST(CursorFrame, NoCursorCellIsThePlainFrame) {
    const Game game = BoardGame(ID_OPTION_LARGE, "0*0.1/2345");
    const PixelImage plain = ComposeFrame(game, RealSheets(), 694, 526);
    EXPECT_EQ(ComposeFrame(game, RealSheets(), 694, 526, std::nullopt).pixels, plain.pixels);
}

}  // namespace
