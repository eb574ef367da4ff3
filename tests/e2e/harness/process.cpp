/*
 * Starts child processes, watches them without blocking and ends them. A ChildProcess owns one
 * pid: Start forks and learns through a pipe whether the exec worked, Running reaps the child and
 * keeps its status, and WaitExit and Stop are built on polling Running. RunToEnd takes a helper
 * command through that whole cycle.
 */
#include "tests/e2e/harness/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

extern char** environ;

namespace e2e {

Environment CurrentEnvironmentWith(const Environment& overrides) {
    Environment env;
    for (char** entry = environ; *entry; ++entry) {
        // Splitting at the first '=' keeps later ones in the value: "A=b=c" gives key "A" and
        // value "b=c".
        const char* eq = std::strchr(*entry, '=');
        if (!eq) continue;
        env[std::string(*entry, static_cast<std::size_t>(eq - *entry))] = eq + 1;
    }
    for (const auto& [key, value] : overrides) env[key] = value;
    return env;
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(other.pid_), exited_(other.exited_), status_(other.status_) {
    // Without this the moved-from object's destructor would stop the process that now belongs
    // here.
    other.pid_ = -1;
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        // The child held so far is ended first, or it would run on with no owner.
        Stop();
        pid_ = other.pid_;
        exited_ = other.exited_;
        status_ = other.status_;
        other.pid_ = -1;
    }
    return *this;
}

ChildProcess::~ChildProcess() { Stop(); }

namespace {

int OpenForOutput(const std::string& path) {
    if (path.empty()) return open("/dev/null", O_WRONLY);
    // Callers pass one path for both stdout and stderr, which opens it twice; O_APPEND keeps the
    // two from overwriting each other.
    return open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
}

}  // namespace

bool ChildProcess::Start(const std::vector<std::string>& argv, const Environment& env, const std::string& stdoutPath,
                         const std::string& stderrPath) {
    Stop();
    // Stop leaves these two as they were, and a stale exited_ would make Running report the new
    // child as gone.
    exited_ = false;
    status_ = 0;
    if (argv.empty()) return false;

    // Everything the child needs is built before the fork: after it only
    // async-signal-safe calls are allowed.
    std::vector<std::string> envStrings;
    for (const auto& [key, value] : env) envStrings.push_back(key + "=" + value);
    std::vector<char*> envp, args;
    // Pointers are taken only once envStrings is complete, since a growing vector may move its
    // strings.
    for (auto& s : envStrings) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> argCopy = argv;
    for (auto& s : argCopy) args.push_back(s.data());
    args.push_back(nullptr);
    int in = open("/dev/null", O_RDONLY);
    int out = OpenForOutput(stdoutPath);
    int err = OpenForOutput(stderrPath);
    int reportPipe[2];
    if (in < 0 || out < 0 || err < 0 || pipe2(reportPipe, O_CLOEXEC) != 0) {
        if (in >= 0) close(in);
        if (out >= 0) close(out);
        if (err >= 0) close(err);
        return false;
    }

    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid == 0) {
        // A test program killed on a timeout must not leave its X server or
        // Wine behind; the next start also clears the prefix's wineserver.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, no death signal would come, so the child
        // checks for that itself.
        if (getppid() != parent) _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        execvpe(args[0], args.data(), envp.data());
        int code = errno;
        (void)!write(reportPipe[1], &code, sizeof code);
        _exit(127);
    }
    close(in);
    close(out);
    close(err);
    // The parent's copy of the write end must be closed before the read, which would otherwise
    // never see end of file and would block.
    close(reportPipe[1]);
    if (pid < 0) {
        close(reportPipe[0]);
        return false;
    }
    // The pipe closes on a successful exec; data in it means the exec failed.
    int code = 0;
    ssize_t got = read(reportPipe[0], &code, sizeof code);
    close(reportPipe[0]);
    pid_ = pid;
    // The child is already exiting, so this wait only reaps it; clearing pid_ then makes Started
    // false.
    if (got > 0) {
        WaitExit(Millis(1000));
        pid_ = -1;
        return false;
    }
    return true;
}

bool ChildProcess::Running() {
    if (pid_ <= 0 || exited_) return false;
    int status = 0;
    pid_t r = waitpid(pid_, &status, WNOHANG);
    // A result of 0 means still running. ECHILD means there is nothing left to reap, and counts as
    // an exit with status 0.
    if (r == pid_ || (r < 0 && errno == ECHILD)) {
        exited_ = true;
        status_ = status;
        return false;
    }
    return true;
}

bool ChildProcess::WaitExit(Millis timeout) {
    return PollUntil([this] { return !Running(); }, timeout, Millis(10));
}

void ChildProcess::Stop(Millis grace) {
    if (pid_ <= 0) return;
    // A child not yet reaped keeps its pid, so signalling after Running has said true cannot hit
    // an unrelated process.
    if (Running()) {
        kill(pid_, SIGTERM);
        if (!WaitExit(grace)) {
            kill(pid_, SIGKILL);
            WaitExit(Millis(5000));
        }
    }
    pid_ = -1;
}

int RunToEnd(const std::vector<std::string>& argv, const Environment& env, const std::string& logPath, Millis timeout) {
    ChildProcess child;
    if (!child.Start(argv, env, logPath, logPath)) return -1;
    if (!child.WaitExit(timeout)) {
        child.Stop(Millis(500));
        return -1;
    }
    int status = child.ExitStatus();
    // An exit with code 3 gives 3, while death by a signal gives -1, the same as a failed start.
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    child.Stop();
    return code;
}

}  // namespace e2e
