/*
 * Builds an all-empty board and counts cells holding anything but the empty code.
 */
#include "tests/support/board.h"

namespace support {

Board EmptyBoard() {
    Board board;
    board.fill(Empty);
    return board;
}

int CountTiles(const Board& board) {
    int tiles = 0;
    for (Code code : board) tiles += code != Empty ? 1 : 0;
    return tiles;
}

}  // namespace support
