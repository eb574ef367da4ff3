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

/* The same search without a deal: the seed DealClearable would leave on
   the board for this difficulty and gravity. */
std::uint32_t ClearableSeed(std::int32_t difficulty, bool gravity, std::uint32_t seed,
                            std::int64_t budgetMs = SolvabilityBudgetMs, int tries = 100);

/* A search the session leaves to its shell, since one may take the whole
   budget: the solver command's board, or the seed of a deal held until the
   solver proves it clearable. The shell runs it where it likes (at once,
   or on a worker) and hands the answer to Session::Answer. */
enum class SolverTask { Board, Deal };

struct SolverRequest {
    SolverTask task = SolverTask::Board;
    std::uint32_t seed = 0;  // Deal: the first seed to try, the deal's own
    std::int64_t budgetMs = SolvabilityBudgetMs;
};

struct SolverAnswer {
    Solvability board;       // Board
    std::uint32_t seed = 0;  // Deal: the seed whose deal is to be dealt
};

/* The search `request` asks for, on the board, history, difficulty and
   gravity of `game` (the session's Game, or a copy of them). */
SolverAnswer Search(const SolverRequest& request, const Game& game);
/* What stands for a search that could not run: undecided for the board,
   the held deal's own seed for a deal, so play goes on. */
SolverAnswer Unsearched(const SolverRequest& request);
