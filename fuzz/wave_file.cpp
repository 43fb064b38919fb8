#include <cstddef>
#include <cstdint>

#include "platform/audio/mixer.h"
#include "platform/audio/wave_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plat::WaveLayout w = plat::readWaveLayout(std::span<const uint8_t>(data, size));
    if (w.status != plat::WaveStatus::Ok) return 0;
    auto sound = plat::makePcmSound(w.format, w.data);
    if (!sound) return 0;
    // Play a little of it, at its own rate, so the buffer is walked end to end.
    plat::Mixer mixer;
    auto id = mixer.createBuffer(std::move(*sound));
    mixer.play(id, size % 2 == 0);
    int16_t out[2 * 256];
    mixer.mixAudio(out, 256);
    return 0;
}
