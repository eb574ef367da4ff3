// Score files written byte by byte in the tests, independently of the
// program's encoder, and the default file exactly as it must come out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

struct Row {
    std::uint32_t seconds;
    std::string name;  // up to 10 bytes; shorter ones are NUL-padded
};

inline void PutLe32(Bytes& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

inline void PutName(Bytes& out, const std::string& name) {
    for (std::size_t i = 0; i < 10; ++i) out.push_back(i < name.size() ? static_cast<unsigned char>(name[i]) : 0);
}

/* magic, six rows, three options: 98 bytes. */
inline Bytes FileOf(const std::vector<Row>& rows, std::uint32_t difficulty, std::uint32_t sound,
                    std::uint32_t sizeMode, std::uint16_t magic = 0xF012) {
    Bytes out{static_cast<unsigned char>(magic & 0xFF), static_cast<unsigned char>(magic >> 8)};
    for (const Row& row : rows) {
        PutLe32(out, row.seconds);
        PutName(out, row.name);
    }
    PutLe32(out, difficulty);
    PutLe32(out, sound);
    PutLe32(out, sizeMode);
    return out;
}

inline const Bytes& DefaultFileBytes() {
    static const Bytes bytes = [] {
        Bytes b{0x12, 0xF0};
        for (int i = 0; i < 6; ++i) {
            b.insert(b.end(), {0x0F, 0x27, 0x00, 0x00, 0x6E, 0x6F, 0x62, 0x6F, 0x64, 0x79, 0x00, 0x00, 0x00, 0x00});
        }
        b.insert(b.end(), {0x0A, 0x80, 0x00, 0x00, 0x0B, 0x80, 0x00, 0x00, 0x0D, 0x80, 0x00, 0x00});
        return b;
    }();
    return bytes;
}
