/*
 * Tests for SoundManager, which loads jingles, effects, button clicks and one music piece from
 * SOUND into buffers of the SoundDevice mixer, and sets their volumes from a SystemSettings that
 * it reads through a pointer. Volume levels 0 to 9 become mixer volumes in hundredths of a
 * decibel. Only the current music piece is kept in memory: playing another index frees it and
 * reads the new file. A file that fails to load shows a box and leaves its buffer id at 0, and
 * every play, stop and volume call accepts that id. The fixture starts from a folder whose sample
 * sounds are all present, so every load succeeds unless a test removes or replaces a file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "app/sound_manager.h"
#include "platform/headless_platform.h"
#include "sampledata/wave_writer.h"
#include "support/temp_folder.h"

namespace {

// Copies the writer's bytes into a string for TempFolder::writeFile.
std::string text(const sample::Bytes& b) { return std::string(b.begin(), b.end()); }

// A steady tone at the output rate, so each output frame is exactly one sample.
std::string steadyWave(int16_t level, int frames) {
    // Mono at the output rate, so pullAudio needs no resampling; each output frame carries two
    // values, so frame n starts at index 2n.
    return text(sample::pcm16Wave(1, plat::kAudioRate, std::vector<int16_t>(static_cast<size_t>(frames), level)));
}

struct SoundManagerTest : ::testing::Test {
    testing_support::TempFolder folder;
    plat::HeadlessPlatform platform;
    // The manager keeps a pointer to this struct, so a change made here is seen when a sound is
    // next loaded, as MusicVolumeChangesAtOnceOnThePlayingPiece checks.
    SystemSettings settings{};
    std::unique_ptr<SoundManager> sound;

    void SetUp() override {
        // Level 9 gives volume 0, so the samples are heard unscaled unless a test lowers a level
        // before load().
        settings.bgmVolume = 9;
        settings.effectVolume = 9;
    }
    // Builds a new manager each time, so any volume a test sets on the settings before calling
    // this applies to every buffer loaded.
    SoundManager& load() {
        sound = std::make_unique<SoundManager>(platform, &settings);
        sound->loadSounds();
        return *sound;
    }
    // Dereferences the manager's mixer, so this works only when the platform has an audio output.
    const plat::Mixer& mixer() const { return *sound->mixer(); }
    bool playing(plat::SoundBufferId id) const { return mixer().isPlaying(id); }
    size_t boxCount() const { return platform.boxes().size(); }
};

}  // namespace

TEST(SoundVolume, LevelsInHundredthsOfADecibel) {
    // The volume is -333 for each level below 9, from 9 down to 1: level 5 is 4 steps down, 4 ×
    // -333 = -1332. Levels at or below 0 give -10000, and levels above 9 give 0.
    const std::pair<int, int32_t> table[] = {{-1, -10000}, {0, -10000}, {1, -2664}, {5, -1332},
                                             {8, -333},    {9, 0},      {10, 0}};
    for (auto [level, volume] : table) EXPECT_EQ(SoundManager::volumeForLevel(level), volume) << level;
}

TEST_F(SoundManagerTest, LoadsEverythingButOnlyTheFirstMusicWithoutPlaying) {
    settings.bgmVolume = 5;
    settings.effectVolume = 8;
    SoundManager& s = load();
    EXPECT_EQ(boxCount(), 0u);
    // Six jingles, nine effects and two clicks, plus one buffer for music piece 0 alone.
    EXPECT_EQ(mixer().bufferCount(), 6 + 9 + 2 + 1);
    EXPECT_EQ(s.musicIndex(), 0);
    EXPECT_FALSE(playing(s.musicBuffer()));
    // Music takes bgmVolume 5; jingles, effects and clicks all take effectVolume 8.
    EXPECT_EQ(mixer().volume(s.musicBuffer()), -1332);
    EXPECT_EQ(mixer().volume(s.jingleBuffer(5)), -333);
    EXPECT_EQ(mixer().volume(s.effectBuffer(8)), -333);
    EXPECT_EQ(mixer().volume(s.clickBuffer(1)), -333);
    // -1 stands for no jingle playing.
    EXPECT_EQ(s.currentJingle(), -1);
}

TEST_F(SoundManagerTest, EachNumberPlaysItsOwnFile) {
    // Every file holds its own level, so the sample heard names the file that was loaded.
    struct Named {
        const char* file;
        int16_t level;
    };
    const Named music[] = {{"BG01", 101}, {"BG02", 102}, {"BG03", 103}, {"BG04", 104},
                           {"BG05", 105}, {"BG06", 106}, {"BG07", 107}};
    // Jingle index 0 is JG06, so the numbers run in reverse: index i plays JG(6 - i).
    const Named jingles[] = {{"JG06", 206}, {"JG05", 205}, {"JG04", 204}, {"JG03", 203}, {"JG02", 202}, {"JG01", 201}};
    const Named effects[] = {{"SE01", 301}, {"SE02", 302}, {"SE03", 303}, {"SE04", 304}, {"SE05", 305},
                             {"SE06", 306}, {"SE07", 307}, {"SE08", 308}, {"SE09", 309}};
    const Named clicks[] = {{"BTN_OK", 401}, {"BTN_CANCEL", 402}};
    auto write = [&](const Named& n) { folder.writeFile(std::string("SOUND/") + n.file + ".mvs", steadyWave(n.level, 100)); };
    for (const Named& n : music) write(n);
    for (const Named& n : jingles) write(n);
    for (const Named& n : effects) write(n);
    for (const Named& n : clicks) write(n);
    SoundManager& s = load();
    // The first sample of the next output frame, which is the level of the one source playing.
    auto heard = [&] { return platform.pullAudio(1)[0]; };
    for (int i = 0; i < SoundManager::kMusicCount; ++i) {
        s.playBgm(i);
        EXPECT_EQ(heard(), music[i].level) << "music " << i;
    }
    s.stopBgm();
    for (int i = 0; i < SoundManager::kJingleCount; ++i) {
        s.playJingle(i);
        EXPECT_EQ(heard(), jingles[i].level) << "jingle " << i;
        // Each sound is stopped or rewound before the next starts, so only one source reaches the
        // output and the sample names a single file.
        s.stopJingle();
    }
    for (int i = 0; i < SoundManager::kEffectCount; ++i) {
        s.playEffect(i);
        EXPECT_EQ(heard(), effects[i].level) << "effect " << i;
        s.stopAllEffects();
    }
    for (int i = 0; i < SoundManager::kClickCount; ++i) {
        s.playButtonSound(i);
        EXPECT_EQ(heard(), clicks[i].level) << "click " << i;
        s.rewindButtonSound(i);
    }
}

TEST_F(SoundManagerTest, PlayBgmOfTheLoadedPieceRewindsWithoutReadingTheFile) {
    SoundManager& s = load();
    // playBgm returns 1 when a piece plays and 0 for an index outside the table.
    ASSERT_EQ(s.playBgm(0), 1);
    const plat::SoundBufferId first = s.musicBuffer();
    EXPECT_TRUE(playing(first));
    // Music loops, unlike jingles and clicks.
    EXPECT_TRUE(mixer().isLooping(first));
    platform.pullAudio(1000);
    EXPECT_GT(mixer().position(first), 0u);

    // The file is made unreadable, so a replay that read it again would show a box.
    folder.writeFile("SOUND/BG01.mvs", "not a wave");  // a read now would fail with a box
    s.playBgm(0);
    EXPECT_EQ(s.musicBuffer(), first);
    EXPECT_EQ(mixer().position(first), 0u);
    EXPECT_TRUE(playing(first));
    EXPECT_EQ(boxCount(), 0u);

    // Another piece replaces it from its file; coming back reads the first file again.
    s.playBgm(1);
    EXPECT_EQ(s.musicIndex(), 1);
    // Switching pieces frees the old piece's buffer.
    EXPECT_FALSE(mixer().exists(first));
    EXPECT_TRUE(playing(s.musicBuffer()));
    s.playBgm(0);
    ASSERT_EQ(boxCount(), 1u);
    EXPECT_EQ(platform.boxes()[0].text, "Waveファイル(SOUND\\BG01.mvs)のオープンに失敗しました。");
    // A failed reload leaves no music buffer, so the count drops by the one music slot.
    EXPECT_EQ(s.musicBuffer(), 0);
    EXPECT_EQ(mixer().bufferCount(), 6 + 9 + 2);
}

TEST_F(SoundManagerTest, IndexesOutsideTheTablesChangeNothing) {
    SoundManager& s = load();
    s.playBgm(2);
    const plat::SoundBufferId music = s.musicBuffer();
    for (int bad : {-1, 7, 1000}) EXPECT_EQ(s.playBgm(bad), 0);
    // An index of 7 or -1 is out of range, and a nonzero first argument is refused; none of these
    // replaces the piece playing.
    s.loadBgm(0, 7);
    s.loadBgm(0, -1);
    s.loadBgm(1, 3);  // reserved flag set
    EXPECT_EQ(s.musicIndex(), 2);
    EXPECT_EQ(s.musicBuffer(), music);
    EXPECT_TRUE(playing(music));
    for (int bad : {-1, 9, 1000}) {
        s.playEffect(bad);
        s.loopEffect(bad);
        s.stopEffect(bad);
    }
    for (int bad : {-1, 6}) s.playJingle(bad);
    for (int bad : {-1, 2}) {
        s.playButtonSound(bad);
        s.rewindButtonSound(bad);
    }
    EXPECT_EQ(s.currentJingle(), -1);
    // An index outside the table gives the null id rather than a buffer.
    EXPECT_EQ(s.effectBuffer(9), 0);
    EXPECT_EQ(mixer().bufferCount(), 6 + 9 + 2 + 1);
    int playingCount = 0;
    for (int i = 0; i < SoundManager::kEffectCount; ++i) playingCount += playing(s.effectBuffer(i));
    for (int i = 0; i < SoundManager::kJingleCount; ++i) playingCount += playing(s.jingleBuffer(i));
    for (int i = 0; i < SoundManager::kClickCount; ++i) playingCount += playing(s.clickBuffer(i));
    EXPECT_EQ(playingCount, 0);
    EXPECT_EQ(boxCount(), 0u);
}

TEST_F(SoundManagerTest, MusicVolumeChangesAtOnceOnThePlayingPiece) {
    folder.writeFile("SOUND/BG01.mvs", steadyWave(8000, 4000));
    SoundManager& s = load();
    s.playBgm(0);
    EXPECT_EQ(platform.pullAudio(1)[0], 8000);
    s.setBgmVolume(5);
    EXPECT_EQ(mixer().volume(s.musicBuffer()), -1332);
    // -1332 hundredths of a decibel is -13.32 dB, an amplitude factor of 10^(-0.666), about 0.216,
    // so 8000 becomes about 1727.
    EXPECT_NEAR(platform.pullAudio(1)[0], 8000 * std::pow(10.0, -1332 / 2000.0), 1.0);
    s.setBgmVolume(0);
    // Level 0 maps to -10000, which these checks expect to come out as a sample of 0.
    EXPECT_EQ(platform.pullAudio(1)[0], 0);
    EXPECT_TRUE(playing(s.musicBuffer()));  // silent, still running
    // A piece loaded later takes the settings' level, not the last one set.
    settings.bgmVolume = 8;
    s.playBgm(3);
    EXPECT_EQ(mixer().volume(s.musicBuffer()), -333);
}

TEST_F(SoundManagerTest, EffectVolumeReachesJinglesEffectsAndClicks) {
    folder.writeFile("SOUND/BTN_OK.mvs", steadyWave(8000, 100));
    settings.effectVolume = 5;
    SoundManager& s = load();
    s.playButtonSound(SoundManager::kClickOk);
    EXPECT_NEAR(platform.pullAudio(1)[0], 8000 * std::pow(10.0, -1332 / 2000.0), 1.0);
    s.setEffectVolume(1);
    for (int i = 0; i < SoundManager::kJingleCount; ++i) EXPECT_EQ(mixer().volume(s.jingleBuffer(i)), -2664);
    for (int i = 0; i < SoundManager::kEffectCount; ++i) EXPECT_EQ(mixer().volume(s.effectBuffer(i)), -2664);
    for (int i = 0; i < SoundManager::kClickCount; ++i) EXPECT_EQ(mixer().volume(s.clickBuffer(i)), -2664);
    // After level 1 is set, this accessor gives -2664 as well.
    EXPECT_EQ(s.effectVolume(4), -2664);
}

TEST_F(SoundManagerTest, StopJingleTwiceStopsOnceThenDoesNothing) {
    SoundManager& s = load();
    s.playJingle(2);
    EXPECT_EQ(s.currentJingle(), 2);
    EXPECT_TRUE(playing(s.jingleBuffer(2)));
    platform.pullAudio(500);
    s.stopJingle();
    EXPECT_FALSE(playing(s.jingleBuffer(2)));
    EXPECT_EQ(mixer().position(s.jingleBuffer(2)), 0u);
    EXPECT_EQ(s.currentJingle(), -1);
    s.stopJingle();
    EXPECT_EQ(s.currentJingle(), -1);
}

TEST_F(SoundManagerTest, OneShotsAreHeardAgainAndClicksRestart) {
    folder.writeFile("SOUND/SE04.mvs", steadyWave(3000, 50));
    SoundManager& s = load();
    const plat::SoundBufferId effect = s.effectBuffer(3);
    s.playEffect(3);
    // The effect is 50 frames long, so pulling 60 frames runs past its end and it stops by itself;
    // the next play starts again from its first sample.
    EXPECT_EQ(platform.pullAudio(60)[0], 3000);
    EXPECT_FALSE(playing(effect));
    s.playEffect(3);
    EXPECT_EQ(platform.pullAudio(1)[0], 3000);

    // Stopped in place, it resumes there.
    platform.pullAudio(9);
    s.stopEffect(3);
    // One frame plus nine makes ten mono 16-bit frames, so the position counts 20 bytes:
    // stopEffect pauses without rewinding.
    EXPECT_EQ(mixer().position(effect), 20u);
    s.playEffect(3);
    EXPECT_EQ(mixer().position(effect), 20u);

    const plat::SoundBufferId click = s.clickBuffer(SoundManager::kClickCancel);
    s.playButtonSound(SoundManager::kClickCancel);
    platform.pullAudio(200);
    EXPECT_GT(mixer().position(click), 0u);
    s.playButtonSound(SoundManager::kClickCancel);
    // A click replayed while it sounds rewinds to its start instead of resuming.
    EXPECT_EQ(mixer().position(click), 0u);
    EXPECT_TRUE(playing(click));
}

// A jingle ends the stage once and a click sounds once: neither comes round again.
TEST_F(SoundManagerTest, JinglesAndClicksPlayOnceAndFallSilent) {
    folder.writeFile("SOUND/JG04.mvs", steadyWave(2000, 50));
    folder.writeFile("SOUND/BTN_CANCEL.mvs", steadyWave(4000, 50));
    SoundManager& s = load();
    struct Case {
        const char* what;
        std::function<void()> play;
        plat::SoundBufferId buffer;
        int16_t level;
    };
    // Both sounds are 50 frames: frame 49 (index 98) is their last sample, and from frame 50
    // (index 100) the output is silent.
    const Case cases[] = {
        {"jingle 2", [&] { s.playJingle(2); }, s.jingleBuffer(2), 2000},
        {"cancel click", [&] { s.playButtonSound(SoundManager::kClickCancel); }, s.clickBuffer(SoundManager::kClickCancel), 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.play();
        // 120 frames come back as 240 values.
        const std::vector<int16_t> heard = platform.pullAudio(120);
        EXPECT_EQ(heard[0], c.level);
        EXPECT_EQ(heard[2 * 49], c.level);
        EXPECT_EQ(heard[2 * 50], 0);
        EXPECT_EQ(heard[2 * 119], 0);
        EXPECT_FALSE(playing(c.buffer));
    }
}

TEST_F(SoundManagerTest, LoopedEffectsStopAndRewindTogether) {
    SoundManager& s = load();
    s.loopEffect(2);
    s.loopEffect(7);
    s.playEffect(5);
    // The two looped effects outlast the pull, while the one-shot effect 5 ends.
    platform.pullAudio(30000);  // longer than the sample effects
    EXPECT_TRUE(playing(s.effectBuffer(2)));
    EXPECT_TRUE(playing(s.effectBuffer(7)));
    EXPECT_FALSE(playing(s.effectBuffer(5)));
    s.stopAllEffects();
    for (int i = 0; i < SoundManager::kEffectCount; ++i) {
        EXPECT_FALSE(playing(s.effectBuffer(i))) << i;
        // stopAllEffects rewinds each effect as well as stopping it, looped or not.
        EXPECT_EQ(mixer().position(s.effectBuffer(i)), 0u) << i;
    }
}

TEST_F(SoundManagerTest, MissingFilesGiveOneBoxEachAndStayNull) {
    std::filesystem::remove_all(folder.path() / "SOUND");
    // With SOUND emptied and SE03 written back, effect index 2 is the only sound that loads.
    folder.writeFile("SOUND/SE03.mvs", steadyWave(1000, 10));
    SoundManager& s = load();
    // 6 jingles, 9 effects less the one present, 2 clicks, music 0.
    ASSERT_EQ(boxCount(), 6u + 8 + 2 + 1);
    // The box order shows the load order: jingles from JG06 down, then effects SE01 to SE09, then
    // the clicks, and music last.
    EXPECT_EQ(platform.boxes()[0].text, "Waveファイル(SOUND\\JG06.mvs)のオープンに失敗しました。");
    EXPECT_EQ(platform.boxes()[6].text, "Waveファイル(SOUND\\SE01.mvs)のオープンに失敗しました。");
    EXPECT_EQ(platform.boxes()[7].text, "Waveファイル(SOUND\\SE02.mvs)のオープンに失敗しました。");
    EXPECT_EQ(platform.boxes()[8].text, "Waveファイル(SOUND\\SE04.mvs)のオープンに失敗しました。");
    EXPECT_EQ(platform.boxes().back().text, "Waveファイル(SOUND\\BG01.mvs)のオープンに失敗しました。");
    // The one buffer is effect 2's, and the music id stays 0 after its failed load.
    EXPECT_EQ(mixer().bufferCount(), 1);
    EXPECT_NE(s.effectBuffer(2), 0);
    EXPECT_EQ(s.musicBuffer(), 0);

    // Null buffers are silent and harmless.
    s.playJingle(0);
    s.stopJingle();
    s.playEffect(0);
    s.playButtonSound(0);
    s.setBgmVolume(3);
    // Four frames of two values each, all zero.
    EXPECT_EQ(platform.pullAudio(4), std::vector<int16_t>(8, 0));
}

TEST_F(SoundManagerTest, WithoutAnOutputTheGameRunsSilent) {
    platform.setAudioAvailable(false);
    SoundManager& s = load();
    // One box for the missing output, then one buffer-creation box for each of the 18 sounds.
    ASSERT_EQ(boxCount(), 1u + 6 + 9 + 2 + 1);
    EXPECT_EQ(platform.boxes()[0].text, "IDirectSound8インターフェイスの取得に失敗");
    EXPECT_EQ(platform.boxes()[1].text, "バッファの作成に失敗");
    EXPECT_EQ(s.mixer(), nullptr);
    // With no mixer, each of these calls runs without producing a box or a buffer.
    s.playBgm(0);
    s.playEffect(1);
    s.stopAllEffects();
    s.playButtonSound(1);
    s.releaseSounds();
}

TEST_F(SoundManagerTest, ReleaseSoundsFreesEveryBuffer) {
    SoundManager& s = load();
    s.playBgm(4);
    s.loopEffect(2);
    s.releaseSounds();
    // releaseSounds frees each buffer and forgets the music index, but the output stays open.
    EXPECT_EQ(mixer().bufferCount(), 0);
    EXPECT_EQ(s.musicBuffer(), 0);
    EXPECT_EQ(s.musicIndex(), -1);
    EXPECT_EQ(platform.pullAudio(4), std::vector<int16_t>(8, 0));
    // Destroying the manager is what closes the output.
    sound.reset();
    EXPECT_FALSE(platform.audioOpen());
}

TEST_F(SoundManagerTest, TheCallLogKeepsPlaysLoopsAndStopsOnceStarted) {
    SoundManager& s = load();
    s.playEffect(1);  // before the log starts: not kept
    // Only calls made after this are logged.
    s.startCallLog();
    s.playEffect(3);
    s.loopEffect(7);
    s.stopEffect(7);
    s.stopAllEffects();
    s.playBgm(2);
    s.stopBgm();
    s.playJingle(4);
    s.stopJingle();
    s.playButtonSound(SoundManager::kClickCancel);
    // The log keeps the index as passed, even one outside the table.
    s.playEffect(12);  // kept as called, though it plays nothing
    const std::vector<SoundCall> expected = {
        {SoundCall::PlayEffect, 3}, {SoundCall::LoopEffect, 7},  {SoundCall::StopEffect, 7}, {SoundCall::StopAllEffects, -1},
        {SoundCall::PlayBgm, 2},    {SoundCall::StopBgm, -1},    {SoundCall::PlayJingle, 4}, {SoundCall::StopJingle, -1},
        {SoundCall::PlayClick, 1},  {SoundCall::PlayEffect, 12},
    };
    EXPECT_EQ(s.takeCalls(), expected);
    // takeCalls hands over the log and leaves it empty.
    EXPECT_TRUE(s.takeCalls().empty());
    // Logged, because logging has started, but the next startCallLog clears it.
    s.stopEffect(2);
    s.startCallLog();  // starting again forgets what it held
    EXPECT_TRUE(s.takeCalls().empty());
}
