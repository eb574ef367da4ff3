// The three cues, synthesised as 8-bit unsigned samples at 8000 per second,
// and the WAVE file that holds them. The generator writes res/*.wav with
// this code; the browser's module is built with it too and makes the page's
// sounds from it (pw_wave, web/shell/page_exports.cpp), so both are one.
#pragma once

#include <cstdint>
#include <vector>

constexpr std::uint32_t SampleRate = 8000;

std::vector<std::uint8_t> LoopTune();     // about 1.9 s, loops seamlessly
std::vector<std::uint8_t> GameOverCue();  // about 0.32 s
std::vector<std::uint8_t> ClearCue();     // about 1.0 s

/* A RIFF WAVE file, PCM, one channel, 8 bits, at `rate` samples per second. */
std::vector<std::uint8_t> EncodeWave8(const std::vector<std::uint8_t>& samples, std::uint32_t rate);