// What one frame of the battle strip shows and sounds: the background band for the time of day
// and the weather, the ship or the moving aircraft, the effect strips, bombs, lights and flashes
// of the clip's record in each kind's order, moved by the record's screen shake.
#include <type_traits>

#include "app/application.h"
#include "battle/battle_view.h"
#include "battle/battle_view_effects.h"
#include "battle/combat_values.h"
#include "state/game_state.h"

namespace {

struct Point {
    int64_t x = 0, y = 0;
};

// Sprites this far out are never on screen; dropping them keeps the arithmetic in range.
constexpr int64_t kFarOut = int64_t{1} << 30;

// Sound of a strip that plays on each frame where it begins; kSilent for none.
constexpr int kSilent = -1;

class FrameComposer {
public:
    FrameComposer(const BattleView& view, BattleViewFrame& out) : v_(view), out_(out) {
        const int origin = theApp && theApp->largeWindow == 1 ? 128 : 0;
        unshaken_ = {BattleView::kStripX + origin, BattleView::kStripY + origin};
        shaken_ = unshaken_;
        f_ = view.frameCount;
        frozen_ = f_;
    }

    template <class Record>
    void compose(const Record& r) {
        if (v_.mainDone) frozen_ = r.timing.mainFrames;
        if constexpr (requires { r.shakes; }) {
            const StripOffset d = shakeOffset(r.shakes, f_);
            shaken_ = {unshaken_.x + d.x, unshaken_.y + d.y};
        }
        background();
        composeKind(r);
        if constexpr (requires { r.flashes; })
            for (const ScreenFlash& flash : r.flashes) this->flash(flash);
    }

private:
    // Drawing order of each kind.
    void composeKind(const ShipGunFireRecord& r) {
        ship(r.unit);
        gunFire(r.gunFire);
    }
    void composeKind(const ShipAAirShootRecord& r) {
        for (int i = 0; i < 5; ++i)
            if (r.antiAircraftFire[i].layer == 0) antiAircraft(i, r.antiAircraftFire[i]);
        ship(r.unit);
        for (int i = 0; i < 5; ++i)
            if (r.antiAircraftFire[i].layer != 0) antiAircraft(i, r.antiAircraftFire[i]);
    }
    void composeKind(const ShipHitTorpedoRecord& r) {
        ship(r.unit);
        for (int i = 0; i < 3; ++i) strip(v_.waterSheets[i].get(), r.waterBursts[i], shaken_, BattleView::kWaterSound);
    }
    void composeKind(const ShipHitBombRecord& r) {
        for (int i = 0; i < 3; ++i)
            strip(v_.rearWaterSheets[i].get(), r.rearWaterBursts[i], shaken_, BattleView::kBombWaterSound);
        explosions(r, true);
        ship(r.unit);
        for (int i = 0; i < 3; ++i) light(v_.lightSheets[i].get(), r.reflectedLights[i]);
        explosions(r, false);
        for (int i = 0; i < 3; ++i)
            strip(v_.waterSheets[i].get(), r.frontWaterBursts[i], shaken_, BattleView::kBombWaterSound);
    }
    void composeKind(const AirDiveBombRecord& r) { diveBombing(r); }
    void composeKind(const AirDiveCrashRecord& r) { diveBombing(r); }
    void composeKind(const AirHBombingRecord& r) { levelBombing(r); }
    void composeKind(const AirHBombCrashRecord& r) { levelBombing(r); }
    void composeKind(const AirDogFightRecord& r) { dogFight(r); }
    void composeKind(const AirFightCrashRecord& r) { dogFight(r); }

    void explosions(const ShipHitBombRecord& r, bool layerZero) {
        for (int i = 0; i < 3; ++i)
            if ((r.explosions[i].layer == 0) == layerZero)
                strip(v_.explosionSheets[i].get(), r.explosions[i].strip, shaken_, BattleView::kExplosionSound);
    }

    // Pass k: the shoot bursts of layer k, and the crash explosion at every pass.
    template <class Record>
    void burstPass(const Record& r, bool (*inPass)(int layer, int pass), int pass) {
        for (int i = 0; i < 3; ++i)
            if (inPass(r.shootBursts[i].layer, pass))
                strip(v_.burstSheets[i].get(), r.shootBursts[i].strip, unshaken_, kSilent);
        if constexpr (requires { r.crashExplosion; }) crash(r.crashExplosion);
    }

    template <class Record>
    void diveBombing(const Record& r) {
        auto layerIs = [](int layer, int pass) { return layer == pass; };
        for (int k = 0; k < 3; ++k) {
            burstPass(r, layerIs, k);
            aircraft(v_.aircraftSheets[k].get(), r.escorts[k], BattleView::kAircraftFlag0 + k);
        }
        burstPass(r, layerIs, 3);
        aircraft(v_.unitSheet.get(), r.unit, BattleView::kUnitFlag);
        burstPass(r, layerIs, 4);
    }

    template <class Record>
    void levelBombing(const Record& r) {
        auto firstOrSecond = [](int layer, int pass) { return (layer == 0) == (pass == 0); };
        burstPass(r, firstOrSecond, 0);
        aircraft(v_.unitSheet.get(), r.unit, BattleViewCue::kEveryFrame, false);
        for (int i = 0; i < 5; ++i) bomb(i, r.bombs[i]);
        burstPass(r, firstOrSecond, 1);
    }

    template <class Record>
    void dogFight(const Record& r) {
        const auto unit = aircraft(v_.unitSheet.get(), r.unit, BattleViewCue::kEveryFrame, false);
        const EffectStrip& gun = r.machineGun.strip;
        const int64_t length = stripLength(gun);
        const int64_t elapsed = int64_t{frozen_} - gun.firstFrame;
        // Before the gun fires, or without its picture, neither it nor the crash shows.
        if (gun.image <= 0 || !v_.fireSheet || f_ < gun.firstFrame || length == 0 || !unit || elapsed < 0) return;
        if (elapsed > length * r.machineGun.repeats) {
            cue(BattleViewCue::Stop, BattleView::kMachineGunLoop, BattleViewCue::kEveryFrame);
            return;
        }
        if (add(v_.fireSheet.get(), unit->x + gun.x, unit->y + gun.y, stripCell(gun, elapsed), stripArea(unshaken_)))
            cue(BattleViewCue::Loop, BattleView::kMachineGunLoop, BattleView::kMachineGunFlag);
        if constexpr (requires { r.crashExplosion; }) crash(r.crashExplosion);
    }

    void background() {
        if (!v_.cutbackSheet) return;
        const int night = isCombatNight() ? 1 : 0, bad = weatherIndex >= 2 ? 1 : 0;
        add(v_.cutbackSheet.get(), shaken_.x, shaken_.y,
            {0, 256 * (2 * night + bad), BattleView::kStripWidth, BattleView::kStripHeight});
    }

    void ship(const UnitPicture& unit) {
        if (unit.image <= 0 || !v_.unitSheet) return;
        add(v_.unitSheet.get(), shaken_.x + unit.x, shaken_.y + unit.y, {0, 0, unit.width, unit.height});
    }

    // The gun fire runs on the real frame count, through the tail too.
    void gunFire(const EffectStrip& s) {
        const int64_t length = stripLength(s);
        const int64_t elapsed = int64_t{f_} - s.firstFrame;
        if (s.image <= 0 || !v_.fireSheet || length == 0 || elapsed < 0 || elapsed >= length) return;
        add(v_.fireSheet.get(), shaken_.x + s.x, shaken_.y + s.y, stripCell(s, elapsed));
        if (elapsed == 0) cue(BattleViewCue::Play, BattleView::kGunFireSound, BattleViewCue::kEveryFrame);
    }

    void antiAircraft(int i, const LayeredEffectStrip& s) {
        const EffectStrip& st = s.strip;
        const int64_t length = stripLength(st);
        const int64_t elapsed = int64_t{frozen_} - st.firstFrame;
        SpriteSheet* sheet = v_.antiAircraftSheets[i].get();
        if (st.image <= 0 || !sheet || length == 0 || f_ < st.firstFrame || f_ - st.firstFrame > length * s.repeats) return;
        // A strip that starts in the tail would stand at a time before its start.
        if (elapsed < 0) return;
        add(sheet, shaken_.x + st.x, shaken_.y + st.y, stripCell(st, elapsed));
        cue(BattleViewCue::Loop, BattleView::kAntiAircraftLoop, BattleView::kAntiAircraftFlag);
    }

    // Water bursts, explosions, shoot bursts and crash explosions: one run, frozen in the tail.
    void strip(SpriteSheet* sheet, const EffectStrip& s, Point origin, int sound) {
        const int64_t length = stripLength(s);
        const int64_t elapsed = int64_t{frozen_} - s.firstFrame;
        if (s.image <= 0 || !sheet || length == 0 || f_ < s.firstFrame || elapsed < 0 || elapsed >= length) return;
        add(sheet, origin.x + s.x, origin.y + s.y, stripCell(s, elapsed));
        if (elapsed == 0 && sound != kSilent) cue(BattleViewCue::Play, sound, BattleViewCue::kEveryFrame);
    }

    void crash(const EffectStrip& s) { strip(v_.explosionSheets[0].get(), s, unshaken_, BattleView::kWaterSound); }

    void light(SpriteSheet* sheet, const StillEffect& s) {
        if (s.image <= 0 || !sheet || f_ < s.firstFrame || frozen_ > s.lastFrame) return;
        add(sheet, shaken_.x + s.x, shaken_.y + s.y, {0, 0, s.width, s.height});
    }

    // Where the path stands (it moves no more in the tail); nothing for a path without steps.
    // The picture is cut at the strip's edges; `flag` is the sound of its first sight.
    std::optional<Point> aircraft(SpriteSheet* sheet, const AircraftPath& p, int flag, bool sounds = true) {
        if (p.framesPerStep < 1) return std::nullopt;
        const int64_t steps = frozen_ / p.framesPerStep;
        const Point at{shaken_.x + p.x + p.dx * steps, shaken_.y + p.y + p.dy * steps};
        if (p.image > 0 && sheet && add(sheet, at.x, at.y, {0, 0, p.width, p.height}, stripArea(shaken_)) && sounds)
            cue(BattleViewCue::Play, BattleView::kAircraftSound, flag);
        return at;
    }

    void bomb(int i, const BombPath& b) {
        SpriteSheet* sheet = v_.bombSheets[i].get();
        if (b.image <= 0 || !sheet || b.framesPerStep < 1 || f_ < b.firstFrame || f_ >= b.endFrame) return;
        const int64_t steps = (int64_t{frozen_} - b.firstFrame) / b.framesPerStep;
        add(sheet, unshaken_.x + b.x + b.dx * steps, unshaken_.y + b.y + b.dy * steps, {0, 0, b.width, b.height});
        if (steps == 0) cue(BattleViewCue::Play, BattleView::kBombSound, BattleView::kBombFlag0 + i);
    }

    void flash(const ScreenFlash& flash) {
        const auto alpha = flashAlpha(flash, f_);
        if (!alpha || !v_.flashSheet) return;
        for (int half = 0; half < 2; ++half)
            add(v_.flashSheet.get(), shaken_.x + 432 * half, shaken_.y, {0, 0, 432, 256}, std::nullopt, *alpha);
    }

    static StripRect stripArea(Point origin) {
        return {origin.x, origin.y, BattleView::kStripWidth, BattleView::kStripHeight};
    }

    // False when nothing of it is drawn.
    bool add(SpriteSheet* sheet, int64_t x, int64_t y, StripCell source, std::optional<StripRect> clip = std::nullopt,
             int alpha = BattleViewSprite::kOpaque) {
        if (clip) {
            const auto cut = clipPicture(x, y, source, *clip);
            if (!cut) return false;
            x = cut->x;
            y = cut->y;
            source = cut->source;
        }
        if (x <= -kFarOut || x >= kFarOut || y <= -kFarOut || y >= kFarOut) return false;
        out_.sprites.push_back({sheet, static_cast<int>(x), static_cast<int>(y), source.x, source.y, source.width,
                                source.height, alpha});
        return true;
    }

    void cue(BattleViewCue::Op op, int effect, int once) { out_.cues.push_back({op, effect, once}); }

    const BattleView& v_;
    BattleViewFrame& out_;
    Point unshaken_, shaken_;
    int32_t f_ = 0;
    int32_t frozen_ = 0;  // the frame the moving parts show: the last main frame once it is over
};

}  // namespace

BattleViewFrame BattleView::composeFrame() const {
    BattleViewFrame frame;
    if (!playing_) return frame;
    FrameComposer composer(*this, frame);
    std::visit([&](const auto& r) { composer.compose(r); }, playBuffers[static_cast<size_t>(kind)]);
    return frame;
}
