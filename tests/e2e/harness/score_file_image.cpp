/*
 * Converts between the score file's bytes and a struct that tests can fill in and inspect. Bytes
 * passes rows and options to the shared builder in tests/support, while Parse reads them back at
 * fixed offsets, so both have to keep to one layout.
 */
#include "tests/e2e/harness/score_file_image.h"

#include <cstdio>

#include "tests/support/score_bytes.h"

namespace e2e {

const char* const ScoreFileName = "Pailoom2.hsc";

namespace {

std::uint32_t GetU32(const std::vector<std::uint8_t>& in, std::size_t at) { return support::Le32(in, at); }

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
    // Clears the default "nobody" first; otherwise "Al" would come out as "Albody".
    row.name.fill(0);
    for (std::size_t i = 0; i < name.size() && i < row.name.size(); ++i)
        row.name[i] = static_cast<std::uint8_t>(name[i]);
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
    std::vector<support::ScoreRow> table;
    // All ten bytes go along, NULs included, not just the text that NameText would give.
    for (const ScoreRow& row : rows) table.push_back({row.seconds, std::string(row.name.begin(), row.name.end())});
    // The magic is joined low byte first: 0x12 and 0xF0 become 0xF012.
    return support::ScoreFile(table, difficulty, sound, sizeMode,
                              static_cast<std::uint16_t>(magic[0] | (magic[1] << 8)));
}

std::optional<ScoreFileImage> ScoreFileImage::Parse(const std::vector<std::uint8_t>& bytes) {
    // Longer input is accepted and the bytes past the 98th are ignored.
    if (bytes.size() < ScoreFileSize) return std::nullopt;
    ScoreFileImage image;
    image.magic = {bytes[0], bytes[1]};
    // Six rows of 14 bytes, four for the seconds and ten for the name, start at 2, 16 and so on to
    // 72. They end at 86, where the three options begin.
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

std::vector<std::uint8_t> DefaultScoreFileBytes() { return support::DefaultScoreFile(); }

std::string HexDump(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    char cell[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(cell, sizeof cell, "%02X", bytes[i]);
        text += cell;
        // The byte at index 15 closes the first line, so each full line holds sixteen.
        text += (i % 16 == 15) ? '\n' : ' ';
    }
    return text;
}

}  // namespace e2e
