// The check marks of the menu. An option's value is the command id of its
// checked item, in the Game, the saved settings and the score file alike.
#include "app/menu_marks.h"

#include "app/language.h"
#include "app/shell_state.h"

namespace {

void MarkPair(HMENU menu, int id, int first, int second) {
    if (id == first) {
        CheckMenuItem(menu, first, MF_BYCOMMAND | MF_CHECKED);
        CheckMenuItem(menu, second, MF_BYCOMMAND | MF_UNCHECKED);
    } else if (id == second) {
        CheckMenuItem(menu, first, MF_BYCOMMAND | MF_UNCHECKED);
        CheckMenuItem(menu, second, MF_BYCOMMAND | MF_CHECKED);
    }
}

}  // namespace

void MarkGravity(HMENU menu, bool on) {
    CheckMenuItem(menu, ID_OPTION_GRAVITY, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

void MarkDifficulty(HMENU menu, int id) {
    theGame->difficulty = id;
    MarkPair(menu, id, ID_OPTION_EASY, ID_OPTION_NORMAL);
}

void MarkSound(HMENU menu, int id) {
    theGame->sound = id;
    MarkPair(menu, id, ID_OPTION_SOUND_ON, ID_OPTION_SOUND_OFF);
}

void MarkSolvableOnly(HMENU menu, bool on) {
    CheckMenuItem(menu, ID_OPTION_SOLVABLE_ONLY, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

void MarkSizeMode(HMENU menu, int id) {
    theGame->sizeMode = id;
    MarkPair(menu, id, ID_OPTION_MINI, ID_OPTION_LARGE);
}

void MarkEveryChoice(HMENU menu) {
    MarkGravity(menu, theGame->gravityOn != 0);
    MarkDifficulty(menu, theGame->difficulty);
    MarkSound(menu, theGame->sound);
    MarkSizeMode(menu, theGame->sizeMode);
    MarkSolvableOnly(menu, solvableOnly);
    MarkLanguage(menu, language);
}
