// The game in progress kept in the player's folder: the program killed
// during play continues it at the next start, and a damaged or foreign
// saved game is ignored (a new deal). The window opens where the player
// left it, on a screen that is still there.
#include "session/resume.h"
#include "tests/e2e/harness/box_texts.h"
#include "tests/e2e/harness/pailoom_test.h"
#include "tests/e2e/harness/wine_metrics.h"

namespace e2e {
namespace {

// The key as Wine's user.reg spells its section.
constexpr const char* SettingsSection = "Software\\\\Pailoom";

class ResumeTest : public PailoomTest {
protected:
    /* Where the main window's top-left is, moved there first as a player's
       drag of its title bar does when `to` is told. */
    Point PlaceOfWindow(std::optional<Point> to = std::nullopt) {
        const std::optional<Point> at =
            PlaceWindow(wine_, E2ePaths::BoxTextsExe(), MainTitle, Artifact("place.txt"), to);
        EXPECT_TRUE(at) << "the main window's place not read";
        return at.value_or(Point{-1, -1});
    }
    /* Before a start (no wineserver running). */
    void Store(const std::string& name, const std::string& value) {
        const std::string registry = wine_.Prefix() + "/user.reg";
        auto bytes = ReadFileBytes(registry);
        ASSERT_TRUE(bytes) << registry;
        const std::string text =
            WithRegistryValue(std::string(bytes->begin(), bytes->end()), SettingsSection, name, value);
        ASSERT_TRUE(WriteFileBytes(registry, std::vector<std::uint8_t>(text.begin(), text.end())));
    }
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

TEST_F(ResumeTest, TheWindowOpensWhereItWasLeftOnAScreenThatIsThere) {
    ASSERT_NO_FATAL_FAILURE(StartPailoom(std::nullopt));
    const Point centred = PlaceOfWindow();
    // Halfway to the desktop's top-left: on the screen, and not the centre.
    const Point left{centred.x / 2, centred.y / 2};
    ASSERT_TRUE(left.x != centred.x || left.y != centred.y) << "centred at " << centred.x << "," << centred.y;
    const Point moved = PlaceOfWindow(left);
    ASSERT_EQ(moved.x, left.x);
    ASSERT_EQ(moved.y, left.y);
    ASSERT_NO_FATAL_FAILURE(QuitByMenu());

    ASSERT_NO_FATAL_FAILURE(StartPailoom(std::nullopt));
    const Point reopened = PlaceOfWindow();
    EXPECT_EQ(reopened.x, left.x) << "opened where it was left";
    EXPECT_EQ(reopened.y, left.y) << "opened where it was left";
    wine_.Stop();

    // A place kept on a screen that is gone: past the right and bottom, or
    // before the left with the caption above the top.
    for (const auto& [keptLeft, keptTop] :
         {std::pair{"dword:00007530", "dword:00004e20"}, std::pair{"dword:ffffec78", "dword:fffffff0"}}) {
        SCOPED_TRACE(std::string("kept at ") + keptLeft + " " + keptTop);
        ASSERT_NO_FATAL_FAILURE(Store("WindowLeft", keptLeft));
        ASSERT_NO_FATAL_FAILURE(Store("WindowTop", keptTop));
        ASSERT_NO_FATAL_FAILURE(StartPailoom(std::nullopt));
        const Point opened = PlaceOfWindow();
        EXPECT_EQ(opened.x, centred.x) << "centred as on a first start";
        EXPECT_EQ(opened.y, centred.y) << "centred as on a first start";
        wine_.Stop();
    }
}

}  // namespace
}  // namespace e2e
