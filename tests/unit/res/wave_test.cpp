// The three committed sounds: complete RIFF WAVE images in the one format
// the program plays (PCM, mono, 8 bits, 8000 samples per second), of about
// the lengths the cues are timed for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "tests/unit/res/res_files.h"
#include "tests/support/riff.h"

namespace {

struct WaveCase {
    const char* file;
    double seconds, tolerance;
};

std::ostream& operator<<(std::ostream& os, const WaveCase& c) { return os << c.file; }

struct Wave {
    std::uint32_t format = 0, channels = 0, rate = 0, byteRate = 0, align = 0, bits = 0;
    Bytes samples;
};

/* Walks the chunks; every chunk must lie wholly inside the file. */
Wave ParseWave(const Bytes& b) {
    Wave w;
    EXPECT_GE(b.size(), 44u);
    const support::RiffFile riff = support::WalkRiff(b);
    EXPECT_TRUE(riff.riff);
    EXPECT_EQ(riff.size, b.size() - 8) << "RIFF size";
    EXPECT_EQ(riff.form, "WAVE");
    bool sawFormat = false;
    for (const support::RiffChunk& chunk : riff.chunks) {
        EXPECT_TRUE(chunk.whole) << chunk.tag << " chunk runs past the end";
        if (!chunk.whole) break;
        const std::size_t at = chunk.offset;
        if (chunk.tag == "fmt ") {
            sawFormat = true;
            EXPECT_GE(chunk.size, 16u);
            w.format = U16(b, at);
            w.channels = U16(b, at + 2);
            w.rate = U32(b, at + 4);
            w.byteRate = U32(b, at + 8);
            w.align = U16(b, at + 12);
            w.bits = U16(b, at + 14);
        } else if (chunk.tag == "data") {
            EXPECT_TRUE(sawFormat) << "format before data";
            w.samples.assign(b.begin() + at, b.begin() + at + chunk.size);
        }
    }
    return w;
}

class Sound : public ::testing::TestWithParam<WaveCase> {};

TEST_P(Sound, IsEightBitMonoPcmOfItsLength) {
    const Bytes file = ReadBytes(std::string(PAILOOM_RES_DIR) + "/" + GetParam().file);
    const Wave w = ParseWave(file);
    EXPECT_EQ(w.format, 1u) << "PCM";
    EXPECT_EQ(w.channels, 1u);
    EXPECT_EQ(w.rate, 8000u);
    EXPECT_EQ(w.byteRate, 8000u);
    EXPECT_EQ(w.align, 1u);
    EXPECT_EQ(w.bits, 8u);
    const double seconds = w.samples.size() / 8000.0;
    EXPECT_NEAR(seconds, GetParam().seconds, GetParam().tolerance);
}

TEST_P(Sound, IsAudibleAndStartsAndEndsAtRest) {
    const Wave w = ParseWave(ReadBytes(std::string(PAILOOM_RES_DIR) + "/" + GetParam().file));
    ASSERT_GT(w.samples.size(), 100u);
    const auto [lo, hi] = std::minmax_element(w.samples.begin(), w.samples.end());
    EXPECT_GT(*hi - *lo, 100) << "peak to peak";
    // 8-bit PCM is unsigned: rest is 128. A sound that starts or stops away
    // from it clicks.
    EXPECT_LE(std::abs(w.samples.front() - 128), 3);
    EXPECT_LE(std::abs(w.samples.back() - 128), 3);
}

INSTANTIATE_TEST_SUITE_P(Cues, Sound,
                         ::testing::Values(WaveCase{"loop.wav", 1.9, 0.1}, WaveCase{"game_over.wav", 0.32, 0.03},
                                           WaveCase{"clear.wav", 1.0, 0.1}),
                         [](const auto& info) {
                             std::string n = info.param.file;
                             n = n.substr(0, n.find('.'));
                             n.erase(std::remove(n.begin(), n.end(), '_'), n.end());
                             return n;
                         });

TEST(LoopSound, SeamIsNoLargerThanTheTunesOwnSteps) {
    const Wave w = ParseWave(ReadBytes(std::string(PAILOOM_RES_DIR) + "/loop.wav"));
    ASSERT_GT(w.samples.size(), 2u);
    // The jump from the last sample back to the first, against the largest
    // step between neighbours inside the tune.
    int largest = 0;
    for (size_t i = 1; i < w.samples.size(); ++i)
        largest = std::max(largest, std::abs(w.samples[i] - w.samples[i - 1]));
    const int seam = std::abs(w.samples.front() - w.samples.back());
    EXPECT_LE(seam, std::max(2, largest / 4)) << "largest step " << largest;
}

}  // namespace
