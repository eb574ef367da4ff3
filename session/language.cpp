#include "session/language.h"

namespace {

constexpr std::uint16_t PrimaryOf(std::uint16_t langId) { return langId & 0x3ff; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

}  // namespace

const LanguageEntry& EntryOf(Language language) {
    for (const LanguageEntry& entry : Languages)
        if (entry.language == language) return entry;
    return Languages[0];
}

std::optional<Language> ParseLanguage(std::string_view stored) {
    for (const LanguageEntry& entry : Languages)
        if (entry.code == stored) return entry.language;
    return std::nullopt;
}

std::optional<Language> LanguageOfCommand(int commandId) {
    for (const LanguageEntry& entry : Languages)
        if (entry.commandId == commandId) return entry.language;
    return std::nullopt;
}

Language DefaultLanguageForLangId(std::uint16_t uiLangId) {
    for (const LanguageEntry& entry : Languages)
        if (PrimaryOf(entry.langId) == PrimaryOf(uiLangId)) return entry.language;
    return FallbackLanguage;
}

Language DefaultLanguageForTag(std::string_view tag) {
    const std::string_view first = tag.substr(0, tag.find_first_of("-_"));
    for (const LanguageEntry& entry : Languages)
        if (SameLetters(entry.code, first)) return entry.language;
    return FallbackLanguage;
}
