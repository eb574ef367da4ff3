/*
 * Carries deal numbers and statistics between the session, the Windows dialogs and the registry.
 * The number dialog only collects text: the session judges it, and the dialog comes back until a
 * number is taken or the player cancels. The session works in UTF-8 and the windows in UTF-16, so
 * texts are converted on the way in and out.
 */
#include "app/deal_boxes.h"

#include <string>

#include "app/boxes.h"
#include "app/shell_state.h"
#include "app/user_settings.h"
#include "res/resource_language.h"

namespace {

// The first call only measures, the second writes. The length passed leaves out the terminator, so
// the size does too: a lone é gives 2 bytes. Empty text returns early because the API treats a
// length of 0 as an error.
std::string Utf8Of(const std::wstring& text) {
    if (text.empty()) return {};
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}

std::wstring WideOf(const std::string& bytes) {
    if (bytes.empty()) return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, bytes.c_str(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.c_str(), static_cast<int>(bytes.size()), text.data(), size);
    return text;
}

// The dialog's buffer: the number shown on the way in, the text typed on the way out.
struct NumberEntry {
    std::uint32_t shown;
    std::string typed;
};

INT_PTR CALLBACK DealNumberProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null until WM_INITDIALOG has stored the pointer, and messages such as WM_SETFONT come before
    // that. The entry is therefore touched only when OK is pressed.
    auto* entry = reinterpret_cast<NumberEntry*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        HWND edit = GetDlgItem(dialog, IDC_DEAL_NUMBER_EDIT);
        // Ten digits are enough for the largest 32-bit number, 4294967295; the buffer of 16 read
        // at OK holds them with their terminator.
        SendMessageW(edit, EM_LIMITTEXT, 10, 0);
        SetWindowTextW(edit, std::to_wstring(reinterpret_cast<NumberEntry*>(lParam)->shown).c_str());
        SendMessageW(edit, EM_SETSEL, 0, -1);
        SetFocus(edit);
        // FALSE keeps the focus set just above; TRUE would let the dialog manager choose the
        // control.
        return FALSE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            wchar_t text[16] = {};
            GetDlgItemTextW(dialog, IDC_DEAL_NUMBER_EDIT, text, 16);
            entry->typed = Utf8Of(text);
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

}  // namespace

void AskDealNumber(HWND window, void (*carryOut)(HWND, const CommandOutcome&)) {
    HRSRC found = FindLanguageResource(appInstance, reinterpret_cast<LPCWSTR>(RT_DIALOG), IDD_DEAL_NUMBER);
    HGLOBAL loaded = found ? LoadResource(appInstance, found) : nullptr;
    const auto* dialog = loaded ? static_cast<const DLGTEMPLATE*>(LockResource(loaded)) : nullptr;
    if (!dialog) return;
    // Shared by all rounds of the loop. Only `typed` changes, so after a refused number the dialog
    // shows the deal in play again, not the rejected text.
    NumberEntry entry{ShellSession().DealInPlay().number, {}};
    // Until a number the session takes, or Cancel.
    for (;;) {
        if (DialogBoxIndirectParamW(appInstance, dialog, window, DealNumberProc, reinterpret_cast<LPARAM>(&entry)) !=
            IDOK)
            return;
        if (const std::optional<DealName> deal = ShellSession().DealOfNumber(entry.typed)) {
            // Asked only once the number is known to be good. Any answer but Yes leaves the whole
            // command, not just this round, and the game goes on.
            const std::optional<Box> question = ShellSession().QuestionBeforeDeal();
            if (question && ShowBox(window, appInstance, *question) != IDYES) return;
            carryOut(window, ShellSession().PlayDeal(*deal));
            return;
        }
        ShowBox(window, appInstance, Box{IDS_DEAL_NUMBER_BAD, IDS_DEAL_NUMBER_CAPTION, BoxButtons::Ok});
    }
}

void ShowStatistics(HWND window) {
    StatisticsWords words;
    words.row = Utf8Of(ResourceText(appInstance, IDS_STATS_ROW));
    // The position is the setting's index in the session's statistics, so this order must match
    // the one used there: 2 is easy with gravity.
    const int names[StatisticsSettings] = {IDS_STATS_EASY, IDS_STATS_NORMAL, IDS_STATS_EASY_GRAVITY,
                                           IDS_STATS_NORMAL_GRAVITY};
    for (int setting = 0; setting < StatisticsSettings; ++setting)
        words.settings[setting] = Utf8Of(ResourceText(appInstance, names[setting]));
    words.closing = Utf8Of(ResourceText(appInstance, IDS_STATS_CLOSING));
    const std::wstring table = WideOf(ShellSession().StatisticsText(words));
    const std::wstring caption = ResourceText(appInstance, IDS_STATS_CAPTION);
    // MB_DEFBUTTON2: Enter keeps the statistics.
    if (MessageBoxW(window, table.c_str(), caption.c_str(), MB_YESNO | MB_DEFBUTTON2) != IDYES) return;
    if (ShowTextBox(window, appInstance, IDS_STATS_RESET_TEXT, IDS_STATS_CAPTION, MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return;
    ShellSession().ResetStatistics();
}

void LoadStatistics(DealPlay& deals) {
    deals.Load([](const char* name) { return ReadStatisticsText(name); });
    // Set after the load, so that reading the values at the start does not write them back through
    // this hook.
    deals.keep = [](int setting, const SettingStatistics& statistics) {
        WriteStatisticsText(StatisticsNames[setting], statistics.Text());
    };
}
