#include "app/end_of_game.h"

#include "app/clock_and_sound.h"
#include "app/shell_state.h"
#include "scores/shown_text.h"

void CheckEndOfGame(Game& game, HWND window) {
    if (game.tilesLeft == 0) {
        game.historyCount = 0;
        KillTimer(window, ClockTimerId);
        StopAllSound();
        if (clearAnnounced) return;
        PlayCue(game, game.clearSound, OnceCueFlags);
        clearAnnounced = true;
        return;
    }
    if (game.gameOver) return;
    clearAnnounced = false;
    if (game.HasAnyMove()) return;
    game.historyCount = 0;
    KillTimer(window, ClockTimerId);
    // Set before the box opens: its message loop delivers more paints.
    game.gameOver = 1;
    StopAllSound();
    PlayCue(game, game.gameOverSound, OnceCueFlags);
    ShowBox(window, "ゲームオーバー", "Pailoom", MB_OK);
}
