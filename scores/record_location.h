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
     can be written, else only read), unless it is empty or short while the
     Windows directory holds a whole one: that is read, as if the player's
     file were not there, and the next write replaces the player's.
   - Without one, a file in the Windows directory that can only be read is
     read (a record made before is kept) and written to the player's folder;
     with no file at all a new one goes to the Windows directory where it can
     be created, else to the player's folder.
   - A Windows-directory file held with no sharing, and no file of the
     player's: nothing is read or written, as the hold passes.
   A file is whole when it holds all 98 bytes. */
RecordLocation ChooseRecordLocation(FileState windowsFile, FileState playerFile, bool windowsWhole = true,
                                    bool playerWhole = true);

/* One place's file. Every open starts at the first byte and is closed by
   Close before the next. */
class FilePlace {
public:
    virtual ~FilePlace() = default;
    virtual FileState State() = 0;
    /* The file there holds at least the 98 bytes of a record. */
    virtual bool Whole() = 0;
    /* Reading and writing where the file allows it, else reading alone. */
    virtual bool OpenToRead() = 0;
    /* The bytes put as the whole file (scores/whole_write.h): all of them,
       or (false) the file as it was. Without `replace`, only where there is
       no file. The player's folder is made when first needed. */
    virtual bool Store(const std::uint8_t* data, std::size_t size, bool replace) = 0;
    /* A file could be made here now (nothing is left behind by asking). */
    virtual bool CanCreate() = 0;
    virtual std::size_t Read(std::uint8_t* data, std::size_t size) = 0;
    virtual void Close() = 0;
};

/* The score file over its two places, as the load, save and record logic
   sees it. Each open asks the places afresh, so a file the player's folder
   gained by the last write is the one read next. A write that fails where
   the record goes is tried at the next place, where there is one. */
class PlacedScoreStore : public ScoreStore {
public:
    PlacedScoreStore(FilePlace& windowsDirectory, FilePlace& playerFolder)
        : windows_(windowsDirectory), player_(playerFolder) {}
    ~PlacedScoreStore() override { Close(); }

    bool OpenExisting() override;
    bool Store(const std::uint8_t* data, std::size_t size) override;
    bool StoreNew(const std::uint8_t* data, std::size_t size) override;
    bool CanStore() override;
    std::size_t Read(std::uint8_t* data, std::size_t size) override;
    void Close() override;

private:
    RecordLocation Location();
    FilePlace* PlaceOf(Where where);
    /* Opens `where` with `open`, keeping it as the open place on success. */
    bool OpenAt(Where where, bool (FilePlace::*open)());
    bool StoreAt(const std::uint8_t* data, std::size_t size, bool replace);

    FilePlace& windows_;
    FilePlace& player_;
    FilePlace* open_ = nullptr;
};
