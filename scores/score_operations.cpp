#include "scores/score_operations.h"

#include <algorithm>
#include <array>

namespace {

using Image = std::array<std::uint8_t, ScoreFileSize>;

/* Reads fields in file order onto the unread image until `end` bytes are
   covered. A read that meets the end of the file delivers what is there and
   leaves the rest of the field, and the later fields, as they were. */
Image ReadFields(ScoreStore& store, std::size_t end) {
    Image image = UnreadScoreImage();
    std::size_t at = 0;
    for (std::size_t size : ScoreFieldSizes) {
        if (at + size > end) break;
        store.Read(&image[at], size);
        at += size;
    }
    return image;
}

/* Whatever follows the 98 bytes, read after all of them were. */
std::vector<std::uint8_t> ReadTail(ScoreStore& store) {
    std::vector<std::uint8_t> tail;
    std::uint8_t chunk[4096];
    for (std::size_t got; (got = store.Read(chunk, sizeof chunk)) > 0;) tail.insert(tail.end(), chunk, chunk + got);
    return tail;
}

std::vector<std::uint8_t> FileBytes(const ScoreFileContents& contents, const std::vector<std::uint8_t>& tail) {
    Image image = EncodeScoreFile(contents);
    std::vector<std::uint8_t> bytes(image.size() + tail.size());
    std::copy(image.begin(), image.end(), bytes.begin());
    std::copy(tail.begin(), tail.end(), bytes.begin() + static_cast<std::ptrdiff_t>(image.size()));
    return bytes;
}

bool StoreFile(ScoreStore& store, const ScoreFileContents& contents, const std::vector<std::uint8_t>& tail) {
    std::vector<std::uint8_t> bytes = FileBytes(contents, tail);
    return store.Store(bytes.data(), bytes.size());
}

/* The whole file read and closed; false (and nothing read) when it does not open. */
bool ReadWholeFile(ScoreStore& store, ScoreFileContents& contents, std::vector<std::uint8_t>& tail) {
    if (!store.OpenExisting()) return false;
    contents = DecodeScoreImage(ReadFields(store, ScoreFileSize));
    tail = ReadTail(store);
    store.Close();
    return true;
}

}  // namespace

ScoreSettings LoadSettingsFrom(ScoreStore& store) {
    if (!store.OpenExisting()) {
        // A failed creation is not reported: only the defaults take effect.
        ScoreFileContents fresh = DefaultScoreFile();
        std::vector<std::uint8_t> bytes = FileBytes(fresh, {});
        store.StoreNew(bytes.data(), bytes.size());
        return fresh.options;
    }
    ScoreFileContents read = DecodeScoreImage(ReadFields(store, ScoreFileSize));
    store.Close();
    return ValidatedSettings(read.options);
}

bool SaveSettingsTo(ScoreStore& store, const ScoreSettings& settings) {
    ScoreFileContents contents;
    std::vector<std::uint8_t> tail;
    if (!ReadWholeFile(store, contents, tail)) return false;
    contents.options = settings;
    return StoreFile(store, contents, tail);
}

bool SaveChangedSettingsTo(ScoreStore& store, const ScoreSettings& settings, ScoreSettings& since) {
    ScoreFileContents contents;
    std::vector<std::uint8_t> tail;
    if (!ReadWholeFile(store, contents, tail)) return false;
    const ScoreSettings file = ValidatedSettings(contents.options);
    contents.options.difficulty = settings.difficulty != since.difficulty ? settings.difficulty : file.difficulty;
    contents.options.sound = settings.sound != since.sound ? settings.sound : file.sound;
    contents.options.sizeMode = settings.sizeMode != since.sizeMode ? settings.sizeMode : file.sizeMode;
    if (!StoreFile(store, contents, tail)) return false;
    since = settings;
    return true;
}

ScoreTable ReadScoreTable(ScoreStore& store) {
    if (!store.OpenExisting()) return DefaultScoreFile().entries;
    ScoreFileContents contents = DecodeScoreImage(ReadFields(store, ScoreEntriesEnd));
    store.Close();
    return contents.entries;
}

RecordCheck BeginRecordCheck(ScoreStore& store, std::int32_t difficulty, std::uint32_t seconds) {
    RecordCheck check;
    check.storable = store.CanStore();
    if (!ReadWholeFile(store, check.contents, check.tail)) return check;
    check.fileOpened = true;
    // A time that could not be kept is no record: the name is not asked.
    if (!check.storable) return check;
    check.place = RecordPlace(check.contents.entries, difficulty, seconds);
    if (check.place >= 0) {
        ShiftBelow(check.contents.entries, check.place);
        check.contents.entries[check.place].seconds = seconds;
    }
    return check;
}

bool FinishRecordCheck(ScoreStore& store, RecordCheck& check, const char (&name)[ScoreNameSize]) {
    if (!check.fileOpened || check.place < 0) return false;
    SetEntryName(check.contents.entries[check.place], name);
    return StoreFile(store, check.contents, check.tail);
}
