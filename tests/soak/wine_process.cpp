/*
 * Walks the numeric entries of /proc and keeps a pid when the file name of its first argument and
 * its WINEPREFIX both match; a separate function reads resident memory from the status file of
 * such a pid. The name is tested first, so environ is read just for processes that pass it.
 * Nothing is cached between calls, so each answer holds for the moment of the call. A process that
 * ends during the walk yields short or empty text and simply fails to match.
 */
#include "tests/soak/wine_process.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <sstream>

namespace e2e {

namespace {

// A process may end while its /proc files are read (the read then fails with
// ESRCH, which a stream turns into an exception): what was read is kept.
std::string ReadWhole(const std::string& path) {
    std::string text;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char buffer[4096];
    ssize_t got;
    while ((got = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(got));
    close(fd);
    return text;
}

std::string FirstArgument(const std::string& cmdline) {
    // Arguments are separated by NUL. Without one, find gives npos and substr takes the whole
    // text; an empty cmdline, as kernel threads have, gives an empty name.
    std::string first = cmdline.substr(0, cmdline.find('\0'));
    while (!first.empty() && first.back() == ' ') first.pop_back();
    return first;
}

std::string BaseName(const std::string& path) {
    // Both separators count, since the argument may be a Windows or a Linux path.
    std::size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

bool SameWithoutCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    // tolower is undefined for negative values, hence the casts for bytes above 127.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Only the one variable is looked at; the rest of the environment is passed over.
bool HasWinePrefix(pid_t pid, const std::string& prefix) {
    const std::string wanted = "WINEPREFIX=" + prefix;
    std::string environment = ReadWhole("/proc/" + std::to_string(pid) + "/environ");
    std::size_t start = 0;
    while (start < environment.size()) {
        std::size_t end = environment.find('\0', start);
        if (end == std::string::npos) end = environment.size();
        // The whole entry has to be equal, so the prefix /tmp/a does not match a process running
        // under /tmp/ab.
        if (environment.compare(start, end - start, wanted) == 0) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

std::vector<pid_t> FindWineProcesses(const std::string& exeName, const std::string& prefix) {
    std::vector<pid_t> found;
    DIR* proc = opendir("/proc");
    if (!proc) return found;
    while (dirent* entry = readdir(proc)) {
        const std::string name = entry->d_name;
        // Entries such as "self" must be skipped here, because stol below throws on text without
        // digits.
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(name));
        std::string first = FirstArgument(ReadWhole("/proc/" + name + "/cmdline"));
        if (!SameWithoutCase(BaseName(first), exeName)) continue;
        if (HasWinePrefix(pid, prefix)) found.push_back(pid);
    }
    closedir(proc);
    return found;
}

std::optional<long> ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) != 0) continue;
        std::istringstream fields(line.substr(6));
        long kb = -1;
        if (fields >> kb && kb >= 0) return kb;
        return std::nullopt;
    }
    // A process that has exited but was not yet reaped still has a status file, though without a
    // VmRSS line, and ends up here too.
    return std::nullopt;
}

}  // namespace e2e
