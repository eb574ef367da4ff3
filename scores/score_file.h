// The score and settings file: its 98-byte layout, its defaults, the checks
// on its option values, the placing of a new best time and the table text.
// Pure functions over bytes and plain records; no platform header.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "game/command_ids.h"

constexpr std::size_t ScoreFileSize = 98;
constexpr std::size_t ScoreNameSize = 10;
constexpr int ScoreEntryCount = 6;
constexpr int EntriesPerDifficulty = 3;
constexpr std::size_t ScoreEntrySize = 4 + ScoreNameSize;
/* Bytes 0..85: the magic and the six entries; the three options follow. */
constexpr std::size_t ScoreEntriesEnd = 2 + ScoreEntryCount * ScoreEntrySize;
/* Where each option's little-endian word lies (the page's early script
   reads the size there too, before the module loads). */
constexpr std::size_t ScoreDifficultyAt = ScoreEntriesEnd;
constexpr std::size_t ScoreSoundAt = ScoreEntriesEnd + 4;
constexpr std::size_t ScoreSizeModeAt = ScoreEntriesEnd + 8;

/* Written by every writer, never tested by any reader. */
constexpr std::uint16_t ScoreFileMagic = 0xF012;
constexpr std::uint32_t DefaultSeconds = 9999;
constexpr char DefaultName[] = "nobody";

/* The file's name, appended to the Windows directory. */
constexpr char ScoreFileName[] = "\\Pailoom2.hsc";
constexpr std::size_t ScoreFileNameLength = sizeof ScoreFileName - 1;
/* The directory is asked for into a buffer of this many characters. */
constexpr std::size_t WindowsDirectoryBufferSize = 260;
constexpr std::size_t ScoreFilePathBufferSize = WindowsDirectoryBufferSize + ScoreFileNameLength;

/* The table text always fits here with its NUL (at most 210 bytes). */
constexpr std::size_t ScoreTableBufferSize = 256;

struct ScoreEntry {
    std::uint32_t seconds = DefaultSeconds;
    /* Text up to a NUL, zeros after it; a foreign file may leave no NUL at all. */
    char name[ScoreNameSize] = {'n', 'o', 'b', 'o', 'd', 'y', 0, 0, 0, 0};
};

using ScoreTable = std::array<ScoreEntry, ScoreEntryCount>;

/* The three options as menu command ids, in file order. */
struct ScoreSettings {
    std::int32_t difficulty = 0;
    std::int32_t sound = 0;
    std::int32_t sizeMode = 0;
    friend bool operator==(const ScoreSettings& a, const ScoreSettings& b) {
        return a.difficulty == b.difficulty && a.sound == b.sound && a.sizeMode == b.sizeMode;
    }
};

/* Everything the file holds. The magic as read is kept only to be ignored. */
struct ScoreFileContents {
    std::uint16_t magic = ScoreFileMagic;
    ScoreTable entries{};
    ScoreSettings options{};
};

/* Every reader and writer moves these fields one by one, in this order. */
constexpr std::size_t ScoreFieldCount = 1 + 2 * ScoreEntryCount + 3;
constexpr std::array<std::size_t, ScoreFieldCount> ScoreFieldSizes = {2,  4, 10, 4, 10, 4, 10, 4,
                                                                      10, 4, 10, 4, 10, 4, 4,  4};

ScoreSettings DefaultSettings();
/* The default table and the default options. */
ScoreFileContents DefaultScoreFile();

/* Each option is checked against its own pair alone; anything else
   (0 from a field the file did not hold, or foreign data) takes the default. */
std::int32_t ValidDifficulty(std::int32_t value);
std::int32_t ValidSound(std::int32_t value);
std::int32_t ValidSizeMode(std::int32_t value);
ScoreSettings ValidatedSettings(const ScoreSettings& read);

/* The image that file bytes are read onto. Fields that a short file does
   not hold keep their value from here: default entries (so a missing time
   counts as 9999 and can still be beaten) and zero options (which the
   option checks replace by their defaults). */
std::array<std::uint8_t, ScoreFileSize> UnreadScoreImage();

/* Reads the first min(size, 98) bytes over the unread image; bytes past
   the 98th are never looked at. */
ScoreFileContents DecodeScoreFile(const std::uint8_t* bytes, std::size_t size);
ScoreFileContents DecodeScoreImage(const std::array<std::uint8_t, ScoreFileSize>& image);
/* All 98 bytes; the magic written is always 0x12 0xF0, whatever was read. */
std::array<std::uint8_t, ScoreFileSize> EncodeScoreFile(const ScoreFileContents& contents);

/* First entry of the difficulty's range (0 for Easy, 3 for anything else). */
int RangeStart(std::int32_t difficulty);
/* The index of the first entry of the range whose time is greater than
   `seconds`, both unsigned 32-bit (an equal time does not displace a stored
   one); -1 when none is. */
int RecordPlace(const ScoreTable& entries, std::int32_t difficulty, std::uint32_t seconds);
/* Moves the entries of place's range below place one down (the last drops
   out), whole records byte for byte; the other difficulty is not touched. */
void ShiftBelow(ScoreTable& entries, int place);

/* Length of a name field's text: up to its NUL, at most 10 bytes. */
std::size_t NameLength(const char (&name)[ScoreNameSize]);
/* The text of `name` (at most 10 bytes, up to its NUL), then zeros to 10 bytes. */
void SetEntryName(ScoreEntry& entry, const char (&name)[ScoreNameSize]);
/* A stored name holds at most this many bytes of text, then a NUL. */
constexpr std::size_t TypedNameLimit = ScoreNameSize - 1;
/* One character the player typed, in code page 932: its one or two bytes,
   or no bytes at all when the character has no form there. */
struct Cp932Character {
    std::uint8_t count = 0;
    char bytes[2] = {0, 0};
};
/* The name stored from what was typed: whole characters in order while they
   fit TypedNameLimit bytes. It ends before the first character that does
   not fit or has no code page 932 form, so no lone or stand-in byte is ever
   stored. Zeros fill the rest of the field. */
void ComposeTypedName(const Cp932Character* typed, std::size_t count, char (&name)[ScoreNameSize]);
/* A name field as a C string: at most 10 bytes of text and a NUL. */
struct ShownName {
    char text[ScoreNameSize + 1];
};
/* How many of a name's bytes are shown: its text, less a last byte that
   begins a code page 932 pair with no second byte (only a damaged or
   foreign file holds one). Shown, it would take the byte after it, the
   table's line feed. The stored bytes stay as they are. */
std::size_t ShownNameLength(const char (&name)[ScoreNameSize]);
ShownName NameForShowing(const char (&name)[ScoreNameSize]);

/* The table text as code page 932 bytes: for each entry its label, its time
   as a signed 32-bit decimal padded with spaces to 4 columns (printf's %4d),
   " : ", its shown name (ShownNameLength) and a line feed. This is the one text the table
   box shows. Returns its length; out always ends with a NUL. */
std::size_t FormatScoreTable(const ScoreTable& entries, char (&out)[ScoreTableBufferSize]);

/* The directory as GetWindowsDirectoryA reported it (reportedLength is its
   result) followed by the file name. A result of 0, or one that does not fit
   the 260-character buffer (the platform then reports the size it needs and
   leaves no name), means there is no path: false, and the open fails. */
bool ComposeScoreFilePath(const char* directory, std::size_t reportedLength, char (&out)[ScoreFilePathBufferSize]);
