// The ten battle-clip files. Every ship and Japanese aircraft type names record
// kBattleClipRecord of each kind, the American aircraft types record kUsBattleClipRecord of the
// aircraft kinds; record 0 is a short plain clip (the unit alone) that only the settings
// screen's test plays, and the named records show every element their kind has. Pictures are
// number 1, but for the American aircraft's number 2. Positions fit the 864 by 256 strip.
#include <vector>

#include "battle/battle_clips.h"
#include "sampledata/master_ids.h"
#include "sampledata/registry.h"

namespace {

constexpr int16_t kImage = 1;
constexpr int16_t kUsAircraftImage = 2;

UnitPicture ship() { return UnitPicture{kImage, 512, 128, 176, 96}; }

AircraftPath aircraft(int32_t x, int32_t y, int16_t dx, int16_t dy, int16_t image) {
    AircraftPath p{};
    p.image = image;
    p.width = 128;
    p.height = 64;
    p.x = x;
    p.y = y;
    p.dx = dx;
    p.dy = dy;
    p.framesPerStep = 1;
    return p;
}

// Eight 64 by 64 cells, four a row on a 256-pixel image, three frames each.
EffectStrip strip(int32_t x, int32_t y, int16_t firstFrame) {
    return EffectStrip{kImage, 256, 8, 64, 64, x, y, firstFrame, 3};
}

LayeredEffectStrip layered(int32_t x, int32_t y, int16_t firstFrame, int16_t layer) {
    return LayeredEffectStrip{strip(x, y, firstFrame), 2, layer};
}

BombPath bomb(int32_t x, int16_t firstFrame) {
    return BombPath{kImage, 16, 32, x, 40, 2, 6, 1, firstFrame, static_cast<int16_t>(firstFrame + 30)};
}

void shakeAndFlash(ScreenShake (&shakes)[3], ScreenFlash (&flashes)[3], int16_t at) {
    shakes[0] = ScreenShake{1, at, static_cast<int16_t>(at + 15), 0};
    flashes[0] = ScreenFlash{1, at, 4, 8, 0};
}

template <class Record>
Record timed(Record r, int16_t main, int16_t tail) {
    r.timing.mainFrames = main;
    r.timing.tailFrames = tail;
    return r;
}

// Record 0: the unit for a second; the named records: everything.
template <class Record>
void writeClips(sample::DataWriter& out, BattleViewKind kind, Record plain, Record full) {
    std::vector<Record> records(static_cast<size_t>(sample::kBattleClipRecord) + 1, timed(plain, 30, 0));
    records[static_cast<size_t>(sample::kBattleClipRecord)] = timed(full, 90, 20);
    out.writeRecords(battleViewFileName(kind), records);
}

template <class Record>
Record shipOnly() {
    Record r{};
    r.unit = ship();
    return r;
}

template <class Record>
Record aircraftOnly(int16_t image) {
    Record r{};
    r.unit = aircraft(-128, 96, 10, 0, image);
    return r;
}

// Three escorts flying in behind the main unit, and shoot bursts between them (passes 1 to 3).
template <class Record>
void escortsAndBursts(Record& r) {
    for (int16_t i = 0; i < 3; ++i) {
        r.escorts[i] = aircraft(-200 - 100 * i, 20 + 60 * i, 10, 1, r.unit.image);
        r.shootBursts[i] = layered(300 + 150 * i, 100, static_cast<int16_t>(20 + 10 * i), static_cast<int16_t>(i + 1));
    }
}

// Five bombs falling one after the other, and shoot bursts under and over the bomber.
template <class Record>
void bombsAndBursts(Record& r) {
    for (int16_t i = 0; i < 5; ++i) r.bombs[i] = bomb(200 + 60 * i, static_cast<int16_t>(20 + 6 * i));
    for (int16_t i = 0; i < 3; ++i) r.shootBursts[i] = layered(250 + 200 * i, 40, static_cast<int16_t>(10 * i), i % 2);
}

// An aircraft kind's clips: `make` builds the full record for an aircraft picture number.
template <class Record, class Make>
void writeAircraftClips(sample::DataWriter& out, BattleViewKind kind, Make make) {
    std::vector<Record> records(static_cast<size_t>(sample::kUsBattleClipRecord) + 1, timed(aircraftOnly<Record>(kImage), 30, 0));
    records[static_cast<size_t>(sample::kBattleClipRecord)] = timed(make(kImage), 90, 20);
    records[static_cast<size_t>(sample::kUsBattleClipRecord)] = timed(make(kUsAircraftImage), 90, 20);
    out.writeRecords(battleViewFileName(kind), records);
}

}  // namespace

SAMPLE_DATA(battle_clip_data) {
    {
        auto r = shipOnly<ShipGunFireRecord>();
        r.gunFire = strip(560, 64, 10);
        shakeAndFlash(r.shakes, r.flashes, 10);
        writeClips(out, BattleViewKind::ShipGunFire, shipOnly<ShipGunFireRecord>(), r);
    }
    {
        auto r = shipOnly<ShipAAirShootRecord>();
        for (int16_t i = 0; i < 5; ++i) r.antiAircraftFire[i] = layered(200 + 90 * i, 40, static_cast<int16_t>(5 * i), i % 2);
        writeClips(out, BattleViewKind::ShipAAirShoot, shipOnly<ShipAAirShootRecord>(), r);
    }
    {
        auto r = shipOnly<ShipHitTorpedoRecord>();
        for (int16_t i = 0; i < 3; ++i) r.waterBursts[i] = strip(280 + 120 * i, 120, static_cast<int16_t>(10 + 12 * i));
        shakeAndFlash(r.shakes, r.flashes, 10);
        writeClips(out, BattleViewKind::ShipHitTorpedo, shipOnly<ShipHitTorpedoRecord>(), r);
    }
    {
        auto r = shipOnly<ShipHitBombRecord>();
        for (int16_t i = 0; i < 3; ++i) {
            const auto at = static_cast<int16_t>(10 + 15 * i);
            r.explosions[i] = layered(260 + 140 * i, 80, at, i == 0 ? 0 : 1);
            r.reflectedLights[i] = StillEffect{kImage, 128, 64, 240 + 140 * i, 60, at, static_cast<int16_t>(at + 8)};
            r.rearWaterBursts[i] = strip(300 + 140 * i, 60, at);
            r.frontWaterBursts[i] = strip(230 + 140 * i, 150, static_cast<int16_t>(at + 4));
        }
        shakeAndFlash(r.shakes, r.flashes, 10);
        writeClips(out, BattleViewKind::ShipHitBomb, shipOnly<ShipHitBombRecord>(), r);
    }
    writeAircraftClips<AirDiveBombRecord>(out, BattleViewKind::AirDiveBomb, [](int16_t image) {
        auto r = aircraftOnly<AirDiveBombRecord>(image);
        escortsAndBursts(r);
        return r;
    });
    writeAircraftClips<AirHBombingRecord>(out, BattleViewKind::AirHBombing, [](int16_t image) {
        auto r = aircraftOnly<AirHBombingRecord>(image);
        bombsAndBursts(r);
        return r;
    });
    writeAircraftClips<AirDogFightRecord>(out, BattleViewKind::AirDogFight, [](int16_t image) {
        auto r = aircraftOnly<AirDogFightRecord>(image);
        r.machineGun = RepeatingEffectStrip{strip(120, 0, 15), 3};
        shakeAndFlash(r.shakes, r.flashes, 40);
        return r;
    });
    writeAircraftClips<AirDiveCrashRecord>(out, BattleViewKind::AirDiveCrash, [](int16_t image) {
        auto r = aircraftOnly<AirDiveCrashRecord>(image);
        escortsAndBursts(r);
        r.crashExplosion = strip(600, 120, 60);
        return r;
    });
    writeAircraftClips<AirHBombCrashRecord>(out, BattleViewKind::AirHBombCrash, [](int16_t image) {
        auto r = aircraftOnly<AirHBombCrashRecord>(image);
        bombsAndBursts(r);
        r.crashExplosion = strip(500, 100, 60);
        return r;
    });
    writeAircraftClips<AirFightCrashRecord>(out, BattleViewKind::AirFightCrash, [](int16_t image) {
        auto r = aircraftOnly<AirFightCrashRecord>(image);
        r.machineGun = RepeatingEffectStrip{strip(120, 0, 15), 3};
        r.crashExplosion = strip(560, 120, 60);
        shakeAndFlash(r.shakes, r.flashes, 60);
        return r;
    });
}
