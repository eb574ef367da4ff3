// The menu commands: what the session answers turned into menu marks,
// window placement, repaints and boxes.
#include "app/commands.h"

#include "app/boxes.h"
#include "app/clock_and_sound.h"
#include "app/deal_boxes.h"
#include "app/end_of_game.h"
#include "app/language.h"
#include "app/menu_marks.h"
#include "app/panel_sheets.h"
#include "app/paint.h"
#include "app/record_check.h"
#include "app/shell_state.h"
#include "app/solver_worker.h"
#include "app/user_settings.h"
#include "app/window_placement.h"

namespace {

// The registry keeps the choice at once, so a run that ends any way at all
// still leaves it for the next.
void MarkAndKeepSolvableOnly(HMENU menu) {
    MarkSolvableOnly(menu, solvableOnly);
    WriteSolvableOnly(solvableOnly);
}

void Remark(HWND window, Marks marks) {
    HMENU menu = GetMenu(window);
    switch (marks) {
    case Marks::None:
        break;
    case Marks::Difficulty:
        MarkDifficulty(menu, theGame->difficulty);
        break;
    case Marks::Sound:
        MarkSound(menu, theGame->sound);
        break;
    case Marks::SizeMode:
        MarkSizeMode(menu, theGame->sizeMode);
        break;
    case Marks::Gravity:
        MarkGravity(menu, theGame->gravityOn != 0);
        break;
    case Marks::SolvableOnly:
        MarkAndKeepSolvableOnly(menu);
        break;
    case Marks::Language:
        MarkLanguage(menu, language);
        WriteLanguageCode(languages[IndexOf(language)].code);
        break;
    }
}

// The words go, the game stays: a menu of the new language with every mark
// as it was, its panel sheets, and the window fitted to the new bar (which
// may wrap onto another line) where it stands.
void Relabel(HWND window) {
    UseLanguage(language);
    HMENU fresh = LoadLanguageMenu(appInstance);
    if (fresh) {
        HMENU old = GetMenu(window);
        MarkEveryChoice(fresh);
        SetMenu(window, fresh);
        if (old) DestroyMenu(old);
    }
    LoadPanelSheets(appInstance);
    RefitWindow(window, theGame->sizeMode);
}

// Only Yes acts. Escape and the close button answer IDCANCEL under Wine, and
// a player backing out must not lose the game.
bool Confirmed(HWND window, const Box& question) { return ShowBox(window, appInstance, question) == IDYES; }

void CarryOut(HWND window, const CommandOutcome& outcome) {
    PlaySoundPlan(*theGame, outcome.sound);
    if (outcome.quit) {
        KillTimer(window, ClockTimerId);
        PostQuitMessage(0);
        return;
    }
    if (outcome.relabel) Relabel(window);
    Remark(window, outcome.marks);
    Remark(window, outcome.alsoMarks);
    if (outcome.placeWindow) {
        GetClientRect(window, &clientRect);
        PlaceWindow(window, theGame->sizeMode);
    }
    if (outcome.rebuildBackBuffer) RebuildBackBuffer(*theGame, window);
    if (outcome.repaint != RepaintRequest::NoRepaint)
        InvalidateRect(window, nullptr, outcome.repaint == RepaintRequest::RepaintErase);
    // The solver's undo offer: only Yes undoes.
    if (outcome.box && outcome.undoOnYes > 0) {
        if (Confirmed(window, *outcome.box)) CarryOut(window, ShellSession().UndoBack(outcome.undoOnYes));
    } else if (outcome.box) {
        ShowBox(window, appInstance, *outcome.box);
    }
    if (outcome.showTable) ShowHighScores(window, appInstance);
    if (outcome.askDealNumber) AskDealNumber(window, CarryOut);
    if (outcome.showStatistics) ShowStatistics(window);
}

// A search's answer that comes while a command's question is up waits for
// it, so no box opens over the question: Quit is the one command asked
// during a search, and its Yes ends the run with the answer unshown.
bool questionUp = false;
std::optional<SolverAnswer> answerHeld;

}  // namespace

void HandleCommand(HWND window, int commandId) {
    // The window is disabled while a box is open: a command now is input
    // queued before the box, which would open a second box under the first.
    if (AnyBoxOpen()) return;
    Session& session = ShellSession();
    // During a search the session takes Quit alone: nothing is asked for a
    // command that would be dropped.
    if (session.Asked() && commandId != ID_GAME_QUIT) return;
    if (const std::optional<Box> question = session.QuestionFor(commandId)) {
        questionUp = true;
        const bool yes = Confirmed(window, *question);
        questionUp = false;
        std::optional<SolverAnswer> held;
        held.swap(answerHeld);
        if (!yes) {
            if (held) CarryOut(window, session.Answer(*held));
            return;
        }
    }
    const CommandOutcome outcome = session.Command(commandId);
    CarryOut(window, outcome);
    // The search runs on a worker; its answer comes as a message.
    if (outcome.solve) StartSearch(window, *outcome.solve, *theGame);
}

void HandleSolverAnswer(HWND window, WPARAM wParam, LPARAM lParam) {
    const std::optional<SolverAnswer> answer = TakeSolverAnswer(window, wParam, lParam);
    if (!answer) return;
    if (questionUp) {
        answerHeld = answer;
        return;
    }
    CarryOut(window, ShellSession().Answer(*answer));
}
