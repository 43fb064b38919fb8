#pragma once
// Battle clips: ten kinds of short animated scene, each kind a file of fixed-size records. A
// record places the unit picture or the aircraft, the effect strips, bombs, lights, screen
// shakes and white flashes over the battle strip and says how long the scene lasts. Ship and
// aircraft types and the stage's battle-image messages name records by kind and number.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "state/packed_int.h"

enum class BattleViewKind : int32_t {
    ShipGunFire = 0,
    ShipAAirShoot = 1,
    ShipHitTorpedo = 2,
    ShipHitBomb = 3,
    AirDiveBomb = 4,
    AirHBombing = 5,
    AirDogFight = 6,
    AirDiveCrash = 7,
    AirHBombCrash = 8,
    AirFightCrash = 9,
};
constexpr int kBattleViewKindCount = 10;

// Numbers from data files become a kind only through here: anything outside 0..9 is none.
std::optional<BattleViewKind> battleViewKindFrom(int32_t number);

// One clip to play: a kind and a record number of that kind's file.
struct BattleClip {
    int32_t kind;
    int32_t record;
};

// Positions are pixels from the battle strip's top-left corner, frames count from 0 at the
// clip's start, image numbers name the three-digit picture files (0 or less: none).

#pragma pack(push, 1)

// The still ship of the ship kinds.
struct UnitPicture {
    I16 image;
    I16 width;
    I16 height;
    I32 x;
    I32 y;
};

// An aircraft moving by (dx, dy) every framesPerStep frames (at least 1 in good data).
struct AircraftPath {
    I16 image;
    I16 width;
    I16 height;
    I32 x;
    I32 y;
    I16 dx;
    I16 dy;
    I16 framesPerStep;
    uint8_t reserved20[12];
};

struct BombPath {
    I16 image;
    I16 width;
    I16 height;
    I32 x;  // at firstFrame
    I32 y;
    I16 dx;
    I16 dy;
    I16 framesPerStep;
    I16 firstFrame;
    I16 endFrame;  // not shown from this frame on
};

// Cells row by row on one image: imageWidth / cellWidth cells a row.
struct EffectStrip {
    I16 image;
    I16 imageWidth;
    I16 cellCount;
    I16 cellWidth;
    I16 cellHeight;
    I32 x;
    I32 y;
    I16 firstFrame;
    I16 framesPerCell;
};

struct RepeatingEffectStrip {
    EffectStrip strip;
    I16 repeats;
};

struct LayeredEffectStrip {
    EffectStrip strip;
    I16 repeats;
    I16 layer;
};

struct StillEffect {
    I16 image;
    I16 width;
    I16 height;
    I32 x;
    I32 y;
    I16 firstFrame;
    I16 lastFrame;  // shown up to and including it
};

struct ScreenShake {
    I16 mode;  // 0 none, 1 wide horizontal, 2 small horizontal, 3 vertical
    I16 firstFrame;
    I16 lastFrame;  // inclusive
    I16 reserved6;
};

struct ScreenFlash {
    uint8_t enabled;
    I16 firstFrame;
    I16 fadeInFrames;
    I16 fadeOutFrames;
    uint8_t reserved7;
};

// The last 16 bytes of every record.
struct BattleViewTiming {
    I16 mainFrames;
    I16 tailFrames;
    uint8_t reserved4[12];
};

struct ShipGunFireRecord {
    UnitPicture unit;
    uint8_t reserved14[2];
    EffectStrip gunFire;
    uint8_t reserved38[10];
    ScreenShake shakes[3];
    ScreenFlash flashes[3];
    BattleViewTiming timing;
};

struct ShipAAirShootRecord {
    UnitPicture unit;
    uint8_t reserved14[2];
    LayeredEffectStrip antiAircraftFire[5];
    uint8_t reserved146[14];
    ScreenShake shakes[3];
    ScreenFlash flashes[3];
    BattleViewTiming timing;
};

struct ShipHitTorpedoRecord {
    UnitPicture unit;
    uint8_t reserved14[2];
    EffectStrip waterBursts[3];
    uint8_t reserved82[14];
    ScreenShake shakes[3];
    ScreenFlash flashes[3];
    BattleViewTiming timing;
};

struct ShipHitBombRecord {
    UnitPicture unit;
    uint8_t reserved14[2];
    LayeredEffectStrip explosions[3];
    uint8_t reserved94[2];
    StillEffect reflectedLights[3];
    uint8_t reserved150[10];
    EffectStrip rearWaterBursts[3];
    uint8_t reserved226[14];
    EffectStrip frontWaterBursts[3];
    uint8_t reserved306[14];
    ScreenShake shakes[3];
    ScreenFlash flashes[3];
    BattleViewTiming timing;
};

struct AirDiveBombRecord {
    AircraftPath escorts[3];
    AircraftPath unit;
    LayeredEffectStrip shootBursts[3];
    uint8_t reserved206[2];
    BattleViewTiming timing;
};

struct AirHBombingRecord {
    AircraftPath unit;
    BombPath bombs[5];
    uint8_t reserved152[8];
    LayeredEffectStrip shootBursts[3];
    uint8_t reserved238[2];
    BattleViewTiming timing;
};

struct AirDogFightRecord {
    AircraftPath unit;
    RepeatingEffectStrip machineGun;
    uint8_t reserved56[8];
    ScreenShake shakes[3];
    ScreenFlash flashes[3];
    BattleViewTiming timing;
};

struct AirDiveCrashRecord {
    AircraftPath escorts[3];
    AircraftPath unit;
    LayeredEffectStrip shootBursts[3];
    EffectStrip crashExplosion;
    uint8_t reserved228[12];
    BattleViewTiming timing;
};

struct AirHBombCrashRecord {
    AircraftPath unit;
    BombPath bombs[5];
    uint8_t reserved152[8];
    LayeredEffectStrip shootBursts[3];
    EffectStrip crashExplosion;
    uint8_t reserved260[12];
    BattleViewTiming timing;
};

struct AirFightCrashRecord {
    AircraftPath unit;
    RepeatingEffectStrip machineGun;
    EffectStrip crashExplosion;
    uint8_t reserved78[2];
    ScreenShake shakes[3];
    ScreenFlash flashes[3];
    BattleViewTiming timing;
};

#pragma pack(pop)

// One record of any kind; the alternative's index is its BattleViewKind.
using BattleViewRecord =
    std::variant<ShipGunFireRecord, ShipAAirShootRecord, ShipHitTorpedoRecord, ShipHitBombRecord, AirDiveBombRecord,
                 AirHBombingRecord, AirDogFightRecord, AirDiveCrashRecord, AirHBombCrashRecord, AirFightCrashRecord>;
static_assert(std::variant_size_v<BattleViewRecord> == kBattleViewKindCount);

template <BattleViewKind K>
using BattleViewRecordOf = std::variant_alternative_t<static_cast<size_t>(K), BattleViewRecord>;

// "GRP\BtlImage\BtlVI<name>.dat"; empty for a value outside the ten kinds.
std::string_view battleViewFileName(BattleViewKind kind);
// Bytes per record of the kind's file; 0 outside the ten kinds.
size_t battleViewRecordSize(BattleViewKind kind);

// The whole records of a clip file, numbered from 0 in file order; a partial record at the end
// is not read. Nothing for a value outside the ten kinds.
std::vector<BattleViewRecord> readBattleViewRecords(BattleViewKind kind, std::span<const uint8_t> bytes);
// Empties `out`, then reads the kind's file into it: false when the file cannot be read (the
// kind then has no records), true otherwise, also when it holds no whole record.
bool loadBattleViewRecords(BattleViewKind kind, std::vector<BattleViewRecord>& out);

BattleViewKind kindOf(const BattleViewRecord& record);
const BattleViewTiming& battleViewTiming(const BattleViewRecord& record);
// The picture of the ship or main aircraft: the record's first field, but the main unit's path
// (after the three escorts) for the dive-bombing kinds.
int16_t unitImageNumber(const BattleViewRecord& record);
