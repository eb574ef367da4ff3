// The three persisted options as menu command ids, and the two operations
// that carry them between the score file and the program.
#pragma once

#include <cstdint>

/* Zero until LoadSettings; afterwards each holds one id of its pair. */
extern std::int32_t savedDifficulty;
extern std::int32_t savedSound;
extern std::int32_t savedSizeMode;

/* Run once while the main window is created: reads the options, creating
   the file with defaults when it cannot be opened. */
void LoadSettings();
/* Run once after the message loop: writes the three options back, leaving
   the six entries as they are. */
void SaveSettings();
