// The program run under Wine by a Unix account of its own, as a standard
// account on Windows runs it: the account's prefix is its own, but it cannot
// make files in that prefix's C:\windows. The CI machine runs as root, who
// can write anything, so the account is made here.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/e2e/harness/process.h"

namespace e2e {

extern const char* const PlayerAccountName;

class PlayerSession {
public:
    ~PlayerSession() { Stop(); }

    /* Makes the account (once), and under <root>/player a prefix made by
       scripts/wine-prefix.sh as that account; then gives the prefix's
       C:\windows to root (mode 755). False with a reason in Error(). */
    bool Prepare(const std::string& root, const std::string& display, const std::string& logDir,
                 const std::string& locale);
    /* `wine explorer /desktop=pailoom,<screen> <exe>` as the account, after
       ending any wineserver of its prefix. */
    bool Start(const std::string& exeUnixPath);
    bool Running() { return desktop_.Running(); }
    bool WaitExit(Millis timeout) { return desktop_.WaitExit(timeout); }
    /* Stops the started process by its id, then the prefix's wineserver. */
    void Stop();

    /* Unix paths of a file in C:\windows and in the account's own folder
       for the program (%LOCALAPPDATA%\Pailoom). */
    std::string WindowsDirFile(const std::string& name) const { return prefix_ + "/drive_c/windows/" + name; }
    std::string PlayerFolder() const;
    std::string PlayerFolderFile(const std::string& name) const { return PlayerFolder() + "/" + name; }
    const std::string& Error() const { return error_; }

private:
    std::vector<std::string> AsPlayer(const std::vector<std::string>& argv) const;
    Environment PlayerEnvironment() const;
    bool KillServer();

    uid_t uid_ = 0;
    gid_t gid_ = 0;
    std::string dir_, prefix_, home_, display_, logPath_, locale_;
    std::string error_;
    ChildProcess desktop_;
};

}  // namespace e2e
