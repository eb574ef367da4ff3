#include "session/session.h"

#include <algorithm>
#include <ctime>

#include "session/deal_number.h"
#include "session/saved_game.h"
#include "view/cell_at_point.h"

namespace {

bool SoundOn(const Game& game) { return game.sound == ID_OPTION_SOUND_ON; }

/* Stop first, always: a cue still waiting must not start over the next one. */
SoundPlan StopThen(const Game& game, Cue cue) {
    SoundPlan plan;
    plan.stop = true;
    if (SoundOn(game)) plan.start = cue;
    return plan;
}

CommandOutcome Repainted(RepaintRequest request) {
    CommandOutcome outcome;
    // Undo and hint repaint exactly when the rules ask for it.
    if (request == RepaintRequest::RepaintErase) outcome.repaint = request;
    return outcome;
}

}  // namespace

SoundPlan DealStartedSound(const Game& game) { return StopThen(game, Cue::Loop); }

void Session::Start() {
    Game& game = s_.game;
    game.gravityOn = 0;
    game.difficulty = s_.savedDifficulty;
    game.sound = s_.savedSound;
    game.sizeMode = s_.savedSizeMode;
    std::fill(std::begin(s_.playerName), std::end(s_.playerName), '\0');
    s_.scoreCheckArmed = 1;
    s_.clearAnnounced = false;
    asked_.reset();
}

bool Session::Deal() {
    if (s_.deals) s_.deals->Leave();
    const bool seeded = seedSource_ != nullptr && *seedSource_;
    if (s_.solvableOnly != nullptr && *s_.solvableOnly) {
        // From the deal's own seed on, the first one proved clearable: the
        // board is dealt once, at the answer.
        const auto seed = seeded ? (*seedSource_)() : static_cast<std::uint32_t>(std::time(nullptr));
        asked_ = SolverRequest{SolverTask::Deal, seed, s_.solveBudgetMs};
        return false;
    }
    // The seed is read before the deal so the deal's number is known.
    DealFrom(seeded ? (*seedSource_)() : static_cast<std::uint32_t>(std::time(nullptr)));
    return true;
}

// Every deal goes through here, so the saved game and the statistics name
// the same number.
void Session::DealFrom(std::uint32_t seed) {
    s_.game.NewDealWithSeed(seed);
    if (s_.kept != nullptr) s_.kept->dealNumber = DealNumberOf(seed);
    if (s_.deals) s_.deals->Dealt(s_.game, seed);
}

std::optional<Box> Session::QuestionBefore(int commandId) {
    switch (commandId) {
    case ID_GAME_NEW:
        return Box{IDS_NEW_GAME_TEXT, IDS_NEW_GAME_CAPTION, BoxButtons::YesNo};
    case ID_GAME_QUIT:
        return Box{IDS_QUIT_TEXT, IDS_QUIT_CAPTION, BoxButtons::YesNo};
    default:
        return std::nullopt;
    }
}

std::optional<Box> Session::QuestionFor(int commandId) const {
    if (commandId == ID_GAME_DEAL_OF_THE_DAY) return QuestionBeforeDeal();
    return QuestionBefore(commandId);
}

std::optional<Box> Session::QuestionBeforeDeal() const {
    if (s_.deals == nullptr || !s_.deals->InProgress()) return std::nullopt;
    return QuestionBefore(ID_GAME_NEW);
}

DealName Session::DealInPlay() const {
    return {s_.game.difficulty, s_.game.gravityOn != 0, s_.deals ? s_.deals->number : 0u};
}

std::optional<DealName> Session::DealOfNumber(std::string_view typed) const {
    const std::optional<std::uint32_t> number = ParseDealNumber(typed);
    if (!number) return std::nullopt;
    DealName deal = DealInPlay();
    deal.number = *number;
    return deal;
}

// A named deal is that deal: only clearable deals does not hold it.
CommandOutcome Session::PlayDeal(const DealName& deal) {
    Game& game = s_.game;
    CommandOutcome outcome;
    if (asked_) return outcome;
    if (s_.deals) s_.deals->Leave();
    if (game.difficulty != deal.difficulty) outcome.marks = Marks::Difficulty;
    if ((game.gravityOn != 0) != deal.gravity) outcome.alsoMarks = Marks::Gravity;
    s_.savedDifficulty = game.difficulty = deal.difficulty;
    game.gravityOn = deal.gravity ? 1 : 0;
    DealFrom(deal.number);
    outcome.dealt = true;
    outcome.rebuildBackBuffer = true;
    outcome.repaint = RepaintRequest::RepaintErase;
    s_.scoreCheckArmed = 1;
    return outcome;
}

CommandOutcome Session::PlayDealOfTheDay() {
    if (s_.deals == nullptr) return {};
    const bool gravity = s_.game.gravityOn != 0;
    return PlayDeal({s_.game.difficulty, gravity, s_.deals->DealOfToday(s_.game.difficulty, gravity)});
}

std::string Session::StatisticsText(const StatisticsWords& words) const {
    return s_.deals ? StatisticsTable(s_.deals->statistics, words) : std::string();
}

void Session::ResetStatistics() {
    if (s_.deals) s_.deals->Reset();
}

// Difficulty, sound and size alike: the persisted copy follows every choice,
// but choosing the checked item again deals nothing and arms nothing.
CommandOutcome Session::ChangeOption(std::int32_t& saved, std::int32_t& field, int id, Marks marks, bool arms) {
    saved = id;
    CommandOutcome outcome;
    if (field == id) return outcome;
    field = id;
    outcome.marks = marks;
    outcome.dealt = Deal();
    outcome.solve = asked_;
    outcome.repaint = RepaintRequest::RepaintErase;
    if (arms) s_.scoreCheckArmed = 1;
    return outcome;
}

CommandOutcome Session::ToggleGravity() {
    Game& game = s_.game;
    // Gravity first: a deal proved clearable is proved under the new rule.
    game.gravityOn = game.gravityOn ? 0 : 1;
    CommandOutcome outcome;
    outcome.dealt = Deal();
    outcome.solve = asked_;
    outcome.marks = Marks::Gravity;
    outcome.repaint = RepaintRequest::RepaintErase;
    return outcome;
}

CommandOutcome Session::StartNewGame() {
    CommandOutcome outcome;
    outcome.dealt = Deal();
    outcome.solve = asked_;
    outcome.rebuildBackBuffer = true;
    outcome.repaint = RepaintRequest::RepaintErase;
    s_.scoreCheckArmed = 1;
    return outcome;
}

CommandOutcome Session::CheckClearable() {
    asked_ = SolverRequest{SolverTask::Board, 0, s_.solveBudgetMs};
    CommandOutcome outcome;
    outcome.solve = asked_;
    return outcome;
}

CommandOutcome Session::Answer(const SolverAnswer& answer) {
    if (!asked_) return {};
    const SolverRequest asked = *asked_;
    asked_.reset();
    if (asked.task == SolverTask::Board) {
        // The answer may come from elsewhere (the page's worker, as bytes):
        // a verdict or a count the board cannot have is undecided.
        Solvability board = answer.board;
        const auto verdict = static_cast<int>(board.verdict);
        const bool known = verdict >= 0 && verdict <= static_cast<int>(SolvabilityVerdict::Undecided);
        const bool undoes = board.undoSteps >= 1 && board.undoSteps <= s_.game.historyCount;
        if (!known || (board.verdict == SolvabilityVerdict::LostEarlier && !undoes)) board = Solvability{};
        if (s_.kept != nullptr && s_.kept->deadEndAsked) return AnswerAfterDeadEnd(board);
        return ShowSolvability(board);
    }
    DealFrom(answer.seed);
    CommandOutcome outcome;
    outcome.dealt = true;
    outcome.repaint = RepaintRequest::RepaintErase;
    return outcome;
}

CommandOutcome Session::ShowSolvability(const Solvability& answer) {
    Game& game = s_.game;
    CommandOutcome outcome;
    Box box{IDS_SOLVE_CLEARABLE, IDS_SOLVE_CAPTION, BoxButtons::Ok};
    switch (answer.verdict) {
    case SolvabilityVerdict::Clearable:
        // A cleared board has no pair to show.
        if (game.tilesLeft > 0) outcome.repaint = game.ShowHintPair(answer.first, answer.second);
        CursorToHint();
        break;
    case SolvabilityVerdict::LostEarlier:
        box = Box{IDS_SOLVE_LOST, IDS_SOLVE_CAPTION, BoxButtons::YesNo, answer.undoSteps};
        outcome.undoOnYes = answer.undoSteps;
        break;
    case SolvabilityVerdict::DealUnclearable:
        box.textId = IDS_SOLVE_NEVER;
        break;
    case SolvabilityVerdict::NothingToUndo:
        box.textId = IDS_SOLVE_STUCK;
        break;
    case SolvabilityVerdict::Undecided:
        box.textId = IDS_SOLVE_UNDECIDED;
        break;
    }
    outcome.box = box;
    return outcome;
}

CommandOutcome Session::UndoBack(int steps) {
    CommandOutcome outcome;
    if (s_.kept != nullptr && s_.kept->deadEndOffered) ReopenAfterDeadEnd();
    for (int n = 0; n < steps; ++n)
        if (s_.game.Undo() == RepaintRequest::RepaintErase) outcome.repaint = RepaintRequest::RepaintErase;
    return outcome;
}

// The board in play stays: the choice holds from the next deal on.
CommandOutcome Session::ToggleSolvableOnly() {
    CommandOutcome outcome;
    if (s_.solvableOnly == nullptr) return outcome;
    *s_.solvableOnly = !*s_.solvableOnly;
    outcome.marks = Marks::SolvableOnly;
    return outcome;
}

// Only the words change: nothing is dealt, the clock and the selection run on.
CommandOutcome Session::ChangeLanguage(Language language) {
    CommandOutcome outcome;
    if (s_.language == nullptr || *s_.language == language) return outcome;
    *s_.language = language;
    outcome.marks = Marks::Language;
    outcome.relabel = true;
    outcome.repaint = RepaintRequest::RepaintNoErase;
    return outcome;
}

CommandOutcome Session::ChangeDifficulty(int id) {
    return ChangeOption(s_.savedDifficulty, s_.game.difficulty, id, Marks::Difficulty, true);
}

CommandOutcome Session::ChangeSound(int id) {
    return ChangeOption(s_.savedSound, s_.game.sound, id, Marks::Sound, true);
}

// The new size takes a window of its own size and a buffer to match; the
// record check is not armed.
CommandOutcome Session::ChangeSizeMode(int id) {
    CommandOutcome outcome = ChangeOption(s_.savedSizeMode, s_.game.sizeMode, id, Marks::SizeMode, false);
    // A deal held for the solver takes its window and buffer at once too.
    outcome.placeWindow = outcome.rebuildBackBuffer = outcome.dealt || outcome.solve;
    return outcome;
}

CommandOutcome Session::Command(int commandId) {
    Game& game = s_.game;
    CommandOutcome outcome;
    // While a search is asked only Quit is taken: the player may always leave.
    if (asked_ && commandId != ID_GAME_QUIT) return outcome;
    switch (commandId) {
    case ID_GAME_NEW:
        return StartNewGame();
    case ID_GAME_UNDO:
        return Repainted(game.Undo());
    case ID_GAME_HINT: {
        const CommandOutcome hinted = Repainted(game.ShowHint());
        CursorToHint();
        return hinted;
    }
    case ID_GAME_SOLVE:
        return CheckClearable();
    case ID_OPTION_SOLVABLE_ONLY:
        return ToggleSolvableOnly();
    case ID_GAME_HIGHSCORE:
        outcome.showTable = true;
        return outcome;
    case ID_GAME_DEAL_NUMBER:
        outcome.askDealNumber = s_.deals != nullptr;
        return outcome;
    case ID_GAME_DEAL_OF_THE_DAY:
        return PlayDealOfTheDay();
    case ID_HELP_STATISTICS:
        outcome.showStatistics = s_.deals != nullptr;
        return outcome;
    case ID_GAME_QUIT:
        return Quit();
    case ID_OPTION_GRAVITY:
        return ToggleGravity();
    case ID_HELP_VERSION:
        outcome.box = Box{IDS_ABOUT_TEXT, IDS_ABOUT_CAPTION, BoxButtons::Ok};
        return outcome;
    case ID_OPTION_EASY:
    case ID_OPTION_NORMAL:
        return ChangeDifficulty(commandId);
    case ID_OPTION_SOUND_ON:
    case ID_OPTION_SOUND_OFF:
        return ChangeSound(commandId);
    case ID_OPTION_MINI:
    case ID_OPTION_LARGE:
        return ChangeSizeMode(commandId);
    default:
        if (const std::optional<Language> language = LanguageOfCommand(s_.languageCount, commandId))
            return ChangeLanguage(*language);
        return outcome;  // 104 from the accelerators, and anything unknown
    }
}

CommandOutcome Session::Quit() {
    // A search still running is given up: its answer, should it come, does nothing.
    asked_.reset();
    CommandOutcome outcome;
    outcome.quit = true;
    outcome.sound.stop = true;
    return outcome;
}

bool Session::Click(Point origin, int x, int y) {
    if (asked_) return false;
    // The rules see every press, also off the board: it takes a hint away.
    const ClickTarget target = CellAtPoint(s_.game.sizeMode, origin, x, y);
    // A press hides the cursor: the mouse player's frame is the plain one.
    const bool hid = s_.cursor != nullptr && s_.cursor->shown;
    if (hid) s_.cursor->shown = false;
    return Press(target) || hid;
}

// A click, a tap and a key on the cursor are one press: the first removal
// counts the deal as played.
bool Session::Press(ClickTarget target) {
    const bool repaint = s_.game.ClickCell(target) == RepaintRequest::RepaintNoErase;
    if (s_.deals) s_.deals->AfterPress(s_.game);
    return repaint;
}

bool Session::Key(CursorKey key) {
    if (asked_ || s_.cursor == nullptr) return false;
    Game& game = s_.game;
    KeyboardCursor& cursor = *s_.cursor;
    switch (key) {
    case CursorKey::Act: {
        // The same operation as a press on that cell; the cursor shows where it acted.
        const bool shown = !cursor.shown;
        cursor.shown = true;
        cursor.cell = CursorCellIn(game, cursor.cell);
        return Press(cursor.cell) || shown;
    }
    case CursorKey::Drop:
        if (game.selectionActive == 0) return false;
        return game.ClickCell(Cell{game.selectedColumn, game.selectedRow}) == RepaintRequest::RepaintNoErase;
    default:
        return MoveCursor(game, cursor, key);
    }
}

ClickTarget Session::CursorCell() const {
    if (s_.cursor == nullptr) return std::nullopt;
    return CursorToDraw(s_.game, *s_.cursor);
}

// The hinted pair's first tile is where a keyboard player acts next.
void Session::CursorToHint() {
    if (s_.cursor != nullptr && s_.game.hintShown != 0)
        s_.cursor->cell = Cell{s_.game.hintFirstColumn, s_.game.hintFirstRow};
}

// A held deal's clock has not started; the board before it is over.
bool Session::Tick() { return !HoldsDeal() && s_.game.AdvanceClock(); }

PaintStart Session::BeginPaint(bool backBufferExists) {
    PaintStart start;
    if (HoldsDeal()) return start;  // nothing is shown until the answer
    if (!backBufferExists && s_.kept != nullptr && s_.kept->resumed) {
        // The saved game instead of a deal: its loop starts as a deal's would.
        s_.kept->resumed = false;
        start.rebuildBackBuffer = true;
        if (s_.game.dealStartedHook != nullptr) s_.game.dealStartedHook(s_.game);
    } else if (!backBufferExists) {
        start.rebuildBackBuffer = true;
        start.dealt = Deal();
        if (!start.dealt) {
            start.solve = asked_;
            return start;
        }
    }
    if (!s_.game.clockRunning) {
        s_.game.clockRunning = 1;
        start.startClock = true;
    }
    return start;
}

EndOfGameOutcome Session::EndOfGame() {
    Game& game = s_.game;
    EndOfGameOutcome outcome;
    // The end empties the history: a copy stays for the offer after it.
    if (s_.kept != nullptr && !game.gameOver && game.tilesLeft > 0 && !game.HasAnyMove()) {
        s_.kept->deadEndHistory = game.history;
        s_.kept->deadEndCount = game.historyCount;
        s_.kept->deadEndAsked = s_.kept->deadEndOffered = false;
    }
    const EndOfGameStep step = game.CheckEndOfGame(s_.clearAnnounced);
    if (step == EndOfGameStep::Playing) return outcome;
    outcome.stopClock = true;
    outcome.sound.stop = true;
    outcome.sound.spareWaitingCue = step == EndOfGameStep::ClearedAgain;
    if (step == EndOfGameStep::Cleared) outcome.sound = StopThen(game, Cue::Clear);
    if (s_.deals && step == EndOfGameStep::Cleared) s_.deals->Cleared(game.elapsedSeconds);
    if (s_.deals && step == EndOfGameStep::Stuck) s_.deals->Lost();
    if (step == EndOfGameStep::Stuck) {
        outcome.sound = StopThen(game, Cue::GameOver);
        outcome.box = Box{IDS_GAME_OVER_TEXT, IDS_GAME_OVER_CAPTION, BoxButtons::Ok};
    }
    return outcome;
}

bool Session::TakeRecordCheck() {
    // A held deal's board is not on the screen yet: the empty board before
    // the first deal, or a cleared one already checked, is not a clear.
    if (HoldsDeal() || s_.game.tilesLeft != 0 || s_.scoreCheckArmed != 1) return false;
    s_.scoreCheckArmed = 0;
    return true;
}

RecordStep Session::BeginRecordCheck(ScoreStore& store) const {
    RecordStep step;
    // The difficulty of the persisted copy, which every difficulty command
    // keeps equal to the Game's.
    step.check = ::BeginRecordCheck(store, s_.savedDifficulty, static_cast<std::uint32_t>(s_.game.elapsedSeconds));
    // Where nothing can be kept, a clear is still congratulated.
    if (!step.check.fileOpened && step.check.storable) return step;
    if (step.check.place < 0) {
        step.kind = RecordStep::Kind::Congratulate;
        step.box = Box{IDS_CLEAR_TEXT, IDS_CLEAR_CAPTION, BoxButtons::Ok};
        return step;
    }
    step.kind = RecordStep::Kind::AskName;
    step.previous = NameForShowing(s_.playerName);
    return step;
}

namespace {

TableText TableOf(const ScoreTable& entries) {
    TableText table{};
    table.length = FormatScoreTable(entries, table.text);
    return table;
}

}  // namespace

TableText Session::FinishRecordCheck(ScoreStore& store, RecordCheck& check) const {
    ::FinishRecordCheck(store, check, s_.playerName);
    return TableOf(check.contents.entries);
}

TableText Session::ReadTable(ScoreStore& store) { return TableOf(ReadScoreTable(store)); }

bool Session::Resume(GameStore& store) {
    if (s_.kept == nullptr) return false;
    const std::optional<std::vector<std::uint8_t>> bytes = store.Read();
    if (!bytes) return false;
    const std::optional<SavedGame> saved = ReadSavedGame(bytes->data(), bytes->size());
    if (!saved) return false;
    RestoreGame(*saved, s_.game);
    // The saved difficulty is the chosen one: the record check reads it.
    s_.savedDifficulty = s_.game.difficulty;
    s_.kept->dealNumber = saved->dealNumber;
    s_.kept->resumed = true;
    // Counted as played when its first pair went, in the run that dealt it.
    if (s_.deals) s_.deals->Resumed(s_.game, saved->dealNumber);
    s_.kept->written = StateWithoutClock(*bytes);
    s_.kept->writtenClock = saved->elapsedSeconds;
    return true;
}

void Session::Keep(GameStore& store, bool leaving) {
    if (s_.kept != nullptr) KeepGame(s_.game, *s_.kept, store, leaving);
}

// The history goes back into the Game for the search alone: the game stays
// over until Yes.
CommandOutcome Session::AfterDeadEnd() {
    CommandOutcome outcome;
    KeptGame* kept = s_.kept;
    Game& game = s_.game;
    if (kept == nullptr || asked_ || !game.gameOver || kept->deadEndCount <= 0 || kept->deadEndAsked ||
        kept->deadEndOffered)
        return outcome;
    game.history = kept->deadEndHistory;
    game.historyCount = kept->deadEndCount;
    kept->deadEndAsked = true;
    asked_ = SolverRequest{SolverTask::Board, 0, s_.solveBudgetMs};
    outcome.solve = asked_;
    return outcome;
}

CommandOutcome Session::AnswerAfterDeadEnd(const Solvability& board) {
    s_.game.historyCount = 0;  // over as before, unless Yes
    s_.kept->deadEndAsked = false;
    if (board.verdict != SolvabilityVerdict::LostEarlier) {
        s_.kept->deadEndCount = 0;  // asked once
        return {};
    }
    s_.kept->deadEndOffered = true;
    return ShowSolvability(board);
}

void Session::ReopenAfterDeadEnd() {
    Game& game = s_.game;
    KeptGame& kept = *s_.kept;
    kept.deadEndOffered = false;
    if (!game.gameOver) return;
    game.history = kept.deadEndHistory;
    game.historyCount = kept.deadEndCount;
    game.gameOver = 0;
    // The clock starts again at the next paint, from where it stood.
    game.clockRunning = 0;
}
