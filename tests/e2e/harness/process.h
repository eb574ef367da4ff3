// Child processes the harness starts (Xvfb, Wine, helpers), each remembered
// by its id so that only those are ever stopped.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

#include "tests/e2e/harness/poll.h"

namespace e2e {

using Environment = std::map<std::string, std::string>;

/* The harness's own environment with the given entries replaced or added. */
Environment CurrentEnvironmentWith(const Environment& overrides);

class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ~ChildProcess();  // stops the process if it still runs

    /* Starts argv[0] (searched in PATH) with stdin from /dev/null and stdout and
       stderr appended to the given files ("" for /dev/null). False if the fork
       or the exec failed. */
    bool Start(const std::vector<std::string>& argv, const Environment& env, const std::string& stdoutPath,
               const std::string& stderrPath);

    pid_t Pid() const { return pid_; }
    bool Started() const { return pid_ > 0; }
    /* True while it has not exited (reaps it when it has). */
    bool Running();
    /* Waits for the exit; false on timeout. */
    bool WaitExit(Millis timeout);
    /* The raw wait status once exited. */
    int ExitStatus() const { return status_; }
    /* SIGTERM, then SIGKILL after the grace time; reaps it. */
    void Stop(Millis grace = Millis(2000));

private:
    pid_t pid_ = -1;
    bool exited_ = false;
    int status_ = 0;
};

/* Runs a command to its end (bounded by the timeout, then killed); its exit
   code, or -1 when it could not start or was killed. */
int RunToEnd(const std::vector<std::string>& argv, const Environment& env, const std::string& logPath, Millis timeout);

}  // namespace e2e
