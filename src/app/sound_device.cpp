/*
 * Wraps the platform audio output and its mixer. init opens the output with a mixer it then owns,
 * and loadWave turns a wave file into a mixer buffer. The play, stop, position, volume and release
 * calls forward to that buffer. Every mixer access is bracketed by lockAudio and unlockAudio, as
 * the output pulls from the mixer on its own side. Failures are reported to the user in a message
 * box.
 */
#include "app/sound_device.h"

#include <string>
#include <vector>

#include "app/wave_file.h"
#include "platform/sjis.h"

namespace {
constexpr const char* kErrorCaption = "Error";

std::string openFailureText(std::string_view path) {
    std::string text = "Waveファイル(%s)のオープンに失敗しました。";
    // The path is converted from CP932 to UTF-8 before it goes into the message.
    text.replace(text.find("%s"), 2, plat::cp932ToUtf8(path));
    return text;
}
}  // namespace

SoundDevice::SoundDevice(plat::Platform& platform) : platform_(platform) {}

SoundDevice::~SoundDevice() {
    // The output stops pulling before the mixer goes.
    if (mixer_) platform_.closeAudio();
}

void SoundDevice::showError(const std::string& textUtf8) {
    platform_.messageBox(kErrorCaption, textUtf8, plat::BoxButtons::Ok);
}

bool SoundDevice::init() {
    // Calling again after success does nothing. A failed open keeps mixer_ null, so init can be
    // retried.
    if (mixer_) return true;
    auto mixer = std::make_unique<plat::Mixer>();
    if (!platform_.openAudio(mixer.get())) {
        showError("IDirectSound8インターフェイスの取得に失敗");
        return false;
    }
    mixer_ = std::move(mixer);
    return true;
}

bool SoundDevice::loadWave(std::string_view path, plat::SoundBufferId& buffer) {
    WaveFile wave;
    if (wave.open(path) < 0) {
        showError(openFailureText(path));
        return false;
    }
    std::vector<uint8_t> data(wave.size());
    uint32_t got = 0;
    // The buffer is trimmed to the bytes actually read, so a short read gives a shorter sound.
    wave.read(data.data(), wave.size(), &got);
    data.resize(got);
    auto sound = plat::makePcmSound(*wave.format(), data);
    if (!mixer_ || !sound) {
        showError("バッファの作成に失敗");
        return false;
    }
    platform_.lockAudio();
    buffer = mixer_->createBuffer(std::move(*sound));
    platform_.unlockAudio();
    return true;
}

template <class F>
void SoundDevice::withMixer(plat::SoundBufferId buffer, F&& f) {
    // Calls with no mixer or with buffer id 0 do nothing.
    if (!mixer_ || buffer == 0) return;
    platform_.lockAudio();
    f(*mixer_);
    platform_.unlockAudio();
}

void SoundDevice::playBuffer(plat::SoundBufferId buffer, bool looping) {
    withMixer(buffer, [&](plat::Mixer& m) { m.play(buffer, looping); });
}
void SoundDevice::stopBuffer(plat::SoundBufferId buffer) {
    withMixer(buffer, [&](plat::Mixer& m) { m.stop(buffer); });
}
void SoundDevice::setBufferPosition(plat::SoundBufferId buffer, uint32_t byteOffset) {
    withMixer(buffer, [&](plat::Mixer& m) { m.setPosition(buffer, byteOffset); });
}
void SoundDevice::setBufferVolume(plat::SoundBufferId buffer, int32_t hundredthsDb) {
    withMixer(buffer, [&](plat::Mixer& m) { m.setVolume(buffer, hundredthsDb); });
}
void SoundDevice::releaseBuffer(plat::SoundBufferId buffer) {
    withMixer(buffer, [&](plat::Mixer& m) { m.releaseBuffer(buffer); });
}
