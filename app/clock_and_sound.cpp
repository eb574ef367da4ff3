// The play clock and the three sound cues.
#include "app/clock_and_sound.h"

#include "app/shell_state.h"

namespace {

bool SoundOn(const Game& game) { return game.sound == ID_OPTION_SOUND_ON; }

// The one cue waiting for its start; timer 0 when none is.
struct WaitingCue {
    UINT_PTR timer = 0;
    const Game* game = nullptr;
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
    // Sound off while the cue waited: it is dropped, what follows it is not.
    if (SoundOn(*cue.game)) sndPlaySoundA(static_cast<LPCSTR>(cue.data), cue.flags);
    if (cue.after) cue.after(cue.window);
}

}  // namespace

void StopAllSound() {
    CancelWaitingCue();
    sndPlaySoundA(nullptr, 0);
}

void PlayCue(Game& game, PlatformHandle handle, UINT flags, int delayMs, HWND window, AfterCue after) {
    CancelWaitingCue();
    const void* data = handle ? LockResource(static_cast<HGLOBAL>(handle)) : nullptr;
    if (!data || !SoundOn(game)) {
        if (after) after(window);
        return;
    }
    const UINT delay = delayMs > 0 ? static_cast<UINT>(delayMs) : 0;
    waiting = {SetTimer(nullptr, 0, delay, StartWaitingCue), &game, data, flags, window, after};
    // Without a timer the cue is not worth a frozen window: it is skipped.
    if (!waiting.timer) {
        waiting = WaitingCue();
        if (after) after(window);
    }
}

bool CueWaiting() { return waiting.timer != 0; }

void PlaySoundPlan(Game& game, const SoundPlan& plan, HWND window, AfterCue after) {
    if (plan.stop && !(plan.spareWaitingCue && CueWaiting())) StopAllSound();
    if (!plan.start) {
        if (after) after(window);
        return;
    }
    switch (*plan.start) {
    case Cue::Loop:
        PlayCue(game, game.loopSound, LoopCueFlags, plan.startAfterMs, window, after);
        break;
    case Cue::GameOver:
        PlayCue(game, game.gameOverSound, OnceCueFlags, plan.startAfterMs, window, after);
        break;
    case Cue::Clear:
        PlayCue(game, game.clearSound, OnceCueFlags, plan.startAfterMs, window, after);
        break;
    }
}

void StartLoopSound(Game& game) { PlaySoundPlan(game, DealStartedSound(game)); }

void TickClock(Game&, HWND window) {
    if (ShellSession().Tick()) InvalidateRect(window, nullptr, FALSE);
}
