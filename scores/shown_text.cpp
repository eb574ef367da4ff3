/*
 * Converts between code page 932 bytes and UTF-16, whole strings one way and single units the
 * other. Failure shows as an empty string or a character without bytes.
 */
#include "scores/shown_text.h"

#include <cstring>

namespace {

constexpr UINT ShiftJisCodePage = 932;

}  // namespace

std::wstring WideFromCp932(const char* text, std::size_t length) {
    if (length == 0) return std::wstring();
    // The first call only measures. With an explicit length no terminator is added, so count is
    // exactly the string's size.
    int count = MultiByteToWideChar(ShiftJisCodePage, 0, text, static_cast<int>(length), nullptr, 0);
    if (count <= 0) return std::wstring();
    std::wstring wide(static_cast<std::size_t>(count), L'\0');
    MultiByteToWideChar(ShiftJisCodePage, 0, text, static_cast<int>(length), &wide[0], count);
    return wide;
}

std::wstring WideFromCp932(const char* text) { return WideFromCp932(text, std::strlen(text)); }

Cp932Character Cp932Of(wchar_t unit) {
    Cp932Character none;
    char bytes[2] = {0, 0};
    BOOL usedDefault = FALSE;
    int count = WideCharToMultiByte(ShiftJisCodePage, WC_NO_BEST_FIT_CHARS, &unit, 1, bytes, sizeof bytes, nullptr,
                                    &usedDefault);
    // U+3042 gives the two bytes 82 A0 and passes; U+00E9 has no exact form, sets usedDefault and
    // ends here.
    if (count < 1 || count > 2 || usedDefault) return none;
    // Reading the bytes back must give the same unit: anything else is a
    // stand-in the conversion chose, not the character typed.
    wchar_t back = 0;
    if (MultiByteToWideChar(ShiftJisCodePage, MB_ERR_INVALID_CHARS, bytes, count, &back, 1) != 1 || back != unit)
        return none;
    Cp932Character found;
    found.count = static_cast<std::uint8_t>(count);
    found.bytes[0] = bytes[0];
    found.bytes[1] = bytes[1];
    return found;
}
