/*
 * Tests that SoundDevice turns the wave files in a SOUND folder into mixer buffers on a headless
 * platform, and that WaveFile reads a file's data chunk. Each test gets an empty temporary folder
 * and a platform that records every message box, so a failure is seen as a box with caption, text
 * and buttons. init() must run before loadWave: it opens the output and creates the mixer, and
 * loads after a failed init fail too. The device's destructor closes the output.
 */
#include <gtest/gtest.h>

#include "app/sound_device.h"
#include "app/wave_file.h"
#include "platform/headless_platform.h"
#include "sampledata/wave_writer.h"
#include "support/temp_folder.h"

namespace {

// TempFolder::writeFile takes text, so the wave bytes are copied into a string unchanged, zeros
// included.
std::string text(const sample::Bytes& b) { return std::string(b.begin(), b.end()); }

// Sixteen bytes, each equal to its own offset, so a byte read back shows where in the data it came
// from.
const sample::Bytes kEightFrames = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

struct SoundDeviceTest : ::testing::Test {
    testing_support::TempFolder folder{testing_support::TempFolder::Content::Empty};
    plat::HeadlessPlatform platform;

    const std::vector<plat::HeadlessPlatform::BoxRecord>& boxes() const { return platform.boxes(); }
};

}  // namespace

TEST_F(SoundDeviceTest, LoadsAWholeSoundIntoABuffer) {
    folder.writeFile("SOUND/a.mvs", text(sample::pcmWave(2, 22050, 16, kEightFrames)));
    SoundDevice device(platform);
    ASSERT_TRUE(device.init());
    plat::SoundBufferId buffer = 0;
    // The file on disk is "SOUND/a.mvs", so this load only succeeds because the backslash and the
    // upper-case A still reach it.
    ASSERT_TRUE(device.loadWave("SOUND\\A.mvs", buffer));  // case as a Windows data set has it
    EXPECT_NE(buffer, 0);
    EXPECT_TRUE(device.mixer()->exists(buffer));
    EXPECT_FALSE(device.mixer()->isPlaying(buffer));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(SoundDeviceTest, TheBufferHoldsEverySampleOfTheFile) {
    // Four stereo frames at the output's own rate, each side its own value.
    sample::Bytes data;
    // Each 16-bit sample goes in as two bytes, low byte first.
    for (int16_t v : {100, -100, 200, -200, 300, -300, 400, -400}) {
        data.push_back(static_cast<uint8_t>(v & 0xFF));
        data.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    }
    folder.writeFile("SOUND/s.mvs", text(sample::pcmWave(2, 44100, 16, data)));
    // The local subclass makes the protected playBuffer callable here and takes the base
    // constructors unchanged.
    struct Player : SoundDevice {
        using SoundDevice::playBuffer;
        using SoundDevice::SoundDevice;
    } device(platform);
    ASSERT_TRUE(device.init());
    plat::SoundBufferId buffer = 0;
    ASSERT_TRUE(device.loadWave("SOUND\\s.mvs", buffer));
    device.playBuffer(buffer, false);
    // Four frames come back as eight interleaved samples, and they match the file exactly because
    // its rate is the output's own.
    EXPECT_EQ(platform.pullAudio(4), (std::vector<int16_t>{100, -100, 200, -200, 300, -300, 400, -400}));
}

TEST_F(SoundDeviceTest, FailuresShowTheirBoxAndLeaveTheBufferAlone) {
    sample::Bytes fmt14 = sample::pcmFormatBody(1, 8000, 8);
    fmt14.resize(14);
    sample::Bytes longData = sample::pcmWave(1, 8000, 16, kEightFrames);
    // The data chunk's size field is raised past the bytes present, yet the case table below
    // expects this file to load with no box.
    longData[40] = 0xFF;  // "data" claims 255 bytes where 16 are
    folder.writeFile("SOUND/fmt14.mvs",
                     text(sample::riffWave({sample::waveChunk("fmt ", fmt14), sample::waveChunk("data", kEightFrames)})));
    folder.writeFile("SOUND/nodata.mvs", text(sample::riffWave({sample::waveChunk("fmt ", sample::pcmFormatBody(1, 8000, 8))})));
    folder.writeFile("SOUND/empty.mvs", text(sample::pcmWave(1, 8000, 16, {})));
    folder.writeFile("SOUND/24bit.mvs", text(sample::pcmWave(1, 8000, 24, kEightFrames)));
    folder.writeFile("SOUND/long.mvs", text(longData));

    // Empty data and 24-bit samples pass the open but fail when the buffer is made, so their box
    // carries this text and no file name.
    const std::string cannotMake = "バッファの作成に失敗";
    struct Case {
        const char* path;
        std::string box;  // empty: loads
    } cases[] = {
        {"SOUND\\missing.mvs", "Waveファイル(SOUND\\missing.mvs)のオープンに失敗しました。"},
        {"SOUND\\fmt14.mvs", "Waveファイル(SOUND\\fmt14.mvs)のオープンに失敗しました。"},
        {"SOUND\\nodata.mvs", "Waveファイル(SOUND\\nodata.mvs)のオープンに失敗しました。"},
        {"SOUND\\empty.mvs", cannotMake},
        {"SOUND\\24bit.mvs", cannotMake},
        {"SOUND\\long.mvs", ""},
    };
    SoundDevice device(platform);
    ASSERT_TRUE(device.init());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const size_t before = boxes().size();
        // A value that no load can give, so a failed load is seen to leave the caller's id
        // untouched.
        plat::SoundBufferId buffer = 77;
        EXPECT_EQ(device.loadWave(c.path, buffer), c.box.empty());
        if (c.box.empty()) {
            EXPECT_EQ(boxes().size(), before);
            continue;
        }
        EXPECT_EQ(buffer, 77);
        ASSERT_EQ(boxes().size(), before + 1);
        EXPECT_EQ(boxes().back().caption, "Error");
        EXPECT_EQ(boxes().back().text, c.box);
        EXPECT_EQ(boxes().back().buttons, plat::BoxButtons::Ok);
    }
    // Of all the cases, only long.mvs made a buffer.
    EXPECT_EQ(device.mixer()->bufferCount(), 1);
}

// With no output, init shows one box and each later load shows the buffer-creation box, and no
// mixer is ever made.
TEST_F(SoundDeviceTest, WithoutAnOutputEveryLoadFails) {
    folder.writeFile("SOUND/a.mvs", text(sample::pcmWave(1, 22050, 16, kEightFrames)));
    platform.setAudioAvailable(false);
    SoundDevice device(platform);
    EXPECT_FALSE(device.init());
    plat::SoundBufferId buffer = 0;
    EXPECT_FALSE(device.loadWave("SOUND\\a.mvs", buffer));
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[0].text, "IDirectSound8インターフェイスの取得に失敗");
    EXPECT_EQ(boxes()[1].text, "バッファの作成に失敗");
    EXPECT_EQ(device.mixer(), nullptr);
}

TEST_F(SoundDeviceTest, OutputClosesWithTheDevice) {
    {
        SoundDevice device(platform);
        device.init();
        EXPECT_TRUE(platform.audioOpen());
    }
    EXPECT_FALSE(platform.audioOpen());
}

TEST_F(SoundDeviceTest, WaveFileReadsTheDataInPiecesAndRewinds) {
    folder.writeFile("w.wav", text(sample::pcmWave(2, 22050, 16, kEightFrames)));
    WaveFile wave;
    uint8_t chunk[10];
    uint32_t got = 99;
    // A read with nothing open returns a negative value and still sets the count to zero.
    EXPECT_LT(wave.read(chunk, 10, &got), 0);  // nothing open
    EXPECT_EQ(got, 0u);
    EXPECT_LT(WaveFile().open("none.wav"), 0);
    ASSERT_EQ(wave.open("w.wav"), WaveFile::kOk);
    // The size is the length of the data chunk alone, 16 bytes.
    EXPECT_EQ(wave.size(), 16u);
    EXPECT_EQ(wave.format()->channels, 2);
    wave.read(chunk, 10, &got);
    EXPECT_EQ(got, 10u);
    wave.read(chunk, 10, &got);
    EXPECT_EQ(got, 6u);
    // The second read began at offset 10, so its first byte is 10, and only 6 bytes were left.
    EXPECT_EQ(chunk[0], 10);
    wave.read(chunk, 10, &got);
    EXPECT_EQ(got, 0u);
    wave.rewind();
    wave.read(chunk, 1, &got);
    EXPECT_EQ(chunk[0], 0);
    wave.close();
    // close drops the format along with the file.
    EXPECT_EQ(wave.format(), nullptr);
}
