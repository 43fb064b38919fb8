/*
 * open reads the whole file into file_, copies the parsed format out and points data_ at the
 * sample bytes inside file_. read then copies forward from readPosition_ until size_ is reached.
 */
#include "app/wave_file.h"

#include <algorithm>
#include <cstring>

#include "platform/files.h"
#include "state/data_file_limits.h"

int32_t WaveFile::open(std::string_view path) {
    close();
    auto bytes = plat::readWholeFile(path, kSoundFileLimit);
    if (!bytes) return kCannotOpen;
    // data_ views into file_, so file_ is changed only by close, which clears data_ with it.
    file_ = std::move(*bytes);
    plat::WaveLayout layout = plat::readWaveLayout(file_);
    if (layout.status != plat::WaveStatus::Ok) {
        close();
        return layout.status == plat::WaveStatus::NoData ? kNoData : kNotWave;
    }
    format_ = std::make_unique<plat::WaveFormat>(std::move(layout.format));
    data_ = layout.data;
    size_ = static_cast<uint32_t>(data_.size());
    readPosition_ = 0;
    return kOk;
}

int32_t WaveFile::rewind() {
    if (!format_) return kNotOpen;
    readPosition_ = 0;
    return kOk;
}

int32_t WaveFile::read(uint8_t* destination, uint32_t count, uint32_t* bytesRead) {
    if (bytesRead) *bytesRead = 0;
    if (!format_) return kNotOpen;
    // readPosition_ only grows by n and never passes size_, so the subtraction cannot wrap: size
    // 1000 at position 900 with count 256 copies 100 bytes, then 0.
    const uint32_t n = std::min(count, size_ - readPosition_);
    if (n) std::memcpy(destination, data_.data() + readPosition_, n);
    readPosition_ += n;
    if (bytesRead) *bytesRead = n;
    return kOk;
}

void WaveFile::close() {
    format_.reset();
    file_.clear();
    data_ = {};
    size_ = 0;
    readPosition_ = 0;
}
