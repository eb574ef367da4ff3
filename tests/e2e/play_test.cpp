// Playing with the mouse: selection, removal of a pair, and the clock.
#include <chrono>

#include "tests/e2e/harness/board_facts.h"
#include "tests/e2e/harness/pailoom_test.h"

namespace e2e {
namespace {

class PlayTest : public PailoomTest {
protected:
    /* An Easy board in the mini window with sound off: small and quick. */
    void StartEasy() {
        ASSERT_NO_FATAL_FAILURE(StartPailoom(ScoreFileImage::Quiet(ID_OPTION_EASY).Bytes()));
        ASSERT_EQ(first_.board.tiles, 72);
    }
};

TEST_F(PlayTest, AClickHighlightsATileAndASecondClickTakesTheHighlightBack) {
    ASSERT_NO_FATAL_FAILURE(StartEasy());
    const Cell target{4, 3};
    const CellCode kind = first_.board.cells[CellIndex(target.column, target.row)];
    ASSERT_LT(kind, HighlightOffset);

    auto expected = first_.board.cells;
    expected[CellIndex(target.column, target.row)] = kind + HighlightOffset;
    driver_->ClickCell(target.column, target.row);
    bool met = false;
    Screen selected =
        driver_->WaitForScreen([&](const Screen& s) { return s.board.cells == expected; }, Patience, &met);
    ASSERT_TRUE(met) << BoardChanges(expected, selected.board.cells);
    EXPECT_EQ(selected.tilesLeft, 72);
    EXPECT_TRUE(FrameIsComposed(selected, "selected"));

    driver_->ClickCell(target.column, target.row);
    Screen released =
        driver_->WaitForScreen([&](const Screen& s) { return s.board.cells == first_.board.cells; }, Patience, &met);
    EXPECT_TRUE(met) << BoardChanges(first_.board.cells, released.board.cells);
}

TEST_F(PlayTest, AJoinablePairDisappearsAndTheCounterDrops) {
    ASSERT_NO_FATAL_FAILURE(StartEasy());
    auto pair = FindJoinablePair(first_.board.cells, EasyColumns);
    ASSERT_TRUE(pair) << "no joinable pair on\n" << BoardText(first_.board.cells, EasyColumns);
    auto expected = first_.board.cells;
    expected[CellIndex(pair->first.column, pair->first.row)] = EmptyCell;
    expected[CellIndex(pair->second.column, pair->second.row)] = EmptyCell;

    driver_->ClickCell(pair->first.column, pair->first.row);
    driver_->ClickCell(pair->second.column, pair->second.row);
    bool met = false;
    Screen after = driver_->WaitForScreen(
        [&](const Screen& s) { return s.board.cells == expected && s.tilesLeft == 70; }, Patience, &met);
    ASSERT_TRUE(met) << BoardChanges(expected, after.board.cells)
                     << "tiles left shown: " << after.tilesLeft.value_or(-1);
    EXPECT_TRUE(FrameIsComposed(after, "pair-removed"));
}

TEST_F(PlayTest, ASecondClickOnAnotherKindOnlyTakesTheSelectionBack) {
    ASSERT_NO_FATAL_FAILURE(StartEasy());
    Cell first{1, 1}, other{0, 0};
    for (int c = 1; c <= EasyColumns && other.column == 0; ++c)
        for (int r = 1; r <= PlayfieldRows; ++r)
            if (first_.board.cells[CellIndex(c, r)] != first_.board.cells[CellIndex(1, 1)]) {
                other = {c, r};
                break;
            }
    ASSERT_NE(other.column, 0);
    bool met = false;
    driver_->ClickCell(first.column, first.row);
    driver_->WaitForScreen([](const Screen& s) { return s.board.highlighted == 1; }, Patience, &met);
    ASSERT_TRUE(met) << "the first click selected nothing";
    driver_->ClickCell(other.column, other.row);
    Screen released =
        driver_->WaitForScreen([&](const Screen& s) { return s.board.cells == first_.board.cells; }, Patience, &met);
    ASSERT_TRUE(met) << BoardChanges(first_.board.cells, released.board.cells);
    // A later frame still shows nothing selected: the other tile was not.
    ASSERT_NO_FATAL_FAILURE(ExpectGameGoesOn(released, first_.board.cells, "the click on another kind"));
}

TEST_F(PlayTest, InTheLargeWindowAPointOnATilesEdgeSelectsTheCellToItsRight) {
    ASSERT_NO_FATAL_FAILURE(StartPailoom(ScoreFileImage::Quiet(ID_OPTION_EASY, ID_OPTION_LARGE).Bytes()));
    ASSERT_EQ(driver_->Main()->sizeMode, ID_OPTION_LARGE);
    // Two pixels into the right-hand band of tile (3, 2), level with its face.
    Point at = LargeGeometry.CellOrigin(3, 2);
    driver_->ClickClient({at.x + LargeGeometry.pitchWidth + 2, at.y + 10});
    Board expected = first_.board.cells;
    expected[CellIndex(4, 2)] += HighlightOffset;
    bool met = false;
    Screen selected = driver_->WaitForScreen([&](const Screen& s) { return s.board.highlighted > 0; }, Patience, &met);
    ASSERT_TRUE(met) << "nothing was selected";
    EXPECT_EQ(selected.board.cells, expected) << BoardChanges(expected, selected.board.cells);
    EXPECT_TRUE(FrameIsComposed(selected, "large-selected"));
}

TEST_F(PlayTest, ClicksOnTheEmptyBorderAndOutsideTheBoardSelectNothing) {
    // A full Normal field, so a click taken for the last column or row would select.
    ASSERT_NO_FATAL_FAILURE(StartPailoom(ScoreFileImage::Quiet(ID_OPTION_NORMAL).Bytes()));
    ASSERT_EQ(first_.board.tiles, 144);
    const SizeGeometry& g = MiniGeometry;
    const Point points[] = {
        {g.CellOrigin(19, 3).x + 2, g.CellOrigin(19, 3).y + 2},  // column 19: border
        {g.CellOrigin(18, 9).x + 2, g.CellOrigin(18, 9).y + 2},  // row 9: border
        {g.boardLeft - 1, g.boardTop + 30},                      // left of the board
        {g.clickRight + 1, g.boardTop + 30},                     // right of it
    };
    for (Point p : points) driver_->ClickClient(p);
    // One of the tiles, to see that the clicks before it were all handled.
    driver_->ClickCell(2, 2);
    Board expected = first_.board.cells;
    expected[CellIndex(2, 2)] += HighlightOffset;
    bool met = false;
    Screen after = driver_->WaitForScreen([&](const Screen& s) { return s.board.highlighted > 0; }, Patience, &met);
    ASSERT_TRUE(met);
    EXPECT_EQ(after.board.cells, expected) << BoardChanges(expected, after.board.cells);
}

TEST_F(PlayTest, TheClockCountsUpOneSecondAtATime) {
    // On a busy machine the first reading may come a few seconds after the
    // first paint; the clock can never be ahead of the time since the launch.
    const auto launched = std::chrono::steady_clock::now();
    ASSERT_NO_FATAL_FAILURE(StartEasy());
    const auto sinceLaunch =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - launched).count();
    int last = first_.clock.value_or(-1);
    ASSERT_GE(last, 0);
    EXPECT_LE(last, sinceLaunch + 1) << "the first board was shown with the clock already running long";
    std::vector<int> seen{last};
    while (last < 4) {
        bool met = false;
        Screen next =
            driver_->WaitForScreen([&](const Screen& s) { return s.clock && *s.clock != last; }, Patience, &met);
        ASSERT_TRUE(met) << "the clock stopped at " << last;
        seen.push_back(*next.clock);
        ASSERT_EQ(*next.clock, last + 1) << "the clock jumped";
        last = *next.clock;
    }
}

TEST_F(PlayTest, TheClockKeepsPaceWithTheWallClock) {
    ASSERT_NO_FATAL_FAILURE(StartEasy());
    // From one tick seen to the eighth after it, timed by the wall clock.
    // The bounds are wide: they catch a clock that counts twice a second or
    // every other second, not a late tick or a late look on a busy machine.
    constexpr int Ticks = 8;
    bool met = false;
    Screen start = driver_->WaitForScreen([&](const Screen& s) { return s.clock > first_.clock; }, Patience, &met);
    ASSERT_TRUE(met);
    const auto from = std::chrono::steady_clock::now();
    driver_->WaitForScreen([&](const Screen& s) { return s.clock >= *start.clock + Ticks; }, Patience, &met);
    ASSERT_TRUE(met) << "the clock stopped";
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
    EXPECT_GE(seconds, 5.0) << Ticks << " ticks came too fast";
    EXPECT_LE(seconds, 13.0) << Ticks << " ticks came too slowly";
}

}  // namespace
}  // namespace e2e
