// What the Wine test programs share: a failure counter with its CHECK, and
// the score file in the prefix's Windows directory read and written behind
// the layer under test's back.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

inline int failures = 0;

#define CHECK(condition)                                                              \
    do {                                                                              \
        if (!(condition)) {                                                           \
            ++failures;                                                               \
            std::printf("%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
        }                                                                             \
    } while (0)

/* The path worked out here on its own, not through the layer under test. */
inline std::string ScorePath() {
    char directory[MAX_PATH];
    UINT length = GetWindowsDirectoryA(directory, MAX_PATH);
    return std::string(directory, length) + "\\Pailoom2.hsc";
}

inline bool Exists() { return GetFileAttributesA(ScorePath().c_str()) != INVALID_FILE_ATTRIBUTES; }

inline Bytes OnDisk() {
    HANDLE file = CreateFileA(ScorePath().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    Bytes bytes;
    if (file == INVALID_HANDLE_VALUE) return bytes;
    unsigned char buffer[512];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    CloseHandle(file);
    return bytes;
}

inline void Put(const Bytes& bytes) {
    HANDLE file =
        CreateFileA(ScorePath().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::printf("cannot write %s\n", ScorePath().c_str());
        ++failures;
        return;
    }
    DWORD put = 0;
    if (!bytes.empty()) WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
    CloseHandle(file);
}

inline void Remove() { DeleteFileA(ScorePath().c_str()); }
