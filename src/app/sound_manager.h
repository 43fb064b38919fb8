#pragma once
// Every sound of the game: one piece of background music at a time (looping), the jingles
// that end a stage, the battle view's effects and the two button clicks. Music follows the
// settings' music volume, everything else the effect volume.
#include <cstdint>
#include <utility>
#include <vector>

#include "app/sound_device.h"
#include "app/system_settings.h"

// One play, loop or stop call, as the sound log keeps it.
struct SoundCall {
    enum Op : uint8_t { PlayEffect, LoopEffect, StopEffect, StopAllEffects, PlayBgm, StopBgm, PlayJingle, StopJingle, PlayClick };
    Op op;
    int index;  // -1 for the calls without one
    bool operator==(const SoundCall&) const = default;
};

class SoundManager : public SoundDevice {
public:
    static constexpr int kMusicCount = 7;
    static constexpr int kJingleCount = 6;
    static constexpr int kEffectCount = 9;
    static constexpr int kClickCount = 2;
    static constexpr int kClickOk = 0;
    static constexpr int kClickCancel = 1;

    // `settings` is the live settings record whose volume levels the loads apply; null
    // plays at full volume.
    SoundManager(plat::Platform& platform, const SystemSettings* settings);
    ~SoundManager() override;

    // Opens the output, loads the jingles, effects and clicks, and loads music 0 without
    // playing it.
    void loadSounds();

    // Music 0-6, looping from the start. The piece already loaded is rewound, another is read
    // from its file. Returns 0, doing nothing, for any other index, else 1.
    int playBgm(int index);
    void stopBgm();
    // `reserved` must be 0.
    void loadBgm(int reserved, int index);

    // Effects 0-8: once from where the effect stands, looping, stopped in place.
    void playEffect(int index);
    void loopEffect(int index);
    void stopEffect(int index);
    // Stops all nine and rewinds each.
    void stopAllEffects();

    // Jingles 0-5, once; the one started last is the current jingle.
    void playJingle(int index);
    // Stops and rewinds the current jingle and forgets it.
    void stopJingle();

    // Click 0 (OK) or 1 (cancel), restarted from its start.
    void playButtonSound(int index);
    void rewindButtonSound(int index);

    // Volume levels 0-9.
    void setBgmVolume(int level);
    void setEffectVolume(int level);
    // Hundredths of a decibel for a level: 9 and above full, 0 and below silent.
    static int32_t volumeForLevel(int level);

    void releaseSounds();

    // The log of play, loop and stop calls, for tests: off until started, so a long game keeps
    // nothing. Starting it empties it; taking it hands over what it holds and empties it.
    void startCallLog() {
        logging_ = true;
        calls_.clear();
    }
    std::vector<SoundCall> takeCalls() { return std::exchange(calls_, {}); }

    // State, for the screens' tests.
    int musicIndex() const { return musicIndex_; }
    int currentJingle() const { return currentJingle_; }
    plat::SoundBufferId musicBuffer() const { return music_; }
    plat::SoundBufferId jingleBuffer(int index) const { return inRange(index, kJingleCount) ? jingles_[index] : 0; }
    plat::SoundBufferId effectBuffer(int index) const { return inRange(index, kEffectCount) ? effects_[index] : 0; }
    plat::SoundBufferId clickBuffer(int index) const { return inRange(index, kClickCount) ? clicks_[index] : 0; }
    int32_t musicVolume() const { return musicVolume_; }
    int32_t effectVolume(int index) const { return inRange(index, kEffectCount) ? effectVolumes_[index] : 0; }

private:
    static bool inRange(int index, int count) { return index >= 0 && index < count; }
    void stopAndRewind(plat::SoundBufferId buffer);
    void releaseSlot(plat::SoundBufferId& buffer);

    void log(SoundCall::Op op, int index = -1) {
        if (logging_) calls_.push_back({op, index});
    }

    const SystemSettings* settings_;
    bool logging_ = false;
    std::vector<SoundCall> calls_;
    plat::SoundBufferId jingles_[kJingleCount] = {};
    int32_t jingleVolumes_[kJingleCount] = {};
    plat::SoundBufferId effects_[kEffectCount] = {};
    int32_t effectVolumes_[kEffectCount] = {};
    plat::SoundBufferId clicks_[kClickCount] = {};
    int32_t clickVolumes_[kClickCount] = {};
    plat::SoundBufferId music_ = 0;
    int32_t musicVolume_ = 0;
    int musicIndex_ = -1;
    int currentJingle_ = -1;
};
