/*
 * Picks the place of the score file and passes the store's reads and writes to the one that is
 * open. Each open first closes the last one, asks both places for their state and lets
 * ChooseRecordLocation turn the pair into places to try. OpenAt records a success in open_, which
 * Read, Write and Close then use; while it is null, Read gives 0 and Write does nothing.
 */
#include "scores/record_location.h"

#include <initializer_list>

namespace {

bool Readable(FileState state) { return state == FileState::Writable || state == FileState::ReadOnly; }

}  // namespace

RecordLocation ChooseRecordLocation(FileState windowsFile, FileState playerFile) {
    const Where windows = Where::WindowsDirectory, player = Where::PlayerFolder, none = Where::Nowhere;
    if (windowsFile == FileState::Writable) return {windows, windows, none};
    // Locked counts as present too: it gives nowhere for both reading and writing, rather than
    // falling back to the Windows directory's file.
    if (playerFile != FileState::Missing)
        return {Readable(playerFile) ? player : none, playerFile == FileState::Writable ? player : none, none};
    switch (windowsFile) {
    case FileState::Missing:
        return {none, windows, player};
    case FileState::ReadOnly:
        return {windows, player, none};
    default:
        return {none, none, none};
    }
}

RecordLocation PlacedScoreStore::Location() { return ChooseRecordLocation(windows_.State(), player_.State()); }

FilePlace* PlacedScoreStore::PlaceOf(Where where) {
    if (where == Where::WindowsDirectory) return &windows_;
    if (where == Where::PlayerFolder) return &player_;
    return nullptr;
}

bool PlacedScoreStore::OpenAt(Where where, bool (FilePlace::*open)()) {
    FilePlace* place = PlaceOf(where);
    // A failed open leaves open_ alone, so the callers run Close first; otherwise a failure would
    // leave the earlier place in use.
    if (!place || !(place->*open)()) return false;
    open_ = place;
    return true;
}

bool PlacedScoreStore::OpenExisting() {
    Close();
    return OpenAt(Location().readFrom, &FilePlace::OpenToRead);
}

bool PlacedScoreStore::OpenForRewrite() {
    Close();
    return OpenAt(Location().writeTo, &FilePlace::OpenToRewrite);
}

bool PlacedScoreStore::CreateEmpty() {
    Close();
    RecordLocation location = Location();
    // The second place is tried only when the first fails; Nowhere has no FilePlace and simply
    // counts as a failure.
    return OpenAt(location.writeTo, &FilePlace::Create) || OpenAt(location.writeElse, &FilePlace::Create);
}

bool PlacedScoreStore::CanStore() {
    RecordLocation location = Location();
    for (Where where : {location.writeTo, location.writeElse}) {
        FilePlace* place = PlaceOf(where);
        if (!place) continue;
        FileState state = place->State();
        if (state == FileState::Writable || (state == FileState::Missing && place->CanCreate())) return true;
    }
    return false;
}

std::size_t PlacedScoreStore::Read(std::uint8_t* data, std::size_t size) { return open_ ? open_->Read(data, size) : 0; }

void PlacedScoreStore::Write(const std::uint8_t* data, std::size_t size) {
    if (open_) open_->Write(data, size);
}

void PlacedScoreStore::Close() {
    if (open_) open_->Close();
    open_ = nullptr;
}
