#include "scores/record_dialog.h"

#include "scores/score_file_win.h"
#include "scores/score_operations.h"
#include "scores/settings.h"
#include "scores/shell_links.h"
#include "scores/shown_text.h"

#include <vector>

#include "res/resource.h"

namespace {

void ShowTable(HWND owner, const ScoreTable& entries) {
    char text[ScoreTableBufferSize];
    std::size_t length = FormatScoreTable(entries, text);
    MessageBoxW(owner, WideFromCp932(text, length).c_str(), WideFromCp932("ハイスコア").c_str(), MB_OK);
}

/* What the edit holds, read as UTF-16 and stored as code page 932. */
void TakeTypedName(HWND edit) {
    int units = GetWindowTextLengthW(edit);
    std::vector<wchar_t> text(static_cast<std::size_t>(units > 0 ? units : 0) + 1, L'\0');
    int got = GetWindowTextW(edit, text.data(), static_cast<int>(text.size()));
    std::vector<Cp932Character> typed;
    // Enough characters to fill the name; the rest cannot be stored anyway.
    for (int i = 0; i < got && typed.size() <= TypedNameLimit; ++i) typed.push_back(Cp932Of(text[i]));
    ComposeTypedName(typed.data(), typed.size(), playerName);
}

}  // namespace

void CheckForRecord(HWND owner) {
    if (theGame == nullptr) return;
    Win32ScoreStore store;
    RecordCheck check = BeginRecordCheck(store, savedDifficulty, static_cast<std::uint32_t>(theGame->elapsedSeconds));
    // Where nothing can be kept, a clear is still congratulated.
    if (!check.fileOpened && check.storable) return;
    if (check.place < 0) {
        ShowBox(owner, "おめでとうございます!", "クリア", MB_OK);
        return;
    }
    DialogBoxParamW(appInstance, MAKEINTRESOURCEW(IDD_NAME_ENTRY), owner, NameDialogProc, 0);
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
            SetWindowTextW(edit, WideFromCp932(shown.text).c_str());
            SendMessageW(edit, EM_SETSEL, 0, -1);
        }
        SetFocus(edit);
        return FALSE;  // keep the focus where it was just put
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            TakeTypedName(GetDlgItem(dialog, IDC_NAME_EDIT));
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
