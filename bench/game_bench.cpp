// The rules' searches on the fixed board sets, each beside two baselines doing
// the same work in the same run: a breadth-first search that allocates its
// queue on every call, and the step-by-step scan of tests/support, which
// tries every candidate line and every pair as the rules state them.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/baseline.h"
#include "bench/bitboard.h"
#include "game/game.h"
#include "game/solver.h"
#include "tests/support/board_sets.h"
#include "tests/support/paths.h"

namespace {

// "near-empty": 200 Normal deals played at random, without gravity, down to
// at most 12 tiles or no pair left; the generator's raw output only, so
// every run measures the same boards.
std::vector<Snapshot> NearEmpty() {
    std::vector<Snapshot> boards;
    std::mt19937 random(201);
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        Game game;
        game.NewDealWithSeed(seed);
        support::Board board = game.cells;
        while (support::CountTiles(board) > 12) {
            const std::vector<support::Pair> pairs = support::JoinablePairs(board);
            if (pairs.empty()) break;
            board = support::AfterRemoval(board, pairs[random() % pairs.size()], false);
        }
        boards.push_back(board);
    }
    return boards;
}

const std::vector<Snapshot>& BoardSet(const std::string& name) {
    if (name != "near-empty") return support::BoardSet(name);
    static const std::vector<Snapshot> nearEmpty = NearEmpty();
    return nearEmpty;
}

struct Pair {
    std::size_t board;
    Cell a, b;
};

// Every pair of tiles of one kind on every board of the set.
const std::vector<Pair>& SameKindPairs(const std::string& name) {
    static std::map<std::string, std::vector<Pair>> pairs;
    auto found = pairs.find(name);
    if (found != pairs.end()) return found->second;
    std::vector<Pair>& list = pairs[name];
    const std::vector<Snapshot>& boards = BoardSet(name);
    for (std::size_t n = 0; n < boards.size(); ++n) {
        std::vector<Cell> tiles;
        for (int index = 0; index < CellCount; ++index) {
            if (boards[n][index] != EmptyCell) tiles.push_back(Cell{index / BoardRows, index % BoardRows});
        }
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            for (std::size_t j = i + 1; j < tiles.size(); ++j) {
                const Cell a = tiles[i];
                const Cell b = tiles[j];
                if (boards[n][CellIndex(a.column, a.row)] == boards[n][CellIndex(b.column, b.row)])
                    list.push_back(Pair{n, a, b});
            }
        }
    }
    return list;
}

bool Ready(benchmark::State& state, const std::string& name) {
    if (BoardSet(name).empty()) {
        state.SkipWithError(("no board set " + name).c_str());
        return false;
    }
    return true;
}

// Times `joins` over every same-kind pair of the half set.
template <class Joins>
void TimePairs(benchmark::State& state, Joins joins) {
    if (!Ready(state, "half")) return;
    const std::vector<Pair>& pairs = SameKindPairs("half");
    int joinable = 0;
    for (auto _ : state) {
        joinable = 0;
        for (const Pair& p : pairs) joinable += joins(p) ? 1 : 0;
        benchmark::DoNotOptimize(joinable);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * pairs.size()));
    state.counters["pairs"] = static_cast<double>(pairs.size());
    state.counters["joinable"] = joinable;
}

// Times `hasMove` over every board of the named set.
template <class HasMove>
void TimeBoards(benchmark::State& state, const std::string& name, HasMove hasMove) {
    if (!Ready(state, name)) return;
    const std::vector<Snapshot>& boards = BoardSet(name);
    int withMove = 0;
    for (auto _ : state) {
        withMove = 0;
        for (std::size_t n = 0; n < boards.size(); ++n) withMove += hasMove(n) ? 1 : 0;
        benchmark::DoNotOptimize(withMove);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * boards.size()));
    state.counters["boards"] = static_cast<double>(boards.size());
    state.counters["withMove"] = withMove;
}

// The rules work on a Game each; they are made before the timing starts.
std::vector<Game> GamesOf(const std::string& name) {
    const std::vector<Snapshot>& boards = BoardSet(name);
    std::vector<Game> games(boards.size());
    for (std::size_t n = 0; n < boards.size(); ++n) games[n].cells = boards[n];
    return games;
}

void CanConnectHalf(benchmark::State& state) {
    const std::vector<Game> games = GamesOf("half");
    TimePairs(state,
              [&](const Pair& p) { return games[p.board].CanConnect(p.a.column, p.a.row, p.b.column, p.b.row); });
}

void BaselineConnectHalf(benchmark::State& state) {
    const std::vector<Snapshot>& boards = BoardSet("half");
    TimePairs(state, [&](const Pair& p) { return BaselineConnect(boards[p.board], p.a, p.b); });
}

void LiteralConnectHalf(benchmark::State& state) {
    const std::vector<Snapshot>& boards = BoardSet("half");
    TimePairs(state, [&](const Pair& p) {
        return support::CanConnect(boards[p.board], {p.a.column, p.a.row}, {p.b.column, p.b.row});
    });
}

void HasAnyMoveOn(benchmark::State& state, const std::string& name) {
    const std::vector<Game> games = GamesOf(name);
    TimeBoards(state, name, [&](std::size_t n) { return games[n].HasAnyMove(); });
}

void BaselineAnyMoveOn(benchmark::State& state, const std::string& name) {
    const std::vector<Snapshot>& boards = BoardSet(name);
    TimeBoards(state, name, [&](std::size_t n) { return BaselineAnyMove(boards[n]); });
}

void LiteralAnyMoveOn(benchmark::State& state, const std::string& name) {
    const std::vector<Snapshot>& boards = BoardSet(name);
    TimeBoards(state, name, [&](std::size_t n) { return support::HasAnyMove(boards[n]); });
}

// The hint leaves its pair highlighted; each board is put back before the next request.
void ShowHintOn(benchmark::State& state, const std::string& name) {
    if (!Ready(state, name)) return;
    const std::vector<Snapshot>& boards = BoardSet(name);
    Game game;
    int hinted = 0;
    for (auto _ : state) {
        hinted = 0;
        for (const Snapshot& board : boards) {
            game.cells = board;
            game.hintShown = 0;
            hinted += game.ShowHint() == RepaintRequest::RepaintErase ? 1 : 0;
        }
        benchmark::DoNotOptimize(hinted);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * boards.size()));
    state.counters["boards"] = static_cast<double>(boards.size());
    state.counters["hinted"] = hinted;
}

}  // namespace

BENCHMARK(CanConnectHalf)->Name("CanConnect/half")->Unit(benchmark::kMicrosecond);
BENCHMARK(BaselineConnectHalf)->Name("BaselineConnect/half")->Unit(benchmark::kMicrosecond);
BENCHMARK(LiteralConnectHalf)->Name("LiteralConnect/half")->Unit(benchmark::kMicrosecond);
// The three any-move searches on every board set, in the order run-bench reads them.
const bool anyMoveRegistered = [] {
    using Search = void (*)(benchmark::State&, const std::string&);
    const std::pair<const char*, Search> searches[] = {
        {"HasAnyMove", HasAnyMoveOn}, {"BaselineAnyMove", BaselineAnyMoveOn}, {"LiteralAnyMove", LiteralAnyMoveOn}};
    for (const auto& [prefix, search] : searches) {
        for (const std::string set : {"half", "full", "stuck-full", "stuck-end"}) {
            benchmark::RegisterBenchmark((std::string(prefix) + "/" + set).c_str(), search, set)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    return true;
}();
BENCHMARK_CAPTURE(ShowHintOn, full, std::string("full"))->Name("ShowHint/full")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ShowHintOn, half, std::string("half"))->Name("ShowHint/half")->Unit(benchmark::kMicrosecond);

// The floor: the same questions on bit boards (bench/bitboard.h), beside the
// rules' searches above and the solver's own move generation.
namespace {

void BitConnectHalf(benchmark::State& state) {
    const std::vector<Snapshot>& boards = BoardSet("half");
    std::vector<BitBoard> bits;
    for (const Snapshot& board : boards) bits.push_back(BitsOf(board));
    TimePairs(state, [&](const Pair& p) { return BitConnect(bits[p.board], p.a, p.b); });
}

void BitAnyMoveOn(benchmark::State& state, const std::string& name) {
    const std::vector<Snapshot>& boards = BoardSet(name);
    TimeBoards(state, name, [&](std::size_t n) { return BitAnyMove(boards[n]); });
}

// Every removal open on each board. Each way's own state is made before
// the timing starts, as a search keeps it from position to position: the
// floor's bit boards and kind lists; the rules' Game and same-kind pairs,
// each tried with CanConnect; the solver's position. Each board is asked
// a few times running, its state in the cache as a search's is.
enum class Moves { Floor, Rules, Solver };
constexpr int MovesAsked = 4;

void MovesOn(benchmark::State& state, const std::string& name, Moves way) {
    if (!Ready(state, name)) return;
    const std::vector<Snapshot>& boards = BoardSet(name);
    std::vector<SortedBoard> sorted;
    std::vector<Game> games;
    std::vector<std::vector<std::pair<Cell, Cell>>> pairs(boards.size());
    std::vector<std::unique_ptr<SearchMoves>> searches;
    for (std::size_t n = 0; n < boards.size(); ++n) {
        if (way == Moves::Floor) sorted.push_back(SortedBoardOf(boards[n]));
        if (way == Moves::Solver) searches.push_back(std::make_unique<SearchMoves>(boards[n]));
        if (way != Moves::Rules) continue;
        Game game;
        game.cells = boards[n];
        games.push_back(game);
        std::vector<Cell> tiles;
        for (int column = 1; column <= NormalColumns; ++column)
            for (int row = 1; row <= PlayfieldRows; ++row)
                if (game.At(column, row) < EmptyCell) tiles.push_back(Cell{column, row});
        for (std::size_t i = 0; i < tiles.size(); ++i)
            for (std::size_t j = i + 1; j < tiles.size(); ++j)
                if (game.At(tiles[i].column, tiles[i].row) % TileKinds ==
                    game.At(tiles[j].column, tiles[j].row) % TileKinds)
                    pairs[n].emplace_back(tiles[i], tiles[j]);
    }
    int moves = 0;
    for (auto _ : state) {
        moves = 0;
        for (std::size_t n = 0; n < boards.size(); ++n) {
            for (int again = 0; again < MovesAsked; ++again) {
                if (way == Moves::Floor) {
                    moves += BitMoveCount(sorted[n]);
                } else if (way == Moves::Solver) {
                    moves += searches[n]->Count();
                } else {
                    for (const auto& [a, b] : pairs[n]) moves += games[n].CanConnect(a.column, a.row, b.column, b.row);
                }
            }
        }
        benchmark::DoNotOptimize(moves);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * boards.size() * MovesAsked));
    state.counters["boards"] = static_cast<double>(boards.size());
    state.counters["moves"] = moves / MovesAsked;
}

}  // namespace

BENCHMARK(BitConnectHalf)->Name("BitConnect/half")->Unit(benchmark::kMicrosecond);
const bool floorRegistered = [] {
    const char* const sets[] = {"half", "full", "near-empty", "stuck-full", "stuck-end"};
    for (const std::string set : sets) {
        benchmark::RegisterBenchmark(("BitAnyMove/" + set).c_str(), BitAnyMoveOn, set)->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("HasAnyMove/near-empty", HasAnyMoveOn, std::string("near-empty"))
        ->Unit(benchmark::kMicrosecond);
    const std::pair<const char*, Moves> ways[] = {
        {"FloorMoves", Moves::Floor}, {"RulesMoves", Moves::Rules}, {"SolverMoves", Moves::Solver}};
    for (const auto& [prefix, way] : ways) {
        for (const std::string set : sets) {
            benchmark::RegisterBenchmark((std::string(prefix) + "/" + set).c_str(), MovesOn, set, way)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    return true;
}();
