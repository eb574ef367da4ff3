/*
 * Encodes score files: a two-byte magic, 14 bytes per row and three 32-bit settings, low byte
 * first, which makes 98 bytes for six rows. DefaultScoreFile spells its bytes out and does not go
 * through PutLe32, so it does not depend on the encoder.
 */
#include "tests/support/score_bytes.h"

namespace support {

void PutLe32(Bytes& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

std::uint32_t Le32(const Bytes& bytes, std::size_t at) {
    std::uint32_t value = 0;
    // Goes from the highest byte down; at() throws when fewer than four bytes remain.
    for (int i = 3; i >= 0; --i) value = (value << 8) | bytes.at(at + i);
    return value;
}

Bytes ScoreFile(const std::vector<ScoreRow>& rows, std::uint32_t difficulty, std::uint32_t sound,
                std::uint32_t sizeMode, std::uint16_t magic) {
    Bytes out{static_cast<unsigned char>(magic & 0xFF), static_cast<unsigned char>(magic >> 8)};
    for (const ScoreRow& row : rows) {
        PutLe32(out, row.seconds);
        // The name field is ten bytes wide: longer names are cut, shorter ones filled with zeros,
        // and a name of exactly ten characters has no zero after it.
        for (std::size_t i = 0; i < 10; ++i)
            out.push_back(i < row.name.size() ? static_cast<unsigned char>(row.name[i]) : 0);
    }
    PutLe32(out, difficulty);
    PutLe32(out, sound);
    PutLe32(out, sizeMode);
    return out;
}

Bytes DefaultTableWith(std::uint32_t difficulty, std::uint32_t sound, std::uint32_t sizeMode) {
    return ScoreFile(std::vector<ScoreRow>(6, ScoreRow{9999, "nobody"}), difficulty, sound, sizeMode);
}

const Bytes& DefaultScoreFile() {
    static const Bytes bytes = [] {
        Bytes b{0x12, 0xF0};
        for (int i = 0; i < 6; ++i)
            b.insert(b.end(), {0x0F, 0x27, 0x00, 0x00, 0x6E, 0x6F, 0x62, 0x6F, 0x64, 0x79, 0x00, 0x00, 0x00, 0x00});
        b.insert(b.end(), {0x0A, 0x80, 0x00, 0x00, 0x0B, 0x80, 0x00, 0x00, 0x0D, 0x80, 0x00, 0x00});
        return b;
    }();
    return bytes;
}

}  // namespace support
