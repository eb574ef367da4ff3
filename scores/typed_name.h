// A name typed as code page 932 bytes (the page encodes what the player
// typed), cut as the name dialog cuts it: 9 bytes and a NUL, never ending
// inside a character.
#pragma once

#include <cstddef>
#include <cstdint>

#include "scores/score_file.h"

/* First bytes of the double-byte characters of code page 932. */
constexpr bool IsCp932LeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

/* The name stored from `typed`, split into its characters and kept by the
   same rule as the Windows dialog's: whole characters while they fit 9
   bytes, ending at a NUL or at a first byte left without its second. */
void CutTypedName(const std::uint8_t* typed, std::size_t length, char (&name)[ScoreNameSize]);
