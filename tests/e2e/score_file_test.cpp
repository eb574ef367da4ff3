// Damaged and foreign score files at start: what the program makes of them,
// and what it leaves of them when it ends.
#include "tests/e2e/harness/pailoom_test.h"
#include "tests/e2e/harness/poll.h"

namespace e2e {
namespace {

class ScoreFileTest : public PailoomTest {
protected:
    static ScoreFileImage Sample() {
        ScoreFileImage file;
        file.rows = {ScoreRow::Of(100, "alpha"), ScoreRow::Of(200, "beta"),    ScoreRow::Of(300, "gamma"),
                     ScoreRow::Of(400, "delta"), ScoreRow::Of(500, "epsilon"), ScoreRow::Of(600, "zeta")};
        file.difficulty = ID_OPTION_EASY;
        file.sound = ID_OPTION_SOUND_OFF;
        file.sizeMode = ID_OPTION_LARGE;
        return file;
    }

    /* Starts with the bytes, checks the window size and the board, and that
       the start left the file as it was. */
    void StartWith(const std::vector<std::uint8_t>& bytes, std::int32_t sizeMode, int tiles) {
        ASSERT_NO_FATAL_FAILURE(StartPailoom(bytes));
        EXPECT_EQ(driver_->Main()->sizeMode, sizeMode);
        EXPECT_EQ(first_.board.tiles, tiles);
        EXPECT_EQ(ScoreFileBytes(), bytes) << "the start rewrote the file";
    }

    static std::vector<std::uint8_t> Slice(const std::vector<std::uint8_t>& bytes, std::size_t from, std::size_t to) {
        return std::vector<std::uint8_t>(bytes.begin() + from, bytes.begin() + to);
    }
};

const std::vector<std::uint8_t> DefaultOptionBytes{0x0A, 0x80, 0, 0, 0x0B, 0x80, 0, 0, 0x0D, 0x80, 0, 0};

TEST_F(ScoreFileTest, AnEmptyFileGivesTheDefaultsStaysEmptyAndIsFilledAtExit) {
    ASSERT_NO_FATAL_FAILURE(StartWith({}, ID_OPTION_MINI, 144));
    ASSERT_NO_FATAL_FAILURE(QuitByMenu());
    auto bytes = ScoreFileBytes();
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), ScoreFileSize) << HexDump(*bytes);
    EXPECT_EQ(Slice(*bytes, 0, 2), (std::vector<std::uint8_t>{0x12, 0xF0}));
    EXPECT_EQ(Slice(*bytes, 86, 98), DefaultOptionBytes) << HexDump(*bytes);
}

TEST_F(ScoreFileTest, AShortFileKeepsTheEntriesItHoldsAndGetsDefaultOptions) {
    const std::vector<std::uint8_t> full = Sample().Bytes();
    const std::vector<std::uint8_t> cut = Slice(full, 0, 40);
    ASSERT_NO_FATAL_FAILURE(StartWith(cut, ID_OPTION_MINI, 144));
    ASSERT_NO_FATAL_FAILURE(QuitByMenu());
    auto bytes = ScoreFileBytes();
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), ScoreFileSize) << HexDump(*bytes);
    // The magic and the two whole entries come back byte for byte.
    EXPECT_EQ(Slice(*bytes, 0, 30), Slice(full, 0, 30)) << HexDump(*bytes);
    EXPECT_EQ(Slice(*bytes, 86, 98), DefaultOptionBytes) << HexDump(*bytes);
}

TEST_F(ScoreFileTest, BytesPastTheLayoutSurviveAndOnlyTheChangedOptionIsRewritten) {
    std::vector<std::uint8_t> longer = Sample().Bytes();
    for (std::uint8_t b : std::string("tail bytes the program never reads")) longer.push_back(b);
    ASSERT_NO_FATAL_FAILURE(StartWith(longer, ID_OPTION_LARGE, 72));
    ASSERT_TRUE(driver_->Menu("o", "m"));
    ASSERT_TRUE(driver_->WaitForSize(ID_OPTION_MINI, Patience));
    ASSERT_NO_FATAL_FAILURE(QuitByMenu());
    std::vector<std::uint8_t> expected = longer;
    expected[94] = 0x0D;  // 32781, the mini window
    EXPECT_EQ(ScoreFileBytes(), expected);
}

TEST_F(ScoreFileTest, AnOptionOutsideItsPairFallsBackAloneAndIsStoredCorrected) {
    ScoreFileImage file = Sample();
    file.difficulty = 0;  // sound off and the large window stay valid
    ASSERT_NO_FATAL_FAILURE(StartWith(file.Bytes(), ID_OPTION_LARGE, 144));
    ASSERT_NO_FATAL_FAILURE(QuitByMenu());
    ScoreFileImage expected = file;
    expected.difficulty = ID_OPTION_NORMAL;
    EXPECT_EQ(ScoreFileBytes(), expected.Bytes());
}

TEST_F(ScoreFileTest, ANameWithoutItsNulIsShownAndKeptByteForByte) {
    ScoreFileImage file = Sample();
    file.sizeMode = ID_OPTION_MINI;
    file.rows[0].name = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J'};
    file.magic = {0x34, 0x12};  // a foreign magic is accepted and written back right
    ASSERT_NO_FATAL_FAILURE(StartWith(file.Bytes(), ID_OPTION_MINI, 72));
    ASSERT_TRUE(driver_->MenuKeys("f", {"Down", "Down", "Down", "Down", "Return"}));
    // The name without a NUL shows as its ten bytes, the line feed after it.
    EXPECT_EQ(ReadBox("ハイスコア").Message(),
              " Easy 1:  100 : ABCDEFGHIJ\n Easy 2:  200 : beta\n Easy 3:  300 : gamma\n"
              " Normal 1:  400 : delta\n Normal 2:  500 : epsilon\n Normal 3:  600 : zeta\n");
    ASSERT_TRUE(x_.Key("Return"));
    ASSERT_TRUE(driver_->WaitForBoxGone("ハイスコア", Patience));
    ASSERT_NO_FATAL_FAILURE(QuitByMenu());
    ScoreFileImage expected = file;
    expected.magic = {0x12, 0xF0};
    EXPECT_EQ(ScoreFileBytes(), expected.Bytes());
}

// An option goes into the file when it changes, so a run that ends by a
// kill (or a crash, or a hang) keeps it; the table and the tail stay.
TEST_F(ScoreFileTest, AChangedOptionIsKeptThoughTheProgramIsKilled) {
    std::vector<std::uint8_t> longer = Sample().Bytes();
    for (std::uint8_t b : std::string("tail")) longer.push_back(b);
    ASSERT_NO_FATAL_FAILURE(StartWith(longer, ID_OPTION_LARGE, 72));
    ASSERT_TRUE(driver_->Menu("o", "m"));
    ASSERT_TRUE(driver_->WaitForSize(ID_OPTION_MINI, Patience));
    std::vector<std::uint8_t> expected = longer;
    expected[94] = 0x0D;  // 32781, the mini window
    EXPECT_TRUE(PollUntil([&] { return ScoreFileBytes() == expected; }, Patience));
    wine_.Stop();
    EXPECT_EQ(ScoreFileBytes(), expected);
}

}  // namespace
}  // namespace e2e
