// The GoogleTest base of every end-to-end test: a private X display, this
// test program's Wine prefix, an artifact folder per test, and on failure a
// screenshot and the Wine log beside the test's output.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/e2e/harness/poll.h"
#include "tests/e2e/harness/wine_session.h"
#include "tests/e2e/harness/x_display.h"

namespace e2e {

/* Build-time locations, overridable from the environment for a developer's run. */
struct E2ePaths {
    static std::string PailoomExe();
    static std::string FixtureExe();
    static std::string ResDir();
    static std::string PrefixesRoot();
    static std::string ArtifactsRoot();
    static std::string PrefixName();  // one per test program and locale
    static std::string BoxTextsExe();
    /* PAILOOM_E2E_LOCALE, by default ja_JP.UTF-8 (code page 932). */
    static std::string Locale();
    /* "" for the default locale, else ".<locale>": keeps a second locale's
       run of the same program apart from the first. */
    static std::string LocaleTag();
};

class WineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /* Starts the program in the virtual desktop; a test failure when the
       program is missing (build the Windows tree first) or Wine cannot start. */
    ::testing::AssertionResult Launch(const std::string& exe);
    /* Launch, then polls shown() for up to `patience`; true once it holds. A
       Wine that ended ends the wait at once. On a loaded machine the
       desktop's shell now and then fails to start a program at all
       ("ShellExecuteEx" in the log): that start is made again, once. */
    ::testing::AssertionResult LaunchUntil(const std::string& exe, const std::function<bool()>& shown,
                                           Millis patience);
    /* Saves the whole screen as artifacts/<test>/<name>.png; gives the path. */
    std::string SaveScreenshot(const std::string& name);
    std::string Artifact(const std::string& name) const { return artifactDir_ + "/" + name; }

    XvfbServer xvfb_;
    XClient x_;
    WineSession wine_;
    std::string artifactDir_;
};

}  // namespace e2e
