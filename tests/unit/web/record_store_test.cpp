// The record in browser storage read and written through the same score
// operations as the file: each state of the storage against what the
// program does with the matching state of the file.
#include <gtest/gtest.h>

#include <cstring>

#include "scores/score_operations.h"
#include "tests/unit/web/shell_support.h"
#include "scores/typed_name.h"

namespace {

// The 98 bytes of a fresh record, written out here from the layout: magic
// 0x12 0xF0, six entries of 9999 seconds and "nobody", Normal, sound on, mini.
std::vector<std::uint8_t> FreshRecord() {
    std::vector<std::uint8_t> bytes = {0x12, 0xF0};
    for (int i = 0; i < 6; ++i) {
        const std::uint8_t entry[14] = {0x0F, 0x27, 0, 0, 'n', 'o', 'b', 'o', 'd', 'y', 0, 0, 0, 0};
        bytes.insert(bytes.end(), entry, entry + 14);
    }
    for (std::uint32_t option : {32778u, 32779u, 32781u})
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(option >> (8 * i)));
    return bytes;
}

void PutOption(std::vector<std::uint8_t>& bytes, int index, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[86 + 4 * index + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

TEST(RecordStore, MissingRecordIsCreatedWithDefaults) {
    MemoryBackend backend;
    RecordStore store(backend);
    const ScoreSettings settings = LoadSettingsFrom(store);
    EXPECT_EQ(settings, (ScoreSettings{ID_OPTION_NORMAL, ID_OPTION_SOUND_ON, ID_OPTION_MINI}));
    EXPECT_EQ(backend.bytes, FreshRecord());
}

// A stored value that is no record's encoding is replaced by a fresh record
// at the start, as a missing one is; a record that is there never is.
TEST(RecordStore, AValueThatIsNoRecordIsReplacedAtTheStart) {
    MemoryBackend backend;
    backend.readable = false;
    RecordStore store(backend);
    EXPECT_EQ(LoadSettingsFrom(store), (ScoreSettings{ID_OPTION_NORMAL, ID_OPTION_SOUND_ON, ID_OPTION_MINI}));
    EXPECT_EQ(backend.bytes, FreshRecord());

    MemoryBackend kept;
    kept.present = true;
    kept.bytes = {1, 2, 3};
    const std::vector<std::uint8_t> fresh = FreshRecord();
    RecordStore existing(kept);
    EXPECT_FALSE(existing.StoreNew(fresh.data(), fresh.size()));
    EXPECT_EQ(kept.bytes, (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST(RecordStore, UnusableStorageGivesDefaultsAndWritesNothing) {
    MemoryBackend backend;
    backend.readable = false;
    backend.writable = false;
    RecordStore store(backend);
    EXPECT_EQ(LoadSettingsFrom(store), (ScoreSettings{ID_OPTION_NORMAL, ID_OPTION_SOUND_ON, ID_OPTION_MINI}));
    SaveSettingsTo(store, {ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE});
    EXPECT_EQ(ReadScoreTable(store)[0].seconds, 9999u);
    EXPECT_EQ(backend.saves, 0);
    EXPECT_FALSE(BeginRecordCheck(store, ID_OPTION_EASY, 10).fileOpened);
}

TEST(RecordStore, FullStorageKeepsTheStoredRecord) {
    MemoryBackend backend;
    backend.present = true;
    backend.bytes = FreshRecord();
    PutOption(backend.bytes, 0, ID_OPTION_EASY);
    const auto before = backend.bytes;
    backend.writable = false;
    RecordStore store(backend);
    EXPECT_EQ(LoadSettingsFrom(store).difficulty, ID_OPTION_EASY);
    SaveSettingsTo(store, {ID_OPTION_NORMAL, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE});
    EXPECT_EQ(backend.bytes, before);
}

// Rewriting the options works on the first 98 bytes: a short record grows to
// 98 with the unread entries at their defaults, a long one keeps its tail.
TEST(RecordStore, SavingOptionsRewritesTheFirst98BytesOnly) {
    for (std::size_t length : {std::size_t{0}, std::size_t{50}, std::size_t{98}, std::size_t{120}}) {
        SCOPED_TRACE("stored length " + std::to_string(length));
        std::vector<std::uint8_t> stored(length);
        for (std::size_t i = 0; i < length; ++i) stored[i] = static_cast<std::uint8_t>(0x41 + i % 26);
        MemoryBackend backend;
        backend.present = true;
        backend.bytes = stored;
        RecordStore store(backend);
        SaveSettingsTo(store, {ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE});

        std::vector<std::uint8_t> expected = FreshRecord();
        // Whole fields up to the entries' end are read; a field cut by the end
        // of the record keeps its default bytes after what was there.
        for (std::size_t i = 2; i < std::min<std::size_t>(length, 86); ++i) expected[i] = stored[i];
        PutOption(expected, 0, ID_OPTION_EASY);
        PutOption(expected, 1, ID_OPTION_SOUND_OFF);
        PutOption(expected, 2, ID_OPTION_LARGE);
        for (std::size_t i = 98; i < length; ++i) expected.push_back(stored[i]);
        EXPECT_EQ(backend.bytes, expected);
    }
}

TEST(RecordStore, ForeignOptionsFallBackOneByOne) {
    struct Case {
        std::uint32_t difficulty, sound, size;
        ScoreSettings expected;
    };
    const Case cases[] = {
        {ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE, {ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE}},
        {0x12345678, ID_OPTION_SOUND_OFF, 0, {ID_OPTION_NORMAL, ID_OPTION_SOUND_OFF, ID_OPTION_MINI}},
        {ID_OPTION_SOUND_ON, ID_OPTION_EASY, ID_OPTION_MINI, {ID_OPTION_NORMAL, ID_OPTION_SOUND_ON, ID_OPTION_MINI}},
    };
    for (const Case& c : cases) {
        MemoryBackend backend;
        backend.present = true;
        backend.bytes = FreshRecord();
        PutOption(backend.bytes, 0, c.difficulty);
        PutOption(backend.bytes, 1, c.sound);
        PutOption(backend.bytes, 2, c.size);
        RecordStore store(backend);
        EXPECT_EQ(LoadSettingsFrom(store), c.expected) << c.difficulty << " " << c.sound << " " << c.size;
    }
}

TEST(TypedName, CutToNineBytesWithoutSplittingACharacter) {
    struct Case {
        std::vector<std::uint8_t> typed;
        std::vector<std::uint8_t> stored;
    };
    // clang-format off
    const Case cases[] = {
        {{'a', 'b', 'c'}, {'a', 'b', 'c'}},
        {{'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 'x'}, {'1', '2', '3', '4', '5', '6', '7', '8', '9'}},
        // 山 田 ﾀ ﾛ 太 郎: the ninth byte is the first of 郎, which goes whole.
        {{0x8E, 0x52, 0x93, 0x63, 0xC0, 0xDB, 0x91, 0xBE, 0x98, 0x59}, {0x8E, 0x52, 0x93, 0x63, 0xC0, 0xDB, 0x91, 0xBE}},
        // a + four kana: exactly nine bytes, all whole.
        {{'a', 0x82, 0xA0, 0x82, 0xA2, 0x82, 0xA4, 0x82, 0xA6, 0x82, 0xA8},
         {'a', 0x82, 0xA0, 0x82, 0xA2, 0x82, 0xA4, 0x82, 0xA6}},
        // A trail byte in the lead range (0x81 after 0x88) is not a lead.
        {{0x88, 0x81, 0x88, 0x81, 0x88, 0x81, 0x88, 0x81, 0x88, 0x81}, {0x88, 0x81, 0x88, 0x81, 0x88, 0x81, 0x88, 0x81}},
        // A first byte without its second, and a NUL, end the name.
        {{'a', 0x82}, {'a'}},
        {{'a', 0, 'b'}, {'a'}},
        {{}, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        char name[ScoreNameSize];
        std::memset(name, 0x55, sizeof name);
        CutTypedName(c.typed.data(), c.typed.size(), name);
        std::vector<std::uint8_t> expected = c.stored;
        expected.resize(ScoreNameSize, 0);
        EXPECT_EQ(std::vector<std::uint8_t>(name, name + ScoreNameSize), expected) << "typed " << c.typed.size();
    }
}

}  // namespace
