// Loading and saving the options, reading the table and the file half of the
// record check, written once over ScoreStore. Each operation opens the file,
// reads its fields in file order from the first byte and closes it again;
// a write puts the whole file at once (ScoreStore::Store).
#pragma once

#include <cstdint>
#include <vector>

#include "scores/score_file.h"
#include "scores/score_store.h"

/* Options from the file, each checked against its pair. Where there is no
   file, one is made with the default table and options; a file that is
   there but cannot be opened is left alone. Either way the defaults are the
   result. */
ScoreSettings LoadSettingsFrom(ScoreStore& store);

/* Rewrites the first 98 bytes with the magic, the entries as they were and
   the given options, a longer file's tail kept. Nothing is written when the
   file cannot be opened; false when nothing was written. */
bool SaveSettingsTo(ScoreStore& store, const ScoreSettings& settings);

/* As SaveSettingsTo, but an option still at its value in `since` (as last
   loaded or saved) takes the file's own, checked: only what the player
   changed goes over the file, so options that could not be read at the
   start are not replaced by the defaults used meanwhile. On success `since`
   becomes `settings`. */
bool SaveChangedSettingsTo(ScoreStore& store, const ScoreSettings& settings, ScoreSettings& since);

/* The six entries for showing. A file that cannot be opened shows the
   default table (9999, "nobody"), as a freshly created file would. */
ScoreTable ReadScoreTable(ScoreStore& store);

/* The record check between reading the file and asking for a name. */
struct RecordCheck {
    bool fileOpened = false;         // false (with storable): the whole check does nothing
    bool storable = true;            // false: nothing can be written anywhere; only congratulated
    ScoreFileContents contents{};    // as read, then shifted, with the new time
    std::vector<std::uint8_t> tail;  // the file's bytes past the 98th, written back as they were
    int place = -1;                  // entry taking the new time; -1 when none
};

/* Reads the whole file and closes it, finds the place of `seconds` in the
   difficulty's three entries, moves the entries below it down and puts the
   time in. The file is closed on return, so nothing is held while the
   player types. */
RecordCheck BeginRecordCheck(ScoreStore& store, std::int32_t difficulty, std::uint32_t seconds);

/* Puts the name into the new entry and rewrites the file with the option
   values read at the start (not the current settings). A failed write only
   loses the write (false). Does nothing for a check without a place. */
bool FinishRecordCheck(ScoreStore& store, RecordCheck& check, const char (&name)[ScoreNameSize]);
