// One Wine prefix per test program, and the program under test started in a
// virtual desktop as large as the harness's own X display.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/harness/poll.h"
#include "tests/e2e/harness/process.h"
#include "tests/e2e/harness/x_display.h"

namespace e2e {

// The whole screen: the Wine tests' programs, run without a virtual desktop,
// see the same.
constexpr int DesktopWidth = ScreenWidth;
constexpr int DesktopHeight = ScreenHeight;
extern const char* const DesktopTitle;  // the X title of the virtual desktop window

struct WineSettings {
    std::string prefixesRoot;  // holds the template prefix and one prefix per test program
    std::string prefixName;    // this test program's own prefix
    std::string display;       // ":N"
    std::string logDir;        // wine.log (and the sound files) go here
    /* LC_ALL of every Wine process; the ANSI code page follows it
       (ja_JP.UTF-8: 932, C.UTF-8: 1252). */
    std::string locale = "ja_JP.UTF-8";
};

class WineSession {
public:
    ~WineSession() { Stop(); }

    /* Makes (once, under a lock, by scripts/wine-prefix.sh) the template
       prefix, then this program's copy of it. Slow only the first time.
       False with a reason in Error(). */
    bool Prepare(const WineSettings& settings);

    /* Records every sound the program plays into files under logDir/sound
       (an ALSA file sink in the session's private HOME). Before Start. */
    void RecordSound(bool on) { recordSound_ = on; }

    /* The first deal's seed of every later Start (the program's
       PAILOOM_SEED; each deal after takes the next one), or nothing for
       deals from the calendar time. */
    void DealFrom(std::optional<std::uint32_t> seed) { firstSeed_ = seed; }
    /* The solver's budget of every later Start in milliseconds (the
       program's PAILOOM_SOLVE_BUDGET_MS), or nothing for the player's. */
    void SolveBudget(std::optional<std::uint32_t> ms) { solveBudgetMs_ = ms; }
    /* How long the program's solver worker waits before each search (its
       PAILOOM_SOLVE_DELAY_MS), or nothing for no wait. */
    void SolveDelay(std::optional<std::uint32_t> ms) { solveDelayMs_ = ms; }

    /* The program's language choice, written into the prefix's registry at
       every Start while no wineserver runs: a code ("ja", "en"), "" for
       none kept, or nothing to leave what the program itself last kept. */
    void KeepLanguage(std::optional<std::string> code) { keptLanguage_ = std::move(code); }
    /* The choice the prefix's registry holds now (no wineserver running):
       empty when none is kept, the raw value text ("\"ja\"") otherwise. */
    std::string KeptLanguage() const;

    /* Unix path of a file in the prefix's Windows directory (C:\windows). */
    std::string WindowsDirFile(const std::string& name) const;

    /* Leaves no wineserver of this prefix running, then starts
       `wine explorer /desktop=pailoom,<DesktopWidth>x<DesktopHeight> <exe>`. */
    bool Start(const std::string& exeUnixPath);
    /* The process started last is still running (the desktop and its program). */
    bool Running();
    /* "still running", or how the desktop process ended, for failure messages. */
    std::string DesktopState();
    /* The last lines of wine.log. */
    std::string LogTail(std::size_t lines) const;
    /* Waits for the desktop process to end by itself (the program quit). */
    bool WaitExit(Millis timeout);
    /* Stops the started process by its id, then the prefix's wineserver. */
    void Stop();
    /* Runs another Windows program to its end beside the started one (same
       prefix, server and display); its exit code, or -1. */
    int RunBeside(const std::vector<std::string>& wineArguments, Millis timeout);
    /* The name of the desktop the program runs on. */
    static const char* DesktopName() { return "pailoom"; }

    std::string LogPath() const { return settings_.logDir + "/wine.log"; }
    std::string SoundDir() const { return settings_.logDir + "/sound"; }
    const std::string& Error() const { return error_; }
    const std::string& Prefix() const { return prefix_; }

private:
    Environment WineEnvironment() const;
    /* True when no wineserver of the prefix is left. */
    bool KillServer();

    WineSettings settings_;
    std::string prefix_, home_;
    std::string error_;
    bool recordSound_ = false;
    std::optional<std::string> keptLanguage_;
    std::optional<std::uint32_t> firstSeed_;
    std::optional<std::uint32_t> solveBudgetMs_;
    std::optional<std::uint32_t> solveDelayMs_;
    ChildProcess desktop_;
};

/* "Z:\dir\file.exe" for a Unix path: Wine maps Z: to the root. */
std::string WindowsPathOf(const std::string& unixPath);

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path);
bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
bool RemoveFile(const std::string& path);
bool FileExists(const std::string& path);
/* mkdir -p */
bool MakeDirs(const std::string& path);
/* Empties a directory (made if missing). */
bool ResetDir(const std::string& path);

}  // namespace e2e
