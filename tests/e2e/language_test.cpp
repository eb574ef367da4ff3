// The program's language: which one a start picks (the kept choice, else the
// system's UI language, which Wine takes from the locale), every text read
// from the windows in English, the English frame against the one composed
// from the English sheets, and a switch from the Options menu that relabels
// everything at once, leaves the game as it was and is kept for the next start.
#include "tests/e2e/harness/board_facts.h"
#include "tests/e2e/harness/pailoom_test.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

namespace e2e {
namespace {

// The standard Windows button ids IDOK, IDYES and IDNO, which ButtonIds returns for the boxes read
// below.
constexpr int IdOk = 1, IdYes = 6, IdNo = 7;
// This locale names no language, so a start with nothing kept is expected to be English here and
// Japanese under the next one.
constexpr const char* Western = "C.UTF-8";
constexpr const char* JapaneseLocale = "ja_JP.UTF-8";
// The program lists its blocks Japanese first, then by LANGID: English second.
constexpr int ID_OPTION_LANGUAGE_JAPANESE = ID_OPTION_LANGUAGE_FIRST;
constexpr int ID_OPTION_LANGUAGE_ENGLISH = ID_OPTION_LANGUAGE_FIRST + 1;

// The options menu opens on its first item; the language items come after
// eight others, and no access key leads to them.
const std::vector<std::string> ToJapanese = {"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Return"};
// One Down more than ToJapanese: the menu opens on item 1, so eight Downs stop on item 9 (日本語) and
// nine on item 10 (English). An item added above them in the Options menu shifts both lists.
const std::vector<std::string> ToEnglish = {"Down", "Down", "Down", "Down", "Down",
                                            "Down", "Down", "Down", "Down", "Return"};
// The group ExpectMenu checks for marks. Both ids have to be in it, or a second mark left on the
// old language would go unseen.
const std::vector<int> LanguageItems{ID_OPTION_LANGUAGE_JAPANESE, ID_OPTION_LANGUAGE_ENGLISH};

// The popups are compared in the order of the menu bar. The items are keyed by command id, so a
// missing, extra or reworded item fails the comparison, but a changed order within a popup does
// not.
struct MenuWords {
    std::vector<std::string> popups;
    std::map<int, std::string> items;
};

// Items without an & have no access letter, so the tests reach them by counting Downs. The two
// language names are the same in both tables: each language is listed under its own name.
const MenuWords EnglishMenu{{"&File", "&Options", "&Help"},
                            {{ID_GAME_NEW, "&New game"},
                             {ID_GAME_UNDO, "&Undo"},
                             {ID_GAME_HINT, "&Hint"},
                             {ID_GAME_SOLVE, "Can it be cleared?"},
                             {ID_GAME_HIGHSCORE, "High scores"},
                             {ID_GAME_QUIT, "&Quit"},
                             {ID_OPTION_GRAVITY, "&Gravity mode"},
                             {ID_OPTION_SOLVABLE_ONLY, "Only clearable deals"},
                             {ID_OPTION_EASY, "&Easy"},
                             {ID_OPTION_NORMAL, "&Normal"},
                             {ID_OPTION_SOUND_ON, "Sound &on"},
                             {ID_OPTION_SOUND_OFF, "Sound o&ff"},
                             {ID_OPTION_MINI, "&Mini"},
                             {ID_OPTION_LARGE, "&Large"},
                             {ID_OPTION_LANGUAGE_JAPANESE, "日本語"},
                             {ID_OPTION_LANGUAGE_ENGLISH, "English"},
                             {ID_HELP_VERSION, "&About Pailoom..."},
                             {ID_GAME_DEAL_NUMBER, "&Deal number..."},
                             {ID_GAME_DEAL_OF_THE_DAY, "Deal of the da&y"},
                             {ID_HELP_STATISTICS, "&Statistics..."}}};

// The access letters match the English table item by item (F, O and H on the bar, then N for a new
// game, L for the large size and so on). The tests rely on this: the same Menu("f", "n") or
// Menu("o", "l") works whichever language is showing.
const MenuWords JapaneseMenu{{"ﾌｧｲﾙ(&F)", "ｵﾌﾟｼｮﾝ(&O)", "ﾍﾙﾌﾟ(&H)"},
                             {{ID_GAME_NEW, "新しいｹﾞｰﾑ(&N)"},
                              {ID_GAME_UNDO, "一手戻す(&U)"},
                              {ID_GAME_HINT, "ﾋﾝﾄ(&H)"},
                              {ID_GAME_SOLVE, "解けるか調べる"},
                              {ID_GAME_HIGHSCORE, "ﾊｲｽｺｱ"},
                              {ID_GAME_QUIT, "終了(&Q)"},
                              {ID_OPTION_GRAVITY, "ｸﾞﾗﾋﾞﾃｨﾓｰﾄﾞ(&G)"},
                              {ID_OPTION_SOLVABLE_ONLY, "解ける盤面だけ配る"},
                              {ID_OPTION_EASY, "簡単ﾓｰﾄﾞ(&E)"},
                              {ID_OPTION_NORMAL, "通常ﾓｰﾄﾞ(&N)"},
                              {ID_OPTION_SOUND_ON, "ｻｳﾝﾄﾞｵﾝ(&O)"},
                              {ID_OPTION_SOUND_OFF, "ｻｳﾝﾄﾞｵﾌ(&F)"},
                              {ID_OPTION_MINI, "みにﾓｰﾄﾞ(&M)"},
                              {ID_OPTION_LARGE, "みにじゃないﾓｰﾄﾞ(&L)"},
                              {ID_OPTION_LANGUAGE_JAPANESE, "日本語"},
                              {ID_OPTION_LANGUAGE_ENGLISH, "English"},
                              {ID_HELP_VERSION, "ﾊﾞｰｼﾞｮﾝ(&A) ..."},
                              {ID_GAME_DEAL_NUMBER, "番号で配る(&D)..."},
                              {ID_GAME_DEAL_OF_THE_DAY, "今日の盤面(&Y)"},
                              {ID_HELP_STATISTICS, "統計(&S)..."}}};

// The ids of a box's buttons in the order the box lists its controls, so the comparisons below
// check the order too. The class name is accepted in both spellings, since the comparison is case
// sensitive.
std::vector<int> ButtonIds(const BoxTexts& box) {
    std::vector<int> ids;
    for (const BoxControl& control : box.controls)
        if (control.className == "Button" || control.className == "button") ids.push_back(control.id);
    return ids;
}

// Runs the program under a chosen locale and kept language, and compares its menus, boxes and
// frames with the words and sheets of the expected language. The sheets_ of the base class serve
// for Japanese, englishSheets_ for English.
class LanguageTest : public PailoomTest {
protected:
    // A failed ASSERT in the base SetUp returns only from that function, so its failure has to be
    // looked for here before artifactDir_ and sheets_ are used.
    void SetUp() override {
        PailoomTest::SetUp();
        if (HasFatalFailure()) return;
        // The English sheets: the tiles of res/, the panels with English labels.
        const std::string dir = artifactDir_ + "/english-sheets";
        namespace fs = std::filesystem;
        ASSERT_TRUE(MakeDirs(dir));
        // LoadSheets finds sheets by fixed names, so each English panel is copied under the plain
        // name: mini_panel_en.bmp becomes mini_panel.bmp. The tiles carry no text and keep their
        // names.
        const std::pair<const char*, const char*> files[] = {{"mini_panel.bmp", "mini_panel_en.bmp"},
                                                             {"large_panel.bmp", "large_panel_en.bmp"},
                                                             {"mini_tiles.bmp", "mini_tiles.bmp"},
                                                             {"large_tiles.bmp", "large_tiles.bmp"}};
        for (const auto& [as, from] : files) {
            std::error_code error;
            // Overwriting lets the test run again into a directory that already holds the copies;
            // without it the second run would end in an error.
            fs::copy_file(fs::path(E2ePaths::ResDir()) / from, fs::path(dir) / as, fs::copy_options::overwrite_existing,
                          error);
            ASSERT_FALSE(error) << from << ": " << error.message();
        }
        ASSERT_TRUE(LoadSheets(dir, englishSheets_)) << "the English sheets in " << E2ePaths::ResDir();
        // Else a frame with fallen-back labels would pass for an English one.
        ASSERT_FALSE(englishSheets_.miniPanel.pixels == sheets_.miniPanel.pixels);
        // Both panels are checked, as the tests compare frames in both window sizes.
        ASSERT_FALSE(englishSheets_.largePanel.pixels == sheets_.largePanel.pixels);
    }

    /* The next start runs in `locale` with `kept` in the registry ("" none). */
    void StartIn(const std::string& locale, const std::optional<std::string>& kept, std::uint32_t sizeMode,
                 const std::optional<ScoreFileImage>& file = std::nullopt) {
        // The order matters: the locale belongs to the Wine session, so the old one is stopped and
        // a new one prepared with it, and the kept choice is set before the program starts and
        // reads it. With kept as nullopt, the choice left by the run before stays in force; the
        // last test depends on that. sizeMode counts only when no file is given, since a file
        // brings its own settings.
        wine_.Stop();
        WineSettings settings{E2ePaths::PrefixesRoot(), E2ePaths::PrefixName(), xvfb_.Name(), artifactDir_, locale};
        ASSERT_TRUE(wine_.Prepare(settings)) << wine_.Error();
        wine_.KeepLanguage(kept);
        ASSERT_NO_FATAL_FAILURE(StartPailoom(file.value_or(ScoreFileImage::Quiet(ID_OPTION_EASY, sizeMode)).Bytes()));
    }

    /* The menu says `words` in every popup and item, with the one language checked. */
    void ExpectMenu(const MenuWords& words, int checkedLanguage, const std::string& when) {
        // Waiting for the mark comes first: after a switch the program needs a moment, and
        // ReadMenu below takes the texts just once. These are EXPECTs, so one run reports wrong
        // marks, popups and items together.
        EXPECT_EQ(WaitForChecks(LanguageItems, {checkedLanguage}), std::vector<int>{checkedLanguage}) << when;
        const MenuStates menu = ReadMenu();
        EXPECT_EQ(menu.popups, words.popups) << when;
        EXPECT_EQ(menu.texts, words.items) << when;
    }

    void ExpectEnglishFrame(const std::string& name) {
        const Screen screen = driver_->Look();
        // The third argument picks the English sheets. Calls that leave it out, or pass nullptr,
        // compare with the Japanese ones.
        EXPECT_TRUE(FrameIsComposed(screen, name, &englishSheets_));
    }

    // Waits until the box is really gone, because XTest keys go to whatever window has the
    // keyboard: a key sent too early would land in the closing box.
    void Close(const std::string& caption, const char* key) {
        ASSERT_TRUE(x_.Key(key));
        ASSERT_TRUE(driver_->WaitForBoxGone(caption, Patience)) << caption;
    }

    /* Types `text` into the name dialog's edit until it holds it whole. */
    void TypeName(const std::string& text) {
        // Declared outside the lambda so that the last reading outlives the poll. It is empty when
        // the dialog could not be read, which tells a vanished dialog from a wrong text.
        std::optional<BoxTexts> filled;
        auto editHolds = [&](const std::string& want) {
            // Each wait lasts at most a third of Patience, as up to three attempts may need one.
            // The comparison also demands that the dialog has exactly one edit.
            return PollUntil(
                [&] {
                    filled = ReadBoxTexts(wine_, E2ePaths::BoxTextsExe(), "New high score", Artifact("box-texts.txt"),
                                          nullptr);
                    return filled && filled->TextsOf("Edit") == std::vector<std::string>{want};
                },
                Patience / 3, Millis(200));
        };
        // A key typed before Wine has read its new symbol comes out as another
        // character: then the edit is emptied and the text typed again, slower.
        for (int attempt = 1; attempt <= 3; ++attempt) {
            // The pause grows with each attempt: 150, 300, then 450 ms.
            ASSERT_TRUE(TypeAnyText(xvfb_.Name(), text, Millis(150 * attempt)));
            // Leaves the loop on success, and also when the dialog has gone, since further keys
            // would then reach another window. The assertions after the loop tell the two apart.
            if (editHolds(text) || !filled) break;
            // Home, then Shift+End, selects the whole line whatever its length, and Delete removes
            // it.
            ASSERT_TRUE(x_.Key("Home"));
            ASSERT_TRUE(x_.Key("End", Modifier::Shift));
            ASSERT_TRUE(x_.Key("Delete"));
            // The next attempt must begin with an empty edit, or its text would be added to the
            // leftovers. After a third failure the edit is empty too, so the comparison at the end
            // fails instead of passing on a partial text.
            ASSERT_TRUE(editHolds("")) << "the edit could not be emptied";
        }
        ASSERT_TRUE(filled) << "the dialog went away";
        ASSERT_EQ(filled->TextsOf("Edit"), std::vector<std::string>{text}) << "the typed text did not arrive whole";
    }

    SheetSet englishSheets_;
};

TEST_F(LanguageTest, AStartPicksTheKeptChoiceElseTheSystemsLanguage) {
    struct Case {
        const char* locale;
        const char* kept;  // "" none
        bool english;
    };
    // A kept "ja" or "en" beats the locale. Any other value counts as no choice: "fr" in the
    // Western locale gives English, and "EN" and "en-US" in the Japanese one give Japanese, so the
    // match is exact, with case and without a region.
    const Case cases[] = {
        {JapaneseLocale, "", false},      {Western, "", true},   {Western, "ja", false},
        {JapaneseLocale, "en", true},     {Western, "fr", true}, {JapaneseLocale, "EN", false},
        {JapaneseLocale, "en-US", false},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.locale) + " with \"" + c.kept + "\" kept";
        // An empty kept is passed as an empty string, not as nullopt, so that it clears what the
        // case before had kept.
        ASSERT_NO_FATAL_FAILURE(StartIn(c.locale, std::string(c.kept), ID_OPTION_MINI)) << what;
        ExpectMenu(c.english ? EnglishMenu : JapaneseMenu,
                   c.english ? ID_OPTION_LANGUAGE_ENGLISH : ID_OPTION_LANGUAGE_JAPANESE, what);
        const Screen screen = driver_->Look();
        EXPECT_TRUE(FrameIsComposed(screen, c.english ? "english" : "japanese", c.english ? &englishSheets_ : nullptr))
            << what;
        // Set before QuitByMenu, which has to answer the quit question in the language now
        // showing.
        questions_ = c.english ? EnglishQuestions : JapaneseQuestions;
        ASSERT_NO_FATAL_FAILURE(QuitByMenu()) << what;
        // Wine writes its registry out when its server ends, so the kept value is read after the
        // stop. It comes back in quotes: "fr" is expected as "fr" with the quotes still around it,
        // though the start did not use it.
        wine_.Stop();
        // A start chooses nothing for the player: what was kept stays as it was.
        EXPECT_EQ(wine_.KeptLanguage(), *c.kept ? "\"" + std::string(c.kept) + "\"" : "") << what;
    }
}

TEST_F(LanguageTest, EnglishMenusBoxesAndFramesInBothSizes) {
    ASSERT_NO_FATAL_FAILURE(StartIn(Western, "", ID_OPTION_MINI));
    questions_ = EnglishQuestions;
    ExpectMenu(EnglishMenu, ID_OPTION_LANGUAGE_ENGLISH, "at the start");
    ExpectEnglishFrame("mini");

    struct Question {
        const char* item;
        const char* caption;
        const char* text;
    };
    const Question questions[] = {{"n", "New game", "Start a new game?"}, {"q", "Quit", "Quit?"}};
    // Escape turns the question down, so neither the new game nor the quit happens and the same
    // program serves the steps below.
    for (const Question& q : questions) {
        ASSERT_TRUE(driver_->Menu("f", q.item));
        const BoxTexts box = ReadBox(q.caption);
        EXPECT_EQ(box.Message(), q.text);
        // The parentheses keep the macro from splitting its arguments at the comma inside the
        // braces.
        EXPECT_EQ(ButtonIds(box), (std::vector<int>{IdYes, IdNo}));
        ASSERT_NO_FATAL_FAILURE(Close(q.caption, "Escape"));
    }

    ASSERT_TRUE(driver_->Menu("h", "a"));
    const BoxTexts about = ReadBox("About Pailoom");
    EXPECT_EQ(about.Message(), "Pailoom version 0.20");
    ASSERT_NO_FATAL_FAILURE(Close("About Pailoom", "Return"));

    // High scores has no access letter: four Downs from the first item reach it, and three reach
    // the item above it, used below.
    ASSERT_TRUE(driver_->MenuKeys("f", {"Down", "Down", "Down", "Down", "Return"}));
    const BoxTexts table = ReadBox("High scores");
    EXPECT_EQ(table.Message(),
              " Easy 1: 9999 : nobody\n Easy 2: 9999 : nobody\n Easy 3: 9999 : nobody\n"
              " Normal 1: 9999 : nobody\n Normal 2: 9999 : nobody\n Normal 3: 9999 : nobody\n");
    EXPECT_EQ(ButtonIds(table), std::vector<int>{IdOk});
    ASSERT_NO_FATAL_FAILURE(Close("High scores", "Return"));

    // A fresh board: nothing to undo, so the answer is one of the OK ones.
    ASSERT_TRUE(driver_->MenuKeys("f", {"Down", "Down", "Down", "Return"}));
    const BoxTexts solver = ReadBox("Can it be cleared?");
    // The solver works against a time limit, so the answer can differ between runs. Only its
    // wording is tested: any of the three passes, while a Japanese text is in none of them.
    const std::set<std::string> answers = {"This board can still be cleared.", "This deal could never be cleared.",
                                           "Could not decide within the time."};
    EXPECT_EQ(answers.count(solver.Message()), 1u) << solver.Message();
    ASSERT_NO_FATAL_FAILURE(Close("Can it be cleared?", "Return"));

    ASSERT_TRUE(driver_->Menu("o", "l"));
    ASSERT_TRUE(driver_->WaitForSize(ID_OPTION_LARGE, Patience)) << x_.DescribeWindows();
    bool met = false;
    // The resized window needs its board first: a frame taken before all 72 tiles of an Easy deal
    // are there would not be a settled one.
    driver_->WaitForDealtBoard(72, Patience, &met);
    ASSERT_TRUE(met);
    ExpectEnglishFrame("large");
    ASSERT_NO_FATAL_FAILURE(QuitByMenu());
}

TEST_F(LanguageTest, EnglishGameOverClearAndRecordWithAJapaneseName) {
    // Rows 0 to 2 hold the Easy scores. A time of 0 seconds cannot be beaten, so the clear below
    // must bring no name dialog and leave the file alone.
    ScoreFileImage file = ScoreFileImage::Quiet(ID_OPTION_EASY);
    file.rows[0] = file.rows[1] = file.rows[2] = ScoreRow::Of(0, "zero");  // no clear is a record
    ASSERT_NO_FATAL_FAILURE(StartIn(Western, "", ID_OPTION_MINI, file));
    questions_ = EnglishQuestions;
    Screen now = first_;
    std::vector<Move> moves;
    ASSERT_NO_FATAL_FAILURE(DealUntilDeadEnd(now, 6, moves));
    ASSERT_NO_FATAL_FAILURE(PlayMoves(now, moves, false));
    // The game-over box carries the main window's title as its caption, unlike the other boxes
    // here.
    const BoxTexts over = ReadBox(MainTitle);
    EXPECT_EQ(over.Message(), "Game over");
    EXPECT_EQ(ButtonIds(over), std::vector<int>{IdOk});
    ASSERT_NO_FATAL_FAILURE(Close(MainTitle, "Return"));
    ASSERT_NO_FATAL_FAILURE(DeclineTheWayBack());

    ASSERT_NO_FATAL_FAILURE(NewGameByMenu(now, 72));
    ASSERT_NO_FATAL_FAILURE(DealUntilSolvable(now, false, 6, moves));
    ASSERT_NO_FATAL_FAILURE(PlayMoves(now, moves, false));
    const BoxTexts clear = ReadBox("Cleared");
    EXPECT_EQ(clear.Message(), "Congratulations!");
    ASSERT_NO_FATAL_FAILURE(Close("Cleared", "Return"));
    ExpectEnglishFrame("cleared");
    // The whole file is compared byte for byte; a file that could not be read fails as well, since
    // an empty optional equals no bytes.
    EXPECT_EQ(ScoreFileBytes(), file.Bytes());
    ASSERT_NO_FATAL_FAILURE(QuitByMenu());

    // Now a record: the English name dialog, and a name kept as code page
    // 932 bytes, cut at nine bytes of whole characters as in Japanese.
    file = ScoreFileImage::Quiet(ID_OPTION_EASY);
    ASSERT_NO_FATAL_FAILURE(StartIn(Western, std::nullopt, ID_OPTION_MINI, file));
    // first_ now holds the first screen of the new start; the old value of now still shows the
    // session that was quit.
    now = first_;
    ASSERT_NO_FATAL_FAILURE(DealUntilSolvable(now, false, 6, moves));
    ASSERT_NO_FATAL_FAILURE(PlayMoves(now, moves, false));
    ASSERT_TRUE(now.clock);
    // The clock on the last screen of the game is the time the record must carry, both in the
    // table and in the file.
    const std::uint32_t seconds = static_cast<std::uint32_t>(*now.clock);
    const BoxTexts dialog = ReadBox("New high score");
    EXPECT_EQ(dialog.TextsOf("Static"), std::vector<std::string>{"Enter your name"});
    EXPECT_EQ(dialog.TextsOf("Button"), (std::vector<std::string>{"OK", "Cancel"}));
    // Six characters of two bytes each make 12 bytes in code page 932. Four take 8, and a fifth
    // would need 10, over the limit of nine, so あいうえ is what must remain.
    ASSERT_NO_FATAL_FAILURE(TypeName("あいうえおか"));
    ASSERT_TRUE(x_.Key("Return"));
    const BoxTexts table = ReadBox("High scores");
    char first[64];
    // The time is padded to four places: 87 seconds reads " Easy 1:   87 : あいうえ".
    std::snprintf(first, sizeof first, " Easy 1: %4u : あいうえ\n", seconds);
    EXPECT_EQ(table.Message(), std::string(first) + " Easy 2: 9999 : nobody\n Easy 3: 9999 : nobody\n" +
                                   " Normal 1: 9999 : nobody\n Normal 2: 9999 : nobody\n Normal 3: 9999 : nobody\n");
    ASSERT_NO_FATAL_FAILURE(Close("High scores", "Return"));
    auto bytes = ScoreFileBytes();
    ASSERT_TRUE(bytes);
    ScoreFileImage expected = file;
    // The new record goes in at the top, the old first and second rows move down one and the old
    // third drops out. The rows for Normal stay as they were.
    expected.rows[2] = file.rows[1];
    expected.rows[1] = file.rows[0];
    expected.rows[0] = ScoreRow::Of(seconds, "\x82\xa0\x82\xa2\x82\xa4\x82\xa6");  // あいうえ: 8 of 9 bytes
    EXPECT_EQ(*bytes, expected.Bytes()) << HexDump(*bytes);
    ASSERT_NO_FATAL_FAILURE(QuitByMenu());
}

TEST_F(LanguageTest, ASwitchRelabelsAtOnceKeepsTheGameAndIsKeptForTheNextStart) {
    ASSERT_NO_FATAL_FAILURE(StartIn(Western, "", ID_OPTION_MINI));
    questions_ = EnglishQuestions;
    Screen now = first_;
    // With one pair gone the board has 70 tiles, so a switch that dealt a new game of 72 could not
    // pass for the old one going on.
    ASSERT_NO_FATAL_FAILURE(RemoveJoinablePair(now, EasyColumns));
    // A selected tile: the switch must leave it selected.
    auto pair = FindJoinablePair(now.board.cells, EasyColumns);
    ASSERT_TRUE(pair);
    driver_->ClickCell(pair->first.column, pair->first.row);
    // A selected tile reads as its usual cell value plus HighlightOffset, so this is the board
    // expected both after the click and after the switch.
    Board selected = now.board.cells;
    selected[CellIndex(pair->first.column, pair->first.row)] += HighlightOffset;
    bool met = false;
    now = driver_->WaitForScreen([&](const Screen& s) { return s.board.cells == selected; }, Patience, &met);
    ASSERT_TRUE(met) << "the click selected nothing";
    ASSERT_TRUE(FrameIsComposed(now, "english-selected", &englishSheets_));

    ASSERT_TRUE(driver_->MenuKeys("o", ToJapanese));
    ExpectMenu(JapaneseMenu, ID_OPTION_LANGUAGE_JAPANESE, "after choosing 日本語");
    questions_ = JapaneseQuestions;
    // The same game goes on: board, selection and a clock that did not start over.
    ASSERT_NO_FATAL_FAILURE(ExpectGameGoesOn(now, selected, "the switch to Japanese"));
    const Screen japanese = driver_->Look();
    EXPECT_TRUE(FrameIsComposed(japanese, "japanese-selected"));
    EXPECT_EQ(driver_->Main()->sizeMode, ID_OPTION_MINI);
    ASSERT_TRUE(driver_->Menu("f", "n"));
    // The box writes ゲーム in full-width characters while the menu item has the half-width ｹﾞｰﾑ, so
    // the caption cannot be taken from the menu table.
    EXPECT_EQ(ReadBox("新しいゲーム").Message(), "新しいゲーム?");
    ASSERT_NO_FATAL_FAILURE(Close("新しいゲーム", "Escape"));
    ASSERT_NO_FATAL_FAILURE(QuitByMenu());
    wine_.Stop();
    EXPECT_EQ(wine_.KeptLanguage(), "\"ja\"");

    // Kept: a start in the same Western locale is Japanese now.
    ASSERT_NO_FATAL_FAILURE(StartIn(Western, std::nullopt, ID_OPTION_MINI));
    ExpectMenu(JapaneseMenu, ID_OPTION_LANGUAGE_JAPANESE, "at the next start");
    EXPECT_TRUE(FrameIsComposed(driver_->Look(), "japanese-kept"));

    // And back, in the large window, with the marks of the other options kept.
    ASSERT_TRUE(driver_->Menu("o", "l"));
    ASSERT_TRUE(driver_->WaitForSize(ID_OPTION_LARGE, Patience));
    driver_->WaitForDealtBoard(72, Patience, &met);
    ASSERT_TRUE(met);
    // Turns on an option that was off, so that the marks checked below differ from those of a
    // plain start.
    ASSERT_TRUE(driver_->Menu("o", "g"));
    ASSERT_TRUE(driver_->MenuKeys("o", ToEnglish));
    ExpectMenu(EnglishMenu, ID_OPTION_LANGUAGE_ENGLISH, "after choosing English");
    // Lists the unmarked partners too: Normal, Sound on and Mini must come back without a mark.
    // The result is expected in the order of this list.
    const std::vector<int> options{ID_OPTION_GRAVITY,   ID_OPTION_EASY, ID_OPTION_NORMAL, ID_OPTION_SOUND_ON,
                                   ID_OPTION_SOUND_OFF, ID_OPTION_MINI, ID_OPTION_LARGE};
    EXPECT_EQ(ReadMenu().CheckedAmong(options),
              (std::vector<int>{ID_OPTION_GRAVITY, ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE}));
    ASSERT_TRUE(driver_->WaitForSize(ID_OPTION_LARGE, Patience)) << "the window changed its size";
    ExpectEnglishFrame("english-large");
    questions_ = EnglishQuestions;
    ASSERT_NO_FATAL_FAILURE(QuitByMenu());
    wine_.Stop();
    // The second choice replaces the "ja" kept by the first switch.
    EXPECT_EQ(wine_.KeptLanguage(), "\"en\"");
}

}  // namespace
}  // namespace e2e
