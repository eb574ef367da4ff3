// Facts about the art and the texts that several tests check against: the
// tile silhouette of the shadow mask and the first bytes of Shift-JIS.
#pragma once

namespace support {

/* The shadow mask's white pixels, for edge width e and a pw x ph pitch:
   in row y < e from column pw + y on; in row ph + k (0 <= k < e) up to
   column k; and the bottom-right corner pixel. Every other pixel is black. */
constexpr bool MaskWhite(int edge, int pitchWidth, int pitchHeight, int x, int y) {
    if (x == pitchWidth + edge - 1 && y == pitchHeight + edge - 1) return true;
    if (y < edge) return x >= pitchWidth + y;
    if (y >= pitchHeight) return x <= y - pitchHeight;
    return false;
}

/* The first byte of a double-byte character of code page 932. */
constexpr bool IsShiftJisLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

}  // namespace support
