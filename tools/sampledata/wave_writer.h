#pragma once
// RIFF WAVE bytes, chunk by chunk, for the sample sounds and for tests that need odd layouts.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace sample {

using Bytes = std::vector<uint8_t>;

// A chunk: four-character id, size, body and the pad byte after an odd body.
Bytes waveChunk(std::string_view id, std::span<const uint8_t> body);
// "RIFF", size, "WAVE", then the chunks as given.
Bytes riffWave(std::initializer_list<Bytes> chunks);
// The 16 bytes of a PCM "fmt " body.
Bytes pcmFormatBody(int channels, uint32_t rate, int bits);
// A plain PCM file: "fmt " then "data".
Bytes pcmWave(int channels, uint32_t rate, int bits, std::span<const uint8_t> data);
Bytes pcm16Wave(int channels, uint32_t rate, std::span<const int16_t> samples);

}  // namespace sample
