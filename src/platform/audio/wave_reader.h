#pragma once
// RIFF WAVE files: the format and where the samples are, read from bytes.
#include <cstdint>
#include <span>
#include <vector>

namespace plat {

struct WaveFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    std::vector<uint8_t> extra;  // the bytes after the extra size, for formats other than PCM
};

constexpr uint16_t kWaveFormatPcm = 1;

enum class WaveStatus {
    Ok,
    NotRiffWave,  // no "RIFF" chunk of form "WAVE"
    BadFormat,    // "fmt " missing or short
    NoData,       // no "data" chunk
};

struct WaveLayout {
    WaveStatus status = WaveStatus::NotRiffWave;
    WaveFormat format;
    // The samples present in the input: the "data" chunk, cut at the end of the input when it
    // declares more. Points into the bytes given to readWaveLayout.
    std::span<const uint8_t> data;
};

// Sub-chunks may come in any order; odd-sized chunks carry a pad byte. Only chunks whose
// header lies inside the RIFF chunk (and the input) are found.
WaveLayout readWaveLayout(std::span<const uint8_t> bytes);

}  // namespace plat
