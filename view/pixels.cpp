#include "view/pixels.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// If either dimension is not positive the image becomes 0 x 0, so 5 x -1 holds no pixels. The
// vector's size uses the corrected members, which works because width and height are declared
// before pixels.
PixelImage::PixelImage(int w, int h, std::uint32_t fill)
    : width(w > 0 && h > 0 ? w : 0),
      height(w > 0 && h > 0 ? h : 0),
      pixels(static_cast<std::size_t>(width) * height, fill) {}

namespace {

// Larger than any sheet by far; keeps a hostile header from asking for gigabytes.
constexpr std::int64_t MaxDimension = 16384;

std::uint32_t U16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
std::uint32_t U32(const std::uint8_t* p) {
    // The top byte is widened to unsigned first, since shifting 128 or more left by 24 does not
    // fit a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
// BMP stores blue first; palette entries and 24-bit pixels share this order, so both are read
// here.
std::uint32_t Rgb(const std::uint8_t* bgr) { return (bgr[2] << 16) | (bgr[1] << 8) | bgr[0]; }

}  // namespace

bool DecodeBmp(const std::uint8_t* data, std::size_t size, PixelImage& out) {
    constexpr std::size_t FileHeaderSize = 14;
    // These 54 bytes cover the fixed header fields read below, the last of which ends at byte 50.
    if (data == nullptr || size < FileHeaderSize + 40) return false;
    if (data[0] != 'B' || data[1] != 'M') return false;
    const std::uint32_t pixelOffset = U32(data + 10);
    const std::uint32_t infoSize = U32(data + 14);
    // BITMAPINFOHEADER or one of its longer successors; the palette follows it.
    if (infoSize < 40 || infoSize > size - FileHeaderSize) return false;
    const std::uint8_t* info = data + FileHeaderSize;
    // Both dimensions are signed in the file. Holding them in 64 bits lets even the lowest 32-bit
    // height be negated without overflow.
    const std::int64_t width = static_cast<std::int32_t>(U32(info + 4));
    std::int64_t height = static_cast<std::int32_t>(U32(info + 8));
    const std::uint32_t bitCount = U16(info + 14);
    const std::uint32_t compression = U32(info + 16);
    const std::uint32_t paletteUsed = U32(info + 32);
    if (compression != 0) return false;  // BI_RGB only
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24) return false;
    const bool topDown = height < 0;
    if (topDown) height = -height;
    if (width <= 0 || height <= 0 || width > MaxDimension || height > MaxDimension) return false;

    // Palette: the used count, or the full 2^bits when the header leaves it 0.
    std::vector<std::uint32_t> palette;
    if (bitCount <= 8) {
        const std::uint32_t full = 1u << bitCount;
        // A count above the full size is cut down to it; a smaller one is kept, so 4-bit pixels
        // may have fewer than 16 colours.
        const std::uint32_t count = paletteUsed == 0 || paletteUsed > full ? full : paletteUsed;
        const std::uint64_t paletteStart = FileHeaderSize + static_cast<std::uint64_t>(infoSize);
        if (paletteStart + static_cast<std::uint64_t>(count) * 4 > size) return false;
        for (std::uint32_t i = 0; i < count; ++i) {
            palette.push_back(Rgb(data + paletteStart + i * 4));
        }
    }

    // Rows are padded to a multiple of 4 bytes: 170 pixels at 4 bits need 85 bytes and take 88.
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bitCount + 31) / 32 * 4;
    // The offset is tested first so that the subtraction cannot wrap around.
    if (pixelOffset > size || stride * static_cast<std::uint64_t>(height) > size - pixelOffset) return false;

    PixelImage image(static_cast<int>(width), static_cast<int>(height));
    for (int y = 0; y < image.height; ++y) {
        // In a bottom-up file the top row comes last: at height 143, y 0 reads file row 142.
        const int fileRow = topDown ? y : image.height - 1 - y;
        const std::uint8_t* row = data + pixelOffset + stride * fileRow;
        for (int x = 0; x < image.width; ++x) {
            std::uint32_t colour;
            if (bitCount == 24) {
                colour = Rgb(row + 3 * x);
            } else {
                const int bitPos = x * static_cast<int>(bitCount);
                // The leftmost pixel sits in the highest bits: at 4 bits, x 0 shifts by 4 and x 1
                // by 0.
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
    // C stdio, not streams: a directory or a read error is then a short read,
    // never an exception.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    // The error flag has to be read before the stream is closed. An empty file passes this test
    // and is turned down by DecodeBmp for its size.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return !failed && DecodeBmp(bytes.data(), bytes.size(), out);
}

template <class Op>
void PixelBlitter::Blit(Point to, Rect from, Op op) {
    // Clip the offsets once, in 64 bits, to where both the target and the
    // sheet have pixels; a huge or far-off rectangle then costs nothing.
    auto low = [](long long a, long long b) { return std::max({0LL, -a, -b}); };
    auto high = [](long long size, long long targetSize, long long targetStart, long long sheetSize,
                   long long sheetStart) {
        return std::min({size, targetSize - targetStart, sheetSize - sheetStart});
    };
    const long long x0 = low(to.x, from.x), x1 = high(from.width, target_.width, to.x, sheet_.width, from.x);
    const long long y0 = low(to.y, from.y), y1 = high(from.height, target_.height, to.y, sheet_.height, from.y);
    if (x0 >= x1) return;
    const std::size_t run = static_cast<std::size_t>(x1 - x0);
    // Row starts stepped by the images' widths, read once.
    const std::size_t targetWidth = static_cast<std::size_t>(target_.width);
    const std::size_t sheetWidth = static_cast<std::size_t>(sheet_.width);
    std::uint32_t* d =
        target_.pixels.data() + static_cast<std::size_t>(to.y + y0) * targetWidth + static_cast<std::size_t>(to.x + x0);
    const std::uint32_t* s = sheet_.pixels.data() + static_cast<std::size_t>(from.y + y0) * sheetWidth +
                             static_cast<std::size_t>(from.x + x0);
    for (long long rows = y1 - y0; rows > 0; --rows, d += targetWidth, s += sheetWidth) op(d, s, run);
}

namespace {

// The loop below is already one vector a step: clang would otherwise widen
// it again, behind alias checks that cost more than they save on short rows.
#if defined(__clang__)
#define PAILOOM_AS_WRITTEN _Pragma("clang loop vectorize(disable) interleave(disable)")
#else
#define PAILOOM_AS_WRITTEN
#endif

/* d[i] = f(d[i], s[i]) for four pixels: one vector where the target has them. */
template <class F>
void Quad(std::uint32_t* d, const std::uint32_t* s, F f) {
    std::uint32_t a[4], b[4];
    std::memcpy(a, d, sizeof a);
    std::memcpy(b, s, sizeof b);
    for (int k = 0; k < 4; ++k) a[k] = f(a[k], b[k]);
    std::memcpy(d, a, sizeof a);
}

/* d[i] = f(d[i], s[i]) along a row of a tile or a panel piece (17-136
   pixels), inline: four pixels a step, the row's last four done last, over
   what the steps did already. That holds because every f here (copy, AND,
   OR) gives the same again when applied twice. */
template <class F>
void Row(std::uint32_t* d, const std::uint32_t* s, std::size_t n, F f) {
    if (n < 4) {
        for (std::size_t i = 0; i < n; ++i) d[i] = f(d[i], s[i]);
        return;
    }
    PAILOOM_AS_WRITTEN
    for (std::size_t i = 0; i + 4 < n; i += 4) Quad(d + i, s + i, f);
    Quad(d + n - 4, s + n - 4, f);
}

}  // namespace

void PixelBlitter::Copy(Point to, Rect from) {
    Blit(to, from, [](std::uint32_t* d, const std::uint32_t* s, std::size_t n) {
        Row(d, s, n, [](std::uint32_t, std::uint32_t b) { return b; });
    });
}
void PixelBlitter::And(Point to, Rect from) {
    Blit(to, from, [](std::uint32_t* d, const std::uint32_t* s, std::size_t n) {
        Row(d, s, n, [](std::uint32_t a, std::uint32_t b) { return a & b; });
    });
}
void PixelBlitter::Or(Point to, Rect from) {
    Blit(to, from, [](std::uint32_t* d, const std::uint32_t* s, std::size_t n) {
        Row(d, s, n, [](std::uint32_t a, std::uint32_t b) { return a | b; });
    });
}

namespace {

// The size must match exactly because the layout addresses pictures by fixed pixel positions; in a
// smaller sheet, Blit would silently skip what is missing.
bool LoadSheet(const std::string& path, int width, int height, PixelImage& out) {
    PixelImage image;
    if (!LoadBmp(path, image) || image.width != width || image.height != height) return false;
    out = std::move(image);
    return true;
}

}  // namespace

bool LoadSheets(const std::string& resDir, SheetSet& out) {
    // An empty resDir adds no slash, so the names stay relative to the current directory; "res"
    // becomes "res/".
    const std::string dir = resDir.empty() || resDir.back() == '/' ? resDir : resDir + "/";
    // Filled locally and moved out at the end, so a failure on the last sheet still leaves the
    // caller's set as it was.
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
