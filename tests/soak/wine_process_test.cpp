// The soak test measures the one process the finder names: check that it
// names the program's own process and nothing else, with stand-ins whose
// command lines look as Wine's do.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>

#include "tests/e2e/harness/process.h"
#include "tests/soak/wine_process.h"

namespace e2e {
namespace {

bool Holds(const std::vector<pid_t>& pids, pid_t pid) { return std::find(pids.begin(), pids.end(), pid) != pids.end(); }

/* A long sleep whose argv[0] is `shownName`, with `extra` after it on the
   command line, under the given WINEPREFIX. */
bool StartStandIn(ChildProcess& child, const std::string& shownName, const std::string& extra,
                  const std::string& prefix) {
    // bash replaces itself by perl, which sleeps with the extra words as its
    // arguments: one process, stopped by its id.
    return child.Start({"bash", "-c", "exec -a \"$0\" perl -e 'sleep 60' " + extra, shownName},
                       CurrentEnvironmentWith({{"WINEPREFIX", prefix}}), "", "");
}

TEST(WineProcessFinder, NamesTheProgramOfThePrefixAndNotTheDesktopNorAnotherPrefix) {
    const std::string root = "/tmp/pailoom-soak-finder-" + std::to_string(getpid());
    const std::string prefix = root + "/mine", otherPrefix = root + "/theirs";

    ChildProcess program, desktop, elsewhere;
    ASSERT_TRUE(StartStandIn(program, "z:\\build\\app\\PAILOOM.EXE                 ", "", prefix));
    ASSERT_TRUE(StartStandIn(desktop, "C:\\windows\\system32\\explorer.exe",
                             "/desktop=pailoom,1024x768 'Z:\\build\\app\\Pailoom.exe'", prefix));
    ASSERT_TRUE(StartStandIn(elsewhere, "Z:\\build\\app\\Pailoom.exe", "", otherPrefix));

    std::vector<pid_t> found;
    // The stand-ins take their names only once bash has run its exec.
    bool seen = PollUntil(
        [&] {
            found = FindWineProcesses("Pailoom.exe", prefix);
            return Holds(found, program.Pid()) && Holds(FindWineProcesses("Pailoom.exe", otherPrefix), elsewhere.Pid());
        },
        Millis(10000));
    ASSERT_TRUE(seen) << "the program's stand-in " << program.Pid() << " was not found";
    EXPECT_EQ(found, std::vector<pid_t>{program.Pid()})
        << "the desktop is " << desktop.Pid() << ", the other prefix's program " << elsewhere.Pid();

    auto kb = ResidentKb(program.Pid());
    ASSERT_TRUE(kb);
    EXPECT_GT(*kb, 0);

    const pid_t gone = program.Pid();
    program.Stop();
    EXPECT_FALSE(ResidentKb(gone)) << "a process that has ended still reports memory";
    EXPECT_TRUE(FindWineProcesses("Pailoom.exe", prefix).empty());
}

}  // namespace
}  // namespace e2e
