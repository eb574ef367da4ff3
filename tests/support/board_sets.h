// The fixed board sets the benchmarks and the search comparisons work on,
// made here from fixed seeds so that every run and every checkout measures
// the same boards. Only the standard generator's raw output is used (its
// sequence is fixed by the language), never a distribution, so the sets are
// the same with every compiler and library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/board.h"

namespace support {

/* "half": 2000 boards of 72 tiles, each kind twice, scattered over the
   Normal playfield; "full": 500 full Normal boards; "stuck-full": 20 full
   Normal boards without a removable pair; "stuck-end": 50 positions that
   random play without gravity left with tiles and no removable pair.
   Empty for any other name. Made once per process. */
const std::vector<Board>& BoardSet(const std::string& name);

const char* const BoardSetNames[] = {"half", "full", "stuck-full", "stuck-end"};

/* A checksum of a set's pictures, one a line, to pin the sets down. */
std::uint64_t SetChecksum(const std::vector<Board>& boards);

}  // namespace support
