// The three sound cues, caught by an ALSA file sink: what plays, and when.
// The sink opens a file per sound and writes it as fast as it is played
// (faster than real time): a file that grows is a sound that plays, its
// birth time is when the sound began and its last change when it ended.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>

#include "tests/e2e/harness/pailoom_test.h"
#include "tests/support/riff.h"

namespace e2e {
namespace {

/* The PCM bytes of a RIFF WAVE file's data chunk. */
std::vector<std::uint8_t> WaveData(const std::string& path) {
    auto bytes = ReadFileBytes(path);
    return bytes ? support::ChunkData(*bytes, "data") : std::vector<std::uint8_t>{};
}

/* The recording begins with the whole of `sound` (the cues are 8-bit PCM),
   apart from stretches of silence the sink writes in where a busy machine
   fed it too late. */
bool PlaysFromItsStart(const std::vector<std::uint8_t>& recording, const std::vector<std::uint8_t>& sound) {
    constexpr std::uint8_t Silence = 0x80;
    std::size_t at = 0;
    for (std::uint8_t sample : sound) {
        while (at < recording.size() && recording[at] != sample && recording[at] == Silence) ++at;
        if (at == recording.size() || recording[at] != sample) return false;
        ++at;
    }
    return !sound.empty();
}

using WallTime = std::chrono::system_clock::time_point;

struct FileTimes {
    WallTime born, changed;
};

std::optional<FileTimes> TimesOf(const std::string& path) {
    struct statx info {};
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &info) != 0 || !(info.stx_mask & STATX_BTIME))
        return std::nullopt;
    auto at = [](const statx_timestamp& t) {
        return WallTime(std::chrono::duration_cast<WallTime::duration>(std::chrono::seconds(t.tv_sec) +
                                                                       std::chrono::nanoseconds(t.tv_nsec)));
    };
    return FileTimes{at(info.stx_btime), at(info.stx_mtime)};
}

long long MillisBetween(WallTime from, WallTime to) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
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
    std::map<std::string, std::size_t> Sizes() {
        std::map<std::string, std::size_t> sizes;
        for (const std::string& name : SoundFiles()) sizes[name] = Sound(name).size();
        return sizes;
    }

    /* Waits until no sound plays: three looks at the sink over 600 ms find
       the same files of the same sizes (the sink writes in bursts). The
       sizes then. */
    std::map<std::string, std::size_t> WaitForSilence(const char* after) {
        auto last = Sizes();
        int same = 0;
        bool quiet = PollUntil(
            [&] {
                auto now = Sizes();
                same = now == last ? same + 1 : 0;
                last = now;
                return same >= 2;
            },
            Patience, Millis(300));
        EXPECT_TRUE(quiet) << "a sound went on playing after " << after;
        return last;
    }

    /* The end's cue (the last file) began half a second after the click that
       removed the last pair, and the loop (the file before it) had stopped
       before it began, not when it began. */
    void ExpectTheCueWaitedAfterTheLoop(const std::vector<std::string>& files, const char* cue) {
        ASSERT_GE(files.size(), 2u);
        auto cueTimes = TimesOf(wine_.SoundDir() + "/" + files.back());
        auto loopTimes = TimesOf(wine_.SoundDir() + "/" + files[files.size() - 2]);
        ASSERT_TRUE(cueTimes && loopTimes) << "the file system keeps no birth times";
        // A busy machine only makes the gaps longer.
        EXPECT_GE(MillisBetween(lastRemovalClickAt_, cueTimes->born), 450)
            << "the " << cue << " cue began too soon after the last removal";
        EXPECT_GE(MillisBetween(loopTimes->changed, cueTimes->born), 250)
            << "no half second between the loop's end and the " << cue << " cue";
    }

    /* A deal by File > New game once the end has been shown: it starts the
       next loop, and would stop any sound left playing. Up to then nothing
       may have played after `files`, and the last loop not have grown. */
    void ExpectSilenceUntilTheNextDeal(Screen& now, const std::vector<std::string>& files, std::size_t lastLoopSize,
                                       const std::vector<std::uint8_t>& loop) {
        ASSERT_NO_FATAL_FAILURE(NewGameByMenu(now, 72));
        ASSERT_TRUE(PollUntil([&] { return SoundFiles().size() > files.size(); }, Patience))
            << "the next deal started no loop";
        auto after = SoundFiles();
        EXPECT_EQ(std::vector<std::string>(after.begin(), after.end() - 1), files)
            << "another sound played after the end";
        EXPECT_EQ(Sound(files[files.size() - 2]).size(), lastLoopSize) << "the loop went on after the end";
        EXPECT_TRUE(PollUntil([&] { return PlaysFromItsStart(Sound(after.back()), loop); }, Patience));
    }
};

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
    EXPECT_TRUE(PlaysFromItsStart(looped, twice)) << "the first sound is not the loop played over and over";

    Screen now = first_;
    std::vector<Move> dead;
    ASSERT_NO_FATAL_FAILURE(DealUntilDeadEnd(now, 6, dead));
    ASSERT_NO_FATAL_FAILURE(PlayMoves(now, dead, false));
    ASSERT_TRUE(driver_->WaitForBox(MainTitle, Patience)) << x_.DescribeWindows();
    // The game-over cue has played to its end before the box opened (the
    // sink may still be writing it out); the file before it is the loop of
    // this deal (New game may have dealt again).
    std::vector<std::string> files;
    EXPECT_TRUE(PollUntil(
        [&] {
            files = SoundFiles();
            return files.size() >= 2 && PlaysFromItsStart(Sound(files.back()), gameOver);
        },
        Patience))
        << "the last sound is not the game-over cue";
    EXPECT_EQ(ReadBox(MainTitle).Message(), "ゲームオーバー");
    ASSERT_GE(files.size(), 2u);
    const std::string lastLoop = files[files.size() - 2];
    EXPECT_TRUE(PlaysFromItsStart(Sound(lastLoop), loop));
    ASSERT_NO_FATAL_FAILURE(ExpectTheCueWaitedAfterTheLoop(files, "game-over"));
    std::size_t loopSize = Sound(lastLoop).size();
    ASSERT_TRUE(x_.Key("Return"));
    ASSERT_TRUE(driver_->WaitForBoxGone(MainTitle, Patience));
    ASSERT_NO_FATAL_FAILURE(DeclineTheWayBack());
    ASSERT_NO_FATAL_FAILURE(ExpectSilenceUntilTheNextDeal(now, files, loopSize, loop));
}

TEST_F(SoundTest, AClearPlaysTheClearCueOnceBeforeTheRecordCheck) {
    const auto clear = WaveData(E2ePaths::ResDir() + "/clear.wav");
    const auto loop = WaveData(E2ePaths::ResDir() + "/loop.wav");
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
    std::vector<std::string> files;
    EXPECT_TRUE(PollUntil(
        [&] {
            files = SoundFiles();
            return !files.empty() && PlaysFromItsStart(Sound(files.back()), clear);
        },
        Patience))
        << "the last sound before the dialog is not the clear cue";
    ASSERT_NO_FATAL_FAILURE(ExpectTheCueWaitedAfterTheLoop(files, "clear"));
    const std::size_t loopSize = Sound(files[files.size() - 2]).size();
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
    ASSERT_NO_FATAL_FAILURE(ExpectSilenceUntilTheNextDeal(now, files, loopSize, loop));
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
            return files.size() == 1 && PlaysFromItsStart(Sound(files[0]), loop);
        },
        Patience))
        << "no loop after switching sound on";
}

TEST_F(SoundTest, SoundOffSilencesTheLoopWhetherItPlaysOrIsAboutToStart) {
    const auto loop = WaveData(E2ePaths::ResDir() + "/loop.wav");
    wine_.RecordSound(true);
    ScoreFileImage file;
    file.difficulty = ID_OPTION_EASY;
    ASSERT_NO_FATAL_FAILURE(StartPailoom(file.Bytes()));
    const std::vector<int> sound{ID_OPTION_SOUND_ON, ID_OPTION_SOUND_OFF};

    struct When {
        const char* what;
        bool rightAfterADeal;  // the loop of a deal is due half a second after it
    };
    const When cases[] = {{"while the loop plays", false}, {"right after a deal", true}};
    for (const When& when : cases) {
        SCOPED_TRACE(when.what);
        if (when.rightAfterADeal) {
            // New game and Sound off given at once, the second without
            // waiting for the deal of the first.
            ASSERT_TRUE(driver_->Menu("f", "n"));
            ASSERT_TRUE(driver_->WaitForBox("新しいゲーム", Patience));
            ASSERT_TRUE(x_.Key("Return"));
        } else {
            ASSERT_TRUE(PollUntil(
                [&] {
                    auto files = SoundFiles();
                    return !files.empty() && Sound(files.back()).size() > 2 * loop.size();
                },
                Patience))
                << "no loop played";
        }
        ASSERT_TRUE(driver_->Menu("o", "f"));
        ASSERT_EQ(WaitForChecks(sound, {ID_OPTION_SOUND_OFF}), std::vector<int>{ID_OPTION_SOUND_OFF});
        auto quiet = WaitForSilence(when.what);
        // Two ticks of the program's clock later: any loop still due has had
        // its time, and nothing plays.
        bool met = false;
        driver_->WaitForScreen([](const Screen& s) { return s.clock >= 2; }, Patience, &met);
        ASSERT_TRUE(met) << "the clock stopped";
        EXPECT_EQ(Sizes(), quiet) << "a sound began after Sound off";

        // Sound on again deals with the loop for the next case.
        ASSERT_TRUE(driver_->Menu("o", "o"));
        ASSERT_EQ(WaitForChecks(sound, {ID_OPTION_SOUND_ON}), std::vector<int>{ID_OPTION_SOUND_ON});
        ASSERT_TRUE(PollUntil(
            [&] {
                auto files = SoundFiles();
                return files.size() > quiet.size() && PlaysFromItsStart(Sound(files.back()), loop);
            },
            Patience))
            << "no loop after switching sound on";
    }
}

}  // namespace
}  // namespace e2e
