#include "session/solvability.h"

#include <chrono>
#include <memory>

#include "game/solver.h"

namespace {

using Clock = std::chrono::steady_clock;

Snapshot Plain(const Snapshot& cells) {
    Snapshot plain = cells;
    for (CellCode& code : plain)
        if (code >= HighlightOffset && code < EmptyCell) code -= HighlightOffset;
    return plain;
}

}  // namespace

Solvability CheckSolvability(const Game& game, std::int64_t budgetMs) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(budgetMs);
    auto solve = [&](const Snapshot& cells, SolveResult& result) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left < 1) return false;
        result = SolveBoard(cells, game.gravityOn != 0, SolveBudget{0, left});
        return result.answer != SolveAnswer::Undecided;
    };

    Solvability answer;
    SolveResult now;
    if (!solve(Plain(game.cells), now)) return answer;
    if (now.answer == SolveAnswer::Clearable) {
        answer.verdict = SolvabilityVerdict::Clearable;
        if (!now.removals.empty()) {
            answer.first = now.removals.front().first;
            answer.second = now.removals.front().second;
        }
        return answer;
    }
    // Back through the history, latest snapshot first, to the last board
    // that could still be emptied.
    for (int steps = 1; steps <= game.historyCount; ++steps) {
        SolveResult earlier;
        if (!solve(game.history[game.historyCount - steps], earlier)) return answer;
        if (earlier.answer == SolveAnswer::Clearable) {
            answer.verdict = SolvabilityVerdict::LostEarlier;
            answer.undoSteps = steps;
            return answer;
        }
    }
    // Each snapshot holds two tiles more than the next, so the oldest is the
    // deal when the counts add up to a full board.
    const int dealt = PlayfieldColumnsFor(game.difficulty) * PlayfieldRows;
    const bool reachesDeal = game.tilesLeft + 2 * game.historyCount == dealt;
    answer.verdict = reachesDeal ? SolvabilityVerdict::DealUnclearable : SolvabilityVerdict::NothingToUndo;
    return answer;
}

std::uint32_t ClearableSeed(std::int32_t difficulty, bool gravity, std::uint32_t seed, std::int64_t budgetMs,
                            int tries) {
    // Deals are tried on a scratch game, so the board's own deal (and the
    // shell's deal-started cue) happens once, by the caller. A Game is
    // large for a worker's stack.
    auto scratch = std::make_unique<Game>();
    scratch->difficulty = difficulty;
    for (int n = 1; n < tries; ++n, ++seed) {
        scratch->NewDealWithSeed(seed);
        if (SolveBoard(scratch->cells, gravity, SolveBudget{0, budgetMs}).answer == SolveAnswer::Clearable) break;
    }
    return seed;
}

std::uint32_t DealClearable(Game& game, std::uint32_t seed, std::int64_t budgetMs, int tries) {
    seed = ClearableSeed(game.difficulty, game.gravityOn != 0, seed, budgetMs, tries);
    game.NewDealWithSeed(seed);
    return seed;
}

SolverAnswer Search(const SolverRequest& request, const Game& game) {
    SolverAnswer answer;
    if (request.task == SolverTask::Deal)
        answer.seed = ClearableSeed(game.difficulty, game.gravityOn != 0, request.seed, request.budgetMs);
    else
        answer.board = CheckSolvability(game, request.budgetMs);
    return answer;
}

SolverAnswer Unsearched(const SolverRequest& request) {
    SolverAnswer answer;
    answer.seed = request.seed;
    return answer;
}
