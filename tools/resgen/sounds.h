// The three cues, synthesised as 8-bit unsigned samples at 8000 per second.
// The browser page makes the same files itself (web/page/tunes.js, checked
// byte for byte against res/*.wav by the browser suite): change both.
#pragma once

#include <cstdint>
#include <vector>

constexpr std::uint32_t SampleRate = 8000;

std::vector<std::uint8_t> LoopTune();     // about 1.9 s, loops seamlessly
std::vector<std::uint8_t> GameOverCue();  // about 0.32 s
std::vector<std::uint8_t> ClearCue();     // about 1.0 s
