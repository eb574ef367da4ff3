/*
 * Lists the chunks by hopping from one header to the next, and fetches a chunk's data by searching
 * that list. The walk is bounded by the buffer's real length; the header's size field and form are
 * recorded without steering it.
 */
#include "tests/support/riff.h"

#include <algorithm>

namespace support {

namespace {

std::uint32_t Le32At(const std::vector<unsigned char>& b, std::size_t at) {
    // The cast keeps a top byte of 0x80 or more from being shifted into the sign bit of an int.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

}  // namespace

RiffFile WalkRiff(const std::vector<unsigned char>& bytes) {
    RiffFile file;
    if (bytes.size() < 12) return file;
    file.riff = std::string(bytes.begin(), bytes.begin() + 4) == "RIFF";
    file.size = Le32At(bytes, 4);
    file.form.assign(bytes.begin() + 8, bytes.begin() + 12);
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        RiffChunk chunk;
        chunk.tag.assign(bytes.begin() + at, bytes.begin() + at + 4);
        chunk.size = Le32At(bytes, at + 4);
        chunk.offset = at + 8;
        // The loop condition ensures offset <= bytes.size(), so the subtraction cannot wrap.
        chunk.whole = chunk.size <= bytes.size() - chunk.offset;
        file.chunks.push_back(chunk);
        if (!chunk.whole) break;
        // The pad byte is not part of the stated size: data of 5 bytes at offset 20 puts the next
        // tag at 26.
        at = chunk.offset + chunk.size + (chunk.size & 1);
    }
    return file;
}

std::vector<unsigned char> ChunkData(const std::vector<unsigned char>& bytes, const std::string& tag) {
    for (const RiffChunk& chunk : WalkRiff(bytes).chunks) {
        if (chunk.tag != tag) continue;
        const std::size_t end = std::min<std::size_t>(bytes.size(), chunk.offset + chunk.size);
        return std::vector<unsigned char>(bytes.begin() + chunk.offset, bytes.begin() + end);
    }
    return {};
}

}  // namespace support
