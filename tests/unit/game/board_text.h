// Boards as short text pictures, shared by the tests, the stress run and the
// benchmarks. One board: playfield rows 1 to 8 joined by '/', each row columns
// 1 to 18 left to right; '.' is empty, '0'-'9' then 'a'-'z' are kinds 0 to 35.
// Rows and columns left out are empty, so small pictures stay small.
#pragma once

#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"

inline std::optional<CellCode> KindOfChar(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    return std::nullopt;
}

inline char CharOfCode(CellCode code) {
    if (code == EmptyCell) return '.';
    if (code >= HighlightOffset && code < EmptyCell) code -= HighlightOffset;  // shown as its kind
    if (code >= 0 && code <= 9) return static_cast<char>('0' + code);
    if (code >= 10 && code < TileKinds) return static_cast<char>('a' + code - 10);
    return '?';
}

/* nullopt for more than 8 rows, a row longer than 18 cells, or an unknown character. */
inline std::optional<Snapshot> ParseBoard(std::string_view text) {
    Snapshot cells;
    cells.fill(EmptyCell);
    int row = 1;
    int column = 1;
    for (char c : text) {
        if (c == '/') {
            ++row;
            column = 1;
            if (row > PlayfieldRows) return std::nullopt;
            continue;
        }
        if (column > NormalColumns) return std::nullopt;
        if (c != '.') {
            const std::optional<CellCode> kind = KindOfChar(c);
            if (!kind) return std::nullopt;
            cells[CellIndex(column, row)] = *kind;
        }
        ++column;
    }
    return cells;
}

/* The playfield as a picture (all 18 columns); a highlighted tile shows as its kind,
   a code outside 0 to 72 as '?'. Border cells are not written. */
inline std::string FormatBoard(const Snapshot& cells) {
    std::string text;
    for (int row = 1; row <= PlayfieldRows; ++row) {
        if (row > 1) text += '/';
        for (int column = 1; column <= NormalColumns; ++column) {
            text += CharOfCode(cells[CellIndex(column, row)]);
        }
    }
    return text;
}

inline int CountTiles(const Snapshot& cells) {
    int tiles = 0;
    for (CellCode code : cells) {
        if (code != EmptyCell) ++tiles;
    }
    return tiles;
}

/* A game standing on the given board with nothing selected, hinted or over. */
inline bool LoadBoard(Game& game, std::string_view text) {
    const std::optional<Snapshot> cells = ParseBoard(text);
    if (!cells) return false;
    game.cells = *cells;
    game.tilesLeft = CountTiles(*cells);
    game.historyCount = 0;
    game.selectionActive = 0;
    game.hintShown = 0;
    game.gameOver = 0;
    return true;
}

/* Every board of <dir>/<name>.txt, one a line; empty if the file is missing
   or any line is malformed. */
inline std::vector<Snapshot> LoadBoardSet(const std::string& dir, const std::string& name) {
    std::vector<Snapshot> boards;
    std::ifstream in(dir + "/" + name + ".txt");
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const std::optional<Snapshot> board = ParseBoard(line);
        if (!board) return {};
        boards.push_back(*board);
    }
    return boards;
}
