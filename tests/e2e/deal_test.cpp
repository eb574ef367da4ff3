// Deals by number and the statistics in the running program: a number typed
// into the deal number dialog gives the board pailoom-solve reads for that
// number, and the statistics after a scripted series of games, one kept
// value damaged in the registry.
#include <cstdio>

#include "tests/e2e/harness/pailoom_test.h"
#include "tests/e2e/harness/wine_metrics.h"
#include "tests/support/picture.h"

namespace e2e {
namespace {

constexpr const char* DealCaption = "番号で配る";
constexpr const char* StatisticsCaption = "統計";
// The key as Wine's user.reg spells its section.
constexpr const char* SettingsSection = "Software\\\\Pailoom";

/* pailoom-solve's picture of the Normal deal a number names, read back. */
std::optional<Board> SolveToolDeal(std::uint32_t number) {
    const std::string command = std::string(PAILOOM_SOLVE_TOOL) + " normal " + std::to_string(number) + " --show-board";
    FILE* out = popen(command.c_str(), "r");
    if (!out) return std::nullopt;
    char line[512] = {};
    const bool read = std::fgets(line, sizeof line, out) != nullptr;
    pclose(out);
    if (!read) return std::nullopt;
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return support::ParsePicture(text);
}

class DealTest : public PailoomTest {
protected:
    std::string UserRegistry() const { return wine_.Prefix() + "/user.reg"; }

    /* Before a start (no wineserver running). */
    void Store(const std::string& name, const std::string& value) {
        auto bytes = ReadFileBytes(UserRegistry());
        ASSERT_TRUE(bytes) << UserRegistry();
        const std::string text =
            WithRegistryValue(std::string(bytes->begin(), bytes->end()), SettingsSection, name, value);
        ASSERT_TRUE(WriteFileBytes(UserRegistry(), std::vector<std::uint8_t>(text.begin(), text.end())));
    }
    /* The dialog and its complaint share a caption: waits for the one that
       holds an edit (the dialog) or not (the complaint box). */
    BoxTexts WaitForDealBox(bool dialog) {
        std::optional<BoxTexts> box;
        std::string error;
        const bool met = PollUntil(
            [&] {
                box = ReadBoxTexts(wine_, E2ePaths::BoxTextsExe(), DealCaption, Artifact("box-texts.txt"), &error);
                return box && box->TextsOf("Edit").empty() != dialog;
            },
            Patience, Millis(200));
        EXPECT_TRUE(met) << (dialog ? "no deal number dialog " : "no complaint box ") << error;
        return box.value_or(BoxTexts{});
    }
    /* After the program and its server have ended. */
    std::string Stored(const std::string& name) {
        auto bytes = ReadFileBytes(UserRegistry());
        return bytes ? RegistryValue(std::string(bytes->begin(), bytes->end()), SettingsSection, name) : "";
    }
};

TEST_F(DealTest, ANumberTypedIntoTheDialogGivesTheBoardPailoomSolveReads) {
    wine_.DealFrom(777);
    ASSERT_NO_FATAL_FAILURE(StartPailoom(ScoreFileImage::Quiet(ID_OPTION_NORMAL).Bytes()));
    ASSERT_TRUE(driver_->Menu("f", "d"));
    ASSERT_TRUE(driver_->WaitForBox(DealCaption, Patience));
    const std::vector<std::string> edits = WaitForDealBox(true).TextsOf("Edit");
    ASSERT_EQ(edits, std::vector<std::string>{"777"}) << "the deal in play";

    // A number past the last is refused and asked again; the board stays.
    ASSERT_TRUE(x_.Type("4294967296"));
    ASSERT_TRUE(x_.Key("Return"));
    EXPECT_EQ(WaitForDealBox(false).Message(), "1から4294967295までの番号を入力してください");
    ASSERT_TRUE(x_.Key("Return"));
    ASSERT_FALSE(WaitForDealBox(true).controls.empty());

    const std::uint32_t number = 4294967295u;
    const std::optional<Board> expected = SolveToolDeal(number);
    ASSERT_TRUE(expected) << "pailoom-solve gave no board";
    ASSERT_NE(*expected, first_.board.cells);
    ASSERT_TRUE(x_.Type(std::to_string(number)));
    ASSERT_TRUE(x_.Key("Return"));
    bool met = false;
    const Screen shown = driver_->WaitForScreen(
        [&](const Screen& s) { return s.board.cells == *expected && s.tilesLeft == 144; }, Patience, &met);
    EXPECT_TRUE(met) << BoardText(shown.board.cells, NormalColumns);
}

TEST_F(DealTest, StatisticsAfterAScriptedSeriesWithADamagedKeptValue) {
    ASSERT_NO_FATAL_FAILURE(Store("StatsEasy", "\"5 x\""));
    ASSERT_NO_FATAL_FAILURE(Store("StatsNormal", "\"3 2 2 2 40 90\""));
    wine_.DealFrom(900);
    ASSERT_NO_FATAL_FAILURE(StartPailoom(ScoreFileImage::Quiet(ID_OPTION_NORMAL).Bytes()));
    Screen now = first_;
    ASSERT_NO_FATAL_FAILURE(RemoveJoinablePair(now, NormalColumns));  // played
    ASSERT_NO_FATAL_FAILURE(NewGameByMenu(now, 144));                 // left: lost
    ASSERT_NO_FATAL_FAILURE(NewGameByMenu(now, 144));                 // never played: not counted

    ASSERT_TRUE(driver_->Menu("h", "s"));
    ASSERT_TRUE(driver_->WaitForBox(StatisticsCaption, Patience));
    const std::string table = ReadBox(StatisticsCaption).Message();
    EXPECT_EQ(table,
              "簡単ﾓｰﾄﾞ: 遊んだ数 0、クリア 0 (0%)、連続クリア 0 (最高 0)、最速 -、平均 -\n"
              "通常ﾓｰﾄﾞ: 遊んだ数 4、クリア 2 (50%)、連続クリア 0 (最高 2)、最速 0:40、平均 0:45\n"
              "簡単ﾓｰﾄﾞ・ｸﾞﾗﾋﾞﾃｨ: 遊んだ数 0、クリア 0 (0%)、連続クリア 0 (最高 0)、最速 -、平均 -\n"
              "通常ﾓｰﾄﾞ・ｸﾞﾗﾋﾞﾃｨ: 遊んだ数 0、クリア 0 (0%)、連続クリア 0 (最高 0)、最速 -、平均 -\n"
              "\n統計をﾘｾｯﾄしますか?");
    ASSERT_TRUE(x_.Key("Return"));  // No is the default: nothing is reset
    ASSERT_TRUE(driver_->WaitForBoxGone(StatisticsCaption, Patience));

    ASSERT_NO_FATAL_FAILURE(QuitByMenu());
    wine_.Stop();  // the server writes the registry out as it ends
    EXPECT_EQ(Stored("StatsNormal"), "\"4 2 0 2 40 90\"");
    EXPECT_EQ(Stored("StatsEasy"), "\"5 x\"") << "a damaged value is left until its setting changes";
}

}  // namespace
}  // namespace e2e
