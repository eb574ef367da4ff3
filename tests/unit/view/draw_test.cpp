// The drawing steps, checked call by call against the layout's numbers.
#include "view/draw.h"

#include <gtest/gtest.h>

#include "tests/unit/view/view_test_support.h"

namespace {

// These three build expected calls: the operation, the target point on the window and the source
// rectangle on the sheet, given as left, top, width and height.
BlitCall Copy(int x, int y, Rect r) { return {BlitOp::Copy, {x, y}, r}; }
BlitCall And(int x, int y, Rect r) { return {BlitOp::And, {x, y}, r}; }
BlitCall Or(int x, int y, Rect r) { return {BlitOp::Or, {x, y}, r}; }

// Like the two helpers after it, runs one drawing step against a fresh recorder and returns its
// calls in order, so the tests compare sequence as well as content.
std::vector<BlitCall> Background(std::int32_t mode, int width, int height) {
    Game game = BoardGame(mode);
    RecordingBlitter r;
    DrawBackground(r, game, width, height);
    return r.calls;
}

std::vector<BlitCall> Panel(const Game& game) {
    RecordingBlitter r;
    DrawPanel(r, game);
    return r.calls;
}

std::vector<BlitCall> Tiles(const Game& game) {
    RecordingBlitter r;
    DrawTiles(r, game);
    return r.calls;
}

TEST(DrawBackground, TilesFromTheOriginColumnByColumnPastTheEdges) {
    // The background textures: 30 x 30 for mini and 69 x 97 for large. The steps between copies
    // below come from these sizes.
    const Rect mini{115, 46, 30, 30}, large{380, 1, 69, 97};
    EXPECT_EQ(Background(ID_OPTION_MINI, 61, 31),
              (std::vector<BlitCall>{Copy(0, 0, mini), Copy(0, 30, mini), Copy(30, 0, mini), Copy(30, 30, mini),
                                     Copy(60, 0, mini), Copy(60, 30, mini)}));
    // Exact multiples of the texture need no extra copy.
    EXPECT_EQ(Background(ID_OPTION_MINI, 60, 30), (std::vector<BlitCall>{Copy(0, 0, mini), Copy(30, 0, mini)}));
    // One pixel past two widths and one height (2 * 69 + 1 by 97 + 1) takes a third column and a
    // second row, six whole copies.
    EXPECT_EQ(Background(ID_OPTION_LARGE, 139, 98),
              (std::vector<BlitCall>{Copy(0, 0, large), Copy(0, 97, large), Copy(69, 0, large), Copy(69, 97, large),
                                     Copy(138, 0, large), Copy(138, 97, large)}));
    // If either side is zero or negative there is nothing to cover, and no copy may be made.
    EXPECT_TRUE(Background(ID_OPTION_MINI, 0, 191).empty());
    EXPECT_TRUE(Background(ID_OPTION_LARGE, 694, 0).empty());
    EXPECT_TRUE(Background(ID_OPTION_LARGE, -5, -5).empty());
}

TEST(DrawBackground, CoversAClientAreaOfWineSize) {
    // Under Wine a 490 x 235 window has a 484 x 191 client area.
    const std::vector<BlitCall> calls = Background(ID_OPTION_MINI, 484, 191);
    // 484 / 30 leaves a remainder after 16 columns and 191 / 30 after 6 rows, so both round up, to
    // 17 and 7.
    ASSERT_EQ(calls.size(), 17u * 7u);
    // The seventh copy ends the first column at y = 6 * 30, and the eighth starts the second
    // column at the top.
    EXPECT_EQ(calls[6], Copy(0, 180, Rect{115, 46, 30, 30}));
    EXPECT_EQ(calls[7], Copy(30, 0, Rect{115, 46, 30, 30}));
    EXPECT_EQ(calls.back(), Copy(480, 180, Rect{115, 46, 30, 30}));
}

TEST(DrawPanel, MiniItemsInPaintingOrder) {
    Game game = BoardGame(ID_OPTION_MINI);
    game.tilesLeft = 144;
    game.elapsedSeconds = 5;
    // Digits sit 17 pixels apart on the strip, starting at x = 1, so digit 4 is taken from x = 69.
    auto digit = [](int d) { return Rect{17 * d + 1, 124, 15, 18}; };
    EXPECT_EQ(Panel(game), (std::vector<BlitCall>{
                               Copy(15, 10, {1, 1, 44, 121}),    // title logo
                               Copy(10, 135, {46, 61, 59, 46}),  // dragons
                               Copy(400, 15, {46, 1, 68, 59}),   // winds
                               Copy(400, 80, {115, 1, 50, 20}),  // tiles-left label
                               Copy(425, 105, digit(1)),
                               Copy(440, 105, digit(4)),
                               Copy(455, 105, digit(4)),
                               Copy(400, 135, {115, 24, 40, 20}),  // time label
                               Copy(410, 160, digit(0)),
                               Copy(425, 160, digit(0)),
                               Copy(440, 160, digit(0)),
                               Copy(455, 160, digit(5)),
                           }));
}

TEST(DrawPanel, LargeItemsInPaintingOrder) {
    Game game = BoardGame(ID_OPTION_LARGE);
    game.tilesLeft = 72;
    game.elapsedSeconds = 9999;
    // The large strip has a step of 38, which puts digit 7 at x = 267. On the window the digits
    // stand 36 apart, exactly their width.
    auto digit = [](int d) { return Rect{38 * d + 1, 1, 36, 39}; };
    // Unlike the mini panel, both labels come before the first digit. 72 is padded to three places
    // and drawn as 0, 7, 2.
    EXPECT_EQ(Panel(game), (std::vector<BlitCall>{
                               Copy(210, 20, {206, 42, 52, 56}),
                               Copy(310, 20, {259, 42, 41, 56}),
                               Copy(410, 20, {301, 42, 50, 56}),   // title glyphs
                               Copy(80, 460, {1, 42, 112, 44}),    // tiles-left label
                               Copy(380, 460, {115, 42, 90, 42}),  // time label
                               Copy(200, 460, digit(0)),
                               Copy(236, 460, digit(7)),
                               Copy(272, 460, digit(2)),
                               Copy(480, 460, digit(9)),
                               Copy(516, 460, digit(9)),
                               Copy(552, 460, digit(9)),
                               Copy(588, 460, digit(9)),
                           }));
}

// The digits are listed from left to right, three for the tiles and four for the time.
struct CounterCase {
    int tilesLeft, seconds;
    std::vector<int> tileDigits, timeDigits;
};

TEST(DrawPanel, CountersShowEveryDigitWithLeadingZeros) {
    // clang-format off
    const CounterCase cases[] = {
        {144, 5, {1, 4, 4}, {0, 0, 0, 5}},   {72, 9999, {0, 7, 2}, {9, 9, 9, 9}},
        {0, 0, {0, 0, 0}, {0, 0, 0, 0}},     {100, 1000, {1, 0, 0}, {1, 0, 0, 0}},
        {9, 610, {0, 0, 9}, {0, 6, 1, 0}},   {38, 4321, {0, 3, 8}, {4, 3, 2, 1}},
    };
    // clang-format on
    for (std::int32_t mode : {ID_OPTION_MINI, ID_OPTION_LARGE}) {
        const bool mini = mode == ID_OPTION_MINI;
        for (const CounterCase& c : cases) {
            Game game = BoardGame(mode);
            game.tilesLeft = c.tilesLeft;
            game.elapsedSeconds = c.seconds;
            const std::vector<BlitCall> calls = Panel(game);
            // The digits are the copies whose source lies on the digit strip.
            std::vector<int> tiles, time;
            for (const BlitCall& call : calls) {
                const bool isDigit = mini ? call.from.y == 124 : call.from.y == 1 && call.from.width == 36;
                if (!isDigit) continue;
                // Reverses the strip formula: on the large strip, x = 267 gives 266 / 38 = 7. The
                // division would hide a source that is a few pixels off, so the next check
                // recomputes x from the digit.
                const int d = (call.from.x - 1) / (mini ? 17 : 38);
                EXPECT_EQ(call.from.x, (mini ? 17 : 38) * d + 1);
                // The mini counters are on different rows, tiles at y = 105 and time at 160. The
                // large ones share a row, so x tells them apart: tiles end at 272 and time starts
                // at 480.
                const int counterY = mini ? (call.to.y == 105 ? 0 : 1) : (call.to.x < 400 ? 0 : 1);
                (counterY == 0 ? tiles : time).push_back(d);
            }
            EXPECT_EQ(tiles, c.tileDigits) << (mini ? "mini" : "large") << " tilesLeft " << c.tilesLeft;
            EXPECT_EQ(time, c.timeDigits) << (mini ? "mini" : "large") << " seconds " << c.seconds;
        }
    }
}

TEST(DrawPanel, OutOfRangeCountersStillCopyDigitsOfTheStrip) {
    for (std::int32_t mode : {ID_OPTION_MINI, ID_OPTION_LARGE}) {
        // Negative values, values too long for the counters and both ends of int. INT32_MIN has no
        // positive counterpart in int, so it cannot simply be negated.
        for (int value : {-1, -12345, 10000, 123456, INT32_MIN, INT32_MAX}) {
            Game game = BoardGame(mode);
            game.tilesLeft = value;
            game.elapsedSeconds = value;
            const DigitStrip strip = mode == ID_OPTION_MINI ? MiniPanel::Digits : LargePanel::Digits;
            for (const BlitCall& call : Panel(game)) {
                // Skips labels and title pictures, which differ from the strip in height on the
                // sheet or in width.
                if (call.from.y != strip.y || call.from.width != strip.width) continue;
                // No particular digit is expected for such values; the source just has to lie
                // between digit 0 and digit 9.
                EXPECT_GE(call.from.x, strip.Digit(0).x) << "value " << value;
                EXPECT_LE(call.from.x, strip.Digit(9).x) << "value " << value;
            }
        }
    }
}

TEST(DrawTiles, MaskedWhereARightOrLowerNeighbourIsEmptyElseFaceOnly) {
    // (1,1) has both neighbours: face only, even with (2,2) empty.
    // (1,2) and (2,1) each miss a neighbour: mask, then picture.
    // 40 is kind 4 highlighted: sheet cell (4, 4). 35 is sheet cell (8, 3).
    const Game mini = BoardGame(ID_OPTION_MINI, "0*4/z.");
    const Rect miniMask{20, 200, 20, 25};
    // A covered tile copies just its 17 x 22 pitch, while an exposed one takes the full 20 x 25
    // with its edges. The mask goes first because Or can only add bits to what is already there.
    EXPECT_EQ(Tiles(mini), (std::vector<BlitCall>{
                               Copy(80, 5, {0, 0, 17, 22}),
                               And(80, 27, miniMask),
                               Or(80, 27, {160, 75, 20, 25}),
                               And(97, 5, miniMask),
                               Or(97, 5, {80, 100, 20, 25}),
                           }));

    const Game large = BoardGame(ID_OPTION_LARGE, "0*4/z.");
    const Rect largeMask{0, 400, 40, 50};
    EXPECT_EQ(Tiles(large), (std::vector<BlitCall>{
                                Copy(30, 90, {0, 0, 34, 44}),
                                And(30, 134, largeMask),
                                Or(30, 134, {320, 150, 40, 50}),
                                And(64, 90, largeMask),
                                Or(64, 90, {160, 200, 40, 50}),
                            }));
}

TEST(DrawTiles, HighlightedCodesPickTheirPictureAndCountAsNeighbours) {
    // A selected tile at (5,3) with highlighted neighbours right and below: its face alone,
    // from the highlighted rows of the sheet (71 = sheet cell (8, 7)).
    const Game game = BoardGame(ID_OPTION_MINI, "././....*z*0/....*9");
    const std::vector<BlitCall> calls = Tiles(game);
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0], Copy(80 + 17 * 4, 5 + 22 * 2, Rect{160, 175, 17, 22}));
    // Calls 1 and 3 are the masks, so the pictures are at 2 and 4. The lower tile comes before the
    // right one because drawing goes down each column first.
    EXPECT_EQ(calls[2], Or(80 + 17 * 4, 5 + 22 * 3, Rect{0, 125, 20, 25}));  // 45: sheet cell (0, 5)
    EXPECT_EQ(calls[4], Or(80 + 17 * 5, 5 + 22 * 2, Rect{0, 100, 20, 25}));  // 36: sheet cell (0, 4)
}

TEST(DrawTiles, FullNormalFieldShowsEdgesOnlyOnColumn18AndRow8) {
    Game game = BoardGame(ID_OPTION_LARGE);
    for (int c = 1; c <= 18; ++c)
        for (int r = 1; r <= 8; ++r) game.At(c, r) = (c + r) % 36;
    const std::vector<BlitCall> calls = Tiles(game);
    // Visited column by column, rows top to bottom.
    std::size_t i = 0;
    for (int c = 1; c <= 18; ++c) {
        for (int r = 1; r <= 8; ++r) {
            ASSERT_LT(i, calls.size());
            const Point at{30 + 34 * (c - 1), 90 + 44 * (r - 1)};
            // The sheet holds nine pictures to a row. Cell (18, 8) has code 26, which is column 8,
            // row 2, so its source starts at (320, 100).
            const Rect picture{((c + r) % 36 % 9) * 40, ((c + r) % 36 / 9) * 50, 40, 50};
            if (c == 18 || r == 8) {
                EXPECT_EQ(calls[i++], And(at.x, at.y, {0, 400, 40, 50})) << "cell " << c << "," << r;
                EXPECT_EQ(calls[i++], Or(at.x, at.y, picture)) << "cell " << c << "," << r;
            } else {
                EXPECT_EQ(calls[i++], Copy(at.x, at.y, {picture.x, picture.y, 34, 44})) << "cell " << c << "," << r;
            }
        }
    }
    // Rejects calls beyond the expected ones: 119 plain copies and two calls for each of the 25
    // edge tiles, 169 in all.
    EXPECT_EQ(i, calls.size());
}

TEST(DrawTiles, EasyFieldShowsTheRightEdgesOfColumn9) {
    Game game = BoardGame(ID_OPTION_MINI);
    for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 8; ++r) game.At(c, r) = 3;
    int masked = 0;
    for (const BlitCall& call : Tiles(game)) {
        // A masked tile has exactly one And, so counting these counts the tiles drawn with edges.
        if (call.op != BlitOp::And) continue;
        ++masked;
        EXPECT_TRUE(call.to.x == 80 + 17 * 8 || call.to.y == 5 + 22 * 7) << call;
    }
    // Eight tiles in column 9 and nine in row 8, less the corner (9, 8) that belongs to both.
    EXPECT_EQ(masked, 8 + 9 - 1);
}

TEST(DrawTiles, DrawsOnlyPictureCodesOfTheField) {
    Game game = BoardGame(ID_OPTION_MINI);
    // Border cells never hold tiles; were one there, it would still not be drawn.
    game.At(0, 1) = 5;
    game.At(19, 1) = 5;
    game.At(1, 0) = 5;
    game.At(1, 9) = 5;
    // Codes that name no picture (never stored) draw nothing rather than read off the sheet.
    game.At(3, 3) = -1;
    // By the sheet formula 73 would be column 1, row 8, which on the mini sheet is (20, 200), the
    // place of the mask.
    game.At(5, 5) = 73;
    game.At(7, 7) = INT32_MAX;
    EXPECT_TRUE(Tiles(game).empty());
    EXPECT_TRUE(Tiles(BoardGame(ID_OPTION_LARGE)).empty());
}

}  // namespace
