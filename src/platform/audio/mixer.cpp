/*
 * Turns a WAVE file's format and bytes into 16-bit samples, keeps each sound as a voice under an
 * id that only grows, and mixes every playing voice into the stereo output. The setters change a
 * voice's state, and volume and pan are turned into two gains at once, so the mix only multiplies.
 * Each pull is mixed piece by piece into a float accumulator: it is cleared, every playing voice
 * adds its interpolated frames, and the sum is rounded and clamped to 16 bits. A voice's place is
 * a 32.32 fixed-point frame number, advanced by its rate over the output rate.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {
constexpr uint32_t kMinFrequency = 100;
constexpr uint32_t kMaxFrequency = 200000;

// Hundredths of a decibel to amplitude: -600 gives 10^(-0.3), about 0.501, so -6 dB halves a
// sample. Silence returns exactly 0 rather than 10^-5.
float decibelGain(int32_t hundredthsDb) {
    if (hundredthsDb <= kVolumeSilent) return 0.0f;
    return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}
}  // namespace

std::optional<PcmSound> makePcmSound(const WaveFormat& format, std::span<const uint8_t> data) {
    const int channels = format.channels;
    const int bytesPerSample = format.bitsPerSample / 8;
    if (format.formatTag != kWaveFormatPcm || (channels != 1 && channels != 2) ||
        (format.bitsPerSample != 8 && format.bitsPerSample != 16) ||
        format.blockAlign != channels * bytesPerSample || format.samplesPerSec < kMinFrequency ||
        format.samplesPerSec > kMaxFrequency)
        return std::nullopt;
    // A part frame is dropped: 10 bytes with blockAlign 4 give 2 frames.
    const size_t frames = data.size() / format.blockAlign;
    if (frames == 0) return std::nullopt;

    PcmSound s;
    s.channels = channels;
    s.sampleRate = format.samplesPerSec;
    s.blockAlign = format.blockAlign;
    s.samples.resize(frames * static_cast<size_t>(channels));
    // Samples are read in file order, so stereo stays interleaved. An 8-bit byte 0 becomes -32768,
    // 128 becomes 0 and 255 becomes 32512; 16-bit bytes 0x34, 0x12 give 0x1234.
    for (size_t i = 0; i < s.samples.size(); ++i) {
        if (bytesPerSample == 1)  // 8-bit samples are unsigned around 128
            s.samples[i] = static_cast<int16_t>((data[i] - 128) * 256);
        else
            s.samples[i] = static_cast<int16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    }
    return s;
}

SoundBufferId Mixer::createBuffer(PcmSound sound) {
    // Id 0 means no buffer was made.
    if (sound.channels < 1 || sound.channels > 2 || sound.frames() == 0 || sound.sampleRate == 0) return 0;
    // Ids are never reused, so a stale id finds no voice and every call on it does nothing.
    SoundBufferId id = nextId_++;
    Voice& v = voices_[id];
    v.sound = std::move(sound);
    updateGains(v);
    return id;
}

void Mixer::releaseBuffer(SoundBufferId id) { voices_.erase(id); }

Mixer::Voice* Mixer::find(SoundBufferId id) {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}
const Mixer::Voice* Mixer::find(SoundBufferId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

void Mixer::play(SoundBufferId id, bool looping) {
    if (Voice* v = find(id)) {
        v->playing = true;
        v->looping = looping;
    }
}

void Mixer::stop(SoundBufferId id) {
    if (Voice* v = find(id)) v->playing = false;
}

void Mixer::setPosition(SoundBufferId id, uint32_t byteOffset) {
    Voice* v = find(id);
    if (!v) return;
    // The offset is rounded down to a whole frame and starts with no fraction: byte 10 at
    // blockAlign 4 is frame 2.
    const uint32_t frame = byteOffset / v->sound.blockAlign;
    if (frame >= v->sound.frames()) return;
    v->position = static_cast<uint64_t>(frame) << 32;
}

void Mixer::setVolume(SoundBufferId id, int32_t hundredthsDb) {
    if (Voice* v = find(id)) {
        v->volume = std::clamp(hundredthsDb, kVolumeSilent, kVolumeFull);
        updateGains(*v);
    }
}

void Mixer::setPan(SoundBufferId id, int32_t hundredthsDb) {
    if (Voice* v = find(id)) {
        v->pan = std::clamp(hundredthsDb, kPanLeft, kPanRight);
        updateGains(*v);
    }
}

void Mixer::setFrequency(SoundBufferId id, uint32_t hz) {
    // 0 is tested first, since clamping would turn it into 100 Hz.
    if (Voice* v = find(id)) v->frequency = hz == kFrequencyOriginal ? hz : std::clamp(hz, kMinFrequency, kMaxFrequency);
}

bool Mixer::isPlaying(SoundBufferId id) const {
    const Voice* v = find(id);
    return v && v->playing;
}
bool Mixer::isLooping(SoundBufferId id) const {
    const Voice* v = find(id);
    return v && v->looping;
}
uint32_t Mixer::position(SoundBufferId id) const {
    const Voice* v = find(id);
    // The fraction is dropped, so this reads back whole frames in bytes.
    return v ? static_cast<uint32_t>(v->position >> 32) * v->sound.blockAlign : 0;
}
int32_t Mixer::volume(SoundBufferId id) const {
    const Voice* v = find(id);
    return v ? v->volume : kVolumeSilent;
}
int32_t Mixer::pan(SoundBufferId id) const {
    const Voice* v = find(id);
    return v ? v->pan : 0;
}
uint32_t Mixer::frequency(SoundBufferId id) const {
    const Voice* v = find(id);
    return v ? v->frequency : kFrequencyOriginal;
}

// A positive pan turns the left side down, a negative one the right.
void Mixer::updateGains(Voice& v) {
    const float gain = decibelGain(v.volume);
    // Pan 300 leaves the right at full and multiplies the left by 10^(-0.15), about 0.708.
    v.gainLeft = gain * (v.pan > 0 ? decibelGain(-v.pan) : 1.0f);
    v.gainRight = gain * (v.pan < 0 ? decibelGain(v.pan) : 1.0f);
}

void Mixer::mixVoice(Voice& v, int frames) {
    const PcmSound& s = v.sound;
    const uint64_t length = s.frames();
    const uint32_t rate = v.frequency == kFrequencyOriginal ? s.sampleRate : v.frequency;
    // Frames of the sound per output frame, in 32.32: at a 44100 Hz output a 22050 Hz sound steps
    // 0x80000000, half a frame.
    const uint64_t step = (static_cast<uint64_t>(rate) << 32) / kAudioRate;
    // A mono sound has last 0, so both sides read its only channel.
    const int last = s.channels - 1;
    float* acc = accumulator_.data();
    for (int i = 0; i < frames; ++i) {
        const uint64_t frame = v.position >> 32;
        const float t = static_cast<float>(v.position & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
        uint64_t next = frame + 1;
        // At the last frame a looping sound interpolates towards the first, and a one-shot towards
        // itself, so no read goes past the samples.
        if (next >= length) next = v.looping ? 0 : frame;
        const int16_t* a = &s.samples[frame * s.channels];
        const int16_t* b = &s.samples[next * s.channels];
        const float left = a[0] + (b[0] - a[0]) * t;
        const float right = a[last] + (b[last] - a[last]) * t;
        acc[2 * i] += left * v.gainLeft;
        acc[2 * i + 1] += right * v.gainRight;

        v.position += step;
        if ((v.position >> 32) >= length) {
            if (v.looping) {
                // The modulo keeps the overshoot and the fraction, so a loop keeps its pitch
                // across the wrap.
                v.position %= length << 32;
            } else {
                v.playing = false;
                v.position = 0;
                // The rest of this piece gets nothing from this voice.
                return;
            }
        }
    }
}

void Mixer::mixAudio(int16_t* stereo, int frames) {
    while (frames > 0) {
        // Pieces keep the fixed accumulator big enough, so a pull of any length allocates nothing.
        const int piece = std::min(frames, kPieceFrames);
        const auto samples = static_cast<size_t>(piece) * 2;
        std::fill_n(accumulator_.begin(), samples, 0.0f);
        for (auto& [id, v] : voices_)
            if (v.playing) mixVoice(v, piece);
        for (size_t i = 0; i < samples; ++i)
            stereo[i] = static_cast<int16_t>(std::clamp(std::lround(accumulator_[i]), -32768L, 32767L));
        stereo += samples;
        frames -= piece;
    }
}

}  // namespace plat
