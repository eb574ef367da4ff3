/*
 * Carries the session's decisions to the page and the page's input to the session. Presses, keys
 * and commands go into `session_`; command outcomes come back through `Act`, which plays sounds,
 * shows boxes, stops the clock or ends the game. `Paint` draws into `back_`, starts the clock and
 * then runs the end-of-game and record checks. A search is parked in `question_` until `Answered`
 * or `SearchFailed` takes it up, and a record check in `pending_` until `NameEntered`. `Start` has
 * to run before the first paint, since it loads the settings and hooks up the deal sound.
 */
#include "web/shell/page_game.h"

#include <algorithm>

#include "res/resource.h"
#include "view/frame.h"
#include "web/shell/client_size.h"
#include "scores/typed_name.h"

namespace {

// The deal hook is a plain function: it finds its game here. One page runs
// one game at a time.
PageGame* dealingGame = nullptr;

// The most seconds one tick counts: the clock stops at 9999 anyway, so a tab
// asleep for days costs no more than that.
constexpr long MaxCatchUp = ClockLimit + 1;

// The stop comes first: `StopSound` also ends a loop still waiting to start, so the other order
// could silence the cue just begun.
void Play(PageGameHost& host, const SoundPlan& plan) {
    if (plan.stop) host.StopSound();
    if (plan.start) host.PlayCue(*plan.start, plan.startAfterMs);
}

}  // namespace

// Rebuilds a board from the question alone, so it needs no `PageGame`. An `ask` other than Deal is
// searched as a board.
SolverReply AnswerQuestion(const SolverQuestion& question) {
    // A Game is large for a stack; the worker has room on its heap.
    auto game = std::make_unique<Game>();
    game->difficulty = question.difficulty;
    game->gravityOn = question.gravity != 0 ? 1 : 0;
    game->cells = question.cells;
    game->history = question.history;
    // Keeps the count within the history array: -3 becomes 0, and anything above `HistorySlots`
    // becomes `HistorySlots`.
    game->historyCount = std::clamp(question.historyCount, 0, HistorySlots);
    game->tilesLeft = question.tilesLeft;
    SolverRequest request;
    request.task = question.ask == static_cast<std::int32_t>(SolverAsk::Deal) ? SolverTask::Deal : SolverTask::Board;
    request.seed = question.seed;
    request.budgetMs = question.budgetMs;
    const SolverAnswer answer = Search(request, *game);
    SolverReply reply;
    reply.verdict = static_cast<std::int32_t>(answer.board.verdict);
    reply.first = answer.board.first;
    reply.second = answer.board.second;
    reply.undoSteps = answer.board.undoSteps;
    reply.seed = answer.seed;
    return reply;
}

// The session is handed the addresses of fields in this object, and `deals_.keep` captures `this`,
// so the object must stay where it was built. `solvableOnly_` and `cursor_` are declared after
// `session_` and are not yet initialised when their addresses are taken.
PageGame::PageGame(PageGameHost& host, RecordBackend& backend, const SheetSet& sheets, std::size_t languageCount)
    : host_(host),
      backend_(backend),
      sheets_(sheets),
      session_(SessionState{game_, scoreCheckArmed_, clearAnnounced_, saved_.difficulty, saved_.sound, saved_.sizeMode,
                            playerName_, &solvableOnly_, SolvabilityBudgetMs, &language_, languageCount, &cursor_,
                            &kept_, &deals_},
               &seedSource_) {
    deals_.keep = [this](int setting, const SettingStatistics& s) { host_.KeepStatistics(setting, s.Text()); };
}

PageGame::~PageGame() {
    // Another game may have started since and taken the pointer; only its current holder clears
    // it.
    if (dealingGame == this) dealingGame = nullptr;
}

// A deal held for the solver is dealt at its answer: the loop starts with
// the board shown.
void PageGame::OnDealStarted(Game& game) {
    if (dealingGame != nullptr) Play(dealingGame->host_, DealStartedSound(game));
}

void PageGame::Start() {
    game_ = Game();
    cursor_ = KeyboardCursor();
    {
        RecordStore store(backend_);
        saved_ = LoadSettingsFrom(store);
    }
    session_.Start();
    kept_ = KeptGame();
    if (gameStore_ != nullptr) session_.Resume(*gameStore_);
    gameOverShown_ = hidden_ = false;
    dealingGame = this;
    // The hook lives in `game_`, which was replaced above, so each start sets it again.
    game_.dealStartedHook = OnDealStarted;
    // An empty image tells the next `Paint`, through its width, that there is no back buffer yet.
    back_ = PixelImage();
    ended_ = false;
    settingsStored_ = false;
    pending_.reset();
    timerActive_ = false;
    question_.reset();
    yesCommand_ = 0;
    undoOffer_ = 0;
}

int PageGame::ClientWidth() const { return ClientSizeFor(game_.sizeMode).width; }
int PageGame::ClientHeight() const { return ClientSizeFor(game_.sizeMode).height; }

void PageGame::RebuildBackBuffer() { back_ = PixelImage(ClientWidth(), ClientHeight(), 0x000000); }

const PixelImage& PageGame::Paint(double nowMs) {
    // The image painted last is returned untouched, so a held deal stays out of sight.
    if (ended_ || HoldsDeal()) return back_;
    const PaintStart start = session_.BeginPaint(back_.width > 0);
    if (start.rebuildBackBuffer) RebuildBackBuffer();
    if (start.solve) {
        // The first deal waits for the worker as every other one does.
        Ask(*start.solve);
        return back_;
    }
    if (start.startClock) {
        timerActive_ = true;
        // The second count is relative to this start, so both are reset together.
        timerStartMs_ = nowMs;
        ticksCounted_ = 0;
    }
    ComposeFrameInto(game_, sheets_, back_, session_.CursorCell());

    // Runs after the frame is composed, so `back_` already holds the final board when a box
    // appears.
    const EndOfGameOutcome end = session_.EndOfGame();
    if (end.stopClock) StopClock();
    Play(host_, end.sound);
    if (end.box) {
        gameOverShown_ = true;
        host_.ShowBox(*end.box);
    }

    if (session_.TakeRecordCheck()) {
        RecordStore store(backend_);
        RecordStep step = session_.BeginRecordCheck(store);
        if (step.kind == RecordStep::Kind::Congratulate) host_.ShowBox(*step.box);
        if (step.kind == RecordStep::Kind::AskName) {
            // Set before the host is called, because `NameEntered` ignores an answer while
            // `pending_` is empty.
            pending_ = step.check;
            host_.AskName(step.previous);
        }
    }
    return back_;
}

// Works from the whole time elapsed, not from the gap between calls, so late or uneven calls do
// not drift. Started at 1000 with one second counted, a call at 4700 gives 3 due and 2 steps.
bool PageGame::Tick(double nowMs) {
    if (!timerActive_ || ended_ || hidden_) return false;
    const double elapsed = nowMs - timerStartMs_;
    if (elapsed < 0) return false;
    long due = static_cast<long>(elapsed / 1000.0);
    bool moved = false;
    long steps = due - ticksCounted_;
    if (steps > MaxCatchUp) steps = MaxCatchUp;
    // `session_.Tick()` stands on the left so that it runs on every pass; after `moved ||` it
    // would be skipped once `moved` is true.
    for (long i = 0; i < steps; ++i) moved = session_.Tick() || moved;
    // Takes the full `due` even when the steps were capped, so the surplus is dropped and not
    // caught up later. The test keeps the count from going backwards.
    if (due > ticksCounted_) ticksCounted_ = due;
    return moved;
}

bool PageGame::Click(int x, int y) {
    // The page's boxes are modal, as the program's are.
    if (ended_ || pending_) return false;
    yesCommand_ = undoOffer_ = 0;
    return session_.Click({0, 0}, x, y);
}

bool PageGame::Key(CursorKey key) {
    if (ended_ || pending_) return false;
    yesCommand_ = undoOffer_ = 0;
    return session_.Key(key);
}

void PageGame::Act(const CommandOutcome& outcome) {
    // The solver searches in the page's worker, never on its one thread.
    if (outcome.solve) Ask(*outcome.solve);
    if (outcome.marks == Marks::SolvableOnly) host_.KeepSolvableOnly(solvableOnly_);
    if (outcome.box) {
        // Each box's Yes is its own: the solver's undo offer, or nothing.
        yesCommand_ = 0;
        dealOnYes_.reset();
        undoOffer_ = outcome.undoOnYes;
    }
    // The old board's clock ends with it; the new one starts at its first frame.
    if (outcome.dealt) StopClock();
    if (outcome.rebuildBackBuffer) RebuildBackBuffer();
    Play(host_, outcome.sound);
    if (outcome.box) host_.ShowBox(*outcome.box);
    if (outcome.askDealNumber) host_.AskDealNumber(deals_.number);
    if (outcome.showStatistics) host_.ShowStatistics();
    if (outcome.showTable) {
        RecordStore store(backend_);
        const TableText table = Session::ReadTable(store);
        host_.ShowTable(table.text, table.length, table.captionId);
    }
    if (outcome.quit) {
        // The game and settings are stored before `ended_` is set; `SaveSettings` also marks them
        // stored, so a later `Leave` does not write them again.
        KeepGame(true);
        StopClock();
        SaveSettings();
        ended_ = true;
    }
}

bool PageGame::Take(const CommandOutcome& outcome) {
    Act(outcome);
    return outcome.repaint != RepaintRequest::NoRepaint;
}

bool PageGame::Choose(int commandId) {
    if (ended_ || pending_ || session_.Asked()) return false;
    const std::optional<Box> question = session_.QuestionFor(commandId);
    if (!question) return Command(commandId);
    // Only remembered here; the command runs when `Yes` finds it.
    yesCommand_ = commandId;
    undoOffer_ = 0;
    host_.ShowBox(*question);
    return false;
}

bool PageGame::Command(int commandId) {
    if (ended_ || pending_) return false;
    yesCommand_ = undoOffer_ = 0;
    return Take(session_.Command(commandId));
}

bool PageGame::Yes() {
    const int command = yesCommand_;
    const int steps = undoOffer_;
    const std::optional<DealName> deal = std::exchange(dealOnYes_, std::nullopt);
    // Everything on offer is used up before the checks, so a second or refused Yes finds nothing.
    // It also has to precede `Take`, which may set a new undo offer.
    yesCommand_ = undoOffer_ = 0;
    if (ended_ || pending_ || session_.Asked()) return false;
    if (command != 0) return Command(command);
    if (deal) return Take(session_.PlayDeal(*deal));
    return steps > 0 && Take(session_.UndoBack(steps));
}

// Copies the board and its history, so later changes to `game_` do not reach the question. A new
// question replaces the one before.
void PageGame::Ask(const SolverRequest& request) {
    auto question = std::make_unique<SolverQuestion>();
    question->ask = static_cast<std::int32_t>(request.task == SolverTask::Deal ? SolverAsk::Deal : SolverAsk::Board);
    question->difficulty = game_.difficulty;
    question->gravity = game_.gravityOn;
    question->seed = request.seed;
    question->tilesLeft = game_.tilesLeft;
    question->historyCount = game_.historyCount;
    question->budgetMs = static_cast<std::int32_t>(request.budgetMs);
    question->cells = game_.cells;
    question->history = game_.history;
    question_ = std::move(question);
}

bool PageGame::Answered(const SolverReply& reply) {
    if (!question_) return false;
    // Dropped before the session answers, since the outcome may ask a new question that a later
    // reset would lose. A reply with no question open is ignored.
    question_.reset();
    SolverAnswer answer;
    answer.board.verdict = static_cast<SolvabilityVerdict>(reply.verdict);
    answer.board.first = reply.first;
    answer.board.second = reply.second;
    answer.board.undoSteps = reply.undoSteps;
    answer.seed = reply.seed;
    return Take(session_.Answer(answer));
}

bool PageGame::SearchFailed() {
    if (!question_ || !session_.Asked()) return false;
    question_.reset();
    return Take(session_.Answer(Unsearched(*session_.Asked())));
}

void PageGame::NameEntered(const std::uint8_t* typed, std::size_t length, bool accepted) {
    if (!pending_) return;
    if (accepted) CutTypedName(typed, length, playerName_);
    // Copied out first, because the reset destroys the stored check. A cancelled dialog finishes
    // the check too, with `playerName_` unchanged.
    RecordCheck check = *pending_;
    pending_.reset();
    TableText table;
    {
        RecordStore store(backend_);
        table = session_.FinishRecordCheck(store, check);
    }
    host_.ShowTable(table.text, table.length, table.captionId);
}

void PageGame::SaveSettings() {
    RecordStore store(backend_);
    SaveSettingsTo(store, session_.SettingsToSave());
    settingsStored_ = true;
}

void PageGame::Quit() {
    if (ended_) return;
    Act(session_.Quit());
}

void PageGame::Leave() {
    // Both flags are needed: while the game still runs, each call stores the settings afresh.
    if (ended_ && settingsStored_) return;
    SaveSettings();
}

void PageGame::KeepGame(bool leaving) {
    // A held deal is not written, so the store keeps what it had.
    if (gameStore_ != nullptr && !HoldsDeal()) session_.Keep(*gameStore_, leaving);
}

// The seconds counted before hiding stay; the hidden time is taken out of
// the clock's start, so the second under way goes on where it stood.
void PageGame::SetHidden(bool hidden, double nowMs) {
    if (hidden == hidden_) return;
    if (hidden) {
        // Counts the seconds due before `hidden_` is set, as `Tick` does nothing afterwards.
        // Started at 1000, hidden at 4500 and shown at 10000, the start moves to 6500: 3.5 seconds
        // have run, and the fourth falls at 10500.
        Tick(nowMs);
        hiddenAtMs_ = nowMs;
    } else if (nowMs > hiddenAtMs_) {
        timerStartMs_ += nowMs - hiddenAtMs_;
    }
    hidden_ = hidden;
}

bool PageGame::BoxClosed() {
    if (!gameOverShown_) return false;
    // Cleared before the other checks, so one game-over box leads to at most one question.
    gameOverShown_ = false;
    if (ended_ || pending_) return false;
    return Take(session_.AfterDeadEnd());
}
