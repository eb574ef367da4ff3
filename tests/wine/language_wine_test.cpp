// The Windows shell's list of languages read from a program whose resources
// have a third block (German, made from the English one by the build): the
// blocks found in order, each kept code chosen at the start, and the Options
// menu of every block ending in one item per language, each in its own name.
// Run as
//   language_wine_test <case>
// and exits non-zero when a check fails.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/language.h"
#include "app/user_settings.h"
#include "res/resource.h"
#include "res/resource_language.h"
#include "tests/wine/score_file_on_disk.h"

// The shell's state that app/language.cpp reads, defined here instead of
// in the whole shell's state.
LanguageList languages;

namespace {

constexpr Language Japanese = LanguageAt(0), English = LanguageAt(1), German = LanguageAt(2);

std::wstring ItemText(HMENU menu, int position) {
    wchar_t text[64] = {};
    GetMenuStringW(menu, static_cast<UINT>(position), text, 64, MF_BYPOSITION);
    return text;
}

HMENU OptionsOf(HMENU menu) { return GetSubMenu(menu, 1); }

void ListsEveryBlockJapaneseEnglishThenTheRest() {
    languages = ReadLanguages(GetModuleHandleW(nullptr));
    CHECK(languages.size() == 3);
    if (languages.size() != 3) return;
    CHECK(languages[0].code == "ja" && languages[0].langId == MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
    CHECK(languages[1].code == "en" && languages[1].langId == MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    CHECK(languages[2].code == "de" && languages[2].langId == MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
    CHECK(LanguageOfCommand(languages.size(), ID_OPTION_LANGUAGE_FIRST + 2) == German);
    CHECK(DefaultLanguageForLangId(languages, MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN_AUSTRIAN)) == German);
}

void EveryMenuEndsInTheLanguagesInTheirOwnNames() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    languages = ReadLanguages(instance);
    const wchar_t* firstTitles[] = {L"ﾌｧｲﾙ(&F)", L"&File", L"&Datei"};
    for (std::size_t i = 0; i < languages.size() && i < 3; ++i) {
        UseLanguage(LanguageAt(i));
        HMENU menu = LoadLanguageMenu(instance);
        CHECK(menu != nullptr);
        if (!menu) continue;
        CHECK(ItemText(menu, 0) == firstTitles[i]);
        // The script's Options menu has eleven items; the shell adds a
        // separator and the three languages after them.
        HMENU options = OptionsOf(menu);
        CHECK(GetMenuItemCount(options) == 11 + 1 + 3);
        CHECK(GetMenuItemID(options, 10) == ID_OPTION_LARGE);
        CHECK((GetMenuState(options, 11, MF_BYPOSITION) & MF_SEPARATOR) != 0);
        const wchar_t* names[] = {L"日本語", L"English", L"Deutsch"};
        for (int k = 0; k < 3; ++k) {
            CHECK(GetMenuItemID(options, 12 + k) == static_cast<UINT>(ID_OPTION_LANGUAGE_FIRST + k));
            CHECK(ItemText(options, 12 + k) == names[k]);
        }
        // The third checked alone, then the first.
        MarkLanguage(menu, German);
        for (int k = 0; k < 3; ++k)
            CHECK(((GetMenuState(options, 12 + k, MF_BYPOSITION) & MF_CHECKED) != 0) == (k == 2));
        MarkLanguage(menu, Japanese);
        for (int k = 0; k < 3; ++k)
            CHECK(((GetMenuState(options, 12 + k, MF_BYPOSITION) & MF_CHECKED) != 0) == (k == 0));
        DestroyMenu(menu);
    }
    // The texts follow the language chosen.
    UseLanguage(German);
    CHECK(ResourceText(instance, IDS_LANGUAGE_CODE) == L"de");
    UseLanguage(English);
    CHECK(ResourceText(instance, IDS_LANGUAGE_NAME) == L"English");
}

void AKeptCodeOfAnyBlockIsTheStartingLanguage() {
    languages = ReadLanguages(GetModuleHandleW(nullptr));
    const LANGID ui = GetUserDefaultUILanguage();
    const struct {
        const char* kept;
        Language expected;
    } cases[] = {
        {"de", German},
        {"ja", Japanese},
        {"en", English},
        {"DE", DefaultLanguageForLangId(languages, ui)},
        {"fr", DefaultLanguageForLangId(languages, ui)},
    };
    for (const auto& c : cases) {
        CHECK(WriteLanguageCode(c.kept));
        const Language got = StartingLanguage();
        if (got != c.expected) std::printf("kept %s: language %u\n", c.kept, static_cast<unsigned>(IndexOf(got)));
        CHECK(got == c.expected);
    }
    RegDeleteKeyValueW(HKEY_CURRENT_USER, UserSettingsKey, LanguageValue);
}

struct Case {
    const char* name;
    void (*run)();
};

const Case Cases[] = {
    {"lists_every_block", ListsEveryBlockJapaneseEnglishThenTheRest},
    {"menus_end_in_the_languages", EveryMenuEndsInTheLanguagesInTheirOwnNames},
    {"kept_code_of_any_block", AKeptCodeOfAnyBlockIsTheStartingLanguage},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::printf("usage: language_wine_test <case>\n");
        return 2;
    }
    for (const Case& c : Cases) {
        if (std::strcmp(argv[1], c.name) != 0) continue;
        c.run();
        std::printf("%s: %s\n", c.name, failures ? "FAILED" : "passed");
        return failures ? 1 : 0;
    }
    std::printf("unknown case %s\n", argv[1]);
    return 2;
}
