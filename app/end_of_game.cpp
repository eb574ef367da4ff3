#include "app/end_of_game.h"

#include "app/clock_and_sound.h"
#include "app/shell_state.h"
#include "scores/shown_text.h"

namespace {

void ShowGameOver(HWND window) { ShowBox(window, "ゲームオーバー", "Pailoom", MB_OK); }

// The record check (OnPaint) waits for the clear cue; the repaint
// after the cue lets it start.
void RepaintAfterCue(HWND window) { InvalidateRect(window, nullptr, FALSE); }

}  // namespace

void CheckEndOfGame(Game& game, HWND window) {
    const EndOfGameStep step = game.CheckEndOfGame(clearAnnounced);
    if (step == EndOfGameStep::Playing) return;
    KillTimer(window, ClockTimerId);
    // A repaint of the cleared board leaves its clear cue waiting.
    if (step != EndOfGameStep::ClearedAgain || !CueWaiting()) StopAllSound();
    if (step == EndOfGameStep::Cleared) PlayCue(game, game.clearSound, OnceCueFlags, window, RepaintAfterCue);
    // The box follows the game-over cue.
    if (step == EndOfGameStep::Stuck) PlayCue(game, game.gameOverSound, OnceCueFlags, window, ShowGameOver);
}
