// BMP reading and the pixel blitter.
#include "view/pixels.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <fstream>

namespace {

// Checks BMP decoding on files assembled in memory, then the blitter on images whose expected
// pixels are worked out one by one. Put16 and Put32 lay down single fields, EncodeBmp builds a
// whole file with them, and most decoding tests pass that file, or a damaged copy of it, through
// Decode to DecodeBmp. A refused file must leave the output image as it was, so those tests start
// from a recognisable one-pixel image. The blitter tests fill both images with telling values, so
// a pixel taken from the wrong place or written outside the rectangle breaks the comparison.
void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
}
// Stores the low byte first, so 118 becomes 76 00 00 00 in hex. The buffer must already reach at +
// 3, as nothing here grows it.
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
}

/* A BMP file of BITMAPINFOHEADER form, written byte by byte. values are
   palette indexes (bits <= 8) or 0xRRGGBB colours (24 bits), top row first. */
std::vector<std::uint8_t> EncodeBmp(int width, int height, int bits, bool topDown,
                                    const std::vector<std::uint32_t>& values, std::vector<std::uint32_t> palette = {},
                                    std::uint32_t infoSize = 40) {
    // Only depths up to 4 bits can rely on this default: SheetPalette holds 16 colours, and 8 bits
    // would copy 256. Callers with 8-bit images pass a palette of their own.
    if (bits <= 8 && palette.empty()) palette.assign(SheetPalette, SheetPalette + (1 << bits));
    // Rows are padded to whole groups of 4 bytes. Three pixels of 4 bits are 12 bits, (12 + 31) /
    // 32 = 1 group, 4 bytes; 33 pixels of 1 bit take 2 groups, 8 bytes.
    const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    const std::size_t paletteStart = 14 + infoSize;
    const std::size_t pixelStart = paletteStart + 4 * palette.size();
    // The zero fill matters: it supplies the row padding and the header fields not set below,
    // among them compression 0, and the index packing ORs into these bytes.
    std::vector<std::uint8_t> b(pixelStart + stride * height, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<std::uint32_t>(b.size()));
    Put32(b, 10, static_cast<std::uint32_t>(pixelStart));
    Put32(b, 14, infoSize);
    Put32(b, 18, static_cast<std::uint32_t>(width));
    // A negative height marks rows stored top first. Height 3 is then written as 0xFFFFFFFD, its
    // two's complement.
    Put32(b, 22, static_cast<std::uint32_t>(topDown ? -height : height));
    Put16(b, 26, 1);
    Put16(b, 28, bits);
    // The number of colours present, which lets a file carry fewer than its depth could index.
    Put32(b, 46, bits <= 8 ? static_cast<std::uint32_t>(palette.size()) : 0);
    for (std::size_t i = 0; i < palette.size(); ++i) Put32(b, paletteStart + 4 * i, palette[i]);
    for (int y = 0; y < height; ++y) {
        // A bottom-up file holds the picture's last row first: with height 3, row 0 goes to stored
        // row 2.
        std::uint8_t* row = b.data() + pixelStart + stride * (topDown ? y : height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t v = values[static_cast<std::size_t>(y) * width + x];
            if (bits == 24) {
                row[3 * x] = v & 0xFF;
                row[3 * x + 1] = (v >> 8) & 0xFF;
                row[3 * x + 2] = (v >> 16) & 0xFF;
            } else {
                const int bit = x * bits;
                // The leftmost pixel takes the highest bits. At 4 bits, x = 0 shifts by 4 and x =
                // 1 by 0, both in byte 0; at 1 bit, x = 9 lands in byte 1 shifted by 6. A value
                // too large for the depth would spill into its left neighbour.
                row[bit / 8] |= static_cast<std::uint8_t>(v << (8 - bits - bit % 8));
            }
        }
    }
    return b;
}

bool Decode(const std::vector<std::uint8_t>& bytes, PixelImage& out) {
    return DecodeBmp(bytes.data(), bytes.size(), out);
}

TEST(DecodeBmp, FourBitBottomUpFromHandWrittenBytes) {
    // 3 x 2, 4 bits: each row is 12 bits padded to 4 bytes, high nibble first,
    // bottom row stored first.
    // clang-format off
    std::vector<std::uint8_t> file = {
        'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 118, 0, 0, 0,  // file header: pixels at 14 + 40 + 64
        40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 4, 0, 0, 0, 0, 0,
        8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0,
    };
    // clang-format on
    for (std::uint32_t c : SheetPalette) {
        // Palette entries are stored blue, green, red and a zero byte, which is 0xRRGGBB written
        // low byte first.
        file.insert(file.end(), {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8),
                                 static_cast<std::uint8_t>(c >> 16), 0});
    }
    // The first four bytes are the bottom row, indexes 9, 0, 12; the next four are the top row, 1,
    // 2, 15. The last nibble of 0xC0 and of 0xF0 is padding.
    file.insert(file.end(), {0x90, 0xC0, 0x00, 0x00, 0x12, 0xF0, 0x00, 0x00});
    PixelImage image;
    ASSERT_TRUE(Decode(file, image));
    ASSERT_EQ(image.width, 3);
    ASSERT_EQ(image.height, 2);
    EXPECT_EQ(image.pixels, (std::vector<std::uint32_t>{0x800000, 0x008000, 0xFFFFFF,     // maroon green white
                                                        0xFF0000, 0x000000, 0x0000FF}));  // red black blue
}

TEST(DecodeBmp, RoundTripsEveryDepthOrientationAndRowPadding) {
    for (int bits : {1, 4, 8, 24}) {
        for (bool topDown : {false, true}) {
            // The widths fall on both sides of the packing limits: at 1 bit, 8 fills a byte, 9
            // starts another and 33 needs a second 4-byte group. At 24 bits, widths 1, 2, 3 and 8
            // leave 1, 2, 3 and 0 bytes of padding.
            for (int width : {1, 2, 3, 5, 7, 8, 9, 33}) {
                const int height = 3;
                std::vector<std::uint32_t> values, palette, expected;
                // The multiplier is odd, so the 256 colours stay distinct even after masking to 24
                // bits, and a wrong index cannot pass unnoticed.
                if (bits == 8) {
                    for (int i = 0; i < 256; ++i)
                        palette.push_back(static_cast<std::uint32_t>(i * 0x010203) & 0xFFFFFF);
                }
                for (int i = 0; i < width * height; ++i) {
                    const std::uint32_t v = bits == 24 ? (0x123457u * (i + 1)) & 0xFFFFFF
                                                       : static_cast<std::uint32_t>(i * 7 + 3) % (1u << bits);
                    values.push_back(v);
                    expected.push_back(bits == 24 ? v : bits == 8 ? palette[v] : SheetPalette[v]);
                }
                PixelImage image;
                ASSERT_TRUE(Decode(EncodeBmp(width, height, bits, topDown, values, palette), image))
                    << bits << " bits, width " << width << (topDown ? " top-down" : " bottom-up");
                EXPECT_EQ(image.width, width);
                EXPECT_EQ(image.height, height);
                EXPECT_EQ(image.pixels, expected)
                    << bits << " bits, width " << width << (topDown ? " top-down" : " bottom-up");
            }
        }
    }
}

TEST(DecodeBmp, AcceptsLongerInfoHeaders) {
    // 108- and 124-byte headers keep the first 40 bytes' meaning; the palette follows the header.
    for (std::uint32_t infoSize : {108u, 124u}) {
        PixelImage image;
        // With 108 the palette starts at byte 122, with 124 at byte 138. A reader that assumed
        // byte 54 would find zeros of the longer header there and give black for both pixels.
        ASSERT_TRUE(Decode(EncodeBmp(2, 1, 4, false, {14, 6}, {}, infoSize), image)) << infoSize;
        EXPECT_EQ(image.pixels, (std::vector<std::uint32_t>{0x00FFFF, 0x008080})) << infoSize;
    }
}

TEST(DecodeBmp, IndexPastAShortPaletteIsBlack) {
    PixelImage image;
    // Two colours put the pixels at byte 62 and end the file at 66. Entry 15 would start at byte
    // 114, so the index has to be checked before the lookup.
    ASSERT_TRUE(Decode(EncodeBmp(3, 1, 4, false, {0, 1, 15}, {0x112233, 0x445566}), image));
    EXPECT_EQ(image.pixels, (std::vector<std::uint32_t>{0x112233, 0x445566, 0x000000}));
}

TEST(DecodeBmp, EveryTruncationIsRefusedWithoutReadingPastTheBytes) {
    // The file is 118 + 4 * 4 = 134 bytes. A row is 20 bits in 4 bytes, so the longest prefix, 133
    // bytes, lacks nothing but padding and must still be refused.
    const std::vector<std::uint8_t> full = EncodeBmp(5, 4, 4, false, std::vector<std::uint32_t>(20, 9));
    const PixelImage sentinel(1, 1, 0xABCDEF);
    for (std::size_t n = 0; n < full.size(); ++n) {
        // An exact-size copy, so a sanitizer build catches any read past the end.
        const std::vector<std::uint8_t> prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
        PixelImage out = sentinel;
        EXPECT_FALSE(DecodeBmp(prefix.data(), prefix.size(), out)) << "first " << n << " bytes";
        EXPECT_EQ(out.pixels, sentinel.pixels) << "first " << n << " bytes";
    }
    // A null pointer is refused even when the length claims there are bytes.
    PixelImage out;
    EXPECT_FALSE(DecodeBmp(nullptr, 1000, out));
}

TEST(DecodeBmp, RefusesMalformedHeaders) {
    // One header field to overwrite in an otherwise valid file, at a byte offset from the file's
    // start.
    struct Mutation {
        const char* what;
        std::size_t at;
        int width;  // 2 or 4 bytes
        std::uint32_t value;
    };
    const Mutation mutations[] = {
        {"magic", 0, 2, 0x4D42 + 1},
        {"info header too short", 14, 4, 12},
        {"info header 39 bytes", 14, 4, 39},
        {"info header past the file", 14, 4, 0xFFFFFFFF},
        {"width 0", 18, 4, 0},
        {"negative width", 18, 4, static_cast<std::uint32_t>(-3)},
        {"width beyond any sheet", 18, 4, 100000},
        {"height 0", 22, 4, 0},
        {"height INT_MIN", 22, 4, 0x80000000u},
        {"height beyond the bytes", 22, 4, 5},
        {"bits 0", 28, 2, 0},
        {"bits 2", 28, 2, 2},
        {"bits 16", 28, 2, 16},
        {"bits 32", 28, 2, 32},
        {"run-length 8", 30, 4, 1},
        {"run-length 4", 30, 4, 2},
        {"bit fields", 30, 4, 3},
        {"pixels past the end", 10, 4, 0x7FFFFFFF},
        {"pixels offset wraps", 10, 4, 0xFFFFFFFF},
    };
    // Four rows of 4 bytes follow byte 118. Height 5 would need 4 bytes more than there are,
    // INT_MIN has no positive counterpart to negate to, and an offset of 0xFFFFFFFF wraps in 32
    // bits once a size is added.
    const std::vector<std::uint8_t> good = EncodeBmp(3, 4, 4, false, std::vector<std::uint32_t>(12, 2));
    PixelImage probe;
    // The unchanged file must decode first; otherwise the refusals below would prove nothing about
    // the mutated field.
    ASSERT_TRUE(Decode(good, probe));
    for (const Mutation& m : mutations) {
        std::vector<std::uint8_t> bad = good;
        if (m.width == 2)
            Put16(bad, m.at, m.value);
        else
            Put32(bad, m.at, m.value);
        PixelImage out(1, 1, 0xABCDEF);
        EXPECT_FALSE(Decode(bad, out)) << m.what;
        EXPECT_EQ(out.width, 1) << m.what;
    }
}

TEST(LoadBmp, ReadsAFileAndRefusesAMissingOne) {
    const std::string path = testing::TempDir() + "pailoom_view_load_bmp.bmp";
    const std::vector<std::uint8_t> bytes = EncodeBmp(2, 2, 24, true, {0x010203, 0xA0B0C0, 0xFFFFFF, 0x000001});
    {
        // The inner scope closes the stream, so the bytes are flushed before LoadBmp opens the
        // same path.
        std::ofstream file(path, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    PixelImage image;
    ASSERT_TRUE(LoadBmp(path, image));
    EXPECT_EQ(image.pixels, (std::vector<std::uint32_t>{0x010203, 0xA0B0C0, 0xFFFFFF, 0x000001}));
    std::remove(path.c_str());
    EXPECT_FALSE(LoadBmp(path, image));
    EXPECT_FALSE(LoadBmp(testing::TempDir(), image));  // a directory
}

// Blitter tests: a 4 x 3 sheet whose pixels name their own coordinates, a 5 x 4 target.
constexpr std::uint32_t Untouched = 0xAAAAAA;
// Pixel (2, 1) is 0x100201. The leading 1 keeps each value apart from both black and Untouched.
std::uint32_t SheetValue(int x, int y) { return 0x100000 | (x << 8) | y; }

PixelImage CoordinateSheet() {
    PixelImage sheet(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) sheet.At(x, y) = SheetValue(x, y);
    return sheet;
}

struct Placed {
    int tx, ty, sx, sy;  // target pixel, the sheet pixel it must hold
};

// One copy request, whose rectangle may overrun the target, the sheet or both.
struct ClipCase {
    const char* what;
    Point to;
    Rect from;
    std::vector<Placed> written;  // every other target pixel stays untouched
};

// Cutting one side must shift the other: from (-1, -1) to (0, 0), the first existing sheet pixel
// (0, 0) belongs at target (1, 1). The rows near INT_MAX and INT_MIN have edges such as INT_MAX -
// 1 + 10 that do not fit in an int.
TEST(PixelBlitter, CopyClipsAtEveryEdgeOfTargetAndSheet) {
    // clang-format off
    const ClipCase cases[] = {
        {"inside", {1, 1}, {1, 0, 2, 2}, {{1, 1, 1, 0}, {2, 1, 2, 0}, {1, 2, 1, 1}, {2, 2, 2, 1}}},
        {"past the target's top-left", {-1, -1}, {0, 0, 2, 2}, {{0, 0, 1, 1}}},
        {"past the target's bottom-right", {4, 3}, {0, 0, 3, 3}, {{4, 3, 0, 0}}},
        {"past the target's right only", {3, 0}, {0, 0, 4, 1}, {{3, 0, 0, 0}, {4, 0, 1, 0}}},
        {"past the sheet's bottom-right", {0, 0}, {3, 2, 2, 2}, {{0, 0, 3, 2}}},
        {"before the sheet's top-left", {0, 0}, {-1, -1, 2, 2}, {{1, 1, 0, 0}}},
        {"wholly outside the target", {5, 0}, {0, 0, 2, 2}, {}},
        {"wholly outside the sheet", {0, 0}, {4, 0, 2, 2}, {}},
        {"empty", {0, 0}, {0, 0, 0, 3}, {}},
        {"negative size", {2, 2}, {1, 1, -2, -2}, {}},
        {"far before the target", {INT_MIN, INT_MIN}, {0, 0, INT_MAX, INT_MAX}, {}},
        {"far along the sheet", {0, 0}, {INT_MAX - 1, INT_MAX - 1, 10, 10}, {}},
        {"huge, both far off", {INT_MIN / 2, 0}, {INT_MIN / 2, 0, INT_MAX, 1},
         {{0, 0, 0, 0}, {1, 0, 1, 0}, {2, 0, 2, 0}, {3, 0, 3, 0}}},
        {"huge from the origin", {0, 0}, {0, 0, INT_MAX, INT_MAX},
         {{0, 0, 0, 0}, {1, 0, 1, 0}, {2, 0, 2, 0}, {3, 0, 3, 0}, {0, 1, 0, 1}, {1, 1, 1, 1}, {2, 1, 2, 1},
          {3, 1, 3, 1}, {0, 2, 0, 2}, {1, 2, 1, 2}, {2, 2, 2, 2}, {3, 2, 3, 2}}},
    };
    // clang-format on
    const PixelImage sheet = CoordinateSheet();
    for (const ClipCase& c : cases) {
        PixelImage target(5, 4, Untouched);
        PixelBlitter(target, sheet).Copy(c.to, c.from);
        PixelImage expected(5, 4, Untouched);
        for (const Placed& p : c.written) expected.At(p.tx, p.ty) = SheetValue(p.sx, p.sy);
        EXPECT_EQ(target.pixels, expected.pixels) << c.what;
    }
}

TEST(PixelBlitter, AndAndOrCombineBitByBit) {
    PixelImage sheet(2, 1);
    sheet.At(0, 0) = 0x0F0FF0;
    sheet.At(1, 0) = 0x000000;
    PixelImage target(3, 1, 0x00FF0F);
    PixelBlitter blitter(target, sheet);
    // 0x00FF0F AND 0x0F0FF0 is 0x000F00; the third target pixel lies beyond the two-pixel
    // rectangle and keeps its value.
    blitter.And({0, 0}, {0, 0, 2, 1});
    EXPECT_EQ(target.pixels, (std::vector<std::uint32_t>{0x000F00, 0x000000, 0x00FF0F}));
    // Works on the result of the And, one pixel further right: the pixel just cleared takes the
    // sheet's 0x0F0FF0, and ORing 0 keeps the last.
    blitter.Or({1, 0}, {0, 0, 2, 1});
    EXPECT_EQ(target.pixels, (std::vector<std::uint32_t>{0x000F00, 0x0F0FF0, 0x00FF0F}));
    // White ANDed and black ORed leave the target as it was: the mask's two neutral colours.
    PixelImage neutral(2, 1);
    neutral.At(0, 0) = 0xFFFFFF;
    neutral.At(1, 0) = 0x000000;
    PixelImage kept(1, 1, 0x5A3C96);
    PixelBlitter(kept, neutral).And({0, 0}, {0, 0, 1, 1});
    PixelBlitter(kept, neutral).Or({0, 0}, {1, 0, 1, 1});
    EXPECT_EQ(kept.At(0, 0), 0x5A3C96u);
}

// The blitter steps along a row four pixels at a time and does the last four
// over the steps before: every row length up to past a large tile's, at odd
// offsets in both images, as the plain per-pixel operations give it.
TEST(PixelBlitter, EveryRowLengthMatchesThePlainPerPixelOperation) {
    PixelImage sheet(160, 3);
    // The products are cut to 32 bits, so the byte above the colour is filled too and must be
    // carried through the operations.
    for (std::size_t i = 0; i < sheet.pixels.size(); ++i) sheet.pixels[i] = static_cast<std::uint32_t>(i * 0x9E3779B1u);
    enum class Op { Copy, And, Or };
    for (Op op : {Op::Copy, Op::And, Op::Or}) {
        // Widths 1 to 3 are shorter than one step of four. At width 6 the steps cover pixels 0 to
        // 3 and then 2 to 5; doing 2 and 3 twice is harmless, since repeating any of the three
        // operations with the same source changes nothing.
        for (int width = 1; width <= 140; ++width) {
            PixelImage target(150, 4);
            for (std::size_t i = 0; i < target.pixels.size(); ++i)
                target.pixels[i] = static_cast<std::uint32_t>(i * 0x85EBCA77u);
            // Starting from a full copy means the pixels around the rectangle are compared as
            // well.
            PixelImage expected = target;
            const Point to{3, 1};
            // Columns reach 5 + 140 = 145 of the sheet's 160 and 3 + 140 = 143 of the target's
            // 150, so clipping never shortens a row here.
            const Rect from{5, 0, width, 2};
            for (int y = 0; y < from.height; ++y) {
                for (int x = 0; x < width; ++x) {
                    std::uint32_t& d = expected.At(to.x + x, to.y + y);
                    const std::uint32_t s = sheet.At(from.x + x, from.y + y);
                    d = op == Op::Copy ? s : op == Op::And ? d & s : d | s;
                }
            }
            PixelBlitter blitter(target, sheet);
            if (op == Op::Copy) blitter.Copy(to, from);
            if (op == Op::And) blitter.And(to, from);
            if (op == Op::Or) blitter.Or(to, from);
            ASSERT_EQ(target.pixels, expected.pixels) << "operation " << static_cast<int>(op) << ", width " << width;
        }
    }
}

// One bad dimension empties both: (5, 0) must give width 0 rather than 5, so that the stated size
// agrees with the empty pixel list.
TEST(PixelImage, NonPositiveSizesGiveAnEmptyImage) {
    for (auto [w, h] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{-1, 3}, std::pair{3, -1}}) {
        PixelImage image(w, h);
        EXPECT_EQ(image.width, 0);
        EXPECT_EQ(image.height, 0);
        EXPECT_TRUE(image.pixels.empty());
    }
}

}  // namespace
