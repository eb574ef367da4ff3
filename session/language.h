// The languages the program speaks: one per block of the resource script,
// learnt by each shell from its catalogue at the start (Windows from its own
// resources, the page from the list its build reads), never a table here.
// A language is its place in that list; its menu command follows from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/command_ids.h"

/* A place in the shell's list of languages. */
enum class Language : std::uint8_t {};

constexpr Language LanguageAt(std::size_t index) { return static_cast<Language>(index); }
constexpr std::size_t IndexOf(Language language) { return static_cast<std::size_t>(language); }

struct LanguageEntry {
    // What the shells keep: the registry's string value, the page's local storage.
    std::string code;
    // The LANGID of its resource block: primary language and sublanguage.
    std::uint16_t langId = 0;
};

using LanguageList = std::vector<LanguageEntry>;

/* The order of the menu's items and of the list: Japanese, English, then the
   rest by LANGID (blocks of one primary language by LANGID too). */
void SortLanguages(LanguageList& list);

/* The menu command that chooses the language at `language`. */
constexpr int CommandOfLanguage(Language language) {
    return ID_OPTION_LANGUAGE_FIRST + static_cast<int>(IndexOf(language));
}

/* The language a menu command chooses among `count`, or none for any other command. */
std::optional<Language> LanguageOfCommand(std::size_t count, int commandId);

/* A kept code, exactly as written ("ja", "en"); anything else is no language. */
std::optional<Language> ParseLanguage(const LanguageList& list, std::string_view stored);

/* Where no choice is kept and the system's language is not in the list: the
   block whose primary language is English, else the first. */
Language FallbackLanguage(const LanguageList& list);

/* By a Windows UI LANGID: the language with that primary language (its low
   ten bits), whatever the sublanguage; otherwise the fallback. */
Language DefaultLanguageForLangId(const LanguageList& list, std::uint16_t uiLangId);

// The page's rule, by a browser's language tag (the tag's first subtag, in
// any case, else the fallback), is not here: it must run before the module
// has loaded, to fetch that language's panels beside it, so index.html's
// early script is its one place and the page's one caller (tested by
// tests/web/early.test.mjs). Each shell thus has one rule and calls it once.
