// Seeded random play on the rules: clicks (mostly on tiles, often on a partner
// of the selected kind), clicks outside, undos, hints, deals and gravity
// switches, each followed by the end-of-game check the shell runs after every
// paint. Every step checks the record's invariants and what the operation
// just did. Shared by the random-play test and the stress run.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "game/game.h"
#include "tests/unit/game/invariants.h"
#include "tests/support/paths.h"

/* What the shell does after a paint: a cleared board can no longer be taken
   back; a board with tiles and no removable pair is over. */
inline void CheckEndOfGameAsTheShellDoes(Game& game) {
    if (game.tilesLeft == 0) {
        game.historyCount = 0;
        return;
    }
    if (game.gameOver != 0 || game.HasAnyMove()) return;
    game.historyCount = 0;
    game.gameOver = 1;
}

/* What a run of random play went through, so a run that never removed or
   undid anything shows itself. */
struct PlayTally {
    long steps = 0, deals = 0, removals = 0, undos = 0, hints = 0, clears = 0, stuck = 0;
};

class RandomPlay {
public:
    explicit RandomPlay(std::uint32_t seed) : random_(seed) {}

    /* One step; empty when every check held, else what broke. */
    std::string Step(Game& game) {
        ++tally_.steps;
        const std::int32_t tilesBeforeStep = game.tilesLeft;
        std::string fault = Act(game);
        if (!fault.empty()) return action_ + ": " + fault;
        const bool overBefore = game.gameOver != 0;
        CheckEndOfGameAsTheShellDoes(game);
        if (!overBefore && game.gameOver != 0) ++tally_.stuck;
        if (tilesBeforeStep != 0 && game.tilesLeft == 0) ++tally_.clears;
        fault = CheckInvariants(game);
        if (!fault.empty()) return action_ + ", then the end-of-game check: " + fault;
        return {};
    }

    const PlayTally& Tally() const { return tally_; }

private:
    int Below(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }

    static std::string Name(Cell cell) {
        return "(" + std::to_string(cell.column) + ", " + std::to_string(cell.row) + ")";
    }

    std::string Act(Game& game) {
        const bool finished = game.gameOver != 0 || game.tilesLeft == 0;
        // Per mille, tuned so that games run to a clear or a dead end.
        const int roll = Below(1000);
        if (roll < 1 || (finished && roll < 400)) return Deal(game);
        if (roll < 2) {
            // The gravity switch deals a new board, as the menu command does.
            game.gravityOn ^= 1;
            return Deal(game);
        }
        if (roll < 20) return Undo(game);
        if (roll < 160) return Hint(game);
        if (roll < 200) return Click(game, std::nullopt);
        if (roll < 400 && game.hintShown != 0) {
            return Click(game, Below(2) == 0 ? Cell{game.hintFirstColumn, game.hintFirstRow}
                                             : Cell{game.hintSecondColumn, game.hintSecondRow});
        }
        if (game.selectionActive != 0 && Below(100) < 80) {
            const CellCode kind = game.At(game.selectedColumn, game.selectedRow) - HighlightOffset;
            // Half the time only partners a path reaches, so that games run on.
            const bool joinableOnly = Below(2) == 0;
            std::vector<Cell> partners;
            ForEachCell([&](Cell c) {
                if (game.At(c.column, c.row) != kind) return;
                if (joinableOnly && !game.CanConnect(game.selectedColumn, game.selectedRow, c.column, c.row)) return;
                partners.push_back(c);
            });
            if (!partners.empty()) return Click(game, partners[Below(static_cast<int>(partners.size()))]);
        }
        if (Below(100) < 85) {
            std::vector<Cell> tiles;
            ForEachCell([&](Cell c) {
                if (game.At(c.column, c.row) != EmptyCell) tiles.push_back(c);
            });
            if (!tiles.empty()) return Click(game, tiles[Below(static_cast<int>(tiles.size()))]);
        }
        return Click(game, Cell{Below(BoardColumns), Below(BoardRows)});
    }

    template <typename Visit>
    static void ForEachCell(Visit visit) {
        for (int column = 0; column < BoardColumns; ++column) {
            for (int row = 0; row < BoardRows; ++row) visit(Cell{column, row});
        }
    }

    std::string Deal(Game& game) {
        static constexpr std::int32_t difficulties[] = {ID_OPTION_EASY, ID_OPTION_NORMAL, ID_OPTION_NORMAL, 12345};
        game.difficulty = difficulties[Below(4)];
        const std::uint32_t seed = random_();
        action_ = "deal with seed " + std::to_string(seed) + " difficulty " + std::to_string(game.difficulty) +
                  " gravity " + std::to_string(game.gravityOn);
        game.NewDealWithSeed(seed);
        ++tally_.deals;
        if (game.tilesLeft != 8 * PlayfieldColumnsFor(game.difficulty)) return "wrong tile count after a deal";
        if (game.historyCount != 0 || game.gameOver != 0) return "deal left history or game over";
        return {};
    }

    std::string Undo(Game& game) {
        action_ = "undo with " + std::to_string(game.historyCount) + " snapshots";
        const Snapshot cellsBefore = game.cells;
        const std::int32_t countBefore = game.historyCount;
        const RepaintRequest answer = game.Undo();
        if (countBefore == 0) {
            if (answer != RepaintRequest::NoRepaint || game.cells != cellsBefore)
                return "empty history changed something";
            return {};
        }
        if (answer != RepaintRequest::RepaintErase) return "restoring undo did not ask for an erasing repaint";
        ++tally_.undos;
        if (game.historyCount != countBefore - 1) return "undo did not pop one snapshot";
        // The popped slot is left as it was, so it still shows what had to come back.
        if (game.cells != game.history[game.historyCount]) return "undo did not restore the latest snapshot";
        return {};
    }

    std::string Hint(Game& game) {
        action_ = "hint";
        const Snapshot cellsBefore = game.cells;
        const bool refused = game.gameOver != 0 || game.hintShown != 0;
        const bool anyMove = game.HasAnyMove();
        const RepaintRequest answer = game.ShowHint();
        if (refused) {
            if (answer != RepaintRequest::NoRepaint || game.cells != cellsBefore)
                return "refused hint changed something";
            return {};
        }
        if (!anyMove) {
            if (answer != RepaintRequest::NoRepaint || game.hintShown != 0)
                return "hint shown on a board without a move";
            return {};
        }
        if (answer != RepaintRequest::RepaintErase || game.hintShown != 1)
            return "no hint although a pair can be removed";
        ++tally_.hints;
        const Cell first{game.hintFirstColumn, game.hintFirstRow};
        const Cell second{game.hintSecondColumn, game.hintSecondRow};
        action_ += " " + Name(first) + " " + Name(second);
        if (!support::CanConnect(game.cells, {first.column, first.row}, {second.column, second.row})) {
            return "hinted pair cannot be joined";
        }
        if (CellIndex(first.column, first.row) >= CellIndex(second.column, second.row))
            return "hinted pair out of order";
        return {};
    }

    std::string Click(Game& game, ClickTarget target) {
        action_ = target ? "click " + Name(*target) : std::string("click outside");
        // Only the board is kept: a whole record is too big to copy at every step.
        boardBefore_.cells = game.cells;
        const bool overBefore = game.gameOver != 0;
        const std::int32_t tilesBefore = game.tilesLeft;
        const std::int32_t countBefore = game.historyCount;
        const Cell selected{game.selectedColumn, game.selectedRow};
        const RepaintRequest answer = game.ClickCell(target);
        if (answer == RepaintRequest::RepaintErase) return "a click asked for an erasing repaint";
        if (overBefore) {
            if (answer != RepaintRequest::NoRepaint || game.cells != boardBefore_.cells)
                return "click after the end changed something";
            return {};
        }
        const bool removed = game.tilesLeft == tilesBefore - 2;
        if (!removed && game.tilesLeft != tilesBefore) return "tilesLeft changed by other than one pair";
        if (removed) {
            ++tally_.removals;
            const int expected = countBefore < HistorySlots ? countBefore + 1 : HistorySlots;
            if (game.historyCount != expected) return "removal did not push one snapshot";
            const support::Pair pair{{selected.column, selected.row}, {target->column, target->row}};
            if (!support::CanConnect(boardBefore_.cells, pair.first, pair.second)) {
                return "removed a pair that cannot be joined";
            }
            if (game.cells != support::AfterRemoval(boardBefore_.cells, pair, game.gravityOn != 0)) {
                return "the board after the removal (and the fall) is not the reference's";
            }
            Snapshot expectedSnapshot = boardBefore_.cells;
            expectedSnapshot[CellIndex(selected.column, selected.row)] -= HighlightOffset;
            if (game.history[game.historyCount - 1] != expectedSnapshot)
                return "snapshot is not the board before the removal";
        } else if (game.historyCount != countBefore) {
            return "history changed without a removal";
        }
        return {};
    }

    std::mt19937 random_;
    std::string action_;
    PlayTally tally_;
    Game boardBefore_;
};
