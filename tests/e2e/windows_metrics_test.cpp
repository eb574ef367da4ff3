// The program on a player's Windows: Windows 10's frame, caption and menu bar
// set in the prefix, at 100 %, 150 % and 200 %. Both window sizes must show
// their whole frame, the clock and the bottom row included, every pixel a
// sharp square of the whole factor, and clicks must land on the cell drawn.
#include "tests/e2e/harness/pailoom_test.h"
#include "tests/e2e/harness/wine_metrics.h"

#include "app/frame_scale.h"  // FrameSizeFor

namespace e2e {
namespace {

class WindowsMetricsTest : public PailoomTest {
protected:
    /* Starts the program in a window of sizeMode under the metrics and finds
       its client area at the factor the density gives. */
    void StartUnder(const WindowMetrics& metrics, std::int32_t sizeMode, int scale) {
        ASSERT_TRUE(SetWindowMetrics(wine_.Prefix(), metrics)) << "cannot write " << wine_.Prefix() << "/user.reg";
        ScoreFileImage file;
        file.difficulty = ID_OPTION_EASY;
        file.sound = ID_OPTION_SOUND_OFF;
        file.sizeMode = sizeMode;
        ASSERT_TRUE(WriteFileBytes(ScoreFilePath(), file.Bytes()));
        ASSERT_TRUE(Launch(E2ePaths::PailoomExe()));
        scale_ = scale;
        PollUntil(
            [&] {
                main_ = FindScaledMainWindow(x_, *reader_, sizeMode, scale_);
                return main_.has_value() || !wine_.Running();
            },
            StartPatience, Millis(40));
        ASSERT_TRUE(main_) << "no main window showing its panel at factor " << scale_ << "; Wine "
                           << wine_.DesktopState() << "\n"
                           << x_.DescribeWindows();
    }

    /* The client area as the frame it shows at factor 1, once a whole board
       of Easy is on it; a test failure when it is cut or not whole squares. */
    Screen WholeFrame(std::int32_t sizeMode) {
        const FrameSize frame = FrameSizeFor(sizeMode);
        Screen screen;
        screen.sizeMode = sizeMode;
        bool met = PollUntil(
            [&] {
                PixelImage grab =
                    Crop(x_.Grab(), main_->client.x, main_->client.y, frame.width * scale_, frame.height * scale_);
                auto reduced = Reduced(grab, scale_);
                if (!reduced) return false;
                screen.client = *reduced;
                screen.board = reader_->ReadBoard(screen.client, sizeMode);
                screen.tilesLeft = reader_->ReadTilesLeft(screen.client, sizeMode);
                screen.clock = reader_->ReadClock(screen.client, sizeMode);
                return screen.board.tiles == 72 && screen.tilesLeft == 72 && screen.clock.has_value();
            },
            Patience, Millis(40));
        EXPECT_TRUE(met) << "no whole board of sharp " << scale_ << "x" << scale_ << " squares: " << screen.board.tiles
                         << " tiles read";
        return screen;
    }

    /* Both window sizes, each expected at its factor. */
    void CheckBothSizes(const WindowMetrics& metrics, int miniScale, int largeScale, const char* name) {
        for (std::int32_t sizeMode : {ID_OPTION_MINI, ID_OPTION_LARGE}) {
            const bool mini = sizeMode == ID_OPTION_MINI;
            SCOPED_TRACE(mini ? "mini window" : "large window");
            ASSERT_NO_FATAL_FAILURE(StartUnder(metrics, sizeMode, mini ? miniScale : largeScale));
            const FrameSize frame = FrameSizeFor(sizeMode);
            const WindowInfo& w = main_->window;
            // The client area is the frame exactly: the frame's side borders
            // left and right, the bottom border below it.
            const int side = main_->client.x - w.x;
            EXPECT_EQ(w.width, frame.width * scale_ + 2 * side) << "outer width " << w.width;
            EXPECT_EQ(w.y + w.height - (main_->client.y + frame.height * scale_), side) << "outer height " << w.height;
            Screen screen = WholeFrame(sizeMode);
            ASSERT_FALSE(HasFailure());
            EXPECT_TRUE(FrameIsComposed(screen, std::string(name) + (mini ? "-mini" : "-large")));

            // A press in any pixel of a cell's square selects that cell.
            const SizeGeometry& g = GeometryFor(sizeMode);
            const Board before = screen.board.cells;
            int column = 1, row = PlayfieldRows;  // the bottom row, which a cut window loses first
            Point cell = g.CellOrigin(column, row);
            x_.Click(main_->client.x + (cell.x + g.pitchWidth) * scale_ - 1,
                     main_->client.y + (cell.y + g.pitchHeight) * scale_ - 1);
            bool met = PollUntil(
                [&] {
                    auto reduced = Reduced(
                        Crop(x_.Grab(), main_->client.x, main_->client.y, frame.width * scale_, frame.height * scale_),
                        scale_);
                    if (!reduced) return false;
                    BoardReading board = reader_->ReadBoard(*reduced, sizeMode);
                    return board.highlighted == 1 &&
                           board.cells[CellIndex(column, row)] == before[CellIndex(column, row)] + HighlightOffset;
                },
                Patience, Millis(40));
            EXPECT_TRUE(met) << "a press in the last pixel of cell (1, 8) did not select it";
            wine_.Stop();
        }
    }

    int scale_ = 1;
    std::optional<ScaledMainWindow> main_;
};

TEST_F(WindowsMetricsTest, Windows10FrameAt100PercentLeavesBothBoardsWhole) {
    CheckBothSizes(Windows10Metrics, 1, 1, "w10-96dpi");
}

// The test screen is 1024 x 768: the mini frame fits it doubled, the large
// one (1384 x 1048 doubled) only at factor 1.
TEST_F(WindowsMetricsTest, At150PercentEveryPixelIsATwoByTwoSquareWhereItFits) {
    WindowMetrics metrics = Windows10Metrics;
    metrics.dpi = 144;
    CheckBothSizes(metrics, 2, 1, "w10-144dpi");
}

TEST_F(WindowsMetricsTest, At200PercentEveryPixelIsATwoByTwoSquareWhereItFits) {
    WindowMetrics metrics = Windows10Metrics;
    metrics.dpi = 192;
    CheckBothSizes(metrics, 2, 1, "w10-192dpi");
}

// Wine's own metrics give exactly the outer sizes the window always had.
TEST_F(WindowsMetricsTest, WinesDefaultMetricsKeepTheOuterSizes) {
    ASSERT_TRUE(SetWindowMetrics(wine_.Prefix(), WineMetrics));
    for (std::int32_t sizeMode : {ID_OPTION_MINI, ID_OPTION_LARGE}) {
        ScoreFileImage file;
        file.sizeMode = sizeMode;
        file.sound = ID_OPTION_SOUND_OFF;
        ASSERT_NO_FATAL_FAILURE(StartPailoom(file.Bytes()));
        const MainWindow& main = *driver_->Main();
        EXPECT_EQ(main.window.width, GeometryFor(sizeMode).windowWidth);
        EXPECT_EQ(main.window.height, GeometryFor(sizeMode).windowHeight);
        EXPECT_EQ(main.clientWidth, FrameSizeFor(sizeMode).width);
        EXPECT_EQ(main.clientHeight, FrameSizeFor(sizeMode).height);
        wine_.Stop();
    }
}

}  // namespace
}  // namespace e2e
