// The 98-byte score file as the harness writes and reads it, built here from
// the byte layout alone so that a fault in the program's own encoder shows.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

constexpr std::size_t ScoreFileSize = 98;
extern const char* const ScoreFileName;  // in C:\windows

struct ScoreRow {
    std::uint32_t seconds = 9999;
    std::array<std::uint8_t, 10> name{'n', 'o', 'b', 'o', 'd', 'y', 0, 0, 0, 0};

    /* The text up to the first NUL (all ten bytes when there is none). */
    std::string NameText() const;
    static ScoreRow Of(std::uint32_t seconds, const std::string& name);  // name cut to 10 bytes, NUL padded
};

struct ScoreFileImage {
    std::array<std::uint8_t, 2> magic{0x12, 0xF0};
    std::array<ScoreRow, 6> rows{};  // Easy 1-3, Normal 1-3
    std::uint32_t difficulty = 32778;
    std::uint32_t sound = 32779;
    std::uint32_t sizeMode = 32781;

    /* Default table, sound off (no cue delay at each deal), the given options. */
    static ScoreFileImage Quiet(std::uint32_t difficulty, std::uint32_t sizeMode = 32781);

    std::vector<std::uint8_t> Bytes() const;
    /* Nothing unless at least 98 bytes. */
    static std::optional<ScoreFileImage> Parse(const std::vector<std::uint8_t>& bytes);
};

/* The bytes a first start must write: the default table and options. */
std::vector<std::uint8_t> DefaultScoreFileBytes();

std::string HexDump(const std::vector<std::uint8_t>& bytes);

}  // namespace e2e
