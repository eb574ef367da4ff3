// The chunks of a RIFF file, walked as the format lays them out: a 12-byte
// header ("RIFF", size, form type), then chunks of a 4-byte tag, a 32-bit
// little-endian size and the data, padded to an even length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace support {

struct RiffChunk {
    std::string tag;
    std::size_t offset = 0;  // of the data, past the tag and size
    std::uint32_t size = 0;  // as the chunk states it
    bool whole = true;       // false: the stated size runs past the end of the file
};

struct RiffFile {
    bool riff = false;              // the file starts with "RIFF"
    std::uint32_t size = 0;         // the header's size field
    std::string form;               // "WAVE", ...
    std::vector<RiffChunk> chunks;  // the walk stops after a chunk that is not whole
};

RiffFile WalkRiff(const std::vector<unsigned char>& bytes);

/* The data of the first chunk with that tag, cut at the end of the file;
   empty when there is none. */
std::vector<unsigned char> ChunkData(const std::vector<unsigned char>& bytes, const std::string& tag);

}  // namespace support
