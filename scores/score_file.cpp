/*
 * Turns score file bytes into plain records and back, ranks new times, and builds the name, table
 * and path texts. A read lays the file's bytes over a prefilled image, then takes the fields apart
 * as they stand; options are judged only by the Valid functions. To enter a record, RecordPlace
 * gives the index, ShiftBelow frees it, and the caller then fills the entry, with SetEntryName for
 * its name. No function keeps state between calls.
 */
#include "scores/score_file.h"

#include <cstring>

namespace {

void PutU16(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value & 0xFF);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

void PutU32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF);
}

std::uint16_t GetU16(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | (at[1] << 8)); }

std::uint32_t GetU32(const std::uint8_t* at) {
    std::uint32_t value = 0;
    // Widened before the shift: a byte of 0x80 or more moved 24 places would overflow a signed
    // int.
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(at[i]) << (8 * i);
    return value;
}

/* Appends text to out at *length, never past the buffer's last byte. */
void Append(char (&out)[ScoreTableBufferSize], std::size_t* length, const char* text, std::size_t count) {
    std::size_t room = ScoreTableBufferSize - 1 - *length;
    if (count > room) count = room;
    std::memcpy(out + *length, text, count);
    *length += count;
    out[*length] = '\0';
}

/* %4d as printf does it: signed decimal, spaces on the left to 4 columns. */
void AppendTime(char (&out)[ScoreTableBufferSize], std::size_t* length, std::uint32_t seconds) {
    // Digits are made last first. The longest text, -2147483648, takes 11 characters.
    char digits[12];
    std::size_t count = 0;
    bool negative = (seconds & 0x80000000u) != 0;
    // Two's complement magnitude, so 0x80000000 gives 2147483648.
    std::uint32_t magnitude = negative ? (~seconds + 1u) : seconds;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative) digits[count++] = '-';
    // Padding goes out before the digits, which are then read backwards: 75 is held as 5, 7 and
    // comes out as two spaces and 75.
    for (std::size_t pad = count; pad < 4; ++pad) Append(out, length, " ", 1);
    while (count > 0) Append(out, length, &digits[--count], 1);
}

}  // namespace

ScoreSettings DefaultSettings() { return {ID_OPTION_NORMAL, ID_OPTION_SOUND_ON, ID_OPTION_MINI}; }

ScoreFileContents DefaultScoreFile() {
    ScoreFileContents contents;
    contents.options = DefaultSettings();
    return contents;
}

std::int32_t ValidDifficulty(std::int32_t value) {
    return value == ID_OPTION_EASY || value == ID_OPTION_NORMAL ? value : ID_OPTION_NORMAL;
}

std::int32_t ValidSound(std::int32_t value) {
    return value == ID_OPTION_SOUND_ON || value == ID_OPTION_SOUND_OFF ? value : ID_OPTION_SOUND_ON;
}

std::int32_t ValidSizeMode(std::int32_t value) {
    return value == ID_OPTION_MINI || value == ID_OPTION_LARGE ? value : ID_OPTION_MINI;
}

ScoreSettings ValidatedSettings(const ScoreSettings& read) {
    return {ValidDifficulty(read.difficulty), ValidSound(read.sound), ValidSizeMode(read.sizeMode)};
}

std::array<std::uint8_t, ScoreFileSize> EncodeScoreFile(const ScoreFileContents& contents) {
    std::array<std::uint8_t, ScoreFileSize> bytes{};
    PutU16(&bytes[0], ScoreFileMagic);
    for (int i = 0; i < ScoreEntryCount; ++i) {
        // Each entry takes 14 bytes, so entry 3, the first Normal one, has its time at 44 and its
        // name at 48.
        std::uint8_t* at = &bytes[2 + i * ScoreEntrySize];
        PutU32(at, contents.entries[i].seconds);
        std::memcpy(at + 4, contents.entries[i].name, ScoreNameSize);
    }
    PutU32(&bytes[ScoreDifficultyAt], static_cast<std::uint32_t>(contents.options.difficulty));
    PutU32(&bytes[ScoreSoundAt], static_cast<std::uint32_t>(contents.options.sound));
    PutU32(&bytes[ScoreSizeModeAt], static_cast<std::uint32_t>(contents.options.sizeMode));
    return bytes;
}

std::array<std::uint8_t, ScoreFileSize> UnreadScoreImage() {
    ScoreFileContents unread;  // default entries, zero options
    return EncodeScoreFile(unread);
}

ScoreFileContents DecodeScoreImage(const std::array<std::uint8_t, ScoreFileSize>& image) {
    ScoreFileContents contents;
    contents.magic = GetU16(&image[0]);
    for (int i = 0; i < ScoreEntryCount; ++i) {
        const std::uint8_t* at = &image[2 + i * ScoreEntrySize];
        contents.entries[i].seconds = GetU32(at);
        std::memcpy(contents.entries[i].name, at + 4, ScoreNameSize);
    }
    contents.options.difficulty = static_cast<std::int32_t>(GetU32(&image[ScoreDifficultyAt]));
    contents.options.sound = static_cast<std::int32_t>(GetU32(&image[ScoreSoundAt]));
    contents.options.sizeMode = static_cast<std::int32_t>(GetU32(&image[ScoreSizeModeAt]));
    return contents;
}

ScoreFileContents DecodeScoreFile(const std::uint8_t* bytes, std::size_t size) {
    std::array<std::uint8_t, ScoreFileSize> image = UnreadScoreImage();
    std::size_t count = size < ScoreFileSize ? size : ScoreFileSize;
    // The overlay goes byte by byte, not field by field: an 8-byte file ending in the name bytes
    // Al gives Albody, the tail coming from the default name. With size 0 the copy is skipped, so
    // bytes may then be null.
    if (count > 0) std::memcpy(image.data(), bytes, count);
    return DecodeScoreImage(image);
}

int RangeStart(std::int32_t difficulty) { return difficulty == ID_OPTION_EASY ? 0 : EntriesPerDifficulty; }

int RecordPlace(const ScoreTable& entries, std::int32_t difficulty, std::uint32_t seconds) {
    int first = RangeStart(difficulty);
    for (int i = first; i < first + EntriesPerDifficulty; ++i) {
        // Relies on the range being in ascending order. With Easy times 50, 80 and 120, a time of
        // 80 gives 2 and 120 gives -1.
        if (entries[i].seconds > seconds) return i;
    }
    return -1;
}

void ShiftBelow(ScoreTable& entries, int place) {
    if (place < 0 || place >= ScoreEntryCount) return;
    // Last index of the same difficulty: place 4 gives 4 - 1 + 3 - 1 = 5.
    int last = place - place % EntriesPerDifficulty + EntriesPerDifficulty - 1;
    // Runs from the end so that no entry is overwritten before it has been copied. The entry at
    // place keeps its old contents until the caller fills it.
    for (int k = last; k > place; --k) entries[k] = entries[k - 1];
}

std::size_t NameLength(const char (&name)[ScoreNameSize]) {
    std::size_t length = 0;
    while (length < ScoreNameSize && name[length] != '\0') ++length;
    return length;
}

void SetEntryName(ScoreEntry& entry, const char (&name)[ScoreNameSize]) {
    std::size_t length = NameLength(name);
    // Cleared before the copy, so name must not be entry.name itself.
    std::memset(entry.name, 0, ScoreNameSize);
    std::memcpy(entry.name, name, length);
}

void ComposeTypedName(const Cp932Character* typed, std::size_t count, char (&name)[ScoreNameSize]) {
    std::memset(name, 0, ScoreNameSize);
    std::size_t length = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Cp932Character& character = typed[i];
        // Stops instead of skipping: with 8 bytes stored, a two-byte character would make 10, and
        // a one-byte character after it is not tried either.
        if (character.count == 0 || character.count > 2 || length + character.count > TypedNameLimit) return;
        std::memcpy(name + length, character.bytes, character.count);
        length += character.count;
    }
}

std::size_t ShownNameLength(const char (&name)[ScoreNameSize]) {
    const std::size_t length = NameLength(name);
    std::size_t at = 0;
    // Must walk from the start, since a second byte can have a value in the first-byte range. For
    // 0x41 0x82 0xA0 0x82 it steps to 1, then 3, and returns 3.
    while (at < length) {
        const unsigned char byte = static_cast<unsigned char>(name[at]);
        const bool lead = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        if (!lead) {
            ++at;
        } else if (at + 1 < length) {
            at += 2;
        } else {
            return at;  // a first byte alone at the end
        }
    }
    return length;
}

ShownName NameForShowing(const char (&name)[ScoreNameSize]) {
    ShownName shown{};
    std::memcpy(shown.text, name, ShownNameLength(name));
    return shown;
}

std::size_t FormatScoreTable(const ScoreTable& entries, char (&out)[ScoreTableBufferSize]) {
    static const char* const labels[ScoreEntryCount] = {
        " Easy 1: ", " Easy 2: ", " Easy 3: ", " Normal 1: ", " Normal 2: ", " Normal 3: "};
    std::size_t length = 0;
    out[0] = '\0';
    // At worst the labels take 60 bytes, the times 66, the separators 18, the names 60 and the
    // line feeds 6, so Append cuts nothing.
    for (int i = 0; i < ScoreEntryCount; ++i) {
        Append(out, &length, labels[i], std::strlen(labels[i]));
        AppendTime(out, &length, entries[i].seconds);
        Append(out, &length, " : ", 3);
        Append(out, &length, entries[i].name, ShownNameLength(entries[i].name));
        Append(out, &length, "\n", 1);
    }
    return length;
}

bool ComposeScoreFilePath(const char* directory, std::size_t reportedLength, char (&out)[ScoreFilePathBufferSize]) {
    out[0] = '\0';
    // reportedLength leaves out the NUL, so 259 is the longest that fits: 259 + 13 + 1 = 273, the
    // whole of out.
    if (reportedLength == 0 || reportedLength >= WindowsDirectoryBufferSize) return false;
    std::memcpy(out, directory, reportedLength);
    std::memcpy(out + reportedLength, ScoreFileName, ScoreFileNameLength + 1);
    return true;
}
