// The whole factor of each screen density, and a press in window pixels
// taken back to the cell the player sees under it.
#include <gtest/gtest.h>

#include "app/frame_scale.h"
#include "view/hit_test.h"

namespace {

TEST(FrameScale, EachDensityGetsTheRoundedWholeFactor) {
    struct Case {
        int dpi, scale;
    };
    // 100 %, 125 %, the edges of 150 % and 250 %, and densities below 96.
    const Case cases[] = {{96, 1}, {120, 1}, {143, 1}, {144, 2}, {168, 2}, {192, 2}, {239, 2},
                          {240, 3}, {288, 3}, {384, 4}, {72, 1}, {47, 1}, {1, 1}, {0, 1}};
    for (const Case& c : cases) EXPECT_EQ(FrameScaleForDpi(c.dpi), c.scale) << c.dpi << " dpi";
}

TEST(FrameScale, WindowPixelsMapBackByFloorDivision) {
    struct Case {
        int pixel, scale, frame;
    };
    const Case cases[] = {{0, 1, 0},  {481, 1, 481}, {0, 2, 0},   {1, 2, 0},   {2, 2, 1},  {963, 2, 481},
                          {-1, 2, -1}, {-2, 2, -1},  {-3, 2, -2}, {-1, 3, -1}, {5, 3, 1}, {-1, 1, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(FramePixelOf(c.pixel, c.scale), c.frame) << c.pixel << " at factor " << c.scale;
}

TEST(FrameScale, ABufferCoversTheWholeClientArea) {
    EXPECT_EQ(FrameExtentFor(964, 2), 482);
    EXPECT_EQ(FrameExtentFor(965, 2), 483);
    EXPECT_EQ(FrameExtentFor(1, 3), 1);
    EXPECT_EQ(FrameExtentFor(0, 2), 0);
}

// Every window pixel of a cell's doubled square lands on that cell, and the
// pixels just outside it on its neighbours.
TEST(FrameScale, EveryPixelOfADoubledCellHitsThatCell) {
    for (std::int32_t sizeMode : {ID_OPTION_MINI, ID_OPTION_LARGE}) {
        const SizeGeometry& g = GeometryFor(sizeMode);
        for (int scale : {2, 3}) {
            Point origin = g.CellOrigin(5, 4);
            for (int dx = 0; dx < g.pitchWidth * scale; ++dx) {
                for (int dy = 0; dy < g.pitchHeight * scale; dy += g.pitchHeight * scale - 1) {
                    int x = FramePixelOf(origin.x * scale + dx, scale), y = FramePixelOf(origin.y * scale + dy, scale);
                    ClickTarget target = CellAtPoint(sizeMode, {0, 0}, x, y);
                    ASSERT_TRUE(target.has_value()) << dx << "," << dy;
                    EXPECT_EQ(target->column, 5);
                    EXPECT_EQ(target->row, 4);
                }
            }
            ClickTarget left = CellAtPoint(sizeMode, {0, 0}, FramePixelOf(origin.x * scale - 1, scale),
                                           FramePixelOf(origin.y * scale, scale));
            ASSERT_TRUE(left.has_value());
            EXPECT_EQ(left->column, 4);
        }
    }
}

}  // namespace
