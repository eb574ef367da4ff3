// The choices kept for the user in the registry, under
// HKEY_CURRENT_USER\Software\Pailoom, apart from the score file's record.
#pragma once

#include <optional>
#include <string>
#include <string_view>

/* The key and the value that hold "only clearable deals" (a DWORD, 1 on). */
constexpr wchar_t UserSettingsKey[] = L"Software\\Pailoom";
constexpr wchar_t SolvableOnlyValue[] = L"SolvableOnly";
/* The language of menus and texts: a string, its code ("ja", "en"). */
constexpr wchar_t LanguageValue[] = L"Language";

/* Off when the value is missing, not a DWORD, or anything but 1. */
bool ReadSolvableOnly();
/* Writes 1 or 0, creating the key; false when the registry refused. */
bool WriteSolvableOnly(bool on);

/* The kept code as written; none when the value is missing, not a string, or
   not ASCII. Whether it names a language is the list's to say. */
std::optional<std::string> ReadLanguageCode();
/* Writes a language's code, creating the key; false when refused. */
bool WriteLanguageCode(std::string_view code);

/* One setting's statistics text under its StatisticsNames name (a string);
   none when missing, not a string, or longer than any such text. */
std::optional<std::string> ReadStatisticsText(const char* name);
bool WriteStatisticsText(const char* name, std::string_view text);
