#include "res/resource_language.h"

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

int ShowTextBox(HWND owner, HINSTANCE instance, int textId, int captionId, UINT type) {
    return MessageBoxW(owner, ResourceText(instance, textId).c_str(), ResourceText(instance, captionId).c_str(), type);
}
