// A plain pixel buffer standing in for GDI: bitmaps read from BMP files and a
// Blitter that copies, ANDs and ORs between them bit for bit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "view/blitter.h"

struct PixelImage {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row-major, top row first

    PixelImage() = default;
    PixelImage(int w, int h, std::uint32_t fill = 0);
    /* 0 <= x < width, 0 <= y < height */
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

/* Uncompressed BMP of 1, 4, 8 or 24 bits per pixel, bottom-up or top-down.
   Never reads past the given bytes; false (and out untouched) on anything
   malformed or truncated. */
bool DecodeBmp(const std::uint8_t* data, std::size_t size, PixelImage& out);
bool LoadBmp(const std::string& path, PixelImage& out);

/* Blits from a sheet into a target image, clipped as BitBlt clips: nothing
   outside the target is written. A source pixel outside the sheet is not
   defined by GDI; the program never reads one, so such pixels are skipped
   (the target keeps what it had there). */
class PixelBlitter : public Blitter {
public:
    PixelBlitter(PixelImage& target, const PixelImage& sheet) : target_(target), sheet_(sheet) {}
    void Copy(Point to, Rect from) override;
    void And(Point to, Rect from) override;
    void Or(Point to, Rect from) override;

private:
    template <class Op>
    void Blit(Point to, Rect from, Op op);
    PixelImage& target_;
    const PixelImage& sheet_;
};

struct SheetSet {
    PixelImage miniPanel, miniTiles, largePanel, largeTiles;
};

/* The four sheets from resDir; false unless all four load with the sizes the
   layout expects. */
bool LoadSheets(const std::string& resDir, SheetSet& out);
