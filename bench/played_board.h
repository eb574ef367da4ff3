// The board both frame timings compose: a dealt Normal board part-way
// through, a few pairs gone, one tile selected, the clock well on.
#pragma once

#include <cstdint>

#include "game/game.h"

inline Game PlayedBoard(std::int32_t sizeMode) {
    Game game;
    game.sizeMode = sizeMode;
    game.NewDealWithSeed(1);
    for (int column = 1; column <= 4; ++column) game.At(column, 1) = EmptyCell;
    game.tilesLeft -= 4;
    game.At(6, 5) += HighlightOffset;
    game.selectionActive = 1;
    game.selectedColumn = 6;
    game.selectedRow = 5;
    game.elapsedSeconds = 1234;
    return game;
}
