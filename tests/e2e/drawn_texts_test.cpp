// What the texts look like on the screen, not only what the windows say:
// the same prefix run in C.UTF-8 (a Western system) must draw the caption
// and menu bar, the about box, the table and the question's text exactly as
// it does in ja_JP.UTF-8, so no text falls to a face that lacks its
// letters. The about box and the table hold Latin letters (their OK button,
// "Easy 1:" and the rest), so they would differ if those became boxes.
#include "tests/e2e/harness/pailoom_test.h"

#include <set>

namespace e2e {
namespace {

/* How many different columns of dark pixels an image of text holds. A line
   of real glyphs has dozens; a line of empty boxes (a face without those
   letters) only their two sides and their top-and-bottom columns, and
   whatever few characters around them are drawn right. */
std::size_t InkColumnShapes(const PixelImage& text) {
    std::set<std::vector<bool>> shapes;
    for (int x = 0; x < text.width; ++x) {
        std::vector<bool> column(static_cast<std::size_t>(text.height));
        bool any = false;
        for (int y = 0; y < text.height; ++y) {
            std::uint32_t p = text.At(x, y);
            bool dark = ((p >> 16) & 0xFF) < 0x80 && ((p >> 8) & 0xFF) < 0x80 && (p & 0xFF) < 0x80;
            column[static_cast<std::size_t>(y)] = dark;
            any = any || dark;
        }
        if (any) shapes.insert(column);
    }
    return shapes.size();
}

/* The question's text: below the caption, above the buttons, left of the
   narrower box's right edge. */
PixelImage QuestionText(const PixelImage& box, int width) {
    const int captionEnd = 26, buttonsStart = box.height - 45;
    return Crop(box, 0, captionEnd, width, buttonsStart - captionEnd);
}

struct Drawn {
    PixelImage windowTop;  // caption and menu bar
    PixelImage about, table, question;
};

class DrawnTextsTest : public PailoomTest {
protected:
    /* The box's pixels once two grabs 100 ms apart agree (it is drawn). */
    PixelImage SettledBox(const std::string& caption) {
        auto box = driver_->WaitForBox(caption, Patience);
        EXPECT_TRUE(box) << "no box " << caption << "\n" << x_.DescribeWindows();
        if (!box) return PixelImage();
        PixelImage last;
        PollUntil(
            [&] {
                PixelImage now = Crop(x_.Grab(), box->x, box->y, box->width, box->height);
                bool same = now.width == last.width && now.pixels == last.pixels;
                last = now;
                return same;
            },
            Patience, Millis(100));
        return last;
    }

    void Close(const std::string& caption, const char* key) {
        ASSERT_TRUE(x_.Key(key));
        ASSERT_TRUE(driver_->WaitForBoxGone(caption, Patience));
    }

    /* Runs the program in `locale`, in the prefix <prefixesRoot>/<this
       program's prefix name>, and keeps what it draws. */
    void DrawIn(const std::string& locale, Drawn& drawn, const std::string& prefixesRoot = E2ePaths::PrefixesRoot()) {
        wine_.Stop();
        WineSettings settings{prefixesRoot, E2ePaths::PrefixName(), xvfb_.Name(), artifactDir_, locale};
        ASSERT_TRUE(wine_.Prepare(settings)) << wine_.Error();
        ScoreFileImage file = ScoreFileImage::Quiet(ID_OPTION_EASY);
        file.rows[0] = ScoreRow::Of(12, "\x8e\x52\x93\x63");  // 山田 in code page 932
        file.rows[3] = ScoreRow::Of(345, "Ann");
        ASSERT_NO_FATAL_FAILURE(StartPailoom(file.Bytes()));
        const MainWindow& main = *driver_->Main();
        drawn.windowTop =
            Crop(x_.Grab(), main.window.x, main.window.y, main.window.width, main.client.y - main.window.y);

        ASSERT_TRUE(driver_->Menu("h", "a"));
        drawn.about = SettledBox("about Pailoom");
        ASSERT_NO_FATAL_FAILURE(Close("about Pailoom", "Return"));
        ASSERT_TRUE(driver_->MenuKeys("f", {"Down", "Down", "Down", "Down", "Return"}));
        drawn.table = SettledBox("ハイスコア");
        ASSERT_NO_FATAL_FAILURE(Close("ハイスコア", "Return"));
        ASSERT_TRUE(driver_->Menu("f", "n"));
        drawn.question = SettledBox("新しいゲーム");
        ASSERT_NO_FATAL_FAILURE(Close("新しいゲーム", "Escape"));
        wine_.Stop();
    }

    /* The two images agree outside the caption's buttons at the right end
       of its first `captionRows` rows: those are drawn from a symbol face,
       which Wine stands in for by another one in each locale. */
    ::testing::AssertionResult SameDrawing(const PixelImage& japanese, const PixelImage& western,
                                           const std::string& what, int captionRows = 0, int buttonsWidth = 0) {
        const std::vector<Rect> buttons = {{japanese.width - buttonsWidth, 0, buttonsWidth, captionRows}};
        if (japanese.width == western.width && japanese.height == western.height &&
            Compare(japanese, western, buttons).count == 0)
            return ::testing::AssertionSuccess();
        SavePng(japanese, Artifact(what + "-ja.png"));
        SavePng(western, Artifact(what + "-c.png"));
        auto failure = ::testing::AssertionFailure()
                       << what << " is drawn differently in C.UTF-8: " << western.width << "x" << western.height
                       << " against " << japanese.width << "x" << japanese.height;
        if (japanese.width == western.width && japanese.height == western.height)
            failure << ", " << Compare(japanese, western, buttons).Describe();
        return failure << "; images in " << artifactDir_;
    }
};

TEST_F(DrawnTextsTest, AWesternLocaleDrawsEveryJapaneseAndLatinTextAsTheJapaneseOneDoes) {
    Drawn japanese, western;
    ASSERT_NO_FATAL_FAILURE(DrawIn("ja_JP.UTF-8", japanese));
    ASSERT_NO_FATAL_FAILURE(DrawIn("C.UTF-8", western));
    // Wine's caption is 18 pixels and starts below a 4-pixel frame; a
    // caption button is 18 pixels wide.
    const int captionRows = 4 + 18;
    EXPECT_TRUE(SameDrawing(japanese.windowTop, western.windowTop, "caption-and-menu-bar", captionRows, 4 + 3 * 18));
    EXPECT_TRUE(SameDrawing(japanese.about, western.about, "about-box", captionRows, 4 + 18));
    EXPECT_TRUE(SameDrawing(japanese.table, western.table, "table-box", captionRows, 4 + 18));
    // The question's buttons read はい(Y) and いいえ(N) in both, but each
    // system sizes the box and its buttons for its own words, so only the
    // text above them is compared: everything left of the narrower box's
    // right edge, below the caption, above the buttons.
    const PixelImage& ja = japanese.question;
    const PixelImage& c = western.question;
    ASSERT_EQ(ja.height, c.height);
    const int width = std::min(ja.width, c.width) - 30;
    ASSERT_GT(width, 0);
    EXPECT_TRUE(SameDrawing(QuestionText(ja, width), QuestionText(c, width), "question-text"));
    SavePng(ja, Artifact("question-ja.png"));
    SavePng(c, Artifact("question-c.png"));
}

// A Linux player's own prefix is made in their locale, where Wine gives the
// boxes a face without Japanese. With the pins of the prefix script (and of
// the readmes) the question "新しいゲーム?" is drawn in glyphs, not boxes.
// (Other faces' sizes differ in such a prefix, so this is no pixel match.)
TEST_F(DrawnTextsTest, APrefixMadeInAWesternLocaleDrawsJapaneseInGlyphs) {
    const std::string westernRoot = E2ePaths::PrefixesRoot() + "/made-in-c";
    ASSERT_TRUE(MakeDirs(westernRoot));
    Environment env = CurrentEnvironmentWith({{"PAILOOM_PREFIX_LOCALE", "C.UTF-8"}, {"WINEDEBUG", "-all"}});
    ASSERT_EQ(RunToEnd({PAILOOM_PREFIX_SCRIPT, westernRoot + "/" + E2ePaths::PrefixName()}, env, Artifact("prefix.log"),
                       Millis(300000)),
              0)
        << "making a prefix in C.UTF-8 failed; see " << Artifact("prefix.log");
    Drawn western;
    ASSERT_NO_FATAL_FAILURE(DrawIn("C.UTF-8", western, westernRoot));
    SavePng(western.question, Artifact("question-c.png"));
    ASSERT_GT(western.question.height, 45 + 26);
    EXPECT_GE(InkColumnShapes(QuestionText(western.question, western.question.width - 30)), 20u)
        << "the question is drawn in empty boxes; see " << Artifact("question-c.png");
}

}  // namespace
}  // namespace e2e
