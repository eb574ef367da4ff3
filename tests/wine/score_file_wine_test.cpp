// The real Win32 score-file layer in the Wine prefix's Windows directory:
// creating, reading and rewriting the file, and a file held open elsewhere.
// Run as
//   scores_wine_test <case>
// and exits non-zero when a check fails. The file that was there before is
// put back at the end.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "scores/score_file_win.h"
#include "scores/score_operations.h"
#include "scores/settings.h"
#include "scores/whole_file_win.h"
#include "tests/wine/score_file_on_disk.h"
#include "tests/support/score_bytes.h"

namespace {

/* True when nobody holds the file: an open with no sharing succeeds. */
bool NotHeld() {
    // With share mode 0 the open fails while any other handle to the file exists, in this process
    // or another. OPEN_EXISTING also fails on a missing file, so this check demands that the file
    // is there too.
    HANDLE file = CreateFileA(ScorePath().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

using Row = support::ScoreRow;

std::wstring Wide(const std::string& path) {
    wchar_t wide[MAX_PATH * 2] = {};
    // The same code page as the ANSI file calls, so both spellings name one file. The length -1
    // has the closing zero converted as well, which the return needs.
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH * 2);
    return wide;
}

// A file that is missing or held without sharing gives no bytes, just like an empty one, so
// callers must let go of their own handle first. 5000 bytes take rounds of 4096 and 904, and a
// third that gets 0 ends the loop.
Bytes ReadAll(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    Bytes bytes;
    if (file == INVALID_HANDLE_VALUE) return bytes;
    unsigned char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    CloseHandle(file);
    return bytes;
}

bool FileThere(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

/* The whole-file write of `bytes` to `path`. */
bool WriteWhole(const std::string& path, const Bytes& bytes, bool replace = true) {
    return WriteFileWhole(Wide(path).c_str(), bytes.data(), bytes.size(), replace);
}

Bytes FileOf(const std::vector<Row>& rows, std::uint32_t difficulty, std::uint32_t sound, std::uint32_t sizeMode,
             std::uint16_t magic = 0xF012) {
    return support::ScoreFile(rows, difficulty, sound, sizeMode, magic);
}

Bytes DefaultFile() { return support::DefaultScoreFile(); }

// Three rows for each difficulty, quickest first: easy at indexes 0 to 2, normal at 3 to 5.
// RecordCheckRewritesTheFile counts its place by this order.
const std::vector<Row> Sample = {{50, "easy1"}, {100, "easy2"}, {200, "easy3"},
                                 {60, "norm1"}, {120, "norm2"}, {240, "norm3"}};

bool SettingsAre(std::int32_t difficulty, std::int32_t sound, std::int32_t sizeMode) {
    return savedDifficulty == difficulty && savedSound == sound && savedSizeMode == sizeMode;
}

/* ---- cases ---- */

void CreatesTheDefaultFile() {
    Remove();
    CHECK(!Exists());
    // The settings are still zero because main runs one case per process. Zero is none of the
    // defaults expected below, so those must come from the load.
    CHECK(SettingsAre(0, 0, 0));
    LoadSettings();
    CHECK(SettingsAre(ID_OPTION_NORMAL, ID_OPTION_SOUND_ON, ID_OPTION_MINI));
    CHECK(OnDisk() == DefaultFile());
    CHECK(NotHeld());
}

void ReadsAndRewritesOptions() {
    // The odd magic 0x4242 shows that loading neither rejects the file nor writes to it: the bytes
    // are compared unchanged after the load.
    Bytes file = FileOf(Sample, ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE, 0x4242);
    Bytes tail = {'k', 'e', 'e', 'p', 0, 0xFE};
    Bytes longer = file;
    longer.insert(longer.end(), tail.begin(), tail.end());
    Put(longer);

    LoadSettings();
    CHECK(SettingsAre(ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE));
    CHECK(OnDisk() == longer);
    CHECK(NotHeld());

    savedDifficulty = ID_OPTION_NORMAL;
    savedSound = ID_OPTION_SOUND_ON;
    savedSizeMode = ID_OPTION_MINI;
    SaveSettings();
    // Saving is expected to put the usual magic 0xF012 in place of 0x4242, change the three
    // options, and keep the rows and the six bytes after them.
    Bytes expected = FileOf(Sample, ID_OPTION_NORMAL, ID_OPTION_SOUND_ON, ID_OPTION_MINI);
    expected.insert(expected.end(), tail.begin(), tail.end());
    CHECK(OnDisk() == expected);
    CHECK(NotHeld());

    // A damaged option loads as its default and is stored corrected.
    Put(FileOf(Sample, 0, ID_OPTION_SOUND_OFF, 12345));
    LoadSettings();
    CHECK(SettingsAre(ID_OPTION_NORMAL, ID_OPTION_SOUND_OFF, ID_OPTION_MINI));
    // No setting is changed between load and save, so the correction alone must reach the file: 0
    // becomes normal and 12345 becomes mini, while the valid sound off stays.
    SaveSettings();
    CHECK(OnDisk() == FileOf(Sample, ID_OPTION_NORMAL, ID_OPTION_SOUND_OFF, ID_OPTION_MINI));
}

void EmptyFileIsOpenedNotRecreated() {
    Put({});
    HANDLE opened = OpenScoreFile();
    CHECK(opened != INVALID_HANDLE_VALUE);
    if (opened != INVALID_HANDLE_VALUE) CloseHandle(opened);

    // A value other than the default, so that the check below shows the load setting it back to
    // normal even though the file has nothing to read.
    savedDifficulty = ID_OPTION_EASY;
    LoadSettings();
    CHECK(SettingsAre(ID_OPTION_NORMAL, ID_OPTION_SOUND_ON, ID_OPTION_MINI));
    CHECK(Exists());
    CHECK(OnDisk().empty());
}

void CreateEmptiesAnExistingFile() {
    Put(FileOf(Sample, ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE));
    HANDLE created = CreateScoreFile();
    CHECK(created != INVALID_HANDLE_VALUE);
    if (created != INVALID_HANDLE_VALUE) CloseHandle(created);
    CHECK(Exists());
    CHECK(OnDisk().empty());

    Remove();
    // Opening must not make the file: it fails on a missing one and, by the next check, leaves it
    // missing.
    CHECK(OpenScoreFile() == INVALID_HANDLE_VALUE);
    CHECK(!Exists());
}

void RecordCheckRewritesTheFile() {
    // The options 0 and 777 are not valid ones. They must come through the record's rewrite
    // untouched, since only the score rows are its business.
    Put(FileOf(Sample, ID_OPTION_EASY, 0, 777));
    Win32ScoreStore store;
    // Normal's rows hold 60, 120 and 240 at indexes 3 to 5. 61 comes after 60 and before 120,
    // which gives place 4.
    RecordCheck check = BeginRecordCheck(store, ID_OPTION_NORMAL, 61);
    CHECK(check.fileOpened);
    CHECK(check.place == 4);
    CHECK(NotHeld());  // nothing is held while the name would be asked
    char name[ScoreNameSize] = {'s', 'j', 'i', 's', 0};
    FinishRecordCheck(store, check, name);
    // 120 moves down from index 4 to 5 and 240 drops out. The easy rows do not move.
    CHECK(OnDisk() ==
          FileOf({{50, "easy1"}, {100, "easy2"}, {200, "easy3"}, {60, "norm1"}, {61, "sjis"}, {120, "norm2"}},
                 ID_OPTION_EASY, 0, 777));
    CHECK(NotHeld());

    ScoreTable table = ReadScoreTable(store);
    CHECK(table[4].seconds == 61 && std::strcmp(table[4].name, "sjis") == 0);
}

/* A file in the prefix's temporary folder written whole: made, replaced
   (shorter and longer), never made over one that is there without
   `replace`, and refused, as it was, while this process holds it. */
void WholeFileWrites() {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    // GetTempPathA ends its result with a backslash, so the name follows directly.
    const std::string path = std::string(folder) + "pailoom-whole.bin";
    DeleteFileA(path.c_str());
    // The sizes matter: 5000 bytes replaced by 3 would show a leftover tail if the old length
    // survived, and the third content is longer than the second.
    const Bytes first(5000, 0xA5), second = {1, 2, 3}, third = FileOf(Sample, 1, 2, 3);
    CHECK(WriteWhole(path, first));
    CHECK(ReadAll(path) == first);
    CHECK(WriteWhole(path, second));
    CHECK(ReadAll(path) == second);
    CHECK(!WriteWhole(path, third, false));
    CHECK(ReadAll(path) == second);

    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    CHECK(held != INVALID_HANDLE_VALUE);
    CHECK(!WriteWhole(path, third));
    // Closed before the comparison, because ReadAll would be refused by this handle too and return
    // no bytes.
    CloseHandle(held);
    CHECK(ReadAll(path) == second);
    CHECK(!FileThere(path + ".new"));
    CHECK(WriteWhole(path, third));
    CHECK(ReadAll(path) == third);
    DeleteFileA(path.c_str());
}

/* On a disk with no room left (the caller's tmpfs, filled up): the write
   fails and the file there stays as it was, with nothing left beside it. */
void WholeFileOnAFullDisk(const std::string& folder) {
    const std::string path = folder + "\\record.bin";
    const Bytes old = ReadAll(path);
    // The caller must have put a non-empty record.bin here. Otherwise the comparison below could
    // pass with no bytes on either side.
    CHECK(!old.empty());
    const Bytes record = FileOf(Sample, ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE);
    Bytes big(64 * 1024, 0x5A);
    CHECK(!WriteWhole(path, big));
    CHECK(ReadAll(path) == old);
    CHECK(!FileThere(path + ".new"));
    // The small record must not fit either, and with no earlier file to fall back on, a failed
    // first write must leave none.
    CHECK(!WriteWhole(folder + "\\first.bin", record, false));
    CHECK(!FileThere(folder + "\\first.bin"));
}

/* Holds the file with no sharing until told to let go (run as a child). */
int HoldFile(const char* readyName, const char* releaseName) {
    // Only opens the events, so the parent must have created both before starting this process.
    // The exit codes 3 and 4 are explained in the parent's message.
    HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, readyName);
    HANDLE release = OpenEventA(SYNCHRONIZE, FALSE, releaseName);
    if (ready == nullptr || release == nullptr) return 3;
    HANDLE file = CreateFileA(ScorePath().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 4;
    // Signalled only once the file is held, since the parent starts its checks on this. The wait
    // is limited to a minute, so a holder whose parent has gone still ends.
    SetEvent(ready);
    WaitForSingleObject(release, 60000);
    CloseHandle(file);
    return 0;
}

/* Every operation of the layer finds the file held. The holder keeps this
   test out too, so the caller compares the bytes after letting go. */
void CheckEverythingFailsWhileHeld() {
    CHECK(OpenScoreFile() == INVALID_HANDLE_VALUE);
    // Read straight after the failed open, before another call can replace the error code.
    CHECK(GetLastError() == ERROR_SHARING_VIOLATION);
    CHECK(CreateScoreFile() == INVALID_HANDLE_VALUE);

    // Cleared so that the defaults checked next can only come from this load.
    savedDifficulty = savedSound = savedSizeMode = 0;
    LoadSettings();
    CHECK(SettingsAre(ID_OPTION_NORMAL, ID_OPTION_SOUND_ON, ID_OPTION_MINI));

    savedDifficulty = ID_OPTION_EASY;
    // No result is looked at here. A save that got through would show when the caller compares the
    // bytes.
    SaveSettings();
    CHECK(!WriteWhole(ScorePath(), DefaultFile()));

    Win32ScoreStore store;
    // One second would beat easy's best of 50, so only the refused open keeps this from being a
    // record. The table then reads as the default rows.
    RecordCheck check = BeginRecordCheck(store, ID_OPTION_EASY, 1);
    CHECK(!check.fileOpened);
    ScoreTable table = ReadScoreTable(store);
    CHECK(table[0].seconds == 9999 && std::strcmp(table[0].name, "nobody") == 0);
}

void HeldByAnotherProcess() {
    Bytes file = FileOf(Sample, ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE);
    Put(file);
    // The process id keeps two runs at the same time from sharing events.
    std::string readyName = "pailoom_hold_ready_" + std::to_string(GetCurrentProcessId());
    std::string releaseName = "pailoom_hold_release_" + std::to_string(GetCurrentProcessId());
    // Manual reset and not yet signalled: once set, an event stays set, so it does not matter
    // which side gets there first.
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, readyName.c_str());
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, releaseName.c_str());

    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string command = "\"" + std::string(self) + "\" --hold " + readyName + " " + releaseName;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child)) {
        std::printf("cannot start the holding process\n");
        ++failures;
        return;
    }
    // The child's handle is waited on too, so a holder that exits early ends the wait at once with
    // WAIT_OBJECT_0 + 1 instead of after a minute.
    HANDLE waitFor[] = {ready, child.hProcess};
    DWORD woke = WaitForMultipleObjects(2, waitFor, FALSE, 60000);
    CHECK(woke == WAIT_OBJECT_0);
    if (woke != WAIT_OBJECT_0) {
        DWORD early = 0;
        // After a timeout the holder is still running, and the code reads 259 (STILL_ACTIVE).
        GetExitCodeProcess(child.hProcess, &early);
        std::printf("holder not ready: wait gave %lu, holder's exit code %lu (3: no events, 4: open refused)\n",
                    static_cast<unsigned long>(woke), static_cast<unsigned long>(early));
    }
    if (woke == WAIT_OBJECT_0) CheckEverythingFailsWhileHeld();

    // Set even when the holder was not ready, so that it ends either way. Its exit must be awaited
    // before OnDisk, which reads a held file as empty.
    SetEvent(release);
    WaitForSingleObject(child.hProcess, 60000);
    DWORD code = 1;
    GetExitCodeProcess(child.hProcess, &code);
    CHECK(code == 0);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    CloseHandle(ready);
    CloseHandle(release);

    // Let go: nothing was written, and the file opens again.
    CHECK(OnDisk() == file);
    CHECK(!FileThere(ScorePath() + ".new"));
    // The defaults used during the hold, which the player left alone, do
    // not go over the options kept.
    savedDifficulty = ID_OPTION_NORMAL;
    SaveSettings();
    CHECK(OnDisk() == file);
    // The file already has sound off, so its bytes stay equal. What is tested is that normal and
    // mini, still in the settings, do not go over the file's easy and large.
    savedSound = ID_OPTION_SOUND_OFF;
    SaveSettings();
    CHECK(OnDisk() == file);
    LoadSettings();
    CHECK(SettingsAre(ID_OPTION_EASY, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE));
}

void HeldInThisProcess() {
    Bytes file = FileOf(Sample, 1, 2, 3);
    Put(file);
    // Sharing is decided per handle, not per process, so this handle shuts out the layer's own
    // opens just as another process's would.
    HANDLE held = CreateFileA(ScorePath().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    CHECK(held != INVALID_HANDLE_VALUE);
    CheckEverythingFailsWhileHeld();
    CloseHandle(held);
    CHECK(OnDisk() == file);
    CHECK(!FileThere(ScorePath() + ".new"));
    HANDLE opened = OpenScoreFile();
    CHECK(opened != INVALID_HANDLE_VALUE);
    if (opened != INVALID_HANDLE_VALUE) CloseHandle(opened);
}

struct Case {
    const char* name;
    void (*run)();
};

// The full-disk case is not listed, because it needs a prepared folder as its argument. main
// handles it separately.
const Case Cases[] = {
    {"creates_default_file", CreatesTheDefaultFile},
    {"reads_and_rewrites_options", ReadsAndRewritesOptions},
    {"empty_file_is_opened_not_recreated", EmptyFileIsOpenedNotRecreated},
    {"create_empties_existing_file", CreateEmptiesAnExistingFile},
    {"record_check_rewrites_file", RecordCheckRewritesTheFile},
    {"held_by_another_process", HeldByAnotherProcess},
    {"held_in_this_process", HeldInThisProcess},
    {"whole_file_writes", WholeFileWrites},
};

}  // namespace

int main(int argc, char** argv) {
    // Comes first so that the child only holds the file and never reaches the saving and restoring
    // below.
    if (argc == 4 && std::strcmp(argv[1], "--hold") == 0) return HoldFile(argv[2], argv[3]);
    if (argc == 3 && std::strcmp(argv[1], "whole_file_on_a_full_disk") == 0) {
        WholeFileOnAFullDisk(argv[2]);
        std::printf("whole_file_on_a_full_disk: %s (%s)\n", failures ? "FAILED" : "passed", argv[2]);
        return failures ? 1 : 0;
    }
    if (argc != 2) {
        std::printf("usage: scores_wine_test <case>|--list\n");
        return 2;
    }
    if (std::strcmp(argv[1], "--list") == 0) {
        for (const Case& c : Cases) std::printf("%s\n", c.name);
        return 0;
    }
    for (const Case& c : Cases) {
        if (std::strcmp(argv[1], c.name) != 0) continue;
        // Whatever file the prefix had before goes back afterwards.
        bool had = Exists();
        // OnDisk gives no bytes for a missing file and for an empty one, so `had` decides between
        // writing it back and removing it.
        Bytes before = OnDisk();
        c.run();
        if (had)
            Put(before);
        else
            Remove();
        // Printed after the restore, so a Put that could not open the file counts as a failure as
        // well.
        std::printf("%s: %s (%s)\n", c.name, failures ? "FAILED" : "passed", ScorePath().c_str());
        return failures ? 1 : 0;
    }
    std::printf("unknown case %s\n", argv[1]);
    // 2 means that no case was run, 1 that a check failed.
    return 2;
}
