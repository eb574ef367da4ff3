// Finding a Windows program's own Linux process among the Wine processes of
// one prefix, and reading how much memory it holds.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace e2e {

/* Processes whose first argument is a path ending in `exeName` (compared
   without case; Wine pads it with spaces) and whose WINEPREFIX is `prefix`.
   The desktop's explorer.exe, which names the program only as a later
   argument, and the same program under another prefix are not among them. */
std::vector<pid_t> FindWineProcesses(const std::string& exeName, const std::string& prefix);

/* VmRSS of the process in kB; nothing once it is gone. */
std::optional<long> ResidentKb(pid_t pid);

}  // namespace e2e
