// ScoreStore over a file in a directory the test chooses, with POSIX calls,
// so the load, save and record logic runs natively on real files, each
// write through the program's whole-file writer (scores/whole_write.h).
#pragma once

#include <string>
#include <vector>

#include "scores/score_store.h"

class DirectoryStore : public ScoreStore {
public:
    /* The file `name` in `directory`: the record's unless told. */
    explicit DirectoryStore(std::string directory, const std::string& name = "Pailoom2.hsc");
    ~DirectoryStore() override;

    bool OpenExisting() override;
    std::size_t Read(std::uint8_t* data, std::size_t size) override;
    void Close() override;
    bool Store(const std::uint8_t* data, std::size_t size) override;
    bool StoreNew(const std::uint8_t* data, std::size_t size) override;

    bool IsOpen() const { return fd_ >= 0; }
    /* Makes the opens for reading numbered here (1 is the first) fail as a
       file held open elsewhere does. */
    void FailOpens(std::vector<int> numbers) { failing_ = std::move(numbers); }
    int OpensTried() const { return opens_; }
    /* The program is killed after this many steps that change the disk
       (making the new file, writing it, the replace, a write in place): the
       step that would come next writes half its bytes, if it writes, and
       nothing after it happens, not even the clean-up. */
    void KillAfterSteps(int steps) { stepsLeft_ = steps; }
    /* Every write puts half its bytes and fails, as on a full disk; the
       program goes on (and cleans up). */
    void FillDisk() { full_ = true; }
    /* The folder takes no new file: a write can only go in place. */
    void RefuseNewFiles() { newFiles_ = false; }
    /* Steps taken, the one cut short included. */
    int StepsTaken() const { return steps_; }
    const std::string& Path() const { return path_; }
    std::string BesidePath() const { return path_ + ".new"; }

private:
    class Target;
    enum class StepFate { Done, CutShort, Dead };
    bool Refused();
    StepFate Step();
    bool StoreAt(const std::uint8_t* data, std::size_t size, bool replace);
    std::string path_;
    int fd_ = -1;
    int opens_ = 0;
    std::vector<int> failing_;
    int stepsLeft_ = -1;  // -1: never killed
    int steps_ = 0;
    bool killed_ = false;
    bool full_ = false;
    bool newFiles_ = true;
};

/* A fresh directory under the system's temporary one, removed with its files. */
class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

std::vector<unsigned char> ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::vector<unsigned char>& bytes);
bool FileExists(const std::string& path);
