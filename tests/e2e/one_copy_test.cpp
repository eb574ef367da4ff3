// One copy per player: a second start while the program runs ends by itself
// (after bringing the running window forward), so the record and the
// options have one writer; the running copy goes on as it was.
#include "tests/e2e/harness/pailoom_test.h"

namespace e2e {
namespace {

using OneCopyTest = PailoomTest;

TEST_F(OneCopyTest, ASecondStartEndsAndTheRunningCopyGoesOn) {
    ASSERT_NO_FATAL_FAILURE(StartPailoom(std::nullopt));
    const std::string title = driver_->Main()->window.title;
    // A copy that kept running would show its own window and never end.
    const int second = wine_.RunBeside({WindowsPathOf(E2ePaths::PailoomExe())}, StartPatience);
    EXPECT_EQ(second, 0) << "the second copy did not end by itself";
    EXPECT_TRUE(wine_.Running());
    EXPECT_EQ(x_.FindByTitle(title).size(), 1u) << x_.DescribeWindows();
    Screen now = first_;
    ASSERT_NO_FATAL_FAILURE(NewGameByMenu(now, first_.board.tiles));
    ASSERT_NO_FATAL_FAILURE(QuitByMenu());

    // Once it has ended, a start is the only copy again.
    ASSERT_NO_FATAL_FAILURE(StartPailoom(std::nullopt));
    ASSERT_NO_FATAL_FAILURE(QuitByMenu());
}

}  // namespace
}  // namespace e2e
