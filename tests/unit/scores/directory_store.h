// ScoreStore over a file in a directory the test chooses, with POSIX calls,
// so the load, save and record logic runs natively on real files.
#pragma once

#include <string>
#include <vector>

#include "scores/score_store.h"

class DirectoryStore : public ScoreStore {
public:
    explicit DirectoryStore(std::string directory);
    ~DirectoryStore() override;

    bool OpenExisting() override;
    bool CreateEmpty() override;
    std::size_t Read(std::uint8_t* data, std::size_t size) override;
    void Write(const std::uint8_t* data, std::size_t size) override;
    void Close() override;

    bool IsOpen() const { return fd_ >= 0; }
    /* Makes the opens numbered here (1 is the first) fail as a file held
       open elsewhere does; creation counts as an open. */
    void FailOpens(std::vector<int> numbers) { failing_ = std::move(numbers); }
    int OpensTried() const { return opens_; }
    const std::string& Path() const { return path_; }

private:
    bool Refused();
    std::string path_;
    int fd_ = -1;
    int opens_ = 0;
    std::vector<int> failing_;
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
