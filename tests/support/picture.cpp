/*
 * Turns picture text into a board and back. The parser moves a cursor over the playfield, starting
 * at row 1, column 1, with a flag for a '*' still waiting for its kind; any violation gives up the
 * whole board instead of returning a part of it.
 */
#include "tests/support/picture.h"

namespace support {

namespace {

std::optional<Code> KindOfChar(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    return std::nullopt;
}

std::string CellText(Code code) {
    if (code == Empty) return ".";
    if (code < 0 || code > Empty) return "?";
    const std::string mark = code >= Highlight ? "*" : "";
    const Code kind = KindOf(code);
    // Kind 10 becomes 'a' and kind 35 'z'; code 39 is written as "*3".
    return mark + static_cast<char>(kind < 10 ? '0' + kind : 'a' + kind - 10);
}

}  // namespace

std::optional<Board> ParsePicture(std::string_view text) {
    Board board = EmptyBoard();
    int row = 1;
    int column = 1;
    bool highlighted = false;
    for (char c : text) {
        // After a '*' neither '/' nor a second '*' is taken as a control character: both fall
        // through to KindOfChar, which rejects them.
        if (c == '/' && !highlighted) {
            // Seven slashes reach row 8; an eighth fails even with nothing after it.
            if (++row > FieldRows) return std::nullopt;
            column = 1;
            continue;
        }
        if (c == '*' && !highlighted) {
            highlighted = true;
            continue;
        }
        if (column > NormalFieldColumns) return std::nullopt;
        if (c != '.' || highlighted) {
            const std::optional<Code> kind = KindOfChar(c);
            if (!kind) return std::nullopt;
            board[Index(column, row)] = *kind + (highlighted ? Highlight : 0);
        }
        highlighted = false;
        ++column;
    }
    // A '*' at the very end has no tile to mark.
    if (highlighted) return std::nullopt;
    return board;
}

std::string Picture(const Board& board, int columns) {
    std::string text;
    for (int row = 1; row <= FieldRows; ++row) {
        if (row > 1) text += '/';
        for (int column = 1; column <= columns; ++column) text += CellText(board[Index(column, row)]);
    }
    return text;
}

}  // namespace support
