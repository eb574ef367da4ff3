/*
 * Judges how play stands from the tile count, gameOver and a move search; the cleared board is
 * tested first, since it has no moves either.
 */
#include "game/game.h"

EndOfGameStep Game::CheckEndOfGame(bool& clearAnnounced) {
    if (tilesLeft == 0) {
        historyCount = 0;
        if (clearAnnounced) return EndOfGameStep::ClearedAgain;
        clearAnnounced = true;
        return EndOfGameStep::Cleared;
    }
    if (gameOver) return EndOfGameStep::Playing;
    clearAnnounced = false;
    if (HasAnyMove()) return EndOfGameStep::Playing;
    historyCount = 0;
    gameOver = 1;
    return EndOfGameStep::Stuck;
}
