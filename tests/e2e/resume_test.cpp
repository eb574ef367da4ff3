// The game in progress kept in the player's folder: the program killed
// during play continues it at the next start, and a damaged or foreign
// saved game is ignored (a new deal).
#include "session/resume.h"
#include "tests/e2e/harness/box_texts.h"
#include "tests/e2e/harness/pailoom_test.h"

namespace e2e {
namespace {

class ResumeTest : public PailoomTest {
protected:
    /* Starts the program on the saved game it left and waits for a board of
       `tiles` tiles with its clock. */
    Screen StartResumed(int tiles) {
        std::optional<MainWindow> main;
        const ::testing::AssertionResult started = LaunchUntil(
            E2ePaths::PailoomExe(),
            [&] {
                main = driver_->WaitForMainWindow(Millis(0));
                return main.has_value();
            },
            StartPatience);
        EXPECT_TRUE(started && main) << wine_.DesktopState() << "\n" << wine_.LogTail(20);
        bool met = false;
        const Screen shown = driver_->WaitForScreen(
            [tiles](const Screen& s) { return s.board.tiles == tiles && s.tilesLeft == tiles && s.clock; }, Patience,
            &met);
        EXPECT_TRUE(met) << "no board of " << tiles << " tiles: " << shown.board.tiles << " read";
        return shown;
    }
};

TEST_F(ResumeTest, AGameKilledDuringPlayComesBackAsItWasShown) {
    wine_.DealFrom(4242);
    ASSERT_NO_FATAL_FAILURE(StartPailoom(std::nullopt));
    Screen now = first_;
    ASSERT_NO_FATAL_FAILURE(RemoveJoinablePair(now, NormalColumns));
    ASSERT_NO_FATAL_FAILURE(RemoveJoinablePair(now, NormalColumns));
    // Some seconds on the clock, kept by a tick or by the removals.
    bool met = false;
    const Screen before = driver_->WaitForScreen(
        [&](const Screen& s) { return s.clock && *s.clock >= 2 && s.ShowsBoard(now.board.cells); }, Patience, &met);
    ASSERT_TRUE(met);
    ASSERT_TRUE(PollUntil([&] { return FileExists(SavedGamePath()); }, Patience)) << SavedGamePath();
    const Screen last = driver_->WaitForScreen([](const Screen& s) { return s.clock.has_value(); }, Patience);
    wine_.Stop();  // killed: no message reaches the program

    keepSavedGame_ = true;
    const Screen resumed = StartResumed(140);
    EXPECT_TRUE(resumed.ShowsBoard(before.board.cells)) << BoardText(resumed.board.cells);
    ASSERT_TRUE(resumed.clock && last.clock);
    // Kept at least every few seconds; the time the program was gone does not count.
    EXPECT_LE(*resumed.clock, *last.clock + 1);
    EXPECT_GE(*resumed.clock, *before.clock - KeepClockEverySeconds);
    EXPECT_TRUE(FrameIsComposed(resumed, "resumed"));
}

TEST_F(ResumeTest, ADamagedOrForeignSavedGameIsIgnored) {
    wine_.DealFrom(4242);
    ASSERT_NO_FATAL_FAILURE(StartPailoom(std::nullopt));
    const auto dealt = first_.board.cells;
    Screen now = first_;
    ASSERT_NO_FATAL_FAILURE(RemoveJoinablePair(now, NormalColumns));
    ASSERT_TRUE(PollUntil([&] { return FileExists(SavedGamePath()); }, Patience));
    wine_.Stop();
    const std::optional<std::vector<std::uint8_t>> good = ReadFileBytes(SavedGamePath());
    ASSERT_TRUE(good && good->size() > 40);
    std::vector<std::uint8_t> flipped = *good;
    flipped[40] ^= 0x01;
    const std::vector<std::uint8_t> cut(good->begin(), good->end() - 5);
    const std::vector<std::uint8_t> foreign(300, 0x5A);
    keepSavedGame_ = true;
    for (const auto& bytes : {flipped, cut, foreign, std::vector<std::uint8_t>{}}) {
        ASSERT_TRUE(WriteFileBytes(SavedGamePath(), bytes));
        ASSERT_NO_FATAL_FAILURE(StartPailoom(std::nullopt));
        EXPECT_EQ(first_.board.tiles, 144) << "a new deal for " << bytes.size() << " bytes";
        EXPECT_TRUE(first_.ShowsBoard(dealt)) << "the run's first seed dealt";
        wine_.Stop();
    }
}

TEST_F(ResumeTest, TheClockStandsWhileTheWindowIsMinimised) {
    ASSERT_NO_FATAL_FAILURE(StartPailoom(std::nullopt));
    bool met = false;
    const Screen before =
        driver_->WaitForScreen([](const Screen& s) { return s.clock && *s.clock >= 1; }, Patience, &met);
    ASSERT_TRUE(met);
    const auto minimisedAt = std::chrono::steady_clock::now();
    ASSERT_TRUE(MinimiseWindow(wine_, E2ePaths::BoxTextsExe(), MainTitle, Artifact("minimise.txt"), true));
    // Long enough that a clock counting on would show it.
    Pause(Millis(5000));
    ASSERT_TRUE(MinimiseWindow(wine_, E2ePaths::BoxTextsExe(), MainTitle, Artifact("restore.txt"), false));
    const auto away = std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now() - minimisedAt);
    const Screen after = driver_->WaitForScreen([](const Screen& s) { return s.clock.has_value(); }, Patience, &met);
    ASSERT_TRUE(met);
    // A second under way on either side may count; the minimised ones do not.
    EXPECT_LE(*after.clock, *before.clock + 2) << "minimised for " << away.count() << " ms";
}

}  // namespace
}  // namespace e2e
