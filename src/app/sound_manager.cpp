/*
 * Keeps one mixer buffer id per sound slot. loadSounds fills the jingle, effect and click slots
 * once, and only the music slot is replaced later, by loadBgm and playBgm. A slot whose load
 * failed stays 0, which the SoundDevice buffer calls ignore, so that sound is simply silent.
 * Public play, loop and stop calls log before checking their index, so out-of-range calls reach
 * the log too.
 */
#include "app/sound_manager.h"

namespace {
const char* const kMusicFiles[SoundManager::kMusicCount] = {
    "SOUND\\BG01.mvs", "SOUND\\BG02.mvs", "SOUND\\BG03.mvs", "SOUND\\BG04.mvs",
    "SOUND\\BG05.mvs", "SOUND\\BG06.mvs", "SOUND\\BG07.mvs",
};
// Jingle n ends a stage of clear level n + 1, so the best level gets the first file.
const char* const kJingleFiles[SoundManager::kJingleCount] = {
    "SOUND\\JG06.mvs", "SOUND\\JG05.mvs", "SOUND\\JG04.mvs", "SOUND\\JG03.mvs", "SOUND\\JG02.mvs", "SOUND\\JG01.mvs",
};
const char* const kEffectFiles[SoundManager::kEffectCount] = {
    "SOUND\\SE01.mvs", "SOUND\\SE02.mvs", "SOUND\\SE03.mvs", "SOUND\\SE04.mvs", "SOUND\\SE05.mvs",
    "SOUND\\SE06.mvs", "SOUND\\SE07.mvs", "SOUND\\SE08.mvs", "SOUND\\SE09.mvs",
};
const char* const kClickFiles[SoundManager::kClickCount] = {"SOUND\\BTN_OK.mvs", "SOUND\\BTN_CANCEL.mvs"};

// Level used when no settings record is given; volumeForLevel turns it into full volume.
constexpr int kFullLevel = 9;
}  // namespace

SoundManager::SoundManager(plat::Platform& platform, const SystemSettings* settings)
    : SoundDevice(platform), settings_(settings) {}

// Runs in the derived destructor, so every buffer is released before the SoundDevice base is
// destroyed.
SoundManager::~SoundManager() { releaseSounds(); }

// Levels 1-8 rise linearly by 333 hundredths of a decibel: level 1 gives 333 - 2997 = -2664, and
// level 8 gives -333.
int32_t SoundManager::volumeForLevel(int level) {
    if (level >= 9) return plat::kVolumeFull;
    if (level <= 0) return plat::kVolumeSilent;
    return 333 * level - 2997;
}

void SoundManager::loadSounds() {
    init();  // without an output every load below fails with its own box
    for (int i = 0; i < kJingleCount; ++i) loadWave(kJingleFiles[i], jingles_[i]);
    for (int i = 0; i < kEffectCount; ++i) loadWave(kEffectFiles[i], effects_[i]);
    for (int i = 0; i < kClickCount; ++i) loadWave(kClickFiles[i], clicks_[i]);
    // Volumes are set after the loads, since setting a volume on a still-empty slot does nothing.
    setEffectVolume(settings_ ? settings_->effectVolume : kFullLevel);
    loadBgm(0, 0);
}

void SoundManager::loadBgm(int reserved, int index) {
    if (reserved != 0 || !inRange(index, kMusicCount)) return;
    // Stops and frees the old piece and zeroes the slot. If the new load fails, the slot stays 0
    // but the index is still recorded, so playBgm then finds no buffer and tries loading again.
    releaseSlot(music_);
    loadWave(kMusicFiles[index], music_);
    setBgmVolume(settings_ ? settings_->bgmVolume : kFullLevel);
    musicIndex_ = index;
}

int SoundManager::playBgm(int index) {
    log(SoundCall::PlayBgm, index);
    if (!inRange(index, kMusicCount)) return 0;
    stopBuffer(music_);
    // The same piece is rewound in place; another piece is released so the check below loads it.
    // Playing 2 and then calling playBgm(5) frees piece 2 and reads BG06.
    if (music_) {
        if (index == musicIndex_) {
            setBufferPosition(music_, 0);
        } else {
            releaseBuffer(music_);
            music_ = 0;
            musicIndex_ = -1;
        }
    }
    if (!music_) loadBgm(0, index);
    // Returns 1 even when the load failed, since playing a 0 buffer does nothing.
    playBuffer(music_, true);
    return 1;
}

void SoundManager::stopBgm() {
    log(SoundCall::StopBgm);
    stopBuffer(music_);
}

void SoundManager::playEffect(int index) {
    log(SoundCall::PlayEffect, index);
    if (inRange(index, kEffectCount)) playBuffer(effects_[index], false);
}

void SoundManager::loopEffect(int index) {
    log(SoundCall::LoopEffect, index);
    if (inRange(index, kEffectCount)) playBuffer(effects_[index], true);
}

void SoundManager::stopEffect(int index) {
    log(SoundCall::StopEffect, index);
    if (inRange(index, kEffectCount)) stopBuffer(effects_[index]);
}

void SoundManager::stopAllEffects() {
    log(SoundCall::StopAllEffects);
    // Unlike stopEffect, this also rewinds, so the next play starts from the beginning.
    for (plat::SoundBufferId e : effects_) stopAndRewind(e);
}

void SoundManager::playJingle(int index) {
    log(SoundCall::PlayJingle, index);
    if (!inRange(index, kJingleCount)) return;
    playBuffer(jingles_[index], false);
    // Recorded even for an empty slot; stopJingle stops only this last one.
    currentJingle_ = index;
}

void SoundManager::stopJingle() {
    log(SoundCall::StopJingle);
    if (currentJingle_ < 0) return;
    stopAndRewind(jingles_[currentJingle_]);
    currentJingle_ = -1;
}

void SoundManager::rewindButtonSound(int index) {
    if (inRange(index, kClickCount)) stopAndRewind(clicks_[index]);
}

void SoundManager::playButtonSound(int index) {
    log(SoundCall::PlayClick, index);
    if (!inRange(index, kClickCount)) return;
    // Rewinding first makes a click during playback restart the sound.
    rewindButtonSound(index);
    playBuffer(clicks_[index], false);
}

void SoundManager::setBgmVolume(int level) {
    musicVolume_ = volumeForLevel(level);
    setBufferVolume(music_, musicVolume_);
}

// One level for jingles, effects and clicks alike; every slot's volume array gets the same value.
void SoundManager::setEffectVolume(int level) {
    const int32_t v = volumeForLevel(level);
    for (int i = 0; i < kJingleCount; ++i) setBufferVolume(jingles_[i], jingleVolumes_[i] = v);
    for (int i = 0; i < kEffectCount; ++i) setBufferVolume(effects_[i], effectVolumes_[i] = v);
    for (int i = 0; i < kClickCount; ++i) setBufferVolume(clicks_[i], clickVolumes_[i] = v);
}

void SoundManager::releaseSounds() {
    releaseSlot(music_);
    musicIndex_ = -1;
    for (int i = kJingleCount - 1; i >= 0; --i) releaseSlot(jingles_[i]);
    // The indices are reset as well, so stopJingle and playBgm afterwards see nothing loaded.
    currentJingle_ = -1;
    for (int i = kEffectCount - 1; i >= 0; --i) releaseSlot(effects_[i]);
    for (int i = kClickCount - 1; i >= 0; --i) releaseSlot(clicks_[i]);
}

void SoundManager::stopAndRewind(plat::SoundBufferId buffer) {
    stopBuffer(buffer);
    setBufferPosition(buffer, 0);
}

void SoundManager::releaseSlot(plat::SoundBufferId& buffer) {
    stopBuffer(buffer);
    releaseBuffer(buffer);
    // Zeroed so later calls on the slot do nothing and a second release skips it.
    buffer = 0;
}
