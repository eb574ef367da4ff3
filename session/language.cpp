/*
 * Sorts the list of languages and finds a place in it by menu command, stored code or LANGID. A
 * Language is only an index, so SortLanguages has to run before any place is taken: sorting later
 * would make it mean another entry.
 */
#include "session/language.h"

#include <algorithm>

namespace {

// The ten low bits: 0x0411 gives 0x11, Japanese.
constexpr std::uint16_t PrimaryOf(std::uint16_t langId) { return langId & 0x3ff; }
constexpr std::uint16_t PrimaryJapanese = 0x11;
constexpr std::uint16_t PrimaryEnglish = 0x09;

}  // namespace

void SortLanguages(LanguageList& list) {
    // The first two keep their places (and their commands) as blocks are added.
    const auto rank = [](const LanguageEntry& e) {
        const std::uint16_t primary = PrimaryOf(e.langId);
        return primary == PrimaryJapanese ? 0 : primary == PrimaryEnglish ? 1 : 2;
    };
    std::stable_sort(list.begin(), list.end(), [&](const LanguageEntry& a, const LanguageEntry& b) {
        if (rank(a) != rank(b)) return rank(a) < rank(b);
        return a.langId < b.langId;
    });
}

std::optional<Language> LanguageOfCommand(std::size_t count, int commandId) {
    const int index = commandId - ID_OPTION_LANGUAGE_FIRST;
    // With two languages listed, index 2 is refused even though the command range has room for it.
    if (index < 0 || index >= ID_OPTION_LANGUAGE_ROOM || static_cast<std::size_t>(index) >= count) return std::nullopt;
    return LanguageAt(static_cast<std::size_t>(index));
}

std::optional<Language> ParseLanguage(const LanguageList& list, std::string_view stored) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].code == stored) return LanguageAt(i);
    return std::nullopt;
}

Language FallbackLanguage(const LanguageList& list) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (PrimaryOf(list[i].langId) == PrimaryEnglish) return LanguageAt(i);
    return LanguageAt(0);
}

Language DefaultLanguageForLangId(const LanguageList& list, std::uint16_t uiLangId) {
    // The sublanguage is ignored, so 0x0809 finds an entry with 0x0409. In a sorted list the
    // lowest LANGID of that primary language wins.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (PrimaryOf(list[i].langId) == PrimaryOf(uiLangId)) return LanguageAt(i);
    return FallbackLanguage(list);
}
