// Loading and saving the options, the table read and the file half of the
// record check, on real files in a fresh temporary directory.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <string>

#include "tests/unit/scores/directory_store.h"
#include "tests/unit/scores/file_bytes.h"
#include "scores/score_operations.h"

namespace {

// Each test gets its own directory and store. Put and OnDisk go by path, around the store, so they
// neither count as opens in OpensTried nor use up the numbers given to FailOpens.
class ScoreFileTest : public ::testing::Test {
protected:
    // Stands before the store because members are initialised in declaration order and the store's
    // initialiser asks it for its path. Destruction runs the other way, so the directory outlives
    // the store.
    TempDirectory directory;
    DirectoryStore store{directory.Path()};

    void Put(const Bytes& bytes) { WriteWholeFile(store.Path(), bytes); }
    Bytes OnDisk() { return ReadWholeFile(store.Path()); }
};

// Rows 0 to 2 are the Easy places and rows 3 to 5 the Normal ones, each group rising and without
// ties, so that a row shifted or lost shows up in a comparison.
const std::vector<Row> Sample = {{50, "easy1"}, {100, "easy2"}, {200, "easy3"},
                                 {60, "norm1"}, {120, "norm2"}, {240, "norm3"}};

// Builds the file a settings save should leave: the same bytes with only the three options
// replaced. The file comes in by value, so the caller's copy stays as it was. It must hold at
// least 98 bytes, or the copy would run past its end.
Bytes WithOptions(Bytes file, std::uint32_t difficulty, std::uint32_t sound, std::uint32_t sizeMode) {
    Bytes tail;
    PutLe32(tail, difficulty);
    PutLe32(tail, sound);
    PutLe32(tail, sizeMode);
    // The options follow 2 bytes of magic and six entries of 14 bytes (4 of seconds, 10 of name):
    // 2 + 6 * 14 = 86.
    std::copy(tail.begin(), tail.end(), file.begin() + 86);
    return file;
}

// Clears the whole field first, because all its bytes can end up in comparisons of the file. The
// text is copied without its NUL, so it must be at most nine characters for the field to stay
// terminated.
void SetName(char (&name)[ScoreNameSize], const char* text) {
    std::memset(name, 0, ScoreNameSize);
    std::memcpy(name, text, std::strlen(text));
}

TEST_F(ScoreFileTest, LoadWithoutAFileCreatesTheDefaultFile) {
    ScoreSettings loaded = LoadSettingsFrom(store);
    // The defaults are spelled out here. Other tests compare with DefaultSettings() and would not
    // notice if its values changed.
    EXPECT_EQ(loaded, (ScoreSettings{ID_OPTION_NORMAL, ID_OPTION_SOUND_ON, ID_OPTION_MINI}));
    EXPECT_EQ(OnDisk(), DefaultFileBytes());
    EXPECT_FALSE(store.IsOpen());
}

TEST_F(ScoreFileTest, LoadReadsValidOptionsAndLeavesTheFileAlone) {
    // The magic 0x1234 is not the one a save writes, yet the options still count and the load
    // leaves those two bytes alone.
    Bytes file = FileOf(Sample, ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE, 0x1234);
    Put(file);
    EXPECT_EQ(LoadSettingsFrom(store), (ScoreSettings{ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE}));
    EXPECT_EQ(OnDisk(), file);
    EXPECT_FALSE(store.IsOpen());
}

// Each option is judged by itself: one bad value falls back to its own default and the other two
// stay. A value must also belong to its own group, so ID_OPTION_EASY stored as the size gives
// ID_OPTION_MINI although it is a valid difficulty.
TEST_F(ScoreFileTest, DamagedOptionsLoadAsDefaultsAndAreStoredCorrected) {
    struct Case {
        std::uint32_t difficulty, sound, sizeMode;
        ScoreSettings loaded;
    };
    const Case cases[] = {
        {0, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE, {ID_OPTION_NORMAL, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE}},
        {99999, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE, {ID_OPTION_NORMAL, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE}},
        {ID_OPTION_EASY, 0xFFFFFFFF, ID_OPTION_LARGE, {ID_OPTION_EASY, ID_OPTION_SOUND_ON, ID_OPTION_LARGE}},
        {ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_EASY, {ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_MINI}},
        {1, 2, 3, {ID_OPTION_NORMAL, ID_OPTION_SOUND_ON, ID_OPTION_MINI}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.difficulty) + "/" + std::to_string(c.sound) + "/" + std::to_string(c.sizeMode));
        Bytes file = FileOf(Sample, c.difficulty, c.sound, c.sizeMode);
        Put(file);
        ScoreSettings loaded = LoadSettingsFrom(store);
        EXPECT_EQ(loaded, c.loaded);
        SaveSettingsTo(store, loaded);
        // The expected bytes come from the file as it was put there, so this also shows that the
        // save carried the six entries over.
        EXPECT_EQ(OnDisk(), WithOptions(file, c.loaded.difficulty, c.loaded.sound, c.loaded.sizeMode));
    }
}

TEST_F(ScoreFileTest, EmptyFileIsOpenedNotRecreated) {
    Put({});
    EXPECT_EQ(LoadSettingsFrom(store), DefaultSettings());
    EXPECT_TRUE(OnDisk().empty());
    // A creation counts as a try too, so a single one means that the open succeeded and the file
    // was not made anew.
    EXPECT_EQ(store.OpensTried(), 1);

    // The next write fills in the whole layout, with default entries.
    SaveSettingsTo(store, {ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE});
    EXPECT_EQ(OnDisk(), WithOptions(DefaultFileBytes(), ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE));
}

// The cut at 50 falls inside entry 3, which starts at 2 + 3 * 14 = 44: its seconds fill bytes 44
// to 47 and two bytes of its name follow. The options at 86 are gone, so the load gives defaults.
TEST_F(ScoreFileTest, ShortFileSavesItsBytesAndDefaultsForTheRest) {
    Bytes full = FileOf(Sample, ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE);
    Bytes shortFile(full.begin(), full.begin() + 50);  // three entries and part of the fourth
    Put(shortFile);
    EXPECT_EQ(LoadSettingsFrom(store), DefaultSettings());
    SaveSettingsTo(store, {ID_OPTION_EASY, ID_OPTION_SOUND_ON, ID_OPTION_LARGE});

    Bytes expected = WithOptions(DefaultFileBytes(), ID_OPTION_EASY, ID_OPTION_SOUND_ON, ID_OPTION_LARGE);
    // What was on disk wins over the defaults byte by byte, not entry by entry.
    std::copy(shortFile.begin(), shortFile.end(), expected.begin());
    EXPECT_EQ(OnDisk(), expected);
    // Entry 3 kept its time and the first two bytes of its name over "nobody".
    EXPECT_EQ(expected[44], 60);
    // The "no" comes from "norm1" and the "body" from the default name, which happen to join into
    // the default name again.
    EXPECT_EQ(std::string(expected.begin() + 48, expected.begin() + 54), "nobody");
}

TEST_F(ScoreFileTest, BytesPastThe98thSurviveEveryWrite) {
    Bytes file = FileOf(Sample, ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE);
    Bytes tail = {'t', 'a', 'i', 'l', 0, 0xFF, 7};
    Bytes longer = file;
    longer.insert(longer.end(), tail.begin(), tail.end());
    Put(longer);

    EXPECT_EQ(LoadSettingsFrom(store), (ScoreSettings{ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE}));
    EXPECT_EQ(OnDisk(), longer);

    // A save writes the 98 bytes in place and must not cut the file down to them, or the tail
    // would be lost.
    SaveSettingsTo(store, {ID_OPTION_NORMAL, ID_OPTION_SOUND_ON, ID_OPTION_MINI});
    Bytes saved = WithOptions(file, ID_OPTION_NORMAL, ID_OPTION_SOUND_ON, ID_OPTION_MINI);
    saved.insert(saved.end(), tail.begin(), tail.end());
    EXPECT_EQ(OnDisk(), saved);

    // 10 beats the best Easy time of 50, so this check does write, and the tail is tested against
    // the record path as well as the settings path.
    RecordCheck check = BeginRecordCheck(store, ID_OPTION_EASY, 10);
    char name[ScoreNameSize];
    SetName(name, "z");
    FinishRecordCheck(store, check, name);
    Bytes after = OnDisk();
    ASSERT_EQ(after.size(), longer.size());
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), after.begin() + 98));
}

TEST_F(ScoreFileTest, SaveKeepsEntriesAndPutsTheMagicBack) {
    // "ABCDEFGHIJ" fills its field with no room for a NUL, and the last time has its top bit set.
    // Both must pass through a save unchanged.
    Bytes file = FileOf({{1, "ABCDEFGHIJ"}, {2, "b\0junk"}, {3, "c"}, {4, "d"}, {5, "e"}, {0x80000000u, "f"}},
                        ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE, 0x0000);
    // Bytes after a name's NUL are kept as they are, too.
    file[2 + 14 + 4 + 2] = 'j';
    // The byte set above is number 22: magic, entry 0, the seconds of entry 1, then the third byte
    // of its name, just behind "b" and its NUL.
    Put(file);
    SaveSettingsTo(store, {ID_OPTION_NORMAL, ID_OPTION_SOUND_OFF, ID_OPTION_MINI});
    Bytes expected = WithOptions(file, ID_OPTION_NORMAL, ID_OPTION_SOUND_OFF, ID_OPTION_MINI);
    // The magic is stored low byte first, so 0xF012 appears as 0x12, 0xF0.
    expected[0] = 0x12;
    expected[1] = 0xF0;
    EXPECT_EQ(OnDisk(), expected);
    EXPECT_FALSE(store.IsOpen());
}

TEST_F(ScoreFileTest, SaveWritesNothingWhenTheOpenOrTheWriteFails) {
    Bytes file = FileOf(Sample, ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE);
    for (bool openFails : {true, false}) {
        SCOPED_TRACE(openFails ? "the open fails" : "the disk is full");
        Put(file);
        DirectoryStore refusing(directory.Path());
        if (openFails) refusing.FailOpens({1});
        if (!openFails) refusing.FillDisk();
        EXPECT_FALSE(SaveSettingsTo(refusing, {ID_OPTION_NORMAL, ID_OPTION_SOUND_ON, ID_OPTION_MINI}));
        EXPECT_EQ(OnDisk(), file);
        EXPECT_FALSE(FileExists(refusing.BesidePath()));
        EXPECT_FALSE(refusing.IsOpen());
    }
}

// Only a load creates the file. A save that finds none gives up.
TEST_F(ScoreFileTest, SaveWithoutAFileCreatesNothing) {
    SaveSettingsTo(store, DefaultSettings());
    EXPECT_FALSE(FileExists(store.Path()));
}

// A file held elsewhere at the start is the player's record all the same:
// the defaults used meanwhile never go over it.
TEST_F(ScoreFileTest, LoadLeavesAFileThatCannotBeOpenedAlone) {
    Bytes longer = FileOf(Sample, ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE);
    longer.resize(150, 0xCC);
    Put(longer);
    store.FailOpens({1});
    EXPECT_EQ(LoadSettingsFrom(store), DefaultSettings());
    EXPECT_EQ(OnDisk(), longer);
}

TEST_F(ScoreFileTest, LoadGivesDefaultsWhenTheFileCannotBeMadeEither) {
    // A directory where the file should be: it neither opens nor is replaced.
    ASSERT_EQ(::mkdir(store.Path().c_str(), 0755), 0);
    EXPECT_EQ(LoadSettingsFrom(store), DefaultSettings());
    EXPECT_EQ(store.OpensTried(), 1);
    EXPECT_FALSE(store.IsOpen());

    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "a full disk" : "a folder that takes no new file");
        TempDirectory other;
        DirectoryStore refusing(other.Path());
        if (full) refusing.FillDisk();
        if (!full) refusing.RefuseNewFiles();
        EXPECT_EQ(LoadSettingsFrom(refusing), DefaultSettings());
        EXPECT_FALSE(FileExists(refusing.Path()));
        EXPECT_FALSE(FileExists(refusing.BesidePath()));
    }
}

TEST_F(ScoreFileTest, TableIsReadFromTheFileOrDefaultWithout) {
    // Unlike loading the settings, reading the table leaves a missing file missing and just hands
    // back default entries.
    ScoreTable missing = ReadScoreTable(store);
    for (const ScoreEntry& entry : missing) {
        EXPECT_EQ(entry.seconds, 9999u);
        EXPECT_STREQ(entry.name, "nobody");
    }
    EXPECT_FALSE(FileExists(store.Path()));

    Bytes file = FileOf(Sample, 1, 2, 3);
    // Cut right after the last entry: the table needs nothing from the options.
    Put(Bytes(file.begin(), file.begin() + 86));
    ScoreTable read = ReadScoreTable(store);
    for (int i = 0; i < ScoreEntryCount; ++i) {
        EXPECT_EQ(read[i].seconds, Sample[i].seconds);
        EXPECT_EQ(std::string(read[i].name), Sample[i].name);
    }
    EXPECT_FALSE(store.IsOpen());
}

// One finished game and the table it should leave. The rows cover both difficulties, so a shift
// that spills into the other one is caught.
struct RecordCase {
    std::int32_t difficulty;
    std::uint32_t seconds;
    int place;
    std::vector<Row> after;
};

// A new time goes before the first one it is strictly below, within its own three places. Those
// behind it move down and the last drops out. Easy 50 ties with the 50 in place 0, so it takes
// place 1, 100 moves to place 2 and 200 is lost.
TEST_F(ScoreFileTest, RecordInEachPlaceOfEachDifficulty) {
    // clang-format off
    const RecordCase cases[] = {
        {ID_OPTION_EASY, 10, 0,
         {{10, "new"}, {50, "easy1"}, {100, "easy2"}, {60, "norm1"}, {120, "norm2"}, {240, "norm3"}}},
        {ID_OPTION_EASY, 50, 1,
         {{50, "easy1"}, {50, "new"}, {100, "easy2"}, {60, "norm1"}, {120, "norm2"}, {240, "norm3"}}},
        {ID_OPTION_EASY, 100, 2,
         {{50, "easy1"}, {100, "easy2"}, {100, "new"}, {60, "norm1"}, {120, "norm2"}, {240, "norm3"}}},
        {ID_OPTION_NORMAL, 59, 3,
         {{50, "easy1"}, {100, "easy2"}, {200, "easy3"}, {59, "new"}, {60, "norm1"}, {120, "norm2"}}},
        {ID_OPTION_NORMAL, 119, 4,
         {{50, "easy1"}, {100, "easy2"}, {200, "easy3"}, {60, "norm1"}, {119, "new"}, {120, "norm2"}}},
        {ID_OPTION_NORMAL, 239, 5,
         {{50, "easy1"}, {100, "easy2"}, {200, "easy3"}, {60, "norm1"}, {120, "norm2"}, {239, "new"}}},
    };
    // clang-format on
    // The option values go back as they were read, whatever the settings now are.
    Bytes file = FileOf(Sample, ID_OPTION_EASY, 0, 777);
    for (const RecordCase& c : cases) {
        SCOPED_TRACE("place " + std::to_string(c.place));
        // The round before rewrote the file, so each case starts from the sample again.
        Put(file);
        RecordCheck check = BeginRecordCheck(store, c.difficulty, c.seconds);
        ASSERT_TRUE(check.fileOpened);
        EXPECT_EQ(check.place, c.place);
        EXPECT_FALSE(store.IsOpen()) << "the file is held while the name is asked";
        EXPECT_EQ(OnDisk(), file) << "written before the name is known";

        char name[ScoreNameSize];
        SetName(name, "new");
        FinishRecordCheck(store, check, name);
        EXPECT_EQ(OnDisk(), FileOf(c.after, ID_OPTION_EASY, 0, 777));
        EXPECT_FALSE(store.IsOpen());
    }
}

// A time equal to the last entry is no record: 200 against 200, or 9999 against a default entry.
// The place is then -1 and finishing writes nothing, so even the odd magic 0xAAAA and the invalid
// options stay.
TEST_F(ScoreFileTest, NoRecordLeavesTheFileByteForByte) {
    struct Case {
        Bytes file;
        std::int32_t difficulty;
        std::uint32_t seconds;
    };
    const Case cases[] = {
        {DefaultFileBytes(), ID_OPTION_EASY, 9999},
        {DefaultFileBytes(), ID_OPTION_NORMAL, 9999},
        {FileOf(Sample, 5, 6, 7, 0xAAAA), ID_OPTION_EASY, 200},
        {FileOf(Sample, 5, 6, 7), ID_OPTION_NORMAL, 5000},
    };
    for (const Case& c : cases) {
        Put(c.file);
        RecordCheck check = BeginRecordCheck(store, c.difficulty, c.seconds);
        EXPECT_TRUE(check.fileOpened);
        EXPECT_EQ(check.place, -1);
        char name[ScoreNameSize];
        SetName(name, "ignored");
        FinishRecordCheck(store, check, name);
        EXPECT_EQ(OnDisk(), c.file) << c.seconds << " s";
    }
}

// Stored times compare as unsigned; as signed numbers these three would be negative and beat 9999.
// The table is not sorted again: 9999 takes place 0, the first two move down and the third drops
// out, although 0x80000001 is less than 0xFFFFFFFF.
TEST_F(ScoreFileTest, TopBitTimeIsBeatenByAnyClear) {
    Put(FileOf({{0x80000000u, "far"}, {0xFFFFFFFFu, "farther"}, {0x80000001u, "x"}, {1, "n"}, {2, "n"}, {3, "n"}},
               ID_OPTION_EASY, ID_OPTION_SOUND_ON, ID_OPTION_MINI));
    RecordCheck check = BeginRecordCheck(store, ID_OPTION_EASY, 9999);
    EXPECT_EQ(check.place, 0);
    char name[ScoreNameSize];
    SetName(name, "me");
    FinishRecordCheck(store, check, name);
    EXPECT_EQ(OnDisk(),
              FileOf({{9999, "me"}, {0x80000000u, "far"}, {0xFFFFFFFFu, "farther"}, {1, "n"}, {2, "n"}, {3, "n"}},
                     ID_OPTION_EASY, ID_OPTION_SOUND_ON, ID_OPTION_MINI));
}

// One second would beat every default entry, so it is only the missing file that stops the record,
// and finishing must not create one.
TEST_F(ScoreFileTest, MissingFileMakesTheCheckDoNothing) {
    RecordCheck check = BeginRecordCheck(store, ID_OPTION_EASY, 1);
    EXPECT_FALSE(check.fileOpened);
    char name[ScoreNameSize];
    SetName(name, "x");
    FinishRecordCheck(store, check, name);
    EXPECT_FALSE(FileExists(store.Path()));
}

TEST_F(ScoreFileTest, FailedWriteLosesOnlyTheWrite) {
    Bytes file = FileOf(Sample, ID_OPTION_EASY, ID_OPTION_SOUND_ON, ID_OPTION_MINI);
    Put(file);
    store.FillDisk();
    RecordCheck check = BeginRecordCheck(store, ID_OPTION_EASY, 1);
    char name[ScoreNameSize];
    SetName(name, "lost");
    EXPECT_FALSE(FinishRecordCheck(store, check, name));
    EXPECT_EQ(OnDisk(), file);
    // The table shown afterwards still has the new entry.
    EXPECT_EQ(check.contents.entries[0].seconds, 1u);
    EXPECT_STREQ(check.contents.entries[0].name, "lost");
}

TEST_F(ScoreFileTest, ShortFileRecordRewritesTheWholeLayout) {
    Bytes full = FileOf(Sample, ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE);
    Put(Bytes(full.begin(), full.begin() + 30));  // magic and two Easy entries
    // 150 is not below 50 or 100 but is below the default 9999. None of the options lies within
    // the 30 bytes, so all three are written as zero.
    RecordCheck check = BeginRecordCheck(store, ID_OPTION_EASY, 150);
    EXPECT_EQ(check.place, 2);  // the missing third entry counts as 9999
    char name[ScoreNameSize];
    SetName(name, "third");
    FinishRecordCheck(store, check, name);
    EXPECT_EQ(
        OnDisk(),
        FileOf({{50, "easy1"}, {100, "easy2"}, {150, "third"}, {9999, "nobody"}, {9999, "nobody"}, {9999, "nobody"}}, 0,
               0, 0));

    // A file that ends inside the options: the option read goes back as it
    // was, the ones after the end as zero, until the exit writes them all.
    Put(Bytes(full.begin(), full.begin() + 90));
    // 90 bytes are the 86 up to the options plus the first option, so the difficulty survives and
    // the other two become zero. 61 falls between 60 and 120, which is place 4.
    check = BeginRecordCheck(store, ID_OPTION_NORMAL, 61);
    EXPECT_EQ(check.place, 4);
    FinishRecordCheck(store, check, name);
    EXPECT_EQ(OnDisk(),
              FileOf({{50, "easy1"}, {100, "easy2"}, {200, "easy3"}, {60, "norm1"}, {61, "third"}, {120, "norm2"}},
                     ID_OPTION_EASY, 0, 0));
}

// The dialog changes the name only on OK; Cancel leaves the one of before.
TEST_F(ScoreFileTest, CancelKeepsTheNameEnteredEarlier) {
    // From default entries each of the three Easy times takes place 0 and pushes the earlier ones
    // down, which is why the final order is 100, 200, 300.
    Put(DefaultFileBytes());
    char playerName[ScoreNameSize] = {};

    // First record of the run, cancelled: an empty name.
    RecordCheck first = BeginRecordCheck(store, ID_OPTION_EASY, 300);
    FinishRecordCheck(store, first, playerName);
    char table[ScoreTableBufferSize];
    FormatScoreTable(first.contents.entries, table);
    EXPECT_EQ(std::string(table).substr(0, 17), " Easy 1:  300 : \n");

    // OK with "alice".
    SetName(playerName, "alice");
    RecordCheck second = BeginRecordCheck(store, ID_OPTION_EASY, 200);
    FinishRecordCheck(store, second, playerName);

    // Cancelled again: alice once more.
    RecordCheck third = BeginRecordCheck(store, ID_OPTION_EASY, 100);
    FinishRecordCheck(store, third, playerName);

    // OK with "bo" typed over alice leaves "bo\0ce" in the buffer.
    const char typed[ScoreNameSize] = {'b', 'o', 0, 'c', 'e', 0, 0, 0, 0, 0};
    // All ten bytes are copied, since a string copy would stop at the NUL and drop the leftover
    // "ce". The expected row below is built from "bo" alone, so the leftovers must not reach the
    // file.
    std::memcpy(playerName, typed, ScoreNameSize);
    RecordCheck fourth = BeginRecordCheck(store, ID_OPTION_NORMAL, 5);
    FinishRecordCheck(store, fourth, playerName);

    EXPECT_EQ(OnDisk(),
              FileOf({{100, "alice"}, {200, "alice"}, {300, ""}, {5, "bo"}, {9999, "nobody"}, {9999, "nobody"}},
                     ID_OPTION_NORMAL, ID_OPTION_SOUND_ON, ID_OPTION_MINI));
}

}  // namespace

namespace {

const std::vector<Row> Before = {{100, "alice"}, {200, "bob"},   {300, "carol"},
                                 {60, "norm1"},  {120, "norm2"}, {240, "norm3"}};
const std::vector<Row> After = {{50, "zed"},   {100, "alice"}, {200, "bob"},
                                {60, "norm1"}, {120, "norm2"}, {240, "norm3"}};

/* zed's clear in 50 s recorded through `store`; true when it was stored. */
bool RecordZed(DirectoryStore& store) {
    RecordCheck check = BeginRecordCheck(store, ID_OPTION_EASY, 50);
    EXPECT_EQ(check.place, 0);
    char name[ScoreNameSize];
    SetName(name, "zed");
    return FinishRecordCheck(store, check, name);
}

// The program killed after each step of the record's write, a longer file's
// tail along: the file then read is the old record or the new one, whole,
// never names moved onto other times.
TEST_F(ScoreFileTest, AKillAtAnyStepOfAWriteLeavesTheOldRecordOrTheNew) {
    const Bytes tail = {'t', 'a', 'i', 'l'};
    Bytes old = FileOf(Before, ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE);
    Bytes recorded = FileOf(After, ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE);
    old.insert(old.end(), tail.begin(), tail.end());
    recorded.insert(recorded.end(), tail.begin(), tail.end());

    Put(old);
    ASSERT_TRUE(RecordZed(store));
    ASSERT_EQ(OnDisk(), recorded);
    const int steps = store.StepsTaken();
    ASSERT_GE(steps, 3);  // the new file made, written, put in place

    for (int kept = 0; kept <= steps; ++kept) {
        SCOPED_TRACE("killed after " + std::to_string(kept) + " of " + std::to_string(steps) + " steps");
        Put(old);
        DirectoryStore killed(directory.Path());
        killed.KillAfterSteps(kept);
        bool stored = RecordZed(killed);
        EXPECT_EQ(stored, kept == steps);
        EXPECT_EQ(OnDisk(), kept == steps ? recorded : old);

        DirectoryStore next(directory.Path());
        ScoreTable shown = ReadScoreTable(next);
        const std::vector<Row>& expected = kept == steps ? After : Before;
        for (int i = 0; i < ScoreEntryCount; ++i) {
            EXPECT_EQ(shown[i].seconds, expected[i].seconds) << "entry " << i;
            EXPECT_EQ(std::string(shown[i].name), expected[i].name) << "entry " << i;
        }
        // A new file left behind by the kill is no hindrance to the next write.
        Put(old);
        EXPECT_TRUE(RecordZed(next));
        EXPECT_EQ(OnDisk(), recorded);
        EXPECT_FALSE(FileExists(next.BesidePath()));
    }
}

// A folder that lets the record be written but takes no new file beside it:
// the file is rewritten in place, and a refused write is told.
TEST_F(ScoreFileTest, AFolderWithoutRoomForANewFileIsWrittenInPlace) {
    Bytes old = FileOf(Before, ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE);
    old.push_back(0xEE);
    Bytes recorded = FileOf(After, ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE);
    recorded.push_back(0xEE);
    Put(old);
    store.RefuseNewFiles();
    EXPECT_TRUE(RecordZed(store));
    EXPECT_EQ(OnDisk(), recorded);
    EXPECT_FALSE(FileExists(store.BesidePath()));

    Put(old);
    DirectoryStore full(directory.Path());
    full.RefuseNewFiles();
    full.FillDisk();
    EXPECT_FALSE(RecordZed(full));

    // No file there: nothing is made in place.
    TempDirectory empty;
    DirectoryStore first(empty.Path());
    first.RefuseNewFiles();
    LoadSettingsFrom(first);
    EXPECT_FALSE(FileExists(first.Path()));
}

// Options saved as they change: only those the player changed since the
// last load or save go over the file, so a file that could not be read at
// the start keeps its own.
TEST_F(ScoreFileTest, OnlyTheOptionsThePlayerChangedAreSaved) {
    const Bytes kept = FileOf(Sample, ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_MINI);
    Put(kept);
    store.FailOpens({1});  // held elsewhere while the program starts
    ScoreSettings since = LoadSettingsFrom(store);
    ASSERT_EQ(since, DefaultSettings());

    // Nothing changed: the file's own options stay.
    ScoreSettings current = since;
    EXPECT_TRUE(SaveChangedSettingsTo(store, current, since));
    EXPECT_EQ(OnDisk(), kept);

    // The size changed, then the sound: each goes over the file alone.
    current.sizeMode = ID_OPTION_LARGE;
    EXPECT_TRUE(SaveChangedSettingsTo(store, current, since));
    EXPECT_EQ(OnDisk(), FileOf(Sample, ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE));
    current.sound = ID_OPTION_SOUND_OFF;
    current.sizeMode = ID_OPTION_MINI;
    EXPECT_TRUE(SaveChangedSettingsTo(store, current, since));
    EXPECT_EQ(OnDisk(), FileOf(Sample, ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_MINI));
    current.sound = ID_OPTION_SOUND_ON;
    EXPECT_TRUE(SaveChangedSettingsTo(store, current, since));
    EXPECT_EQ(OnDisk(), FileOf(Sample, ID_OPTION_EASY, ID_OPTION_SOUND_ON, ID_OPTION_MINI));

    // A damaged option the player left alone is stored corrected.
    Put(FileOf(Sample, 0, ID_OPTION_SOUND_OFF, 4242));
    EXPECT_TRUE(SaveChangedSettingsTo(store, current, since));
    EXPECT_EQ(OnDisk(), FileOf(Sample, ID_OPTION_NORMAL, ID_OPTION_SOUND_OFF, ID_OPTION_MINI));

    // A change that could not be written is tried again at the next save.
    current.difficulty = ID_OPTION_EASY;
    DirectoryStore full(directory.Path());
    full.FillDisk();
    EXPECT_FALSE(SaveChangedSettingsTo(full, current, since));
    EXPECT_EQ(since.difficulty, ID_OPTION_NORMAL);
    EXPECT_TRUE(SaveChangedSettingsTo(store, current, since));
    EXPECT_EQ(OnDisk(), FileOf(Sample, ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_MINI));
}

}  // namespace
