#include "scores/score_operations.h"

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

void WriteFields(ScoreStore& store, const ScoreFileContents& contents) {
    Image bytes = EncodeScoreFile(contents);
    std::size_t at = 0;
    for (std::size_t size : ScoreFieldSizes) {
        store.Write(&bytes[at], size);
        at += size;
    }
}

}  // namespace

ScoreSettings LoadSettingsFrom(ScoreStore& store) {
    if (!store.OpenExisting()) {
        // A failed creation is not tested: the writes then go nowhere and
        // only the defaults take effect.
        bool created = store.CreateEmpty();
        ScoreFileContents fresh = DefaultScoreFile();
        if (created) {
            WriteFields(store, fresh);
            store.Close();
        }
        return fresh.options;
    }
    ScoreFileContents read = DecodeScoreImage(ReadFields(store, ScoreFileSize));
    store.Close();
    return ValidatedSettings(read.options);
}

void SaveSettingsTo(ScoreStore& store, const ScoreSettings& settings) {
    if (!store.OpenExisting()) return;
    ScoreFileContents contents = DecodeScoreImage(ReadFields(store, ScoreEntriesEnd));
    store.Close();
    if (!store.OpenForRewrite()) return;
    contents.options = settings;
    WriteFields(store, contents);
    store.Close();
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
    if (!store.OpenExisting()) return check;
    check.fileOpened = true;
    check.contents = DecodeScoreImage(ReadFields(store, ScoreFileSize));
    store.Close();
    // A time that could not be kept is no record: the name is not asked.
    if (!check.storable) return check;
    check.place = RecordPlace(check.contents.entries, difficulty, seconds);
    if (check.place >= 0) {
        ShiftBelow(check.contents.entries, check.place);
        check.contents.entries[check.place].seconds = seconds;
    }
    return check;
}

void FinishRecordCheck(ScoreStore& store, RecordCheck& check, const char (&name)[ScoreNameSize]) {
    if (!check.fileOpened || check.place < 0) return;
    SetEntryName(check.contents.entries[check.place], name);
    if (!store.OpenForRewrite()) return;
    WriteFields(store, check.contents);
    store.Close();
}
