#include "scores/record_dialog.h"

#include "scores/score_file_win.h"
#include "scores/score_operations.h"
#include "scores/settings.h"
#include "scores/shell_links.h"

#if __has_include("res/resource.h")
#include "res/resource.h"
#endif
#ifndef IDD_NAME_ENTRY
#define IDD_NAME_ENTRY 129
#endif
#ifndef IDC_NAME_EDIT
#define IDC_NAME_EDIT 1000
#endif

namespace {

void ShowTable(HWND owner, const ScoreTable& entries) {
    char text[ScoreTableBufferSize];
    ScoreTableText(entries, text);
    MessageBoxA(owner, text, "ハイスコア", MB_OK);
}

}  // namespace

void CheckForRecord(HWND owner) {
    if (theGame == nullptr) return;
    Win32ScoreStore store;
    RecordCheck check =
        BeginRecordCheck(store, savedDifficulty, static_cast<std::uint32_t>(theGame->elapsedSeconds));
    if (!check.fileOpened) return;
    if (check.place < 0) {
        MessageBoxA(owner, "おめでとうございます!", "クリア", MB_OK);
        return;
    }
    DialogBoxParamA(appInstance, MAKEINTRESOURCEA(IDD_NAME_ENTRY), owner, NameDialogProc, 0);
    FinishRecordCheck(store, check, playerName);
    ShowTable(owner, check.contents.entries);
}

INT_PTR CALLBACK NameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: {
        HWND edit = GetDlgItem(dialog, IDC_NAME_EDIT);
        if (playerName[0] != '\0') {
            // Bounded copy: the edit control is given a terminated string.
            ShownName shown = NameForShowing(playerName);
            SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(shown.text));
            SendMessageA(edit, EM_SETSEL, 0, -1);
        }
        SetFocus(edit);
        return FALSE;  // keep the focus where it was just put
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            // The 10-byte limit cuts longer input to 9 bytes and the NUL. A cut
            // inside a double-byte character leaves its first byte, which would
            // swallow the table's line feed: the name ends before it instead.
            SendDlgItemMessageA(dialog, IDC_NAME_EDIT, WM_GETTEXT, sizeof playerName,
                                reinterpret_cast<LPARAM>(playerName));
            DropSplitCharacter(playerName, [](unsigned char byte) { return IsDBCSLeadByte(byte) != FALSE; });
            EndDialog(dialog, 1);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 1);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

void ShowHighScores(HWND owner) {
    Win32ScoreStore store;
    ShowTable(owner, ReadScoreTable(store));
}
