// The session both shells drive, with the shell replaced by the test: what
// each command, click, paint and record check answers, and the sounds that
// follow on a timeline kept the way both shells keep theirs (a stop also
// cancels a cue still waiting for its delay).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "res/resource.h"
#include "session/session.h"
#include "tests/support/picture.h"

namespace {

/* The sounds a shell makes of the session's plans, by the time given. */
struct Timeline {
    double now = 0;
    // One cue at most waits at a time; a newer start replaces it.
    std::optional<Cue> waiting;
    // Has a meaning only while a cue is waiting.
    double dueAt = 0;
    bool loopPlaying = false;
    std::vector<std::string> heard;  // "500 loop", "5000 loop stops", ...

    static const char* Name(Cue cue) { return cue == Cue::Loop ? "loop" : cue == Cue::Clear ? "clear" : "game over"; }
    void Note(double at, const std::string& what) {
        heard.push_back(std::to_string(static_cast<int>(at)) + " " + what);
    }

    // The stop is carried out before the start, so one plan can end the loop and line up the cue
    // that follows it.
    void Play(const SoundPlan& plan) {
        // A plan that spares a waiting cue does nothing here while one is waiting: neither the cue
        // nor a playing loop is touched. With no cue waiting it stops as usual.
        if (plan.stop && !(plan.spareWaitingCue && waiting)) {
            waiting.reset();
            if (loopPlaying) Note(now, "loop stops");
            loopPlaying = false;
        }
        if (plan.start) {
            waiting = plan.start;
            // The delay counts from the moment of the plan: 500 ms asked for at 5000 makes the cue
            // due at 5500.
            dueAt = now + plan.startAfterMs;
        }
    }
    // Moves the clock forward and lets a waiting cue start if its time has come, including exactly
    // at t. Time must be moved in order, since plans are dated by now.
    void AdvanceTo(double t) {
        if (waiting && dueAt <= t) {
            // Noted at the time it was due, not at the time reached: a loop due at 500 reads "500
            // loop" even when the clock jumps to 1000.
            Note(dueAt, Name(*waiting));
            // Only the loop goes on playing. The other cues end by themselves, so a later stop has
            // nothing to report for them.
            loopPlaying = *waiting == Cue::Loop;
            waiting.reset();
        }
        now = t;
    }
};

// Deals reach their shell through the Game's plain hook, as in both shells.
Timeline* hearing = nullptr;
// The hook is handed the Game and nothing else, so the timeline is found through the pointer that
// the living Shell has set.
void HearDeal(Game& game) {
    if (hearing != nullptr) hearing->Play(DealStartedSound(game));
}

/* The 98 bytes kept in memory; `present` false is a file that is not there. */
struct MemoryStore : ScoreStore {
    bool present = true;
    bool storable = true;  // false: no place the record could be written to
    std::vector<std::uint8_t> bytes;
    std::size_t at = 0;
    // Starts with the encoded default table, so a test that changes nothing has a valid file to
    // read.
    MemoryStore() {
        const auto fresh = EncodeScoreFile(DefaultScoreFile());
        bytes.assign(fresh.begin(), fresh.end());
    }
    // Goes back to the first byte even when the file is absent, so each check reads from the
    // start.
    bool OpenExisting() override {
        at = 0;
        return present;
    }
    std::size_t Read(std::uint8_t* data, std::size_t size) override {
        // Gives what is left, down to nothing, and never runs past the end: from position 90 of 98
        // bytes, a request for 20 returns 8.
        const std::size_t count = std::min(size, bytes.size() - std::min(at, bytes.size()));
        std::memcpy(data, bytes.data() + at, count);
        at += count;
        return count;
    }
    void Close() override {}
    bool Store(const std::uint8_t* data, std::size_t size) override {
        bytes.assign(data, data + size);
        // An assignment on purpose, not a comparison: the file exists from now on, and the store
        // reports success.
        return present = true;
    }
    // Refuses when a file is already there, before anything is written, so an existing record
    // cannot be replaced this way.
    bool StoreNew(const std::uint8_t* data, std::size_t size) override { return !present && Store(data, size); }
    bool CanStore() override { return storable; }
};

/* A shell's state with saved options Easy, sound on, mini, and the session over it. */
constexpr Language Japanese = LanguageAt(0), English = LanguageAt(1);

// The Session binds to the members above it, so these must be declared, and thereby initialised,
// before it.
struct Shell {
    Game game;
    std::uint8_t armed = 0;
    bool announced = false;
    std::int32_t difficulty = ID_OPTION_EASY, sound = ID_OPTION_SOUND_ON, sizeMode = ID_OPTION_MINI;
    char name[ScoreNameSize] = {};
    bool solvableOnly = false;
    Language language = Japanese;
    // Set by the constructor from its argument. It has to stand before the session, whose
    // initialiser reads it.
    std::size_t languages;  // in the shell's list: Japanese, English, then any more
    std::uint32_t seed = 1;
    std::function<std::uint32_t()> seeds = [this] { return seed++; };
    bool bufferMade = false;
    Timeline timeline;
    Session session{{game, armed, announced, difficulty, sound, sizeMode, name, &solvableOnly, SolvabilityBudgetMs,
                     &language, languages},
                    &seeds};

    // Directs every deal's sound to this Shell's timeline. Only one Shell is heard at a time, so
    // the tests build one per case and let it go before the next.
    explicit Shell(std::size_t languageCount = 2) : languages(languageCount) {
        hearing = &timeline;
        session.Start();
        game.dealStartedHook = HearDeal;
    }
    // Clears the pointer so that a later deal cannot reach a timeline that is gone.
    ~Shell() { hearing = nullptr; }
    // A copy would share the seed function, which captures the address of the first Shell, and the
    // session's ties to its members.
    Shell(const Shell&) = delete;

    PaintStart paintStart;
    // One frame as a shell draws it: the paint may deal first, and then the board is checked for
    // an end. A deal's sound arrives through the hook, while the sound of an end is played here.
    EndOfGameOutcome Paint() {
        // The buffer counts as made from the first paint on, so later paints should not ask for it
        // again.
        paintStart = session.BeginPaint(bufferMade);
        bufferMade = true;
        EndOfGameOutcome end = session.EndOfGame();
        timeline.Play(end.sound);
        return end;
    }
    CommandOutcome Command(int id) {
        CommandOutcome outcome = session.Command(id);
        timeline.Play(outcome.sound);
        return outcome;
    }
    // Goes through pixels as a mouse would: the cell's corner for the current size, two pixels
    // inward, with the board's origin at zero. The answer tells whether to repaint at once.
    bool ClickCell(int column, int row) {
        const Point at = GeometryFor(game.sizeMode).CellOrigin(column, row);
        return session.Click({0, 0}, at.x + 2, at.y + 2);
    }
    /* The board of a picture, in play: nothing selected, hinted or over. */
    void Stand(const char* picture) {
        const auto cells = support::ParsePicture(picture);
        ASSERT_TRUE(cells) << picture;
        game.cells = *cells;
        // The tile count is separate from the cells and decides whether a board is cleared, so it
        // must follow the picture.
        game.tilesLeft = support::CountTiles(*cells);
        // The undo history and the clock are left alone; a test that depends on them sets them
        // itself.
        game.selectionActive = game.hintShown = game.gameOver = 0;
    }
    void ClearBoard() { Stand(""); }
};

TEST(SessionStart, SavedOptionsAndNoBoardUntilTheFirstPaint) {
    Shell s;
    // The options, gravity, name and arming are first set to values that Start has to carry over
    // or reset, so that a second Start shows its work.
    s.difficulty = ID_OPTION_NORMAL;
    s.sound = ID_OPTION_SOUND_OFF;
    s.sizeMode = ID_OPTION_LARGE;
    s.game.gravityOn = 1;
    std::strcpy(s.name, "old");
    s.armed = 0;
    s.session.Start();
    EXPECT_EQ(s.game.difficulty, ID_OPTION_NORMAL);
    EXPECT_EQ(s.game.sound, ID_OPTION_SOUND_OFF);
    EXPECT_EQ(s.game.sizeMode, ID_OPTION_LARGE);
    // Gravity is not one of the saved options; each start turns it off.
    EXPECT_EQ(s.game.gravityOn, 0);
    EXPECT_EQ(s.name[0], '\0');
    EXPECT_EQ(s.armed, 1);
    EXPECT_EQ(s.game.tilesLeft, 0) << "no deal before the first paint";

    struct Step {
        bool rebuilds, deals, startsClock;
    };
    // The first paint makes the buffer and deals; a deal's first frame starts the clock.
    const Step steps[] = {{true, true, true}, {false, false, false}};
    // The second round has nothing new to do, which shows that the buffer, the deal and the clock
    // start belong to the first paint alone.
    for (const Step& step : steps) {
        s.Paint();
        EXPECT_EQ(s.paintStart.rebuildBackBuffer, step.rebuilds);
        EXPECT_EQ(s.paintStart.dealt, step.deals);
        EXPECT_EQ(s.paintStart.startClock, step.startsClock);
    }
    EXPECT_EQ(s.game.tilesLeft, 144);
    // A new deal starts the clock again at its first frame, but the buffer is of the same size and
    // stays.
    s.Command(ID_OPTION_GRAVITY);
    s.Paint();
    EXPECT_FALSE(s.paintStart.rebuildBackBuffer);
    EXPECT_TRUE(s.paintStart.startClock);
}

TEST(SessionCommands, OnlyNewGameAndQuitAskFirst) {
    const int ids[] = {ID_GAME_UNDO,        ID_GAME_HINT,   ID_GAME_HIGHSCORE, ID_OPTION_GRAVITY,
                       ID_HELP_VERSION,     ID_OPTION_EASY, ID_OPTION_NORMAL,  ID_OPTION_SOUND_ON,
                       ID_OPTION_SOUND_OFF, ID_OPTION_MINI, ID_OPTION_LARGE,   ID_ABOUT_KEY};
    for (int id : ids) EXPECT_FALSE(Session::QuestionBefore(id)) << id;
    const auto newGame = Session::QuestionBefore(ID_GAME_NEW);
    const auto quit = Session::QuestionBefore(ID_GAME_QUIT);
    // Both must be there before the lines below look inside them.
    ASSERT_TRUE(newGame && quit);
    EXPECT_EQ(newGame->textId, IDS_NEW_GAME_TEXT);
    EXPECT_EQ(newGame->captionId, IDS_NEW_GAME_CAPTION);
    EXPECT_EQ(quit->textId, IDS_QUIT_TEXT);
    EXPECT_EQ(quit->captionId, IDS_QUIT_CAPTION);
    EXPECT_TRUE(newGame->buttons == BoxButtons::YesNo && quit->buttons == BoxButtons::YesNo);

    Shell s;
    s.Paint();
    const CommandOutcome about = s.Command(ID_HELP_VERSION);
    ASSERT_TRUE(about.box);
    EXPECT_EQ(about.box->textId, IDS_ABOUT_TEXT);
    EXPECT_EQ(about.box->captionId, IDS_ABOUT_CAPTION);
    EXPECT_TRUE(s.Command(ID_GAME_HIGHSCORE).showTable);
    // An id that the session has no action for gives an empty outcome, so a shell can pass it on
    // without checking.
    const CommandOutcome none = s.Command(ID_ABOUT_KEY);
    EXPECT_TRUE(!none.dealt && !none.box && !none.showTable && !none.quit);
    EXPECT_EQ(none.repaint, RepaintRequest::NoRepaint);
}

// Choosing the option already set must disturb nothing, while another choice deals. Difficulty and
// sound also arm the record check; the window size does not, but asks for a new window place and
// buffer.
TEST(SessionOptions, TheCheckedChoiceKeepsBoardAndClockTheOtherDeals) {
    struct Case {
        int id;
        bool changes;
        bool arms;
        bool resizes;
        Marks marks;
    };
    // Saved and shown: Easy, sound on, mini.
    const Case cases[] = {
        {ID_OPTION_EASY, false, false, false, Marks::None},
        {ID_OPTION_SOUND_ON, false, false, false, Marks::None},
        {ID_OPTION_MINI, false, false, false, Marks::None},
        {ID_OPTION_NORMAL, true, true, false, Marks::Difficulty},
        {ID_OPTION_SOUND_OFF, true, true, false, Marks::Sound},
        {ID_OPTION_LARGE, true, false, true, Marks::SizeMode},
    };
    for (const Case& c : cases) {
        Shell s;
        s.Paint();
        // Three seconds on the clock and a selected tile are what an unchanged choice must leave
        // standing and a new deal must clear.
        for (int i = 0; i < 3; ++i) s.session.Tick();
        ASSERT_TRUE(s.ClickCell(1, 1)) << "the selection shows at once";
        ASSERT_EQ(s.game.selectionActive, 1);
        s.armed = 0;  // as after the record check of a cleared board
        const Snapshot board = s.game.cells;

        const CommandOutcome outcome = s.Command(c.id);
        EXPECT_EQ(outcome.dealt, c.changes) << c.id;
        EXPECT_EQ(outcome.repaint, c.changes ? RepaintRequest::RepaintErase : RepaintRequest::NoRepaint) << c.id;
        EXPECT_EQ(outcome.marks, c.marks) << c.id;
        EXPECT_EQ(outcome.placeWindow, c.resizes) << c.id;
        EXPECT_EQ(outcome.rebuildBackBuffer, c.resizes) << c.id;
        // It was set to 0 above, so a 1 can only come from the command.
        EXPECT_EQ(s.armed, c.arms ? 1 : 0) << c.id;
        EXPECT_EQ(s.game.cells == board, !c.changes) << c.id;
        EXPECT_EQ(s.game.elapsedSeconds, c.changes ? 0 : 3) << c.id;
        EXPECT_EQ(s.game.clockRunning, c.changes ? 0 : 1) << c.id;
        EXPECT_EQ(s.game.selectionActive, c.changes ? 0 : 1) << c.id;
        // The Game's copy and the persisted one hold the choice either way.
        EXPECT_EQ(s.session.SettingsToSave(), (ScoreSettings{s.game.difficulty, s.game.sound, s.game.sizeMode}));
        EXPECT_TRUE(s.game.difficulty == c.id || s.game.sound == c.id || s.game.sizeMode == c.id) << c.id;
    }
}

TEST(SessionLanguage, ASwitchRelabelsAtOnceAndLeavesBoardClockAndSelection) {
    struct Case {
        int id;
        Language before, after;
        bool changes;
        // Two languages unless a case says otherwise; the third item is tried both with and
        // without a third language.
        std::size_t languages = 2;
    };
    const Case cases[] = {
        {ID_OPTION_LANGUAGE_FIRST + 1, Japanese, English, true},
        {ID_OPTION_LANGUAGE_FIRST, English, Japanese, true},
        {ID_OPTION_LANGUAGE_FIRST, Japanese, Japanese, false},
        {ID_OPTION_LANGUAGE_FIRST + 1, English, English, false},
        // A third block's item, only where the shell's list has a third.
        {ID_OPTION_LANGUAGE_FIRST + 2, English, LanguageAt(2), true, 3},
        {ID_OPTION_LANGUAGE_FIRST + 2, English, English, false, 2},
        {ID_OPTION_LANGUAGE_FIRST + 1, LanguageAt(2), English, true, 3},
    };
    for (const Case& c : cases) {
        Shell s(c.languages);
        // Set after the session was built: it reads the language through a pointer and so sees the
        // present one.
        s.language = c.before;
        s.Paint();
        for (int i = 0; i < 3; ++i) s.session.Tick();
        ASSERT_TRUE(s.ClickCell(1, 1));
        s.armed = 0;
        const Snapshot board = s.game.cells;
        // The sounds so far are counted so that the end of the case can show that the switch added
        // none.
        const std::size_t heardBefore = s.timeline.heard.size();

        const CommandOutcome outcome = s.Command(c.id);
        EXPECT_EQ(s.language, c.after) << c.id;
        EXPECT_EQ(outcome.relabel, c.changes) << c.id;
        EXPECT_EQ(outcome.marks, c.changes ? Marks::Language : Marks::None) << c.id;
        // The panel labels are in the frame: it is drawn again, not dealt.
        EXPECT_EQ(outcome.repaint, c.changes ? RepaintRequest::RepaintNoErase : RepaintRequest::NoRepaint) << c.id;
        EXPECT_FALSE(outcome.dealt || outcome.placeWindow || outcome.rebuildBackBuffer || outcome.box ||
                     outcome.showTable || outcome.quit)
            << c.id;
        // The loop plays on through a switch, so the plan must neither stop nor start anything.
        EXPECT_FALSE(outcome.sound.stop || outcome.sound.start) << c.id;
        EXPECT_TRUE(s.game.cells == board) << c.id;
        EXPECT_EQ(s.game.elapsedSeconds, 3) << c.id;
        EXPECT_EQ(s.game.clockRunning, 1) << c.id;
        EXPECT_EQ(s.game.selectionActive, 1) << c.id;
        EXPECT_EQ(s.armed, 0) << c.id;
        EXPECT_EQ(s.timeline.heard.size(), heardBefore) << c.id;
        EXPECT_FALSE(Session::QuestionBefore(c.id)) << "a switch asks nothing";
    }
}

TEST(SessionLanguage, WithoutALanguageKeptByTheShellTheItemsDoNothing) {
    Game game;
    std::uint8_t armed = 0;
    bool announced = false;
    std::int32_t difficulty = ID_OPTION_EASY, sound = ID_OPTION_SOUND_OFF, sizeMode = ID_OPTION_MINI;
    char name[ScoreNameSize] = {};
    // The list ends at the name, so the language pointer and the fields after it keep their
    // defaults.
    Session session({game, armed, announced, difficulty, sound, sizeMode, name});
    session.Start();
    const CommandOutcome outcome = session.Command(ID_OPTION_LANGUAGE_FIRST + 1);
    EXPECT_FALSE(outcome.relabel);
    EXPECT_EQ(outcome.marks, Marks::None);
    EXPECT_EQ(outcome.repaint, RepaintRequest::NoRepaint);
}

TEST(SessionOptions, GravityFlipsWithEveryChoiceAndDeals) {
    Shell s;
    s.Paint();
    s.armed = 0;
    // Three rounds show a flip both ways, on, off and on again, and not merely that the option can
    // be set.
    for (std::uint8_t expected : {1, 0, 1}) {
        s.session.Tick();
        const CommandOutcome outcome = s.Command(ID_OPTION_GRAVITY);
        EXPECT_EQ(s.game.gravityOn, expected);
        EXPECT_TRUE(outcome.dealt);
        EXPECT_EQ(outcome.marks, Marks::Gravity);
        EXPECT_EQ(outcome.repaint, RepaintRequest::RepaintErase);
        EXPECT_EQ(s.game.elapsedSeconds, 0);
        // Gravity deals without arming the record check, unlike a new difficulty or sound choice.
        EXPECT_EQ(s.armed, 0);
    }
}

TEST(SessionUndo, RepaintsAtOnceWhenABoardCameBack) {
    Shell s;
    s.Paint();
    // Two pairs: clicking the first two tiles leaves 2 of 4, and one undo brings back all 4.
    s.Stand("0011");
    s.game.elapsedSeconds = ClockLimit;  // no tick will repaint for it any more
    s.ClickCell(1, 1);
    ASSERT_TRUE(s.ClickCell(2, 1));
    ASSERT_EQ(s.game.tilesLeft, 2);
    const CommandOutcome undo = s.Command(ID_GAME_UNDO);
    EXPECT_EQ(undo.repaint, RepaintRequest::RepaintErase);
    EXPECT_EQ(s.game.tilesLeft, 4);
    EXPECT_EQ(s.Command(ID_GAME_UNDO).repaint, RepaintRequest::NoRepaint) << "nothing left to take back";
    EXPECT_EQ(s.Command(ID_GAME_HINT).repaint, RepaintRequest::RepaintErase);
    // Two tiles of different kinds, so there is no pair and no reason to repaint.
    s.Stand("01");
    EXPECT_EQ(s.Command(ID_GAME_HINT).repaint, RepaintRequest::NoRepaint) << "no pair to show";
}

TEST(SessionEnd, TheLoopStopsThenTheCueStartsHalfASecondAfterTheLastRemoval) {
    struct Case {
        const char* what;
        std::int32_t sound;
        const char* board;
        std::vector<std::pair<int, int>> clicks;
        std::vector<std::string> heard;
        bool gameOverBox;
    };
    const Case cases[] = {
        {"cleared",
         ID_OPTION_SOUND_ON,
         "0011",
         {{1, 1}, {2, 1}, {3, 1}, {4, 1}},
         {"500 loop", "5000 loop stops", "5500 clear"},
         false},
        {"stuck",
         ID_OPTION_SOUND_ON,
         "001234",
         {{1, 1}, {2, 1}},
         {"500 loop", "5000 loop stops", "5500 game over"},
         true},
        {"stuck, sound off", ID_OPTION_SOUND_OFF, "001234", {{1, 1}, {2, 1}}, {}, true},
        {"cleared, sound off", ID_OPTION_SOUND_OFF, "00", {{1, 1}, {2, 1}}, {}, false},
    };
    for (const Case& c : cases) {
        Shell s;
        // The session reads the saved sound option at its start, so it is started again after the
        // change.
        s.sound = c.sound;
        s.session.Start();
        s.Paint();
        // The deal was at 0 and its loop was due at 500, so it is playing well before the board is
        // replaced.
        s.timeline.AdvanceTo(1000);
        s.Stand(c.board);
        s.timeline.AdvanceTo(5000);
        for (auto [column, row] : c.clicks) s.ClickCell(column, row);
        // The end is found by the paint at 5000: the loop stops there and the cue is set for 5500.
        const EndOfGameOutcome end = s.Paint();
        EXPECT_TRUE(end.stopClock) << c.what;
        // Sound off silences the cues but not the rest: a stuck board still brings the box, and
        // either end stops the clock.
        ASSERT_EQ(end.box.has_value(), c.gameOverBox) << c.what;
        if (end.box) {
            EXPECT_EQ(end.box->textId, IDS_GAME_OVER_TEXT);
            EXPECT_EQ(end.box->captionId, IDS_GAME_OVER_CAPTION);
        }
        // A repaint before the cue starts leaves it waiting; later paints of
        // the ended board announce nothing more.
        s.timeline.AdvanceTo(5200);
        EXPECT_FALSE(s.Paint().box) << c.what;
        // Past 5500, so the cue has been heard and is no longer waiting; a paint now must not
        // start it again.
        s.timeline.AdvanceTo(5600);
        const EndOfGameOutcome again = s.Paint();
        EXPECT_FALSE(again.box) << c.what;
        // Leaves ample time for a cue started by mistake to show up in the list.
        s.timeline.AdvanceTo(9000);
        EXPECT_EQ(s.timeline.heard, c.heard) << c.what;
    }
}

TEST(SessionSound, NoLoopAfterSoundOffQuitOrAnEndWithinHalfASecondOfADeal) {
    struct Case {
        const char* what;
        std::function<void(Shell&)> act;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"sound off", [](Shell& s) { s.Command(ID_OPTION_SOUND_OFF); }, {}},
        {"quit", [](Shell& s) { EXPECT_TRUE(s.Command(ID_GAME_QUIT).quit); }, {}},
        {"the board cleared",
         [](Shell& s) {
             s.Stand("00");
             s.ClickCell(1, 1);
             s.ClickCell(2, 1);
             s.Paint();
         },
         {"700 clear"}},
    };
    for (const Case& c : cases) {
        Shell s;
        s.Paint();  // the first deal: its loop waits until 500
        // Stops at 200, short of the loop's 500, so each act meets a cue that is still waiting.
        s.timeline.AdvanceTo(200);
        c.act(s);
        // Runs far past 500, where a loop that was not cancelled would be heard. In the cleared
        // case the new cue comes at 200 + 500 = 700.
        s.timeline.AdvanceTo(3000);
        EXPECT_EQ(s.timeline.heard, c.heard) << c.what;
    }
}

TEST(SessionRecord, EveryDealThatArmsMakesTheNextClearAskForAName) {
    struct Case {
        int command;
        bool asksAgain;
    };
    const Case cases[] = {
        {ID_GAME_NEW, true},      {ID_OPTION_NORMAL, true}, {ID_OPTION_SOUND_OFF, true}, {ID_OPTION_GRAVITY, false},
        {ID_OPTION_LARGE, false}, {ID_OPTION_EASY, false},  {ID_GAME_UNDO, false},
    };
    for (const Case& c : cases) {
        Shell s;
        MemoryStore store;
        s.Paint();
        s.ClearBoard();
        // The paint is what finds the board cleared and makes a record check due.
        s.Paint();
        ASSERT_TRUE(s.session.TakeRecordCheck());
        RecordStep first = s.session.BeginRecordCheck(store);
        ASSERT_EQ(first.kind, RecordStep::Kind::AskName);
        // Stands in for the name dialog, which leaves its text in the shell's buffer for
        // FinishRecordCheck to use.
        std::strcpy(s.name, "ann");
        s.session.FinishRecordCheck(store, first.check);

        // Some commands deal without arming and some do nothing; the board is cleared again after
        // each, so that only the arming tells them apart.
        s.Command(c.command);
        s.Paint();
        s.ClearBoard();
        s.Paint();
        ASSERT_EQ(s.session.TakeRecordCheck(), c.asksAgain) << c.command;
        if (!c.asksAgain) continue;
        const RecordStep second = s.session.BeginRecordCheck(store);
        EXPECT_EQ(second.kind, RecordStep::Kind::AskName) << c.command;
        // The name given last time is offered again.
        EXPECT_STREQ(second.previous.text, "ann");
    }
}

TEST(SessionRecord, PaintsWhileItsWindowsAreUpDoNotEnterItAgain) {
    Shell s;
    s.Paint();
    s.ClearBoard();
    s.Paint();
    // Taking the check also uses it up, which is what keeps the paints below from entering it
    // again.
    ASSERT_TRUE(s.session.TakeRecordCheck());
    // The dialog, then the table: each delivers paints before it closes.
    for (int paint = 0; paint < 3; ++paint) {
        const EndOfGameOutcome end = s.Paint();
        EXPECT_FALSE(end.sound.start);
        EXPECT_FALSE(s.session.TakeRecordCheck()) << "paint " << paint;
    }
}

TEST(SessionRecord, TheFileDecidesNothingACongratulationOrTheName) {
    Shell s;
    s.Paint();
    s.game.elapsedSeconds = 5;
    {
        MemoryStore missing;
        // The file is absent but could be written, so there is neither a box nor a name to ask
        // for; the case further down with no place to write differs.
        missing.present = false;
        const RecordStep step = s.session.BeginRecordCheck(missing);
        EXPECT_EQ(step.kind, RecordStep::Kind::Nothing);
        EXPECT_FALSE(step.box);
    }
    {
        MemoryStore unbeaten;
        // An entry begins with its four-byte time, and the entries start after two bytes. A time
        // of zero in all three places cannot be beaten by 5 seconds.
        for (int entry = 0; entry < 3; ++entry) std::memset(&unbeaten.bytes[2 + ScoreEntrySize * entry], 0, 4);
        const auto before = unbeaten.bytes;
        const RecordStep step = s.session.BeginRecordCheck(unbeaten);
        EXPECT_EQ(step.kind, RecordStep::Kind::Congratulate);
        ASSERT_TRUE(step.box);
        EXPECT_EQ(step.box->textId, IDS_CLEAR_TEXT);
        EXPECT_EQ(step.box->captionId, IDS_CLEAR_CAPTION);
        EXPECT_EQ(unbeaten.bytes, before);
    }
    {
        MemoryStore store;
        std::strcpy(s.name, "bob");
        RecordStep step = s.session.BeginRecordCheck(store);
        ASSERT_EQ(step.kind, RecordStep::Kind::AskName);
        // The name held by the shell goes to the dialog as its first text; it is not yet the one
        // recorded.
        EXPECT_STREQ(step.previous.text, "bob");
        std::strcpy(s.name, "carol");  // what the dialog's OK left
        const TableText table = s.session.FinishRecordCheck(store, step.check);
        // The 24 characters cover the first line, its line break and the start of the next, enough
        // to see the new time and name in first place.
        EXPECT_EQ(std::string(table.text, table.length).substr(0, 24), " Easy 1:    5 : carol\n E");
        EXPECT_EQ(table.captionId, IDS_TABLE_CAPTION);
        // The first name lies at byte 6, after the two leading bytes and the four of its time. Six
        // bytes are compared so that the terminating zero is checked too.
        EXPECT_EQ(std::memcmp(&store.bytes[6], "carol\0", 6), 0);
    }
    // Nowhere to keep a time: a clear is congratulated, with or without a
    // file to read, and the name is never asked.
    for (const bool present : {false, true}) {
        MemoryStore closed;
        closed.present = present;
        closed.storable = false;
        const auto before = closed.bytes;
        const RecordStep step = s.session.BeginRecordCheck(closed);
        EXPECT_EQ(step.kind, RecordStep::Kind::Congratulate) << "file present: " << present;
        // No attempt is made to write either: the bytes stay as they were.
        EXPECT_EQ(closed.bytes, before);
    }
}

}  // namespace
