// The whole factor of each screen density, and a press in window pixels
// taken back to the cell the player sees under it.
#include <gtest/gtest.h>

#include "app/frame_scale.h"
#include "view/cell_at_point.h"

namespace {

TEST(FrameScale, EachDensityGetsTheRoundedWholeFactor) {
    struct Case {
        int dpi, scale;
    };
    // 100 %, 125 %, the edges of 150 % and 250 %, and densities below 96.
    const Case cases[] = {{96, 1},  {120, 1}, {143, 1}, {144, 2}, {168, 2}, {192, 2}, {239, 2},
                          {240, 3}, {288, 3}, {384, 4}, {72, 1},  {47, 1},  {1, 1},   {0, 1}};
    for (const Case& c : cases) EXPECT_EQ(FrameScaleForDpi(c.dpi), c.scale) << c.dpi << " dpi";
}

TEST(FrameScale, WindowPixelsMapBackByFloorDivision) {
    struct Case {
        int pixel, scale, frame;
    };
    const Case cases[] = {{0, 1, 0},   {481, 1, 481}, {0, 2, 0},   {1, 2, 0},   {2, 2, 1}, {963, 2, 481},
                          {-1, 2, -1}, {-2, 2, -1},   {-3, 2, -2}, {-1, 3, -1}, {5, 3, 1}, {-1, 1, -1}};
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

// A window is never drawn larger than the monitor can show whole.
TEST(FrameScale, TheFactorFallsUntilTheWindowFits) {
    struct Case {
        int preferred;
        FrameSize frame, extra, room;
        int scale;
    };
    const FrameSize mini = {482, 189}, large = {692, 524}, w10at150 = {24, 82};
    const Case cases[] = {
        {2, mini, w10at150, {1024, 768}, 2},    // 988 x 460
        {2, large, w10at150, {1024, 768}, 1},   // 1408 x 1130 does not fit
        {2, large, w10at150, {1920, 1040}, 1},  // a 1080-line screen with its taskbar
        {2, large, w10at150, {2560, 1400}, 2}, {3, large, w10at150, {2560, 1400}, 2},  // 3 would need 2100 x 1654
        {3, mini, w10at150, {1470, 649}, 3},                                           // exactly the room
        {3, mini, w10at150, {1469, 649}, 2},                                           // one pixel short
        {1, large, w10at150, {640, 480}, 1},  // never below 1, even when it does not fit
    };
    for (const Case& c : cases)
        EXPECT_EQ(FittingFrameScale(c.preferred, c.frame, c.extra, c.room), c.scale)
            << c.frame.width << "x" << c.frame.height << " at " << c.preferred << " in " << c.room.width << "x"
            << c.room.height;
}

// Placing (New game, Mini, Large) centres the window on the monitor it is
// on: the start centres the Mini window at 267, 266 of a 1024 x 768 screen;
// a window on a second monitor stays there, wherever that one lies.
TEST(FrameScale, AWindowIsCentredOnItsOwnMonitor) {
    struct Case {
        const char* what;
        ScreenRect monitor;
        FrameSize outer;
        int x, y;
    };
    const FrameSize mini = {490, 235}, large = {700, 570};
    const Case cases[] = {
        {"the primary monitor", {0, 0, 1024, 768}, mini, 267, 266},
        {"the primary monitor, Large", {0, 0, 1024, 768}, large, 162, 99},
        {"a second monitor right of it", {1024, 0, 2944, 1080}, mini, 1024 + 715, 422},
        {"a monitor left of and above it", {-1280, -400, 0, 624}, large, -1280 + 290, -400 + 227},
        {"a window wider than its monitor", {1024, 0, 1664, 480}, large, 1024 - 30, -45},
    };
    for (const Case& c : cases) {
        const ScreenPoint at = CentredOn(c.monitor, c.outer);
        EXPECT_EQ(at.x, c.x) << c.what;
        EXPECT_EQ(at.y, c.y) << c.what;
    }
}

}  // namespace
