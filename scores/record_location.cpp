/*
 * Decides which of two places holds the score file and sends each load and save there.
 * ChooseRecordLocation is a pure decision over file states; Location feeds it the states found at
 * that moment, and the opening and storing methods act on its answer. Between calls only open_
 * changes: a successful open sets it, Read goes through it, and Close clears it.
 */
#include "scores/record_location.h"

#include <initializer_list>

namespace {

bool Readable(FileState state) { return state == FileState::Writable || state == FileState::ReadOnly; }

}  // namespace

RecordLocation ChooseRecordLocation(FileState windowsFile, FileState playerFile, bool windowsWhole, bool playerWhole) {
    const Where windows = Where::WindowsDirectory, player = Where::PlayerFolder, none = Where::Nowhere;
    // A write cut short (a full disk, a kill) must not hide a whole record.
    if (Readable(playerFile) && !playerWhole && windowsFile == FileState::ReadOnly && windowsWhole)
        playerFile = FileState::Missing;
    if (windowsFile == FileState::Writable) return {windows, windows, none};
    // A Locked player file also stops here, with nothing to read or write, so the Windows copy is
    // not used in its stead.
    if (playerFile != FileState::Missing)
        return {Readable(playerFile) ? player : none, playerFile == FileState::Writable ? player : none, none};
    switch (windowsFile) {
    case FileState::Missing:
        return {none, windows, player};
    case FileState::ReadOnly:
        return {windows, player, none};
    // Only Locked is left, as Writable returned above.
    default:
        return {none, none, none};
    }
}

RecordLocation PlacedScoreStore::Location() {
    const FileState windowsFile = windows_.State(), playerFile = player_.State();
    // Sizes are asked only where they can change the choice.
    const bool asksSizes = windowsFile == FileState::ReadOnly && Readable(playerFile);
    // Where sizes are not asked, || skips both Whole calls and passes true, so the states alone
    // decide: Missing and Writable give the player's folder for reading and writing.
    return ChooseRecordLocation(windowsFile, playerFile, !asksSizes || windows_.Whole(), !asksSizes || player_.Whole());
}

FilePlace* PlacedScoreStore::PlaceOf(Where where) {
    if (where == Where::WindowsDirectory) return &windows_;
    if (where == Where::PlayerFolder) return &player_;
    return nullptr;
}

bool PlacedScoreStore::OpenAt(Where where, bool (FilePlace::*open)()) {
    FilePlace* place = PlaceOf(where);
    if (!place || !(place->*open)()) return false;
    open_ = place;
    return true;
}

bool PlacedScoreStore::OpenExisting() {
    // Closed before the places are asked again, as FilePlace wants each open closed before the
    // next.
    Close();
    return OpenAt(Location().readFrom, &FilePlace::OpenToRead);
}

bool PlacedScoreStore::StoreAt(const std::uint8_t* data, std::size_t size, bool replace) {
    Close();
    RecordLocation location = Location();
    for (Where where : {location.writeTo, location.writeElse}) {
        FilePlace* place = PlaceOf(where);
        if (place && place->Store(data, size, replace)) return true;
    }
    return false;
}

bool PlacedScoreStore::Store(const std::uint8_t* data, std::size_t size) { return StoreAt(data, size, true); }

bool PlacedScoreStore::StoreNew(const std::uint8_t* data, std::size_t size) { return StoreAt(data, size, false); }

bool PlacedScoreStore::CanStore() {
    RecordLocation location = Location();
    for (Where where : {location.writeTo, location.writeElse}) {
        FilePlace* place = PlaceOf(where);
        if (!place) continue;
        FileState state = place->State();
        // A read-only or locked file does not count, even if its folder could take a new one.
        if (state == FileState::Writable || (state == FileState::Missing && place->CanCreate())) return true;
    }
    return false;
}

std::size_t PlacedScoreStore::Read(std::uint8_t* data, std::size_t size) { return open_ ? open_->Read(data, size) : 0; }

void PlacedScoreStore::Close() {
    if (open_) open_->Close();
    // Cleared so that a later Close, the destructor's included, does nothing.
    open_ = nullptr;
}
