// Where the score file is read from and written to. Two places can hold it:
// the Windows directory, where it always lived, and the player's own folder,
// for accounts that cannot write the Windows directory (every account on
// Windows Vista to 11 that runs unelevated). Pure: the places are reached
// only through FilePlace, which Win32 and the tests provide.
#pragma once

#include <cstddef>
#include <cstdint>

#include "scores/score_store.h"

/* What an open of a place's file finds at this moment. */
enum class FileState {
    Missing,   // no file there
    Writable,  // opens for reading and writing
    ReadOnly,  // opens for reading only (read-only file or folder, or held open for reading)
    Locked,    // there, but opens not even for reading (held with no sharing)
};

enum class Where { Nowhere, WindowsDirectory, PlayerFolder };

/* The place an operation reads from, the place its write goes to, and the
   place a new file goes to when the first cannot be created. */
struct RecordLocation {
    Where readFrom = Where::Nowhere;
    Where writeTo = Where::Nowhere;
    Where writeElse = Where::Nowhere;
    friend bool operator==(const RecordLocation& a, const RecordLocation& b) {
        return a.readFrom == b.readFrom && a.writeTo == b.writeTo && a.writeElse == b.writeElse;
    }
};

/* - A file in the Windows directory that opens for writing stays in use.
   - Otherwise a file in the player's folder is the record (written where it
     can be written, else only read).
   - Without one, a file in the Windows directory that can only be read is
     read (a record made before is kept) and written to the player's folder;
     with no file at all a new one goes to the Windows directory where it can
     be created, else to the player's folder.
   - A Windows-directory file held with no sharing, and no file of the
     player's: nothing is read or written, as the hold passes. */
RecordLocation ChooseRecordLocation(FileState windowsFile, FileState playerFile);

/* One place's file. Every open starts at the first byte and is closed by
   Close before the next. */
class FilePlace {
public:
    virtual ~FilePlace() = default;
    virtual FileState State() = 0;
    /* Reading and writing where the file allows it, else reading alone. */
    virtual bool OpenToRead() = 0;
    /* Reading and writing, without truncation. The Windows directory opens
       only a file that is there; the player's folder makes its folder and
       file when first needed. */
    virtual bool OpenToRewrite() = 0;
    /* The file made, or emptied, for reading and writing. */
    virtual bool Create() = 0;
    /* A file could be made here now (nothing is left behind by asking). */
    virtual bool CanCreate() = 0;
    virtual std::size_t Read(std::uint8_t* data, std::size_t size) = 0;
    virtual void Write(const std::uint8_t* data, std::size_t size) = 0;
    virtual void Close() = 0;
};

/* The score file over its two places, as the load, save and record logic
   sees it. Each open asks the places afresh, so a file the player's folder
   gained by the last write is the one read next. */
class PlacedScoreStore : public ScoreStore {
public:
    PlacedScoreStore(FilePlace& windowsDirectory, FilePlace& playerFolder)
        : windows_(windowsDirectory), player_(playerFolder) {}
    ~PlacedScoreStore() override { Close(); }

    bool OpenExisting() override;
    bool OpenForRewrite() override;
    bool CreateEmpty() override;
    bool CanStore() override;
    std::size_t Read(std::uint8_t* data, std::size_t size) override;
    void Write(const std::uint8_t* data, std::size_t size) override;
    void Close() override;

private:
    RecordLocation Location();
    FilePlace* PlaceOf(Where where);
    /* Opens `where` with `open`, keeping it as the open place on success. */
    bool OpenAt(Where where, bool (FilePlace::*open)());

    FilePlace& windows_;
    FilePlace& player_;
    FilePlace* open_ = nullptr;
};
