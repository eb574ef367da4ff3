// The harness checked against its own test window, whose log tells what
// really arrived: window placement, client origin, clicks, keys, typing,
// boxes and dialogs, files in C:\windows, and a clean stop.
#include <signal.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "tests/e2e/harness/box_texts.h"
#include "tests/e2e/harness/screen_reader.h"
#include "tests/e2e/harness/wine_test.h"

namespace e2e {
namespace {

constexpr const char* FixtureTitle = "Fixture";
// Must match what the fixture program paints: LocateClient builds its search patch from the fill
// colour, and the click test compares screen pixels with both.
constexpr std::uint32_t FixtureClientColour = 0x105090;
constexpr std::uint32_t FixtureMarkColour = 0xFF0000;
constexpr Millis Patience(15000);

// Runs the fixture program under Wine and compares what it logs with what the screen shows.
// window_ and client_ hold usable values only after StartFixture has passed, and they are not
// updated if the window moves.
class FixtureTest : public WineTest {
protected:
    void SetUp() override {
        WineTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked before wine_ is used.
        if (HasFatalFailure()) return;
        // Lines left from an earlier run would satisfy LogHas at once, before this run has done
        // anything.
        RemoveFile(wine_.WindowsDirFile("fixture.log"));
        RemoveFile(wine_.WindowsDirFile("fixture.in"));
    }

    /* Starts the fixture and waits for its window and its first paint. */
    void StartFixture() {
        std::optional<WindowInfo> found;
        ASSERT_TRUE(LaunchUntil(
            E2ePaths::FixtureExe(),
            [&] {
                // A zero timeout because LaunchUntil does the waiting; this condition only looks.
                found = x_.WaitForTitle(FixtureTitle, Millis(0));
                return found.has_value();
            },
            Patience))
            << "no window titled " << FixtureTitle << "\n"
            << x_.DescribeWindows();
        window_ = *found;
        // The log line shows that the program has got as far as reporting its position; the pixel
        // search after it shows that it has painted.
        ASSERT_TRUE(PollUntil([&] { return LogHas("placement"); }, Patience));
        ASSERT_TRUE(LocateClient()) << "the client marker was not found in the window";
    }

    /* The fixture marks its client origin with a white pixel, a black one to
       its right, on its fill colour below both. */
    bool LocateClient() {
        // The patch is two by two: white and black on top, the fill colour twice below. The fill
        // row makes a chance match, such as in caption text, unlikely.
        PixelImage marker(2, 2, FixtureClientColour);
        marker.At(0, 0) = 0xFFFFFF;
        marker.At(1, 0) = 0x000000;
        return PollUntil(
            [&] {
                // Each try grabs a new screen, as the first paint may still be pending. The search
                // stays near the window's top left corner: 20 pixels across for the side frame, 80
                // down for the caption and menu bar.
                auto at = FindPatch(x_.Grab(), marker, window_.x, window_.y, window_.x + 20, window_.y + 80);
                if (at) client_ = *at;
                return at.has_value();
            },
            Patience);
    }

    // Reads the whole file afresh on each call, so polling sees new lines. A missing file gives an
    // empty list, and the carriage return of Windows line ends is removed so that lines compare
    // exactly.
    std::vector<std::string> LogLines() {
        std::vector<std::string> lines;
        std::ifstream in(wine_.WindowsDirFile("fixture.log"), std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }

    // Matches a whole line or its leading words. "placement" finds "placement 10 20 ...", but
    // "click 29 12" does not match "click 29 120", because a space must follow.
    bool LogHas(const std::string& line) {
        for (auto& l : LogLines())
            if (l == line || l.rfind(line + " ", 0) == 0) return true;
        return false;
    }

    std::string LogText() {
        std::string text;
        for (auto& l : LogLines()) text += "  " + l + "\n";
        return text;
    }

    /* Alt+F, then the item's access letter once the menu has opened. */
    void ChooseFileItem(const std::string& letter) {
        // OpenMenu reports the popup count here, but this helper has no use for it. A failed
        // ASSERT leaves only the helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
        std::size_t before = 0;
        ASSERT_TRUE(x_.OpenMenu(window_, "f", before)) << "the File menu did not open\n" << x_.DescribeWindows();
        ASSERT_TRUE(x_.Key(letter));
    }

    WindowInfo window_;
    Point client_{};
};

// Brings three views of one window together: the X window list, the marker found in the pixels,
// and the numbers the program logged itself. The other tests rely on them agreeing whenever they
// click at client_ plus an offset.
TEST_F(FixtureTest, WindowIsCentredAndTheClientOriginFoundMatchesTheProgramsOwn) {
    ASSERT_NO_FATAL_FAILURE(StartFixture());
    // The desktop is the whole test screen, so root and desktop positions agree.
    auto desktop = x_.FindByTitle(DesktopTitle);
    ASSERT_EQ(desktop.size(), 1u) << x_.DescribeWindows();
    EXPECT_EQ((std::vector<int>{desktop[0].x, desktop[0].y, desktop[0].width, desktop[0].height}),
              (std::vector<int>{0, 0, ScreenWidth, ScreenHeight}));
    PixelImage screen = x_.Grab();
    EXPECT_EQ(screen.width, ScreenWidth);
    EXPECT_EQ(screen.height, ScreenHeight);
    // Centred with integer division: on a desktop 1024 wide, the left edge would be (1024 - 490) /
    // 2 = 267.
    EXPECT_EQ(window_.x, (DesktopWidth - 490) / 2);
    EXPECT_EQ(window_.y, (DesktopHeight - 235) / 2);
    EXPECT_EQ(window_.width, 490);
    EXPECT_EQ(window_.height, 235);

    int outerX, outerY, outerW, outerH, originX, originY, clientW, clientH;
    std::string placement;
    // If the log has several placement lines, the last one counts.
    for (auto& l : LogLines())
        if (l.rfind("placement ", 0) == 0) placement = l;
    // Skips the ten characters of "placement ", leaving eight numbers: the outer rectangle, the
    // client origin and the client size.
    std::istringstream fields(placement.substr(10));
    ASSERT_TRUE(fields >> outerX >> outerY >> outerW >> outerH >> originX >> originY >> clientW >> clientH)
        << placement;
    // The program counts from the desktop's corner and the grab from the root's, so the desktop's
    // position is added.
    EXPECT_EQ(client_.x, desktop[0].x + originX);
    EXPECT_EQ(client_.y, desktop[0].y + originY);
    // The frame is as wide at the sides as at the bottom: the client size
    // follows from the origin.
    EXPECT_EQ(window_.width - 2 * (client_.x - window_.x), clientW);
    // The same frame width is taken off the bottom edge, then the client's top: what lies between
    // is the client height.
    EXPECT_EQ(window_.y + window_.height - (client_.x - window_.x) - client_.y, clientH);
}

TEST_F(FixtureTest, ClicksArriveAtTheirClientCoordinates) {
    ASSERT_NO_FATAL_FAILURE(StartFixture());
    const Point targets[] = {{0, 0}, {29, 12}, {300, 150}, {481, 188}};
    // Each click is awaited in the log before the next is sent, so a lost or shifted click is
    // reported with its own coordinates.
    for (Point p : targets) {
        x_.Click(client_.x + p.x, client_.y + p.y);
        std::string expected = "click " + std::to_string(p.x) + " " + std::to_string(p.y);
        EXPECT_TRUE(PollUntil([&] { return LogHas(expected); }, Patience)) << expected << " not in\n" << LogText();
    }
    // The mark it paints around the last click is on the screen there.
    EXPECT_TRUE(
        PollUntil([&] { return x_.Grab().At(client_.x + 300, client_.y + 150) == FixtureMarkColour; }, Patience));
    // This point was not clicked, so it must still have the fill colour; a window painted red all
    // over would pass the check above.
    EXPECT_EQ(x_.Grab().At(client_.x + 200, client_.y + 100), FixtureClientColour);
}

// Return must choose yes and Escape no. The log keeps growing, but the two answers differ in text,
// so each line can only come from its own box.
TEST_F(FixtureTest, MenuKeysOpenTheBoxAndReturnAnswersItsDefaultButton) {
    ASSERT_NO_FATAL_FAILURE(StartFixture());
    ASSERT_NO_FATAL_FAILURE(ChooseFileItem("a"));
    auto box = x_.WaitForTitle("確認", Patience);
    ASSERT_TRUE(box) << x_.DescribeWindows();
    // A width below the main window's shows that the title belongs to a separate box.
    EXPECT_LT(box->width, window_.width);
    ASSERT_TRUE(x_.Key("Return"));
    EXPECT_TRUE(x_.WaitUntilGone("確認", Patience));
    EXPECT_TRUE(PollUntil([&] { return LogHas("answer yes"); }, Patience)) << LogText();

    ASSERT_NO_FATAL_FAILURE(ChooseFileItem("a"));
    ASSERT_TRUE(x_.WaitForTitle("確認", Patience));
    ASSERT_TRUE(x_.Key("Escape"));
    EXPECT_TRUE(PollUntil([&] { return LogHas("answer no"); }, Patience)) << LogText();
}

TEST_F(FixtureTest, TypedTextReachesTheDialogsEditControl) {
    ASSERT_NO_FATAL_FAILURE(StartFixture());
    ASSERT_NO_FATAL_FAILURE(ChooseFileItem("n"));
    ASSERT_TRUE(x_.WaitForTitle("Fixture Name", Patience)) << x_.DescribeWindows();
    // Mixes characters that need Shift (A, _, ?, Z, !) with ones that do not. It has 12
    // characters, so the ten-byte buffer, with one byte for the terminator, holds the first nine:
    // "Ab9 -_?Zq".
    const std::string typed = "Ab9 -_?Zq!xy";
    ASSERT_TRUE(x_.Type(typed));
    ASSERT_TRUE(x_.Key("Return"));
    EXPECT_TRUE(x_.WaitUntilGone("Fixture Name", Patience));
    // The second text is the same fetched into a 10-byte buffer.
    EXPECT_TRUE(PollUntil([&] { return LogHas("name ok " + typed + "|" + typed.substr(0, 9)); }, Patience))
        << LogText();

    EXPECT_FALSE(x_.Type("名前")) << "only ASCII can be typed";
}

// The box reader against the fixture's own box: what it reports is what the
// box holds, and a click where it says the close button is closes the box.
TEST_F(FixtureTest, TheBoxReaderGivesTheBoxsTextsAndItsCloseButton) {
    ASSERT_NO_FATAL_FAILURE(StartFixture());
    ASSERT_NO_FATAL_FAILURE(ChooseFileItem("a"));
    ASSERT_TRUE(x_.WaitForTitle("確認", Patience)) << x_.DescribeWindows();
    std::string error;
    std::optional<BoxTexts> box;
    // The result of the poll is not used: the assertion on `box` decides and shows the error of
    // the last try.
    PollUntil(
        [&] {
            box = ReadBoxTexts(wine_, E2ePaths::BoxTextsExe(), "確認", Artifact("box-texts.txt"), &error);
            return box.has_value();
        },
        Patience, Millis(200));
    ASSERT_TRUE(box) << error;
    EXPECT_EQ(box->caption, "確認");
    EXPECT_EQ(box->Message(), "質問?");
    std::vector<int> buttons;
    for (const BoxControl& control : box->controls)
        if (control.className == "Button" || control.className == "button") buttons.push_back(control.id);
    // 6 and 7 are the Windows ids of Yes and No, in the order in which the reader lists the
    // controls.
    EXPECT_EQ(buttons, (std::vector<int>{6, 7}));
    ASSERT_TRUE(box->closeButton);
    // The reader gives the close button relative to the Wine desktop, while Click wants root
    // coordinates, so the desktop's position is added.
    auto desktop = x_.FindByTitle("pailoom - Wine desktop");
    ASSERT_EQ(desktop.size(), 1u);
    x_.Click(desktop[0].x + box->closeButton->x, desktop[0].y + box->closeButton->y);
    EXPECT_TRUE(x_.WaitUntilGone("確認", Patience));
    EXPECT_TRUE(PollUntil([&] { return LogHas("answer no"); }, Patience)) << LogText();

    // The box is closed now, so the reader must report nothing, even though it is given the same
    // output file as the successful read.
    EXPECT_FALSE(ReadBoxTexts(wine_, E2ePaths::BoxTextsExe(), "確認", Artifact("box-texts.txt"), &error));
}

// Text beyond ASCII arrives as typed, checked against what the fixture got.
TEST_F(FixtureTest, TextBeyondAsciiIsTypedWhole) {
    ASSERT_NO_FATAL_FAILURE(StartFixture());
    ASSERT_NO_FATAL_FAILURE(ChooseFileItem("n"));
    ASSERT_TRUE(x_.WaitForTitle("Fixture Name", Patience)) << x_.DescribeWindows();
    ASSERT_TRUE(TypeAnyText(xvfb_.Name(), "名前aｱ"));
    ASSERT_TRUE(x_.Key("Return"));
    EXPECT_TRUE(x_.WaitUntilGone("Fixture Name", Patience));
    // The fixture logs code page 932 bytes.
    const std::string typed =
        "\x96\xbc\x91\x4f"
        "a\xb1";
    // Two kanji of two bytes each plus two single bytes make six, which fits the nine usable bytes
    // of the short buffer, so both halves of the line are equal. The expected literal is split
    // before "a" because the hex escape would otherwise take that letter as another digit.
    EXPECT_TRUE(PollUntil([&] { return LogHas("name ok " + typed + "|" + typed); }, Patience)) << LogText();
    EXPECT_FALSE(TypeAnyText(xvfb_.Name(), "\xff\xfe")) << "not UTF-8";
}

TEST_F(FixtureTest, AFilePutInTheWindowsDirectoryIsSeenAndQuitEndsTheDesktop) {
    // Has to be written after SetUp, which removes this file, and before the program starts.
    ASSERT_TRUE(WriteFileBytes(wine_.WindowsDirFile("fixture.in"), {'h', 'e', 'l', 'l', 'o'}));
    ASSERT_NO_FATAL_FAILURE(StartFixture());
    // Checked without polling: once StartFixture returns, the line must already be in the log.
    EXPECT_TRUE(LogHas("input hello")) << LogText();
    ASSERT_NO_FATAL_FAILURE(ChooseFileItem("q"));
    EXPECT_TRUE(wine_.WaitExit(Patience)) << "the desktop stayed after the program quit";
    // The program has ended by now, so its log is complete and one look is enough.
    EXPECT_TRUE(LogHas("exit")) << LogText();
}

TEST_F(FixtureTest, StopEndsTheProgramAndAFreshStartFollows) {
    ASSERT_NO_FATAL_FAILURE(StartFixture());
    wine_.Stop();
    EXPECT_TRUE(x_.WaitUntilGone(FixtureTitle, Patience));
    EXPECT_FALSE(LogHas("exit")) << "a stop is not a quit";
    // Otherwise the old run's placement line would end StartFixture's wait before the new program
    // has logged anything.
    RemoveFile(wine_.WindowsDirFile("fixture.log"));
    ASSERT_NO_FATAL_FAILURE(StartFixture());
    EXPECT_EQ(x_.FindByTitle(FixtureTitle).size(), 1u);
}

TEST(ChildProcessTest, StopEndsAProcessByItsIdAndAFailedStartIsReported) {
    ChildProcess sleeper;
    ASSERT_TRUE(sleeper.Start({"sleep", "30"}, CurrentEnvironmentWith({}), "", ""));
    // Kept before Stop so that the same process can be looked up afterwards.
    pid_t pid = sleeper.Pid();
    EXPECT_TRUE(sleeper.Running());
    sleeper.Stop();
    EXPECT_FALSE(sleeper.Started());
    // Signal 0 sends nothing and only tests whether the pid exists. A dead child that was not yet
    // waited for still counts as existing, so this also shows that Stop collected it.
    EXPECT_NE(kill(pid, 0), 0) << "the process is still there";

    ChildProcess missing;
    EXPECT_FALSE(missing.Start({"/nonexistent/program"}, CurrentEnvironmentWith({}), "", ""));
    // RunToEnd passes on the child's own exit status, which SavePng relies on to tell whether
    // convert succeeded.
    EXPECT_EQ(RunToEnd({"sh", "-c", "exit 3"}, CurrentEnvironmentWith({}), "", Millis(10000)), 3);
}

}  // namespace
}  // namespace e2e
