#include <algorithm>

#include "game/game.h"

void Game::PushHistory() {
    if (historyCount < HistorySlots) {
        history[historyCount] = cells;
        ++historyCount;
        return;
    }
    // Full: the oldest snapshot makes room for the newest.
    std::copy(history.begin() + 1, history.end(), history.begin());
    history[HistorySlots - 1] = cells;
}

RepaintRequest Game::Undo() {
    if (historyCount == 0) {
        return RepaintRequest::NoRepaint;
    }
    --historyCount;
    cells = history[historyCount];
    tilesLeft += 2;
    // The restored board carries no highlight, so the flags simply go.
    selectionActive = 0;
    hintShown = 0;
    return RepaintRequest::RepaintErase;
}
