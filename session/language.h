// The languages the program speaks, in one list: each with the Windows
// language of its resource block, the code it is kept under, and the menu
// command that chooses it. A language more is one row here, one block of the
// catalogue (res/pailoom.rc) and its panel labels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/command_ids.h"

enum class Language : std::uint8_t { Japanese, English };

struct LanguageEntry {
    Language language;
    // What the shells keep: the registry's string value, the page's local storage.
    std::string_view code;
    // The LANGID of its resource block: primary language and sublanguage.
    std::uint16_t langId;
    int commandId;
};

inline constexpr LanguageEntry Languages[] = {
    {Language::Japanese, "ja", 0x0411, ID_OPTION_LANGUAGE_JAPANESE},
    {Language::English, "en", 0x0409, ID_OPTION_LANGUAGE_ENGLISH},
};

/* Where no choice is kept and the system's language is not one of ours. */
inline constexpr Language FallbackLanguage = Language::English;

/* The row of a language; every enumerator has one. */
const LanguageEntry& EntryOf(Language language);

/* A kept code, exactly as written ("ja", "en"); anything else is no language. */
std::optional<Language> ParseLanguage(std::string_view stored);

/* The language a menu command chooses, or none for any other command. */
std::optional<Language> LanguageOfCommand(int commandId);

/* By a Windows UI LANGID: the language with that primary language (its low
   ten bits), whatever the sublanguage; otherwise the fallback. */
Language DefaultLanguageForLangId(std::uint16_t uiLangId);

/* By a browser's language tag ("ja", "ja-JP", "en-US"): the language whose
   code is the tag's first subtag, in any case; otherwise the fallback. */
Language DefaultLanguageForTag(std::string_view tag);
