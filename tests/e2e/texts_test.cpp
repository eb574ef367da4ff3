// What the program's windows say, read from the windows themselves: every
// box's text and caption, the name dialog, a Japanese name typed in it and
// the table after it, the about box. CTest runs these on a Japanese system
// and again on a Western one (code page 1252), where a text passed through
// the system's ANSI code page would come out garbled. Also: the Yes/No boxes
// act only on Yes.
#include "tests/e2e/harness/board_facts.h"
#include "tests/e2e/harness/pailoom_test.h"

#include <cstdio>
#include <sstream>

namespace e2e {
namespace {

// The ids Windows gives the OK, Yes and No buttons of its message boxes. Tests compare them with
// the whole list from ButtonIds, so a box with an added or missing button fails too.
constexpr int IdOk = 1, IdYes = 6, IdNo = 7;

// Ids come in the order the box lists its controls, which is why a question must give Yes before
// No. Both spellings of the class name are matched because this comparison heeds case, while
// Windows class names do not.
std::vector<int> ButtonIds(const BoxTexts& box) {
    std::vector<int> ids;
    for (const BoxControl& control : box.controls)
        if (control.className == "Button" || control.className == "button") ids.push_back(control.id);
    return ids;
}

class TextsTest : public PailoomTest {
protected:
    /* Clicks the box's close button where the box says it is. */
    void ClickCloseButton(const BoxTexts& box) {
        // A fatal assertion returns from this helper only, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well. The button's place is read only past this
        // check.
        ASSERT_TRUE(box.closeButton) << "the box \"" << box.caption << "\" has no close button";
        // The box gives the button's place relative to Wine's desktop, but the click takes screen
        // coordinates, so the desktop's origin is added.
        Point desktop = DesktopOrigin();
        x_.Click(desktop.x + box.closeButton->x, desktop.y + box.closeButton->y);
    }

    // Reads hex numbers parted by blanks: "96 bc" gives the two bytes 0x96 and 0xbc. Reading ends
    // at the first word that is not hex, and a number above ff keeps just its low byte.
    static std::vector<std::uint8_t> Bytes(const char* hexBytes) {
        std::vector<std::uint8_t> out;
        std::istringstream in(hexBytes);
        unsigned value = 0;
        while (in >> std::hex >> value) out.push_back(static_cast<std::uint8_t>(value));
        return out;
    }

    // The name's bytes are copied as they are, with no conversion, so the row holds exactly the
    // code page 932 bytes the test wrote.
    static ScoreRow RowOf(std::uint32_t seconds, const std::vector<std::uint8_t>& name) {
        return ScoreRow::Of(seconds, std::string(name.begin(), name.end()));
    }
};

TEST_F(TextsTest, TheQuestionBoxesReadRightAndEscapeOrTheCloseButtonChangeNothing) {
    ASSERT_NO_FATAL_FAILURE(StartPailoom(ScoreFileImage::Quiet(ID_OPTION_EASY).Bytes()));
    Screen now = first_;
    // With a pair gone the board is no longer a full deal, so a new deal behind a declined
    // question would show as a difference from the cells kept in played.
    ASSERT_NO_FATAL_FAILURE(RemoveJoinablePair(now, EasyColumns));
    const Board played = now.board.cells;

    struct Way {
        const char* what;
        bool escape;
    };
    const Way ways[] = {{"Escape", true}, {"the close button", false}};
    struct Question {
        const char* item;
        const char* caption;
        const char* text;
    };
    const Question questions[] = {{"n", "新しいゲーム", "新しいゲーム?"}, {"q", "終了", "終了?"}};
    for (const Question& question : questions) {
        for (const Way& way : ways) {
            ASSERT_TRUE(driver_->Menu("f", question.item));
            BoxTexts box = ReadBox(question.caption);
            EXPECT_EQ(box.caption, question.caption);
            EXPECT_EQ(box.Message(), question.text);
            EXPECT_EQ(ButtonIds(box), (std::vector<int>{IdYes, IdNo}));
            if (way.escape)
                ASSERT_TRUE(x_.Key("Escape"));
            else
                ASSERT_NO_FATAL_FAILURE(ClickCloseButton(box));
            ASSERT_TRUE(driver_->WaitForBoxGone(question.caption, Patience)) << way.what << " left the box open";
            // A frame painted after the answer: the program lives on past it.
            ASSERT_NO_FATAL_FAILURE(ExpectGameGoesOn(driver_->Look(), played, way.what));
            EXPECT_TRUE(wine_.Running()) << way.what << " on " << question.caption << " ended the program";
        }
    }
    ASSERT_NO_FATAL_FAILURE(QuitByMenu());
}

TEST_F(TextsTest, TheAboutBoxAndTheTableReadRightWithJapaneseNames) {
    ScoreFileImage file = ScoreFileImage::Quiet(ID_OPTION_EASY);
    file.rows = {RowOf(100, Bytes("96 bc 91 4f")),                                           // 名前
                 RowOf(200, Bytes("94 76 98 48 96 b2")),                                     // 牌路夢
                 ScoreRow::Of(300, "ABCDEFGHIJ"),                                            // ten bytes, no NUL
                 RowOf(400, Bytes("b1 b2 b3 b4 b5")),                                        // half-width katakana
                 ScoreRow::Of(0x80000000u, "minus"),     RowOf(600, Bytes("87 55 87 40"))};  // Roman two, circled one
    ASSERT_NO_FATAL_FAILURE(StartPailoom(file.Bytes()));

    ASSERT_TRUE(driver_->Menu("h", "a"));
    BoxTexts about = ReadBox("about Pailoom");
    EXPECT_EQ(about.Message(), "Pailoom ver0.20");
    EXPECT_EQ(ButtonIds(about), std::vector<int>{IdOk});
    ASSERT_TRUE(x_.Key("Return"));
    ASSERT_TRUE(driver_->WaitForBoxGone("about Pailoom", Patience));

    // The table is picked by its place in the File menu, so the number of Down keys depends on the
    // order of the items there.
    ASSERT_TRUE(driver_->MenuKeys("f", {"Down", "Down", "Down", "Down", "Return"}));
    BoxTexts table = ReadBox("ハイスコア");
    // Times are right-aligned in four columns, hence two blanks before 100. The stored 0x80000000
    // is shown as a signed 32-bit number, -2147483648, which is wider than the column and is not
    // cut.
    EXPECT_EQ(table.Message(),
              " Easy 1:  100 : 名前\n Easy 2:  200 : 牌路夢\n Easy 3:  300 : ABCDEFGHIJ\n"
              " Normal 1:  400 : ｱｲｳｴｵ\n Normal 2: -2147483648 : minus\n Normal 3:  600 : Ⅱ①\n");
    EXPECT_EQ(ButtonIds(table), std::vector<int>{IdOk});
    ASSERT_TRUE(x_.Key("Return"));
    ASSERT_TRUE(driver_->WaitForBoxGone("ハイスコア", Patience));
    EXPECT_EQ(x_.FindByTitle(MainTitle).size(), 1u) << "the main window's title\n" << x_.DescribeWindows();
}

TEST_F(TextsTest, ARecordTakesAJapaneseNameEndingBeforeACharacterWithoutAForm) {
    ScoreFileImage file = ScoreFileImage::Quiet(ID_OPTION_EASY);
    // The stored Easy times are long so that the clear played below takes first place; this holds
    // as long as it ends in under 5000 seconds.
    file.rows[0] = ScoreRow::Of(5000, "first");
    file.rows[1] = ScoreRow::Of(6000, "second");
    file.rows[2] = ScoreRow::Of(7000, "third");
    ASSERT_NO_FATAL_FAILURE(StartPailoom(file.Bytes()));
    Screen now = first_;
    std::vector<Move> moves;
    ASSERT_NO_FATAL_FAILURE(DealUntilSolvable(now, false, 6, moves));
    ASSERT_NO_FATAL_FAILURE(PlayMoves(now, moves, false));
    ASSERT_TRUE(now.clock);
    // The clock on the last screen of the game is the time expected both in the table and in the
    // score file.
    const std::uint32_t seconds = static_cast<std::uint32_t>(*now.clock);

    BoxTexts dialog = ReadBox("High Score");
    EXPECT_EQ(dialog.TextsOf("Static"), std::vector<std::string>{"名前を入力してください"});
    EXPECT_EQ(dialog.TextsOf("Button"), (std::vector<std::string>{"OK", "ｷｬﾝｾﾙ"}));
    EXPECT_EQ(dialog.TextsOf("Edit"), std::vector<std::string>{""});

    // 한 has no code page 932 form: the name ends before it.
    const std::string typed = "いｱうえ한お";
    // Keeps the last reading of the dialog outside the lambda. It is empty when the dialog could
    // not be read, which ends the retries and fails the check after the loop.
    std::optional<BoxTexts> filled;
    auto editHolds = [&](const std::string& text) {
        return PollUntil(
            [&] {
                filled = ReadBoxTexts(wine_, E2ePaths::BoxTextsExe(), "High Score", Artifact("box-texts.txt"), nullptr);
                return filled && filled->TextsOf("Edit") == std::vector<std::string>{text};
            },
            Patience / 3, Millis(200));
    };
    // A key typed before Wine has read its new symbol comes out as another
    // character: then the edit is emptied and the text typed again, slower.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        // The pause grows with each attempt: 150, 300, then 450 ms.
        ASSERT_TRUE(TypeAnyText(xvfb_.Name(), typed, Millis(150 * attempt)));
        if (editHolds(typed) || !filled) break;
        // Home, then Shift+End, selects the whole line for Delete to remove.
        ASSERT_TRUE(x_.Key("Home"));
        ASSERT_TRUE(x_.Key("End", Modifier::Shift));
        ASSERT_TRUE(x_.Key("Delete"));
        // The edit must be seen empty before the next attempt, or the new text would be added to
        // what is left of the old.
        ASSERT_TRUE(editHolds("")) << "the edit could not be emptied";
    }
    ASSERT_TRUE(filled) << "the dialog went away";
    ASSERT_EQ(filled->TextsOf("Edit"), std::vector<std::string>{typed}) << "the typed text did not arrive whole";
    ASSERT_TRUE(x_.Key("Return"));

    BoxTexts table = ReadBox("ハイスコア");
    char first[64];
    std::snprintf(first, sizeof first, " Easy 1: %4u : いｱうえ\n", seconds);
    // The new record pushes 5000 and 6000 down one place and 7000 off the Easy table; the Normal
    // rows stay as the file had them.
    EXPECT_EQ(table.Message(), std::string(first) + " Easy 2: 5000 : first\n Easy 3: 6000 : second\n" +
                                   " Normal 1: 9999 : nobody\n Normal 2: 9999 : nobody\n Normal 3: 9999 : nobody\n");
    ASSERT_TRUE(x_.Key("Return"));
    ASSERT_TRUE(driver_->WaitForBoxGone("ハイスコア", Patience));

    ScoreFileImage expected = file;
    // The rows are copied from file, which stays unchanged, so the order of these assignments does
    // not matter.
    expected.rows[2] = file.rows[1];
    expected.rows[1] = file.rows[0];
    // Seven bytes: two for each hiragana, one for the half-width katakana. The last typed
    // character has a code page 932 form but is lost too, since it follows the one that has none.
    expected.rows[0] = RowOf(seconds, Bytes("82 a2 b1 82 a4 82 a6"));  // いｱうえ in code page 932
    auto bytes = ScoreFileBytes();
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, expected.Bytes()) << HexDump(*bytes);
}

TEST_F(TextsTest, TheGameOverAndClearBoxesReadRight) {
    ScoreFileImage file = ScoreFileImage::Quiet(ID_OPTION_EASY);
    file.rows[0] = file.rows[1] = file.rows[2] = ScoreRow::Of(0, "zero");  // no clear is a record
    ASSERT_NO_FATAL_FAILURE(StartPailoom(file.Bytes()));
    Screen now = first_;
    std::vector<Move> moves;
    ASSERT_NO_FATAL_FAILURE(DealUntilDeadEnd(now, 6, moves));
    ASSERT_NO_FATAL_FAILURE(PlayMoves(now, moves, false));
    // This box carries the main window's own title as its caption, so the title alone does not
    // tell the two apart.
    BoxTexts over = ReadBox(MainTitle);
    EXPECT_EQ(over.Message(), "ゲームオーバー");
    EXPECT_EQ(ButtonIds(over), std::vector<int>{IdOk});
    ASSERT_TRUE(x_.Key("Return"));
    ASSERT_TRUE(driver_->WaitForBoxGone(MainTitle, Patience));
    // After the game over box the program offers a way back, which has to be declined before the
    // menu can be used for a new game.
    ASSERT_NO_FATAL_FAILURE(DeclineTheWayBack());

    ASSERT_NO_FATAL_FAILURE(NewGameByMenu(now, 72));
    ASSERT_NO_FATAL_FAILURE(DealUntilSolvable(now, false, 6, moves));
    ASSERT_NO_FATAL_FAILURE(PlayMoves(now, moves, false));
    // No time is below the stored zeros, so the clear brings this box instead of the name dialog.
    BoxTexts clear = ReadBox("クリア");
    EXPECT_EQ(clear.Message(), "おめでとうございます!");
    EXPECT_EQ(ButtonIds(clear), std::vector<int>{IdOk});
    ASSERT_TRUE(x_.Key("Return"));
    ASSERT_TRUE(driver_->WaitForBoxGone("クリア", Patience));
    // The whole file must be unchanged after a lost game and a clear that is no record; a file
    // that cannot be read compares unequal and fails as well.
    EXPECT_EQ(ScoreFileBytes(), file.Bytes());
}

}  // namespace
}  // namespace e2e
