/*
 * Runs one game for the page directly on a Game, keeping the clock, options, sounds and record
 * check itself. Start loads the options but deals nothing; the first Paint builds the back buffer,
 * and building it deals. Each Paint then draws the board, looks for the end of the game and, on an
 * empty board, checks once for a record. A place in the table waits in pending_, with presses and
 * commands refused, until NameEntered finishes it. Deals report back through a static hook, which
 * reaches the host by the pointers Start sets.
 */
#include "web/web_shell.h"

#include "view/frame.h"
#include "view/hit_test.h"
#include "web/client_size.h"
#include "web/typed_name.h"

namespace {

// The deal hook is a plain function: it finds its shell here. One page runs
// one shell at a time.
WebShell* dealingShell = nullptr;
// Set and cleared together with dealingShell; OnDealStarted tests this one.
ShellHost* dealingHost = nullptr;

// The most seconds one tick counts: the clock stops at 9999 anyway, so a tab
// asleep for days costs no more than that.
constexpr long MaxCatchUp = ClockLimit + 1;

}  // namespace

WebShell::WebShell(ShellHost& host, RecordBackend& backend, const SheetSet& sheets)
    : host_(host), backend_(backend), sheets_(sheets), game_(new Game()) {}

WebShell::~WebShell() {
    if (dealingShell == this) {
        dealingShell = nullptr;
        dealingHost = nullptr;
    }
    delete game_;
}

void WebShell::OnDealStarted(Game& game) {
    if (dealingHost == nullptr) return;
    dealingHost->StopSound();
    if (game.sound == ID_OPTION_SOUND_ON) dealingHost->PlayCue(Cue::Loop);
}

void WebShell::Start() {
    *game_ = Game();
    {
        RecordStore store(backend_);
        saved_ = LoadSettingsFrom(store);
    }
    std::fill(std::begin(playerName_), std::end(playerName_), '\0');
    // Gravity is not taken from the stored options: each start has it off, while the three below
    // come from the record.
    game_->gravityOn = 0;
    game_->difficulty = saved_.difficulty;
    game_->sound = saved_.sound;
    game_->sizeMode = saved_.sizeMode;
    dealingShell = this;
    dealingHost = &host_;
    game_->dealStartedHook = OnDealStarted;
    backReady_ = false;
    scoreCheckArmed_ = true;
    clearAnnounced_ = false;
    ended_ = false;
    settingsStored_ = false;
    pending_.reset();
    timerActive_ = false;
}

int WebShell::ClientWidth() const { return ClientSizeFor(game_->sizeMode).width; }
int WebShell::ClientHeight() const { return ClientSizeFor(game_->sizeMode).height; }

void WebShell::Deal() {
    // The old board's clock ends with it; the new one starts at its first frame.
    StopClock();
    if (seedSource_)
        game_->NewDealWithSeed(seedSource_());
    else
        game_->NewDeal();
}

void WebShell::RebuildBackBuffer() {
    back_ = PixelImage(ClientWidth(), ClientHeight(), 0x000000);
    backReady_ = true;
    // A new buffer always brings a new deal, so a change of window size gives up the board in
    // play.
    Deal();
}

const PixelImage& WebShell::Paint(double nowMs) {
    if (ended_) return back_;
    if (!backReady_) RebuildBackBuffer();
    // clockRunning at 0 marks a board whose clock has not started; its seconds count from this
    // frame, not from the deal.
    if (!game_->clockRunning) {
        game_->clockRunning = 1;
        timerActive_ = true;
        timerStartMs_ = nowMs;
        ticksCounted_ = 0;
    }
    ComposeFrameInto(*game_, sheets_, back_);
    CheckEndOfGame();
    if (game_->tilesLeft == 0 && scoreCheckArmed_) {
        // Disarmed before the check, since tilesLeft is still 0 at the next paint and the name
        // would be asked for again.
        scoreCheckArmed_ = false;
        CheckForRecord();
    }
    return back_;
}

bool WebShell::Tick(double nowMs) {
    if (!timerActive_ || ended_) return false;
    const double elapsed = nowMs - timerStartMs_;
    if (elapsed < 0) return false;
    long due = static_cast<long>(elapsed / 1000.0);
    bool moved = false;
    long steps = due - ticksCounted_;
    if (steps > MaxCatchUp) steps = MaxCatchUp;
    // AdvanceClock stands left of the || so that it runs on every step; the other way round, the
    // first change would end the counting.
    for (long i = 0; i < steps; ++i) moved = game_->AdvanceClock() || moved;
    if (due > ticksCounted_) ticksCounted_ = due;
    return moved;
}

bool WebShell::Click(int x, int y) {
    if (ended_ || pending_) return false;
    const ClickTarget target = CellAtPoint(game_->sizeMode, {0, 0}, x, y);
    return game_->ClickCell(target) == RepaintRequest::RepaintNoErase;
}

bool WebShell::ChangeDealingOption(int id, std::int32_t& option) {
    if (option == id) return false;
    // The option is set before the deal because the deal uses it: when sound is switched on,
    // OnDealStarted finds the new value and starts the loop.
    option = id;
    Deal();
    return true;
}

bool WebShell::Command(int commandId) {
    if (ended_ || pending_) return false;
    switch (commandId) {
    case ID_GAME_NEW:
        RebuildBackBuffer();
        scoreCheckArmed_ = true;
        return true;
    case ID_GAME_UNDO:
        return game_->Undo() == RepaintRequest::RepaintErase;
    case ID_GAME_HINT:
        return game_->ShowHint() == RepaintRequest::RepaintErase;
    case ID_GAME_HIGHSCORE: {
        RecordStore store(backend_);
        char text[ScoreTableBufferSize];
        const std::size_t length = FormatScoreTable(ReadScoreTable(store), text);
        host_.ShowTable(text, length);
        return false;
    }
    case ID_GAME_QUIT:
        Quit();
        return false;
    case ID_OPTION_GRAVITY: {
        // Read before the deal and flipped after it, so the toggle comes out right whatever the
        // deal does to the flag.
        const std::uint8_t wasOn = game_->gravityOn;
        Deal();
        game_->gravityOn = wasOn ? 0 : 1;
        return true;
    }
    case ID_OPTION_EASY:
    case ID_OPTION_NORMAL:
        saved_.difficulty = commandId;
        if (!ChangeDealingOption(commandId, game_->difficulty)) return false;
        scoreCheckArmed_ = true;
        return true;
    case ID_OPTION_SOUND_ON:
    case ID_OPTION_SOUND_OFF:
        saved_.sound = commandId;
        if (!ChangeDealingOption(commandId, game_->sound)) return false;
        scoreCheckArmed_ = true;
        return true;
    case ID_OPTION_MINI:
    case ID_OPTION_LARGE:
        saved_.sizeMode = commandId;
        if (game_->sizeMode == commandId) return false;
        game_->sizeMode = commandId;
        RebuildBackBuffer();
        return true;
    default:
        return false;
    }
}

void WebShell::CheckEndOfGame() {
    Game& game = *game_;
    const EndOfGameStep step = game.CheckEndOfGame(clearAnnounced_);
    if (step == EndOfGameStep::Playing) return;
    StopClock();
    host_.StopSound();
    const bool soundOn = game.sound == ID_OPTION_SOUND_ON;
    // A cleared board gets its cue here but no notice: Paint goes on to CheckForRecord, which
    // shows Clear or asks for the name.
    if (step == EndOfGameStep::Cleared && soundOn) host_.PlayCue(Cue::Clear);
    if (step != EndOfGameStep::Stuck) return;
    if (soundOn) host_.PlayCue(Cue::GameOver);
    host_.ShowNotice(Notice::GameOver);
}

void WebShell::CheckForRecord() {
    RecordStore store(backend_);
    RecordCheck check = BeginRecordCheck(store, saved_.difficulty, static_cast<std::uint32_t>(game_->elapsedSeconds));
    // Without an opened record the check ends silently; a place below 0 means no place in the
    // table, so only the clear notice is shown.
    if (!check.fileOpened) return;
    if (check.place < 0) {
        host_.ShowNotice(Notice::Clear);
        return;
    }
    pending_ = check;
    host_.AskName(NameForShowing(playerName_));
}

void WebShell::NameEntered(const std::uint8_t* typed, std::size_t length, bool accepted) {
    if (!pending_) return;
    if (accepted) CutTypedName(typed, length, playerName_);
    RecordCheck check = *pending_;
    pending_.reset();
    {
        RecordStore store(backend_);
        FinishRecordCheck(store, check, playerName_);
    }
    char text[ScoreTableBufferSize];
    // Formatted from check, not read back from the store, so the table is shown even when the
    // storage refused the write.
    const std::size_t textLength = FormatScoreTable(check.contents.entries, text);
    host_.ShowTable(text, textLength);
}

void WebShell::SaveSettings() {
    RecordStore store(backend_);
    SaveSettingsTo(store, saved_);
    settingsStored_ = true;
}

void WebShell::Quit() {
    if (ended_) return;
    StopClock();
    host_.StopSound();
    SaveSettings();
    ended_ = true;
}

void WebShell::Leave() {
    // Once Quit has stored the options there is nothing left to write; otherwise each call stores
    // them again.
    if (ended_ && settingsStored_) return;
    SaveSettings();
}
