/*
 * Builds RIFF WAVE files in memory: waveChunk frames one chunk, riffWave joins chunks under a
 * header whose size it fills in last, and pcmWave pairs a PCM "fmt " body with a "data" chunk.
 */
#include "sampledata/wave_writer.h"

namespace sample {

namespace {
// Little-endian, low byte first; only the low 16 bits of v are written.
void put16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void put32(Bytes& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
}  // namespace

Bytes waveChunk(std::string_view id, std::span<const uint8_t> body) {
    Bytes b(id.begin(), id.end());
    // A short id is padded with spaces and a longer one is cut to four characters.
    b.resize(4, ' ');
    put32(b, static_cast<uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    // The pad byte is not counted in the size written above.
    if (body.size() & 1) b.push_back(0);
    return b;
}

Bytes riffWave(std::initializer_list<Bytes> chunks) {
    Bytes b{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    for (const Bytes& c : chunks) b.insert(b.end(), c.begin(), c.end());
    // Counts everything after "RIFF" and the size field: the 4 bytes of "WAVE" plus every chunk
    // with its padding.
    const uint32_t riffSize = static_cast<uint32_t>(b.size() - 8);
    for (int i = 0; i < 4; ++i) b[4 + i] = uint8_t(riffSize >> (8 * i));
    return b;
}

Bytes pcmFormatBody(int channels, uint32_t rate, int bits) {
    Bytes b;
    // Bytes per frame: 2 channels of 16 bits give 4, so 44100 Hz gives 176400 bytes per second.
    const uint32_t block = static_cast<uint32_t>(channels * bits / 8);
    // Format tag 1 marks plain PCM.
    put16(b, 1);
    put16(b, static_cast<uint32_t>(channels));
    put32(b, rate);
    put32(b, rate * block);
    put16(b, block);
    put16(b, static_cast<uint32_t>(bits));
    return b;
}

Bytes pcmWave(int channels, uint32_t rate, int bits, std::span<const uint8_t> data) {
    return riffWave({waveChunk("fmt ", pcmFormatBody(channels, rate, bits)), waveChunk("data", data)});
}

Bytes pcm16Wave(int channels, uint32_t rate, std::span<const int16_t> samples) {
    Bytes data;
    data.reserve(samples.size() * 2);
    // The cast keeps the two's-complement bits, so -1 is written as FF FF.
    for (int16_t s : samples) put16(data, static_cast<uint16_t>(s));
    return pcmWave(channels, rate, 16, data);
}

}  // namespace sample
