#include "app/end_of_game.h"

#include "app/boxes.h"
#include "app/clock_and_sound.h"
#include "app/shell_state.h"

void PlaySoundPlan(Game& game, const SoundPlan& plan) {
    if (plan.stop) StopAllSound();
    if (!plan.start) return;
    switch (*plan.start) {
    case Cue::Loop:
        PlayCue(game, game.loopSound, LoopCueFlags);
        break;
    case Cue::GameOver:
        PlayCue(game, game.gameOverSound, OnceCueFlags);
        break;
    case Cue::Clear:
        PlayCue(game, game.clearSound, OnceCueFlags);
        break;
    }
}

void CheckEndOfGame(Game& game, HWND window) {
    const EndOfGameOutcome outcome = ShellSession().EndOfGame();
    if (outcome.stopClock) KillTimer(window, ClockTimerId);
    PlaySoundPlan(game, outcome.sound);
    if (outcome.box) ShowBox(window, appInstance, *outcome.box);
}
