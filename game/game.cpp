#include "game/game.h"

// Before the first deal nothing reads the board; start it empty with every
// counter and flag of play at zero so the record is never indeterminate.
Game::Game() { cells.fill(EmptyCell); }
