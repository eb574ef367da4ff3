#include "score_file_image.h"

#include <cstdio>

namespace e2e {

const char* const ScoreFileName = "Pailoom2.hsc";

namespace {

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint32_t GetU32(const std::vector<std::uint8_t>& in, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | in[at + i];
    return v;
}

}  // namespace

std::string ScoreRow::NameText() const {
    std::string text;
    for (std::uint8_t b : name) {
        if (b == 0) break;
        text.push_back(static_cast<char>(b));
    }
    return text;
}

ScoreRow ScoreRow::Of(std::uint32_t seconds, const std::string& name) {
    ScoreRow row;
    row.seconds = seconds;
    row.name.fill(0);
    for (std::size_t i = 0; i < name.size() && i < row.name.size(); ++i) row.name[i] = static_cast<std::uint8_t>(name[i]);
    return row;
}

ScoreFileImage ScoreFileImage::Quiet(std::uint32_t difficulty, std::uint32_t sizeMode) {
    ScoreFileImage file;
    file.difficulty = difficulty;
    file.sound = 32780;
    file.sizeMode = sizeMode;
    return file;
}

std::vector<std::uint8_t> ScoreFileImage::Bytes() const {
    std::vector<std::uint8_t> out(magic.begin(), magic.end());
    for (const ScoreRow& row : rows) {
        PutU32(out, row.seconds);
        out.insert(out.end(), row.name.begin(), row.name.end());
    }
    PutU32(out, difficulty);
    PutU32(out, sound);
    PutU32(out, sizeMode);
    return out;
}

std::optional<ScoreFileImage> ScoreFileImage::Parse(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < ScoreFileSize) return std::nullopt;
    ScoreFileImage image;
    image.magic = {bytes[0], bytes[1]};
    std::size_t at = 2;
    for (ScoreRow& row : image.rows) {
        row.seconds = GetU32(bytes, at);
        for (std::size_t i = 0; i < row.name.size(); ++i) row.name[i] = bytes[at + 4 + i];
        at += 14;
    }
    image.difficulty = GetU32(bytes, 86);
    image.sound = GetU32(bytes, 90);
    image.sizeMode = GetU32(bytes, 94);
    return image;
}

std::vector<std::uint8_t> DefaultScoreFileBytes() {
    // Written out byte by byte rather than through ScoreFileImage, so the
    // expectation does not lean on the encoder it is compared with.
    std::vector<std::uint8_t> bytes{0x12, 0xF0};
    for (int i = 0; i < 6; ++i)
        bytes.insert(bytes.end(), {0x0F, 0x27, 0x00, 0x00, 0x6E, 0x6F, 0x62, 0x6F, 0x64, 0x79, 0x00, 0x00, 0x00, 0x00});
    bytes.insert(bytes.end(), {0x0A, 0x80, 0x00, 0x00, 0x0B, 0x80, 0x00, 0x00, 0x0D, 0x80, 0x00, 0x00});
    return bytes;
}

std::string HexDump(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    char cell[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(cell, sizeof cell, "%02X", bytes[i]);
        text += cell;
        text += (i % 16 == 15) ? '\n' : ' ';
    }
    return text;
}

}  // namespace e2e
