/*
 * Runs the record check in two halves around the name dialog: the session first decides the step,
 * then finishes it and returns the table to show. Both halves use one store.
 */
#include "app/record_check.h"

#include "app/boxes.h"
#include "scores/record_dialog.h"
#include "scores/score_file_win.h"

namespace {

void ShowTable(HWND owner, HINSTANCE instance, const TableText& table) {
    ShowTable(owner, instance, table.text, table.length, table.captionId);
}

}  // namespace

void CheckForRecord(HWND owner, HINSTANCE instance, Session& session) {
    const BoxOpen open;
    Win32ScoreStore store;
    RecordStep step = session.BeginRecordCheck(store);
    switch (step.kind) {
    case RecordStep::Kind::Nothing:
        return;
    case RecordStep::Kind::Congratulate:
        ShowBox(owner, instance, *step.box);
        return;
    case RecordStep::Kind::AskName:
        break;
    }
    // The dialog fills the session's name buffer, so it has to close before the check is finished.
    AskName(instance, owner, session.PlayerName());
    ShowTable(owner, instance, session.FinishRecordCheck(store, step.check));
}

void ShowHighScores(HWND owner, HINSTANCE instance) {
    const BoxOpen open;
    Win32ScoreStore store;
    ShowTable(owner, instance, Session::ReadTable(store));
}
