/*
 * Sets up and clears away what one end-to-end test needs, and launches the program under test.
 * SetUp goes from the artifact folder to the X display, the client connection and the Wine prefix,
 * each step using the one before it. Tests then call Launch, or LaunchUntil when they need to wait
 * for something to appear. TearDown takes a screenshot on failure while everything is still up,
 * then stops the parts in reverse order.
 */
#include "tests/e2e/harness/wine_test.h"

#include <cstdlib>

namespace e2e {

namespace {

std::string FromEnvironment(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset.
    return value && *value ? value : fallback;
}

}  // namespace

std::string E2ePaths::PailoomExe() { return FromEnvironment("PAILOOM_E2E_EXE", PAILOOM_E2E_EXE_DEFAULT); }
std::string E2ePaths::FixtureExe() { return FromEnvironment("PAILOOM_E2E_FIXTURE", PAILOOM_E2E_FIXTURE_DEFAULT); }
std::string E2ePaths::ResDir() { return FromEnvironment("PAILOOM_E2E_RES_DIR", PAILOOM_E2E_RES_DIR_DEFAULT); }
// The two roots come from the build alone and have no environment override.
std::string E2ePaths::PrefixesRoot() { return PAILOOM_E2E_PREFIXES_DIR; }
std::string E2ePaths::ArtifactsRoot() { return PAILOOM_E2E_ARTIFACTS_DIR; }
std::string E2ePaths::PrefixName() { return PAILOOM_E2E_PREFIX_NAME + LocaleTag(); }
std::string E2ePaths::BoxTextsExe() { return FromEnvironment("PAILOOM_E2E_BOX_TEXTS", PAILOOM_E2E_BOX_TEXTS_DEFAULT); }
std::string E2ePaths::Locale() { return FromEnvironment("PAILOOM_E2E_LOCALE", "ja_JP.UTF-8"); }
// C.UTF-8 gives ".C.UTF-8", which ends up in both the prefix name and the artifact folder.
std::string E2ePaths::LocaleTag() { return Locale() == "ja_JP.UTF-8" ? "" : "." + Locale(); }

void WineTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    artifactDir_ =
        E2ePaths::ArtifactsRoot() + "/" + info->test_suite_name() + "." + info->name() + E2ePaths::LocaleTag();
    // A slash in a parameterised name is kept and makes nested folders, which ResetDir creates.
    for (char& c : artifactDir_)
        if (c == '<' || c == '>' || c == ' ' || c == '*') c = '_';  // parameterised test names
    // A failed ASSERT leaves SetUp at once. GoogleTest still calls TearDown, which therefore has
    // to cope with parts that never started.
    ASSERT_TRUE(ResetDir(artifactDir_)) << "cannot make " << artifactDir_;
    ASSERT_TRUE(xvfb_.Start(Artifact("xvfb.log"))) << "no X display could be started; see " << Artifact("xvfb.log");
    ASSERT_TRUE(x_.Connect(xvfb_.Name(), Millis(10000))) << "cannot connect to " << xvfb_.Name() << " (or no XTest)";
    WineSettings settings{E2ePaths::PrefixesRoot(), E2ePaths::PrefixName(), xvfb_.Name(), artifactDir_,
                          E2ePaths::Locale()};
    ASSERT_TRUE(wine_.Prepare(settings)) << wine_.Error();
}

::testing::AssertionResult WineTest::Launch(const std::string& exe) {
    if (!FileExists(exe))
        return ::testing::AssertionFailure()
               << "the program under test is missing: " << exe
               << "\nBuild the Windows tree first (make windows), or point PAILOOM_E2E_EXE at it.";
    if (!wine_.Start(exe)) return ::testing::AssertionFailure() << wine_.Error();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult WineTest::LaunchUntil(const std::string& exe, const std::function<bool()>& shown,
                                                 Millis patience) {
    bool seen = false;
    for (int start = 1; start <= 2 && !seen; ++start) {
        // A second start needs both signs: Wine has ended, and the last 20 log lines name
        // ShellExecuteEx. A program that runs but shows nothing is not started again.
        if (start > 1 && (wine_.Running() || wine_.LogTail(20).find("ShellExecuteEx") == std::string::npos)) break;
        ::testing::AssertionResult launched = Launch(exe);
        if (!launched) return launched;
        PollUntil(
            [&] {
                // Asked before Running(), so something seen just as Wine ends still counts.
                seen = shown();
                return seen || !wine_.Running();
            },
            patience, Millis(40));
    }
    if (seen) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << exe << " did not show itself; Wine " << wine_.DesktopState();
}

std::string WineTest::SaveScreenshot(const std::string& name) {
    std::string path = Artifact(name + ".png");
    // An empty path tells the caller that no picture was saved.
    if (!x_.Connected() || !SavePng(x_.Grab(), path)) return "";
    return path;
}

void WineTest::TearDown() {
    if (HasFailure() && x_.Connected()) {
        std::string shot = SaveScreenshot("failure");
        std::cout << "[ e2e ] screenshot: " << (shot.empty() ? "(none)" : shot) << "\n"
                  << "[ e2e ] wine log:   " << wine_.LogPath() << "\n"
                  << "[ e2e ] windows on screen:\n"
                  << x_.DescribeWindows();
    }
    // Wine goes first, while its display still exists, and the X server last, after its clients.
    wine_.Stop();
    x_.Disconnect();
    xvfb_.Stop();
}

}  // namespace e2e
