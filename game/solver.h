// An exact answer to "can this board still be emptied?": a depth-first
// search over removals that proves its answer either way, or says it could
// not decide within the caller's budget. Plain C++; nothing of the Game is
// changed, only its cells are read.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/game.h"

enum class SolveAnswer { Clearable, Unclearable, Undecided };

/* Limits of one search; 0 means no limit. The clock is read every few
   hundred positions, so a time limit may be overrun by a few microseconds. */
struct SolveBudget {
    std::int64_t maxPositions = 0;
    std::int64_t maxMilliseconds = 0;
    // The most the table of dead positions may take, in bytes (0: 24 MiB,
    // its size otherwise). Once full it overwrites old entries: a smaller
    // table costs only time, never the answer. The search itself takes
    // some 70 KiB more.
    std::int64_t maxTableBytes = 0;
};

/* Choices that change only how fast the answer comes, for the tests to
   reach every short cut on small boards. */
struct SolveTuning {
    // Without gravity, probe each kind's pairings from this run of the
    // search on (0: from the first); later runs are longer.
    int probeFromRun = 3;
    // Positions of each of the first two runs (later runs are longer): a
    // run cut short here leaves the next to start over, so a test can cut
    // every search, whatever its board.
    std::int64_t firstRunPositions = 300;
};

/* One removal as the player makes it: both cells as they stand at that
   removal, after the falls of the removals before it. */
struct Removal {
    Cell first;
    Cell second;
};

struct SolveResult {
    SolveAnswer answer = SolveAnswer::Undecided;
    std::vector<Removal> removals;  // Clearable only: a sequence that empties the board
    std::int64_t positions = 0;     // positions expanded (known dead ones not counted)
};

/* Tiles are the playfield's codes 0 to 71, a highlighted tile counting as
   its kind; the border and any other code count as empty. With gravity, the
   first removal also closes any gap a given board starts with, as the rules'
   fall does. */
SolveResult SolveBoard(const Snapshot& cells, bool gravity, SolveBudget budget, SolveTuning tuning = {});

/* The search's own move generation, for the benchmarks and the tests: set
   up once on a board, then each Count() finds every removal open on it, on
   the search's bit boards, as at every position of a search. */
class SearchMoves {
public:
    explicit SearchMoves(const Snapshot& cells);
    ~SearchMoves();
    int Count();

private:
    struct State;
    std::unique_ptr<State> state_;
};
