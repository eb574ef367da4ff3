#include "view/cell_at_point.h"

#include <gtest/gtest.h>

#include "view/placement.h"

namespace {

struct PointCase {
    std::int32_t sizeMode;
    int x, y;
    ClickTarget expected;
};

std::string Describe(const ClickTarget& t) {
    return t ? "(" + std::to_string(t->column) + "," + std::to_string(t->row) + ")" : "outside";
}

const ClickTarget Outside = std::nullopt;

TEST(CellAtPoint, MapsTheLayoutsEdgeCases) {
    const std::int32_t M = ID_OPTION_MINI, L = ID_OPTION_LARGE;
    // clang-format off
    const PointCase cases[] = {
        // Mini: first cell, its far corner, the next cell, and just off the top-left.
        {M, 80, 5, Cell{1, 1}}, {M, 96, 26, Cell{1, 1}}, {M, 97, 27, Cell{2, 2}},
        {M, 79, 5, Outside}, {M, 80, 4, Outside},
        // Mini: the last grid column and row, then the rest of the accepted rectangle.
        {M, 402, 5, Cell{19, 1}}, {M, 403, 5, Outside}, {M, 419, 5, Outside}, {M, 420, 5, Outside},
        {M, 421, 5, Outside}, {M, 80, 202, Cell{1, 9}}, {M, 80, 203, Outside}, {M, 80, 225, Outside},
        {M, 80, 226, Outside}, {M, 402, 202, Cell{19, 9}},
        // Large.
        {L, 30, 90, Cell{1, 1}}, {L, 63, 133, Cell{1, 1}}, {L, 64, 134, Cell{2, 2}},
        {L, 29, 90, Outside}, {L, 30, 89, Outside},
        {L, 675, 90, Cell{19, 1}}, {L, 676, 90, Outside}, {L, 710, 90, Outside}, {L, 711, 90, Outside},
        {L, 30, 485, Cell{1, 9}}, {L, 30, 486, Outside}, {L, 30, 530, Outside}, {L, 30, 531, Outside},
        // Signed coordinates from a press left of or above the client area.
        {M, -1, 10, Outside}, {M, 100, -32768, Outside}, {L, -32768, -32768, Outside},
        // A point on the right band of tile (c, r), level with its face, is in (c + 1, r):
        // mini band of (3, 2) from x = 80 + 17 * 3 = 131; large band of (5, 4) from x = 30 + 34 * 5 = 200.
        {M, 131, 30, Cell{4, 2}}, {M, 133, 30, Cell{4, 2}}, {M, 130, 30, Cell{3, 2}},
        {L, 200, 230, Cell{6, 4}}, {L, 205, 230, Cell{6, 4}}, {L, 199, 230, Cell{5, 4}},
        // ... and a point on its lower band is in (c, r + 1).
        {M, 120, 49, Cell{3, 3}}, {L, 150, 266, Cell{4, 5}},
    };
    // clang-format on
    for (const PointCase& c : cases) {
        const ClickTarget got = CellAtPoint(c.sizeMode, {0, 0}, c.x, c.y);
        EXPECT_EQ(Describe(got), Describe(c.expected))
            << (c.sizeMode == M ? "mini" : "large") << " point (" << c.x << "," << c.y << ")";
    }
}

TEST(CellAtPoint, MiniOnlyForTheMiniOptionValue) {
    // (64, 134) is outside the mini board but cell (2, 2) of the large one.
    for (std::int32_t mode : {ID_OPTION_LARGE, ID_OPTION_MINI - 1, 0, -1, ID_OPTION_MINI + 2, INT32_MIN}) {
        EXPECT_EQ(Describe(CellAtPoint(mode, {0, 0}, 64, 134)), "(2,2)") << "sizeMode " << mode;
    }
    EXPECT_EQ(Describe(CellAtPoint(ID_OPTION_MINI, {0, 0}, 64, 134)), "outside");
}

TEST(CellAtPoint, OffsetsByTheClientOrigin) {
    const Point origin{7, -3};
    EXPECT_EQ(Describe(CellAtPoint(ID_OPTION_MINI, origin, 87, 2)), "(1,1)");
    EXPECT_EQ(Describe(CellAtPoint(ID_OPTION_MINI, origin, 86, 2)), "outside");
    EXPECT_EQ(Describe(CellAtPoint(ID_OPTION_MINI, origin, 80, 5)), "outside");
    EXPECT_EQ(Describe(CellAtPoint(ID_OPTION_MINI, origin, 409, 199)), "(19,9)");
    EXPECT_EQ(Describe(CellAtPoint(ID_OPTION_MINI, origin, 410, 199)), "outside");
    // An origin at the far end of int does not wrap a point into the board.
    EXPECT_EQ(Describe(CellAtPoint(ID_OPTION_MINI, {INT32_MIN, INT32_MIN}, INT32_MAX, INT32_MAX)), "outside");
    EXPECT_EQ(Describe(CellAtPoint(ID_OPTION_LARGE, {INT32_MAX, INT32_MAX}, INT32_MIN, INT32_MIN)), "outside");
}

TEST(CellAtPoint, EveryAcceptedPointLiesInThePitchRectangleOfItsCell) {
    for (std::int32_t mode : {ID_OPTION_MINI, ID_OPTION_LARGE}) {
        const SizeGeometry& g = GeometryFor(mode);
        for (int y = g.boardTop - 2; y <= g.clickBottom + 2; ++y) {
            for (int x = g.boardLeft - 2; x <= g.clickRight + 2; ++x) {
                const ClickTarget t = CellAtPoint(mode, {0, 0}, x, y);
                const bool onGrid = x >= g.boardLeft && y >= g.boardTop && x < g.boardLeft + 19 * g.pitchWidth &&
                                    y < g.boardTop + 9 * g.pitchHeight;
                ASSERT_EQ(t.has_value(), onGrid) << "mode " << mode << " point (" << x << "," << y << ")";
                if (!t) continue;
                const Point o = g.CellOrigin(t->column, t->row);
                ASSERT_TRUE(x >= o.x && x < o.x + g.pitchWidth && y >= o.y && y < o.y + g.pitchHeight)
                    << "mode " << mode << " point (" << x << "," << y << ") gave " << Describe(t);
            }
        }
    }
}

struct PlacementCase {
    std::int32_t sizeMode;
    int screenWidth, screenHeight;
    int x, y;
};

TEST(WindowPosition, CentresTruncatingTowardZero) {
    const PlacementCase cases[] = {
        {ID_OPTION_MINI, 1024, 768, 267, 266},
        {ID_OPTION_LARGE, 1024, 768, 162, 99},
        {ID_OPTION_LARGE, 640, 480, -30, -45},
        {0, 1024, 768, 162, 99},  // any value but mini is large
        // Odd differences: (1025 - 490) / 2 = 267.5 and (239 - 490) / 2 = -125.5.
        {ID_OPTION_MINI, 1025, 236, 267, 0},
        {ID_OPTION_MINI, 239, 234, -125, 0},
        {ID_OPTION_MINI, 0, 0, -245, -117},
    };
    for (const PlacementCase& c : cases) {
        const Point p = WindowPosition(c.sizeMode, c.screenWidth, c.screenHeight);
        EXPECT_EQ(p.x, c.x) << "mode " << c.sizeMode << " screen " << c.screenWidth << "x" << c.screenHeight;
        EXPECT_EQ(p.y, c.y) << "mode " << c.sizeMode << " screen " << c.screenWidth << "x" << c.screenHeight;
    }
}

}  // namespace
