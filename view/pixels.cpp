#include "pixels.h"

#include <fstream>
#include <iterator>

PixelImage::PixelImage(int w, int h, std::uint32_t fill)
    : width(w > 0 && h > 0 ? w : 0),
      height(w > 0 && h > 0 ? h : 0),
      pixels(static_cast<std::size_t>(width) * height, fill) {}

namespace {

// Larger than any sheet by far; keeps a hostile header from asking for gigabytes.
constexpr std::int64_t MaxDimension = 16384;

std::uint32_t U16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
std::uint32_t U32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint32_t Rgb(const std::uint8_t* bgr) { return (bgr[2] << 16) | (bgr[1] << 8) | bgr[0]; }

}  // namespace

bool DecodeBmp(const std::uint8_t* data, std::size_t size, PixelImage& out) {
    constexpr std::size_t FileHeaderSize = 14;
    if (data == nullptr || size < FileHeaderSize + 12) return false;
    if (data[0] != 'B' || data[1] != 'M') return false;
    const std::uint32_t pixelOffset = U32(data + 10);
    const std::uint32_t infoSize = U32(data + 14);
    if (infoSize < 12 || infoSize > size - FileHeaderSize) return false;

    std::int64_t width, height;
    std::uint32_t bitCount, compression = 0, paletteUsed = 0, paletteEntrySize;
    const std::uint8_t* info = data + FileHeaderSize;
    if (infoSize == 12) {  // the old core header: 16-bit sizes, 3-byte palette entries
        width = U16(info + 4);
        height = U16(info + 6);
        bitCount = U16(info + 10);
        paletteEntrySize = 3;
    } else {
        if (infoSize < 40) return false;
        width = static_cast<std::int32_t>(U32(info + 4));
        height = static_cast<std::int32_t>(U32(info + 8));
        bitCount = U16(info + 14);
        compression = U32(info + 16);
        paletteUsed = U32(info + 32);
        paletteEntrySize = 4;
    }
    if (compression != 0) return false;  // BI_RGB only
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24) return false;
    const bool topDown = height < 0;
    if (topDown) height = -height;
    if (width <= 0 || height <= 0 || width > MaxDimension || height > MaxDimension) return false;

    // Palette: the used count, or the full 2^bits when the header leaves it 0.
    std::vector<std::uint32_t> palette;
    if (bitCount <= 8) {
        const std::uint32_t full = 1u << bitCount;
        const std::uint32_t count = paletteUsed == 0 || paletteUsed > full ? full : paletteUsed;
        const std::uint64_t paletteStart = FileHeaderSize + static_cast<std::uint64_t>(infoSize);
        if (paletteStart + static_cast<std::uint64_t>(count) * paletteEntrySize > size) return false;
        for (std::uint32_t i = 0; i < count; ++i) {
            palette.push_back(Rgb(data + paletteStart + i * paletteEntrySize));
        }
    }

    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bitCount + 31) / 32 * 4;
    if (pixelOffset > size || stride * static_cast<std::uint64_t>(height) > size - pixelOffset) return false;

    PixelImage image(static_cast<int>(width), static_cast<int>(height));
    for (int y = 0; y < image.height; ++y) {
        const int fileRow = topDown ? y : image.height - 1 - y;
        const std::uint8_t* row = data + pixelOffset + stride * fileRow;
        for (int x = 0; x < image.width; ++x) {
            std::uint32_t colour;
            if (bitCount == 24) {
                colour = Rgb(row + 3 * x);
            } else {
                const int bitPos = x * static_cast<int>(bitCount);
                const int shift = 8 - static_cast<int>(bitCount) - bitPos % 8;
                const std::uint32_t index = (row[bitPos / 8] >> shift) & ((1u << bitCount) - 1);
                // An index past a short palette is malformed; show it black.
                colour = index < palette.size() ? palette[index] : 0;
            }
            image.At(x, y) = colour;
        }
    }
    out = std::move(image);
    return true;
}

bool LoadBmp(const std::string& path, PixelImage& out) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) return false;
    return DecodeBmp(bytes.data(), bytes.size(), out);
}

template <class Op>
void PixelBlitter::Blit(Point to, Rect from, Op op) {
    for (int dy = 0; dy < from.height; ++dy) {
        const int sy = from.y + dy, ty = to.y + dy;
        for (int dx = 0; dx < from.width; ++dx) {
            const int sx = from.x + dx, tx = to.x + dx;
            if (!sheet_.Contains(sx, sy) || !target_.Contains(tx, ty)) continue;
            std::uint32_t& d = target_.At(tx, ty);
            d = op(d, sheet_.At(sx, sy));
        }
    }
}

void PixelBlitter::Copy(Point to, Rect from) {
    Blit(to, from, [](std::uint32_t, std::uint32_t s) { return s; });
}
void PixelBlitter::And(Point to, Rect from) {
    Blit(to, from, [](std::uint32_t d, std::uint32_t s) { return d & s; });
}
void PixelBlitter::Or(Point to, Rect from) {
    Blit(to, from, [](std::uint32_t d, std::uint32_t s) { return d | s; });
}

namespace {

bool LoadSheet(const std::string& path, int width, int height, PixelImage& out) {
    PixelImage image;
    if (!LoadBmp(path, image) || image.width != width || image.height != height) return false;
    out = std::move(image);
    return true;
}

}  // namespace

bool LoadSheets(const std::string& resDir, SheetSet& out) {
    const std::string dir = resDir.empty() || resDir.back() == '/' ? resDir : resDir + "/";
    SheetSet sheets;
    const SizeGeometry& m = MiniGeometry;
    const SizeGeometry& l = LargeGeometry;
    if (!LoadSheet(dir + "mini_panel.bmp", m.panelSheetWidth, m.panelSheetHeight, sheets.miniPanel) ||
        !LoadSheet(dir + "mini_tiles.bmp", m.tileSheetWidth, m.tileSheetHeight, sheets.miniTiles) ||
        !LoadSheet(dir + "large_panel.bmp", l.panelSheetWidth, l.panelSheetHeight, sheets.largePanel) ||
        !LoadSheet(dir + "large_tiles.bmp", l.tileSheetWidth, l.tileSheetHeight, sheets.largeTiles)) {
        return false;
    }
    out = std::move(sheets);
    return true;
}
