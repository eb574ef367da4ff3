// The invariants of the Game record that hold between any two operations,
// from the first deal on. Shared by the random-play test and the stress run.
#pragma once

#include <array>
#include <string>

#include "game/game.h"

namespace invariants_detail {

// Checks a Game record by recounting what its cells hold and comparing that with its counters and
// flags. One pass over the whole grid gathers tile, kind and highlight counts; the selection, hint
// and history checks then build on those counts and on the flags already being in range. The first
// mismatch ends the check with a text naming it, so later checks may rely on the earlier ones.
inline bool IsPlayfield(int column, int row, int columns) {
    return column >= 1 && column <= columns && row >= 1 && row <= PlayfieldRows;
}

inline std::string At(const char* what, int column, int row) {
    return std::string(what) + " at (" + std::to_string(column) + ", " + std::to_string(row) + ")";
}

}  // namespace invariants_detail

/* Empty when every invariant holds, else a description of the first one broken. */
inline std::string CheckInvariants(const Game& game) {
    using invariants_detail::At;
    using invariants_detail::IsPlayfield;
    // The width follows the difficulty, so a column that is playfield in a Normal deal can be
    // border in an Easy one, as column 12 is.
    const int columns = PlayfieldColumnsFor(game.difficulty);

    // Codes, border, tile count, kinds present.
    std::array<int, TileKinds> kindCount{};
    int tiles = 0;
    int highlighted = 0;
    for (int column = 0; column < BoardColumns; ++column) {
        for (int row = 0; row < BoardRows; ++row) {
            const CellCode code = game.At(column, row);
            // The range test comes first because the code's remainder is used as an index into
            // kindCount below.
            if (code < 0 || code > EmptyCell) return At("code out of range", column, row);
            if (code == EmptyCell) continue;
            if (!IsPlayfield(column, row, columns)) return At("tile on the border", column, row);
            ++tiles;
            if (code >= HighlightOffset) ++highlighted;
            const CellCode kind = code % HighlightOffset;
            // A deal lays 8 * columns tiles, four of each kind, which makes 2 * columns kinds.
            if (kind >= 2 * columns) return At("kind not dealt in this difficulty", column, row);
            ++kindCount[kind];
        }
    }
    for (int kind = 0; kind < TileKinds; ++kind) {
        // Tiles leave in pairs of one kind, so 0, 2 or 4 of a kind may remain; 3 means half a pair
        // was lost.
        if (kindCount[kind] % 2 != 0 || kindCount[kind] > 4) {
            return "kind " + std::to_string(kind) + " is on the board " + std::to_string(kindCount[kind]) + " times";
        }
    }
    if (tiles != game.tilesLeft) {
        return "tilesLeft is " + std::to_string(game.tilesLeft) + " but " + std::to_string(tiles) +
               " tiles are on the board";
    }

    // At most one kind of highlight, and it is where the flags say.
    if (game.selectionActive > 1 || game.hintShown > 1) return "a flag is neither 0 nor 1";
    if (game.selectionActive == 1 && game.hintShown == 1) return "selection and hint shown together";
    if (game.selectionActive == 1) {
        if (highlighted != 1) return std::to_string(highlighted) + " cells highlighted with a selection";
        // The bounds are tested before At reads the cell. EmptyCell needs its own test, since it
        // lies above the highlighted codes and would pass as one.
        if (game.selectedColumn < 0 || game.selectedColumn >= BoardColumns || game.selectedRow < 0 ||
            game.selectedRow >= BoardRows || game.At(game.selectedColumn, game.selectedRow) < HighlightOffset ||
            game.At(game.selectedColumn, game.selectedRow) == EmptyCell) {
            return At("selected cell not highlighted", game.selectedColumn, game.selectedRow);
        }
    } else if (game.hintShown == 1) {
        if (highlighted != 2) return std::to_string(highlighted) + " cells highlighted with a hint";
        const int cs[2] = {game.hintFirstColumn, game.hintSecondColumn};
        const int rs[2] = {game.hintFirstRow, game.hintSecondRow};
        for (int n = 0; n < 2; ++n) {
            if (cs[n] < 0 || cs[n] >= BoardColumns || rs[n] < 0 || rs[n] >= BoardRows ||
                game.At(cs[n], rs[n]) < HighlightOffset || game.At(cs[n], rs[n]) == EmptyCell) {
                return At("hinted cell not highlighted", cs[n], rs[n]);
            }
        }
        // With two highlights counted, two distinct highlighted cells account for both; one cell
        // named twice would leave the other highlight unexplained.
        if (cs[0] == cs[1] && rs[0] == rs[1]) return "both hinted cells are one cell";
        // Both codes carry the highlight offset here, so equal codes mean equal kinds.
        if (game.At(cs[0], rs[0]) != game.At(cs[1], rs[1])) return "hinted tiles of two kinds";
    } else if (highlighted != 0) {
        return std::to_string(highlighted) + " cells highlighted with no selection or hint";
    }

    // The history.
    if (game.historyCount < 0 || game.historyCount > HistorySlots) {
        return "historyCount is " + std::to_string(game.historyCount);
    }
    // Only slots below historyCount are read: an undo leaves its popped board behind in the slot.
    for (int slot = 0; slot < game.historyCount; ++slot) {
        for (int column = 0; column < BoardColumns; ++column) {
            for (int row = 0; row < BoardRows; ++row) {
                const CellCode code = game.history[slot][CellIndex(column, row)];
                if (code == EmptyCell) continue;
                // Snapshots hold plain kinds, so an undo brings back a board with nothing
                // highlighted.
                if (code < 0 || code >= HighlightOffset) {
                    return At(("snapshot " + std::to_string(slot) + " holds code " + std::to_string(code)).c_str(),
                              column, row);
                }
                if (!IsPlayfield(column, row, columns)) {
                    return At(("snapshot " + std::to_string(slot) + " has a tile on the border").c_str(), column, row);
                }
            }
        }
    }
    return {};
}
