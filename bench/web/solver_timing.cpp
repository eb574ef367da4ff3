// Times the solver on the first 200 deals of each setting, with the player's
// budget of one second a deal, and prints one line per setting:
// "Solve/<setting> <median microseconds a deal> <positions per second>".
// The same source runs natively and as WebAssembly, so the figures compare.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "game/game.h"
#include "game/solver.h"

namespace {

void TimeSetting(const char* name, std::int32_t difficulty, bool gravity) {
    std::vector<double> micros;
    double total = 0;
    double positions = 0;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        Game game;
        game.difficulty = difficulty;
        game.NewDealWithSeed(seed);
        const auto start = std::chrono::steady_clock::now();
        const SolveResult result = SolveBoard(game.cells, gravity, SolveBudget{0, 1000});
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        micros.push_back(us);
        total += us;
        positions += static_cast<double>(result.positions);
    }
    std::sort(micros.begin(), micros.end());
    std::printf("Solve/%s %.0f %.0f\n", name, micros[micros.size() / 2], positions / (total / 1e6));
}

}  // namespace

int main() {
    TimeSetting("easy", ID_OPTION_EASY, false);
    TimeSetting("easy-gravity", ID_OPTION_EASY, true);
    TimeSetting("normal", ID_OPTION_NORMAL, false);
    TimeSetting("normal-gravity", ID_OPTION_NORMAL, true);
    return 0;
}
