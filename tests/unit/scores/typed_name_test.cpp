// Names typed as code page 932 bytes, cut to what the name field keeps: the
// lead bytes at the top of the range (0xF0-0xFC, the extension rows) take
// their trail byte along or stay out, and the half-width marks are single
// bytes like any other half-width katakana.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "scores/typed_name.h"

namespace {

TEST(TypedName, HighLeadBytesGoWithTheirTrailOrNotAtAll) {
    struct Case {
        const char* what;
        std::string typed;
        std::string stored;
    };
    // clang-format off
    const Case cases[] = {
        {"0xF0 with its trail", "a\xF0\x40", "a\xF0\x40"},
        {"0xFC with its trail", "\xFC\x4B" "b", "\xFC\x4B" "b"},
        {"0xFA pairs in a row", "\xFA\x40\xFA\x41\xFA\x42\xFA\x43\xFA\x44", "\xFA\x40\xFA\x41\xFA\x42\xFA\x43"},
        {"0xF5 without its trail", "ab\xF5", "ab"},
        {"0xFC as the ninth byte", "abcdefgh\xFC\x40", "abcdefgh"},
        {"0xF0 as the ninth byte", "abcdefgh\xF0\x9F", "abcdefgh"},
        {"half-width semi-voiced mark", "\xCA\xDF", "\xCA\xDF"},
        {"the mark alone", "\xDF", "\xDF"},
        {"the mark as the ninth byte", "abcdefgh\xDF" "x", "abcdefgh\xDF"},
        {"voiced and semi-voiced marks", "\xB6\xDE\xCA\xDF", "\xB6\xDE\xCA\xDF"},
    };
    // clang-format on
    for (const Case& c : cases) {
        char name[ScoreNameSize];
        std::memset(name, 0x55, sizeof name);
        CutTypedName(reinterpret_cast<const std::uint8_t*>(c.typed.data()), c.typed.size(), name);
        EXPECT_EQ(std::string(name, NameLength(name)), c.stored) << c.what;
        for (std::size_t i = c.stored.size(); i < ScoreNameSize; ++i) EXPECT_EQ(name[i], '\0') << c.what << " at " << i;
    }
}

}  // namespace
