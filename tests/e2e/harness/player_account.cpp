/*
 * Runs a program under Wine as a separate Unix account with a prefix of its own. Prepare has to
 * succeed first, because it fills in the ids, paths and locale that AsPlayer and PlayerEnvironment
 * turn into commands. Start then clears the prefix of earlier processes and launches the program
 * through Wine's explorer, and Stop ends that process and after it the wineserver. A failing step
 * leaves its reason in error_, while the commands' own output goes to one shared log.
 */
#include "tests/e2e/harness/player_account.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/e2e/harness/wine_session.h"

namespace e2e {

const char* const PlayerAccountName = "pailoom-player";

namespace {

// The ids are copied out at once because getpwnam returns storage that a later call may overwrite.
// Both outputs stay untouched when the account does not exist.
bool LookUp(uid_t& uid, gid_t& gid) {
    const passwd* entry = getpwnam(PlayerAccountName);
    if (!entry) return false;
    uid = entry->pw_uid;
    gid = entry->pw_gid;
    return true;
}

}  // namespace

std::vector<std::string> PlayerSession::AsPlayer(const std::vector<std::string>& argv) const {
    // setpriv runs the command in its own process, so the id the harness
    // keeps is the command's own.
    std::vector<std::string> run = {"setpriv", "--reuid=" + std::to_string(uid_), "--regid=" + std::to_string(gid_),
                                    "--init-groups", "--"};
    // The "--" ends setpriv's own options, so {"wineserver", "-k"} passes its "-k" on to
    // wineserver.
    run.insert(run.end(), argv.begin(), argv.end());
    return run;
}

Environment PlayerSession::PlayerEnvironment() const {
    const char* debug = std::getenv("PAILOOM_E2E_WINEDEBUG");
    // HOME, USER and LOGNAME must replace the inherited values, which belong to the user running
    // the harness. The last entry disables mscoree and mshtml, so Wine does not stop to offer
    // installing Mono or Gecko.
    return CurrentEnvironmentWith({{"WINEPREFIX", prefix_},
                                   {"HOME", home_},
                                   {"USER", PlayerAccountName},
                                   {"LOGNAME", PlayerAccountName},
                                   {"DISPLAY", display_},
                                   {"LC_ALL", locale_},
                                   {"WINEDEBUG", debug && *debug ? debug : "-all"},
                                   {"WINEDLLOVERRIDES", "mscoree,mshtml="}});
}

std::string PlayerSession::PlayerFolder() const {
    return prefix_ + "/drive_c/users/" + PlayerAccountName + "/AppData/Local/Pailoom";
}

bool PlayerSession::Prepare(const std::string& root, const std::string& display, const std::string& logDir,
                            const std::string& locale) {
    display_ = display;
    logPath_ = logDir + "/wine.log";
    locale_ = locale;
    dir_ = root + "/player";
    prefix_ = dir_ + "/prefix";
    home_ = dir_ + "/home";
    // The second lookup decides whether useradd worked, not its exit code, so a run that finds the
    // account already there goes straight on.
    if (!LookUp(uid_, gid_)) {
        RunToEnd({"useradd", "--system", "--no-create-home", "--home-dir", home_, "--shell", "/usr/sbin/nologin",
                  PlayerAccountName},
                 CurrentEnvironmentWith({}), logPath_, Millis(30000));
        if (!LookUp(uid_, gid_)) {
            error_ = std::string("cannot make the account ") + PlayerAccountName + "; see " + logPath_;
            return false;
        }
    }
    // Both levels are handed over, since the account itself has to create the prefix directly
    // inside dir_.
    if (!MakeDirs(home_) || chown(dir_.c_str(), uid_, gid_) != 0 || chown(home_.c_str(), uid_, gid_) != 0) {
        error_ = "cannot give " + dir_ + " to the account";
        return false;
    }
    // The account makes its own prefix (Wine refuses one owned by another).
    if (RunToEnd(AsPlayer({PAILOOM_E2E_PREFIX_SCRIPT, prefix_}), PlayerEnvironment(), logPath_, Millis(300000)) != 0) {
        error_ = "making the account's prefix failed; see " + logPath_ + " and " + prefix_ + ".boot.log";
        return false;
    }
    const std::string windows = prefix_ + "/drive_c/windows";
    // This comes after the prefix script, which runs as the account and could not fill a directory
    // owned by root. Only the directory itself changes owner.
    if (chown(windows.c_str(), 0, 0) != 0 || chmod(windows.c_str(), 0755) != 0) {
        error_ = "cannot close " + windows + " to the account";
        return false;
    }
    return true;
}

// Asks the server to end and waits up to 60 seconds, then forces it and waits once more. Only the
// waits decide the result; the exit codes of the kill commands are ignored.
bool PlayerSession::KillServer() {
    Environment env = PlayerEnvironment();
    RunToEnd(AsPlayer({"wineserver", "-k"}), env, logPath_, Millis(20000));
    if (RunToEnd(AsPlayer({"wineserver", "-w"}), env, logPath_, Millis(60000)) == 0) return true;
    RunToEnd(AsPlayer({"wineserver", "-k9"}), env, logPath_, Millis(20000));
    return RunToEnd(AsPlayer({"wineserver", "-w"}), env, logPath_, Millis(60000)) == 0;
}

bool PlayerSession::Start(const std::string& exeUnixPath) {
    Stop();
    if (!FileExists(exeUnixPath)) {
        error_ = "no program at " + exeUnixPath;
        return false;
    }
    // Stop does nothing when this session has started no process, so a server left by an earlier
    // run has to be ended here.
    if (!KillServer()) {
        error_ = "the account's previous wineserver did not end; see " + logPath_;
        return false;
    }
    const std::string desktop = "/desktop=" + std::string(WineSession::DesktopName()) + "," +
                                std::to_string(DesktopWidth) + "x" + std::to_string(DesktopHeight);
    // Success means that setpriv was executed. If wine then cannot run, that shows as an early
    // exit through Running or WaitExit.
    if (!desktop_.Start(AsPlayer({"wine", "explorer", desktop, WindowsPathOf(exeUnixPath)}), PlayerEnvironment(),
                        logPath_, logPath_)) {
        error_ = "cannot start wine as the account";
        return false;
    }
    return true;
}

void PlayerSession::Stop() {
    // The destructor comes here too, and a session that launched nothing must not run wineserver
    // with unset ids and paths.
    if (!desktop_.Started()) return;
    desktop_.Stop();
    KillServer();
}

}  // namespace e2e
