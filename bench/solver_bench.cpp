// The solver on the first 200 deals of each setting, with the player's
// budget of one second a deal: time per deal (the mean over the set) and
// positions per second. bench/solver_survey.cpp gives the full picture.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/game.h"
#include "game/solver.h"

namespace {

constexpr int Deals = 200;

// Deals a difficulty's boards on its first request and keeps them for later ones; seeds 1 to 200
// give the same set on each run. Anything but Easy goes to the normal list.
const std::vector<Snapshot>& DealsOf(std::int32_t difficulty) {
    static std::vector<Snapshot> easy, normal;
    std::vector<Snapshot>& deals = difficulty == ID_OPTION_EASY ? easy : normal;
    if (deals.empty()) {
        for (std::uint32_t seed = 1; seed <= Deals; ++seed) {
            Game game;
            // Set before dealing, so that the deal is made for this difficulty.
            game.difficulty = difficulty;
            game.NewDealWithSeed(seed);
            deals.push_back(game.cells);
        }
    }
    return deals;
}

void SolveDeals(benchmark::State& state, std::int32_t difficulty, bool gravity) {
    // Fetched ahead of the timed loop, so dealing does not count as solving time.
    const std::vector<Snapshot>& deals = DealsOf(difficulty);
    std::int64_t positions = 0;
    int decided = 0;
    for (auto _ : state) {
        // Both counts restart with each pass, so the counters report the last pass, not a sum.
        positions = 0;
        decided = 0;
        for (const Snapshot& deal : deals) {
            const SolveResult result = SolveBoard(deal, gravity, SolveBudget{0, 1000});
            positions += result.positions;
            decided += result.answer != SolveAnswer::Undecided;
        }
    }
    state.SetItemsProcessed(state.iterations() * Deals);
    state.counters["decided"] = decided;
    // The last pass stands for them all, and kIsRate divides by the measured time: 1000 positions
    // over 3 passes in 2 seconds give 1500.
    state.counters["positions/s"] =
        benchmark::Counter(static_cast<double>(positions) * state.iterations(), benchmark::Counter::kIsRate);
}

}  // namespace

// Gravity off and on share one list of boards, so their times can be compared directly.
BENCHMARK_CAPTURE(SolveDeals, easy, ID_OPTION_EASY, false)->Name("Solve/easy")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SolveDeals, easy_gravity, ID_OPTION_EASY, true)
    ->Name("Solve/easy-gravity")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SolveDeals, normal, ID_OPTION_NORMAL, false)->Name("Solve/normal")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SolveDeals, normal_gravity, ID_OPTION_NORMAL, true)
    ->Name("Solve/normal-gravity")
    ->Unit(benchmark::kMillisecond);
