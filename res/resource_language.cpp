#include "res/resource_language.h"

#include "res/resource.h"

namespace {

// Every resource is in the Japanese block; another language's block may
// leave some out (its panel sheets, say) and those come from there.
constexpr LANGID BaseLanguage = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);

LANGID resourceLanguage = BaseLanguage;

/* The id-th string of its block of sixteen: each a length in UTF-16 units
   and that many units, with no terminator. */
std::wstring StringOfBlock(const wchar_t* block, DWORD units, int id) {
    DWORD at = 0;
    for (int skip = id % 16; skip > 0 && at < units; --skip) at += 1 + block[at];
    if (at >= units) return std::wstring();
    const DWORD length = block[at];
    if (at + 1 + length > units) return std::wstring();
    return std::wstring(block + at + 1, length);
}

/* The box LanguageMessageBox is opening, until it is named: the program
   opens its boxes on its one window thread. */
struct PendingBox {
    HINSTANCE instance;
    bool named;
};
PendingBox* pendingBox = nullptr;

/* Names the buttons as the box has been initialised (the system has laid
   it out and set its own names), whether or not it gets activated. */
LRESULT CALLBACK NameButtons(int code, WPARAM wParam, LPARAM lParam) {
    PendingBox* pending = pendingBox;
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    wchar_t className[8] = {};
    if (code == HC_ACTION && pending && !pending->named && call->message == WM_INITDIALOG &&
        GetClassNameW(call->hwnd, className, 8) > 0 && lstrcmpW(className, L"#32770") == 0) {
        pending->named = true;
        const struct { int control, text; } Names[] = {{IDOK, IDS_BOX_OK}, {IDYES, IDS_BOX_YES}, {IDNO, IDS_BOX_NO}};
        for (const auto& name : Names) {
            HWND button = GetDlgItem(call->hwnd, name.control);
            const std::wstring label = ResourceText(pending->instance, name.text);
            if (!button || label.empty()) continue;
            SetWindowTextW(button, label.c_str());
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

void SetResourceLanguage(LANGID language) { resourceLanguage = language; }

LANGID ResourceLanguage() { return resourceLanguage; }

HRSRC FindLanguageResource(HINSTANCE instance, LPCWSTR type, int id) {
    HRSRC found = FindResourceExW(instance, type, MAKEINTRESOURCEW(id), resourceLanguage);
    if (!found && resourceLanguage != BaseLanguage)
        found = FindResourceExW(instance, type, MAKEINTRESOURCEW(id), BaseLanguage);
    return found;
}

std::wstring ResourceText(HINSTANCE instance, int id) {
    // The string table is stored in blocks of sixteen, block n + 1 holding
    // ids 16n to 16n + 15; LoadStringW would pick the block's language itself.
    HRSRC found = FindLanguageResource(instance, reinterpret_cast<LPCWSTR>(RT_STRING), id / 16 + 1);
    HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    const void* block = loaded ? LockResource(loaded) : nullptr;
    if (!block) return std::wstring();
    return StringOfBlock(static_cast<const wchar_t*>(block), SizeofResource(instance, found) / sizeof(wchar_t), id);
}

int LanguageMessageBox(HWND owner, HINSTANCE instance, const wchar_t* text, const wchar_t* caption, UINT type) {
    // The hook sees the thread's windows' messages; the first dialog
    // initialised while this call runs is its box. A box opened from inside
    // another's modal loop has its own record.
    PendingBox pending{instance, false};
    PendingBox* outer = pendingBox;
    pendingBox = &pending;
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROCRET, NameButtons, nullptr, GetCurrentThreadId());
    const int answer = MessageBoxW(owner, text, caption, type);
    if (hook) UnhookWindowsHookEx(hook);
    pendingBox = outer;
    return answer;
}

int ShowTextBox(HWND owner, HINSTANCE instance, int textId, int captionId, UINT type) {
    return LanguageMessageBox(owner, instance, ResourceText(instance, textId).c_str(),
                              ResourceText(instance, captionId).c_str(), type);
}
