#include "app/end_of_game.h"

#include "app/clock_and_sound.h"
#include "app/shell_state.h"
#include "scores/shown_text.h"

void CheckEndOfGame(Game& game, HWND window) {
    const EndOfGameStep step = game.CheckEndOfGame(clearAnnounced);
    if (step == EndOfGameStep::Playing) return;
    KillTimer(window, ClockTimerId);
    StopAllSound();
    if (step == EndOfGameStep::Cleared) PlayCue(game, game.clearSound, OnceCueFlags);
    if (step != EndOfGameStep::Stuck) return;
    PlayCue(game, game.gameOverSound, OnceCueFlags);
    ShowBox(window, "ゲームオーバー", "Pailoom", MB_OK);
}
