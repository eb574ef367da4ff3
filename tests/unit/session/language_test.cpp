// The list of languages and the choices made from it: the order the shells
// put their blocks in, the command of each place, and what a kept value, a
// Windows UI language or a browser's tag picks.
#include <gtest/gtest.h>

#include <string>

#include "game/command_ids.h"
#include "session/language.h"

namespace {

const LanguageList Two = {{"ja", 0x0411}, {"en", 0x0409}};
// With a third block, German, after the two.
const LanguageList Three = {{"ja", 0x0411}, {"en", 0x0409}, {"de", 0x0407}};
constexpr Language Japanese = LanguageAt(0), English = LanguageAt(1), German = LanguageAt(2);

std::string CodesOf(const LanguageList& list) {
    std::string codes;
    for (const LanguageEntry& entry : list) codes += entry.code + ' ';
    return codes;
}

TEST(LanguageList, JapaneseEnglishThenByLangIdWhateverOrderTheBlocksCameIn) {
    struct Case {
        LanguageList blocks;
        const char* sorted;
    };
    const Case cases[] = {
        {{{"en", 0x0409}, {"ja", 0x0411}}, "ja en "},
        {{{"ja", 0x0411}, {"en", 0x0409}}, "ja en "},
        // German's LANGID is below English's; a block more still comes after both.
        {{{"de", 0x0407}, {"en", 0x0409}, {"ja", 0x0411}}, "ja en de "},
        {{{"fr", 0x040c}, {"ja", 0x0411}, {"en", 0x0409}, {"ko", 0x0412}}, "ja en fr ko "},
        // By primary language, whatever the sublanguage; then by LANGID.
        {{{"en", 0x0409}, {"jx", 0x0811}}, "jx en "},
        {{{"ko", 0x0412}, {"gb", 0x0809}, {"us", 0x0409}, {"ar", 0x0401}}, "us gb ar ko "},
    };
    for (const Case& c : cases) {
        LanguageList list = c.blocks;
        SortLanguages(list);
        EXPECT_EQ(CodesOf(list), c.sorted);
    }
}

TEST(LanguageCommands, EachPlaceOfTheListHasTheCommandAfterTheOneBefore) {
    EXPECT_EQ(CommandOfLanguage(Japanese), ID_OPTION_LANGUAGE_FIRST);
    EXPECT_EQ(CommandOfLanguage(English), ID_OPTION_LANGUAGE_FIRST + 1);
    EXPECT_EQ(CommandOfLanguage(German), ID_OPTION_LANGUAGE_FIRST + 2);
    for (std::size_t count : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{ID_OPTION_LANGUAGE_ROOM}}) {
        for (std::size_t i = 0; i < count; ++i)
            EXPECT_EQ(LanguageOfCommand(count, CommandOfLanguage(LanguageAt(i))), LanguageAt(i)) << count << ' ' << i;
        // The place after the last, and every other command, chooses nothing.
        EXPECT_FALSE(LanguageOfCommand(count, ID_OPTION_LANGUAGE_FIRST + static_cast<int>(count))) << count;
    }
    EXPECT_FALSE(LanguageOfCommand(ID_OPTION_LANGUAGE_ROOM + 1, ID_OPTION_LANGUAGE_FIRST + ID_OPTION_LANGUAGE_ROOM))
        << "no list reaches past the commands kept for languages";
    const int others[] = {ID_GAME_NEW, ID_GAME_QUIT, ID_OPTION_GRAVITY, ID_OPTION_SOLVABLE_ONLY, ID_ABOUT_KEY, 0,
                          ID_OPTION_LANGUAGE_FIRST - 1};
    for (int id : others) EXPECT_FALSE(LanguageOfCommand(3, id)) << id;
    EXPECT_FALSE(LanguageOfCommand(0, ID_OPTION_LANGUAGE_FIRST)) << "no list, no language";
}

TEST(LanguageKept, OnlyAKnownCodeExactlyAsWrittenIsALanguage) {
    EXPECT_EQ(ParseLanguage(Two, "ja"), Japanese);
    EXPECT_EQ(ParseLanguage(Two, "en"), English);
    EXPECT_EQ(ParseLanguage(Three, "de"), German);
    EXPECT_FALSE(ParseLanguage(Two, "de")) << "a code of a block this program does not have";
    const char* unknown[] = {"", "JA", "En", "ja-JP", "ja ", " en", "e", "jap", "fr", "1041"};
    for (const char* stored : unknown) EXPECT_FALSE(ParseLanguage(Three, stored)) << '"' << stored << '"';
    // A value cut short or running on past its end is not the code either.
    EXPECT_FALSE(ParseLanguage(Two, std::string_view("ja", 1)));
    EXPECT_FALSE(ParseLanguage(Two, std::string_view("en\0", 3)));
}

TEST(LanguageDefault, TheUiLanguagesBlockByPrimaryLanguageElseEnglish) {
    struct Case {
        std::uint16_t langId;
        Language withTwo, withThree;
    };
    const Case cases[] = {
        {0x0411, Japanese, Japanese},  // ja-JP
        {0x0011, Japanese, Japanese},  // Japanese, no sublanguage
        {0x0811, Japanese, Japanese},  // any other sublanguage of Japanese
        {0x0409, English, English},    {0x0809, English, English},  // en-US, en-GB
        {0x0407, English, German},     {0x0c07, English, German},   // de-DE, de-AT
        {0x0804, English, English},    // zh-CN: a language of its own, not Japanese
        {0x0412, English, English},    // ko-KR
        {0x0000, English, English},    {0x0400, English, English},  // neutral, process default
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DefaultLanguageForLangId(Two, c.langId), c.withTwo) << std::hex << c.langId;
        EXPECT_EQ(DefaultLanguageForLangId(Three, c.langId), c.withThree) << std::hex << c.langId;
    }
}

TEST(LanguageDefault, TheFallbackIsTheEnglishBlockWhereverItStands) {
    EXPECT_EQ(FallbackLanguage(Two), English);
    EXPECT_EQ(FallbackLanguage({{"ja", 0x0411}, {"de", 0x0407}, {"en", 0x0809}}), LanguageAt(2));
    EXPECT_EQ(FallbackLanguage({{"ja", 0x0411}, {"de", 0x0407}}), Japanese) << "without English, the first";
    EXPECT_EQ(DefaultLanguageForLangId({{"ja", 0x0411}, {"de", 0x0407}, {"en", 0x0409}}, 0x040c), LanguageAt(2));
}

}  // namespace
