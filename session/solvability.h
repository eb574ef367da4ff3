// The player's two solver commands, below both shells: "can it be cleared"
// for the game as it stands, and dealing only boards proved clearable.
// Plain C++ on the rules; the shells show the answer in their own boxes.
#pragma once

#include <cstdint>

#include "game/game.h"

/* The budget the player's commands give the solver, over all its searches. */
constexpr std::int64_t SolvabilityBudgetMs = 1000;

enum class SolvabilityVerdict {
    Clearable,        // the board can still be emptied; `first` and `second` keep it so
    LostEarlier,      // it cannot; undoing `undoSteps` removals reaches one that can
    DealUnclearable,  // no position since the deal, the deal included, can be emptied
    NothingToUndo,    // it cannot, and the history is empty (after the end of a game)
    Undecided,        // the budget ran out first
};

struct Solvability {
    SolvabilityVerdict verdict = SolvabilityVerdict::Undecided;
    Cell first{0, 0};  // Clearable: a pair whose removal keeps the board clearable
    Cell second{0, 0};
    int undoSteps = 0;  // LostEarlier: 1 to historyCount
};

/* Reads the cells (highlights count as their kinds), gravityOn, the history
   and tilesLeft; changes nothing. A cleared board is Clearable with no pair
   to show (first and second stay (0, 0)). */
Solvability CheckSolvability(const Game& game, std::int64_t budgetMs = SolvabilityBudgetMs);

/* Deals into `game` from `seed`, then from each next seed, until the solver
   proves the deal clearable within `budgetMs` (each deal its own budget), at
   most `tries` deals; gives the seed of the deal left on the board. */
std::uint32_t DealClearable(Game& game, std::uint32_t seed, std::int64_t budgetMs = SolvabilityBudgetMs,
                            int tries = 100);
