// What crosses between the module's functions (web/shell/page_exports.cpp)
// and the page's JavaScript besides the session's own types: the frame, the
// sheets' numbers, the record call's answers. bridge.js reads them by the
// names the build writes into module_layout.js (web/build/module_layout.cpp).
#pragma once

#include <cstdint>

/* The sheets pw_load_sheet takes. */
enum class PageSheet : std::int32_t { MiniPanel, MiniTiles, LargePanel, LargeTiles };

/* What page_record_length answers besides a length. */
enum class RecordAnswer : std::int32_t { Missing = -1, Unusable = -2 };

/* What one pw_frame call tells the page, as 32-bit words in this order.
   `pixels` is 0 when no frame was composed: nothing changed, or the game
   has ended. */
struct PageFrame {
    std::int32_t pixels;  // RGBA, width x height, valid until the next call
    std::int32_t width, height;
    std::int32_t clockChanged;
    std::int32_t difficulty, sound, sizeMode, gravity;  // the menu's check marks
    std::int32_t ended;
    std::int32_t waitingForName;
    std::int32_t tilesLeft;
    std::int32_t language;      // the menu command of the language spoken, its check mark
    std::int32_t solvableOnly;  // the menu's check mark of only clearable deals
    std::int32_t asking;        // a SolverAsk: pw_question holds the question for the worker
};
