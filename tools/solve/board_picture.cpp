/*
 * Turns board pictures into snapshots and back, and checks a board's tile counts. Parsing walks
 * the text once, carrying a row, a column and a pending '*', and stops at the first thing it
 * cannot read. Writing goes through the cells in the same order with the same kind characters, so
 * a written picture parses back to the same playfield. The count check stands apart: a picture can
 * parse and still fail it.
 */
#include "tools/solve/board_picture.h"

#include <array>
#include <cstdio>

namespace {

std::optional<CellCode> KindOfChar(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    return std::nullopt;
}

std::string Shown(char c) {
    const unsigned char byte = static_cast<unsigned char>(c);
    char text[16];
    if (byte > 0x20 && byte < 0x7f)
        std::snprintf(text, sizeof text, "'%c'", c);
    else
        std::snprintf(text, sizeof text, "byte 0x%02X", byte);
    return text;
}

char KindChar(int kind) { return static_cast<char>(kind < 10 ? '0' + kind : 'a' + kind - 10); }

}  // namespace

std::optional<Snapshot> ParseBoardPicture(std::string_view text, PictureProblem* problem) {
    Snapshot board;
    board.fill(EmptyCell);
    int row = 1;
    int column = 1;
    bool highlighted = false;
    auto refuse = [&](std::size_t at, std::string what) -> std::optional<Snapshot> {
        if (problem) *problem = {at, std::move(what)};
        return std::nullopt;
    };
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '/' && !highlighted) {
            if (row == PlayfieldRows) return refuse(at + 1, "a 9th row; a board has 8");
            ++row;
            column = 1;
            continue;
        }
        if (c == '*' && !highlighted) {
            highlighted = true;
            continue;
        }
        if (column > NormalColumns) return refuse(at, "row " + std::to_string(row) + " is wider than 18 cells");
        // A plain '.' leaves the cell as filled above; after a '*' it goes on to be refused, as a
        // '/' does.
        if (c != '.' || highlighted) {
            const std::optional<CellCode> kind = KindOfChar(c);
            if (!kind) {
                if (highlighted) return refuse(at, "'*' followed by " + Shown(c) + ", not a kind");
                return refuse(at, Shown(c) + " is not a kind (0-9, a-z), '.', '*' or '/'");
            }
            board[CellIndex(column, row)] = *kind + (highlighted ? HighlightOffset : 0);
        }
        highlighted = false;
        ++column;
    }
    if (highlighted) return refuse(text.size(), "'*' at the end, not followed by a kind");
    return board;
}

std::optional<std::string> WhyNoDealMakes(const Snapshot& board) {
    std::array<int, HighlightOffset> counts{};
    // Plain and highlighted tiles of a kind count together: two 'a' and one '*a' make 3, which is
    // refused.
    for (CellCode cell : board)
        if (cell != EmptyCell) ++counts[cell % HighlightOffset];
    for (int kind = 0; kind < HighlightOffset; ++kind) {
        const int count = counts[kind];
        if (count % 2 == 0 && count <= 4) continue;
        const std::string times = count == 1 ? "once" : std::to_string(count) + " times";
        return "kind " + std::string(1, KindChar(kind)) + " is on the board " + times +
               "; a deal leaves every kind 0, 2 or 4 times";
    }
    return std::nullopt;
}

std::string BoardPictureOf(const Snapshot& board) {
    std::string text;
    for (int row = 1; row <= PlayfieldRows; ++row) {
        if (row > 1) text += '/';
        for (int column = 1; column <= NormalColumns; ++column) {
            const CellCode cell = board[CellIndex(column, row)];
            // Tested first, since EmptyCell would also pass the highlight test below.
            if (cell == EmptyCell) {
                text += '.';
                continue;
            }
            if (cell >= HighlightOffset) text += '*';
            text += KindChar(cell % HighlightOffset);
        }
    }
    return text;
}
