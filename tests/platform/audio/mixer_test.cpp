/*
 * Tests the software mixer through a headless platform that the fixture opens with it;
 * pullAudio(n) returns n interleaved stereo frames, 2n samples, mixed from the playing buffers.
 * Buffers are made from PcmSound values built by tone() and driven by play, stop, volume, pan,
 * position and frequency, then checked sample by sample. The last two tests check makePcmSound's
 * conversion and refusal of wave formats.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/mixer.h"
#include "platform/headless_platform.h"
#include "support/failing_allocation.h"

namespace {

plat::PcmSound tone(std::vector<int16_t> samples, int channels = 1, uint32_t rate = plat::kAudioRate) {
    // A 16-bit sound: blockAlign is two bytes for each channel, and the rate defaults to the
    // output rate.
    plat::PcmSound s;
    s.channels = channels;
    s.sampleRate = rate;
    s.blockAlign = static_cast<uint32_t>(2 * channels);
    s.samples = std::move(samples);
    return s;
}

// A square wave of `frames` frames, +amplitude then -amplitude every 4 frames.
std::vector<int16_t> square(int frames, int16_t amplitude) {
    // Frames 0 to 3 are +amplitude and frames 4 to 7 are -amplitude, repeating.
    std::vector<int16_t> v(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) v[i] = (i / 4) % 2 ? static_cast<int16_t>(-amplitude) : amplitude;
    return v;
}

plat::WaveFormat pcmFormat(int channels, int bits, uint32_t rate) {
    plat::WaveFormat f;
    f.formatTag = plat::kWaveFormatPcm;
    f.channels = static_cast<uint16_t>(channels);
    f.bitsPerSample = static_cast<uint16_t>(bits);
    f.samplesPerSec = rate;
    // For example, two channels at 16 bits and 44100 give blockAlign 4 and 176400 bytes a second.
    f.blockAlign = static_cast<uint16_t>(channels * bits / 8);
    f.avgBytesPerSec = rate * f.blockAlign;
    return f;
}

struct MixerTest : ::testing::Test {
    plat::HeadlessPlatform platform;
    plat::Mixer mixer;
    // Every test needs audio opened on the mixer; otherwise pullAudio would mix nothing.
    void SetUp() override { ASSERT_TRUE(platform.openAudio(&mixer)); }
};

}  // namespace

TEST_F(MixerTest, OneToneAtAKnownVolume) {
    auto id = mixer.createBuffer(tone(square(64, 10000)));
    EXPECT_EQ(platform.pullAudio(8), std::vector<int16_t>(16, 0));  // created silent
    // Volume is in hundredths of a decibel: -2000 is -20 dB, 10^(-1), so 10000 becomes 1000 on
    // both sides.
    mixer.setVolume(id, -2000);  // -20 dB: a tenth
    mixer.play(id, true);
    auto out = platform.pullAudio(8);
    for (int i = 0; i < 8; ++i) {
        const int expected = i < 4 ? 1000 : -1000;
        EXPECT_EQ(out[2 * i], expected) << i;
        EXPECT_EQ(out[2 * i + 1], expected) << i;
    }
    mixer.setVolume(id, -600);  // about a half
    // -600 is -6 dB, 10^(-0.3) ≈ 0.501, about 5012.
    EXPECT_NEAR(platform.pullAudio(1)[0], 10000 * std::pow(10.0, -0.3), 1.0);
    mixer.setVolume(id, plat::kVolumeFull);
    EXPECT_EQ(platform.pullAudio(1)[0], 10000);
    mixer.setVolume(id, -20000);  // below silence is silence
    EXPECT_EQ(mixer.volume(id), plat::kVolumeSilent);
    EXPECT_EQ(platform.pullAudio(4), std::vector<int16_t>(8, 0));
}

// Mono a plays on both sides; stereo b keeps its sides.
TEST_F(MixerTest, SumsClipAndStereoKeepsItsSides) {
    auto a = mixer.createBuffer(tone({30000, -30000}, 1));
    auto b = mixer.createBuffer(tone({20000, 100, -20000, -100}, 2));
    mixer.play(a, true);
    mixer.play(b, true);
    auto out = platform.pullAudio(2);
    // Frame 0 is 30000 + 20000 on the left, clipped to 32767, and 30000 + 100 = 30100 on the
    // right. Frame 1 mirrors it at -32768 and -30100.
    EXPECT_EQ(out, (std::vector<int16_t>{32767, 30100, -32768, -30100}));
}

TEST_F(MixerTest, PanTurnsOneSideDown) {
    auto id = mixer.createBuffer(tone({10000}));
    mixer.play(id, true);
    mixer.setPan(id, plat::kPanRight);
    EXPECT_EQ(platform.pullAudio(1), (std::vector<int16_t>{0, 10000}));
    mixer.setPan(id, -2000);
    // A negative pan keeps the left full and turns the right down by 20 dB, so 10000 becomes 1000.
    EXPECT_EQ(platform.pullAudio(1), (std::vector<int16_t>{10000, 1000}));
}

TEST_F(MixerTest, OneShotEndsAtTheStartAndCanPlayAgain) {
    auto id = mixer.createBuffer(tone({100, 200, 300}));
    mixer.play(id, false);
    EXPECT_TRUE(mixer.isPlaying(id));
    auto out = platform.pullAudio(5);
    // Each mono value fills both sides. After three frames the sound ends and is silent, so it is
    // no longer playing.
    EXPECT_EQ(out, (std::vector<int16_t>{100, 100, 200, 200, 300, 300, 0, 0, 0, 0}));
    EXPECT_FALSE(mixer.isPlaying(id));
    EXPECT_EQ(mixer.position(id), 0u);
    mixer.play(id, false);
    EXPECT_EQ(platform.pullAudio(1)[0], 100);
}

TEST_F(MixerTest, StopKeepsThePlaceAndLoopsWrap) {
    auto id = mixer.createBuffer(tone({1, 2, 3, 4}));
    mixer.play(id, true);
    platform.pullAudio(6);
    // Six frames of a four-frame loop end at frame 2; position is in bytes, two a frame.
    EXPECT_EQ(mixer.position(id), 4u);  // frame 2, two bytes a frame
    mixer.stop(id);
    EXPECT_EQ(platform.pullAudio(1)[0], 0);
    mixer.play(id, true);
    auto out = platform.pullAudio(3);
    // Playing resumes at frame 2 (value 3) and goes 3, 4, then wraps to 1.
    EXPECT_EQ(out[0], 3);
    EXPECT_EQ(out[4], 1);  // wrapped
    mixer.setPosition(id, 6);
    // Byte 6 is frame 3, value 4; after that frame the loop wraps to 0.
    EXPECT_EQ(platform.pullAudio(1)[0], 4);
    mixer.setPosition(id, 8);  // past the end: refused
    // A position past the end is refused and leaves the wrapped position at 0.
    EXPECT_EQ(mixer.position(id), 0u);
}

// The audio thread pulls without allocating (nothing there would catch a failure), a pull of
// any length, from its first on, the sound running on unbroken through it.
TEST_F(MixerTest, APullOfAnyLengthAllocatesNothing) {
    constexpr int kSoundFrames = 3001, kPulled = 5000;
    std::vector<int16_t> ramp(kSoundFrames);
    // Ramp values from -10000 to 11000 are distinct and never clip. 5000 frames cross the
    // 3001-frame loop end once and are not a multiple of it.
    for (int i = 0; i < kSoundFrames; ++i) ramp[static_cast<size_t>(i)] = static_cast<int16_t>(i * 7 - 10000);
    const auto id = mixer.createBuffer(tone(ramp));
    mixer.play(id, true);
    std::vector<int16_t> out(2 * kPulled);
    bool threw = false;
    // Allocation failing is switched on just around the direct mixAudio call. It is switched off
    // again before the checks, so their own allocations are unaffected.
    testing_support::failAllocation(1);
    try {
        mixer.mixAudio(out.data(), kPulled);
    } catch (const std::bad_alloc&) {
        threw = true;
    }
    const bool allocated = testing_support::allocationFailed();
    testing_support::failAllocation(0);
    EXPECT_FALSE(threw || allocated);
    for (int i = 0; i < kPulled; ++i) {
        // Output frame i is ramp[i % 3001] on both sides; for example, frame 3001 is ramp[0] =
        // -10000.
        ASSERT_EQ(out[2 * static_cast<size_t>(i)], ramp[static_cast<size_t>(i % kSoundFrames)]) << i;
        ASSERT_EQ(out[2 * static_cast<size_t>(i) + 1], ramp[static_cast<size_t>(i % kSoundFrames)]) << i;
    }
}

TEST_F(MixerTest, ResamplesFromTheSoundsRateAndItsFrequency) {
    // The output runs at 44100 frames a second: at 22050 each frame lasts two output frames,
    // the second halfway to the next.
    auto id = mixer.createBuffer(tone({0, 1000, 2000, 3000}, 1, 22050));
    mixer.play(id, false);
    auto out = platform.pullAudio(8);
    // Each sound frame covers two output frames, the second interpolated: 0, 500, 1000 and so on
    // up to 3000.
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(out[2 * i], 500 * i, 1) << i;
    EXPECT_EQ(out[14], 3000);  // the last frame holds: a one-shot does not run into its start
    EXPECT_FALSE(mixer.isPlaying(id));

    mixer.setFrequency(id, 88200);  // now twice as fast as the output
    EXPECT_EQ(mixer.frequency(id), 88200u);
    mixer.play(id, false);
    out = platform.pullAudio(3);
    // At twice the output rate each output frame steps two sound frames, 0 then 2000; the third
    // output frame, past the four-frame one-shot, reads 0.
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[2], 2000);
    EXPECT_EQ(out[4], 0);
}

TEST_F(MixerTest, ReleasedAndUnknownBuffersDoNothing) {
    auto id = mixer.createBuffer(tone({500}));
    mixer.play(id, true);
    mixer.releaseBuffer(id);
    EXPECT_FALSE(mixer.exists(id));
    // The bad ids are 0, the released id and 999; none of them plays or accepts a setting.
    for (plat::SoundBufferId bad : {0, id, 999}) {
        mixer.play(bad, true);
        mixer.setVolume(bad, 0);
        mixer.setPosition(bad, 0);
        EXPECT_FALSE(mixer.isPlaying(bad));
    }
    EXPECT_EQ(platform.pullAudio(2), std::vector<int16_t>(4, 0));
    // An empty sound makes no buffer and returns id 0, the same value used above as a bad id.
    EXPECT_EQ(mixer.createBuffer(tone({})), 0);
}

TEST(PcmSound, ConvertsEightAndSixteenBitAndDropsAPartFrame) {
    const uint8_t eight[] = {0, 128, 255};
    auto s8 = plat::makePcmSound(pcmFormat(1, 8, 8000), eight);
    ASSERT_TRUE(s8);
    // Eight-bit samples are unsigned: (x - 128) * 256 maps 0, 128 and 255 to -32768, 0 and 32512.
    EXPECT_EQ(s8->samples, (std::vector<int16_t>{-32768, 0, 32512}));
    EXPECT_EQ(s8->sampleRate, 8000u);

    // The bytes are little-endian 16-bit: 0x8001 = -32767, 0x7FFF, 0x1234 and 0. The ninth byte is
    // part of a 4-byte frame and is dropped, leaving 2 frames.
    const uint8_t sixteen[] = {0x01, 0x80, 0xFF, 0x7F, 0x34, 0x12, 0x00, 0x00, 0xAA};
    auto s16 = plat::makePcmSound(pcmFormat(2, 16, 44100), sixteen);
    ASSERT_TRUE(s16);
    EXPECT_EQ(s16->samples, (std::vector<int16_t>{-32767, 32767, 0x1234, 0}));
    EXPECT_EQ(s16->frames(), 2u);
}

TEST(PcmSound, RefusesWhatCannotBePlayed) {
    const std::vector<uint8_t> data(16, 0);
    auto foreign = pcmFormat(1, 16, 22050);
    // Tag 2 is not PCM.
    foreign.formatTag = 2;
    auto badAlign = pcmFormat(2, 16, 22050);
    // A stereo 16-bit frame takes 4 bytes, so blockAlign 2 does not match.
    badAlign.blockAlign = 2;
    for (const plat::WaveFormat& f : {foreign, badAlign, pcmFormat(3, 16, 22050), pcmFormat(0, 16, 22050),
                                      pcmFormat(1, 24, 22050), pcmFormat(1, 16, 0), pcmFormat(1, 16, 99),
                                      pcmFormat(1, 16, 200001)})
        EXPECT_FALSE(plat::makePcmSound(f, data)) << f.channels << " " << f.bitsPerSample << " " << f.samplesPerSec;
    // Three bytes are less than one 4-byte frame.
    EXPECT_FALSE(plat::makePcmSound(pcmFormat(2, 16, 22050), std::span(data.data(), 3)));  // no whole frame
    // A rate of 100 is accepted where 99 is refused.
    EXPECT_TRUE(plat::makePcmSound(pcmFormat(1, 16, 100), data));
}
