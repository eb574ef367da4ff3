#include <ctime>
#include <utility>

#include "game/game.h"

namespace {

// The steps of a deal after the cue. The calendar time is read only here,
// after the cue has run, because the cue may hold the thread for a while.
// One body for both callers (no template), so the deal is built once.
void Deal(Game& game, const std::uint32_t* chosenSeed) {
    if (game.dealStartedHook != nullptr) {
        game.dealStartedHook(game);
    }

    game.cells.fill(EmptyCell);

    const int columns = PlayfieldColumnsFor(game.difficulty);
    for (int column = 1; column <= columns; ++column) {
        const CellCode upperKind = 2 * (column - 1);
        for (int row = 1; row <= PlayfieldRows; ++row) {
            game.At(column, row) = row <= PlayfieldRows / 2 ? upperKind : upperKind + 1;
        }
    }

    DealGenerator generator;
    generator.Seed(chosenSeed != nullptr ? *chosenSeed : static_cast<std::uint32_t>(std::time(nullptr)));

    // Two draws per visited cell, column first: the order fixes the board a seed gives.
    for (int column = 1; column <= columns; ++column) {
        for (int row = 1; row <= PlayfieldRows; ++row) {
            const int targetColumn = generator.Draw() % columns + 1;
            const int targetRow = generator.Draw() % PlayfieldRows + 1;
            std::swap(game.At(column, row), game.At(targetColumn, targetRow));
        }
    }

    game.selectionActive = 0;
    game.historyCount = 0;
    game.tilesLeft = columns * PlayfieldRows;
    game.gameOver = 0;
    game.hintShown = 0;
    game.elapsedSeconds = 0;
    game.clockRunning = 0;
}

}  // namespace

void Game::NewDeal() {
    Deal(*this, nullptr);
}

void Game::NewDealWithSeed(std::uint32_t seed) {
    Deal(*this, &seed);
}
