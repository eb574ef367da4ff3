// Random play on the rules for as many steps as asked (one million by
// default), the record's invariants checked after every step. Exits non-zero
// with the seed, the step and what broke at the first fault.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/game.h"
#include "tests/unit/game/random_play.h"

int main(int argc, char** argv) {
    long steps = 1000000;
    std::uint32_t seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--steps") == 0) {
            steps = std::strtol(argv[i + 1], nullptr, 10);
        } else if (std::strcmp(argv[i], "--seed") == 0) {
            seed = static_cast<std::uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
        } else {
            std::fprintf(stderr, "usage: %s [--steps N] [--seed S]\n", argv[0]);
            return 2;
        }
    }
    if (steps <= 0) {
        std::fprintf(stderr, "--steps must be positive\n");
        return 2;
    }

    Game game;
    game.NewDealWithSeed(seed);
    RandomPlay play(seed);
    for (long step = 0; step < steps; ++step) {
        const std::string fault = play.Step(game);
        if (!fault.empty()) {
            std::fprintf(stderr, "seed %u, step %ld: %s\n", seed, step, fault.c_str());
            return 1;
        }
    }
    const PlayTally& t = play.Tally();
    std::printf(
        "seed %u: %ld steps, %ld deals, %ld removals, %ld undos, %ld hints, %ld boards cleared, %ld stuck; "
        "invariants held after every step\n",
        seed, t.steps, t.deals, t.removals, t.undos, t.hints, t.clears, t.stuck);
    // A run that never removed, undid or cleared anything has tested little.
    if (t.removals == 0 || t.undos == 0 || t.hints == 0) {
        std::fprintf(stderr, "the run never removed, undid or hinted: the driver is broken\n");
        return 1;
    }
    return 0;
}
