// The file formats the generator writes: 4-bit BMP, 16-colour ICO,
// enlarged PNG previews and PNG icons (the WAVE files: sounds.h). Every writer gives the same
// bytes for the same picture: no time stamps, no padding left uninitialised.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/resgen/canvas.h"

using Bytes = std::vector<std::uint8_t>;

/* A BMP file (BITMAPFILEHEADER, BITMAPINFOHEADER, 16-entry palette, bottom-up rows). */
Bytes EncodeBmp4(const Canvas& c);
/* An icon file holding one image per canvas; pixels equal to `transparent`
   become see-through in the AND mask. */
Bytes EncodeIco4(const std::vector<const Canvas*>& images, std::uint8_t transparent);
/* A PNG of c in the palette's RGB colours, each pixel `scale` x `scale`. */
Bytes EncodePngPreview(const Canvas& c, int scale);
/* A PNG of c at its size; pixels equal to `transparent` are see-through. */
Bytes EncodePngIcon(const Canvas& c, std::uint8_t transparent);

bool WriteFile(const std::string& path, const Bytes& bytes);
