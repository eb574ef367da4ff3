// Whole composed frames. Synthetic sheets whose pixels name their own sheet
// coordinates make every frame pixel tell which source pixel landed there.
#include "view/frame.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/support/art_rules.h"
#include "tests/unit/view/view_test_support.h"

namespace {

// The two tags are single bits, 22 and 23, above the coordinates, so a panel pixel never equals a
// tile pixel, and neither is 0 or 0xFFFFFF. This holds while y stays below 1024 (bits 0 to 9) and
// x below 4096 (bits 10 to 21). Coded(PanelTag, 3, 5) is 0x400000 | 0xC00 | 5 = 0x400C05.
constexpr std::uint32_t PanelTag = 0x400000, TileTag = 0x800000;
std::uint32_t Coded(std::uint32_t tag, int x, int y) { return tag | (x << 10) | y; }

/* The tile silhouette: white over the two triangles the slant leaves free. */
bool MaskWhite(const SizeGeometry& g, int x, int y) {
    return support::MaskWhite(g.edge, g.pitchWidth, g.pitchHeight, x, y);
}

// Codes the whole sheet, including areas no item uses, so reading from a wrong source rectangle
// gives a wrong value instead of a lucky match.
PixelImage SyntheticPanel(const SizeGeometry& g) {
    PixelImage sheet(g.panelSheetWidth, g.panelSheetHeight);
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x) sheet.At(x, y) = Coded(PanelTag, x, y);
    return sheet;
}

/* Pictures coded, black where the mask is white; the mask cell black and
   white; the rest of the last row white. */
PixelImage SyntheticTiles(const SizeGeometry& g) {
    // Starting from white is what leaves the unused part of the last row white; the loops below
    // overwrite just the eight picture rows and the mask cell.
    PixelImage sheet(g.tileSheetWidth, g.tileSheetHeight, 0xFFFFFF);
    for (int y = 0; y < 8 * g.pictureHeight; ++y)
        for (int x = 0; x < sheet.width; ++x)
            sheet.At(x, y) = MaskWhite(g, x % g.pictureWidth, y % g.pictureHeight) ? 0 : Coded(TileTag, x, y);
    // The mask cell has the opposite polarity to the pictures: white outside the silhouette, where
    // an AND must keep the background, and black inside it.
    const Rect m = g.shadowMask;
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) sheet.At(m.x + x, m.y + y) = MaskWhite(g, x, y) ? 0xFFFFFF : 0;
    return sheet;
}

// The sheets are built on the first call and then shared by const reference, so the tests must not
// alter them. The initialisers follow the member order of SheetSet; swapping two would compile,
// since all four are PixelImage.
const SheetSet& Synthetic() {
    static const SheetSet sheets{SyntheticPanel(MiniGeometry), SyntheticTiles(MiniGeometry),
                                 SyntheticPanel(LargeGeometry), SyntheticTiles(LargeGeometry)};
    return sheets;
}

// A rectangle copied unscaled from the panel sheet: at is its top-left corner in the frame, and
// from supplies both the source position and the size.
struct Item {
    Point at;
    Rect from;
};

std::vector<Item> PanelItems(const Game& game) {
    const int n = game.tilesLeft, s = game.elapsedSeconds;
    // Leading zeros are kept as digits: 72 gives 0, 7, 2 and 5 seconds give 0, 0, 0, 5. The first
    // digit is not reduced, so tilesLeft must stay below 1000 and elapsedSeconds below 10000 for
    // it to remain a single digit.
    const int tileDigits[3] = {n / 100, n % 100 / 10, n % 10};
    const int timeDigits[4] = {s / 1000, s % 1000 / 100, s % 100 / 10, s % 10};
    std::vector<Item> items;
    if (game.sizeMode == ID_OPTION_MINI) {
        using namespace MiniPanel;
        // Names such as TimeLabelAt resolve through the using directive of their branch, so the
        // same spelling means a different layout in the two branches.
        items = {{TitleLogoAt, TitleLogo},
                 {DragonsAt, DragonsDecoration},
                 {WindsAt, WindsDecoration},
                 {TilesLeftLabelAt, TilesLeftLabel},
                 {TimeLabelAt, TimeLabel}};
        for (int i = 0; i < 3; ++i)
            items.push_back({{TilesLeftDigitsX[i], TilesLeftDigitsY}, Digits.Digit(tileDigits[i])});
        for (int i = 0; i < 4; ++i) items.push_back({{TimeDigitsX[i], TimeDigitsY}, Digits.Digit(timeDigits[i])});
    } else {
        using namespace LargePanel;
        for (int i = 0; i < 3; ++i) items.push_back({TitleGlyphsAt[i], TitleGlyphs[i]});
        items.push_back({TilesLeftLabelAt, TilesLeftLabel});
        items.push_back({TimeLabelAt, TimeLabel});
        for (int i = 0; i < 3; ++i)
            items.push_back({{TilesLeftDigitsX[i], TilesLeftDigitsY}, Digits.Digit(tileDigits[i])});
        for (int i = 0; i < 4; ++i) items.push_back({{TimeDigitsX[i], TimeDigitsY}, Digits.Digit(timeDigits[i])});
    }
    return items;
}

// Half-open on both axes: a width of 17 covers offsets 0 to 16. A zero size therefore contains no
// pixel.
bool Inside(Point at, int w, int h, int x, int y) { return x >= at.x && y >= at.y && x < at.x + w && y < at.y + h; }

/* What the panel pass leaves at (x, y): a panel item (they never overlap) or the texture. */
std::uint32_t PanelPixel(const Game& game, const std::vector<Item>& items, int x, int y) {
    for (const Item& item : items) {
        if (Inside(item.at, item.from.width, item.from.height, x, y)) {
            // The offset inside the item is carried over to the sheet: for an item at (10, 4)
            // taken from (50, 60), frame pixel (12, 5) expects sheet pixel (52, 61).
            return Coded(PanelTag, item.from.x + x - item.at.x, item.from.y + y - item.at.y);
        }
    }
    // The texture repeats from the frame's own origin, not from an item or the board. With the 30
    // x 30 mini texture at (115, 46), frame pixel (97, 27) takes sheet pixel (122, 73).
    const Rect t = GeometryFor(game.sizeMode).backgroundTexture;
    return Coded(PanelTag, t.x + x % t.width, t.y + y % t.height);
}

// ExpectedPixel also asks about column 19 and row 9, beyond the cells the tests fill. Game::At
// must accept those indexes, and the cells must be empty for tiles on the last column and row to
// show their edges.
bool HasTile(const Game& game, int column, int row) { return game.At(column, row) != EmptyCell; }

/* The frame pixel by pixel: the tile visited last whose drawn shape covers a
   pixel shows there: its face alone when both right and lower neighbours are
   tiles, else its silhouette; elsewhere the panel pass shows. */
std::uint32_t ExpectedPixel(const Game& game, const std::vector<Item>& panelItems, int x, int y) {
    const SizeGeometry& g = GeometryFor(game.sizeMode);
    // The search runs against the drawing order, so the first tile that covers the pixel is the
    // topmost one and ends it. The order matters because pictures overlap: a mini picture is 20
    // wide on a pitch of 17, so a silhouette can reach 3 pixels into the next column, where that
    // column's tile wins.
    for (int column = 18; column >= 1; --column) {
        for (int row = 8; row >= 1; --row) {
            if (!HasTile(game, column, row)) continue;
            const Point o = g.CellOrigin(column, row);
            // The diagonal neighbour is not consulted. In "01/2." tile 0 has 1 to its right and 2
            // below, so it is face only, although the cell diagonally below is empty.
            const bool faceOnly = HasTile(game, column + 1, row) && HasTile(game, column, row + 1);
            const int px = x - o.x, py = y - o.y;
            // The bounds test comes before MaskWhite, so the mask is never asked about negative
            // offsets or ones beyond the picture.
            const bool covered = faceOnly
                                     ? Inside({0, 0}, g.pitchWidth, g.pitchHeight, px, py)
                                     : Inside({0, 0}, g.pictureWidth, g.pictureHeight, px, py) && !MaskWhite(g, px, py);
            if (covered) {
                const Rect p = g.Picture(game.At(column, row));
                return Coded(TileTag, p.x + px, p.y + py);
            }
        }
    }
    return PanelPixel(game, panelItems, x, y);
}

// Client areas a 490 x 235 and a 700 x 570 window get under Wine, and two others.
struct ClientSize {
    std::int32_t mode;
    int width, height;
};
const ClientSize ClientSizes[] = {
    {ID_OPTION_MINI, 484, 191}, {ID_OPTION_MINI, 490, 235}, {ID_OPTION_LARGE, 694, 526}, {ID_OPTION_LARGE, 700, 570}};

void ExpectFrame(const Game& game, int width, int height, const std::string& what) {
    const PixelImage frame = ComposeFrame(game, Synthetic(), width, height);
    // A failed ASSERT returns from this helper alone, before frame.At could be called outside a
    // frame of the wrong size; the calling test goes on with its next case.
    ASSERT_EQ(frame.width, width) << what;
    ASSERT_EQ(frame.height, height) << what;
    const std::vector<Item> items = PanelItems(game);
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t want = ExpectedPixel(game, items, x, y), got = frame.At(x, y);
            // The increment sits behind the comparison, so it counts each mismatch, while the
            // limit of 5 restricts just the printed ones. The check after the loops reports the
            // full total.
            if (got != want && ++wrong <= 5) {
                ADD_FAILURE() << what << ": pixel (" << x << "," << y << ") is " << std::hex << got << ", expected "
                              << want;
            }
        }
    }
    EXPECT_EQ(wrong, 0) << what << ": pixels differing";
}

TEST(ComposeFrame, EmptyBoardShowsTextureAndPanelWithTheirCounters) {
    struct Counters {
        int tilesLeft, seconds;
    };
    for (const ClientSize& size : ClientSizes) {
        // The pairs cover leading zeros in both counters, the largest four-digit time and all
        // digits zero.
        for (Counters c : {Counters{144, 5}, Counters{72, 9999}, Counters{0, 0}}) {
            Game game = BoardGame(size.mode);
            game.tilesLeft = c.tilesLeft;
            game.elapsedSeconds = c.seconds;
            ExpectFrame(game, size.width, size.height,
                        (size.mode == ID_OPTION_MINI ? "mini " : "large ") + std::to_string(size.width) + "x" +
                            std::to_string(size.height) + " counters " + std::to_string(c.tilesLeft) + "/" +
                            std::to_string(c.seconds));
        }
    }
}

TEST(ComposeFrame, TilesByTheNeighbourRule) {
    struct Board {
        const char* what;
        const char* rows;  // a picture
    };
    // In these pictures a slash starts the next row and a dot leaves a cell empty. The column
    // gives its tiles a lower neighbour but no right one, and the row does the reverse, so both
    // must still draw full silhouettes: one neighbour is not enough for face only.
    const Board boards[] = {
        {"a lone tile", "./..d"},
        {"a block missing its lower-right tile", "01/2."},
        {"highlighted tiles, selected and among plain ones", "*4*55/6*z./.*8"},
        {"a column of tiles", ".9/.a/.b"},
        {"a row of tiles", "rstuvw"},
    };
    for (std::int32_t mode : {ID_OPTION_MINI, ID_OPTION_LARGE}) {
        for (const Board& b : boards) {
            // The size name is wrapped in std::string because b.what is a char pointer too, and
            // two pointers cannot be added.
            ExpectFrame(BoardGame(mode, b.rows), mode == ID_OPTION_MINI ? 484 : 694, mode == ID_OPTION_MINI ? 191 : 526,
                        std::string(mode == ID_OPTION_MINI ? "mini " : "large ") + b.what);
        }
    }
}

TEST(ComposeFrame, FullFieldsShowEdgesOnTheirLastColumnAndRow) {
    for (std::int32_t mode : {ID_OPTION_MINI, ID_OPTION_LARGE}) {
        for (int columns : {EasyColumns, NormalColumns}) {
            Game game = BoardGame(mode);
            // Codes run on down a column and into the next, repeating after 72 cells, or nine
            // columns: (1, 1) gets 9, (1, 8) gets 16, (2, 1) gets 17. Adjacent tiles thus differ,
            // and a picture drawn in a neighbour's place is noticed.
            for (int c = 1; c <= columns; ++c)
                for (int r = 1; r <= 8; ++r) game.At(c, r) = (c * 8 + r) % 72;
            game.tilesLeft = columns * 8;
            ExpectFrame(
                game, mode == ID_OPTION_MINI ? 484 : 694, mode == ID_OPTION_MINI ? 191 : 526,
                std::string(mode == ID_OPTION_MINI ? "mini " : "large ") + std::to_string(columns) + " columns");
        }
    }
}

TEST(ComposeFrame, RandomBoards) {
    const std::uint32_t seed = 20261218;
    // The standard fixes the output of mt19937 for a given seed, and the code takes remainders
    // instead of using a distribution, whose results vary between libraries. A failing round can
    // therefore be reproduced from the seed and round in its message.
    std::mt19937 random(seed);
    for (int round = 0; round < 20; ++round) {
        const std::int32_t mode = round % 2 ? ID_OPTION_LARGE : ID_OPTION_MINI;
        Game game = BoardGame(mode);
        for (int c = 1; c <= 18; ++c)
            for (int r = 1; r <= 8; ++r)
                if (random() % 3) game.At(c, r) = static_cast<CellCode>(random() % 72);
        // The ranges end at 144 and 9999, within the three and four digits PanelItems can split.
        game.tilesLeft = static_cast<int>(random() % 145);
        game.elapsedSeconds = static_cast<int>(random() % 10000);
        ExpectFrame(game, mode == ID_OPTION_MINI ? 484 : 694, mode == ID_OPTION_MINI ? 191 : 526,
                    "seed " + std::to_string(seed) + " round " + std::to_string(round));
    }
}

// Pixels worked out by hand, independent of the oracle above.
TEST(ComposeFrame, HandPickedPixelsOfAMiniBlock) {
    // (1,1) has both neighbours, so only its face is drawn: the corner of the
    // cell diagonally below right stays background, though (2,2) is empty.
    const Game game = BoardGame(ID_OPTION_MINI, "01/2.");
    const PixelImage frame = ComposeFrame(game, Synthetic(), 484, 191);
    // The texture's position and size are written as numbers, not read from the geometry, so a
    // wrong geometry table cannot make both sides agree.
    const auto texture = [](int x, int y) { return Coded(PanelTag, 115 + x % 30, 46 + y % 30); };
    EXPECT_EQ(frame.At(80, 5), Coded(TileTag, 0, 0));
    // Offset (16, 21) is the last pixel of the 17 x 22 face; (97, 27), checked next, is the first
    // one past it on both axes.
    EXPECT_EQ(frame.At(96, 26), Coded(TileTag, 16, 21));
    EXPECT_EQ(frame.At(97, 27), texture(97, 27));
    EXPECT_EQ(frame.At(99, 29), texture(99, 29));
    // Tile 1 at (97, 5) is masked: its top-right triangle shows the background,
    // its band the picture (sheet cell (1, 0) starts at x 20).
    EXPECT_EQ(frame.At(97 + 17, 5), texture(114, 5));
    // One row lower the same column already belongs to the tile, which pins the slant of the free
    // triangle to the pixel.
    EXPECT_EQ(frame.At(97 + 17, 6), Coded(TileTag, 20 + 17, 1));
    EXPECT_EQ(frame.At(97 + 19, 29), texture(116, 29));
    EXPECT_EQ(frame.At(97 + 18, 29), Coded(TileTag, 20 + 18, 24));
    // Tile 2 at (80, 27): its lower band's first column is left to the background.
    EXPECT_EQ(frame.At(80, 27 + 22), texture(80, 49));
    EXPECT_EQ(frame.At(81, 27 + 22), Coded(TileTag, 40 + 1, 22));  // sheet cell (2, 0)
}

TEST(ComposeFrame, SizeIsTheClientSize) {
    const Game game = BoardGame(ID_OPTION_MINI, "1");
    // Zero and negative client sizes must both give an empty image; -4 x 10 must not turn into a
    // huge unsigned pixel count.
    EXPECT_EQ(ComposeFrame(game, Synthetic(), 0, 0).pixels.size(), 0u);
    EXPECT_EQ(ComposeFrame(game, Synthetic(), -4, 10).pixels.size(), 0u);
    // Smaller than the board: what fits is drawn, nothing is written past the edges.
    const PixelImage small = ComposeFrame(game, Synthetic(), 90, 12);
    ASSERT_EQ(small.pixels.size(), 90u * 12u);
    // The tile's origin is (80, 5), so the frame's last pixel (89, 11) is offset (9, 6) in picture
    // 1, which starts at x 20.
    EXPECT_EQ(small.At(89, 11), Coded(TileTag, 20 + 9, 6));
}

TEST(ComposeFrame, CommittedSheetsObeyTheMaskRule) {
    SheetSet sheets;
    // Stops the test when loading fails, since the pixel reads below need filled sheets.
    ASSERT_TRUE(LoadSheets(PAILOOM_RES_DIR, sheets)) << "sheets missing from " << PAILOOM_RES_DIR;
    for (std::int32_t mode : {ID_OPTION_MINI, ID_OPTION_LARGE}) {
        const SizeGeometry& g = GeometryFor(mode);
        const PixelImage& tiles = mode == ID_OPTION_MINI ? sheets.miniTiles : sheets.largeTiles;
        const char* name = mode == ID_OPTION_MINI ? "mini" : "large";
        for (int y = 0; y < g.pictureHeight; ++y) {
            for (int x = 0; x < g.pictureWidth; ++x) {
                // The mask must be pure black and white: ANDing any other colour would keep some
                // bits of the background and clear others.
                ASSERT_EQ(tiles.At(g.shadowMask.x + x, g.shadowMask.y + y), MaskWhite(g, x, y) ? 0xFFFFFFu : 0u)
                    << name << " mask pixel (" << x << "," << y << ")";
            }
        }
        // A lone tile of every code: inside its silhouette its picture, outside it the
        // background exactly as it was.
        for (CellCode code = 0; code < 72; ++code) {
            Game empty = BoardGame(mode);
            Game lone = BoardGame(mode);
            // The two boards differ in this one cell. It has no neighbours, so the tile is drawn
            // with its full silhouette.
            lone.At(5, 4) = code;
            const int w = mode == ID_OPTION_MINI ? 484 : 694, h = mode == ID_OPTION_MINI ? 191 : 526;
            const PixelImage before = ComposeFrame(empty, sheets, w, h);
            const PixelImage after = ComposeFrame(lone, sheets, w, h);
            const Point o = g.CellOrigin(5, 4);
            const Rect p = g.Picture(code);
            for (int y = 0; y < g.pictureHeight; ++y) {
                for (int x = 0; x < g.pictureWidth; ++x) {
                    // Comparing with the frame composed without the tile shows that the picture
                    // adds nothing outside its silhouette, whatever the real background holds
                    // there.
                    const std::uint32_t want =
                        MaskWhite(g, x, y) ? before.At(o.x + x, o.y + y) : tiles.At(p.x + x, p.y + y);
                    ASSERT_EQ(after.At(o.x + x, o.y + y), want)
                        << name << " code " << code << " pixel (" << x << "," << y << ")";
                }
            }
        }
    }
}

}  // namespace
