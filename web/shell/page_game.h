// The game as the page runs it: a thin adapter that turns the session's
// answers (session/session.h) into what the page does (a frame to show,
// sounds, boxes, the name dialog, the table) and keeps the state the
// session works on. The page supplies a PageGameHost (sound, boxes) and a
// RecordBackend (local storage); the tests supply their own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "game/game.h"
#include "scores/score_operations.h"
#include "session/session.h"
#include "view/pixels.h"
#include "web/shell/record_store.h"

/* The searches the page hands its solver worker: the session's
   SolverRequest, Board or Deal, with 0 for none. */
enum class SolverAsk : std::int32_t { Nothing = 0, Board = 1, Deal = 2 };

/* A question and its answer as plain words, so they cross between the
   page's instance of the module and the worker's as bytes. */
struct SolverQuestion {
    std::int32_t ask = 0;  // SolverAsk
    std::int32_t difficulty = 0;
    std::int32_t gravity = 0;
    std::uint32_t seed = 0;  // Deal: the seed the board on hold was dealt from
    std::int32_t tilesLeft = 0;
    std::int32_t historyCount = 0;
    std::int32_t budgetMs = 0;
    Snapshot cells{};
    std::array<Snapshot, HistorySlots> history{};
};

struct SolverReply {
    std::int32_t verdict = 0;  // Board: a SolvabilityVerdict
    Cell first{0, 0};
    Cell second{0, 0};
    std::int32_t undoSteps = 0;
    std::uint32_t seed = 0;  // Deal: the first seed from the asked one whose deal is proved clearable
};

/* What the worker runs: the session's own Search on the question's board,
   within its budget. */
SolverReply AnswerQuestion(const SolverQuestion& question);

class PageGameHost {
public:
    virtual ~PageGameHost() = default;
    /* Starts a cue `delayMs` from now (the sound plan's wait, as the
       program's); the loop repeats until StopSound. */
    virtual void PlayCue(Cue cue, int delayMs) = 0;
    /* Ends the loop and a loop still waiting to start; a one-shot cue plays
       to its end, as the program's does. */
    virtual void StopSound() = 0;
    /* A box the session names by its string ids, every one the page shows
       but the name dialog and the table. Yes to a Yes/No box is answered
       with PageGame::Yes. */
    virtual void ShowBox(const Box& box) = 0;
    /* Opens the name dialog; the page answers with PageGame::NameEntered. */
    virtual void AskName(const ShownName& previous) = 0;
    /* The table text, code page 932 bytes, under the caption `captionId`. */
    virtual void ShowTable(const char* text, std::size_t length, int captionId) = 0;
    /* Only clearable deals has changed: the page keeps it in its own storage. */
    virtual void KeepSolvableOnly(bool on) = 0;
    /* The deal number box, showing `shown`; the page answers with PageGame::TypedDealNumber. */
    virtual void AskDealNumber(std::uint32_t shown) { (void)shown; }
    /* The statistics table: the page asks PageGame::StatisticsText in its words. */
    virtual void ShowStatistics() {}
    /* A setting's statistics changed: kept under StatisticsNames[setting]. */
    virtual void KeepStatistics(int setting, const std::string& text) { (void)setting, (void)text; }
};

class PageGame {
public:
    /* languageCount: how many languages the page's catalogue holds, in its order. */
    PageGame(PageGameHost& host, RecordBackend& backend, const SheetSet& sheets, std::size_t languageCount);
    ~PageGame();
    PageGame(const PageGame&) = delete;
    PageGame& operator=(const PageGame&) = delete;

    /* The program's start: the options read (the record created when there
       is none), an empty board until the first paint deals. Also the start
       again after Quit. */
    void Start();

    /* One paint at `nowMs` (a steady clock in milliseconds): the first paint
       after a deal starts the clock; every paint ends with the end-of-game
       check, then the record check when the board is empty. */
    const PixelImage& Paint(double nowMs);
    /* Advances the clock by the whole seconds since it started that it has
       not counted yet; true when the shown time changed. */
    bool Tick(double nowMs);
    /* A press at client pixel (x, y); true when a repaint follows. */
    bool Click(int x, int y);
    /* A key on the board (the session's cursor keys); true when a repaint
       follows. */
    bool Key(CursorKey key);
    /* A menu command as the player chose it: the session's question first,
       if it asks one (a Yes/No box; Yes gives the command), else the
       command at once. True when a repaint follows. */
    bool Choose(int commandId);
    /* A command the player has confirmed; true when a repaint follows. */
    bool Command(int commandId);
    /* Yes to the last Yes/No box: the command it asked about, or the
       solver's undo back. True when a repaint follows. */
    bool Yes();
    /* The search the page is to hand its worker, or null. While one is
       asked the game takes no press and no command (the clock goes on); a
       deal on hold is not shown and its clock waits until the answer. */
    const SolverQuestion* Asking() const { return question_.get(); }
    bool HoldsDeal() const { return session_.HoldsDeal(); }
    /* The worker's answer to Asking(): the command's box (and highlight),
       or the deal proved clearable dealt; true when a repaint follows. */
    bool Answered(const SolverReply& reply);
    /* The worker could not search: the session's stand-in answer. */
    bool SearchFailed();
    /* Where the game in progress is kept (local storage), read at Start;
       null keeps nothing. Must outlive the game. */
    void SetGameStore(GameStore* store) { gameStore_ = store; }
    /* The game as it stands into the store (the clock alone every few
       seconds, unless `leaving`). */
    void KeepGame(bool leaving = false);
    /* The page hidden or shown again at `nowMs`: its clock stands meanwhile. */
    void SetHidden(bool hidden, double nowMs);
    /* An OK box closed: after the game-over box, the solver is asked about
       the game's earlier boards (its offer comes as a Yes/No box). True when
       a repaint follows. */
    bool BoxClosed();
    /* The deal in play's number. */
    std::uint32_t DealNumber() const { return kept_.dealNumber; }

    /* Only clearable deals, as the page keeps the choice; the session's
       command flips it (and the host keeps it). */
    bool SolvableOnly() const { return solvableOnly_; }
    void SetSolvableOnly(bool on) { solvableOnly_ = on; }

    /* The name dialog's answer: accepted with the typed name as code page 932
       bytes, or cancelled (the name of the last entry stays). */
    void NameEntered(const std::uint8_t* typed, std::size_t length, bool accepted);
    /* Quit, once confirmed: clock and sound stop, the options are stored. */
    void Quit();
    /* The page is being left: the options are stored, as at the program's exit. */
    void Leave();

    bool Ended() const { return ended_; }
    bool WaitingForName() const { return pending_.has_value(); }
    const Game& CurrentGame() const { return game_; }
    /* The language of the page's texts and panels: set by the page before
       Start (its kept choice or the browser's), changed by the language
       commands, kept by the page; Start leaves it as it is. */
    Language CurrentLanguage() const { return language_; }
    void SetLanguage(Language language) { language_ = language; }
    int ClientWidth() const;
    int ClientHeight() const;
    ScoreSettings Saved() const { return session_.SettingsToSave(); }

    /* Where each deal's seed comes from: the calendar time in whole seconds,
       as the program seeds, unless a test chooses its boards. */
    void SetSeedSource(std::function<std::uint32_t()> source) { seedSource_ = std::move(source); }

    /* Deals by number and the statistics (page_deals.cpp). The address
       naming the deal in play; a deal address opened (-1 when it is none:
       nothing happens), asking first while a game is in progress; the deal
       box's text (a complaint box when it is no number). True when a
       repaint follows. */
    std::string DealAddress() const;
    int OpenDealAddress(std::string_view fragment);
    bool TypedDealNumber(std::string_view typed);
    std::string StatisticsText(const StatisticsWords& words) const;
    void ResetStatistics();
    void LoadStatistics(const std::function<std::optional<std::string>(const char* name)>& read);

private:
    bool OpenDeal(const DealName& deal);
    void Act(const CommandOutcome& outcome);
    void RebuildBackBuffer();
    void StopClock() { timerActive_ = false; }
    void SaveSettings();
    static void OnDealStarted(Game& game);
    void Ask(const SolverRequest& request);
    bool Take(const CommandOutcome& outcome);

    PageGameHost& host_;
    RecordBackend& backend_;
    const SheetSet& sheets_;
    Game game_;
    std::uint8_t scoreCheckArmed_ = 1;
    bool clearAnnounced_ = false;
    ScoreSettings saved_{};
    char playerName_[ScoreNameSize] = {};
    std::function<std::uint32_t()> seedSource_;
    Language language_ = LanguageAt(0);
    KeptGame kept_;
    GameStore* gameStore_ = nullptr;
    bool gameOverShown_ = false;
    bool hidden_ = false;
    double hiddenAtMs_ = 0;
    DealPlay deals_;
    std::optional<DealName> dealOnYes_;  // a deal by number or address, asked about
    Session session_;

    bool solvableOnly_ = false;
    KeyboardCursor cursor_;
    std::unique_ptr<SolverQuestion> question_;
    // What Yes to the Yes/No box shown last does: a command asked about, or
    // the solver's undo back by undoOffer_ removals.
    int yesCommand_ = 0;
    int undoOffer_ = 0;

    PixelImage back_;
    bool ended_ = false;
    bool settingsStored_ = false;
    std::optional<RecordCheck> pending_;
    bool timerActive_ = false;
    double timerStartMs_ = 0;
    long ticksCounted_ = 0;
};
