#pragma once
// Opens the audio output for the game and turns sound files into buffers of the mixer, each
// holding a whole sound. Base of SoundManager, which owns every buffer.
#include <memory>
#include <string_view>

#include "platform/audio/mixer.h"
#include "platform/platform.h"

class SoundDevice {
public:
    explicit SoundDevice(plat::Platform& platform);
    virtual ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    // Opens the output; false, after a message box, when there is none.
    bool init();
    // True when the buffer was made; otherwise shows a message box and leaves `buffer` as it was.
    bool loadWave(std::string_view path, plat::SoundBufferId& buffer);

    // The mixer, null without an audio output (before init or when it failed). Reading it
    // while a real output pulls needs the platform's audio lock.
    const plat::Mixer* mixer() const { return mixer_.get(); }

protected:
    // Buffer operations under the audio lock; a null (0) buffer does nothing.
    void playBuffer(plat::SoundBufferId buffer, bool looping);
    void stopBuffer(plat::SoundBufferId buffer);
    void setBufferPosition(plat::SoundBufferId buffer, uint32_t byteOffset);
    void setBufferVolume(plat::SoundBufferId buffer, int32_t hundredthsDb);
    void releaseBuffer(plat::SoundBufferId buffer);

    plat::Platform& platform_;

private:
    void showError(const std::string& textUtf8);
    template <class F>
    void withMixer(plat::SoundBufferId buffer, F&& f);

    std::unique_ptr<plat::Mixer> mixer_;
};
