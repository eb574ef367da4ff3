// Whether a board can be emptied, decided the slow, sure way: from every
// position every joinable pair is removed in turn (the pair scan and the fall
// of paths.h), and each position's answer is remembered by its whole board.
// It prunes nothing, so it is for small boards: the solver's yardstick.
#pragma once

#include <vector>

#include "tests/support/board.h"

namespace support {

struct ExhaustiveAnswer {
    bool clearable = false;
    std::vector<Pair> removals;  // when clearable: each pair as it stands at its removal
    long positions = 0;          // distinct positions looked at
};

/* Highlighted tiles count as their kind. */
ExhaustiveAnswer ClearEveryWay(const Board& board, bool gravity);

}  // namespace support
