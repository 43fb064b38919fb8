/*
 * Drives a BattleView through its clips in a started game harness at noon in clear weather, with
 * the sound calls logged. Each test puts one hand-made record in as the only record of its kind;
 * start then calls startBattleView for that kind and number 0. The test advances with
 * tickBattleView and reads the sprites composeFrame returns, telling them apart by the sheet they
 * come from. A few tests draw with drawBattleView and read the platform's pixels. In a record's
 * main part time runs; its tail then holds time at the last main frame, and much of this file
 * checks which elements follow that held time and which follow the real frame.
 */
#include "battle/battle_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/sound_manager.h"
#include "app/sprite_sheet.h"
#include "state/game_state.h"
#include "support/game_harness.h"
#include "support/game_state_reset.h"
#include "support/image_files.h"

using testing_support::GameHarness;

namespace {

// Every strip position below is offset by this corner; the large window adds 128 to both.
constexpr int kUx = 16, kUy = 192;  // the strip's corner in the small window

// Eight 64 x 64 cells, four a row on picture 1.
EffectStrip strip(int16_t firstFrame, int32_t x = 300, int32_t y = 100, int16_t framesPerCell = 1) {
    return EffectStrip{1, 256, 8, 64, 64, x, y, firstFrame, framesPerCell};
}
LayeredEffectStrip layered(int16_t firstFrame, int16_t layer, int16_t repeats = 1) {
    return LayeredEffectStrip{strip(firstFrame), repeats, layer};
}
// A 128 x 64 aircraft that moves by dx, dy once every framesPerStep frames.
AircraftPath path(int32_t x, int32_t y, int16_t dx, int16_t dy = 0, int16_t framesPerStep = 1) {
    AircraftPath p{};
    p.image = 1;
    p.width = 128;
    p.height = 64;
    p.x = x;
    p.y = y;
    p.dx = dx;
    p.dy = dy;
    p.framesPerStep = framesPerStep;
    return p;
}
template <class Record>
Record timed(Record r, int16_t main, int16_t tail) {
    r.timing.mainFrames = main;
    r.timing.tailFrames = tail;
    return r;
}
template <class Record>
Record withShip(Record r = {}) {
    r.unit = UnitPicture{1, 512, 128, 176, 96};
    return r;
}

// One frame's sound calls, with the tick that made them.
struct TimedCall {
    int tick;
    SoundCall call;
    bool operator==(const TimedCall&) const = default;
};
// Lets googletest print a mismatched call readably in a failure message.
void PrintTo(const TimedCall& c, std::ostream* os) {
    *os << "tick " << c.tick << ": op " << int{c.call.op} << " effect " << c.call.index;
}
TimedCall play(int tick, int effect) { return {tick, {SoundCall::PlayEffect, effect}}; }
TimedCall loop(int tick, int effect) { return {tick, {SoundCall::LoopEffect, effect}}; }
TimedCall stop(int tick, int effect) { return {tick, {SoundCall::StopEffect, effect}}; }

class BattleViewTest : public ::testing::Test {
protected:
    // Noon in clear weather gives band 0 of the cutback background; the state is set before the
    // harness starts, and the call log is started before the view is made.
    void SetUp() override {
        testing_support::resetGameState();
        scenarioRecord.dawnHour = 6;
        scenarioRecord.duskHour = 18;
        gameTime.hour = 12;
        weatherIndex = 0;
        ASSERT_TRUE(game.start());
        sound().startCallLog();
        view = std::make_unique<BattleView>(&game.app());
    }
    void TearDown() override {
        view.reset();
        testing_support::resetGameState();
    }

    SoundManager& sound() { return *game.app().sound; }

    // Plays `r` as the only record of its kind.
    template <class Record>
    void start(const Record& r) {
        // BattleViewRecord is a variant whose index is the clip kind, so this record replaces the
        // whole list for its kind and is played as number 0.
        const BattleViewRecord clip{r};
        view->records[clip.index()] = {clip};
        view->startBattleView(static_cast<int>(clip.index()), 0);
    }

    // Ticks `n` frames and keeps each frame's sound calls with its tick.
    std::vector<TimedCall> tickAndListen(int n) {
        std::vector<TimedCall> heard;
        // Drops the calls made so far, such as any from startBattleView, so only the ticks' own
        // calls are kept.
        sound().takeCalls();
        for (int i = 0; i < n; ++i) {
            view->tickBattleView();
            for (const SoundCall& c : sound().takeCalls()) heard.push_back({view->frameCount, c});
        }
        return heard;
    }

    // composeFrame builds the frame afresh on each call, so the result follows the view's current
    // state and window size.
    std::vector<BattleViewSprite> spritesOf(const SpriteSheet* sheet) const {
        std::vector<BattleViewSprite> out;
        for (const BattleViewSprite& s : view->composeFrame().sprites)
            if (s.sheet == sheet) out.push_back(s);
        return out;
    }
    std::optional<BattleViewSprite> spriteOf(const SpriteSheet* sheet) const {
        const auto all = spritesOf(sheet);
        // Zero sprites and several sprites both give nothing, so a test that asks for one sprite
        // also checks that there is only one.
        if (all.size() != 1) return std::nullopt;
        return all[0];
    }

    GameHarness game;
    std::unique_ptr<BattleView> view;
};

}  // namespace

TEST_F(BattleViewTest, LoadsEveryClipFileAndStartsWithNothingPlayed) {
    // The sample files: the aircraft kinds hold one record more, the American aircraft's.
    for (int k = 0; k < kBattleViewKindCount; ++k) EXPECT_EQ(view->records[k].size(), k < 4 ? 2u : 3u) << k;
    // -1 means no clip has started. The flash picture is loaded with the view, before any clip.
    EXPECT_EQ(view->kind, -1);
    EXPECT_EQ(view->mainDone, 0);
    EXPECT_EQ(view->allDone, 0);
    ASSERT_NE(view->flashSheet, nullptr);
    EXPECT_NE(view->flashSheet->texture(), nullptr);
    EXPECT_TRUE(view->composeFrame().sprites.empty());
}

TEST_F(BattleViewTest, MainPartAndTailEndOnTheirTicks) {
    struct Case {
        int16_t main, tail;
        int mainDoneAt, allDoneAt;
    };
    // Each case gives main frames, tail frames and the ticks on which mainDone and allDone first
    // show. These follow main and main + tail, but neither comes before the first tick, so main 0
    // with tail 3 gives 1 and 3.
    const Case cases[] = {{3, 2, 3, 5}, {4, 0, 4, 4}, {0, 3, 1, 3}, {0, 0, 1, 1}};
    for (const Case& c : cases) {
        start(timed(withShip<ShipGunFireRecord>(), c.main, c.tail));
        // Starting resets the frame count to 0; the first tick makes it 1.
        EXPECT_EQ(view->frameCount, 0);
        int mainAt = 0, allAt = 0;
        for (int tick = 1; tick <= 8; ++tick) {
            view->tickBattleView();
            if (view->mainDone && !mainAt) mainAt = tick;
            if (view->allDone && !allAt) allAt = tick;
        }
        EXPECT_EQ(mainAt, c.mainDoneAt) << c.main << "+" << c.tail;
        EXPECT_EQ(allAt, c.allDoneAt) << c.main << "+" << c.tail;
    }
}

TEST_F(BattleViewTest, AClipThatDoesNotExistIsDoneAtOnceAndDrawsNothing) {
    start(timed(withShip<ShipGunFireRecord>(), 30, 0));
    view->tickBattleView();
    ASSERT_FALSE(view->composeFrame().sprites.empty());
    // Number 1 of kind 0 is past the single record start left there, kind 10 is past the last
    // kind, and number 2 of kind 3 is past its file's two records. Negative kinds and numbers miss
    // too.
    const std::pair<int, int> missing[] = {{0, 1}, {0, -1}, {10, 0}, {-1, 0}, {3, 2}};
    for (auto [kind, number] : missing) {
        view->startBattleView(kind, number);
        EXPECT_EQ(view->mainDone, 1) << kind << "/" << number;
        EXPECT_EQ(view->allDone, 1) << kind << "/" << number;
        view->tickBattleView();
        EXPECT_TRUE(view->composeFrame().sprites.empty()) << kind << "/" << number;
    }
    // A kind whose file holds nothing is the same.
    view->records[5].clear();
    // An empty list counts as missing in the same way.
    view->startBattleView(5, 0);
    EXPECT_EQ(view->allDone, 1);
}

TEST_F(BattleViewTest, StartLoadsThePicturesTheRecordNamesAndKeepsOtherSlots) {
    ShipHitTorpedoRecord torpedo = withShip<ShipHitTorpedoRecord>();
    torpedo.waterBursts[0] = strip(1);
    torpedo.waterBursts[2] = strip(1);
    start(timed(torpedo, 30, 0));
    // Slots 0 and 2 name image 1 and are loaded; slot 1 names image 0 and gets no sheet.
    ASSERT_NE(view->waterSheets[0], nullptr);
    EXPECT_NE(view->waterSheets[0]->texture(), nullptr);
    EXPECT_EQ(view->waterSheets[1], nullptr);  // image 0 has no picture
    ASSERT_NE(view->unitSheet, nullptr);
    EXPECT_NE(view->unitSheet->texture(), nullptr);
    ASSERT_NE(view->cutbackSheet, nullptr);
    EXPECT_NE(view->cutbackSheet->texture(), nullptr);

    // The next kind leaves the water bursts loaded but does not draw them.
    start(timed(withShip<ShipGunFireRecord>(), 30, 0));
    // Starting another kind keeps the sheets that kind does not use; they are loaded but not
    // drawn.
    EXPECT_NE(view->waterSheets[0], nullptr);
    view->tickBattleView();
    EXPECT_TRUE(spritesOf(view->waterSheets[0].get()).empty());
    // A unit picture of number 0 is looked for all the same, and is not there.
    ShipGunFireRecord nameless{};
    // With the unit's image number 0 the sheet is made, but its file is not found, so it has no
    // texture.
    start(timed(nameless, 30, 0));
    ASSERT_NE(view->unitSheet, nullptr);
    EXPECT_EQ(view->unitSheet->texture(), nullptr);
    // The water bursts again: a block without a picture now empties the slot it loaded before.
    ShipHitTorpedoRecord dry = withShip<ShipHitTorpedoRecord>();
    dry.waterBursts[2] = strip(1);
    // Slot 0 now names image 0 and is emptied. On the first start, slot 1 with image 0 was simply
    // never filled.
    start(timed(dry, 30, 0));
    EXPECT_EQ(view->waterSheets[0], nullptr);
    ASSERT_NE(view->waterSheets[2], nullptr);
    EXPECT_NE(view->waterSheets[2]->texture(), nullptr);
}

TEST_F(BattleViewTest, TheBandFollowsTheHourAndTheWeather) {
    struct Case {
        int hour, weather, band;
    };
    const Case cases[] = {{12, 0, 0}, {12, 1, 0}, {12, 2, 1}, {6, 4, 1},  {5, 0, 2},
                          {18, 0, 2}, {17, 0, 0}, {23, 3, 3}, {0, 2, 3}};
    // Hours 6 to 17 lie between dawn and dusk: there weather 0 and 1 give band 0, and weather 2
    // and 4 give band 1. Outside those hours clear weather gives band 2, and weather 2 or 3 gives
    // band 3. Each band is a 256-row slice of the cutback picture, so sourceY is 256 times the
    // band.
    for (const Case& c : cases) {
        gameTime.hour = static_cast<int16_t>(c.hour);
        weatherIndex = c.weather;
        start(timed(withShip<ShipGunFireRecord>(), 30, 0));
        view->tickBattleView();
        const auto band = spriteOf(view->cutbackSheet.get());
        ASSERT_TRUE(band) << c.hour << " " << c.weather;
        EXPECT_EQ(band->x, kUx);
        EXPECT_EQ(band->y, kUy);
        EXPECT_EQ(band->sourceY, 256 * c.band) << c.hour << " " << c.weather;
        EXPECT_EQ(band->width, 864);
        EXPECT_EQ(band->height, 256);
    }

    // On screen: the night band of the sample background, seen beside the ship.
    gameTime.hour = 22;
    weatherIndex = 0;
    start(timed(withShip<ShipGunFireRecord>(), 30, 0));
    view->tickBattleView();
    beginFrame();
    view->drawBattleView();
    endFrame();
    const auto& texture = *view->cutbackSheet->texture();
    // At strip point 800, 100 the screen shows band 2's texel at row 512 + 100. The next check
    // makes sure that texel differs from band 0's, so the band is really told apart.
    EXPECT_EQ(game.platform().pixel(kUx + 800, kUy + 100), texture.texel(800, 512 + 100) & 0xFFFFFFu);
    EXPECT_NE(texture.texel(800, 512 + 100), texture.texel(800, 100));
    // The ship covers strip point 400, 200, which is its own texel 400 - 176, 200 - 96.
    EXPECT_EQ(game.platform().pixel(kUx + 400, kUy + 200), view->unitSheet->texture()->texel(224, 104) & 0xFFFFFFu);

    // The large window moves the strip 128 each way.
    game.app().largeWindow = 1;
    // There is no tick in between, since composeFrame reads the window size when it is called.
    const auto large = spriteOf(view->cutbackSheet.get());
    game.app().largeWindow = 0;
    ASSERT_TRUE(large);
    EXPECT_EQ(large->x, 144);
    EXPECT_EQ(large->y, 320);
}

TEST_F(BattleViewTest, ShakesAndFlashesFollowTheRecordFrameByFrame) {
    ShipGunFireRecord r = withShip<ShipGunFireRecord>();
    r.shakes[0] = ScreenShake{1, 10, 25, 0};
    r.shakes[1] = ScreenShake{4, 26, 27, 0};  // no such mode: no shake
    r.shakes[2] = ScreenShake{3, 28, 31, 0};
    // Flash slot 1 is on from frame 5, with 20 frames up and 25 down, so it shows on frames 5 to
    // 49.
    r.flashes[1] = ScreenFlash{1, 5, 20, 25, 0};
    start(timed(r, 30, 30));
    // x offsets from frame 10, then y offsets from frame 28.
    const int wide[16] = {-8, -16, -8, 0, 8, 16, 8, 0, -8, -16, -8, 0, 8, 16, 8, 0};
    const int vertical[4] = {-2, 0, 2, 0};
    for (int f = 1; f <= 52; ++f) {
        view->tickBattleView();
        // dx steps from the mode-1 shake's first frame, 10, and dy from the mode-3 shake's, 28.
        // Frames 26 and 27 have mode 4, which gives no shake.
        const int dx = f >= 10 && f <= 25 ? wide[f - 10] : 0, dy = f >= 28 && f <= 31 ? vertical[f - 28] : 0;
        const auto band = spriteOf(view->cutbackSheet.get());
        ASSERT_TRUE(band) << f;
        EXPECT_EQ(band->x, kUx + dx) << f;
        EXPECT_EQ(band->y, kUy + dy) << f;
        const auto ship = spriteOf(view->unitSheet.get());
        ASSERT_TRUE(ship) << f;
        EXPECT_EQ(ship->x, kUx + dx + 176) << f;
        EXPECT_EQ(ship->y, kUy + dy + 96) << f;

        // Up by 5 from frame 5, down by 4 from 100 at frame 25, gone at frame 50; the tail
        // from frame 30 does not stop it.
        const auto flashes = spritesOf(view->flashSheet.get());
        if (f < 5 || f >= 50) {
            EXPECT_TRUE(flashes.empty()) << f;
            continue;
        }
        const int alpha = f < 25 ? 5 * (f - 5) : 100 - 4 * (f - 25);
        // The flash is drawn as two 432-wide halves side by side, together covering the 864-wide
        // strip, and both are shaken with the rest.
        ASSERT_EQ(flashes.size(), 2u) << f;
        for (int half = 0; half < 2; ++half) {
            EXPECT_EQ(flashes[half].alpha, alpha) << f;
            EXPECT_EQ(flashes[half].x, kUx + dx + 432 * half) << f;
            EXPECT_EQ(flashes[half].y, kUy + dy) << f;
            EXPECT_EQ(flashes[half].width, 432);
        }
        // On screen, above the ship in the right half: the flash over the day band, by its alpha.
        if (f != 5 && f != 15 && f != 25 && f != 45) continue;
        beginFrame();
        view->drawBattleView();
        endFrame();
        const uint32_t back = view->cutbackSheet->texture()->texel(432 + 200, 40);
        const uint32_t light = view->flashSheet->texture()->texel(200, 40);
        // The expected pixel blends the flash texel over the day band by the texel's own alpha
        // scaled by the flash alpha. For example, a texel alpha of 255 at flash alpha 60 gives
        // weight 153. Each colour channel may be off by 2 for rounding.
        const int weight = static_cast<int>(light >> 24) * alpha / 100;
        const uint32_t seen = game.platform().pixel(kUx + dx + 432 + 200, kUy + dy + 40);
        for (int shift : {0, 8, 16}) {
            const int b = static_cast<int>(back >> shift & 0xFF), l = static_cast<int>(light >> shift & 0xFF);
            ASSERT_GT(std::abs(l - b), 60) << "the sample flash must stand out from the background";
            EXPECT_NEAR(static_cast<int>(seen >> shift & 0xFF), b + (l - b) * weight / 255, 2) << f;
        }
    }
}

// The anti-aircraft, torpedo, bomb-hit and dog-fight clips shake every element with the
// background, their flashes too: two frames into a wide shake, 8 to the left.
TEST_F(BattleViewTest, ShipClipsAndTheDogFightShakeEveryElement) {
    ShipAAirShootRecord antiAircraft = withShip<ShipAAirShootRecord>();
    antiAircraft.antiAircraftFire[0] = layered(0, 0);
    antiAircraft.antiAircraftFire[1] = layered(0, 1);
    ShipHitTorpedoRecord torpedo = withShip<ShipHitTorpedoRecord>();
    torpedo.waterBursts[0] = strip(0);
    ShipHitBombRecord bombHit = withShip<ShipHitBombRecord>();
    bombHit.rearWaterBursts[0] = strip(0);
    bombHit.explosions[0] = layered(0, 0);
    bombHit.explosions[1] = layered(0, 1);
    bombHit.reflectedLights[0] = StillEffect{1, 32, 32, 200, 50, 0, 20};
    bombHit.frontWaterBursts[0] = strip(0);
    AirDogFightRecord fight{};
    fight.unit = path(300, 100, 0);
    fight.machineGun = RepeatingEffectStrip{strip(0, 40, 20), 3};
    const struct {
        BattleViewRecord record;
        size_t sprites;
    } cases[] = {{timed(antiAircraft, 30, 0), 6}, {timed(torpedo, 30, 0), 5}, {timed(bombHit, 30, 0), 9},
                 {timed(fight, 30, 0), 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record.index());
        auto framesFor = [&](const ScreenShake& shake) {
            BattleViewRecord r = c.record;
            // Only record types that have shakes or flashes get them; the requires checks pick
            // those fields at compile time.
            std::visit([&](auto& rec) {
                if constexpr (requires { rec.shakes; }) rec.shakes[0] = shake;
                if constexpr (requires { rec.flashes; }) rec.flashes[2] = ScreenFlash{1, 0, 4, 4, 0};
            }, r);
            std::visit([this](const auto& rec) { start(rec); }, r);
            view->tickBattleView();
            view->tickBattleView();
            return view->composeFrame().sprites;
        };
        const auto still = framesFor(ScreenShake{});
        // Mode 1 from frame 0, read after two ticks, is step 2, which moves everything 8 to the
        // left.
        const auto shaken = framesFor(ScreenShake{1, 0, 20, 0});
        // The counts are the background, the ship or fighter, each element set above, and the
        // flash's two halves: 9 for the bomb hit's seven sprites plus two.
        ASSERT_EQ(still.size(), c.sprites);
        ASSERT_EQ(shaken.size(), c.sprites);
        EXPECT_EQ(still[0].x, kUx);
        for (size_t i = 0; i < c.sprites; ++i) {
            EXPECT_EQ(shaken[i].x, still[i].x - 8) << i;
            EXPECT_EQ(shaken[i].y, still[i].y) << i;
        }
    }
}

// A fighter's crash clip shakes the fighter and its machine gun; the crash explosion stays put
// and lasts no longer than the machine gun's run.
TEST_F(BattleViewTest, AFightCrashShakesAllButItsExplosionWhichEndsWithTheMachineGun) {
    AirFightCrashRecord r{};
    r.unit = path(100, 50, 0);
    r.machineGun = RepeatingEffectStrip{strip(0, 40, 20), 5};
    r.crashExplosion = strip(0, 300, 100);
    r.shakes[0] = ScreenShake{1, 0, 20, 0};
    start(timed(r, 30, 0));
    const int wide[8] = {-8, -16, -8, 0, 8, 16, 8, 0};
    for (int f = 1; f <= 7; ++f) {  // the explosion's run of eight frames
        view->tickBattleView();
        // The shake starts at frame 0, so frame f is step f % 8.
        const int dx = wide[f % 8];
        const auto fighter = spriteOf(view->unitSheet.get());
        const auto gun = spriteOf(view->fireSheet.get());
        const auto crash = spriteOf(view->explosionSheets[0].get());
        ASSERT_TRUE(fighter && gun && crash) << f;
        EXPECT_EQ(fighter->x, kUx + dx + 100) << f;
        EXPECT_EQ(gun->x, kUx + dx + 100 + 40) << f;
        EXPECT_EQ(gun->y, kUy + 50 + 20) << f;
        // The explosion is placed in the strip without the shake.
        EXPECT_EQ(crash->x, kUx + 300) << f;
        EXPECT_EQ(crash->y, kUy + 100) << f;
    }
    // Once the machine gun's run is over, the explosion goes with it.
    r.machineGun.repeats = 0;
    start(timed(r, 30, 0));
    view->tickBattleView();
    EXPECT_TRUE(spritesOf(view->fireSheet.get()).empty());
    EXPECT_TRUE(spritesOf(view->explosionSheets[0].get()).empty());
}

// A bomb first shown in the tail stands where the last main frame puts it, steps before its
// start, and never sounds: its sound needs a frame at step 0.
TEST_F(BattleViewTest, ABombFirstShownInTheTailStandsBeforeItsStartAndIsSilent) {
    AirHBombingRecord r{};
    r.unit = path(0, 0, 0);
    r.bombs[0] = BombPath{1, 16, 16, 200, 50, 4, 8, 1, 5, 20};
    // Main 3, tail 10. After five ticks time holds at 3, while the bomb starts at 5.
    start(timed(r, 3, 10));
    const std::vector<TimedCall> heard = tickAndListen(5);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), play(5, BattleView::kBombSound)), 0);
    const auto bomb = spriteOf(view->bombSheets[0].get());
    ASSERT_TRUE(bomb);
    EXPECT_EQ(bomb->x, kUx + 200 - 2 * 4);  // the last main frame, 3, is two steps before 5
    EXPECT_EQ(bomb->y, kUy + 50 - 2 * 8);
}

TEST_F(BattleViewTest, TheTailFreezesMovingPartsButNotTheGunFire) {
    // Frames 1 to 6 are the main part.
    ShipHitTorpedoRecord torpedo = withShip<ShipHitTorpedoRecord>();
    torpedo.waterBursts[0] = strip(0, 300, 100, 2);
    torpedo.waterBursts[1] = strip(8);  // begins in the tail: never shown
    // After 10 ticks the real frame is 10, but the clip's time holds at 6.
    start(timed(torpedo, 6, 10));
    for (int i = 0; i < 10; ++i) view->tickBattleView();
    const auto water = spriteOf(view->waterSheets[0].get());
    ASSERT_TRUE(water);
    EXPECT_EQ(water->sourceX, 192);  // cell 3, at elapsed 6
    EXPECT_EQ(water->sourceY, 0);
    EXPECT_TRUE(spritesOf(view->waterSheets[1].get()).empty());

    ShipGunFireRecord gun = withShip<ShipGunFireRecord>();
    // Gun fire is the element here that is not frozen. Cell 5 of a four-a-row picture is at x 64,
    // y 64.
    gun.gunFire = strip(0, 560, 64, 2);
    start(timed(gun, 6, 10));
    for (int i = 0; i < 10; ++i) view->tickBattleView();
    const auto fire = spriteOf(view->fireSheet.get());
    ASSERT_TRUE(fire);
    EXPECT_EQ(fire->sourceX, 64);  // cell 5, at frame 10
    EXPECT_EQ(fire->sourceY, 64);
    EXPECT_EQ(fire->x, kUx + 560);

    AirDiveBombRecord dive{};
    dive.unit = path(100, 50, 10, 2);
    start(timed(dive, 6, 10));
    for (int i = 0; i < 10; ++i) view->tickBattleView();
    const auto unit = spriteOf(view->unitSheet.get());
    ASSERT_TRUE(unit);
    // Frozen after six steps of 10, 2, the unit stands at 100 + 60, 50 + 12.
    EXPECT_EQ(unit->x, kUx + 160);
    EXPECT_EQ(unit->y, kUy + 62);

    // A light is shown while the frozen time has not passed its last frame: one that lasts past
    // the main part stays through the tail, one that ends in it goes.
    ShipHitBombRecord hit = withShip<ShipHitBombRecord>();
    hit.reflectedLights[0] = StillEffect{1, 32, 32, 200, 50, 2, 8};
    hit.reflectedLights[1] = StillEffect{1, 32, 32, 240, 50, 2, 5};
    start(timed(hit, 6, 10));
    for (int f = 1; f <= 16; ++f) {
        view->tickBattleView();
        // Light 0 lasts to frame 8, past the frozen 6, so it stays. Light 1 ends at 5, and the
        // frozen time 6 passes it on frame 6.
        EXPECT_EQ(spritesOf(view->lightSheets[0].get()).size(), f >= 2 ? 1u : 0u) << f;
        EXPECT_EQ(spritesOf(view->lightSheets[1].get()).size(), f >= 2 && f <= 5 ? 1u : 0u) << f;
    }

    // Anti-aircraft fire shows while the real frame is within its run, frames 2 to 10, but its
    // cell stands at the last main frame's, elapsed 4.
    ShipAAirShootRecord antiAircraft = withShip<ShipAAirShootRecord>();
    antiAircraft.antiAircraftFire[0] = layered(2, 0);
    start(timed(antiAircraft, 6, 10));
    for (int f = 1; f <= 16; ++f) {
        view->tickBattleView();
        const auto shown = spritesOf(view->antiAircraftSheets[0].get());
        if (f < 2 || f > 10) {
            EXPECT_TRUE(shown.empty()) << f;
            continue;
        }
        ASSERT_EQ(shown.size(), 1u) << f;
        // The cell comes from the held time, at most 6, minus the first frame, 2.
        const int n = std::min(f, 6) - 2;
        EXPECT_EQ(shown[0].sourceX, 64 * (n % 4)) << f;
        EXPECT_EQ(shown[0].sourceY, 64 * (n / 4)) << f;
    }

    // A light whose first frame lies in the tail comes on at that real frame.
    hit.reflectedLights[0] = StillEffect{1, 32, 32, 280, 50, 8, 20};
    start(timed(hit, 6, 10));
    for (int f = 1; f <= 16; ++f) {
        view->tickBattleView();
        EXPECT_EQ(spritesOf(view->lightSheets[0].get()).size(), f >= 8 ? 1u : 0u) << f;
    }

    // The machine gun keeps the cell of the last main frame, elapsed 6, beside the fighter where
    // its sixth step left it.
    AirDogFightRecord fight{};
    fight.unit = path(100, 50, 3, 1);
    fight.machineGun = RepeatingEffectStrip{strip(0, 40, 20), 3};
    start(timed(fight, 6, 10));
    for (int i = 0; i < 10; ++i) view->tickBattleView();
    const auto gunFire = spriteOf(view->fireSheet.get());
    ASSERT_TRUE(gunFire);
    // Six steps of 3, 1 put the fighter at 118, 56. The gun sits 40, 20 from it on cell 6, at x
    // 128 of row 1.
    EXPECT_EQ(gunFire->sourceX, 128);
    EXPECT_EQ(gunFire->sourceY, 64);
    EXPECT_EQ(gunFire->x, kUx + 100 + 18 + 40);
    EXPECT_EQ(gunFire->y, kUy + 50 + 6 + 20);

    // A bomb falls from frame 2 and stands at its last main step in the tail until frame 12,
    // where it is gone.
    AirHBombingRecord bombing{};
    bombing.unit = path(100, 20, 0);
    // Here the bomb's picture is 16 x 32, it starts at 400, 10, steps 10, 5 once a frame, and its
    // first and last frames are 2 and 12. It shows up to frame 11.
    bombing.bombs[2] = BombPath{1, 16, 32, 400, 10, 10, 5, 1, 2, 12};
    start(timed(bombing, 6, 10));
    for (int f = 1; f <= 14; ++f) {
        view->tickBattleView();
        const auto bomb = spritesOf(view->bombSheets[2].get());
        if (f < 2 || f >= 12) {
            EXPECT_TRUE(bomb.empty()) << f;
            continue;
        }
        ASSERT_EQ(bomb.size(), 1u) << f;
        const int steps = std::min(f, 6) - 2;
        EXPECT_EQ(bomb[0].x, kUx + 400 + 10 * steps) << f;
        EXPECT_EQ(bomb[0].y, kUy + 10 + 5 * steps) << f;
    }
}

// Eight cells a run from frame 2: a water burst shows one run, frames 2 to 9; anti-aircraft fire
// of two runs stands through frame 18, the frame on which its second run is over, wrapping to
// its first cell there. Gun fire shows one run too, on the real frames even past a main part of
// six.
TEST_F(BattleViewTest, StripsShowForTheirRunAndAntiAircraftFireForItsRepeatsAndOneFrameMore) {
    ShipAAirShootRecord antiAircraft = withShip<ShipAAirShootRecord>();
    antiAircraft.antiAircraftFire[0] = layered(2, 0, 2);
    ShipHitTorpedoRecord torpedo = withShip<ShipHitTorpedoRecord>();
    torpedo.waterBursts[1] = strip(2);
    ShipGunFireRecord gun = withShip<ShipGunFireRecord>();
    gun.gunFire = strip(2);
    const struct {
        BattleViewRecord record;
        const std::unique_ptr<SpriteSheet>* sheet;
        int last;
    } cases[] = {{timed(antiAircraft, 30, 0), &view->antiAircraftSheets[0], 18},
                 {timed(torpedo, 30, 0), &view->waterSheets[1], 9},
                 {timed(gun, 6, 20), &view->fireSheet, 9}};
    // The anti-aircraft fire's two runs end at 17 and it shows one frame more. The gun fire's main
    // part of six does not freeze it.
    for (const auto& c : cases) {
        std::visit([this](const auto& r) { start(r); }, c.record);
        for (int f = 1; f <= 20; ++f) {
            view->tickBattleView();
            const auto shown = spritesOf(c.sheet->get());
            if (f < 2 || f > c.last) {
                EXPECT_TRUE(shown.empty()) << c.last << ": " << f;
                continue;
            }
            ASSERT_EQ(shown.size(), 1u) << c.last << ": " << f;
            // Cells count from the first frame, 2, and wrap after eight, so frame 18 is cell 0
            // again.
            const int n = (f - 2) % 8;
            EXPECT_EQ(shown[0].sourceX, 64 * (n % 4)) << c.last << ": " << f;
            EXPECT_EQ(shown[0].sourceY, 64 * (n / 4)) << c.last << ": " << f;
        }
    }
}

// Paths take a step every frames-per-step frames: three here, the aircraft's counted from the
// clip's start, the bomb's from its first frame, 2.
TEST_F(BattleViewTest, AircraftAndBombsStepOncePerTheirFramesPerStep) {
    AirDiveBombRecord dive{};
    dive.escorts[1] = path(100, 40, 12, 6, 3);
    dive.unit = path(300, 80, -4, 2, 3);
    start(timed(dive, 30, 0));
    // With three frames a step counted from frame 0, frame f has taken f / 3 steps.
    const int aircraftSteps[8] = {0, 0, 1, 1, 1, 2, 2, 2};
    for (int f = 1; f <= 8; ++f) {
        view->tickBattleView();
        const auto escort = spriteOf(view->aircraftSheets[1].get());
        const auto unit = spriteOf(view->unitSheet.get());
        ASSERT_TRUE(escort && unit) << f;
        EXPECT_EQ(escort->x, kUx + 100 + 12 * aircraftSteps[f - 1]) << f;
        EXPECT_EQ(escort->y, kUy + 40 + 6 * aircraftSteps[f - 1]) << f;
        EXPECT_EQ(unit->x, kUx + 300 - 4 * aircraftSteps[f - 1]) << f;
        EXPECT_EQ(unit->y, kUy + 80 + 2 * aircraftSteps[f - 1]) << f;
    }

    AirHBombingRecord bombing{};
    bombing.unit = path(100, 20, 0);
    bombing.bombs[1] = BombPath{1, 16, 32, 400, 10, 5, 7, 3, 2, 30};
    start(timed(bombing, 30, 0));
    const int bombSteps[7] = {0, 0, 0, 1, 1, 1, 2};  // frames 2 to 8
    // Frame 1 is before the bomb's first frame. From frame 2 on, its step count is (f - 2) / 3.
    view->tickBattleView();
    for (int f = 2; f <= 8; ++f) {
        view->tickBattleView();
        const auto bomb = spriteOf(view->bombSheets[1].get());
        ASSERT_TRUE(bomb) << f;
        EXPECT_EQ(bomb->x, kUx + 400 + 5 * bombSteps[f - 2]) << f;
        EXPECT_EQ(bomb->y, kUy + 10 + 7 * bombSteps[f - 2]) << f;
    }
}

TEST_F(BattleViewTest, AircraftAreCutAtTheStripButBombsAreNot) {
    AirDogFightRecord fight{};
    fight.unit = path(-100, 220, -10);
    start(timed(fight, 30, 0));
    view->tickBattleView();  // at x -110: 18 pixels in, 36 rows
    auto unit = spriteOf(view->unitSheet.get());
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->x, kUx);
    EXPECT_EQ(unit->y, kUy + 220);
    // 110 of its 128 columns lie left of the strip. Rows past the strip's 256 are cut too: 256 -
    // 220 = 36 remain.
    EXPECT_EQ(unit->sourceX, 110);
    EXPECT_EQ(unit->width, 18);
    EXPECT_EQ(unit->height, 36);
    view->tickBattleView();
    view->tickBattleView();  // at x -130: wholly out
    EXPECT_FALSE(spriteOf(view->unitSheet.get()));

    // Shaken 16 to the left, the fighter is cut at the shaken strip and its machine gun at the
    // strip's place: the gun's cell 1, at x -10, loses 26 columns.
    fight.unit = path(4, 100, 0);
    fight.machineGun = RepeatingEffectStrip{strip(0, -14, 20), 3};
    // Mode 1 at frame 1 gives an offset of -16.
    fight.shakes[0] = ScreenShake{1, 0, 20, 0};
    start(timed(fight, 30, 0));
    view->tickBattleView();
    unit = spriteOf(view->unitSheet.get());
    ASSERT_TRUE(unit);
    // The fighter at 16 - 16 + 4 = 4 is inside the shaken strip, which now starts at 0, so nothing
    // is cut.
    EXPECT_EQ(unit->x, 4);
    EXPECT_EQ(unit->sourceX, 0);
    EXPECT_EQ(unit->width, 128);
    const auto gun = spriteOf(view->fireSheet.get());
    ASSERT_TRUE(gun);
    EXPECT_EQ(gun->x, kUx);
    EXPECT_EQ(gun->y, kUy + 120);
    // The gun at 4 - 14 = -10 is cut at 16, losing 26 of the 64 columns of cell 1, which starts at
    // source column 64.
    EXPECT_EQ(gun->sourceX, 64 + 26);
    EXPECT_EQ(gun->width, 38);

    AirHBombingRecord bombing{};
    bombing.unit = path(100, 20, 0);
    bombing.bombs[0] = BombPath{1, 16, 32, 400, -10, 0, 4, 1, 1, 20};
    start(timed(bombing, 30, 0));
    view->tickBattleView();
    const auto bomb = spriteOf(view->bombSheets[0].get());
    ASSERT_TRUE(bomb);
    // The bomb reaches above the strip's top yet keeps all 32 rows.
    EXPECT_EQ(bomb->y, kUy - 10);
    EXPECT_EQ(bomb->sourceY, 0);
    EXPECT_EQ(bomb->height, 32);
}

// What each sprite of a frame is, by its sheet, in drawing order.
std::vector<std::string> drawnOrder(const BattleView& view) {
    // A sprite whose sheet is none of these reads "?". Where two names share a sheet, the later
    // one in the list wins.
    std::vector<std::pair<const SpriteSheet*, std::string>> names = {
        {view.cutbackSheet.get(), "back"}, {view.unitSheet.get(), "unit"}, {view.fireSheet.get(), "fire"},
        {view.flashSheet.get(), "flash"}};
    auto group = [&](const auto& sheets, const char* name) {
        for (size_t i = 0; i < std::size(sheets); ++i) names.push_back({sheets[i].get(), name + std::to_string(i)});
    };
    group(view.aircraftSheets, "escort");
    group(view.antiAircraftSheets, "aa");
    group(view.waterSheets, "water");
    group(view.rearWaterSheets, "rear");
    group(view.explosionSheets, "blast");
    group(view.lightSheets, "light");
    group(view.bombSheets, "bomb");
    group(view.burstSheets, "burst");
    std::vector<std::string> out;
    for (const BattleViewSprite& sprite : view.composeFrame().sprites) {
        std::string name = "?";
        for (const auto& [sheet, n] : names)
            if (sheet && sheet == sprite.sheet) name = n;
        out.push_back(name);
    }
    return out;
}

TEST_F(BattleViewTest, EachKindDrawsItsElementsInItsOrder) {
    const ScreenFlash flash{1, 0, 4, 4, 0};
    const StillEffect light{1, 32, 32, 200, 50, 0, 20};
    auto ship = [] { return UnitPicture{1, 512, 128, 176, 96}; };

    ShipAAirShootRecord aa{};
    aa.unit = ship();
    const int16_t aaLayers[5] = {2, 0, 1, 0, 3};
    for (int i = 0; i < 5; ++i) aa.antiAircraftFire[i] = layered(0, aaLayers[i]);
    aa.flashes[1] = flash;

    ShipHitBombRecord bombHit{};
    bombHit.unit = ship();
    const int16_t blastLayers[3] = {1, 0, 2};
    for (int i = 0; i < 3; ++i) {
        bombHit.explosions[i] = layered(0, blastLayers[i]);
        bombHit.reflectedLights[i] = light;
        bombHit.rearWaterBursts[i] = strip(0);
        bombHit.frontWaterBursts[i] = strip(0);
    }
    bombHit.flashes[0] = flash;

    AirDiveCrashRecord dive{};
    for (int k = 0; k < 3; ++k) dive.escorts[k] = path(100 + 50 * k, 40, 0);
    dive.unit = path(300, 100, 0);
    const int16_t burstLayers[3] = {4, 1, 3};
    for (int i = 0; i < 3; ++i) dive.shootBursts[i] = layered(0, burstLayers[i]);
    dive.crashExplosion = strip(0);

    AirHBombCrashRecord level{};
    level.unit = path(300, 20, 0);
    for (int i = 0; i < 2; ++i) level.bombs[i] = BombPath{1, 16, 32, 400, 10, 0, 4, 1, 0, 20};
    const int16_t levelLayers[3] = {2, 0, 0};
    for (int i = 0; i < 3; ++i) level.shootBursts[i] = layered(0, levelLayers[i]);
    level.crashExplosion = strip(0);

    AirFightCrashRecord fight{};
    fight.unit = path(300, 100, 0);
    fight.machineGun = RepeatingEffectStrip{strip(0, 10, 10), 3};
    fight.crashExplosion = strip(0);
    fight.flashes[2] = flash;

    using Names = std::vector<std::string>;
    const struct {
        BattleViewRecord record;
        Names order;
    } cases[] = {
        {timed(aa, 30, 0), Names{"back", "aa1", "aa3", "unit", "aa0", "aa2", "aa4", "flash", "flash"}},
        {timed(bombHit, 30, 0), Names{"back", "rear0", "rear1", "rear2", "blast1", "unit", "light0", "light1", "light2",
                                      "blast0", "blast2", "water0", "water1", "water2", "flash", "flash"}},
        {timed(dive, 30, 0), Names{"back", "blast0", "escort0", "burst1", "blast0", "escort1", "blast0", "escort2",
                                   "burst2", "blast0", "unit", "burst0", "blast0"}},
        {timed(level, 30, 0), Names{"back", "burst1", "burst2", "blast0", "unit", "bomb0", "bomb1", "burst0", "blast0"}},
        {timed(fight, 30, 0), Names{"back", "unit", "fire", "blast0", "flash", "flash"}},
    };
    // The expected lists show how layers work: anti-aircraft fire of layer 0 goes behind the ship
    // and the rest in front, in index order. In the dive crash a burst of layer n follows the nth
    // aircraft, and the crash explosion is drawn after the background and again after each
    // aircraft and its bursts.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record.index());
        view->records[c.record.index()] = {c.record};
        view->startBattleView(static_cast<int>(c.record.index()), 0);
        view->tickBattleView();
        view->tickBattleView();
        EXPECT_EQ(drawnOrder(*view), c.order);
    }
}

TEST_F(BattleViewTest, ElementsWhoseRecordsBreakTheRulesAreLeftOut) {
    ShipGunFireRecord gun = withShip<ShipGunFireRecord>();
    gun.gunFire = strip(0);
    gun.gunFire.framesPerCell = 0;
    ShipHitTorpedoRecord torpedo = withShip<ShipHitTorpedoRecord>();
    torpedo.waterBursts[0] = strip(0);
    torpedo.waterBursts[0].cellWidth = 0;
    torpedo.waterBursts[1] = strip(0);
    torpedo.waterBursts[1].imageWidth = 32;
    torpedo.waterBursts[2] = strip(0);
    torpedo.waterBursts[2].cellCount = 0;
    AirDogFightRecord fight{};
    fight.unit = path(100, 20, 5, 0, 0);
    fight.machineGun = RepeatingEffectStrip{strip(0), 3};
    AirHBombingRecord bombing{};
    bombing.bombs[0] = BombPath{1, 16, 32, 400, 10, 0, 4, 0, 0, 20};

    // Each record breaks one rule: gun fire with no frames per cell; three water bursts with no
    // width, too narrow a picture or no cells; a fighter path with no frames per step; and a bomb
    // with none. The bombing's unit keeps image 0.
    const BattleViewRecord records[] = {timed(gun, 30, 0), timed(torpedo, 30, 0), timed(fight, 30, 0), timed(bombing, 30, 0)};
    const size_t expected[] = {2, 2, 1, 1};  // the background, and the ship where there is one
    for (size_t i = 0; i < std::size(records); ++i) {
        std::visit([this](const auto& r) { start(r); }, records[i]);
        for (int t = 0; t < 3; ++t) {
            // No sound either, since the elements left out make none.
            EXPECT_TRUE(tickAndListen(1).empty()) << i;
            EXPECT_EQ(view->composeFrame().sprites.size(), expected[i]) << i;
        }
    }
}

// A unit of picture number 0 still has its file looked up, but is neither drawn nor heard, even
// where the data set holds a picture of that number.
TEST_F(BattleViewTest, AUnitOfPictureNumberZeroIsNotDrawnWhereItsFileExists) {
    // Files of number 0 exist for the ship and the bomber, so the sheet has a texture, yet nothing
    // is drawn or heard.
    for (const char* name : {"warShipFireBase_000", "airCraftBomber_000"})
        game.folder().writeFile(std::string("GRP/BtlImage/") + name + ".mvg",
                                testing_support::asString(testing_support::pngFile({0xFF808080u}, 1, 1)));
    ShipGunFireRecord gun = withShip<ShipGunFireRecord>();
    gun.unit.image = 0;
    AirDiveBombRecord dive{};
    dive.unit = path(100, 50, 0);
    dive.unit.image = 0;
    for (const BattleViewRecord& record : {BattleViewRecord{timed(gun, 30, 0)}, BattleViewRecord{timed(dive, 30, 0)}}) {
        SCOPED_TRACE(record.index());
        std::visit([this](const auto& r) { start(r); }, record);
        ASSERT_NE(view->unitSheet->texture(), nullptr);
        EXPECT_TRUE(tickAndListen(3).empty());
        EXPECT_EQ(drawnOrder(*view), std::vector<std::string>{"back"});
    }
}

TEST_F(BattleViewTest, EffectSoundsStartAtTheirFramesAndLoopsOnce) {
    ShipGunFireRecord gun = withShip<ShipGunFireRecord>();
    // Gun fire sounds effect 1 once, on its first frame.
    gun.gunFire = strip(3);

    ShipAAirShootRecord antiAircraft = withShip<ShipAAirShootRecord>();
    antiAircraft.antiAircraftFire[0] = layered(4, 1);
    // The loop starts once, at the earlier first frame, 2, though two layers qualify. From the
    // main part's end, 6, every tick stops effects 2 and 7.
    antiAircraft.antiAircraftFire[3] = layered(2, 0);

    ShipHitTorpedoRecord torpedo = withShip<ShipHitTorpedoRecord>();
    torpedo.waterBursts[0] = strip(5);
    // Each burst sounds effect 5 on its own first frame, 2 and 5.
    torpedo.waterBursts[1] = strip(2);

    // Begins as the main part ends: heard on every frame of the tail. One that begins in the
    // tail is never heard.
    ShipHitTorpedoRecord lastFrame = withShip<ShipHitTorpedoRecord>();
    lastFrame.waterBursts[0] = strip(6);
    // Time holds at 6 in the tail, so a burst starting at 6 meets its first frame again and sounds
    // on every tail tick, after that tick's stops. One starting at 8 is never reached.
    lastFrame.waterBursts[1] = strip(8);

    ShipHitBombRecord bomb = withShip<ShipHitBombRecord>();
    bomb.frontWaterBursts[0] = strip(4);
    bomb.explosions[2] = layered(3, 1);
    // The water bursts sound effect 3 and the explosion effect 4, each on its first frame.
    bomb.rearWaterBursts[1] = strip(2);

    // Escort 0 flies in on frame 4, escort 2 on frame 9, the main unit on frame 14; the shoot
    // burst is silent.
    AirDiveBombRecord dive{};
    dive.escorts[0] = path(-200, 20, 20);
    dive.escorts[2] = path(-300, 20, 20);
    // From x 1000 at -10 a step, the 128-wide unit first overlaps the 864-wide strip at frame 14,
    // x 860. Escort 0 likewise first overlaps at frame 4, x -120.
    dive.unit = path(1000, 80, -10);
    dive.shootBursts[0] = layered(2, 0);

    AirHBombingRecord level{};
    level.unit = path(100, 20, 0);
    // Bombs sound effect 6 on their first frames, 3 and 6, whatever their frames per step.
    level.bombs[0] = BombPath{1, 16, 32, 400, 10, 0, 4, 2, 3, 10};
    level.bombs[3] = BombPath{1, 16, 32, 500, 10, 0, 4, 1, 6, 10};

    // Two cells twice over: the loop runs from frame 3 and is stopped from frame 8.
    AirDogFightRecord fight{};
    fight.unit = path(100, 20, 0);
    fight.machineGun = RepeatingEffectStrip{strip(3), 2};
    // The run is frames 3 to 6. Effect 7 is stopped from frame 8, and from the main part's end at
    // 10 effect 2 is stopped too, with 7 stopped twice a tick.
    fight.machineGun.strip.cellCount = 2;

    // The main unit is in view from the first frame; the crash explosion is drawn, and heard,
    // at each of the five passes.
    AirDiveCrashRecord diveCrash{};
    diveCrash.unit = path(100, 80, 0);
    // The unit is in view at frame 1, and the explosion sounds effect 5 once per pass, five times
    // on frame 5.
    diveCrash.crashExplosion = strip(5);

    AirFightCrashRecord fightCrash{};
    fightCrash.unit = path(100, 20, 0);
    fightCrash.machineGun = RepeatingEffectStrip{strip(3), 5};
    // Five repeats keep the machine-gun loop going past frame 8, so no stop is heard.
    fightCrash.crashExplosion = strip(4);

    struct Case {
        const char* what;
        BattleViewRecord record;
        int ticks;
        std::vector<TimedCall> heard;
    };
    const Case cases[] = {
        {"gun fire", timed(gun, 30, 0), 12, {play(3, 1)}},
        {"anti-aircraft loop, stopped after the main part",
         timed(antiAircraft, 6, 2),
         8,
         {loop(2, 2), stop(6, 2), stop(6, 7), stop(7, 2), stop(7, 7), stop(8, 2), stop(8, 7)}},
        {"torpedo water bursts", timed(torpedo, 30, 0), 8, {play(2, 5), play(5, 5)}},
        {"a burst from the last main frame",
         timed(lastFrame, 6, 2),
         8,
         {stop(6, 2), stop(6, 7), play(6, 5), stop(7, 2), stop(7, 7), play(7, 5), stop(8, 2), stop(8, 7), play(8, 5)}},
        {"bomb hits", timed(bomb, 30, 0), 8, {play(2, 3), play(3, 4), play(4, 3)}},
        {"aircraft coming into view", timed(dive, 30, 0), 20, {play(4, 8), play(9, 8), play(14, 8)}},
        {"bombs", timed(level, 30, 0), 12, {play(3, 6), play(6, 6)}},
        {"machine gun", timed(fight, 10, 1), 11,
         {loop(3, 7), stop(8, 7), stop(9, 7), stop(10, 2), stop(10, 7), stop(10, 7), stop(11, 2), stop(11, 7), stop(11, 7)}},
        {"dive-bomber crash",
         timed(diveCrash, 30, 0),
         8,
         {play(1, 8), play(5, 5), play(5, 5), play(5, 5), play(5, 5), play(5, 5)}},
        {"fighter crash", timed(fightCrash, 30, 0), 8, {loop(3, 7), play(4, 5)}},
    };
    for (const Case& c : cases) {
        std::visit([this](const auto& r) { start(r); }, c.record);
        EXPECT_EQ(tickAndListen(c.ticks), c.heard) << c.what;
    }
}

TEST_F(BattleViewTest, AStartAgainPlaysFromFrameZeroWithItsSoundsArmed) {
    ShipAAirShootRecord r = withShip<ShipAAirShootRecord>();
    r.antiAircraftFire[0] = layered(2, 0, 3);
    start(timed(r, 30, 0));
    EXPECT_EQ(tickAndListen(5), (std::vector<TimedCall>{loop(2, 2)}));
    // Kind 1 is the anti-aircraft record start put there. Starting it again resets the frame count
    // and the loop flag, so the loop is heard again.
    view->startBattleView(1, 0);
    EXPECT_EQ(view->frameCount, 0);
    EXPECT_EQ(view->antiAircraftLoopStarted, 0);
    EXPECT_EQ(tickAndListen(5), (std::vector<TimedCall>{loop(2, 2)}));
    EXPECT_EQ(view->antiAircraftLoopStarted, 1);
}

// Which file each sheet holds, for every kind: each picture a clip can name is written as a texel
// of its own colour, and the image numbers differ by block and index.
TEST_F(BattleViewTest, EachKindLoadsItsBackgroundUnitAndEffectPicturesByName) {
    using Sheet = std::unique_ptr<SpriteSheet>;
    struct Case {
        BattleViewRecord record;
        std::vector<std::pair<const Sheet*, std::string>> held;  // names below "GRP\BtlImage\"
    };
    // The cases run in order on one view, so a slot a kind does not load keeps an earlier case's
    // file; the dive crash checks this for explosion slot 1.
    BattleView& v = *view;
    ShipGunFireRecord gun{};
    gun.unit.image = 7;
    gun.gunFire.image = 11;
    ShipAAirShootRecord antiAircraft{};
    antiAircraft.unit.image = 6;
    for (int16_t i = 0; i < 5; ++i) antiAircraft.antiAircraftFire[i].strip.image = static_cast<int16_t>(21 + i);
    ShipHitTorpedoRecord torpedo{};
    torpedo.unit.image = 7;
    for (int16_t i = 0; i < 3; ++i) torpedo.waterBursts[i].image = static_cast<int16_t>(31 + i);
    ShipHitBombRecord bomb{};
    bomb.unit.image = 7;
    for (int16_t i = 0; i < 3; ++i) {
        bomb.explosions[i].strip.image = static_cast<int16_t>(41 + i);
        bomb.reflectedLights[i].image = static_cast<int16_t>(44 + i);
        bomb.rearWaterBursts[i].image = static_cast<int16_t>(47 + i);
        bomb.frontWaterBursts[i].image = static_cast<int16_t>(51 + i);
    }
    AirDiveBombRecord dive{};
    AirDiveCrashRecord diveCrash{};
    for (int16_t i = 0; i < 3; ++i) {
        dive.escorts[i].image = diveCrash.escorts[i].image = static_cast<int16_t>(61 + i);
        dive.shootBursts[i].strip.image = diveCrash.shootBursts[i].strip.image = static_cast<int16_t>(64 + i);
    }
    dive.unit.image = diveCrash.unit.image = 8;
    diveCrash.crashExplosion.image = 91;
    AirHBombingRecord level{};
    AirHBombCrashRecord levelCrash{};
    for (int16_t i = 0; i < 5; ++i) level.bombs[i].image = levelCrash.bombs[i].image = static_cast<int16_t>(71 + i);
    for (int16_t i = 0; i < 3; ++i)
        level.shootBursts[i].strip.image = levelCrash.shootBursts[i].strip.image = static_cast<int16_t>(76 + i);
    level.unit.image = levelCrash.unit.image = 9;
    levelCrash.crashExplosion.image = 92;
    AirDogFightRecord dogfight{};
    AirFightCrashRecord fightCrash{};
    dogfight.unit.image = fightCrash.unit.image = 5;
    dogfight.machineGun.strip.image = 81;
    fightCrash.machineGun.strip.image = 82;
    fightCrash.crashExplosion.image = 93;

    const Sheet* const aa = v.antiAircraftSheets;
    const Sheet* const water = v.waterSheets;
    const Sheet* const rear = v.rearWaterSheets;
    const Sheet* const blast = v.explosionSheets;
    const Sheet* const light = v.lightSheets;
    const Sheet* const escort = v.aircraftSheets;
    const Sheet* const burst = v.burstSheets;
    const Sheet* const drop = v.bombSheets;
    const Sheet* const bg = &v.cutbackSheet;
    const Sheet* const unit = &v.unitSheet;
    const Sheet* const fire = &v.fireSheet;
    // The cutback background is named by kind with two digits: 00 for gun fire, 02 for the other
    // ship clips, 03 for dive bombing, 04 for level bombing and 05 for the fights. Each other
    // picture is named by its block, with its image number in three digits.
    const std::vector<Case> cases = {
        {gun, {{bg, "cutback00"}, {unit, "warShipFireBase_007"}, {fire, "warShipFire_011"}}},
        {antiAircraft,
         {{bg, "cutback02"}, {unit, "warShipBase_006"}, {&aa[0], "warShipAAirShoot_021"},
          {&aa[1], "warShipAAirShoot_022"}, {&aa[2], "warShipAAirShoot_023"}, {&aa[3], "warShipAAirShoot_024"},
          {&aa[4], "warShipAAirShoot_025"}}},
        {torpedo,
         {{bg, "cutback02"}, {unit, "warShipBase_007"}, {&water[0], "waterBurst_031"}, {&water[1], "waterBurst_032"},
          {&water[2], "waterBurst_033"}}},
        {bomb,
         {{bg, "cutback02"}, {unit, "warShipBase_007"}, {&blast[0], "explosion_041"}, {&blast[1], "explosion_042"},
          {&blast[2], "explosion_043"}, {&light[0], "reflectedLight_044"}, {&light[1], "reflectedLight_045"},
          {&light[2], "reflectedLight_046"}, {&rear[0], "waterBurst_047"}, {&rear[1], "waterBurst_048"},
          {&rear[2], "waterBurst_049"}, {&water[0], "waterBurst_051"}, {&water[1], "waterBurst_052"},
          {&water[2], "waterBurst_053"}}},
        {dive,
         {{bg, "cutback03"}, {unit, "airCraftBomber_008"}, {&escort[0], "airCraftBomber_061"},
          {&escort[1], "airCraftBomber_062"}, {&escort[2], "airCraftBomber_063"}, {&burst[0], "shootBurst_064"},
          {&burst[1], "shootBurst_065"}, {&burst[2], "shootBurst_066"}}},
        {level,
         {{bg, "cutback04"}, {unit, "airCraftBomber_009"}, {&drop[0], "dropBomb_071"}, {&drop[1], "dropBomb_072"},
          {&drop[2], "dropBomb_073"}, {&drop[3], "dropBomb_074"}, {&drop[4], "dropBomb_075"},
          {&burst[0], "shootBurst_076"}, {&burst[1], "shootBurst_077"}, {&burst[2], "shootBurst_078"}}},
        {dogfight, {{bg, "cutback05"}, {unit, "airCraftFighter_005"}, {fire, "machineGun_081"}}},
        {diveCrash,
         {{bg, "cutback03"}, {unit, "airCraftBomber_008"}, {&escort[0], "airCraftBomber_061"},
          {&escort[2], "airCraftBomber_063"}, {&burst[1], "shootBurst_065"}, {&blast[0], "explosion_091"},
          {&blast[1], "explosion_042"}}},  // the other explosion slots keep what the bomb hit loaded
        {levelCrash,
         {{bg, "cutback04"}, {unit, "airCraftBomber_009"}, {&drop[4], "dropBomb_075"}, {&burst[2], "shootBurst_078"},
          {&blast[0], "explosion_092"}}},
        {fightCrash,
         {{bg, "cutback05"}, {unit, "airCraftFighter_005"}, {fire, "machineGun_082"}, {&blast[0], "explosion_093"}}},
    };
    std::map<std::string, uint32_t> colours;
    for (const Case& c : cases)
        for (const auto& held : c.held) colours.emplace(held.second, 0x100000u + 0x10101u * colours.size());
    for (const auto& [name, colour] : colours)
        game.folder().writeFile("GRP/BtlImage/" + name + ".mvg",
                                testing_support::asString(testing_support::pngFile({0xFF000000u | colour}, 1, 1)));
    auto heldBy = [&](const Sheet& sheet) -> std::string {
        if (!sheet || !sheet->texture()) return "(nothing)";
        for (const auto& [name, colour] : colours)
            if ((sheet->texture()->texel(0, 0) & 0xFFFFFFu) == colour) return name;
        return "(another file)";
    };
    for (const Case& c : cases) {
        // Only the start is checked; no tick is needed for the files to be loaded.
        const auto kind = static_cast<int>(c.record.index());
        view->records[static_cast<size_t>(kind)] = {c.record};
        view->startBattleView(kind, 0);
        for (const auto& [sheet, name] : c.held) EXPECT_EQ(heldBy(*sheet), name) << "kind " << kind;
    }
}
