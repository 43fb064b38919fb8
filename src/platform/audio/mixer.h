#pragma once
// Our stand-in for a sound card's secondary buffers: each buffer holds a whole sound, which
// plays once or looping from its current position, and all playing buffers are mixed into
// the 44.1 kHz 16-bit stereo output.
//
// The output pulls from the audio thread: every other call must come between the platform's
// lockAudio and unlockAudio. A pull allocates nothing, since nothing would catch a failure there.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "platform/audio/wave_reader.h"
#include "platform/platform.h"

namespace plat {

// A sound ready for a buffer: 16-bit samples, one or two channels interleaved.
struct PcmSound {
    int channels = 0;
    uint32_t sampleRate = 0;
    uint32_t blockAlign = 0;  // bytes per frame in the file, for byte positions
    std::vector<int16_t> samples;
    uint32_t frames() const { return static_cast<uint32_t>(samples.size() / static_cast<size_t>(channels)); }
};

// PCM, 8 or 16 bits, mono or stereo, 100 to 200000 Hz, with at least one whole frame;
// anything else cannot be played. A part frame at the end is dropped.
std::optional<PcmSound> makePcmSound(const WaveFormat& format, std::span<const uint8_t> data);

// Volumes and pans are in hundredths of a decibel.
constexpr int32_t kVolumeSilent = -10000;
constexpr int32_t kVolumeFull = 0;
constexpr int32_t kPanLeft = -10000;
constexpr int32_t kPanRight = 10000;
// A frequency of 0 plays at the sound's own rate.
constexpr uint32_t kFrequencyOriginal = 0;

using SoundBufferId = int32_t;  // 0 is no buffer; ids are never reused

class Mixer : public AudioSource {
public:
    SoundBufferId createBuffer(PcmSound sound);
    void releaseBuffer(SoundBufferId id);

    // Plays from the current position; a buffer already playing keeps its place and takes the
    // new looping flag. A one-shot that reaches its end stops and goes back to the start.
    void play(SoundBufferId id, bool looping);
    // Stops where it is.
    void stop(SoundBufferId id);
    // Byte offset into the sound, as in the file; beyond the end is refused.
    void setPosition(SoundBufferId id, uint32_t byteOffset);
    void setVolume(SoundBufferId id, int32_t hundredthsDb);  // clamped to -10000..0
    void setPan(SoundBufferId id, int32_t hundredthsDb);     // clamped to -10000..10000
    void setFrequency(SoundBufferId id, uint32_t hz);        // 0 or clamped to 100..200000

    bool exists(SoundBufferId id) const { return voices_.count(id) != 0; }
    bool isPlaying(SoundBufferId id) const;
    bool isLooping(SoundBufferId id) const;
    uint32_t position(SoundBufferId id) const;  // bytes
    int32_t volume(SoundBufferId id) const;
    int32_t pan(SoundBufferId id) const;
    uint32_t frequency(SoundBufferId id) const;
    int bufferCount() const { return static_cast<int>(voices_.size()); }

    void mixAudio(int16_t* stereo, int frames) override;

private:
    struct Voice {
        PcmSound sound;
        bool playing = false;
        bool looping = false;
        uint64_t position = 0;  // frames, 32.32 fixed point
        int32_t volume = kVolumeFull;
        int32_t pan = 0;
        uint32_t frequency = kFrequencyOriginal;
        float gainLeft = 1.0f, gainRight = 1.0f;
    };
    Voice* find(SoundBufferId id);
    const Voice* find(SoundBufferId id) const;
    static void updateGains(Voice& v);
    void mixVoice(Voice& v, int frames);

    std::map<SoundBufferId, Voice> voices_;
    SoundBufferId nextId_ = 1;
    // A pull is mixed in pieces of this many frames.
    static constexpr int kPieceFrames = 1024;
    std::array<float, 2 * kPieceFrames> accumulator_{};
};

}  // namespace plat
