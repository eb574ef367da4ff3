// The choices kept for the user in the registry, under
// HKEY_CURRENT_USER\Software\Pailoom, apart from the score file's record.
#pragma once

/* The key and the value that hold "only clearable deals" (a DWORD, 1 on). */
constexpr wchar_t UserSettingsKey[] = L"Software\\Pailoom";
constexpr wchar_t SolvableOnlyValue[] = L"SolvableOnly";

/* Off when the value is missing, not a DWORD, or anything but 1. */
bool ReadSolvableOnly();
/* Writes 1 or 0, creating the key; false when the registry refused. */
bool WriteSolvableOnly(bool on);
