// 16-bit PCM WAV files, mono: what the game's mixer loads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace larkspur::synth {

struct WavData {
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;  // interleaved when there is more than one channel
};

// Writes a mono file. Throws std::runtime_error naming the file when it cannot be written.
void WriteWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples, int sampleRate);

// Reads a 16-bit PCM file. Throws std::runtime_error naming the file and what is wrong with it.
WavData ReadWav(const std::filesystem::path& file);

}  // namespace larkspur::synth
