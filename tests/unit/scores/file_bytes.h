// Score files byte by byte, under the names these tests use; the builder and
// the default file are the references of tests/support.
#pragma once

#include "tests/support/score_bytes.h"

using Bytes = support::Bytes;
using Row = support::ScoreRow;
using support::PutLe32;

inline Bytes FileOf(const std::vector<Row>& rows, std::uint32_t difficulty, std::uint32_t sound, std::uint32_t sizeMode,
                    std::uint16_t magic = 0xF012) {
    return support::ScoreFile(rows, difficulty, sound, sizeMode, magic);
}

inline const Bytes& DefaultFileBytes() { return support::DefaultScoreFile(); }
