// A storm of input: thousands of clicks and keys (Return, Escape, the File
// menu's New game and Hint, the Options menu's choices), sent faster than
// the program takes them, never Quit. Input queued before a box opens is
// dispatched by the box's own loop; the program must neither act on it
// under the box (a second box, a deal behind the question) nor leave a box
// under its window. Afterwards every box it shows is above the main
// window and answers, the counter matches the tiles drawn, and a New game
// question is still answered.
#include <random>

#include "tests/e2e/harness/pailoom_test.h"

namespace e2e {
namespace {

class StormTest : public PailoomTest {
protected:
    /* The program's boxes now, bottom first, and whether each lies above
       the main window: every titled window but the main one and the desktop
       it stands on. */
    struct Shown {
        std::vector<WindowInfo> boxes;
        bool allAbove = true;
    };
    Shown ShownBoxes() {
        Shown shown;
        const unsigned long main = driver_->Main()->window.id;
        bool mainSeen = false;
        for (const WindowInfo& w : x_.Windows()) {
            if (w.id == main) {
                mainSeen = true;
                continue;
            }
            if (w.title.empty() || (w.width >= ScreenWidth && w.height >= ScreenHeight)) continue;
            if (w.title.find("Wine") != std::string::npos) continue;
            shown.boxes.push_back(w);
            if (!mainSeen) shown.allAbove = false;
        }
        return shown;
    }

    std::string Describe(const Shown& shown) {
        std::string text;
        for (const WindowInfo& w : shown.boxes) text += " \"" + w.title + "\"";
        return text + "\n" + x_.DescribeWindows();
    }
};

// A command that reaches the window while its question is open (posted, as
// a menu posts it) is dropped: no second question opens inside the first,
// and the one open still answers.
TEST_F(StormTest, ACommandQueuedUnderAnOpenQuestionIsDropped) {
    ASSERT_NO_FATAL_FAILURE(StartPailoom(ScoreFileImage::Quiet(ID_OPTION_NORMAL).Bytes()));
    ASSERT_TRUE(driver_->Menu("f", "n"));
    ASSERT_TRUE(driver_->WaitForBox(questions_.newGameCaption, Patience)) << x_.DescribeWindows();
    for (int command : {ID_GAME_NEW, ID_OPTION_LARGE}) {
        std::string error;
        ASSERT_TRUE(PostCommand(wine_, E2ePaths::BoxTextsExe(), MainTitle, command, Artifact("posted.txt"), &error))
            << error;
    }
    // Posted messages come before input: once Return has closed the
    // question, both were taken. A second question would be open now.
    ASSERT_TRUE(x_.Key("Return"));
    bool met = false;
    const Screen dealt = driver_->WaitForScreen(
        [&](const Screen& s) { return s.board.tiles == 144 && s.tilesLeft == 144 && s.clock == 0; }, Patience, &met);
    ASSERT_TRUE(met) << "the question's Yes dealt no new board";
    EXPECT_EQ(x_.FindByTitle(questions_.newGameCaption).size(), 0u) << "a second question: " << x_.DescribeWindows();
    EXPECT_EQ(dealt.sizeMode, ID_OPTION_MINI) << "the size switch posted under the question was carried out";
    ASSERT_NO_FATAL_FAILURE(ExpectGameGoesOn(dealt, dealt.board.cells, "the posted commands"));
    EXPECT_EQ(x_.FindByTitle(questions_.newGameCaption).size(), 0u) << x_.DescribeWindows();
}

TEST_F(StormTest, AfterAStormOfInputNoBoxIsHiddenAndNewGameIsStillAnswered) {
    ASSERT_NO_FATAL_FAILURE(StartPailoom(ScoreFileImage::Quiet(ID_OPTION_NORMAL).Bytes()));
    MainWindow main = *driver_->Main();
    // Clicks land right of the File and Options menus' popups, left of the
    // caption's buttons: no click can reach Quit, a language or the close box.
    int clear = 0;
    for (const char* menu : {"f", "o"}) {
        std::size_t popups = 0;
        ASSERT_TRUE(x_.OpenMenu(main.window, menu, popups));
        const WindowInfo popup = x_.UntitledWindows().back();
        clear = std::max(clear, popup.x + popup.width - main.window.x + 8);
        ASSERT_TRUE(x_.Key("Escape"));
        ASSERT_TRUE(x_.Key("Escape"));
        ASSERT_TRUE(PollUntil([&] { return x_.UntitledWindows().size() <= popups; }, Patience));
    }
    const int right = MiniGeometry.windowWidth - 80;
    ASSERT_LT(clear, right) << "no room for clicks beside the menus";

    struct Keys {
        const char* key;
        Modifier modifier;
        const char* item;  // the menu's item letter after Alt+key, or none
    };
    const std::vector<Keys> keys = {
        {"Return", Modifier::Plain, nullptr},
        {"Escape", Modifier::Plain, nullptr},
        {"f", Modifier::Alt, "n"},
        {"f", Modifier::Alt, "h"},
        {"o", Modifier::Alt, "g"},
        {"o", Modifier::Alt, "e"},
        {"o", Modifier::Alt, "n"},
        {"o", Modifier::Alt, "o"},
        {"o", Modifier::Alt, "f"},
        {"o", Modifier::Alt, "m"},
        {"o", Modifier::Alt, "l"},
    };
    std::mt19937 random(29);
    std::size_t mostBoxes = 0;
    std::string hidden;
    constexpr int Inputs = 6000;
    for (int i = 0; i < Inputs; ++i) {
        if (i % 200 == 0) {
            // Where the window is now (a size switch moves it); a look at the boxes.
            if (auto found = driver_->WaitForMainWindow(Millis(0))) main = *found;
            const Shown shown = ShownBoxes();
            mostBoxes = std::max(mostBoxes, shown.boxes.size());
            if (!shown.allAbove && hidden.empty()) hidden = Describe(shown);
        }
        if (random() % 2 == 0) {
            const int x = main.window.x + clear + static_cast<int>(random() % (right - clear));
            const int y = main.client.y + static_cast<int>(random() % main.clientHeight);
            x_.ClickAtOnce(x, y);
        } else {
            const Keys& k = keys[random() % keys.size()];
            ASSERT_TRUE(x_.KeyAtOnce(k.key, k.modifier));
            if (k.item) ASSERT_TRUE(x_.KeyAtOnce(k.item));
        }
        // About the pace of the storm that once left a box under the window.
        Pause(Millis(2));
    }
    ASSERT_TRUE(wine_.Running()) << "the storm ended the program";

    // Every box still open is answered with Return (Yes to a New game, OK
    // otherwise), one at a time; none may lie under the window, and never
    // are two open at once. The queue is drained when, with no box open,
    // the clock ticks on: a timer's message comes only when no input waits.
    for (int answered = 0; answered < 100; ++answered) {
        Shown shown = ShownBoxes();
        if (shown.boxes.empty()) {
            std::optional<int> first;  // the clock on the first whole frame seen
            const bool ticked = PollUntil(
                [&] {
                    shown = ShownBoxes();
                    if (!shown.boxes.empty()) return true;
                    // Found anew: the storm may have left it at the other size.
                    if (!driver_->WaitForMainWindow(Millis(0))) return false;
                    const Screen s = driver_->Look();
                    if (!s.covered.empty() || !s.clock) return false;
                    if (!first) first = s.clock;
                    return *s.clock > *first;
                },
                Patience);
            if (shown.boxes.empty()) {
                ASSERT_TRUE(ticked) << "the clock stood still with no box open: " << x_.DescribeWindows();
                break;
            }
        }
        mostBoxes = std::max(mostBoxes, shown.boxes.size());
        if (!shown.allAbove && hidden.empty()) hidden = Describe(shown);
        ASSERT_TRUE(x_.Key("Return"));
        ASSERT_TRUE(PollUntil(
            [&] {
                const Shown now = ShownBoxes();
                return now.boxes.empty() || now.boxes.back().id != shown.boxes.back().id;
            },
            Patience))
            << "Return did not close the box" << Describe(shown);
    }
    EXPECT_TRUE(hidden.empty()) << "a box lay under the main window:" << hidden;
    EXPECT_LE(mostBoxes, 1u) << "two boxes open at once: input acted on inside a box";

    // The counter tells the tiles the board shows. A Return of the storm
    // with no box open was the board's Enter and showed the keyboard's
    // cursor; a press off the board hides it, so every cell reads.
    ASSERT_TRUE(driver_->WaitForMainWindow(Patience));
    driver_->ClickClient({5, 5});
    bool met = false;
    Screen now = driver_->WaitForScreen(
        [](const Screen& s) { return s.covered.empty() && s.tilesLeft.has_value() && s.clock.has_value(); }, Patience,
        &met);
    ASSERT_TRUE(met) << "no whole frame after the storm";
    EXPECT_EQ(*now.tilesLeft, now.board.tiles) << "the counter and the tiles drawn disagree";

    // And the program still asks before a New game and deals it.
    ASSERT_TRUE(driver_->Menu("f", "n"));
    EXPECT_EQ(ReadBox(questions_.newGameCaption).Message(), questions_.newGameText);
    ASSERT_TRUE(x_.Key("Return"));
    ASSERT_TRUE(driver_->WaitForBoxGone(questions_.newGameCaption, Patience));
    now = driver_->WaitForScreen(
        [](const Screen& s) {
            return (s.board.tiles == 72 || s.board.tiles == 144) && s.tilesLeft == s.board.tiles && s.clock == 0;
        },
        Patience, &met);
    ASSERT_TRUE(met) << "New game dealt no full board: " << now.board.tiles << " tiles";
}

}  // namespace
}  // namespace e2e
