/*
 * Steps the play clock by one second, up to ClockLimit.
 */
#include "game/game.h"

bool Game::AdvanceClock() {
    if (elapsedSeconds == ClockLimit) return false;
    ++elapsedSeconds;
    return true;
}
