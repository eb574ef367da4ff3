#include "app/end_of_game.h"

#include <optional>

#include "app/boxes.h"
#include "app/saved_game_file.h"
#include "app/shell_state.h"

namespace {

// The game-over box waits for its cue, so the player hears and sees them in
// the program's order; the cue's callback takes no arguments but the window.
std::optional<Box> boxAfterCue;

void ShowBoxAfterCue(HWND window) {
    const std::optional<Box> box = boxAfterCue;
    boxAfterCue.reset();
    if (!box) return;
    ShowBox(window, appInstance, *box);
    OfferAfterDeadEnd(window);
}

// The record check (OnPaint) waits for the clear cue; the repaint
// after the cue lets it start.
void RepaintAfterCue(HWND window) { InvalidateRect(window, nullptr, FALSE); }

}  // namespace

void CheckEndOfGame(Game& game, HWND window) {
    const EndOfGameOutcome outcome = ShellSession().EndOfGame();
    if (outcome.stopClock) KillTimer(window, ClockTimerId);
    AfterCue after = nullptr;
    if (outcome.box) {
        boxAfterCue = outcome.box;
        after = ShowBoxAfterCue;
    } else if (outcome.sound.start == Cue::Clear) {
        after = RepaintAfterCue;
    }
    PlaySoundPlan(game, outcome.sound, window, after);
}
