// What a command, a click, a paint, a clock tick, the end of a game and the
// record check do, for every shell. A shell reports what happened and acts
// on the answer: which platform steps to take (repaint, rebuild the back
// buffer, place the window, start or stop a cue, show a box by its string
// ids, ask the name, show the table, quit). The state is the shell's own;
// the session only reads and changes it through the references it is given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "game/game.h"
#include "res/resource.h"
#include "scores/score_file.h"
#include "scores/score_operations.h"
#include "scores/score_store.h"
#include "session/cursor.h"
#include "session/deal_play.h"
#include "session/language.h"
#include "session/resume.h"
#include "session/solvability.h"
#include "view/sheet_layout.h"

/* A cue waits this long before it starts, and only with sound on. */
constexpr int CueDelayMs = 500;

enum class Cue { Loop, GameOver, Clear };

/* The sound steps of one event, in order: stop whatever plays (a cue still
   waiting for its delay included), then start `start` startAfterMs later. */
struct SoundPlan {
    bool stop = false;
    // The stop spares a cue still waiting for its delay: a repaint of the
    // cleared board must not silence the clear cue before it starts.
    bool spareWaitingCue = false;
    std::optional<Cue> start;
    int startAfterMs = CueDelayMs;
};

enum class BoxButtons { Ok, YesNo };

/* A message box named by its string ids (res/resource.h). */
struct Box {
    int textId;
    int captionId;
    BoxButtons buttons;
    int number = -1;  // when 0 or more, formatted into the text's one %d
};

/* The check marks a command may have changed. SolvableOnly and Language are
   also kept between runs by the shell, as soon as they change. */
enum class Marks { None, Difficulty, Sound, SizeMode, Gravity, SolvableOnly, Language };

/* What the shell does after a command the player has confirmed, or after
   the answer to a search the session asked for. */
struct CommandOutcome {
    bool dealt = false;              // a new board: its clock starts at the next paint
    bool rebuildBackBuffer = false;  // the buffer made anew at the (new) client size
    bool placeWindow = false;        // the window takes the new size, centred
    Marks marks = Marks::None;
    Marks alsoMarks = Marks::None;  // a deal by address may change two options
    RepaintRequest repaint = RepaintRequest::NoRepaint;
    std::optional<Box> box;  // the about box, the solver's answer
    // With a Yes/No box: on Yes the shell hands this to Session::UndoBack.
    int undoOnYes = 0;
    bool showTable = false;  // the best times, from the store
    // The deal number box, showing DealInPlay().number; the text typed goes
    // to DealOfNumber, then (after QuestionBeforeDeal) to PlayDeal.
    bool askDealNumber = false;
    // The statistics table (Session::StatisticsText); Yes to its closing
    // question asks again with IDS_STATS_RESET_TEXT, and only Yes to that
    // goes to Session::ResetStatistics.
    bool showStatistics = false;
    bool quit = false;  // stop the clock, end the run
    // Another language: menus, texts and panel labels in it at once, the
    // board, clock and selection as they were.
    bool relabel = false;
    SoundPlan sound;  // besides the deal's own, which its hook plays
    // A search for the shell to run, the rest carried out at once: the
    // solver command's board, or the deal held until it is proved
    // clearable. The shell hands its answer to Session::Answer.
    std::optional<SolverRequest> solve;
};

/* What a paint does before the frame is composed. */
struct PaintStart {
    bool rebuildBackBuffer = false;  // the first paint makes the buffer and deals
    bool dealt = false;
    bool startClock = false;  // the deal's first frame starts the one-second ticks
    // Only clearable deals: the first deal is held for this search, and
    // nothing is composed; once Session::Answer has dealt it, the shell
    // paints again.
    std::optional<SolverRequest> solve;
};

/* What a paint does after the frame is on the screen. */
struct EndOfGameOutcome {
    bool stopClock = false;
    SoundPlan sound;
    std::optional<Box> box;  // game over
};

/* The first half of a record check: nothing (no record file, though one
   could be written), the congratulation box (no record, or nowhere to keep
   one), or the name dialog offering `previous`. */
struct RecordStep {
    enum class Kind { Nothing, Congratulate, AskName } kind = Kind::Nothing;
    std::optional<Box> box;
    ShownName previous{};
    RecordCheck check;  // handed back to FinishRecordCheck
};

/* The table text (code page 932 bytes), shown in an OK box with its caption. */
struct TableText {
    char text[ScoreTableBufferSize] = {};
    std::size_t length = 0;
    int captionId = IDS_TABLE_CAPTION;
};

/* The state a session works on, owned by the shell: the one Game, the
   armed record check, the announced clear, the three persisted options and
   the name entered last. */
struct SessionState {
    Game& game;
    std::uint8_t& scoreCheckArmed;
    bool& clearAnnounced;
    std::int32_t& savedDifficulty;
    std::int32_t& savedSound;
    std::int32_t& savedSizeMode;
    char (&playerName)[ScoreNameSize];
    // Only clearable deals: kept by the shell in the user's own settings
    // (the registry on Windows), never in the score file. Null is off.
    bool* solvableOnly = nullptr;
    // The solver's time for one command or one deal; the player's is a second.
    std::int64_t solveBudgetMs = SolvabilityBudgetMs;
    // The language of menus, texts and panel labels, kept by the shell like
    // solvableOnly. Null: the language commands do nothing.
    Language* language = nullptr;
    // How many languages the shell's list holds: the commands of the rest
    // choose nothing. The shell keeps their codes and blocks.
    std::size_t languageCount = 0;
    // The keyboard's cursor cell, kept by the shell. Null: keys do nothing.
    KeyboardCursor* cursor = nullptr;
    // The deal's number, the dead end's history and what was saved last
    // (session/resume.h). Null: nothing is resumed, kept or offered.
    KeptGame* kept = nullptr;
    // The deal's number and the statistics. Null: every deal unnumbered,
    // nothing counted.
    DealPlay* deals = nullptr;
};

/* The deal-started sound: the loop from its start, with sound on. Every
   shell's deal hook plays this. */
SoundPlan DealStartedSound(const Game& game);

class Session {
public:
    /* seedSource: where each deal's seed comes from; empty for the calendar
       time. The function must outlive the session. */
    explicit Session(const SessionState& state, const std::function<std::uint32_t()>* seedSource = nullptr)
        : s_(state), seedSource_(seedSource) {}
    // One session for the run: the search it asked for lives in it until
    // the answer, so a copy would answer for nothing.
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    /* The run's start (the saved options already read): the options into
       the Game, gravity off, an empty name, the record check armed. No
       board is dealt: the first paint does it. */
    void Start();

    /* The question a command asks before it acts, if any. Only Yes acts. */
    static std::optional<Box> QuestionBefore(int commandId);
    /* QuestionBefore, and for the deal of the day the New game question
       while a game is in progress. */
    std::optional<Box> QuestionFor(int commandId) const;
    /* The question before a deal by number or address: New game's, while a
       game is in progress. */
    std::optional<Box> QuestionBeforeDeal() const;
    /* A command, confirmed where it asks. */
    CommandOutcome Command(int commandId);

    /* A press at client point (x, y) of a client area whose top-left is
       `origin`; true when the frame must be repainted (without erase). */
    bool Click(Point origin, int x, int y);
    /* A key on the board: an arrow moves the cursor (showing it), Act is a
       click on the cursor's cell, Drop takes the selection off as a click on
       the selected tile does. True when the frame must be repainted
       (without erase). */
    bool Key(CursorKey key);
    /* Where the frame draws the cursor: nothing until the first arrow key
       and again after a press of the mouse or a tap. */
    ClickTarget CursorCell() const;
    /* One clock tick; true when the shown time moved (repaint without erase). */
    bool Tick();

    PaintStart BeginPaint(bool backBufferExists);
    EndOfGameOutcome EndOfGame();
    /* True once per cleared board while armed and no deal is held;
       disarms before answering, because the record check's windows
       deliver more paints. */
    bool TakeRecordCheck();

    RecordStep BeginRecordCheck(ScoreStore& store) const;
    /* The name is playerName as the dialog left it. Writes the record and
       answers the table to show. */
    TableText FinishRecordCheck(ScoreStore& store, RecordCheck& check) const;
    /* The table from the menu: the stored entries, or the defaults. */
    static TableText ReadTable(ScoreStore& store);

    /* Yes to the solver's undo offer: `steps` removals undone, back to the
       last board it proved clearable. */
    CommandOutcome UndoBack(int steps);

    /* The search asked for and not yet answered. Meanwhile presses and
       commands but Quit are not taken (the answer is about the board
       asked), and a held deal is not dealt: nothing new is shown, no loop
       starts and no clock counts. */
    const std::optional<SolverRequest>& Asked() const { return asked_; }
    bool HoldsDeal() const { return asked_ && asked_->task == SolverTask::Deal; }
    /* The shell's answer to Asked(), whenever it comes: the solver
       command's box and highlight, or the held deal dealt (its loop starts
       with it, its clock at its first frame). Nothing when none is asked. */
    CommandOutcome Answer(const SolverAnswer& answer);

    /* After Start: the saved game in `store`, when there is a sound one, is
       put on the board instead of the first deal (its loop and clock start at
       the first paint); true when resumed. A damaged or foreign one is
       ignored. */
    bool Resume(GameStore& store);
    /* The game as it stands into `store` (session/resume.h's KeepGame). */
    void Keep(GameStore& store, bool leaving = false);
    /* The game-over box closed: asks the solver about the history the end
       emptied, whose answer (Answer) offers going back to the last clearable
       board, or nothing. No request when there is no such history. */
    CommandOutcome AfterDeadEnd();

    /* The deal in play, by number and options. */
    DealName DealInPlay() const;
    /* A named deal with its options, switched as the menu switches them
       (the persisted difficulty too); confirmed where QuestionBeforeDeal asks. */
    CommandOutcome PlayDeal(const DealName& deal);
    /* The number typed into the deal number box, at the current options:
       nothing unless ParseDealNumber takes it. */
    std::optional<DealName> DealOfNumber(std::string_view typed) const;
    /* The statistics table in the words given. */
    std::string StatisticsText(const StatisticsWords& words) const;
    /* Yes to the reset question: every setting starts again. */
    void ResetStatistics();

    /* Quit, once confirmed: the clock and every sound stop, and a search
       still asked is forgotten, so its answer does nothing. */
    CommandOutcome Quit();
    ScoreSettings SettingsToSave() const { return {s_.savedDifficulty, s_.savedSound, s_.savedSizeMode}; }

    /* The name the dialog offers and, after OK, the one typed. */
    char (&PlayerName())[ScoreNameSize] { return s_.playerName; }

private:
    // Deals at once, or asks for the deal's search and holds it: true when dealt.
    bool Deal();
    void DealFrom(std::uint32_t seed);
    CommandOutcome ShowSolvability(const Solvability& answer);
    CommandOutcome StartNewGame();
    CommandOutcome PlayDealOfTheDay();
    CommandOutcome ToggleGravity();
    CommandOutcome CheckClearable();
    CommandOutcome ToggleSolvableOnly();
    CommandOutcome ChangeLanguage(Language language);
    CommandOutcome ChangeDifficulty(int id);
    CommandOutcome ChangeSound(int id);
    CommandOutcome ChangeSizeMode(int id);
    void CursorToHint();
    bool Press(ClickTarget target);
    CommandOutcome AnswerAfterDeadEnd(const Solvability& board);
    void ReopenAfterDeadEnd();
    CommandOutcome ChangeOption(std::int32_t& saved, std::int32_t& field, int id, Marks marks, bool arms);

    SessionState s_;
    const std::function<std::uint32_t()>* seedSource_;
    std::optional<SolverRequest> asked_;
};
