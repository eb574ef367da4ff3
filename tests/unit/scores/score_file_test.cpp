// The score file's layout, its option checks, record placement, the shift
// and the table text, on plain bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/unit/scores/file_bytes.h"
#include "scores/score_file.h"
#include "tests/support/art_rules.h"

namespace {

ScoreFileContents Decode(const Bytes& bytes) { return DecodeScoreFile(bytes.data(), bytes.size()); }

Bytes Encode(const ScoreFileContents& contents) {
    auto image = EncodeScoreFile(contents);
    return Bytes(image.begin(), image.end());
}

// Goes through NameLength because a ten-byte name fills its field and has no NUL to stop at.
std::string NameOf(const ScoreEntry& entry) { return std::string(entry.name, NameLength(entry.name)); }

// Needs at least ScoreEntryCount rows. Names are padded with zeros and cut at ScoreNameSize, so a
// ten-character name gives a field without a NUL, which several tests below rely on.
ScoreTable TableOf(const std::vector<Row>& rows) {
    ScoreTable table;
    for (int i = 0; i < ScoreEntryCount; ++i) {
        table[i].seconds = rows[i].seconds;
        std::memset(table[i].name, 0, ScoreNameSize);
        std::memcpy(table[i].name, rows[i].name.data(), std::min<std::size_t>(rows[i].name.size(), ScoreNameSize));
    }
    return table;
}

// The third time has four different bytes, stored as 03 02 01 00, so a swapped or misplaced byte
// changes the number. The names differ in length and content, so a shifted entry shows too.
const std::vector<Row> SampleRows = {{11, "alice"}, {22, "bob"}, {0x00010203, "carol"},
                                     {44, "dave"},  {55, "eve"}, {66, "frank"}};

// The returned length must agree with strlen. This proves both that the text is terminated and
// that no NUL from a name field slipped into the middle of it.
std::string TableText(const ScoreTable& table) {
    char out[ScoreTableBufferSize];
    std::size_t length = FormatScoreTable(table, out);
    EXPECT_EQ(length, std::strlen(out));
    return std::string(out, length);
}

TEST(ScoreLayout, DefaultFileIsExactly98KnownBytes) { EXPECT_EQ(Encode(DefaultScoreFile()), DefaultFileBytes()); }

TEST(ScoreLayout, FieldsAreReadFromTheirOffsetsAndWrittenBackUnchanged) {
    Bytes file = FileOf(SampleRows, ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE);
    ScoreFileContents read = Decode(file);
    for (int i = 0; i < ScoreEntryCount; ++i) {
        EXPECT_EQ(read.entries[i].seconds, SampleRows[i].seconds) << "entry " << i;
        EXPECT_EQ(NameOf(read.entries[i]), SampleRows[i].name) << "entry " << i;
    }
    EXPECT_EQ(read.options, (ScoreSettings{ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE}));
    // Encoding what was decoded must give the same 98 bytes, so a field read and written at the
    // same wrong offset is still caught by the value checks above.
    EXPECT_EQ(Encode(read), file);
}

TEST(ScoreLayout, WrongMagicIsAcceptedAndReplacedOnWrite) {
    Bytes file = FileOf(SampleRows, ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE, 0xBEEF);
    ScoreFileContents read = Decode(file);
    EXPECT_EQ(read.entries[2].seconds, 0x00010203u);
    Bytes written = Encode(read);
    // The magic 0xF012 is little-endian on disk, so 12 comes before F0. The bytes from offset 2 on
    // must come through untouched, which shows that a wrong magic does not make the reader drop
    // the rest.
    EXPECT_EQ(written[0], 0x12);
    EXPECT_EQ(written[1], 0xF0);
    EXPECT_TRUE(std::equal(written.begin() + 2, written.end(), file.begin() + 2));
}

TEST(ScoreLayout, BytesAfterThe98thAreIgnored) {
    Bytes file = FileOf(SampleRows, ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE);
    Bytes longer = file;
    // Makes a file of 138 bytes. Had any of the extra 0xAB bytes been read, the encoded result
    // would differ from the plain file.
    longer.insert(longer.end(), 40, 0xAB);
    EXPECT_EQ(Encode(Decode(longer)), file);
}

// A short file is read onto default entries and zero options.
TEST(ScoreLayout, ShortFilesKeepDefaultEntriesAndZeroOptions) {
    Bytes full = FileOf(SampleRows, ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE);
    struct Case {
        std::size_t size;
        int wholeEntries;
        ScoreSettings options;
    };
    // The sizes are field boundaries: 2 bytes of magic, then 14 for an entry (4 of time, 10 of
    // name), then 4 for an option. So 44 is 2 + 3 * 14, 86 ends the sixth entry, and 90, 94 and 98
    // each add one option.
    const Case cases[] = {
        {0, 0, {0, 0, 0}},
        {1, 0, {0, 0, 0}},
        {2, 0, {0, 0, 0}},
        {16, 1, {0, 0, 0}},
        {44, 3, {0, 0, 0}},
        {86, 6, {0, 0, 0}},
        {90, 6, {ID_OPTION_EASY, 0, 0}},
        {94, 6, {ID_OPTION_EASY, ID_OPTION_SOUND_OFF, 0}},
        {98, 6, {ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("file of " + std::to_string(c.size) + " bytes");
        Bytes shortFile(full.begin(), full.begin() + static_cast<long>(c.size));
        ScoreFileContents read = Decode(shortFile);
        for (int i = 0; i < ScoreEntryCount; ++i) {
            // Entries before the cut come from the file; those after it must still read 9999 and
            // nobody.
            bool fromFile = i < c.wholeEntries;
            EXPECT_EQ(read.entries[i].seconds, fromFile ? SampleRows[i].seconds : 9999u) << "entry " << i;
            EXPECT_EQ(NameOf(read.entries[i]), fromFile ? SampleRows[i].name : "nobody") << "entry " << i;
        }
        EXPECT_EQ(read.options, c.options);
    }
}

TEST(ScoreLayout, AFieldCutByTheEndKeepsItsUnreadBytes) {
    Bytes full = FileOf(SampleRows, ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE);
    // Entry 2's time is 03 02 01 00; two bytes over 9999's 0F 27 00 00.
    Bytes cut(full.begin(), full.begin() + 32);
    ScoreFileContents read = Decode(cut);
    // The two low bytes 0F 27 became 03 02 and the two high ones were zero already, giving 0x0203.
    // The cut at 32 is 2 + 2 * 14 + 2, so the name after it was never reached.
    EXPECT_EQ(read.entries[2].seconds, 0x0203u);
    EXPECT_EQ(NameOf(read.entries[2]), "nobody");
    // Entry 1's name "bob" cut after "bo", over "nobody".
    Bytes name(full.begin(), full.begin() + 22);
    // Entry 1 starts at 16 and its name at 20, so 22 bytes bring just "bo". The other four letters
    // are what is left of the default "nobody".
    EXPECT_EQ(NameOf(Decode(name).entries[1]), "bobody");
    // Difficulty 09 80 00 00 cut to one byte, over zero: 9, not an id.
    Bytes option(full.begin(), full.begin() + 87);
    EXPECT_EQ(Decode(option).options.difficulty, 9);
    // Decoding passes on the broken 9 as it is; it is ValidatedSettings that turns it, and the two
    // zero options, into defaults. Anyone using decoded options has to go through that check.
    EXPECT_EQ(ValidatedSettings(Decode(option).options), DefaultSettings());
}

TEST(ScoreOptions, EachOptionIsCheckedAgainstItsOwnPair) {
    struct Case {
        ScoreSettings read;
        ScoreSettings loaded;
    };
    const Case cases[] = {
        {{0, 0, 0}, {ID_OPTION_NORMAL, ID_OPTION_SOUND_ON, ID_OPTION_MINI}},
        {{ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE},
         {ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE}},
        {{ID_OPTION_NORMAL, ID_OPTION_SOUND_ON, ID_OPTION_MINI},
         {ID_OPTION_NORMAL, ID_OPTION_SOUND_ON, ID_OPTION_MINI}},
        // One bad value does not disturb the others.
        {{12345, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE}, {ID_OPTION_NORMAL, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE}},
        {{ID_OPTION_EASY, -1, ID_OPTION_LARGE}, {ID_OPTION_EASY, ID_OPTION_SOUND_ON, ID_OPTION_LARGE}},
        {{ID_OPTION_EASY, ID_OPTION_SOUND_OFF, 0}, {ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_MINI}},
        // A valid id of another pair is still wrong here.
        {{ID_OPTION_LARGE, ID_OPTION_EASY, ID_OPTION_SOUND_OFF},
         {ID_OPTION_NORMAL, ID_OPTION_SOUND_ON, ID_OPTION_MINI}},
        {{ID_OPTION_EASY - 1, ID_OPTION_SOUND_OFF + 1, ID_OPTION_LARGE + 1},
         {ID_OPTION_NORMAL, ID_OPTION_SOUND_ON, ID_OPTION_MINI}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.read.difficulty) + "/" + std::to_string(c.read.sound) + "/" +
                     std::to_string(c.read.sizeMode));
        EXPECT_EQ(ValidatedSettings(c.read), c.loaded);
    }
}

TEST(RecordPlacement, FirstStoredTimeGreaterThanThePlayTime) {
    // Entries 0 to 2 are the Easy times and 3 to 5 the Normal ones, each group rising. The groups
    // overlap in value, so a search that ran into the wrong half would give a wrong place.
    const std::vector<Row> rows = {{50, "a"}, {100, "b"}, {200, "c"}, {60, "d"}, {120, "e"}, {9999, "f"}};
    ScoreTable table = TableOf(rows);
    struct Case {
        std::int32_t difficulty;
        std::uint32_t seconds;
        int place;
    };
    // clang-format off
    const Case cases[] = {
        {ID_OPTION_EASY, 0, 0},       {ID_OPTION_EASY, 49, 0},      {ID_OPTION_EASY, 50, 1},
        {ID_OPTION_EASY, 100, 2},     {ID_OPTION_EASY, 199, 2},     {ID_OPTION_EASY, 200, -1},
        {ID_OPTION_EASY, 9999, -1},   {ID_OPTION_NORMAL, 59, 3},    {ID_OPTION_NORMAL, 60, 4},
        {ID_OPTION_NORMAL, 120, 5},   {ID_OPTION_NORMAL, 9998, 5},  {ID_OPTION_NORMAL, 9999, -1},
        {0, 59, 3},  // anything but Easy selects the Normal entries
    };
    // clang-format on
    for (const Case& c : cases) {
        // The comparison is strict, so a tie goes behind the stored time: 50 on Easy passes the
        // stored 50 and lands before 100, at place 1. A tie with the last entry, as 200 on Easy,
        // earns no place and gives -1.
        EXPECT_EQ(RecordPlace(table, c.difficulty, c.seconds), c.place)
            << "difficulty " << c.difficulty << ", " << c.seconds << " s";
    }
}

TEST(RecordPlacement, DefaultTableTakesAnythingBelow9999) {
    ScoreTable defaults = DefaultScoreFile().entries;
    // 9999 only ties with the default entries, so it takes no place even in an untouched table.
    EXPECT_EQ(RecordPlace(defaults, ID_OPTION_EASY, 9999), -1);
    EXPECT_EQ(RecordPlace(defaults, ID_OPTION_NORMAL, 9999), -1);
    EXPECT_EQ(RecordPlace(defaults, ID_OPTION_EASY, 9998), 0);
    EXPECT_EQ(RecordPlace(defaults, ID_OPTION_NORMAL, 1), 3);
}

// Read as signed, 0x80000000 would be negative and smaller than any play time, and 9999 would find
// no place on Easy. Unsigned, it is greater than 9999, so the place is 1. The same value again
// ties with entry 1 and stops at 0xFFFFFFFF, place 2.
TEST(RecordPlacement, TopBitTimesCompareAsUnsigned) {
    ScoreTable table = TableOf({{10, "a"},
                                {0x80000000u, "b"},
                                {0xFFFFFFFFu, "c"},
                                {0x80000000u, "d"},
                                {0x80000000u, "e"},
                                {0x80000000u, "f"}});
    EXPECT_EQ(RecordPlace(table, ID_OPTION_EASY, 9999), 1);
    EXPECT_EQ(RecordPlace(table, ID_OPTION_EASY, 0x80000000u), 2);
    EXPECT_EQ(RecordPlace(table, ID_OPTION_NORMAL, 9999), 3);
}

TEST(RecordShift, EntriesBelowThePlaceMoveDownWithinTheirDifficulty) {
    const std::vector<Row> rows = {{1, "e1"}, {2, "e2"}, {3, "e3"}, {4, "n1"}, {5, "n2"}, {6, "n3"}};
    struct Case {
        int place;
        std::vector<std::string> after;  // names of entries 0..5
    };
    // The entry at the place itself is left as it was, for the caller to overwrite, so its name
    // appears twice after the shift. Place 0 turns e1, e2, e3 into e1, e1, e2 and e3 drops out.
    // Places 2 and 5 are the last of their difficulty, so nothing moves, and no Easy shift touches
    // a Normal entry.
    const Case cases[] = {
        {0, {"e1", "e1", "e2", "n1", "n2", "n3"}}, {1, {"e1", "e2", "e2", "n1", "n2", "n3"}},
        {2, {"e1", "e2", "e3", "n1", "n2", "n3"}}, {3, {"e1", "e2", "e3", "n1", "n1", "n2"}},
        {4, {"e1", "e2", "e3", "n1", "n2", "n2"}}, {5, {"e1", "e2", "e3", "n1", "n2", "n3"}},
    };
    for (const Case& c : cases) {
        ScoreTable table = TableOf(rows);
        ShiftBelow(table, c.place);
        for (int i = 0; i < ScoreEntryCount; ++i) {
            EXPECT_EQ(NameOf(table[i]), c.after[i]) << "place " << c.place << ", entry " << i;
            // Finds the row a name came from, so the time can be checked to have moved along with
            // it. This works because the six names differ and each expected name is one of them; a
            // name not in rows would run the search past the end.
            int from = 0;
            while (rows[from].name != c.after[i]) ++from;
            EXPECT_EQ(table[i].seconds, rows[from].seconds) << "place " << c.place << ", entry " << i;
        }
    }
}

TEST(RecordShift, MovesWholeNameFieldsEvenWithoutNul) {
    ScoreTable table = TableOf({{1, "ABCDEFGHIJ"}, {2, "x"}, {3, "y"}, {4, "n"}, {5, "n"}, {6, "n"}});
    ShiftBelow(table, 0);
    // Compared with memcmp over ten bytes, as the field has no NUL and a string comparison would
    // read on past it.
    EXPECT_EQ(std::memcmp(table[1].name, "ABCDEFGHIJ", 10), 0);
    EXPECT_EQ(NameOf(table[2]), "x");
}

TEST(ScoreNames, FieldWithoutNulIsBoundedToTenBytes) {
    ScoreEntry entry;
    std::memcpy(entry.name, "0123456789", 10);
    EXPECT_EQ(NameLength(entry.name), 10u);
    ShownName shown = NameForShowing(entry.name);
    // The shown form has room for a NUL after the tenth byte, so it can be used as a C string
    // where the stored field cannot.
    EXPECT_STREQ(shown.text, "0123456789");

    ScoreEntry copy;
    // The source has no NUL either, so the copy must stop by count at ten bytes.
    SetEntryName(copy, entry.name);
    EXPECT_EQ(std::memcmp(copy.name, "0123456789", 10), 0);
}

TEST(ScoreNames, CopyStopsAtTheNulAndZeroesTheRest) {
    // A shorter name typed over a longer one leaves old bytes after its NUL.
    const char typed[ScoreNameSize] = {'b', 'o', 0, 'c', 'e', 0, 'x', 'y', 'z', 'w'};
    ScoreEntry entry;
    SetEntryName(entry, typed);
    // The bytes after the first NUL must not reach the file, where they would keep part of an
    // older name. The empty name that follows must likewise clear the "bo" left in the entry.
    const char expected[ScoreNameSize] = {'b', 'o', 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(entry.name, expected, ScoreNameSize), 0);

    const char empty[ScoreNameSize] = {};
    SetEntryName(entry, empty);
    EXPECT_EQ(std::memcmp(entry.name, empty, ScoreNameSize), 0);
}

// Builds a one-byte character for the table below; Two does the same for a pair.
Cp932Character One(char byte) {
    Cp932Character c;
    c.count = 1;
    c.bytes[0] = byte;
    return c;
}

Cp932Character Two(const char* bytes) {
    Cp932Character c;
    c.count = 2;
    c.bytes[0] = bytes[0];
    c.bytes[1] = bytes[1];
    return c;
}

// Stands for a typed character that has no CP932 form. Composing ends the name there.
const Cp932Character NoForm{};

TEST(TypedName, WholeCharactersUpToNineBytesEndingBeforeOneWithoutAForm) {
    const Cp932Character a = One('a'), b = One('b'), kanaA = Two("\x82\xA0"), kanaI = Two("\x82\xA2");
    const Cp932Character kanaU = Two("\x82\xA4"), kanaE = Two("\x82\xA6"), kanaO = Two("\x82\xA8");
    // 亜 is 88 9F: its second byte lies in the first-byte range.
    const Cp932Character ah = Two("\x88\x9F");
    const Cp932Character halfA = One('\xB1');  // half-width katakana: one byte
    struct Case {
        const char* what;
        std::vector<Cp932Character> typed;
        std::string stored;
    };
    // clang-format off
    const Case cases[] = {
        {"nothing typed", {}, ""},
        {"short ascii", {a, b}, "ab"},
        {"nine ascii fill the name", std::vector<Cp932Character>(9, a), "aaaaaaaaa"},
        {"a tenth byte is cut", std::vector<Cp932Character>(12, b), "bbbbbbbbb"},
        {"five kana: the fifth does not fit whole", {kanaA, kanaI, kanaU, kanaE, kanaO},
         "\x82\xA0\x82\xA2\x82\xA4\x82\xA6"},
        {"eight ascii then a kana", {a, a, a, a, a, a, a, a, kanaA}, "aaaaaaaa"},
        {"one ascii and four kana are nine bytes", {a, kanaA, kanaI, kanaU, kanaE},
         "a\x82\xA0\x82\xA2\x82\xA4\x82\xA6"},
        {"second bytes in the first-byte range", {ah, ah, ah, ah, ah}, "\x88\x9F\x88\x9F\x88\x9F\x88\x9F"},
        {"half-width katakana", std::vector<Cp932Character>(10, halfA), "\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1"},
        // No '?' and no skipping: the name ends where the character was.
        {"a character without a form ends the name", {a, kanaA, NoForm, b}, "a\x82\xA0"},
        {"one without a form first", {NoForm, a, b}, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        char name[ScoreNameSize];
        std::memset(name, 'Z', ScoreNameSize);  // old bytes must not survive
        ComposeTypedName(c.typed.data(), c.typed.size(), name);
        EXPECT_EQ(std::string(name, NameLength(name)), c.stored) << c.what;
        // The rest of the field must be zero, not just the byte after the name: for "ab" that is
        // bytes 2 to 9.
        for (std::size_t i = c.stored.size(); i < ScoreNameSize; ++i) EXPECT_EQ(name[i], 0) << c.what << ", byte " << i;
    }
}

TEST(ScoreTableText, DefaultTableReadsNineNineNineNineNobody) {
    EXPECT_EQ(TableText(DefaultScoreFile().entries),
              " Easy 1: 9999 : nobody\n"
              " Easy 2: 9999 : nobody\n"
              " Easy 3: 9999 : nobody\n"
              " Normal 1: 9999 : nobody\n"
              " Normal 2: 9999 : nobody\n"
              " Normal 3: 9999 : nobody\n");
}

TEST(ScoreTableText, TimesAreRightAlignedSignedAndNamesBounded) {
    ScoreTable table = TableOf({{0, ""},
                                {7, "\x96\xbc\x91\x4f"},  // Shift-JIS bytes pass through
                                {12345, "ABCDEFGHIJ"},
                                {0x80000000u, "min"},
                                {0xFFFFFFFFu, "x"},
                                {42, "123456789"}});
    // The width of four is a minimum: 7 gets three spaces, while 12345 pushes the row wider and is
    // not cut. Times with the top bit set print as negative numbers here, although placement
    // compares them as unsigned.
    EXPECT_EQ(TableText(table),
              " Easy 1:    0 : \n"
              " Easy 2:    7 : \x96\xbc\x91\x4f\n"
              " Easy 3: 12345 : ABCDEFGHIJ\n"
              " Normal 1: -2147483648 : min\n"
              " Normal 2:   -1 : x\n"
              " Normal 3:   42 : 123456789\n");
}

// A name whose last byte begins a pair with no second byte would take the
// line feed after it: that byte is not shown, whatever comes before it.
TEST(ScoreTableText, ALoneFirstByteAtTheEndOfANameKeepsTheLineBreak) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    // Whether a last byte is alone depends on the pairs counted from the start. In 82 82 the
    // second byte completes a pair and stays; in 82 82 82 the first two pair up and the third is
    // left over. Looking at the last byte alone could not tell these apart.
    const Case cases[] = {
        {"abc\x82", "abc"},
        {"\x82\xA0\x96", "\x82\xA0"},  // a whole pair, then a lone first byte
        {"\x82\x82", "\x82\x82"},      // 0x82 as a second byte is a whole pair
        {"\x82\x82\x82", "\x82\x82"},
        {"\xFC", ""},
        {"ABCDEFGHI\xE0", "ABCDEFGHI"},  // ten bytes, no NUL
        {"\xB1\xB1", "\xB1\xB1"},        // half-width katakana are single bytes
        {"a\xA0\xFD", "a\xA0\xFD"},      // bytes that begin no pair
    };
    for (const Case& c : cases) {
        ScoreEntry entry;
        std::memset(entry.name, 0, ScoreNameSize);
        // The copy is held to the field size, so the ten-byte case fills it and leaves no NUL.
        std::memcpy(entry.name, c.stored, std::min(std::strlen(c.stored), ScoreNameSize));
        ScoreTable table;
        // Only the second entry is replaced. The others keep the defaults they were constructed
        // with, which the expected rows count on.
        table[1] = entry;
        const std::string text = TableText(table);
        // The expected text runs on into the third row, so a line feed swallowed by the name
        // before it would show at once.
        const std::string rows = " Easy 1: 9999 : nobody\n Easy 2: 9999 : " + std::string(c.shown) + "\n Easy 3:";
        EXPECT_EQ(text.substr(0, rows.size()), rows) << c.stored;
        EXPECT_STREQ(NameForShowing(entry.name).text, c.shown) << c.stored;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 6) << c.stored;
    }
}

// The worst case still fits: six 11-character times and six 10-byte names.
TEST(ScoreTableText, LongestTableFitsItsBuffer) {
    ScoreTable table;
    for (ScoreEntry& entry : table) {
        entry.seconds = 0x80000000u;
        std::memset(entry.name, 'W', ScoreNameSize);
    }
    std::string text = TableText(table);
    // An Easy row is 9 characters of label, 11 of time, 3 of separator, 10 of name and a line
    // feed, 34 in all; a Normal row has two more in its label, 36. Three of each make 102 + 108 =
    // 210.
    EXPECT_EQ(text.size(), 210u);
    EXPECT_EQ(text.substr(text.size() - 36), " Normal 3: -2147483648 : WWWWWWWWWW\n");
}

// The table's layout as a printf format: %4d takes the time as a signed
// 32-bit number, %s the bounded name.
constexpr char TableFormat[] =
    " Easy 1: %4d : %s\n Easy 2: %4d : %s\n Easy 3: %4d : %s\n"
    " Normal 1: %4d : %s\n Normal 2: %4d : %s\n Normal 3: %4d : %s\n";

TEST(ScoreTableText, MatchesPrintfOfTheFormatOnRandomTables) {
    // The seed is fixed, so a failing round can be run again with the same tables.
    const unsigned seed = 20261218;
    std::mt19937 random(seed);
    for (int round = 0; round < 2000; ++round) {
        ScoreTable table;
        ShownName names[ScoreEntryCount];
        for (int i = 0; i < ScoreEntryCount; ++i) {
            std::uint32_t pick = random();
            // Mixes full 32-bit times, negative ones among them, with times below 10000 and below
            // 100, so that both the padding and the overflow of the four-wide column come up.
            table[i].seconds = pick % 3 == 0 ? pick : pick % 3 == 1 ? pick % 10000 : pick % 100;
            // About one byte in four is NUL and the rest run from 0x20 to 0xFF. This gives names
            // of many lengths, some without a NUL, and lone first bytes at the end.
            for (char& c : table[i].name) c = static_cast<char>(random() % 4 == 0 ? 0 : 0x20 + random() % 0xE0);
            // printf's %s needs a terminated string, so it gets the shown form of the name and not
            // the raw field.
            names[i] = NameForShowing(table[i].name);
        }
        char expected[ScoreTableBufferSize];
        auto t = [&](int i) { return static_cast<int>(table[i].seconds); };
        std::snprintf(expected, sizeof expected, TableFormat, t(0), names[0].text, t(1), names[1].text, t(2),
                      names[2].text, t(3), names[3].text, t(4), names[4].text, t(5), names[5].text);
        ASSERT_EQ(TableText(table), expected) << "seed " << seed << ", round " << round;
    }
}

TEST(ScoreFilePath, WindowsDirectoryFollowedByTheFileName) {
    char path[ScoreFilePathBufferSize];
    // The length, 10, leaves out the NUL. The backslash between the directory and the file name is
    // added by the function.
    ASSERT_TRUE(ComposeScoreFilePath("C:\\windows", 10, path));
    EXPECT_STREQ(path, "C:\\windows\\Pailoom2.hsc");
}

TEST(ScoreFilePath, NoDirectoryOrOneTooLongForTheBufferFails) {
    std::string longest(259, 'd');
    char path[ScoreFilePathBufferSize];
    ASSERT_TRUE(ComposeScoreFilePath(longest.c_str(), 259, path));
    // The longest directory accepted must come through whole: 259 characters, a backslash and the
    // 12 of the file name make 272, and the buffer has to hold a NUL besides.
    EXPECT_EQ(std::string(path), longest + "\\Pailoom2.hsc");

    // A length of zero means that no directory was obtained, so no path may be made from it.
    EXPECT_FALSE(ComposeScoreFilePath("", 0, path));
    // Too small a buffer: the platform reports the size it needs, NUL included.
    EXPECT_FALSE(ComposeScoreFilePath("", 261, path));
    // The edge itself: 259 passed above, and 260 is the first length refused.
    EXPECT_FALSE(ComposeScoreFilePath("", 260, path));
    EXPECT_FALSE(ComposeScoreFilePath("", 32767, path));
}

}  // namespace
