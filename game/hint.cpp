#include "game/game.h"

namespace {

// Column-major scan for the first tile with a joinable partner, and its first
// such partner; codes are compared before any path is looked for.
template <typename Matches>
bool FindPair(const Game& game, Matches matches, Cell& first, Cell& second) {
    for (int i = 1; i <= NormalColumns; ++i) {
        for (int j = 1; j <= PlayfieldRows; ++j) {
            const CellCode a = game.At(i, j);
            if (a == EmptyCell) {
                continue;
            }
            for (int k = i; k <= NormalColumns; ++k) {
                for (int m = 1; m <= PlayfieldRows; ++m) {
                    if (k == i && m == j) {
                        continue;
                    }
                    if (matches(a, game.At(k, m)) && game.CanConnect(i, j, k, m)) {
                        first = Cell{i, j};
                        second = Cell{k, m};
                        return true;
                    }
                }
            }
        }
    }
    return false;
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
    Cell first{};
    Cell second{};
    // No cell is highlighted now, so equal codes mean one kind.
    if (!FindPair(*this, [](CellCode a, CellCode b) { return a == b; }, first, second)) {
        hintShown = 0;
        return RepaintRequest::NoRepaint;
    }
    At(first.column, first.row) += HighlightOffset;
    At(second.column, second.row) += HighlightOffset;
    hintFirstColumn = first.column;
    hintFirstRow = first.row;
    hintSecondColumn = second.column;
    hintSecondRow = second.row;
    return RepaintRequest::RepaintErase;
}

bool Game::HasAnyMove() const {
    // A highlighted tile counts as its kind; the partner test keeps a
    // highlighted kind 0 (36) from matching an empty cell (36 + 36 = 72).
    auto sameKind = [](CellCode a, CellCode b) {
        return b != EmptyCell && (a == b || a == b + HighlightOffset || b == a + HighlightOffset);
    };
    Cell first{};
    Cell second{};
    return FindPair(*this, sameKind, first, second);
}
