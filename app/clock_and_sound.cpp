// The play clock and the three sound cues.
#include "app/clock_and_sound.h"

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
