// Where the record is read and written: the choice between the Windows
// directory and the player's folder, and the load, save and record check
// through the store over two places whose files can be missing, writable,
// only readable, held, or impossible to make.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "scores/record_location.h"
#include "scores/score_operations.h"
#include "tests/support/score_bytes.h"

namespace {

using support::Bytes;

/* A place's file in memory, written whole or not at all as the program's
   places are. */
class MemoryPlace : public FilePlace {
public:
    FileState state = FileState::Missing;
    bool creatable = true;  // a missing file can be made here
    bool full = false;      // every write fails (a full disk), the file left as it was
    Bytes bytes;
    int writes = 0;

    FileState State() override { return state; }
    bool Whole() override { return bytes.size() >= support::ScoreFileBytes; }
    bool OpenToRead() override {
        if (state != FileState::Writable && state != FileState::ReadOnly) return false;
        open_ = true;
        at_ = 0;
        return true;
    }
    bool Store(const std::uint8_t* data, std::size_t size, bool replace) override {
        const bool there = state == FileState::Writable && replace;
        const bool made = state == FileState::Missing && creatable;
        if (full || !(there || made)) return false;
        state = FileState::Writable;
        bytes.assign(data, data + size);
        ++writes;
        return true;
    }
    bool CanCreate() override { return creatable; }
    std::size_t Read(std::uint8_t* data, std::size_t size) override {
        std::size_t count = at_ < bytes.size() ? std::min(size, bytes.size() - at_) : 0;
        if (count) std::memcpy(data, bytes.data() + at_, count);
        at_ += count;
        return count;
    }
    void Close() override { open_ = false; }
    bool IsOpen() const { return open_; }

private:
    bool open_ = false;
    std::size_t at_ = 0;
};

const std::vector<support::ScoreRow> OldRows = {{50, "easy1"}, {100, "easy2"}, {200, "easy3"},
                                                {60, "norm1"}, {120, "norm2"}, {240, "norm3"}};
const Bytes OldRecord = support::ScoreFile(OldRows, support::EasyId, support::SoundOffId, support::LargeId);

class RecordLocationTest : public ::testing::Test {
protected:
    MemoryPlace windows_;
    MemoryPlace player_;
    PlacedScoreStore store_{windows_, player_};

    void HoldWindowsFile(FileState state, const Bytes& bytes = OldRecord) {
        windows_.state = state;
        windows_.bytes = bytes;
    }
    void NothingCanBeMadeAnywhere() { windows_.creatable = player_.creatable = false; }
    void ExpectNothingOpen() {
        EXPECT_FALSE(windows_.IsOpen());
        EXPECT_FALSE(player_.IsOpen());
    }
};

TEST(RecordLocation, EachPairOfFileStatesChoosesItsPlaces) {
    using F = FileState;
    const Where W = Where::WindowsDirectory, P = Where::PlayerFolder, N = Where::Nowhere;
    struct Case {
        F windowsFile, playerFile;
        RecordLocation expected;
    };
    // clang-format off
    const Case cases[] = {
        {F::Writable, F::Missing,  {W, W, N}},
        {F::Writable, F::Writable, {W, W, N}},  // the Windows directory's file, where it opens for writing, wins
        {F::Writable, F::Locked,   {W, W, N}},
        {F::Missing,  F::Missing,  {N, W, P}},  // a first start: the Windows directory if it can be made there
        {F::ReadOnly, F::Missing,  {W, P, N}},  // an old record kept, its next write in the player's folder
        {F::Locked,   F::Missing,  {N, N, N}},  // held with no sharing: nothing is replaced meanwhile
        {F::Missing,  F::Writable, {P, P, N}},
        {F::ReadOnly, F::Writable, {P, P, N}},  // the player's file is newer than the one it came from
        {F::Locked,   F::Writable, {P, P, N}},
        {F::ReadOnly, F::ReadOnly, {P, N, N}},
        {F::Missing,  F::ReadOnly, {P, N, N}},
        {F::ReadOnly, F::Locked,   {N, N, N}},
        {F::Missing,  F::Locked,   {N, N, N}},
    };
    // clang-format on
    for (const Case& c : cases) {
        RecordLocation got = ChooseRecordLocation(c.windowsFile, c.playerFile);
        EXPECT_EQ(got, c.expected) << "windows " << static_cast<int>(c.windowsFile) << ", player "
                                   << static_cast<int>(c.playerFile) << ": read " << static_cast<int>(got.readFrom)
                                   << ", write " << static_cast<int>(got.writeTo) << " else "
                                   << static_cast<int>(got.writeElse);
    }
}

TEST_F(RecordLocationTest, AFirstStartWritesTheDefaultsWhereTheyCanBeMade) {
    for (bool windowsCreatable : {true, false}) {
        SCOPED_TRACE(windowsCreatable ? "Windows directory writable" : "Windows directory closed");
        windows_ = MemoryPlace();
        player_ = MemoryPlace();
        windows_.creatable = windowsCreatable;
        ScoreSettings loaded = LoadSettingsFrom(store_);
        EXPECT_EQ(loaded, DefaultSettings());
        MemoryPlace& made = windowsCreatable ? windows_ : player_;
        MemoryPlace& untouched = windowsCreatable ? player_ : windows_;
        EXPECT_EQ(made.bytes, support::DefaultScoreFile());
        EXPECT_EQ(untouched.state, FileState::Missing);
        // The next start reads the file just made.
        made.bytes = OldRecord;
        EXPECT_EQ(LoadSettingsFrom(store_), (ScoreSettings{ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE}));
        ExpectNothingOpen();
    }
}

// A record the Windows directory holds but the account cannot write (or
// another program holds open for reading) is read, and everything written
// goes to the player's folder; from then on that file is the record.
TEST_F(RecordLocationTest, AFileThatCanOnlyBeReadIsShownAndItsWritesGoToThePlayersFolder) {
    HoldWindowsFile(FileState::ReadOnly);
    EXPECT_EQ(LoadSettingsFrom(store_), (ScoreSettings{ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE}));
    EXPECT_EQ(ReadScoreTable(store_)[1].seconds, 100u);
    EXPECT_EQ(player_.state, FileState::Missing) << "reading writes nothing";

    SaveSettingsTo(store_, {ID_OPTION_NORMAL, ID_OPTION_SOUND_ON, ID_OPTION_MINI});
    EXPECT_EQ(windows_.bytes, OldRecord);
    EXPECT_EQ(player_.bytes, support::ScoreFile(OldRows, support::NormalId, support::SoundOnId, support::MiniId));

    // Now the player's file is read, though the old one is still there.
    player_.bytes = support::ScoreFile(OldRows, support::EasyId, support::SoundOnId, support::MiniId);
    EXPECT_EQ(LoadSettingsFrom(store_).difficulty, ID_OPTION_EASY);
    ExpectNothingOpen();
}

TEST_F(RecordLocationTest, ARecordFromAReadOnlyFileIsStoredInThePlayersFolder) {
    HoldWindowsFile(FileState::ReadOnly);
    RecordCheck check = BeginRecordCheck(store_, ID_OPTION_EASY, 70);
    ASSERT_TRUE(check.fileOpened);
    EXPECT_TRUE(check.storable);
    ASSERT_EQ(check.place, 1);
    const char name[ScoreNameSize] = "new";
    FinishRecordCheck(store_, check, name);
    EXPECT_EQ(windows_.bytes, OldRecord);
    // The options read with the entries go along, not the current ones.
    EXPECT_EQ(
        player_.bytes,
        support::ScoreFile({{50, "easy1"}, {70, "new"}, {100, "easy2"}, {60, "norm1"}, {120, "norm2"}, {240, "norm3"}},
                           support::EasyId, support::SoundOffId, support::LargeId));
    ExpectNothingOpen();
}

// Where no place can take a write, a clear is congratulated and never asks
// for a name, whether the record could be read or not.
TEST_F(RecordLocationTest, NothingWritableMeansNoRecordEvenForTheBestTime) {
    struct Case {
        const char* what;
        FileState windowsFile, playerFile;
        bool readable;
    };
    const Case cases[] = {
        {"an old record that can only be read", FileState::ReadOnly, FileState::Missing, true},
        {"the player's file only readable", FileState::ReadOnly, FileState::ReadOnly, true},
        {"no file, nowhere to make one", FileState::Missing, FileState::Missing, false},
        {"the Windows file held with no sharing", FileState::Locked, FileState::Missing, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        windows_ = MemoryPlace();
        player_ = MemoryPlace();
        NothingCanBeMadeAnywhere();
        HoldWindowsFile(c.windowsFile);
        player_.state = c.playerFile;
        player_.bytes = c.playerFile == FileState::Missing ? Bytes() : OldRecord;
        RecordCheck check = BeginRecordCheck(store_, ID_OPTION_EASY, 1);
        EXPECT_EQ(check.fileOpened, c.readable);
        EXPECT_FALSE(check.storable);
        EXPECT_EQ(check.place, -1);
        const char name[ScoreNameSize] = "lost";
        FinishRecordCheck(store_, check, name);
        SaveSettingsTo(store_, DefaultSettings());
        EXPECT_EQ(windows_.writes + player_.writes, 0);
        ExpectNothingOpen();
    }
}

TEST_F(RecordLocationTest, AWritableWindowsFileStaysTheRecordBesideAPlayersFile) {
    HoldWindowsFile(FileState::Writable);
    player_.state = FileState::Writable;
    player_.bytes = support::DefaultScoreFile();
    RecordCheck check = BeginRecordCheck(store_, ID_OPTION_NORMAL, 61);
    ASSERT_EQ(check.place, 4);
    const char name[ScoreNameSize] = "w";
    FinishRecordCheck(store_, check, name);
    SaveSettingsTo(store_, {ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_MINI});
    EXPECT_EQ(
        windows_.bytes,
        support::ScoreFile({{50, "easy1"}, {100, "easy2"}, {200, "easy3"}, {60, "norm1"}, {61, "w"}, {120, "norm2"}},
                           support::EasyId, support::SoundOffId, support::MiniId));
    EXPECT_EQ(player_.bytes, support::DefaultScoreFile());
}

// Asking whether a write could go somewhere makes no file.
TEST_F(RecordLocationTest, TheCheckForAPlaceToWriteLeavesNoFileBehind) {
    NothingCanBeMadeAnywhere();
    player_.creatable = true;
    EXPECT_TRUE(store_.CanStore());
    EXPECT_EQ(windows_.state, FileState::Missing);
    EXPECT_EQ(player_.state, FileState::Missing);
    // No file anywhere: the check does nothing, as before.
    RecordCheck check = BeginRecordCheck(store_, ID_OPTION_EASY, 1);
    EXPECT_FALSE(check.fileOpened);
    EXPECT_TRUE(check.storable);
}

// A write cut short in the player's folder (a full disk, a kill, an older
// program's) never hides the whole record the Windows directory holds.
TEST(RecordLocation, AShortPlayersFileHidesNoWholeRecord) {
    using F = FileState;
    const Where W = Where::WindowsDirectory, P = Where::PlayerFolder, N = Where::Nowhere;
    struct Case {
        F windowsFile, playerFile;
        bool windowsWhole, playerWhole;
        RecordLocation expected;
    };
    // clang-format off
    const Case cases[] = {
        {F::ReadOnly, F::Writable, true,  false, {W, P, N}},
        {F::ReadOnly, F::ReadOnly, true,  false, {W, P, N}},
        {F::ReadOnly, F::Writable, false, false, {P, P, N}},  // neither whole: the player's, as before
        {F::ReadOnly, F::Writable, true,  true,  {P, P, N}},
        {F::Locked,   F::Writable, true,  false, {P, P, N}},  // nothing else to read
        {F::Writable, F::Writable, true,  false, {W, W, N}},
    };
    // clang-format on
    for (const Case& c : cases) {
        RecordLocation got = ChooseRecordLocation(c.windowsFile, c.playerFile, c.windowsWhole, c.playerWhole);
        EXPECT_EQ(got, c.expected) << "windows " << static_cast<int>(c.windowsFile) << (c.windowsWhole ? "" : " short")
                                   << ", player " << static_cast<int>(c.playerFile) << (c.playerWhole ? "" : " short");
    }
}

// The Windows directory closed, its old record whole, the player's folder
// full: nothing is left there to hide the record, which is read again at the
// next start; an empty file an older run left there is read past too.
TEST_F(RecordLocationTest, AFullPlayersFolderKeepsTheRecordOfTheWindowsDirectory) {
    for (bool emptyFileThere : {false, true}) {
        SCOPED_TRACE(emptyFileThere ? "an empty file in the player's folder" : "no file in the player's folder");
        windows_ = MemoryPlace();
        player_ = MemoryPlace();
        windows_.creatable = false;
        HoldWindowsFile(FileState::ReadOnly);
        if (emptyFileThere) player_.state = FileState::Writable;
        player_.full = true;
        EXPECT_EQ(LoadSettingsFrom(store_), (ScoreSettings{ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE}));
        EXPECT_FALSE(SaveSettingsTo(store_, DefaultSettings()));
        EXPECT_TRUE(player_.bytes.empty());
        EXPECT_EQ(LoadSettingsFrom(store_), (ScoreSettings{ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE}));
        EXPECT_EQ(ReadScoreTable(store_)[2].seconds, 200u);

        // Room again: the player's folder takes the whole record.
        player_.full = false;
        EXPECT_TRUE(SaveSettingsTo(store_, DefaultSettings()));
        EXPECT_EQ(player_.bytes, support::ScoreFile(OldRows, support::NormalId, support::SoundOnId, support::MiniId));
        EXPECT_EQ(windows_.bytes, OldRecord);
        ExpectNothingOpen();
    }
}

}  // namespace
