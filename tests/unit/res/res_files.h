// Readers for the committed resource files and the compiled resource script,
// written from the file formats' own layouts (not shared with the generator,
// so a fault in its writers cannot hide here).
#pragma once

#include <iconv.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

inline Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::uint32_t U16(const Bytes& b, size_t at) { return b.at(at) | (b.at(at + 1) << 8); }
inline std::uint32_t U32(const Bytes& b, size_t at) { return U16(b, at) | (U16(b, at + 2) << 16); }
inline std::int32_t S32(const Bytes& b, size_t at) { return static_cast<std::int32_t>(U32(b, at)); }

/* A 4-bit BMP decoded to one palette index per pixel, top row first. */
struct Bmp {
    std::uint32_t infoSize = 0, bitCount = 0, compression = 0, planes = 0;
    int width = 0, height = 0;           // height: the rows decoded
    int headerHeight = 0;                // as stored, signed
    std::vector<std::uint32_t> palette;  // 0xRRGGBB
    std::vector<std::uint8_t> pixels;
    int At(int x, int y) const { return pixels.at(static_cast<size_t>(y) * width + x); }
};

/* Decodes the BITMAPINFOHEADER image that starts at `at` (a BMP file's byte 14,
   or a bitmap resource's byte 0). Rows are bottom-up when height is positive.
   `rows` decodes only that many rows: an icon's header counts its mask too. */
inline Bmp DecodeDib(const Bytes& b, size_t at, int rows = 0) {
    Bmp bmp;
    bmp.infoSize = U32(b, at);
    bmp.width = S32(b, at + 4);
    int h = S32(b, at + 8);
    bmp.headerHeight = h;
    if (rows > 0) h = h < 0 ? -rows : rows;
    bmp.planes = U16(b, at + 12);
    bmp.bitCount = U16(b, at + 14);
    bmp.compression = U32(b, at + 16);
    std::uint32_t used = U32(b, at + 32);
    if (bmp.bitCount != 4 || bmp.width <= 0 || h == 0) return bmp;
    size_t colours = used ? used : 16;
    for (size_t i = 0; i < colours; ++i) {
        size_t p = at + bmp.infoSize + 4 * i;
        bmp.palette.push_back((b.at(p + 2) << 16) | (b.at(p + 1) << 8) | b.at(p));
    }
    bmp.height = h < 0 ? -h : h;
    const size_t bits = at + bmp.infoSize + 4 * colours;
    const size_t stride = ((bmp.width * 4 + 31) / 32) * 4;
    bmp.pixels.resize(static_cast<size_t>(bmp.width) * bmp.height);
    for (int y = 0; y < bmp.height; ++y) {
        size_t row = bits + stride * (h > 0 ? bmp.height - 1 - y : y);
        for (int x = 0; x < bmp.width; ++x) {
            std::uint8_t byte = b.at(row + x / 2);
            bmp.pixels[static_cast<size_t>(y) * bmp.width + x] = x % 2 == 0 ? byte >> 4 : byte & 0x0F;
        }
    }
    return bmp;
}

/* One entry of a compiled .res file. A type or name is either a number or a
   string (kept as UTF-16 code units). */
struct ResId {
    bool isNumber = true;
    std::uint32_t number = 0;
    std::u16string text;
};

struct ResEntry {
    ResId type, name;
    std::uint32_t language = 0;
    Bytes data;
};

inline ResId ReadResId(const Bytes& b, size_t& at) {
    ResId id;
    if (U16(b, at) == 0xFFFF) {
        id.number = U16(b, at + 2);
        at += 4;
        return id;
    }
    id.isNumber = false;
    while (U16(b, at) != 0) {
        id.text.push_back(static_cast<char16_t>(U16(b, at)));
        at += 2;
    }
    at += 2;
    return id;
}

inline std::vector<ResEntry> ParseRes(const Bytes& b) {
    std::vector<ResEntry> out;
    size_t at = 0;
    while (at + 32 <= b.size()) {
        const std::uint32_t dataSize = U32(b, at), headerSize = U32(b, at + 4);
        size_t p = at + 8;
        ResEntry e;
        e.type = ReadResId(b, p);
        e.name = ReadResId(b, p);
        p = (p + 3) & ~size_t(3);
        p += 4;  // data version
        p += 2;  // memory flags
        e.language = U16(b, p);
        const size_t data = at + headerSize;
        e.data.assign(b.begin() + data, b.begin() + data + dataSize);
        // The file starts with an empty entry that only marks the format.
        if (!(dataSize == 0 && e.type.isNumber && e.type.number == 0)) out.push_back(e);
        at = (data + dataSize + 3) & ~size_t(3);
    }
    return out;
}

/* Converts between encodings with the C library's iconv; "" when a
   character has no form in the target. */
inline std::string Convert(const std::string& in, const char* from, const char* to) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return "<no iconv " + std::string(from) + ">";
    std::string out(in.size() * 4 + 16, '\0');
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1)) return "";
    out.resize(out.size() - dstLeft);
    return out;
}

inline std::string Utf16ToCp932(const std::u16string& s) {
    std::string bytes;
    for (char16_t c : s) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return Convert(bytes, "UTF-16LE", "CP932");
}

inline std::string Utf8ToCp932(const std::string& s) { return Convert(s, "UTF-8", "CP932"); }

/* Reads a NUL-terminated UTF-16 string at `at` and moves past it. */
inline std::u16string ReadUtf16z(const Bytes& b, size_t& at) {
    std::u16string s;
    while (U16(b, at) != 0) {
        s.push_back(static_cast<char16_t>(U16(b, at)));
        at += 2;
    }
    at += 2;
    return s;
}

inline std::string Hex(const std::string& s) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        out += digits[c >> 4];
        out += digits[c & 15];
        out += ' ';
    }
    return out;
}
