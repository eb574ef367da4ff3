// The solver over every deal of seeds 1 to N (10000 unless told) in the four
// settings (Easy and Normal, gravity off and on), each deal given the player's
// budget of one second: the share decided, the time per deal (median, 99th
// percentile, slowest), positions per second, the clearable share, and how
// often two simple players clear the same deals:
//
// - the hint-following player asks for a hint and removes the pair it shows,
//   again and again, until the board is cleared or no hint comes;
// - the greedy player removes, each time, the pair after whose removal the
//   most pairs can be removed, the first in the hint's scan order of equals.
//
// Deals are shared out over worker threads (--threads, 4 unless told); each
// deal's time is its own solve's, measured on its thread.
// usage: pailoom_solver_survey [--seeds N] [--budget-ms N] [--threads N]
//                              [--only easy|easy-gravity|normal|normal-gravity]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "game/game.h"
#include "game/solver.h"

namespace {

struct Deal {
    SolveAnswer answer = SolveAnswer::Undecided;
    double ms = 0;
    std::int64_t positions = 0;
    bool hintWins = false;
    bool greedyWins = false;
};

Game Dealt(std::int32_t difficulty, bool gravity, std::uint32_t seed) {
    Game game;
    game.difficulty = difficulty;
    game.gravityOn = gravity ? 1 : 0;
    game.NewDealWithSeed(seed);
    return game;
}

void Remove(Game& game, Cell a, Cell b) {
    game.ClickCell(a);
    game.ClickCell(b);
}

bool HintPlayerWins(Game game) {
    while (game.tilesLeft > 0 && game.ShowHint() == RepaintRequest::RepaintErase) {
        Remove(game, Cell{game.hintFirstColumn, game.hintFirstRow}, Cell{game.hintSecondColumn, game.hintSecondRow});
    }
    return game.tilesLeft == 0;
}

// Every removable pair in the hint's scan order: first tile column-major,
// then its partners after it in the same order.
std::vector<Removal> Pairs(const Game& game) {
    std::vector<Cell> tiles;
    for (int column = 1; column <= NormalColumns; ++column)
        for (int row = 1; row <= PlayfieldRows; ++row)
            if (game.At(column, row) != EmptyCell) tiles.push_back(Cell{column, row});
    std::vector<Removal> pairs;
    for (std::size_t i = 0; i < tiles.size(); ++i)
        for (std::size_t j = i + 1; j < tiles.size(); ++j) {
            const Cell a = tiles[i], b = tiles[j];
            if (game.At(a.column, a.row) == game.At(b.column, b.row) &&
                game.CanConnect(a.column, a.row, b.column, b.row))
                pairs.push_back(Removal{a, b});
        }
    return pairs;
}

bool GreedyPlayerWins(Game game) {
    for (std::vector<Removal> pairs = Pairs(game); !pairs.empty(); pairs = Pairs(game)) {
        std::size_t best = 0, bestAfter = 0;
        for (std::size_t n = 0; n < pairs.size(); ++n) {
            Game after = game;
            Remove(after, pairs[n].first, pairs[n].second);
            const std::size_t left = Pairs(after).size();
            if (n == 0 || left > bestAfter) {
                best = n;
                bestAfter = left;
            }
        }
        Remove(game, pairs[best].first, pairs[best].second);
    }
    return game.tilesLeft == 0;
}

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const std::size_t at = std::min(values.size() - 1, static_cast<std::size_t>(share * (values.size() - 1) + 0.5));
    return values[at];
}

int Argument(int argc, char** argv, const char* name, int fallback) {
    for (int n = 1; n + 1 < argc; ++n)
        if (std::string(argv[n]) == name) return std::atoi(argv[n + 1]);
    return fallback;
}

}  // namespace

const char* Text(int argc, char** argv, const char* name, const char* fallback) {
    for (int n = 1; n + 1 < argc; ++n)
        if (std::string(argv[n]) == name) return argv[n + 1];
    return fallback;
}

int main(int argc, char** argv) {
    const int seeds = Argument(argc, argv, "--seeds", 10000);
    const int budgetMs = Argument(argc, argv, "--budget-ms", 1000);
    const int threads = std::max(1, Argument(argc, argv, "--threads", 4));
    const std::string only = Text(argc, argv, "--only", "all");
    std::printf("seeds 1-%d, budget %d ms a deal, %d threads\n", seeds, budgetMs, threads);
    std::printf("%-14s %9s %10s %11s %10s %9s %9s %9s %12s %7s %7s\n", "deals", "decided", "clearable", "unclearable",
                "undecided", "median", "p99", "slowest", "positions/s", "hint", "greedy");
    for (const std::int32_t difficulty : {ID_OPTION_EASY, ID_OPTION_NORMAL}) {
        for (const bool gravity : {false, true}) {
            const std::string setting =
                std::string(difficulty == ID_OPTION_EASY ? "easy" : "normal") + (gravity ? "-gravity" : "");
            if (only != "all" && only != setting) continue;
            std::vector<Deal> deals(seeds);
            std::atomic<int> next{0};
            auto work = [&] {
                for (int n = next++; n < seeds; n = next++) {
                    const Game game = Dealt(difficulty, gravity, static_cast<std::uint32_t>(n + 1));
                    const auto start = std::chrono::steady_clock::now();
                    const SolveResult result = SolveBoard(game.cells, gravity, SolveBudget{0, budgetMs});
                    const auto stop = std::chrono::steady_clock::now();
                    Deal& deal = deals[n];
                    deal.answer = result.answer;
                    deal.ms = std::chrono::duration<double, std::milli>(stop - start).count();
                    deal.positions = result.positions;
                    deal.hintWins = HintPlayerWins(game);
                    deal.greedyWins = GreedyPlayerWins(game);
                }
            };
            std::vector<std::thread> workers;
            for (int t = 0; t < threads; ++t) workers.emplace_back(work);
            for (std::thread& worker : workers) worker.join();

            int clearable = 0, unclearable = 0, undecided = 0, hint = 0, greedy = 0;
            double totalMs = 0;
            std::int64_t positions = 0;
            std::vector<double> times;
            for (const Deal& deal : deals) {
                clearable += deal.answer == SolveAnswer::Clearable;
                unclearable += deal.answer == SolveAnswer::Unclearable;
                undecided += deal.answer == SolveAnswer::Undecided;
                hint += deal.hintWins;
                greedy += deal.greedyWins;
                totalMs += deal.ms;
                positions += deal.positions;
                times.push_back(deal.ms);
            }
            const double share = 100.0 / seeds;
            const std::string name =
                std::string(difficulty == ID_OPTION_EASY ? "Easy" : "Normal") + (gravity ? " gravity" : "");
            std::printf("%-14s %8.2f%% %9.2f%% %10.2f%% %10d %7.3fms %7.2fms %7.1fms %12.0f %6.1f%% %6.1f%%\n",
                        name.c_str(), (clearable + unclearable) * share, clearable * share, unclearable * share,
                        undecided, Percentile(times, 0.5), Percentile(times, 0.99),
                        *std::max_element(times.begin(), times.end()), positions / (totalMs / 1000.0), hint * share,
                        greedy * share);
            std::printf("  positions searched %lld, solving time %.1f s\n", static_cast<long long>(positions),
                        totalMs / 1000.0);
            for (int n = 0; n < seeds; ++n)
                if (deals[n].answer == SolveAnswer::Undecided) std::printf("  undecided: seed %d\n", n + 1);
            std::fflush(stdout);
        }
    }
    return 0;
}
