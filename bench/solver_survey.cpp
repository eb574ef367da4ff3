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
// With --figures FILE (run-bench gives docs/solver.md), each setting's slowest
// deal and median are printed beside those of the table there, the figures of
// the last release, and the survey ends with its slowest deal beside that
// table's, so a slower solver shows at a glance.
// usage: pailoom_solver_survey [--seeds N] [--budget-ms N] [--threads N]
//                              [--only easy|easy-gravity|normal|normal-gravity]
//                              [--figures FILE]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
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

/* A table's cells: "| a | b |" gives {"a", "b"}. */
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream row(line);
    std::string cell;
    std::getline(row, cell, '|');
    while (std::getline(row, cell, '|')) {
        const std::size_t first = cell.find_first_not_of(' '), last = cell.find_last_not_of(' ');
        cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
    }
    if (!cells.empty() && cells.back().empty()) cells.pop_back();
    return cells;
}

/* Milliseconds from a cell such as "0.163 ms" or "519 ms"; negative when none. */
double Milliseconds(const std::string& cell) {
    char* end = nullptr;
    const double value = std::strtod(cell.c_str(), &end);
    return end != cell.c_str() && std::string(end).find("ms") != std::string::npos ? value : -1;
}

struct Written {
    double median = -1;
    double slowest = -1;
};

/* The survey's table in the figures file: its rows by their first cell
   ("Easy", "Easy, gravity", "Normal", "Normal, gravity"). */
std::map<std::string, Written> WrittenFigures(const std::string& path) {
    std::map<std::string, Written> rows;
    std::ifstream file(path);
    std::string line;
    int medianAt = -1, slowestAt = -1;
    while (std::getline(file, line)) {
        if (line.rfind("| deals (seeds", 0) == 0) {
            const std::vector<std::string> heads = Cells(line);
            for (std::size_t n = 0; n < heads.size(); ++n) {
                if (heads[n] == "median") medianAt = static_cast<int>(n);
                if (heads[n] == "slowest") slowestAt = static_cast<int>(n);
            }
            continue;
        }
        if (medianAt < 0 || slowestAt < 0 || line.rfind("| ", 0) != 0) {
            if (!rows.empty()) break;  // the first such table only
            continue;
        }
        const std::vector<std::string> cells = Cells(line);
        if (static_cast<int>(cells.size()) <= std::max(medianAt, slowestAt) || cells[0].rfind("---", 0) == 0) continue;
        rows[cells[0]] = Written{Milliseconds(cells[medianAt]), Milliseconds(cells[slowestAt])};
    }
    return rows;
}

/* "12.3 ms", or "-" when not written. */
std::string Shown(double ms) {
    if (ms < 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, ms < 1 ? "%.3f ms" : ms < 100 ? "%.1f ms" : "%.0f ms", ms);
    return text;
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
    const std::string figuresPath = Text(argc, argv, "--figures", "");
    const std::map<std::string, Written> written =
        figuresPath.empty() ? std::map<std::string, Written>{} : WrittenFigures(figuresPath);
    if (!figuresPath.empty() && written.empty()) std::printf("no survey table in %s\n", figuresPath.c_str());
    std::string slowestName;
    int slowestSeed = 0;
    double slowestMs = -1;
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
            const auto slowest =
                std::max_element(deals.begin(), deals.end(), [](const Deal& a, const Deal& b) { return a.ms < b.ms; });
            const int seed = static_cast<int>(slowest - deals.begin()) + 1;
            const std::string row =
                std::string(difficulty == ID_OPTION_EASY ? "Easy" : "Normal") + (gravity ? ", gravity" : "");
            const auto before = written.find(row);
            std::printf("  slowest: seed %d, %s (%lld positions)", seed, Shown(slowest->ms).c_str(),
                        static_cast<long long>(slowest->positions));
            if (before != written.end())
                std::printf("; written: slowest %s, median %s", Shown(before->second.slowest).c_str(),
                            Shown(before->second.median).c_str());
            std::printf("\n");
            if (slowest->ms > slowestMs) {
                slowestMs = slowest->ms;
                slowestSeed = seed;
                slowestName = row;
            }
            for (int n = 0; n < seeds; ++n)
                if (deals[n].answer == SolveAnswer::Undecided) std::printf("  undecided: seed %d\n", n + 1);
            std::fflush(stdout);
        }
    }
    if (slowestMs >= 0) {
        std::printf("slowest deal of the survey: %s, seed %d, %s", slowestName.c_str(), slowestSeed,
                    Shown(slowestMs).c_str());
        double writtenSlowest = -1;
        for (const auto& [name, figures] : written) writtenSlowest = std::max(writtenSlowest, figures.slowest);
        if (writtenSlowest >= 0)
            std::printf("; the slowest in %s: %s%s", figuresPath.c_str(), Shown(writtenSlowest).c_str(),
                        slowestMs > writtenSlowest ? " (SLOWER now)" : "");
        std::printf("\n");
    }
    return 0;
}
