/*
 * Builds the named lists of boards from seeded random numbers and keeps each list in a map after
 * its first request. The sets start from Scatter, which deals tiles onto shuffled playfield
 * places; the stuck ones then swap or remove pairs found by the scans of paths.h until none is
 * left. One generator serves a whole set, so adding, dropping or reordering a single draw changes
 * the boards that follow and the checksum with them.
 */
#include "tests/support/board_sets.h"

#include <algorithm>
#include <map>
#include <random>

#include "tests/support/paths.h"
#include "tests/support/picture.h"

namespace support {

namespace {

using Random = std::mt19937;

// Fisher-Yates on the raw output; the slight bias of the modulo does not matter here.
template <typename T>
void Shuffle(std::vector<T>& items, Random& random) {
    for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[random() % i]);
}

std::vector<Place> FieldPlaces() {
    std::vector<Place> places;
    // The border (columns 0 and 19, rows 0 and 9) gets no tiles, which leaves 18 x 8 = 144 places.
    for (int c = 1; c <= NormalFieldColumns; ++c)
        for (int r = 1; r <= FieldRows; ++r) places.push_back({c, r});
    return places;
}

// The 36 kinds times `copies` must fit the 144 places, so 4 is the largest value: it fills the
// playfield, while 2 leaves 72 places empty.
Board Scatter(int copies, Random& random) {
    std::vector<Place> places = FieldPlaces();
    Shuffle(places, random);
    Board board = EmptyBoard();
    std::size_t next = 0;
    for (Code kind = 0; kind < Kinds; ++kind)
        for (int n = 0; n < copies; ++n) {
            const Place p = places[next++];
            board[Index(p.column, p.row)] = kind;
        }
    return board;
}

std::vector<Board> Scattered(int count, int copies, std::uint32_t seed) {
    Random random(seed);
    std::vector<Board> boards;
    for (int n = 0; n < count; ++n) boards.push_back(Scatter(copies, random));
    return boards;
}

// Full boards with a removable pair are made stuck by moving the first tile
// of a joinable pair elsewhere, until no pair is left.
std::vector<Board> StuckFull(int count, std::uint32_t seed) {
    Random random(seed);
    std::vector<Board> boards;
    const std::vector<Place> places = FieldPlaces();
    while (static_cast<int>(boards.size()) < count) {
        Board board = Scatter(4, random);
        // Swapping need not ever reach a stuck board, so the tries are capped; a board still
        // joinable afterwards is dropped at the check below and a fresh one is drawn.
        for (int step = 0; step < 4000; ++step) {
            const std::optional<Pair> pair = HintPair(board);
            if (!pair) break;
            const Place other = places[random() % places.size()];
            // A swap keeps four tiles of each kind. Drawing the tile's own place changes nothing
            // and just uses up a step.
            std::swap(board[Index(pair->first.column, pair->first.row)], board[Index(other.column, other.row)]);
        }
        if (!HasAnyMove(board)) boards.push_back(board);
    }
    return boards;
}

std::vector<Board> StuckEnd(int count, std::uint32_t seed) {
    Random random(seed);
    std::vector<Board> boards;
    while (static_cast<int>(boards.size()) < count) {
        Board board = Scatter(4, random);
        for (;;) {
            const std::vector<Pair> pairs = JoinablePairs(board);
            if (pairs.empty()) break;
            board = AfterRemoval(board, pairs[random() % pairs.size()], false);
        }
        // A board that was played out completely has no pair either, but it is not stuck, so it is
        // left out.
        if (CountTiles(board) > 0) boards.push_back(board);
    }
    return boards;
}

std::vector<Board> Make(const std::string& name) {
    if (name == "half") return Scattered(2000, 2, 2001);
    if (name == "full") return Scattered(500, 4, 501);
    if (name == "stuck-full") return StuckFull(20, 21);
    if (name == "stuck-end") return StuckEnd(50, 51);
    return {};
}

}  // namespace

const std::vector<Board>& BoardSet(const std::string& name) {
    static std::map<std::string, std::vector<Board>> sets;
    auto found = sets.find(name);
    // Map nodes do not move, so references handed out earlier stay valid when another set is
    // added.
    if (found == sets.end()) found = sets.emplace(name, Make(name)).first;
    return found->second;
}

std::uint64_t SetChecksum(const std::vector<Board>& boards) {
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (const Board& board : boards) {
        for (char c : Picture(board) + "\n") hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}

}  // namespace support
