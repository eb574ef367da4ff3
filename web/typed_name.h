// A name typed into the page, already encoded to code page 932, cut as the
// name dialog cuts it: 9 bytes and a NUL, never ending inside a character.
#pragma once

#include <cstddef>
#include <cstdint>

#include "scores/score_file.h"

/* First bytes of the double-byte characters of code page 932. */
constexpr bool IsCp932LeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

/* At most 9 bytes of `typed`, zeros after them; a double-byte character the
   cut would split is left out whole. */
void CutTypedName(const std::uint8_t* typed, std::size_t length, char (&name)[ScoreNameSize]);
