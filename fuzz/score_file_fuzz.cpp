// Fuzzes the score file's reader, the load/save/record logic over an
// in-memory file, the record placement and the table text, with any bytes.
// A broken invariant aborts, so libFuzzer keeps the input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "scores/score_file.h"
#include "scores/score_operations.h"
#include "tests/support/art_rules.h"

namespace {

// Unlike assert, this stays active when NDEBUG is defined. The do-while makes it one statement, so
// it can follow an unbraced if or for. A comma outside parentheses in the condition would split it
// into two macro arguments.
#define REQUIRE(condition)                                                               \
    do {                                                                                 \
        if (!(condition)) {                                                              \
            std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                \
        }                                                                                \
    } while (0)

/* A file as a byte vector with a position; opens always work. */
class MemoryStore : public ScoreStore {
public:
    explicit MemoryStore(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    bool OpenExisting() override {
        // Opening twice without a Close between aborts, so the logic under test has to pair the
        // two.
        REQUIRE(!open_);
        open_ = true;
        at_ = 0;
        return true;
    }
    std::size_t Read(std::uint8_t* data, std::size_t size) override {
        REQUIRE(open_);
        // The first test keeps the unsigned subtraction from wrapping. A five-byte file read four
        // bytes at a time gives 4, 1, then 0.
        std::size_t count = at_ >= bytes_.size() ? 0 : std::min(size, bytes_.size() - at_);
        // An empty vector's data() may be null, which memcpy must not be given even for zero
        // bytes.
        if (count > 0) std::memcpy(data, bytes_.data() + at_, count);
        at_ += count;
        return count;
    }
    void Close() override { open_ = false; }
    bool Store(const std::uint8_t* data, std::size_t size) override {
        // A save has to finish reading and close before it stores. The new bytes replace the whole
        // file, length included, so a caller that drops a tail loses it.
        REQUIRE(!open_);
        bytes_.assign(data, data + size);
        return true;
    }
    bool StoreNew(const std::uint8_t*, std::size_t) override { return false; }
    bool open() const { return open_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool open_ = false;
};

bool ShiftJisLead(unsigned char byte) { return support::IsShiftJisLeadByte(byte); }

bool InPair(std::int32_t value, std::int32_t a, std::int32_t b) { return value == a || value == b; }

void CheckDecode(const std::uint8_t* data, std::size_t size) {
    ScoreFileContents read = DecodeScoreFile(data, size);
    auto written = EncodeScoreFile(read);
    auto unread = UnreadScoreImage();
    REQUIRE(written[0] == 0x12 && written[1] == 0xF0);
    // Encoding writes its own first two bytes whatever the input held, so the comparison starts at
    // 2. Everything else must survive unchanged, even option values that are not valid. With a
    // ten-byte input, bytes 2 to 9 come from the data and the rest from the unread image.
    for (std::size_t i = 2; i < ScoreFileSize; ++i) REQUIRE(written[i] == (i < size ? data[i] : unread[i]));

    ScoreSettings valid = ValidatedSettings(read.options);
    REQUIRE(InPair(valid.difficulty, ID_OPTION_EASY, ID_OPTION_NORMAL));
    REQUIRE(InPair(valid.sound, ID_OPTION_SOUND_ON, ID_OPTION_SOUND_OFF));
    REQUIRE(InPair(valid.sizeMode, ID_OPTION_MINI, ID_OPTION_LARGE));
    // A sound value that is already one of the two must pass through, so a validator that always
    // answered with a default would be caught.
    if (InPair(read.options.sound, ID_OPTION_SOUND_ON, ID_OPTION_SOUND_OFF)) REQUIRE(valid.sound == read.options.sound);

    char text[ScoreTableBufferSize];
    std::size_t length = FormatScoreTable(read.entries, text);
    // Equal lengths show that the text is terminated and has no zero byte inside.
    REQUIRE(length == std::strlen(text));
    REQUIRE(length <= 210);
    int lines = 0;
    for (std::size_t i = 0; i < length; ++i) lines += text[i] == '\n';
    REQUIRE(lines == 6 + [&] {
        int inNames = 0;  // a name may hold line feeds of its own
        for (const ScoreEntry& entry : read.entries)
            for (std::size_t i = 0; i < NameLength(entry.name); ++i) inNames += entry.name[i] == '\n';
        return inNames;
    }());

    for (const ScoreEntry& entry : read.entries) {
        ShownName shown = NameForShowing(entry.name);
        // Only a first byte of a pair left alone at the end is not shown.
        const std::size_t shownLength = std::strlen(shown.text);
        REQUIRE(shownLength == ShownNameLength(entry.name));
        REQUIRE(std::memcmp(shown.text, entry.name, shownLength) == 0);
        // For a name of 'A', 'B' and a lone 0x82, two bytes are shown and the third must be a
        // first byte.
        REQUIRE(shownLength == NameLength(entry.name) ||
                (shownLength + 1 == NameLength(entry.name) && ShiftJisLead(entry.name[shownLength])));
        ScoreEntry copy;
        SetEntryName(copy, entry.name);
        std::size_t n = NameLength(entry.name);
        REQUIRE(std::memcmp(copy.name, entry.name, n) == 0);
        // Whatever the file held after the name's end must not be carried into the copy.
        for (std::size_t i = n; i < ScoreNameSize; ++i) REQUIRE(copy.name[i] == 0);

        // The field's bytes as typed characters (a first byte takes the next;
        // bytes no character starts with stand for a character without a
        // form): the stored name is the longest run of whole characters from
        // the start that fits nine bytes and meets none without a form.
        std::vector<Cp932Character> typed;
        for (std::size_t i = 0; i < n; ++i) {
            unsigned char byte = static_cast<unsigned char>(entry.name[i]);
            Cp932Character c;
            if (byte == 0x80 || byte == 0xA0 || byte >= 0xFD) {
                typed.push_back(c);
                continue;
            }
            c.bytes[0] = entry.name[i];
            c.count = 1;
            // A first byte in the last place has no partner and stays a one-byte character.
            if (ShiftJisLead(byte) && i + 1 < n) {
                c.bytes[1] = entry.name[++i];
                c.count = 2;
            }
            typed.push_back(c);
        }
        char stored[ScoreNameSize];
        ComposeTypedName(typed.data(), typed.size(), stored);
        std::size_t kept = NameLength(stored);
        REQUIRE(kept <= TypedNameLimit);
        for (std::size_t i = kept; i < ScoreNameSize; ++i) REQUIRE(stored[i] == 0);
        std::size_t at = 0, whole = 0;
        // The walk stops at the first character that does not fit, and a shorter one later may not
        // fill the gap. Eight single bytes followed by a pair would make ten, so eight are kept.
        while (whole < typed.size() && typed[whole].count > 0 && at + typed[whole].count <= TypedNameLimit) {
            REQUIRE(std::memcmp(stored + at, typed[whole].bytes, typed[whole].count) == 0);
            at += typed[whole++].count;
        }
        REQUIRE(at == kept);
    }
}

void CheckPlacement(const ScoreTable& before, std::int32_t difficulty, std::uint32_t seconds) {
    int first = RangeStart(difficulty);
    int place = RecordPlace(before, difficulty, seconds);
    if (place < 0) {
        // No place means that no entry in the range is slower; equalling the last time is not
        // enough.
        for (int i = first; i < first + EntriesPerDifficulty; ++i) REQUIRE(before[i].seconds <= seconds);
        return;
    }
    REQUIRE(place >= first && place < first + EntriesPerDifficulty);
    REQUIRE(before[place].seconds > seconds);
    // The place is the first strictly slower entry, so a tie goes below the older record. In a
    // range starting 100, 200, 300, a new 200 gets first + 2.
    for (int i = first; i < place; ++i) REQUIRE(before[i].seconds <= seconds);
    ScoreTable after = before;
    ShiftBelow(after, place);
    for (int i = 0; i < ScoreEntryCount; ++i) {
        // Entries below the place move down by one and the range's last drops out. The place
        // itself still holds its old entry, and the other difficulty's entries must not move: a,
        // b, c shifted at the first place gives a, a, b.
        const ScoreEntry& expected = (i > place && i < first + EntriesPerDifficulty) ? before[i - 1] : before[i];
        REQUIRE(after[i].seconds == expected.seconds);
        REQUIRE(std::memcmp(after[i].name, expected.name, ScoreNameSize) == 0);
    }
}

void CheckOperations(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> file(data, data + size);
    ScoreFileContents read = DecodeScoreFile(data, size);

    MemoryStore loading(file);
    ScoreSettings loaded = LoadSettingsFrom(loading);
    REQUIRE(!loading.open());
    REQUIRE(loading.bytes() == file);
    REQUIRE(loaded == ValidatedSettings(read.options));

    MemoryStore saving(file);
    SaveSettingsTo(saving, loaded);
    REQUIRE(!saving.open());
    const auto& saved = saving.bytes();
    // A short file grows to full size, while a longer one keeps its extra bytes, compared below.
    REQUIRE(saved.size() == std::max(size, ScoreFileSize));
    for (std::size_t i = 2; i < ScoreEntriesEnd && i < size; ++i) REQUIRE(saved[i] == data[i]);
    for (std::size_t i = ScoreFileSize; i < size; ++i) REQUIRE(saved[i] == data[i]);
    ScoreFileContents reread = DecodeScoreFile(saved.data(), saved.size());
    REQUIRE(reread.options == loaded);

    std::int32_t difficulty = size > 0 && (data[0] & 1) ? ID_OPTION_EASY : ID_OPTION_NORMAL;
    std::uint32_t seconds = 0;
    if (size >= 4) std::memcpy(&seconds, data + size - 4, 4);
    // Three of the four values of these two bits limit the time to 0 to 9999; the fourth leaves
    // the full 32-bit range.
    if (size > 1 && (data[1] & 3) != 0) seconds %= 10000;  // mostly times the clock can reach
    CheckPlacement(read.entries, difficulty, seconds);

    MemoryStore recording(file);
    RecordCheck check = BeginRecordCheck(recording, difficulty, seconds);
    REQUIRE(check.fileOpened && !recording.open());
    REQUIRE(recording.bytes() == file);
    char name[ScoreNameSize];
    // The name is the input read backwards, padded with zeros. It may fill the field without a
    // terminator.
    for (std::size_t i = 0; i < ScoreNameSize; ++i) name[i] = static_cast<char>(i < size ? data[size - 1 - i] : 0);
    FinishRecordCheck(recording, check, name);
    REQUIRE(!recording.open());
    if (check.place < 0) {
        REQUIRE(recording.bytes() == file);
    } else {
        ScoreFileContents after = DecodeScoreFile(recording.bytes().data(), recording.bytes().size());
        REQUIRE(after.entries[check.place].seconds == seconds);
        REQUIRE(NameLength(after.entries[check.place].name) == NameLength(name));
        // Compared with the options as read, not as validated: recording a time must not correct
        // them.
        REQUIRE(after.options == read.options);
    }
}

void CheckPath(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return;
    // The reported length is taken from the input separately from the directory text, so the two
    // may disagree.
    std::size_t reported = data[0] | (data[1] << 8);
    char directory[WindowsDirectoryBufferSize] = {};
    std::memcpy(directory, data + 2, std::min(size - 2, sizeof directory));
    char path[ScoreFilePathBufferSize];
    bool ok = ComposeScoreFilePath(directory, reported, path);
    REQUIRE(ok == (reported > 0 && reported < WindowsDirectoryBufferSize));
    // The 14 bytes are the 13 characters of the name and its terminating zero, placed at the
    // reported length even if the directory text ends earlier.
    if (ok) REQUIRE(std::memcmp(path + reported, "\\Pailoom2.hsc", 14) == 0);
}

}  // namespace

// Failures show only as an abort. Each check builds its own stores, so no state passes between
// inputs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckDecode(data, size);
    CheckOperations(data, size);
    CheckPath(data, size);
    return 0;
}
