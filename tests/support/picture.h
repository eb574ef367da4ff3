// Boards as short text pictures, the one format every test writes and prints.
// Playfield rows 1 to 8 joined by '/', each row from column 1 to the right:
// '.' is empty, '0'-'9' then 'a'-'z' are the kinds 0 to 35, and a '*' before
// a kind marks that tile highlighted. Rows and columns left out are empty, so
// small pictures stay small; the border is never written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tests/support/board.h"

namespace support {

/* Nothing for more than 8 rows, a row longer than 18 cells, a '*' not
   followed by a kind, or any other character. */
std::optional<Board> ParsePicture(std::string_view text);

/* The first `columns` columns of the playfield; a code that no board holds
   (below 0, above 72) shows as '?', so such a picture does not parse back. */
std::string Picture(const Board& board, int columns = NormalFieldColumns);

}  // namespace support
