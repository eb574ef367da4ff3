/*
 * Runs one game for a page: the calls made here drive the session, and what it decides goes back
 * through the host as sounds, boxes and tables. Start comes first, since it loads the settings and
 * installs the deal hook. Paint does more than draw: it starts the clock, handles the end of a
 * game and opens the record check, so a finished game goes no further until a frame is painted.
 */
#include "web/page_game.h"

#include "res/resource.h"
#include "view/frame.h"
#include "web/client_size.h"
#include "scores/typed_name.h"

namespace {

// The deal hook is a plain function: it finds its host here. One page runs
// one game at a time.
PageGameHost* dealingHost = nullptr;

// The most seconds one tick counts: the clock stops at 9999 anyway, so a tab
// asleep for days costs no more than that.
constexpr long MaxCatchUp = ClockLimit + 1;

// Stop goes before start, so a plan with both silences the old sound and leaves the new one
// playing.
void Play(PageGameHost& host, const SoundPlan& plan) {
    if (plan.stop) host.StopSound();
    if (plan.start) host.PlayCue(*plan.start);
}

}  // namespace

// Only these two texts become notices; a box with another text shows nothing.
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
               &seedSource_) {}

// The hook's host is cleared only if it is this game's own, so a host registered since by another
// game stays.
PageGame::~PageGame() {
    if (dealingHost == &host_) dealingHost = nullptr;
}

void PageGame::OnDealStarted(Game& game) {
    if (dealingHost != nullptr) Play(*dealingHost, DealStartedSound(game));
}

void PageGame::Start() {
    game_ = Game();
    {
        RecordStore store(backend_);
        saved_ = LoadSettingsFrom(store);
    }
    session_.Start();
    dealingHost = &host_;
    game_.dealStartedHook = OnDealStarted;
    // Width 0 is how the next Paint tells the session that no back buffer exists yet.
    back_ = PixelImage();
    ended_ = false;
    settingsStored_ = false;
    pending_.reset();
    timerActive_ = false;
}

int PageGame::ClientWidth() const { return ClientSizeFor(game_.sizeMode).width; }
int PageGame::ClientHeight() const { return ClientSizeFor(game_.sizeMode).height; }

void PageGame::RebuildBackBuffer() { back_ = PixelImage(ClientWidth(), ClientHeight(), 0x000000); }

const PixelImage& PageGame::Paint(double nowMs) {
    if (ended_) return back_;
    const PaintStart start = session_.BeginPaint(back_.width > 0);
    if (start.rebuildBackBuffer) RebuildBackBuffer();
    // Seconds count from this frame: if nowMs is 5000 here, a Tick at 7500 finds 2 due.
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
            // From here Click and Command are refused until NameEntered clears it.
            pending_ = step.check;
            host_.AskName(step.previous);
        }
    }
    return back_;
}

// Due seconds are measured from the clock's start, not from the last call, so fractions are not
// lost: calls 900, 1900 and 2100 ms in make 0, 1 and 1 steps.
bool PageGame::Tick(double nowMs) {
    if (!timerActive_ || ended_) return false;
    const double elapsed = nowMs - timerStartMs_;
    if (elapsed < 0) return false;
    long due = static_cast<long>(elapsed / 1000.0);
    bool moved = false;
    long steps = due - ticksCounted_;
    if (steps > MaxCatchUp) steps = MaxCatchUp;
    // Tick stands left of || so that it still runs once moved is true.
    for (long i = 0; i < steps; ++i) moved = session_.Tick() || moved;
    // Takes the full due count even when steps was capped, so the seconds left out are not
    // replayed later. It never goes down if nowMs steps back.
    if (due > ticksCounted_) ticksCounted_ = due;
    return moved;
}

bool PageGame::Click(int x, int y) {
    // The page's boxes are modal, as the program's are.
    if (ended_ || pending_) return false;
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
        // Paint now returns the last frame and input is refused until Start resets this.
        ended_ = true;
    }
}

bool PageGame::Command(int commandId) {
    if (ended_ || pending_) return false;
    // Not in the page yet: its module has no room for the solver's table,
    // and a search on the page's one thread would hold up its frames.
    if (commandId == ID_GAME_SOLVE || commandId == ID_OPTION_SOLVABLE_ONLY) return false;
    const CommandOutcome outcome = session_.Command(commandId);
    Act(outcome);
    return outcome.repaint != RepaintRequest::NoRepaint;
}

void PageGame::NameEntered(const std::uint8_t* typed, std::size_t length, bool accepted) {
    if (!pending_) return;
    // A declined name leaves playerName_ as it was; the check is finished either way.
    if (accepted) CutTypedName(typed, length, playerName_);
    // Copied because reset destroys the original, which FinishRecordCheck still needs.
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

// After a quit that stored the settings there is nothing left to write; while the game runs, each
// call stores them again.
void PageGame::Leave() {
    if (ended_ && settingsStored_) return;
    SaveSettings();
}
