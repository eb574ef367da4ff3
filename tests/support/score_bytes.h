// Score files written byte by byte from the file's layout alone, so that a
// fault in the program's own encoder shows: the magic 0x12 0xF0, six entries
// of a 32-bit little-endian time and a 10-byte name, then the difficulty, the
// sound and the window size as 32-bit command ids. 98 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace support {

using Bytes = std::vector<unsigned char>;

constexpr std::size_t ScoreFileBytes = 98;
constexpr std::uint32_t EasyId = 32777, NormalId = 32778;
constexpr std::uint32_t SoundOnId = 32779, SoundOffId = 32780;
constexpr std::uint32_t MiniId = 32781, LargeId = 32782;

struct ScoreRow {
    std::uint32_t seconds;
    std::string name;  // its first 10 bytes are written, NUL-padded
};

/* Little-endian, as every integer of the file. */
void PutLe32(Bytes& out, std::uint32_t value);
std::uint32_t Le32(const Bytes& bytes, std::size_t at);

/* The magic, the rows (six of them make a whole file), the three options. */
Bytes ScoreFile(const std::vector<ScoreRow>& rows, std::uint32_t difficulty, std::uint32_t sound,
                std::uint32_t sizeMode, std::uint16_t magic = 0xF012);

/* Six rows of 9999 seconds and "nobody", the three options given. */
Bytes DefaultTableWith(std::uint32_t difficulty, std::uint32_t sound, std::uint32_t sizeMode);

/* The file a first start writes, spelled out byte by byte: the default table,
   Normal, sound on, the mini window. */
const Bytes& DefaultScoreFile();

}  // namespace support
