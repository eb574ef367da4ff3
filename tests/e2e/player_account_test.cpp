// The record for an account that cannot write C:\windows, as every account
// on Windows Vista to 11 that runs unelevated: kept in its own folder, an
// old record in C:\windows read and carried over, and a clear that cannot be
// stored still congratulated. The program runs as a Unix account of its own.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/e2e/harness/pailoom_test.h"
#include "tests/e2e/harness/player_account.h"

namespace e2e {
namespace {

class PlayerAccountTest : public PailoomTest {
protected:
    void SetUp() override {
        PailoomTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(player_.Prepare(E2ePaths::PrefixesRoot(), xvfb_.Name(), artifactDir_, E2ePaths::Locale()))
            << player_.Error();
        std::error_code ignored;
        std::filesystem::remove_all(player_.PlayerFolder(), ignored);
        ASSERT_TRUE(RemoveFile(WindowsFile()));
    }
    void TearDown() override {
        player_.Stop();
        PailoomTest::TearDown();
    }

    std::string WindowsFile() const { return player_.WindowsDirFile(ScoreFileName); }
    std::string PlayerFile() const { return player_.PlayerFolderFile(ScoreFileName); }

    /* A file in C:\windows as an administrator left it: the account reads it
       and cannot write it. */
    void PutWindowsFile(const std::vector<std::uint8_t>& bytes) {
        ASSERT_TRUE(WriteFileBytes(WindowsFile(), bytes));
        ASSERT_EQ(chown(WindowsFile().c_str(), 0, 0), 0);
        ASSERT_EQ(chmod(WindowsFile().c_str(), 0644), 0);
    }

    /* Starts the program as the account and waits for its first board. */
    void StartAsPlayer() {
        ASSERT_TRUE(player_.Start(E2ePaths::PailoomExe())) << player_.Error();
        std::optional<MainWindow> main;
        PollUntil(
            [&] {
                main = driver_->WaitForMainWindow(Millis(0));
                return main.has_value() || !player_.Running();
            },
            StartPatience, Millis(40));
        ASSERT_TRUE(main) << "no main window of the account's program\n" << x_.DescribeWindows();
        bool met = false;
        first_ = driver_->WaitForScreen(
            [](const Screen& s) {
                return (s.board.tiles == 72 || s.board.tiles == 144) && s.tilesLeft == s.board.tiles && s.clock;
            },
            Patience, &met);
        ASSERT_TRUE(met) << "no complete board: " << first_.board.tiles << " tiles read";
    }

    /* Answers a question box by its default button (Yes). */
    void Answer(const std::string& caption) {
        ASSERT_TRUE(driver_->WaitForBox(caption, Patience)) << "no box " << caption << "\n" << x_.DescribeWindows();
        ASSERT_TRUE(x_.Key("Return"));
        ASSERT_TRUE(driver_->WaitForBoxGone(caption, Patience));
    }

    void Quit() {
        ASSERT_TRUE(driver_->Menu("f", "q"));
        ASSERT_NO_FATAL_FAILURE(Answer("終了"));
        ASSERT_TRUE(player_.WaitExit(Patience)) << "the program did not end after Quit";
    }

    /* Deals until the bot can clear the board (at most six deals), then clears it. */
    void ClearTheBoard() {
        Screen now = first_;
        std::vector<Move> moves;
        for (int deal = 0; deal < 6; ++deal) {
            SearchResult result = Solve(now.board.cells, false, 30000);
            if (result.found) {
                moves = result.moves;
                break;
            }
            // Deals within one calendar second are the same board.
            std::time_t second = std::time(nullptr);
            PollUntil([&] { return std::time(nullptr) != second; }, Millis(2000), Millis(50));
            ASSERT_TRUE(driver_->Menu("f", "n"));
            ASSERT_NO_FATAL_FAILURE(Answer("新しいゲーム"));
            now = driver_->WaitForDealtBoard(first_.board.tiles, Patience);
        }
        ASSERT_FALSE(moves.empty()) << "no deal of six could be cleared within the search bound";
        ASSERT_NO_FATAL_FAILURE(PlayMoves(now, moves, false));
    }

    PlayerSession player_;
};

TEST_F(PlayerAccountTest, TheOptionsAreKeptInTheAccountsOwnFolder) {
    ASSERT_NO_FATAL_FAILURE(StartAsPlayer());
    EXPECT_FALSE(FileExists(WindowsFile())) << "the account wrote C:\\windows";
    EXPECT_EQ(ReadFileBytes(PlayerFile()), DefaultScoreFileBytes()) << "no default file in the account's folder";
    ASSERT_TRUE(driver_->Menu("o", "l"));
    ASSERT_TRUE(driver_->WaitForSize(ID_OPTION_LARGE, Patience));
    ASSERT_NO_FATAL_FAILURE(Quit());
    auto saved = ReadFileBytes(PlayerFile());
    ASSERT_TRUE(saved);
    auto image = ScoreFileImage::Parse(*saved);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->sizeMode, static_cast<std::uint32_t>(ID_OPTION_LARGE));

    // The next start reads it back.
    ASSERT_NO_FATAL_FAILURE(StartAsPlayer());
    EXPECT_EQ(driver_->Main()->sizeMode, ID_OPTION_LARGE);
    EXPECT_FALSE(FileExists(WindowsFile()));
}

TEST_F(PlayerAccountTest, AnOldRecordInTheWindowsDirectoryIsReadAndCarriedOver) {
    ScoreFileImage old;
    old.rows[0] = ScoreRow::Of(42, "admin");
    old.difficulty = ID_OPTION_EASY;
    old.sound = ID_OPTION_SOUND_OFF;
    old.sizeMode = ID_OPTION_LARGE;
    ASSERT_NO_FATAL_FAILURE(PutWindowsFile(old.Bytes()));
    ASSERT_NO_FATAL_FAILURE(StartAsPlayer());
    EXPECT_EQ(driver_->Main()->sizeMode, ID_OPTION_LARGE);
    EXPECT_EQ(first_.board.tiles, 72) << "the Easy option was not read";
    EXPECT_FALSE(FileExists(PlayerFile())) << "reading wrote a file";
    ASSERT_NO_FATAL_FAILURE(Quit());
    // The options and times go to the account's folder; the old file stays.
    EXPECT_EQ(ReadFileBytes(PlayerFile()), old.Bytes());
    EXPECT_EQ(ReadFileBytes(WindowsFile()), old.Bytes());
}

TEST_F(PlayerAccountTest, ABestTimeIsStoredInTheAccountsFolder) {
    ASSERT_NO_FATAL_FAILURE(PutWindowsFile(ScoreFileImage::Quiet(ID_OPTION_EASY).Bytes()));
    ASSERT_NO_FATAL_FAILURE(StartAsPlayer());
    ASSERT_NO_FATAL_FAILURE(ClearTheBoard());
    ASSERT_TRUE(driver_->WaitForBox("High Score", Patience)) << x_.DescribeWindows();
    ASSERT_TRUE(x_.Type("kept"));
    ASSERT_TRUE(x_.Key("Return"));
    ASSERT_TRUE(driver_->WaitForBox("ハイスコア", Patience)) << x_.DescribeWindows();
    // The record is written before the table is shown.
    auto stored = ReadFileBytes(PlayerFile());
    ASSERT_TRUE(stored) << "no file in the account's folder";
    auto image = ScoreFileImage::Parse(*stored);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->rows[0].NameText(), "kept");
    EXPECT_LT(image->rows[0].seconds, 9999u);
    EXPECT_EQ(ReadFileBytes(WindowsFile()), ScoreFileImage::Quiet(ID_OPTION_EASY).Bytes());
    ASSERT_TRUE(x_.Key("Return"));
    ASSERT_TRUE(driver_->WaitForBoxGone("ハイスコア", Patience));
}

TEST_F(PlayerAccountTest, AClearThatCannotBeStoredIsStillCongratulated) {
    ScoreFileImage old = ScoreFileImage::Quiet(ID_OPTION_EASY);
    ASSERT_NO_FATAL_FAILURE(PutWindowsFile(old.Bytes()));
    // The account's folder exists but is not the account's: nothing can be made there.
    ASSERT_TRUE(MakeDirs(player_.PlayerFolder()));
    ASSERT_EQ(chmod(player_.PlayerFolder().c_str(), 0755), 0);
    ASSERT_NO_FATAL_FAILURE(StartAsPlayer());
    ASSERT_NO_FATAL_FAILURE(ClearTheBoard());
    // Every time beats the default table, yet no name is asked.
    ASSERT_TRUE(driver_->WaitForBox("クリア", Patience)) << x_.DescribeWindows();
    EXPECT_TRUE(x_.FindByTitle("High Score").empty());
    ASSERT_TRUE(x_.Key("Return"));
    ASSERT_TRUE(driver_->WaitForBoxGone("クリア", Patience));
    ASSERT_NO_FATAL_FAILURE(Quit());
    EXPECT_EQ(ReadFileBytes(WindowsFile()), old.Bytes());
    EXPECT_FALSE(FileExists(PlayerFile()));
}

}  // namespace
}  // namespace e2e
