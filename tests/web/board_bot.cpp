// The browser suite's bot: the reasoning of tests/support (written from the
// rules alone, none of the program's code) behind a command line, so that the
// suite in the browser and the one under Wine answer alike. A board is the
// 200 cell codes, column by column, as the page's cells are read:
//   pairs C0..C199                      every joinable pair, in scan order
//   after GRAVITY C1 R1 C2 R2 C0..C199  the board once that pair is removed
//   solve GRAVITY MAX_NODES C0..C199    moves that empty the board
//   dead-end GRAVITY MAX_NODES C0..C199 moves into a board with no pair left
// Pairs and moves come out as "c1 r1 c2 r2" groups on one line after a word:
// "pairs", "moves" (found) or "none" (not found within the bound).
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/paths.h"
#include "tests/support/solver.h"

namespace {

using support::Board;
using support::Pair;

std::optional<long> Number(const char* text, long low, long high) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < low || value > high) return std::nullopt;
    return value;
}

/* Nothing unless exactly 200 codes, each a tile (0..71) or empty (72). */
std::optional<Board> ReadBoard(int count, char** codes) {
    if (count != support::GridCells) return std::nullopt;
    Board board{};
    for (int i = 0; i < count; ++i) {
        const std::optional<long> code = Number(codes[i], 0, support::Empty);
        if (!code) return std::nullopt;
        board[i] = static_cast<support::Code>(*code);
    }
    return board;
}

void PrintPairs(const char* word, const std::vector<Pair>& pairs) {
    std::printf("%s", word);
    for (const Pair& p : pairs) std::printf(" %d %d %d %d", p.first.column, p.first.row, p.second.column, p.second.row);
    std::printf("\n");
}

int Usage(const char* why) {
    std::fprintf(stderr,
                 "web_board_bot: %s\nusage: web_board_bot pairs BOARD | after GRAVITY C1 R1 C2 R2 BOARD |"
                 " solve GRAVITY MAX_NODES BOARD | dead-end GRAVITY MAX_NODES BOARD (BOARD: 200 codes)\n",
                 why);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage("no command");
    const std::string op = argv[1];
    const int fixed = op == "pairs" ? 2 : op == "after" ? 7 : op == "solve" || op == "dead-end" ? 4 : -1;
    if (fixed < 0) return Usage(("unknown command " + op).c_str());
    if (argc < fixed) return Usage("too few arguments");
    const std::optional<Board> board = ReadBoard(argc - fixed, argv + fixed);
    if (!board) return Usage("a board is 200 codes from 0 to 72");
    if (op == "pairs") {
        PrintPairs("pairs", support::JoinablePairs(*board));
        return 0;
    }
    const std::optional<long> gravity = Number(argv[2], 0, 1);
    if (!gravity) return Usage("gravity is 0 or 1");
    if (op == "after") {
        std::optional<long> place[4];
        for (int i = 0; i < 4; ++i)
            place[i] = Number(argv[3 + i], 0, i % 2 ? support::GridRows - 1 : support::GridColumns - 1);
        if (!place[0] || !place[1] || !place[2] || !place[3]) return Usage("a cell is a column 0..19 and a row 0..9");
        const Pair pair{{int(*place[0]), int(*place[1])}, {int(*place[2]), int(*place[3])}};
        const Board next = support::AfterRemoval(*board, pair, *gravity != 0);
        std::printf("cells");
        for (support::Code code : next) std::printf(" %d", code);
        std::printf("\n");
        return 0;
    }
    const std::optional<long> maxNodes = Number(argv[3], 1, 100000000);
    if (!maxNodes) return Usage("the bound is a number of positions from 1");
    const support::SearchResult result = op == "solve" ? support::Solve(*board, *gravity != 0, *maxNodes)
                                                       : support::FindDeadEnd(*board, *gravity != 0, *maxNodes);
    PrintPairs(result.found ? "moves" : "none", result.moves);
    return 0;
}
