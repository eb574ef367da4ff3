/*
 * Keeps one file on a real disk and can make its opens and writes fail where a test asks. Reading
 * is a plain descriptor: OpenExisting takes it, Read uses it, and Close or the next open or store
 * gives it up. Store and StoreNew differ only in the replace flag that StoreAt passes to
 * WriteWhole, which drives the nested Target. Target asks Step() before it makes, writes or puts a
 * file in place, so the step counters in the store decide whether that change happens, happens by
 * half, or does not happen.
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

#include "scores/whole_write.h"

DirectoryStore::DirectoryStore(std::string directory, const std::string& name)
    : path_(std::move(directory) + "/" + name) {}

DirectoryStore::~DirectoryStore() { Close(); }

// Counts first and looks up after, so numbering starts at 1 and a refused open uses up its number.
// With FailOpens({2}) the second open fails and the third goes through.
bool DirectoryStore::Refused() {
    ++opens_;
    return std::find(failing_.begin(), failing_.end(), opens_) != failing_.end();
}

bool DirectoryStore::OpenExisting() {
    Close();
    if (Refused()) return false;
    fd_ = ::open(path_.c_str(), O_RDONLY);
    struct stat status;
    // As CreateFile, no directory opens as the file.
    if (fd_ >= 0 && (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode))) Close();
    return fd_ >= 0;
}

std::size_t DirectoryStore::Read(std::uint8_t* data, std::size_t size) {
    if (fd_ < 0) return 0;
    ssize_t got = ::read(fd_, data, size);
    // A failed read looks the same to the caller as the end of the file: 0 bytes.
    return got < 0 ? 0 : static_cast<std::size_t>(got);
}

void DirectoryStore::Close() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

// With KillAfterSteps(2) the first two calls return Done, the third sets killed_ and returns
// CutShort, and later ones return Dead without being counted. A negative stepsLeft_ is never
// lowered, so an unlimited store only counts.
DirectoryStore::StepFate DirectoryStore::Step() {
    if (stepsLeft_ < 0) return (++steps_, StepFate::Done);
    if (stepsLeft_ == 0) {
        if (killed_) return StepFate::Dead;
        killed_ = true;
        ++steps_;
        return StepFate::CutShort;
    }
    --stepsLeft_;
    ++steps_;
    return StepFate::Done;
}

/* The file's folder through POSIX: rename(2) is the one replace, link(2)
   the one that fails where a file is already there. */
class DirectoryStore::Target : public WholeFileTarget {
public:
    explicit Target(DirectoryStore& store) : store_(store), beside_(store.BesidePath()) {}
    ~Target() override {
        // Runs for a killed write too: the test process lives on, so the descriptors must still be
        // given back.
        if (besideFd_ >= 0) ::close(besideFd_);
        CloseTarget();
    }
    bool CreateBeside() override {
        // A folder that refuses new files takes no step, and a kill that lands here leaves no file
        // at all.
        if (!store_.newFiles_ || store_.Step() != StepFate::Done) return false;
        besideFd_ = ::open(beside_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        return besideFd_ >= 0;
    }
    bool WriteBeside(const std::uint8_t* data, std::size_t size) override { return WriteAll(besideFd_, data, size); }
    bool PutBesideInPlace(bool replace) override {
        if (!Alive()) return false;
        // The bytes are flushed before the name changes, so the name cannot come to stand for data
        // not yet on disk. After a failed flush the old file stays as it was.
        bool flushed = ::fsync(besideFd_) == 0;
        ::close(besideFd_);
        besideFd_ = -1;
        if (!flushed || store_.Step() != StepFate::Done) return false;
        if (replace) return ::rename(beside_.c_str(), store_.path_.c_str()) == 0;
        if (::link(beside_.c_str(), store_.path_.c_str()) != 0) return false;
        ::unlink(beside_.c_str());
        return true;
    }
    void DiscardBeside() override {
        if (besideFd_ >= 0) ::close(besideFd_);
        besideFd_ = -1;
        // A killed program cleans up nothing, so the file beside stays for the next write to
        // truncate.
        if (Alive()) ::unlink(beside_.c_str());
    }
    bool OpenTarget() override {
        if (!Alive()) return false;
        // Opened without O_CREAT or O_TRUNC: the file must exist already, and its old bytes stay
        // until they are overwritten.
        targetFd_ = ::open(store_.path_.c_str(), O_WRONLY);
        return targetFd_ >= 0;
    }
    bool WriteTarget(const std::uint8_t* data, std::size_t size) override {
        // Cutting to size comes last and only after a full write. New bytes shorter than the old
        // ones would otherwise keep the old tail.
        return WriteAll(targetFd_, data, size) && ::ftruncate(targetFd_, static_cast<off_t>(size)) == 0;
    }
    void CloseTarget() override {
        if (targetFd_ >= 0) ::close(targetFd_);
        targetFd_ = -1;
    }

private:
    bool Alive() const { return !store_.killed_; }
    /* One step; a killed one puts half the bytes. */
    bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
        if (fd < 0) return false;
        StepFate fate = store_.Step();
        if (fate == StepFate::Done && store_.full_) fate = StepFate::CutShort;
        // Of 98 bytes a cut-short write puts 49, a dead one none. A full disk is cut short here
        // without setting killed_, which is why clean-up still works after it.
        std::size_t count = fate == StepFate::Done ? size : fate == StepFate::CutShort ? size / 2 : 0;
        if (count > 0 && ::write(fd, data, count) != static_cast<ssize_t>(count)) return false;
        return fate == StepFate::Done;
    }
    DirectoryStore& store_;
    std::string beside_;
    int besideFd_ = -1;
    int targetFd_ = -1;
};

bool DirectoryStore::StoreAt(const std::uint8_t* data, std::size_t size, bool replace) {
    Close();
    Target target(*this);
    return WriteWhole(target, data, size, replace) != WholeWrite::NotWritten;
}

bool DirectoryStore::Store(const std::uint8_t* data, std::size_t size) { return StoreAt(data, size, true); }

bool DirectoryStore::StoreNew(const std::uint8_t* data, std::size_t size) { return StoreAt(data, size, false); }

TempDirectory::TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pailoom-scores-XXXXXX").string();
    // mkdtemp writes the unique name over the X's, so it needs the string's own writable buffer.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDirectory::~TempDirectory() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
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
