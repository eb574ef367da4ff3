// The board pictures pailoom-solve reads: playfield rows 1 to 8 joined by '/',
// each row from column 1 to the right; '.' is empty, '0'-'9' then 'a'-'z' are
// the kinds 0 to 35, and a '*' before a kind marks that tile highlighted.
// Rows and columns left out are empty; the border is never written.
#pragma once

#include <optional>
#include <string_view>

#include "game/game.h"

/* Nothing for more than 8 rows, a row longer than 18 cells, a '*' not
   followed by a kind, or any other character. */
std::optional<Snapshot> ParseBoardPicture(std::string_view text);
