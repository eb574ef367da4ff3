// The generator run again gives the committed files byte for byte, so res/
// is exactly what tools/resgen draws.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/unit/res/res_files.h"

namespace {

// Runs the generator into a scratch directory through the shell and compares each listed file with
// its counterpart in res/. The font check comes first, then the run, the comparisons, a count of
// the files written and the removal of the directory.
TEST(Generator, RerunGivesTheCommittedFiles) {
    const std::string resgen = PAILOOM_RESGEN;
    const std::string check = "'" + resgen + "' --check-fonts";
    // std::system returns a wait status, so exit code 3 is unpacked to give missing fonts their
    // own message; other failures fall to the next assertion.
    const int status = std::system(check.c_str());
    ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << "the fonts are not installed (make deps-res)";
    ASSERT_EQ(status, 0) << check;

    // The process id keeps test processes running side by side out of each other's directory.
    const std::string out = ::testing::TempDir() + "pailoom_resgen_" + std::to_string(getpid());
    // Leftovers are deleted first, or an old file could stand in for one the generator no longer
    // writes.
    const std::string run = "rm -rf '" + out + "' && '" + resgen + "' '" + out + "'";
    ASSERT_EQ(std::system(run.c_str()), 0) << run;
    const char* files[] = {"mini_panel.bmp",
                           "mini_tiles.bmp",
                           "large_panel.bmp",
                           "mini_panel_en.bmp",
                           "large_panel_en.bmp",
                           "large_tiles.bmp",
                           "pailoom.ico",
                           "small.ico",
                           "loop.wav",
                           "game_over.wav",
                           "clear.wav",
                           "preview/mini_tiles.png",
                           "preview/large_tiles.png",
                           "preview/mini_panel.png",
                           "preview/large_panel.png",
                           "preview/mini_panel_en.png",
                           "preview/large_panel_en.png",
                           "preview/icons.png",
                           "icons/icon-192.png",
                           "icons/icon-512.png",
                           "icons/apple-touch-icon.png"};
    for (const char* f : files) {
        const Bytes made = ReadBytes(out + "/" + f);
        // ReadBytes gives empty bytes for a missing file, so without this check a file absent on
        // both sides would compare equal.
        EXPECT_FALSE(made.empty()) << f << " was not written";
        EXPECT_TRUE(made == ReadBytes(std::string(PAILOOM_RES_DIR) + "/" + f)) << f << " differs from res/";
    }
    // Nothing else in the output: a file the generator writes but res/ lacks
    // would go unnoticed.
    const std::string count = "test $(find '" + out + "' -type f | wc -l) -eq " + std::to_string(std::size(files));
    // The list has 21 names and find descends into preview/ and icons/, so a 22nd file anywhere
    // makes the shell's test fail.
    EXPECT_EQ(std::system(count.c_str()), 0) << "the generator writes files not checked here";
    std::system(("rm -rf '" + out + "'").c_str());
}

}  // namespace
