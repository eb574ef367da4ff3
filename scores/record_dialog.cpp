#include "scores/record_dialog.h"

#include <vector>

#include "res/resource.h"
#include "res/resource_language.h"
#include "scores/shown_text.h"

namespace {

using NameBuffer = char[ScoreNameSize];

NameBuffer& NameOf(HWND dialog) { return *reinterpret_cast<NameBuffer*>(GetWindowLongPtrW(dialog, DWLP_USER)); }

/* What the edit holds, read as UTF-16 and stored as code page 932. */
void TakeTypedName(HWND edit, NameBuffer& name) {
    int units = GetWindowTextLengthW(edit);
    std::vector<wchar_t> text(static_cast<std::size_t>(units > 0 ? units : 0) + 1, L'\0');
    int got = GetWindowTextW(edit, text.data(), static_cast<int>(text.size()));
    std::vector<Cp932Character> typed;
    // Enough characters to fill the name; the rest cannot be stored anyway.
    for (int i = 0; i < got && typed.size() <= TypedNameLimit; ++i) typed.push_back(Cp932Of(text[i]));
    ComposeTypedName(typed.data(), typed.size(), name);
}

}  // namespace

void AskName(HINSTANCE instance, HWND owner, char (&name)[ScoreNameSize]) {
    // The dialog of the current language's block. The buffer travels with
    // the dialog, so no procedure keeps state of its own.
    HRSRC found = FindLanguageResource(instance, reinterpret_cast<LPCWSTR>(RT_DIALOG), IDD_NAME_ENTRY);
    HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    const auto* dialog = loaded ? static_cast<const DLGTEMPLATE*>(LockResource(loaded)) : nullptr;
    if (!dialog) return;
    DialogBoxIndirectParamW(instance, dialog, owner, NameDialogProc, reinterpret_cast<LPARAM>(&name));
}

void ShowTable(HWND owner, HINSTANCE instance, const char* text, std::size_t length, int captionId) {
    LanguageMessageBox(owner, instance, WideFromCp932(text, length).c_str(), ResourceText(instance, captionId).c_str(),
                       MB_OK);
}

INT_PTR CALLBACK NameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        HWND edit = GetDlgItem(dialog, IDC_NAME_EDIT);
        const NameBuffer& name = NameOf(dialog);
        if (name[0] != '\0') {
            // Bounded copy: the edit control is given a terminated string.
            ShownName shown = NameForShowing(name);
            SetWindowTextW(edit, WideFromCp932(shown.text).c_str());
            SendMessageW(edit, EM_SETSEL, 0, -1);
        }
        SetFocus(edit);
        return FALSE;  // keep the focus where it was just put
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            TakeTypedName(GetDlgItem(dialog, IDC_NAME_EDIT), NameOf(dialog));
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
