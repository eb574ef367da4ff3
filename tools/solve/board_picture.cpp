#include "tools/solve/board_picture.h"

namespace {

std::optional<CellCode> KindOfChar(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    return std::nullopt;
}

}  // namespace

std::optional<Snapshot> ParseBoardPicture(std::string_view text) {
    Snapshot board;
    board.fill(EmptyCell);
    int row = 1;
    int column = 1;
    bool highlighted = false;
    for (char c : text) {
        if (c == '/' && !highlighted) {
            if (++row > PlayfieldRows) return std::nullopt;
            column = 1;
            continue;
        }
        if (c == '*' && !highlighted) {
            highlighted = true;
            continue;
        }
        if (column > NormalColumns) return std::nullopt;
        if (c != '.' || highlighted) {
            const std::optional<CellCode> kind = KindOfChar(c);
            if (!kind) return std::nullopt;
            board[CellIndex(column, row)] = *kind + (highlighted ? HighlightOffset : 0);
        }
        highlighted = false;
        ++column;
    }
    if (highlighted) return std::nullopt;
    return board;
}
