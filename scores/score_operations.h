// Loading and saving the options, reading the table and the file half of the
// record check, written once over ScoreStore. Each operation opens the file,
// moves its fields in file order from the first byte and closes it again.
#pragma once

#include <cstdint>

#include "scores/score_file.h"
#include "scores/score_store.h"

/* Options from the file, each checked against its pair. A file that cannot be
   opened is created with the default table and options; if that fails too,
   the defaults are still the result. */
ScoreSettings LoadSettingsFrom(ScoreStore& store);

/* Rewrites the first 98 bytes with the magic, the entries as they were and
   the given options. Nothing is written when either open fails. */
void SaveSettingsTo(ScoreStore& store, const ScoreSettings& settings);

/* The six entries for showing. A file that cannot be opened shows the
   default table (9999, "nobody"), as a freshly created file would. */
ScoreTable ReadScoreTable(ScoreStore& store);

/* The record check between reading the file and asking for a name. */
struct RecordCheck {
    bool fileOpened = false;       // false (with storable): the whole check does nothing
    bool storable = true;          // false: nothing can be written anywhere; only congratulated
    ScoreFileContents contents{};  // as read, then shifted, with the new time
    int place = -1;                // entry taking the new time; -1 when none
};

/* Reads the whole file and closes it, finds the place of `seconds` in the
   difficulty's three entries, moves the entries below it down and puts the
   time in. The file is closed on return, so nothing is held while the
   player types. */
RecordCheck BeginRecordCheck(ScoreStore& store, std::int32_t difficulty, std::uint32_t seconds);

/* Puts the name into the new entry and rewrites the file with the option
   values read at the start (not the current settings). A failed open only
   loses the write. Does nothing for a check without a place. */
void FinishRecordCheck(ScoreStore& store, RecordCheck& check, const char (&name)[ScoreNameSize]);
