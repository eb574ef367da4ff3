// The play clock and the three sound cues.
#include "app/clock_and_sound.h"

namespace {

// The one cue waiting for its start; timer 0 when none is.
struct WaitingCue {
    UINT_PTR timer = 0;
    const void* data = nullptr;
    UINT flags = 0;
    HWND window = nullptr;
    AfterCue after = nullptr;
};
WaitingCue waiting;

void CancelWaitingCue() {
    if (waiting.timer) KillTimer(nullptr, waiting.timer);
    waiting = WaitingCue();
}

// A thread timer: it needs no window, and the nested loops of boxes and
// dialogs dispatch it like the main loop does.
void CALLBACK StartWaitingCue(HWND, UINT, UINT_PTR, DWORD) {
    WaitingCue cue = waiting;
    CancelWaitingCue();
    if (!cue.data) return;
    sndPlaySoundA(static_cast<LPCSTR>(cue.data), cue.flags);
    if (cue.after) cue.after(cue.window);
}

}  // namespace

void StopAllSound() {
    CancelWaitingCue();
    sndPlaySoundA(nullptr, 0);
}

void PlayCue(Game& game, PlatformHandle handle, UINT flags, HWND window, AfterCue after) {
    CancelWaitingCue();
    const void* data = handle ? LockResource(static_cast<HGLOBAL>(handle)) : nullptr;
    if (!data || game.sound != ID_OPTION_SOUND_ON) {
        if (after) after(window);
        return;
    }
    waiting = {SetTimer(nullptr, 0, CueDelay, StartWaitingCue), data, flags, window, after};
    // Without a timer the cue is not worth a frozen window: it is skipped.
    if (!waiting.timer) {
        waiting = WaitingCue();
        if (after) after(window);
    }
}

bool CueWaiting() { return waiting.timer != 0; }

void StartLoopSound(Game& game) {
    StopAllSound();
    PlayCue(game, game.loopSound, LoopCueFlags);
}

void TickClock(Game& game, HWND window) {
    if (game.AdvanceClock()) InvalidateRect(window, nullptr, FALSE);
}
