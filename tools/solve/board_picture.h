// The board pictures pailoom-solve reads: playfield rows 1 to 8 joined by '/',
// each row from column 1 to the right; '.' is empty, '0'-'9' then 'a'-'z' are
// the kinds 0 to 35, and a '*' before a kind marks that tile highlighted.
// Rows and columns left out are empty; the border is never written.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "game/game.h"

/* Why a picture was refused, and where: the offset in the text of the
   character that cannot be read. */
struct PictureProblem {
    std::size_t at = 0;
    std::string what;
};

/* Nothing for more than 8 rows, a row longer than 18 cells, a '*' not
   followed by a kind, or any other character; `problem` (when given)
   then says which. */
std::optional<Snapshot> ParseBoardPicture(std::string_view text, PictureProblem* problem = nullptr);

/* Why no deal leads to this board, or nothing: a deal puts each kind on the
   board four times and every removal takes two of one kind, so a count
   that is odd or above four never appears. */
std::optional<std::string> WhyNoDealMakes(const Snapshot& board);

/* The picture of a board, rows 1 to 8 in full, as ParseBoardPicture reads it. */
std::string BoardPictureOf(const Snapshot& board);
