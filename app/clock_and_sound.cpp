// The play clock, the three sound cues and the end-of-game check that runs
// after every paint.
#include "app/shell.h"
#include "app/shell_state.h"
#include "scores/shown_text.h"

void StopAllSound() { sndPlaySoundA(nullptr, 0); }

void PlayCue(Game& game, PlatformHandle handle, UINT flags) {
    if (!handle) return;
    const void* data = LockResource(static_cast<HGLOBAL>(handle));
    if (game.sound != ID_OPTION_SOUND_ON) return;
    Sleep(CueDelay);
    sndPlaySoundA(static_cast<LPCSTR>(data), flags);
}

void StartLoopSound(Game& game) {
    StopAllSound();
    PlayCue(game, game.loopSound, LoopCueFlags);
}

void TickClock(Game& game, HWND window) {
    if (game.AdvanceClock()) InvalidateRect(window, nullptr, FALSE);
}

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
