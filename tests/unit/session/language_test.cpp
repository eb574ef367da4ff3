// The list of languages and the choices made from it: what a kept value,
// a Windows UI language or a browser's tag picks.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/command_ids.h"
#include "session/language.h"

namespace {

TEST(LanguageList, EveryRowIsItsOwnLanguageCodeBlockAndCommand) {
    std::set<std::string_view> codes;
    std::set<int> commands, primaries;
    for (const LanguageEntry& entry : Languages) {
        EXPECT_EQ(&EntryOf(entry.language), &entry);
        EXPECT_TRUE(codes.insert(entry.code).second) << entry.code;
        EXPECT_TRUE(commands.insert(entry.commandId).second) << entry.code;
        EXPECT_TRUE(primaries.insert(entry.langId & 0x3ff).second) << entry.code;
        // The shells round-trip each through its kept code and its command.
        EXPECT_EQ(ParseLanguage(entry.code), entry.language);
        EXPECT_EQ(LanguageOfCommand(entry.commandId), entry.language);
    }
    EXPECT_EQ(EntryOf(Language::Japanese).langId, 0x0411);
    EXPECT_EQ(EntryOf(Language::English).langId, 0x0409);
    EXPECT_EQ(EntryOf(Language::Japanese).commandId, ID_OPTION_LANGUAGE_JAPANESE);
    EXPECT_EQ(EntryOf(Language::English).commandId, ID_OPTION_LANGUAGE_ENGLISH);
}

TEST(LanguageKept, OnlyAKnownCodeExactlyAsWrittenIsALanguage) {
    EXPECT_EQ(ParseLanguage("ja"), Language::Japanese);
    EXPECT_EQ(ParseLanguage("en"), Language::English);
    const char* unknown[] = {"", "JA", "En", "ja-JP", "ja ", " en", "e", "jap", "fr", "1041"};
    for (const char* stored : unknown) EXPECT_FALSE(ParseLanguage(stored)) << '"' << stored << '"';
    // A value cut short or running on past its end is not the code either.
    EXPECT_FALSE(ParseLanguage(std::string_view("ja", 1)));
    EXPECT_FALSE(ParseLanguage(std::string_view("en\0", 3)));
}

TEST(LanguageCommands, OnlyTheTwoLanguageItemsChooseOne) {
    const int others[] = {ID_GAME_NEW, ID_GAME_QUIT, ID_OPTION_GRAVITY, ID_OPTION_SOLVABLE_ONLY, ID_ABOUT_KEY, 0};
    for (int id : others) EXPECT_FALSE(LanguageOfCommand(id)) << id;
    EXPECT_EQ(LanguageOfCommand(ID_OPTION_LANGUAGE_JAPANESE), Language::Japanese);
    EXPECT_EQ(LanguageOfCommand(ID_OPTION_LANGUAGE_ENGLISH), Language::English);
}

TEST(LanguageDefault, JapaneseForAnyJapaneseUiLanguageEnglishForTheRest) {
    struct Case {
        std::uint16_t langId;
        Language expected;
    };
    const Case cases[] = {
        {0x0411, Language::Japanese},                               // ja-JP
        {0x0011, Language::Japanese},                               // Japanese, no sublanguage
        {0x0811, Language::Japanese},                               // any other sublanguage of Japanese
        {0x0409, Language::English},  {0x0809, Language::English},  // en-US, en-GB
        {0x0407, Language::English},                                // de-DE
        {0x0804, Language::English},                                // zh-CN: a language of its own, not Japanese
        {0x0412, Language::English},                                // ko-KR
        {0x0000, Language::English},  {0x0400, Language::English},  // neutral, process default
    };
    for (const Case& c : cases) EXPECT_EQ(DefaultLanguageForLangId(c.langId), c.expected) << std::hex << c.langId;
}

TEST(LanguageDefault, ABrowserTagByItsFirstSubtag) {
    struct Case {
        const char* tag;
        Language expected;
    };
    const Case cases[] = {
        {"ja", Language::Japanese},    {"ja-JP", Language::Japanese}, {"JA-jp", Language::Japanese},
        {"ja_JP", Language::Japanese}, {"en-US", Language::English},  {"en", Language::English},
        {"de-DE", Language::English},  {"jav", Language::English},    {"j", Language::English},
        {"", Language::English},       {"-ja", Language::English},    {"zh-Hans-CN", Language::English},
    };
    for (const Case& c : cases) EXPECT_EQ(DefaultLanguageForTag(c.tag), c.expected) << c.tag;
}

}  // namespace
