/*
 * Keeps one score file behind a POSIX descriptor, where a negative value means closed and makes
 * reading, writing and closing do nothing. Both ways of opening first drop the descriptor they
 * hold, then ask the scripted-failure counter, and only then call open. The free functions reach
 * the disk without the store, so a test can prepare or inspect the bytes independently of it.
 */
#include "tests/unit/scores/directory_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

DirectoryStore::DirectoryStore(std::string directory) : path_(std::move(directory) + "/Pailoom2.hsc") {}

DirectoryStore::~DirectoryStore() { Close(); }

// Counts before looking, so refused attempts use up a number too: with {2} the second open fails
// and the third reaches the disk.
bool DirectoryStore::Refused() {
    ++opens_;
    return std::find(failing_.begin(), failing_.end(), opens_) != failing_.end();
}

bool DirectoryStore::OpenExisting() {
    Close();
    if (Refused()) return false;
    fd_ = ::open(path_.c_str(), O_RDWR);
    return fd_ >= 0;
}

bool DirectoryStore::CreateEmpty() {
    Close();
    if (Refused()) return false;
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    return fd_ >= 0;
}

// A failed read gives 0, the same as the end of the file.
std::size_t DirectoryStore::Read(std::uint8_t* data, std::size_t size) {
    if (fd_ < 0) return 0;
    ssize_t got = ::read(fd_, data, size);
    return got < 0 ? 0 : static_cast<std::size_t>(got);
}

void DirectoryStore::Write(const std::uint8_t* data, std::size_t size) {
    if (fd_ < 0) return;
    ssize_t put = ::write(fd_, data, size);
    (void)put;  // as in the program, single writes are not tested
}

void DirectoryStore::Close() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

TempDirectory::TempDirectory() {
    // mkdtemp writes the real name over the X's, so the pattern must be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "pailoom-scores-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDirectory::~TempDirectory() {
    // With an error code, remove_all reports file system errors without throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::vector<unsigned char> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteWholeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool FileExists(const std::string& path) { return std::filesystem::exists(path); }
