// Boards as text pictures (the format of support/picture.h) loaded into a
// Game, for the rules tests and the stress run.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/game.h"
#include "tests/support/picture.h"

/* A game standing on the given board with nothing selected, hinted or over;
   false when the picture does not read. Highlights in it stay on the board. */
inline bool LoadBoard(Game& game, std::string_view text) {
    const std::optional<support::Board> cells = support::ParsePicture(text);
    if (!cells) return false;
    game.cells = *cells;
    game.tilesLeft = support::CountTiles(*cells);
    game.historyCount = 0;
    game.selectionActive = 0;
    game.hintShown = 0;
    game.gameOver = 0;
    return true;
}

inline std::string FormatBoard(const Snapshot& cells) { return support::Picture(cells); }
