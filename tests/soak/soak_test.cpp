// Hundreds of New games and window-size switches in one run of the program,
// chosen from the menu as a player would, with the program's resident memory
// sampled after every deal. A GDI object left behind by a paint or a deal (a
// bitmap, a memory context, a window context never released) lives in the
// program's own memory under Wine, so a leak shows as steady growth.
#include <algorithm>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>

#include "tests/e2e/harness/pailoom_test.h"
#include "tests/soak/wine_process.h"

namespace e2e {
namespace {

constexpr int NewGames = 300;
constexpr int GamesPerSizeSwitch = 3;  // 100 size switches in all
// Wine fills its own caches (fonts, menus, the first box) during the first
// games; growth is counted from here on.
constexpr int SettledAfterGame = 20;
constexpr long AllowedGrowthKb = 1024;
constexpr int FullBoard = 144;

const char* SizeName(std::int32_t sizeMode) { return sizeMode == ID_OPTION_MINI ? "mini" : "large"; }

struct Sample {
    int games = 0;     // New games so far
    int switches = 0;  // size switches so far
    std::int32_t sizeMode = ID_OPTION_MINI;
    long rssKb = 0;
};

/* How one window size's samples moved once the program had settled. The two
   sizes hold back buffers of different sizes, so each is compared with itself. */
struct Growth {
    std::int32_t sizeMode = ID_OPTION_MINI;
    long settledKb = 0, minKb = 0, maxKb = 0, lastKb = 0;
    int samples = 0;
    long PeakKb() const { return maxKb - settledKb; }
};

std::vector<Growth> GrowthBySize(const std::vector<Sample>& samples) {
    std::map<std::int32_t, Growth> bySize;
    for (const Sample& s : samples) {
        if (s.games < SettledAfterGame) continue;
        auto [it, fresh] = bySize.try_emplace(s.sizeMode);
        Growth& g = it->second;
        if (fresh) {
            g.sizeMode = s.sizeMode;
            g.settledKb = g.minKb = g.maxKb = s.rssKb;
        }
        g.minKb = std::min(g.minKb, s.rssKb);
        g.maxKb = std::max(g.maxKb, s.rssKb);
        g.lastKb = s.rssKb;
        ++g.samples;
    }
    std::vector<Growth> out;
    for (const auto& [mode, g] : bySize) out.push_back(g);
    return out;
}

class SoakTest : public PailoomTest {
protected:
    /* Clicks a tile and waits for its highlight: the window answers, and the
       next deal must take the highlight away. */
    void SelectATile(int step) {
        const int column = 1 + step % NormalColumns, row = 1 + (step / NormalColumns) % PlayfieldRows;
        driver_->ClickCell(column, row);
        bool met = false;
        Screen seen = driver_->WaitForScreen(
            [](const Screen& s) { return s.board.highlighted == 1 && s.tilesLeft == FullBoard; }, Patience, &met);
        ASSERT_TRUE(met) << "step " << step << ": a click on (" << column << "," << row << ") highlighted nothing ("
                         << seen.board.highlighted << " highlighted, " << seen.board.tiles << " tiles read)";
    }

    /* A new full board with nothing highlighted: dealt after the selection. */
    void WaitForFreshDeal(const std::string& what) {
        bool met = false;
        Screen seen = driver_->WaitForScreen(
            [](const Screen& s) {
                return s.board.tiles == FullBoard && s.tilesLeft == FullBoard && s.board.highlighted == 0 &&
                       s.clock.has_value();
            },
            Patience, &met);
        ASSERT_TRUE(met) << what << " dealt no fresh board: " << seen.board.tiles << " tiles read, "
                         << seen.board.highlighted << " highlighted, counter "
                         << (seen.tilesLeft ? std::to_string(*seen.tilesLeft) : "unreadable");
    }

    void NewGame(int game) {
        const std::string what = "New game " + std::to_string(game);
        ASSERT_TRUE(driver_->Menu("f", "n")) << what << ": the File menu did not open and close\n"
                                             << x_.DescribeWindows();
        ASSERT_TRUE(driver_->WaitForBox("新しいゲーム", Patience)) << what << ": no question\n" << x_.DescribeWindows();
        // Read at the first and the last: a read at each of hundreds of
        // deals would add minutes to the run.
        if (game == 1 || game > NewGames) {
            EXPECT_EQ(ReadBox("新しいゲーム").Message(), "新しいゲーム?") << what;
        }
        ASSERT_TRUE(x_.Key("Return"));
        ASSERT_TRUE(driver_->WaitForBoxGone("新しいゲーム", Patience)) << what << ": the question stayed";
        ASSERT_NO_FATAL_FAILURE(WaitForFreshDeal(what));
    }

    void SwitchSize(int switchNumber) {
        const std::int32_t to = sizeMode_ == ID_OPTION_MINI ? ID_OPTION_LARGE : ID_OPTION_MINI;
        const std::string what = "size switch " + std::to_string(switchNumber) + " to " + SizeName(to);
        ASSERT_TRUE(driver_->Menu("o", to == ID_OPTION_LARGE ? "l" : "m"))
            << what << ": the Options menu did not open and close\n"
            << x_.DescribeWindows();
        ASSERT_TRUE(driver_->WaitForSize(to, Patience)) << what << ": the window kept its size\n"
                                                        << x_.DescribeWindows();
        sizeMode_ = to;
        ASSERT_NO_FATAL_FAILURE(WaitForFreshDeal(what));
    }

    void TakeSample(int games, int switches) {
        auto kb = ResidentKb(pid_);
        ASSERT_TRUE(kb) << "the program's process " << pid_ << " is gone after " << games << " games";
        samples_.push_back({games, switches, sizeMode_, *kb});
    }

    void TearDown() override {
        // A run that fails halfway still shows the memory it had reached.
        if (!samples_.empty() && !reported_) Report();
        PailoomTest::TearDown();
    }

    void Report() {
        reported_ = true;
        std::ofstream csv(Artifact("rss.csv"));
        csv << "games,switches,size,rss_kb\n";
        for (const Sample& s : samples_)
            csv << s.games << ',' << s.switches << ',' << SizeName(s.sizeMode) << ',' << s.rssKb << '\n';

        std::ostringstream out;
        out << "[ soak ] resident memory of the program's process (pid " << pid_ << "), kB, after each deal:\n"
            << "[ soak ]   games switches size     rss\n";
        for (const Sample& s : samples_)
            if (s.games == 0 || s.games % 25 == 0 || &s == &samples_.back())
                out << "[ soak ] " << std::setw(7) << s.games << std::setw(9) << s.switches << ' ' << std::setw(5)
                    << SizeName(s.sizeMode) << std::setw(8) << s.rssKb << '\n';
        auto [lo, hi] = std::minmax_element(samples_.begin(), samples_.end(),
                                            [](const Sample& a, const Sample& b) { return a.rssKb < b.rssKb; });
        out << "[ soak ] whole run: min " << lo->rssKb << ", max " << hi->rssKb << " over " << samples_.size()
            << " samples\n";
        for (const Growth& g : GrowthBySize(samples_))
            out << "[ soak ] " << SizeName(g.sizeMode) << " from game " << SettledAfterGame << " on: settled "
                << g.settledKb << ", min " << g.minKb << ", max " << g.maxKb << ", last " << g.lastKb << ", growth "
                << g.lastKb - g.settledKb << " (peak " << g.PeakKb() << ")\n";
        out << "[ soak ] series: " << Artifact("rss.csv") << '\n';
        std::cout << out.str();
    }

    pid_t pid_ = -1;
    std::int32_t sizeMode_ = ID_OPTION_MINI;
    std::vector<Sample> samples_;
    bool reported_ = false;
};

TEST_F(SoakTest, HundredsOfNewGamesAndSizeSwitchesFromTheMenuLeaveMemoryFlat) {
    ASSERT_NO_FATAL_FAILURE(StartPailoom(ScoreFileImage::Quiet(ID_OPTION_NORMAL, ID_OPTION_MINI).Bytes()));
    ASSERT_EQ(first_.board.tiles, FullBoard);

    // Wine names the process after the file it runs, which a developer's run
    // may have pointed elsewhere.
    const std::string exe = E2ePaths::PailoomExe();
    const std::string exeName = exe.substr(exe.find_last_of('/') + 1);
    std::vector<pid_t> found;
    ASSERT_TRUE(PollUntil([&] { return (found = FindWineProcesses(exeName, wine_.Prefix())).size() == 1; }, Patience))
        << found.size() << " processes of " << exeName << " under " << wine_.Prefix();
    pid_ = found[0];
    ASSERT_NO_FATAL_FAILURE(TakeSample(0, 0));

    int switches = 0, step = 0;
    for (int game = 1; game <= NewGames; ++game) {
        ASSERT_NO_FATAL_FAILURE(SelectATile(step++));
        ASSERT_NO_FATAL_FAILURE(NewGame(game));
        ASSERT_NO_FATAL_FAILURE(TakeSample(game, switches));
        if (game % GamesPerSizeSwitch == 0) {
            ASSERT_NO_FATAL_FAILURE(SelectATile(step++));
            ASSERT_NO_FATAL_FAILURE(SwitchSize(++switches));
            ASSERT_NO_FATAL_FAILURE(TakeSample(game, switches));
        }
    }
    Report();

    for (const Growth& g : GrowthBySize(samples_)) {
        RecordProperty(std::string(SizeName(g.sizeMode)) + "_growth_kb", std::to_string(g.PeakKb()));
        EXPECT_LE(g.PeakKb(), AllowedGrowthKb)
            << "the " << SizeName(g.sizeMode) << " window's memory grew from " << g.settledKb << " kB after game "
            << SettledAfterGame << " to " << g.maxKb << " kB";
    }

    // Still answering at the end: a click highlights, a last New game deals,
    // and Quit ends the program.
    ASSERT_NO_FATAL_FAILURE(SelectATile(step++));
    ASSERT_NO_FATAL_FAILURE(NewGame(NewGames + 1));
    ASSERT_NO_FATAL_FAILURE(QuitByMenu());
}

}  // namespace
}  // namespace e2e
