/*
 * Turns palette-indexed canvases into the bytes of BMP, ICO and PNG files in memory, and writes
 * such bytes to disk. The BMP and ICO encoders build on the same little-endian helpers: an info
 * header, then the palette, then four-bit rows, in that order because the formats find each part
 * by position. The icon encoder adds a one-bit mask after the colour rows of each image. Both PNG
 * encoders run through one function around libpng, which hands its output to a callback that
 * appends to a byte vector.
 */
#include "tools/resgen/file_formats.h"

#include <png.h>

#include <cstdio>

namespace {

void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Byte by byte: GCC 12 at -O3 takes a four-byte insert at the end of an
// empty vector for an overflow and warns.
void PutTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

// A row is padded to whole 32-bit words: 33 pixels need 17 bytes but take (132 + 31) / 32 * 4 =
// 20.
int Stride4(int width) { return ((width * 4 + 31) / 32) * 4; }
int Stride1(int width) { return ((width + 31) / 32) * 4; }

void PutInfoHeader(Bytes& b, int width, int height, std::uint32_t imageSize) {
    Put32(b, 40);
    Put32(b, static_cast<std::uint32_t>(width));
    Put32(b, static_cast<std::uint32_t>(height));
    Put16(b, 1);  // planes
    Put16(b, 4);  // bits per pixel
    Put32(b, 0);  // BI_RGB
    Put32(b, imageSize);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 16);  // colours used
    Put32(b, 0);
}

// Entries go out as blue, green, red and a zero byte, from colours held as 0xRRGGBB.
void PutPalette(Bytes& b) {
    for (std::uint32_t rgb : SheetPalette) {
        b.push_back(rgb & 0xFF);
        b.push_back((rgb >> 8) & 0xFF);
        b.push_back((rgb >> 16) & 0xFF);
        b.push_back(0);
    }
}

// The left pixel of a pair takes the high four bits. Canvas values must stay below 16, or an odd
// column would spill into its left neighbour.
void PutPixels4(Bytes& b, const Canvas& c) {
    const int stride = Stride4(c.Width());
    for (int y = c.Height() - 1; y >= 0; --y) {
        Bytes row(stride, 0);
        for (int x = 0; x < c.Width(); ++x) row[x / 2] |= (x % 2 == 0) ? (c.Get(x, y) << 4) : c.Get(x, y);
        b.insert(b.end(), row.begin(), row.end());
    }
}

}  // namespace

Bytes EncodeBmp4(const Canvas& c) {
    const std::uint32_t imageSize = Stride4(c.Width()) * c.Height();
    // File header, info header and 16 palette entries of 4 bytes: the pixels start at byte 118, so
    // this must change with anything written before them.
    const std::uint32_t offset = 14 + 40 + 64;
    Bytes b;
    b.push_back('B');
    b.push_back('M');
    Put32(b, offset + imageSize);
    Put32(b, 0);
    Put32(b, offset);
    PutInfoHeader(b, c.Width(), c.Height(), imageSize);
    PutPalette(b);
    PutPixels4(b, c);
    return b;
}

Bytes EncodeIco4(const std::vector<const Canvas*>& images, std::uint8_t transparent) {
    Bytes header, body;
    Put16(header, 0);
    Put16(header, 1);  // icon
    Put16(header, images.size());
    // Image data begins after the 6-byte header and one 16-byte entry per image, at byte 38 for
    // two images.
    std::uint32_t offset = 6 + 16 * images.size();
    for (const Canvas* c : images) {
        const std::uint32_t xorSize = Stride4(c->Width()) * c->Height();
        const std::uint32_t andSize = Stride1(c->Width()) * c->Height();
        Bytes image;
        // The icon format wants the height doubled here, as it counts the colour rows and the mask
        // rows together.
        PutInfoHeader(image, c->Width(), 2 * c->Height(), xorSize + andSize);
        PutPalette(image);
        // See-through pixels are black in the colour part and set in the mask.
        Canvas colours = *c;
        for (int y = 0; y < c->Height(); ++y)
            for (int x = 0; x < c->Width(); ++x)
                if (c->Get(x, y) == transparent) colours.Set(x, y, Black);
        PutPixels4(image, colours);
        // The leftmost pixel is the highest bit: column 10 sets 0x20 in byte 1.
        for (int y = c->Height() - 1; y >= 0; --y) {
            Bytes row(Stride1(c->Width()), 0);
            for (int x = 0; x < c->Width(); ++x)
                if (c->Get(x, y) == transparent) row[x / 8] |= 0x80 >> (x % 8);
            image.insert(image.end(), row.begin(), row.end());
        }
        // The size field is one byte, in which 0 stands for 256.
        header.push_back(c->Width() >= 256 ? 0 : c->Width());
        header.push_back(c->Height() >= 256 ? 0 : c->Height());
        header.push_back(16);  // colours
        header.push_back(0);
        Put16(header, 1);  // planes
        Put16(header, 4);  // bits per pixel
        Put32(header, image.size());
        Put32(header, offset);
        offset += image.size();
        body.insert(body.end(), image.begin(), image.end());
    }
    header.insert(header.end(), body.begin(), body.end());
    return header;
}

namespace {
void PngAppend(png_structp png, png_bytep data, png_size_t length) {
    Bytes* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
void PngFlush(png_structp) {}

/* `transparent` -1 writes no transparency chunk. */
Bytes EncodePng(const Canvas& c, int scale, int transparent) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // A libpng error jumps back to this point; the empty result is what makes the caller's Write
    // report a failure.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    const int w = c.Width() * scale, h = c.Height() * scale;
    png_set_write_fn(png, &out, PngAppend, PngFlush);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    for (int i = 0; i < 16; ++i) {
        palette[i].red = (SheetPalette[i] >> 16) & 0xFF;
        palette[i].green = (SheetPalette[i] >> 8) & 0xFF;
        palette[i].blue = SheetPalette[i] & 0xFF;
    }
    png_set_PLTE(png, info, palette, 16);
    png_byte alpha[16];
    // The chunk holds alphas only up to the see-through index, and later entries count as opaque:
    // index 3 gives 255, 255, 255, 0. With -1 the loop does not run.
    for (int i = 0; i <= transparent; ++i) alpha[i] = i == transparent ? 0 : 255;
    if (transparent >= 0) png_set_tRNS(png, info, alpha, transparent + 1, nullptr);
    png_write_info(png, info);
    std::vector<png_byte> row(w);
    for (int y = 0; y < h; ++y) {
        // Integer division repeats pixels: at scale 4, output columns 0 to 3 all read canvas
        // column 0.
        for (int x = 0; x < w; ++x) row[x] = c.Get(x / scale, y / scale);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace

Bytes EncodePngPreview(const Canvas& c, int scale) { return EncodePng(c, scale, -1); }

Bytes EncodePngIcon(const Canvas& c, std::uint8_t transparent) { return EncodePng(c, 1, transparent); }

bool WriteFile(const std::string& path, const Bytes& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The close comes first so that it also happens after a short write; buffered data may fail to
    // reach the disk only then, so its result counts too.
    return std::fclose(f) == 0 && ok;
}
