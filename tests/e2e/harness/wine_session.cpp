/*
 * Builds one Wine prefix per test program by copying a shared template, then runs the tested
 * program in it under a virtual desktop. Prepare has to come first, since it sets the paths from
 * which the environment, the log and the registry file are derived. Seed, solver and language
 * choices are only stored when set and take effect at the next Start. Start ends the old process
 * and its wineserver, edits the files that both would otherwise hold or overwrite, and launches;
 * Stop ends the process and then the server.
 */
#include "tests/e2e/harness/wine_session.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/e2e/harness/wine_metrics.h"

namespace fs = std::filesystem;

namespace e2e {

const char* const DesktopTitle = "pailoom - Wine desktop";

namespace {

// The last thing scripts/wine-prefix.sh writes; a copy of the template is
// moved into place whole, so it holds the mark too once it is ready.
constexpr const char* ReadyMark = ".pailoom-prefix-ready";

// Holds an exclusive flock on a file for its lifetime: prefixes are shared by
// test programs that CTest may run at the same time.
class FileLock {
public:
    // flock waits here until the current holder lets go. O_CLOEXEC keeps the descriptor out of
    // child processes such as cp; one that inherited it would keep the lock alive after this
    // object is gone.
    explicit FileLock(const std::string& path) : fd_(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        if (fd_ >= 0) flock(fd_, LOCK_EX);
    }
    ~FileLock() {
        // Closing the descriptor releases the lock. The lock file stays on disk, because deleting
        // it would let one process lock a new file of that name while another still waits on the
        // old one.
        if (fd_ >= 0) close(fd_);
    }
    bool Held() const { return fd_ >= 0; }

private:
    int fd_;
};

// An unset and an empty variable both give "-all", which turns Wine's debug channels off.
std::string WineDebug() {
    const char* debug = std::getenv("PAILOOM_E2E_WINEDEBUG");
    return debug && *debug ? debug : "-all";
}

// The DLL stores are most of a prefix's 700 MB and are only ever read, so a
// prefix shares them with the template by hard links; every other file
// (registry, profiles, anything a program may write) is a copy of its own.
bool CopyPrefix(const std::string& from, const std::string& to) {
    // Hard links need both paths on one file system. `to` must not exist yet, or cp would put the
    // copy inside it under the name of `from`.
    if (RunToEnd({"cp", "-al", from, to}, CurrentEnvironmentWith({}), "", Millis(120000)) != 0) return false;
    const fs::path shared[] = {fs::path(to) / "drive_c/windows/system32", fs::path(to) / "drive_c/windows/syswow64",
                               fs::path(to) / "drive_c/windows/winsxs"};
    std::error_code error;
    std::vector<fs::path> own;  // listed first: the copies change the directories
    // Directory symlinks are not followed by default, so the walk stays in the prefix instead of
    // running through a drive link such as Z: to the whole file system.
    for (auto it = fs::recursive_directory_iterator(to, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        bool isShared = false;
        for (const fs::path& dir : shared)
            if (it->path() == dir) isShared = true;
        // Not descending leaves everything below a shared directory hard-linked. Symlinks are left
        // as cp made them; only real files get a copy of their own.
        if (isShared)
            it.disable_recursion_pending();
        else if (!it->is_symlink() && it->is_regular_file())
            own.push_back(it->path());
    }
    // Writing into `path` directly would change the template too, as both names still lead to the
    // same data. The copy is made under a second name and renamed over the link, which replaces
    // only this prefix's entry.
    for (const fs::path& path : own) {
        if (error) break;
        fs::path fresh = path.string() + ".copy";
        fs::copy_file(fs::path(from) / fs::relative(path, to), fresh, fs::copy_options::overwrite_existing, error);
        if (!error) fs::rename(fresh, path, error);
    }
    return !error;
}

}  // namespace

std::string WindowsPathOf(const std::string& unixPath) {
    // A relative path is taken from the current directory and dot parts are folded:
    // "/tmp/a/../b.exe" gives "Z:\tmp\b.exe".
    std::string path = "Z:" + fs::absolute(unixPath).lexically_normal().string();
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

Environment WineSession::WineEnvironment() const {
    // The empty load order for mscoree and mshtml disables both, so Wine does not stop to offer
    // installing Mono or Gecko.
    Environment environment = CurrentEnvironmentWith({{"WINEPREFIX", prefix_},
                                                      {"HOME", home_},
                                                      {"DISPLAY", settings_.display},
                                                      {"LC_ALL", settings_.locale},
                                                      {"WINEDEBUG", WineDebug()},
                                                      {"WINEDLLOVERRIDES", "mscoree,mshtml="}});
    // Each PAILOOM variable is erased before it is set, so that a value from the developer's shell
    // cannot reach the program when the test chose none.
    environment.erase("PAILOOM_SEED");
    if (firstSeed_) environment["PAILOOM_SEED"] = std::to_string(*firstSeed_);
    environment.erase("PAILOOM_SOLVE_BUDGET_MS");
    if (solveBudgetMs_) environment["PAILOOM_SOLVE_BUDGET_MS"] = std::to_string(*solveBudgetMs_);
    environment.erase("PAILOOM_SOLVE_DELAY_MS");
    if (solveDelayMs_) environment["PAILOOM_SOLVE_DELAY_MS"] = std::to_string(*solveDelayMs_);
    return environment;
}

bool WineSession::Prepare(const WineSettings& settings) {
    settings_ = settings;
    prefix_ = settings.prefixesRoot + "/" + settings.prefixName;
    // The home lies beside the prefix, not in it, so replacing the prefix leaves it alone.
    home_ = prefix_ + "-home";
    if (!MakeDirs(settings.prefixesRoot) || !MakeDirs(settings.logDir) || !MakeDirs(home_)) {
        error_ = "cannot make the prefix or log directories under " + settings.prefixesRoot;
        return false;
    }
    // This check needs no lock, because the prefix appears under its final name by one rename. It
    // is repeated under the lock, since another process may have finished the copy while this one
    // waited.
    if (FileExists(prefix_ + "/" + ReadyMark)) return true;

    // The script holds the template's lock while it makes it; every test
    // program waits there for the first one.
    std::string templatePrefix = settings.prefixesRoot + "/template";
    // A second session differing only in its prefix lends its environment to the script. It starts
    // no process, so its destructor's Stop returns at once.
    WineSession maker;
    maker.settings_ = settings_;
    maker.prefix_ = templatePrefix;
    maker.home_ = home_;
    int made =
        RunToEnd({PAILOOM_E2E_PREFIX_SCRIPT, templatePrefix}, maker.WineEnvironment(), LogPath(), Millis(300000));
    if (made != 0 || !FileExists(templatePrefix + "/" + ReadyMark)) {
        error_ = "making the template prefix failed; see " + LogPath() + " and " + templatePrefix + ".boot.log";
        return false;
    }
    FileLock lock(prefix_ + ".lock");
    if (FileExists(prefix_ + "/" + ReadyMark)) return true;
    // Remains of an interrupted run, and a prefix without the mark, are cleared first: a directory
    // cannot be renamed onto one that has contents.
    std::string partial = prefix_ + ".partial";
    std::error_code ignored;
    fs::remove_all(partial, ignored);
    fs::remove_all(prefix_, ignored);
    if (!CopyPrefix(templatePrefix, partial)) {
        error_ = "copying the template prefix failed";
        return false;
    }
    fs::rename(partial, prefix_, ignored);
    if (ignored) {
        error_ = "cannot move the new prefix into place: " + ignored.message();
        return false;
    }
    return true;
}

namespace {

// Where the program keeps its choices: HKEY_CURRENT_USER\Software\Pailoom.
constexpr const char* SettingsSection = "Software\\\\Pailoom";

std::optional<std::string> ReadText(const std::string& path) {
    auto bytes = ReadFileBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace

// A missing registry file and a missing value both read as "".
std::string WineSession::KeptLanguage() const {
    const std::optional<std::string> registry = ReadText(prefix_ + "/user.reg");
    return registry ? RegistryValue(*registry, SettingsSection, "Language") : "";
}

std::string WineSession::WindowsDirFile(const std::string& name) const { return prefix_ + "/drive_c/windows/" + name; }

// The result of -k is not looked at; what counts is a -w that ends with 0, so having no server to
// begin with is a success as well. WINEPREFIX in the environment limits this to the session's own
// server. With both rounds used up it takes about 20 + 60 + 20 + 60 = 160 seconds.
bool WineSession::KillServer() {
    Environment env = WineEnvironment();
    RunToEnd({"wineserver", "-k"}, env, LogPath(), Millis(20000));
    // -w ends only when the server has gone. A program started while it is
    // still going joins the dying server and dies with it, its window never
    // shown: on a loaded machine the wait gets time, then a SIGKILL.
    if (RunToEnd({"wineserver", "-w"}, env, LogPath(), Millis(60000)) == 0) return true;
    RunToEnd({"wineserver", "-k9"}, env, LogPath(), Millis(20000));
    return RunToEnd({"wineserver", "-w"}, env, LogPath(), Millis(60000)) == 0;
}

bool WineSession::Start(const std::string& exeUnixPath) {
    Stop();
    if (!FileExists(exeUnixPath)) {
        error_ = "no program at " + exeUnixPath;
        return false;
    }
    // Stop does nothing when this object has started no process, so a server left by an earlier
    // run is ended here.
    if (!KillServer()) {
        error_ = "the prefix's previous wineserver did not end; see " + LogPath();
        return false;
    }
    // Unset leaves the registry as it is, "" deletes the value, and "ja" is stored with its quotes
    // as "\"ja\"". This must follow KillServer, as a live server would write its own copy over the
    // edit.
    if (keptLanguage_) {
        const std::string path = prefix_ + "/user.reg";
        std::optional<std::string> registry = ReadText(path);
        if (!registry) {
            error_ = "no registry file " + path;
            return false;
        }
        *registry = keptLanguage_->empty()
                        ? WithoutRegistryValue(*registry, SettingsSection, "Language")
                        : WithRegistryValue(*registry, SettingsSection, "Language", "\"" + *keptLanguage_ + "\"");
        if (!WriteFileBytes(path, std::vector<std::uint8_t>(registry->begin(), registry->end()))) {
            error_ = "cannot write " + path;
            return false;
        }
    }
    std::string asoundrc = home_ + "/.asoundrc";
    // ALSA reads .asoundrc from HOME, which is home_ for these processes. The null slave needs no
    // sound hardware, and with truncate off a later opening gets a new file instead of overwriting
    // the first.
    if (recordSound_) {
        ResetDir(SoundDir());
        std::ofstream(asoundrc) << "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" << SoundDir()
                                << "/out.raw\"\n  format \"raw\"\n  truncate false\n}\n";
    } else {
        // The home outlives a session, so a file from an earlier recording would still redirect
        // the sound.
        RemoveFile(asoundrc);
    }
    if (!desktop_.Start({"wine", "explorer",
                         "/desktop=" + std::string(DesktopName()) + "," + std::to_string(DesktopWidth) + "x" +
                             std::to_string(DesktopHeight),
                         WindowsPathOf(exeUnixPath)},
                        WineEnvironment(), LogPath(), LogPath())) {
        error_ = "cannot start wine";
        return false;
    }
    // True means only that the wine process was started; its windows may appear much later.
    return true;
}

bool WineSession::Running() { return desktop_.Running(); }

std::string WineSession::DesktopState() {
    if (!desktop_.Started()) return "not started";
    if (desktop_.Running()) return "still running";
    // ExitStatus gives the packed form of waitpid, hence the macros: on Linux exit code 1 arrives
    // as 256.
    int status = desktop_.ExitStatus();
    if (WIFEXITED(status)) return "ended with exit code " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status));
    return "ended";
}

std::string WineSession::LogTail(std::size_t lines) const {
    std::ifstream in(LogPath());
    std::vector<std::string> kept;
    std::string line;
    while (std::getline(in, line)) {
        kept.push_back(line);
        // At most `lines` + 1 lines are held, however long the log. With 2, a log of a, b, c gives
        // "b\nc\n"; with 0, or without a log, the result is empty.
        if (kept.size() > lines) kept.erase(kept.begin());
    }
    std::string tail;
    for (const std::string& l : kept) tail += l + "\n";
    return tail;
}

// The shared environment makes the program join the running wineserver. No /desktop argument is
// passed, so its windows are not put in the virtual desktop.
int WineSession::RunBeside(const std::vector<std::string>& wineArguments, Millis timeout) {
    std::vector<std::string> argv{"wine"};
    argv.insert(argv.end(), wineArguments.begin(), wineArguments.end());
    return RunToEnd(argv, WineEnvironment(), LogPath(), timeout);
}

bool WineSession::WaitExit(Millis timeout) { return desktop_.WaitExit(timeout); }

void WineSession::Stop() {
    if (!desktop_.Started()) return;
    desktop_.Stop();
    KillServer();
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // The extra parentheses keep this from being parsed as a function declaration. An empty file
    // gives an empty vector, unlike one that cannot be opened.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes;
}

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // A fresh file, never one shared by a hard link.
    RemoveFile(path);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Success means the path is absent afterwards, so a file that never existed counts as removed.
bool RemoveFile(const std::string& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
    return !FileExists(path);
}

bool FileExists(const std::string& path) {
    struct stat info;
    // stat follows symlinks: a dangling link counts as missing, and a directory counts as
    // existing.
    return stat(path.c_str(), &info) == 0;
}

bool MakeDirs(const std::string& path) {
    std::error_code ignored;
    fs::create_directories(path, ignored);
    // create_directories also returns false when the directory was already there, so the outcome
    // is tested directly.
    return fs::is_directory(path, ignored);
}

bool ResetDir(const std::string& path) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
    return MakeDirs(path);
}

}  // namespace e2e
