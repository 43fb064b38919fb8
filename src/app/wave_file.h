#pragma once
// Reads one RIFF WAVE sound file: its format and its samples.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/audio/wave_reader.h"

class WaveFile {
public:
    // Results: 0 success, negative failure.
    static constexpr int32_t kOk = 0;
    static constexpr int32_t kCannotOpen = -1;  // missing or unreadable file
    static constexpr int32_t kNotWave = -2;     // not RIFF WAVE, or no usable "fmt "
    static constexpr int32_t kNoData = -3;      // no "data" chunk
    static constexpr int32_t kNotOpen = -4;

    WaveFile() = default;
    ~WaveFile() { close(); }
    WaveFile(const WaveFile&) = delete;
    WaveFile& operator=(const WaveFile&) = delete;

    // Game path ("SOUND\\BG01.mvs").
    int32_t open(std::string_view path);
    // Null until a file is open.
    const plat::WaveFormat* format() const { return format_.get(); }
    // Bytes of sound data present in the file.
    uint32_t size() const { return size_; }
    int32_t rewind();
    // Copies min(count, bytes left) bytes.
    int32_t read(uint8_t* destination, uint32_t count, uint32_t* bytesRead);
    void close();

private:
    std::unique_ptr<plat::WaveFormat> format_;
    std::vector<uint8_t> file_;
    std::span<const uint8_t> data_;
    uint32_t size_ = 0;
    uint32_t readPosition_ = 0;
};
