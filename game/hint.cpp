#include <array>

#include "game/game.h"

// Both searches look for the first tile, in column-major order over the
// playfield, that has a joinable partner, and (for the hint) its first such
// partner in the same order. Comparing every tile with every later one costs
// some ten thousand code comparisons on a full board, so the tiles are first
// sorted by code; only tiles that match are then tried for a path. Because the
// connection test is symmetric, a partner before the first tile can never be
// the answer, so only later tiles of a bucket need trying.

namespace {

constexpr int PlayfieldCells = NormalColumns * PlayfieldRows;

// Playfield tiles grouped by a key, each group in column-major order.
template <int Keys>
struct TileBuckets {
    std::array<std::uint8_t, Keys + 1> start{};
    std::array<Cell, PlayfieldCells> tiles{};
    int count = 0;
};

// No board holds a code outside 0 to 72; should one appear, its cell is left
// out of every bucket (never paired, still blocking paths) rather than read
// outside the tables.
bool Sortable(CellCode code) { return code >= 0 && code < EmptyCell; }

template <int Keys, typename KeyOf>
void SortTiles(const Game& game, KeyOf keyOf, TileBuckets<Keys>& buckets) {
    std::array<std::uint8_t, Keys> sizes{};
    for (int column = 1; column <= NormalColumns; ++column) {
        for (int row = 1; row <= PlayfieldRows; ++row) {
            const CellCode code = game.At(column, row);
            if (!Sortable(code)) continue;
            ++sizes[keyOf(code)];
        }
    }
    std::array<std::uint8_t, Keys> next{};
    int total = 0;
    for (int key = 0; key < Keys; ++key) {
        buckets.start[key] = static_cast<std::uint8_t>(total);
        next[key] = static_cast<std::uint8_t>(total);
        total += sizes[key];
    }
    buckets.start[Keys] = static_cast<std::uint8_t>(total);
    buckets.count = total;
    for (int column = 1; column <= NormalColumns; ++column) {
        for (int row = 1; row <= PlayfieldRows; ++row) {
            const CellCode code = game.At(column, row);
            if (Sortable(code)) buckets.tiles[next[keyOf(code)]++] = Cell{column, row};
        }
    }
}

bool JoinableInOneBucket(const Game& game, const Cell* tiles, int size) {
    for (int a = 0; a < size; ++a) {
        for (int b = a + 1; b < size; ++b) {
            if (game.CanConnect(tiles[a].column, tiles[a].row, tiles[b].column, tiles[b].row)) return true;
        }
    }
    return false;
}

int KindOf(CellCode code) { return code >= HighlightOffset ? code - HighlightOffset : code; }
int CodeItself(CellCode code) { return code; }

void Highlight(Game& game, Cell first, Cell second) {
    game.At(first.column, first.row) += HighlightOffset;
    game.At(second.column, second.row) += HighlightOffset;
    game.hintFirstColumn = first.column;
    game.hintFirstRow = first.row;
    game.hintSecondColumn = second.column;
    game.hintSecondRow = second.row;
    game.hintShown = 1;
}

}  // namespace

RepaintRequest Game::ShowHint() {
    if (gameOver != 0 || hintShown != 0) {
        return RepaintRequest::NoRepaint;
    }
    if (selectionActive != 0) {
        At(selectedColumn, selectedRow) -= HighlightOffset;
        selectionActive = 0;
    }
    hintShown = 1;

    // No cell is highlighted now, so equal codes mean one kind.
    bool found = false;
    Cell first{};
    Cell second{};
    TileBuckets<EmptyCell> byCode;
    SortTiles(*this, CodeItself, byCode);
    // The first tile in column-major order that has a later joinable partner;
    // tiles are met in bucket order, so each bucket's cursor stands on the
    // tile in hand.
    std::array<std::uint8_t, EmptyCell> met{};
    for (int column = 1; column <= NormalColumns && !found; ++column) {
        for (int row = 1; row <= PlayfieldRows && !found; ++row) {
            const CellCode code = At(column, row);
            if (!Sortable(code)) continue;
            const int end = byCode.start[code + 1];
            for (int later = byCode.start[code] + ++met[code]; later < end; ++later) {
                const Cell partner = byCode.tiles[later];
                if (CanConnect(column, row, partner.column, partner.row)) {
                    first = Cell{column, row};
                    second = partner;
                    found = true;
                    break;
                }
            }
        }
    }

    if (!found) {
        hintShown = 0;
        return RepaintRequest::NoRepaint;
    }
    Highlight(*this, first, second);
    return RepaintRequest::RepaintErase;
}

RepaintRequest Game::ShowHintPair(Cell first, Cell second) {
    auto holdsTile = [this](Cell cell) {
        return cell.column >= 1 && cell.column <= NormalColumns && cell.row >= 1 && cell.row <= PlayfieldRows &&
               Sortable(At(cell.column, cell.row));
    };
    if (gameOver != 0 || first == second || !holdsTile(first) || !holdsTile(second)) return RepaintRequest::NoRepaint;
    if (selectionActive != 0) {
        At(selectedColumn, selectedRow) -= HighlightOffset;
        selectionActive = 0;
    }
    if (hintShown != 0) {
        At(hintFirstColumn, hintFirstRow) -= HighlightOffset;
        At(hintSecondColumn, hintSecondRow) -= HighlightOffset;
    }
    Highlight(*this, first, second);
    return RepaintRequest::RepaintErase;
}

bool Game::HasAnyMove() const {
    // A highlighted tile counts as its kind; empty cells are in no bucket, so
    // a highlighted kind 0 (36) never meets the empty code (36 + 36 = 72).
    TileBuckets<TileKinds> byKind;
    SortTiles(*this, KindOf, byKind);
    for (int kind = 0; kind < TileKinds; ++kind) {
        const int begin = byKind.start[kind];
        if (JoinableInOneBucket(*this, &byKind.tiles[begin], byKind.start[kind + 1] - begin)) return true;
    }
    return false;
}
