/*
 * Reads and writes per-user values under one registry key in HKEY_CURRENT_USER, with no state held
 * between calls. Reads go straight through RegGetValueW with a type filter and a fixed buffer, and
 * any failure becomes the default or nullopt. Writes all pass through WriteValue, which opens and
 * closes the key each time.
 */
#include "app/user_settings.h"

#include <windows.h>

bool ReadSolvableOnly() {
    DWORD value = 0;
    DWORD size = sizeof value;
    const LSTATUS status =
        RegGetValueW(HKEY_CURRENT_USER, UserSettingsKey, SolvableOnlyValue, RRF_RT_REG_DWORD, nullptr, &value, &size);
    return status == ERROR_SUCCESS && value == 1;
}

namespace {

// Creating the key also opens one that already exists, so the first write needs no setup. `size`
// is in bytes and, for a string, counts the terminating null.
bool WriteValue(const wchar_t* name, DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, UserSettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const LSTATUS status = RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

}  // namespace

bool WriteSolvableOnly(bool on) {
    const DWORD value = on ? 1 : 0;
    return WriteValue(SolvableOnlyValue, REG_DWORD, &value, sizeof value);
}

std::optional<std::string> ReadLanguageCode() {
    // Longer than any code: a longer value fails to read and is no language.
    wchar_t text[16] = {};
    // In bytes, not characters: the 16 places hold 15 characters and the null.
    DWORD size = sizeof text;
    if (RegGetValueW(HKEY_CURRENT_USER, UserSettingsKey, LanguageValue, RRF_RT_REG_SZ, nullptr, text, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    // The codes are ASCII; anything else makes the value unknown.
    char code[16] = {};
    std::size_t length = 0;
    for (; length < 15 && text[length] != L'\0'; ++length) {
        if (text[length] > 0x7f) return std::nullopt;
        code[length] = static_cast<char>(text[length]);
    }
    // An empty stored string gives an empty code, not nullopt.
    return std::string(code, length);
}

bool WriteLanguageCode(std::string_view code) {
    wchar_t text[16] = {};
    for (std::size_t i = 0; i < code.size() && i < 15; ++i) text[i] = static_cast<wchar_t>(code[i]);
    return WriteValue(LanguageValue, REG_SZ, text, static_cast<DWORD>((code.size() + 1) * sizeof(wchar_t)));
}

namespace {

// Widens char by char without a code page, so it suits ASCII names only; `name` must not be null.
std::wstring WideName(const char* name) { return std::wstring(name, name + std::char_traits<char>::length(name)); }

}  // namespace

std::optional<std::string> ReadStatisticsText(const char* name) {
    wchar_t text[128] = {};
    DWORD size = sizeof text;
    if (RegGetValueW(HKEY_CURRENT_USER, UserSettingsKey, WideName(name).c_str(), RRF_RT_REG_SZ, nullptr, text, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < 127 && text[i] != L'\0'; ++i) {
        if (text[i] > 0x7f) return std::nullopt;
        bytes += static_cast<char>(text[i]);
    }
    return bytes;
}

bool WriteStatisticsText(const char* name, std::string_view text) {
    // A string_view need not end in a null; this copy does, which the REG_SZ write below relies
    // on.
    std::wstring wide(text.begin(), text.end());
    return WriteValue(WideName(name).c_str(), REG_SZ, wide.c_str(),
                      static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
}
