#include "web/shell/page_game.h"

#include <algorithm>
#include <ctime>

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

void Play(PageGameHost& host, const SoundPlan& plan) {
    if (plan.stop) host.StopSound();
    if (plan.start) host.PlayCue(*plan.start);
}

}  // namespace

SolverReply AnswerQuestion(const SolverQuestion& question) {
    SolverReply reply;
    // A Game is large for a stack; the worker has room on its heap.
    auto game = std::make_unique<Game>();
    game->difficulty = question.difficulty;
    game->gravityOn = question.gravity != 0 ? 1 : 0;
    if (question.ask == static_cast<std::int32_t>(SolverAsk::Deal)) {
        reply.seed = DealClearable(*game, question.seed, question.budgetMs);
        return reply;
    }
    game->cells = question.cells;
    game->history = question.history;
    game->historyCount = std::clamp(question.historyCount, 0, HistorySlots);
    game->tilesLeft = question.tilesLeft;
    const Solvability answer = CheckSolvability(*game, question.budgetMs);
    reply.verdict = static_cast<std::int32_t>(answer.verdict);
    reply.first = answer.first;
    reply.second = answer.second;
    reply.undoSteps = answer.undoSteps;
    return reply;
}

void PageGameHost::ShowBox(const Box& box) {
    if (box.textId == IDS_GAME_OVER_TEXT) ShowNotice(Notice::GameOver);
    if (box.textId == IDS_CLEAR_TEXT) ShowNotice(Notice::Clear);
}

PageGame::PageGame(PageGameHost& host, RecordBackend& backend, const SheetSet& sheets, std::size_t languageCount)
    : host_(host),
      backend_(backend),
      sheets_(sheets),
      session_(SessionState{game_, scoreCheckArmed_, clearAnnounced_, saved_.difficulty, saved_.sound,
                            saved_.sizeMode, playerName_, nullptr, SolvabilityBudgetMs, &language_, languageCount},
               &dealSeeds_) {
    dealSeeds_ = [this] {
        lastSeed_ = seedSource_ ? seedSource_() : static_cast<std::uint32_t>(std::time(nullptr));
        return lastSeed_;
    };
}

PageGame::~PageGame() {
    if (dealingGame == this) dealingGame = nullptr;
}

void PageGame::OnDealStarted(Game& game) {
    if (dealingGame == nullptr) return;
    const SoundPlan plan = DealStartedSound(game);
    if (dealingGame->solvableOnly_)
        dealingGame->heldSound_ = plan;
    else
        Play(dealingGame->host_, plan);
}

void PageGame::Start() {
    game_ = Game();
    {
        RecordStore store(backend_);
        saved_ = LoadSettingsFrom(store);
    }
    session_.Start();
    dealingGame = this;
    game_.dealStartedHook = OnDealStarted;
    back_ = PixelImage();
    ended_ = false;
    settingsStored_ = false;
    pending_.reset();
    timerActive_ = false;
    question_.reset();
    heldSound_.reset();
    undoOffer_ = 0;
}

int PageGame::ClientWidth() const { return ClientSizeFor(game_.sizeMode).width; }
int PageGame::ClientHeight() const { return ClientSizeFor(game_.sizeMode).height; }

void PageGame::RebuildBackBuffer() { back_ = PixelImage(ClientWidth(), ClientHeight(), 0x000000); }

const PixelImage& PageGame::Paint(double nowMs) {
    if (ended_ || HoldsDeal()) return back_;
    const PaintStart start = session_.BeginPaint(back_.width > 0);
    if (start.rebuildBackBuffer) RebuildBackBuffer();
    if (start.dealt && solvableOnly_) {
        // The first deal waits for the worker as every other one does.
        game_.clockRunning = 0;
        Ask(SolverAsk::Deal);
        return back_;
    }
    if (start.startClock) {
        timerActive_ = true;
        timerStartMs_ = nowMs;
        ticksCounted_ = 0;
    }
    ComposeFrameInto(game_, sheets_, back_);

    const EndOfGameOutcome end = session_.EndOfGame();
    if (end.stopClock) StopClock();
    Play(host_, end.sound);
    if (end.box) host_.ShowBox(*end.box);

    if (session_.TakeRecordCheck()) {
        RecordStore store(backend_);
        RecordStep step = session_.BeginRecordCheck(store);
        if (step.kind == RecordStep::Kind::Congratulate) host_.ShowBox(*step.box);
        if (step.kind == RecordStep::Kind::AskName) {
            pending_ = step.check;
            host_.AskName(step.previous);
        }
    }
    return back_;
}

bool PageGame::Tick(double nowMs) {
    if (!timerActive_ || ended_) return false;
    const double elapsed = nowMs - timerStartMs_;
    if (elapsed < 0) return false;
    long due = static_cast<long>(elapsed / 1000.0);
    bool moved = false;
    long steps = due - ticksCounted_;
    if (steps > MaxCatchUp) steps = MaxCatchUp;
    for (long i = 0; i < steps; ++i) moved = session_.Tick() || moved;
    if (due > ticksCounted_) ticksCounted_ = due;
    return moved;
}

bool PageGame::Click(int x, int y) {
    // The page's boxes are modal, as the program's are.
    if (ended_ || pending_ || question_) return false;
    undoOffer_ = 0;
    return session_.Click({0, 0}, x, y);
}

void PageGame::Act(const CommandOutcome& outcome) {
    // The old board's clock ends with it; the new one starts at its first frame.
    if (outcome.dealt) StopClock();
    if (outcome.rebuildBackBuffer) RebuildBackBuffer();
    Play(host_, outcome.sound);
    if (outcome.box) host_.ShowBox(*outcome.box);
    if (outcome.showTable) {
        RecordStore store(backend_);
        const TableText table = Session::ReadTable(store);
        host_.ShowTable(table.text, table.length);
    }
    if (outcome.quit) {
        StopClock();
        SaveSettings();
        ended_ = true;
    }
}

bool PageGame::Command(int commandId) {
    if (ended_ || pending_ || question_) return false;
    undoOffer_ = 0;
    // The search runs in the page's worker, never on its one thread.
    if (commandId == ID_GAME_SOLVE) {
        Ask(SolverAsk::Board);
        return false;
    }
    // The board in play stays, as in the session: the choice holds from the next deal.
    if (commandId == ID_OPTION_SOLVABLE_ONLY) {
        solvableOnly_ = !solvableOnly_;
        return false;
    }
    const CommandOutcome outcome = session_.Command(commandId);
    Act(outcome);
    if (outcome.dealt && solvableOnly_) Ask(SolverAsk::Deal);
    return outcome.repaint != RepaintRequest::NoRepaint;
}

void PageGame::Ask(SolverAsk ask) {
    auto question = std::make_unique<SolverQuestion>();
    question->ask = static_cast<std::int32_t>(ask);
    question->difficulty = game_.difficulty;
    question->gravity = game_.gravityOn;
    question->seed = lastSeed_;
    question->tilesLeft = game_.tilesLeft;
    question->historyCount = game_.historyCount;
    question->budgetMs = static_cast<std::int32_t>(SolvabilityBudgetMs);
    question->cells = game_.cells;
    question->history = game_.history;
    question_ = std::move(question);
}

bool PageGame::Answered(const SolverReply& reply) {
    if (!question_) return false;
    const std::unique_ptr<SolverQuestion> asked = std::move(question_);
    if (asked->ask == static_cast<std::int32_t>(SolverAsk::Deal)) {
        // The trial deals were the worker's; the board is dealt again only
        // when a later seed was proved clearable, and its loop starts now.
        if (reply.seed != asked->seed) game_.NewDealWithSeed(reply.seed);
        if (heldSound_) Play(host_, *heldSound_);
        heldSound_.reset();
        return true;
    }
    Solvability answer;
    const std::int32_t verdict = std::clamp(reply.verdict, 0, static_cast<std::int32_t>(SolvabilityVerdict::Undecided));
    answer.verdict = static_cast<SolvabilityVerdict>(verdict);
    answer.first = reply.first;
    answer.second = reply.second;
    answer.undoSteps = std::clamp(reply.undoSteps, 0, game_.historyCount);
    const CommandOutcome outcome = session_.ShowSolvability(answer);
    undoOffer_ = outcome.undoOnYes;
    Act(outcome);
    return outcome.repaint != RepaintRequest::NoRepaint;
}

bool PageGame::UndoBack() {
    const int steps = undoOffer_;
    undoOffer_ = 0;
    if (steps <= 0 || ended_ || pending_ || question_) return false;
    const CommandOutcome outcome = session_.UndoBack(steps);
    Act(outcome);
    return outcome.repaint != RepaintRequest::NoRepaint;
}

void PageGame::NameEntered(const std::uint8_t* typed, std::size_t length, bool accepted) {
    if (!pending_) return;
    if (accepted) CutTypedName(typed, length, playerName_);
    RecordCheck check = *pending_;
    pending_.reset();
    TableText table;
    {
        RecordStore store(backend_);
        table = session_.FinishRecordCheck(store, check);
    }
    host_.ShowTable(table.text, table.length);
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
    if (ended_ && settingsStored_) return;
    SaveSettings();
}
