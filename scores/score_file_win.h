// The score file through Win32: in the Windows directory, or in the player's
// own folder (%LOCALAPPDATA%\Pailoom) where the Windows directory cannot be
// written; which one is scores/record_location.h's choice.
#pragma once

#include <windows.h>

#include "scores/record_location.h"
#include "scores/score_file.h"
#include "scores/score_store.h"

/* The Windows directory's file, for reading and writing with no sharing;
   or INVALID_HANDLE_VALUE. */
HANDLE OpenScoreFile();
/* The Windows directory's file created, or emptied if it existed; or
   INVALID_HANDLE_VALUE. */
HANDLE CreateScoreFile();
/* Room for either place's file name: a folder of up to MAX_PATH characters
   and "\Pailoom\Pailoom2.hsc". */
constexpr std::size_t PlacePathSize = MAX_PATH + 32;
using PlacePath = wchar_t[PlacePathSize];

/* "<local application data>\Pailoom\Pailoom2.hsc"; false (and an empty
   name) when Windows names no such folder. */
bool PlayerScoreFilePath(PlacePath& path);

/* One place's file through CreateFileW. A handle is held only between an
   open and the matching Close. */
class Win32FilePlace : public FilePlace {
public:
    /* An empty path: a place that never holds a file. makesFolder: the
       file's folder is made when the file is first written. */
    explicit Win32FilePlace(bool makesFolder) : makesFolder_(makesFolder) {}
    PlacePath& Path() { return path_; }
    Win32FilePlace(const Win32FilePlace&) = delete;
    Win32FilePlace& operator=(const Win32FilePlace&) = delete;
    ~Win32FilePlace() override { Close(); }

    FileState State() override;
    bool Whole() override;
    bool OpenToRead() override;
    bool Store(const std::uint8_t* data, std::size_t size, bool replace) override;
    bool CanCreate() override;
    std::size_t Read(std::uint8_t* data, std::size_t size) override;
    void Close() override;

private:
    HANDLE Open(DWORD access, DWORD share, DWORD creation, DWORD flags = FILE_ATTRIBUTE_NORMAL);
    bool Keep(HANDLE file);
    void MakeFolder();

    PlacePath path_ = {};
    bool makesFolder_;
    HANDLE file_ = INVALID_HANDLE_VALUE;
};

/* The two places, made before the store that uses them. */
struct Win32ScorePlaces {
    Win32ScorePlaces();
    Win32FilePlace windowsDirectory;
    Win32FilePlace playerFolder;
};

/* The program's ScoreStore: the Windows directory and the player's folder. */
class Win32ScoreStore : private Win32ScorePlaces, public PlacedScoreStore {
public:
    Win32ScoreStore() : PlacedScoreStore(windowsDirectory, playerFolder) {}
    Win32ScoreStore(const Win32ScoreStore&) = delete;
    Win32ScoreStore& operator=(const Win32ScoreStore&) = delete;
};
