#include "tools/resgen/sounds.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

constexpr double Pi = 3.14159265358979323846;

struct Note {
    double semitone;  // from A4 (440 Hz); NaN is a rest
    int samples;
};

double Frequency(double semitone) { return 440.0 * std::pow(2.0, semitone / 12.0); }

/* Mixes notes into a buffer of doubles in -1..1. Every note starts and ends
   at zero amplitude, so the joins between notes, and the seam where the loop
   starts again, have no step. */
void Render(std::vector<double>& out, std::initializer_list<Note> notes, double volume, bool square) {
    size_t pos = 0;
    for (const Note& n : notes) {
        if (!std::isnan(n.semitone)) {
            const double f = Frequency(n.semitone);
            const int attack = 40, release = n.samples / 2;
            for (int i = 0; i < n.samples && pos + i < out.size(); ++i) {
                double env = 1.0;
                if (i < attack) env = static_cast<double>(i) / attack;
                const int fromEnd = n.samples - 1 - i;
                if (fromEnd < release) env *= std::pow(static_cast<double>(fromEnd) / release, 1.5);
                const double phase = 2 * Pi * f * i / SampleRate;
                double wave = std::sin(phase);
                if (square) wave = 0.6 * wave + 0.25 * std::sin(3 * phase) + 0.1 * std::sin(5 * phase);
                out[pos + i] += volume * env * wave;
            }
        }
        pos += n.samples;
    }
}

std::vector<std::uint8_t> Quantise(const std::vector<double>& in) {
    std::vector<std::uint8_t> out(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        double v = in[i];
        if (v > 1) v = 1;
        if (v < -1) v = -1;
        out[i] = static_cast<std::uint8_t>(std::lround(128 + 127 * v));
    }
    return out;
}

constexpr double Rest = NAN;

}  // namespace

std::vector<std::uint8_t> LoopTune() {
    // Sixteen eighth notes at 1900 ms: a pentatonic figure over a bass line.
    const int eighth = 950;  // samples: 16 * 950 = 15200 = 1.9 s
    std::vector<double> mix(16 * eighth, 0.0);
    const double melody[16] = {3, 7, 10, 12, 10, 7, 5, 7, 3, 5, 7, 10, 7, 5, 3, Rest};
    for (int i = 0; i < 16; ++i) Render(mix, {{Rest, i * eighth}, {melody[i], eighth}}, 0.45, true);
    const double bass[4] = {-21, -16, -14, -21};
    for (int i = 0; i < 4; ++i) Render(mix, {{Rest, i * 4 * eighth}, {bass[i], 4 * eighth}}, 0.3, false);
    return Quantise(mix);
}

std::vector<std::uint8_t> GameOverCue() {
    // A falling pair of tones: 2560 samples, 0.32 s.
    std::vector<double> mix(2560, 0.0);
    Render(mix, {{-2, 1100}, {-9, 1460}}, 0.9, true);
    return Quantise(mix);
}

std::vector<std::uint8_t> ClearCue() {
    // A rising major arpeggio ending on a held octave: 8000 samples, 1.0 s.
    std::vector<double> mix(8000, 0.0);
    Render(mix, {{3, 800}, {7, 800}, {10, 800}, {15, 5600}}, 0.5, true);
    Render(mix, {{Rest, 2400}, {3, 5600}}, 0.25, false);
    return Quantise(mix);
}

std::vector<std::uint8_t> EncodeWave8(const std::vector<std::uint8_t>& samples, std::uint32_t rate) {
    const std::uint32_t dataSize = samples.size();
    const std::uint32_t pad = dataSize % 2;  // RIFF chunks are word aligned
    // RIFF, the fmt chunk (PCM, mono, `rate` bytes a second, 1-byte blocks of
    // 8 bits), the data chunk: little-endian words into a 44-byte header.
    std::vector<std::uint8_t> b(44 + dataSize + pad, 0x80);
    const std::uint32_t words[] = {0x46464952, 36 + dataSize + pad, 0x45564157, 0x20746d66, 16, 0x00010001, rate,
                                   rate,       0x00080001,          0x61746164, dataSize};
    for (std::size_t i = 0; i < 44; ++i) b[i] = static_cast<std::uint8_t>(words[i / 4] >> (8 * (i % 4)));
    std::copy(samples.begin(), samples.end(), b.begin() + 44);
    return b;
}
