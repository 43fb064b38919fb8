/*
 * Tests readWaveLayout on RIFF files built with the sample wave writer. A table gives each file's
 * expected status and, when it is Ok, the data size, channels and bits. Other tests check that the
 * format fields and a foreign format's extra bytes are kept, and that every truncated prefix of a
 * file reads no further than its own bytes.
 */
#include <gtest/gtest.h>

#include "platform/audio/wave_reader.h"
#include "sampledata/wave_writer.h"

using sample::Bytes;
using sample::riffWave;
using sample::waveChunk;

namespace {

Bytes bytesOf(std::initializer_list<int> v) {
    Bytes b;
    // Each int is cut to its low byte.
    for (int x : v) b.push_back(uint8_t(x));
    return b;
}

// A format chunk body with a tag other than PCM and `extra` after its extra-size field.
Bytes foreignFormatBody(const Bytes& extra) {
    Bytes b = sample::pcmFormatBody(1, 22050, 4);
    b[0] = 0x11;  // IMA ADPCM
    // The extra-size field is written little-endian after the 16-byte body, at index 16, and the
    // extra bytes follow it.
    b.push_back(uint8_t(extra.size()));
    b.push_back(uint8_t(extra.size() >> 8));
    b.insert(b.end(), extra.begin(), extra.end());
    return b;
}

// Eight sample bytes; every Ok case must return exactly these as its data.
const Bytes kSamples = bytesOf({1, 2, 3, 4, 5, 6, 7, 8});

struct Case {
    const char* name;
    Bytes file;
    plat::WaveStatus status;
    // The size, channels and bits are compared only when the status is Ok.
    size_t dataSize;
    int channels;
    int bits;
};

std::vector<Case> cases() {
    const Bytes fmt16 = waveChunk("fmt ", sample::pcmFormatBody(2, 44100, 16));
    const Bytes data = waveChunk("data", kSamples);
    Bytes pcmWithExtra = sample::pcmFormatBody(1, 8000, 8);
    pcmWithExtra.insert(pcmWithExtra.end(), {40, 0, 9, 9});  // an extra size PCM does not read
    Bytes fmt14 = sample::pcmFormatBody(1, 8000, 8);
    // A format body cut to 14 bytes is refused.
    fmt14.resize(14);
    Bytes foreign16 = foreignFormatBody({});
    // A foreign tag with no extra-size field is refused, unlike PCM.
    foreign16.resize(16);
    Bytes foreignTooLong = foreignFormatBody({7, 7});
    foreignTooLong[16] = 40;  // claims 40 extra bytes in a chunk that has 2
    Bytes longData = riffWave({fmt16, data});
    // The data chunk's size field lies 4 bytes before the samples; the reader keeps only the 8
    // bytes present.
    longData[longData.size() - kSamples.size() - 4] = 200;  // declares 200 bytes, has 8

    return {
        {"Pcm16Stereo", riffWave({fmt16, data}), plat::WaveStatus::Ok, 8, 2, 16},
        {"Pcm8Mono", sample::pcmWave(1, 11025, 8, kSamples), plat::WaveStatus::Ok, 8, 1, 8},
        {"PcmWithExtraFormatBytes", riffWave({waveChunk("fmt ", pcmWithExtra), data}), plat::WaveStatus::Ok, 8, 1, 8},
        {"ForeignTagWithExtraBytes", riffWave({waveChunk("fmt ", foreignFormatBody({0xF9, 0x01})), data}),
         plat::WaveStatus::Ok, 8, 1, 4},
        {"ForeignTagWithoutExtraSize", riffWave({waveChunk("fmt ", foreign16), data}), plat::WaveStatus::BadFormat, 0, 0, 0},
        {"ForeignTagExtraBeyondChunk", riffWave({waveChunk("fmt ", foreignTooLong), data}), plat::WaveStatus::BadFormat, 0, 0,
         0},
        {"FormatOf14Bytes", riffWave({waveChunk("fmt ", fmt14), data}), plat::WaveStatus::BadFormat, 0, 0, 0},
        {"ListBeforeFormat", riffWave({waveChunk("LIST", bytesOf({'I', 'N', 'F', 'O'})), fmt16, data}),
         plat::WaveStatus::Ok, 8, 2, 16},
        {"DataBeforeFormat", riffWave({data, fmt16}), plat::WaveStatus::Ok, 8, 2, 16},
        {"OddChunkWithPadByte", riffWave({fmt16, waveChunk("junk", bytesOf({1, 2, 3})), data}), plat::WaveStatus::Ok, 8, 2,
         16},
        {"NoData", riffWave({fmt16}), plat::WaveStatus::NoData, 0, 2, 16},
        {"NoFormat", riffWave({data}), plat::WaveStatus::BadFormat, 0, 0, 0},
        {"DataLongerThanFile", longData, plat::WaveStatus::Ok, 8, 2, 16},
        {"NotRiff", bytesOf({'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}), plat::WaveStatus::NotRiffWave, 0, 0, 0},
        {"NotWave", bytesOf({'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}), plat::WaveStatus::NotRiffWave, 0, 0, 0},
        {"Empty", Bytes{}, plat::WaveStatus::NotRiffWave, 0, 0, 0},
    };
}

}  // namespace

TEST(WaveReader, TableOfLayouts) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        plat::WaveLayout w = plat::readWaveLayout(c.file);
        EXPECT_EQ(w.status, c.status);
        // Data and format are compared only for Ok cases; the other table fields are not read.
        if (c.status != plat::WaveStatus::Ok) continue;
        EXPECT_EQ(w.data.size(), c.dataSize);
        EXPECT_EQ(w.format.channels, c.channels);
        EXPECT_EQ(w.format.bitsPerSample, c.bits);
        // The data must begin exactly at the sample bytes.
        EXPECT_TRUE(std::equal(w.data.begin(), w.data.end(), kSamples.begin()));
    }
}

TEST(WaveReader, KeepsTheFormatFieldsAndForeignExtraBytes) {
    plat::WaveLayout pcm = plat::readWaveLayout(sample::pcmWave(2, 44100, 16, kSamples));
    EXPECT_EQ(pcm.format.formatTag, plat::kWaveFormatPcm);
    EXPECT_EQ(pcm.format.samplesPerSec, 44100u);
    // 44100 × 4 = 176400 with blockAlign 4 for two 16-bit channels.
    EXPECT_EQ(pcm.format.avgBytesPerSec, 176400u);
    EXPECT_EQ(pcm.format.blockAlign, 4);
    EXPECT_TRUE(pcm.format.extra.empty());

    plat::WaveLayout foreign =
        plat::readWaveLayout(riffWave({waveChunk("fmt ", foreignFormatBody({0xF9, 0x01})), waveChunk("data", kSamples)}));
    EXPECT_EQ(foreign.format.formatTag, 0x11);
    // A foreign tag keeps its extra bytes, while PCM keeps none.
    EXPECT_EQ(foreign.format.extra, bytesOf({0xF9, 0x01}));
}

TEST(WaveReader, TruncatedFilesStayInsideTheirBytes) {
    // An odd-sized LIST chunk with its pad byte comes first, so every later offset depends on
    // skipping that pad.
    const Bytes file = riffWave({waveChunk("LIST", bytesOf({1, 2, 3})), waveChunk("fmt ", sample::pcmFormatBody(1, 8000, 8)),
                                 waveChunk("data", kSamples)});
    // The samples are the file's last bytes.
    const size_t dataStart = file.size() - kSamples.size();
    // Each prefix of 0 to size-1 bytes reads Ok exactly once it reaches the data start, with the
    // data clipped to what is present; for example, dataStart + 3 bytes gives 3 bytes of data.
    for (size_t n = 0; n < file.size(); ++n) {
        plat::WaveLayout w = plat::readWaveLayout(std::span(file.data(), n));
        EXPECT_EQ(w.status == plat::WaveStatus::Ok, n >= dataStart) << n;
        if (w.status == plat::WaveStatus::Ok) {
            EXPECT_EQ(w.data.size(), n - dataStart) << n;
        }
    }
}
