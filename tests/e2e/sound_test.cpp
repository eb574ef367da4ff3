// The three sound cues, caught by an ALSA file sink: what plays, and when.
#include <dirent.h>

#include <algorithm>
#include <cstdio>

#include "tests/e2e/harness/pailoom_test.h"
#include "tests/support/riff.h"

namespace e2e {
namespace {

/* The PCM bytes of a RIFF WAVE file's data chunk. */
std::vector<std::uint8_t> WaveData(const std::string& path) {
    auto bytes = ReadFileBytes(path);
    return bytes ? support::ChunkData(*bytes, "data") : std::vector<std::uint8_t>{};
}

class SoundTest : public PailoomTest {
protected:
    /* The files the sink has written so far, in the order it opened them. */
    std::vector<std::string> SoundFiles() {
        std::vector<std::string> names;
        if (DIR* dir = opendir(wine_.SoundDir().c_str())) {
            while (dirent* entry = readdir(dir))
                if (std::string(entry->d_name).rfind("out.raw", 0) == 0) names.push_back(entry->d_name);
            closedir(dir);
        }
        std::sort(names.begin(), names.end());  // out.raw, out.raw.0001, ...
        return names;
    }
    std::vector<std::uint8_t> Sound(const std::string& name) {
        return ReadFileBytes(wine_.SoundDir() + "/" + name).value_or(std::vector<std::uint8_t>{});
    }
};

bool StartsWith(const std::vector<std::uint8_t>& bytes, const std::vector<std::uint8_t>& prefix) {
    return !prefix.empty() && bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

TEST_F(SoundTest, TheDealStartsTheLoopAndADeadEndStopsItForTheGameOverCue) {
    const auto loop = WaveData(E2ePaths::ResDir() + "/loop.wav");
    const auto gameOver = WaveData(E2ePaths::ResDir() + "/game_over.wav");
    ASSERT_FALSE(loop.empty());
    ASSERT_FALSE(gameOver.empty());
    wine_.RecordSound(true);
    ScoreFileImage file;
    file.difficulty = ID_OPTION_EASY;
    ASSERT_NO_FATAL_FAILURE(StartPailoom(file.Bytes()));

    // The loop repeats until something stops it.
    ASSERT_TRUE(PollUntil(
        [&] {
            auto files = SoundFiles();
            return files.size() == 1 && Sound(files[0]).size() >= 2 * loop.size();
        },
        Patience))
        << "no looping sound was recorded";
    auto looped = Sound(SoundFiles()[0]);
    std::vector<std::uint8_t> twice = loop;
    twice.insert(twice.end(), loop.begin(), loop.end());
    EXPECT_TRUE(StartsWith(looped, twice)) << "the first sound is not the loop played over and over";

    Screen now = first_;
    std::vector<Move> dead;
    ASSERT_NO_FATAL_FAILURE(DealUntilDeadEnd(now, 6, dead));
    ASSERT_NO_FATAL_FAILURE(PlayMoves(now, dead, false));
    ASSERT_TRUE(driver_->WaitForBox(MainTitle, Patience)) << x_.DescribeWindows();
    // The game-over cue has played to its end before the box opened; the
    // file before it is the loop of this deal (New game may have dealt again).
    auto files = SoundFiles();
    EXPECT_EQ(ReadBox(MainTitle).Message(), "ゲームオーバー");
    ASSERT_GE(files.size(), 2u);
    EXPECT_TRUE(StartsWith(Sound(files.back()), gameOver)) << "the last sound is not the game-over cue";
    const std::string lastLoop = files[files.size() - 2];
    EXPECT_TRUE(StartsWith(Sound(lastLoop), loop));
    std::size_t loopSize = Sound(lastLoop).size();
    ASSERT_TRUE(x_.Key("Return"));
    ASSERT_TRUE(driver_->WaitForBoxGone(MainTitle, Patience));
    Pause(Millis(1000));  // time for a loop that still ran to grow
    EXPECT_EQ(Sound(lastLoop).size(), loopSize) << "the loop went on after the end";
    EXPECT_EQ(SoundFiles(), files) << "another sound played after the end";
}

TEST_F(SoundTest, AClearPlaysTheClearCueOnceBeforeTheRecordCheck) {
    const auto clear = WaveData(E2ePaths::ResDir() + "/clear.wav");
    ASSERT_FALSE(clear.empty());
    wine_.RecordSound(true);
    ScoreFileImage file;
    file.difficulty = ID_OPTION_EASY;
    ASSERT_NO_FATAL_FAILURE(StartPailoom(file.Bytes()));
    Screen now = first_;
    std::vector<Move> moves;
    ASSERT_NO_FATAL_FAILURE(DealUntilSolvable(now, false, 6, moves));
    ASSERT_NO_FATAL_FAILURE(PlayMoves(now, moves, false));
    ASSERT_TRUE(now.clock);
    ASSERT_TRUE(driver_->WaitForBox("High Score", Patience)) << x_.DescribeWindows();
    auto files = SoundFiles();
    ASSERT_FALSE(files.empty());
    EXPECT_TRUE(StartsWith(Sound(files.back()), clear)) << "the last sound before the dialog is not the clear cue";
    EXPECT_EQ(ReadBox("High Score").TextsOf("Static"), std::vector<std::string>{"名前を入力してください"});
    ASSERT_TRUE(x_.Key("Return"));
    // No name was typed: the record keeps an empty one.
    char first[64];
    std::snprintf(first, sizeof first, " Easy 1: %4u : \n", static_cast<unsigned>(*now.clock));
    EXPECT_EQ(ReadBox("ハイスコア").Message(), std::string(first) + " Easy 2: 9999 : nobody\n Easy 3: 9999 : nobody\n" +
                                                   " Normal 1: 9999 : nobody\n Normal 2: 9999 : nobody\n" +
                                                   " Normal 3: 9999 : nobody\n");
    ASSERT_TRUE(x_.Key("Return"));
    ASSERT_TRUE(driver_->WaitForBoxGone("ハイスコア", Patience));
    // The repaints after the boxes play nothing more.
    Pause(Millis(1000));
    EXPECT_EQ(SoundFiles(), files);
}

TEST_F(SoundTest, SoundOffPlaysNothingAndSwitchingItOnDealsWithTheLoop) {
    const auto loop = WaveData(E2ePaths::ResDir() + "/loop.wav");
    wine_.RecordSound(true);
    ASSERT_NO_FATAL_FAILURE(StartPailoom(ScoreFileImage::Quiet(ID_OPTION_EASY).Bytes()));
    Screen now = first_;
    ASSERT_NO_FATAL_FAILURE(RemoveJoinablePair(now, EasyColumns));
    bool met = false;
    driver_->WaitForScreen([&](const Screen& s) { return s.clock >= now.clock.value_or(0) + 2; }, Patience, &met);
    ASSERT_TRUE(met);
    EXPECT_TRUE(SoundFiles().empty()) << "a sound played with sound off";

    ASSERT_TRUE(driver_->Menu("o", "o"));
    driver_->WaitForDealtBoard(72, Patience, &met);
    ASSERT_TRUE(met) << "switching sound on dealt no new board";
    EXPECT_TRUE(PollUntil(
        [&] {
            auto files = SoundFiles();
            return files.size() == 1 && StartsWith(Sound(files[0]), loop);
        },
        Patience))
        << "no loop after switching sound on";
}

}  // namespace
}  // namespace e2e
