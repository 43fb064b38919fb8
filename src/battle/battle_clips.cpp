/*
 * Reads the ten kinds of battle clip file into typed records. Static asserts pin the packed
 * structs to the file layout. Compile-time tables built from the variant's alternatives give each
 * kind its file name, record size and reader. A kind known only at run time therefore selects the
 * matching template instance by index.
 */
#include "battle/battle_clips.h"

#include <array>
#include <cstring>
#include <utility>

#include "platform/files.h"
#include "state/data_file_limits.h"

// Records are copied straight from the file bytes with memcpy, so each size and offset checked
// here must match the clip files; moving a field misreads every field after it.
static_assert(sizeof(UnitPicture) == 14);
static_assert(sizeof(AircraftPath) == 32);
static_assert(sizeof(BombPath) == 24);
static_assert(sizeof(EffectStrip) == 22);
static_assert(sizeof(RepeatingEffectStrip) == 24);
static_assert(sizeof(LayeredEffectStrip) == 26);
static_assert(offsetof(LayeredEffectStrip, layer) == 24);
static_assert(sizeof(StillEffect) == 18);
static_assert(sizeof(ScreenShake) == 8);
static_assert(sizeof(ScreenFlash) == 8);
static_assert(offsetof(ScreenFlash, fadeOutFrames) == 5);
static_assert(sizeof(BattleViewTiming) == 16);

static_assert(sizeof(ShipGunFireRecord) == 112);
static_assert(offsetof(ShipGunFireRecord, gunFire) == 16 && offsetof(ShipGunFireRecord, shakes) == 48);
static_assert(offsetof(ShipGunFireRecord, flashes) == 72 && offsetof(ShipGunFireRecord, timing) == 96);
static_assert(sizeof(ShipAAirShootRecord) == 224);
static_assert(offsetof(ShipAAirShootRecord, shakes) == 160 && offsetof(ShipAAirShootRecord, timing) == 208);
static_assert(sizeof(ShipHitTorpedoRecord) == 160);
static_assert(offsetof(ShipHitTorpedoRecord, shakes) == 96 && offsetof(ShipHitTorpedoRecord, timing) == 144);
static_assert(sizeof(ShipHitBombRecord) == 384);
static_assert(offsetof(ShipHitBombRecord, reflectedLights) == 96 && offsetof(ShipHitBombRecord, rearWaterBursts) == 160);
static_assert(offsetof(ShipHitBombRecord, frontWaterBursts) == 240 && offsetof(ShipHitBombRecord, shakes) == 320);
static_assert(offsetof(ShipHitBombRecord, flashes) == 344 && offsetof(ShipHitBombRecord, timing) == 368);
static_assert(sizeof(AirDiveBombRecord) == 224);
static_assert(offsetof(AirDiveBombRecord, unit) == 96 && offsetof(AirDiveBombRecord, shootBursts) == 128);
static_assert(offsetof(AirDiveBombRecord, timing) == 208);
static_assert(sizeof(AirHBombingRecord) == 256);
static_assert(offsetof(AirHBombingRecord, bombs) == 32 && offsetof(AirHBombingRecord, shootBursts) == 160);
static_assert(offsetof(AirHBombingRecord, timing) == 240);
static_assert(sizeof(AirDogFightRecord) == 128);
static_assert(offsetof(AirDogFightRecord, machineGun) == 32 && offsetof(AirDogFightRecord, shakes) == 64);
static_assert(offsetof(AirDogFightRecord, flashes) == 88 && offsetof(AirDogFightRecord, timing) == 112);
static_assert(sizeof(AirDiveCrashRecord) == 256);
static_assert(offsetof(AirDiveCrashRecord, crashExplosion) == 206 && offsetof(AirDiveCrashRecord, timing) == 240);
static_assert(sizeof(AirHBombCrashRecord) == 288);
static_assert(offsetof(AirHBombCrashRecord, crashExplosion) == 238 && offsetof(AirHBombCrashRecord, timing) == 272);
static_assert(sizeof(AirFightCrashRecord) == 144);
static_assert(offsetof(AirFightCrashRecord, crashExplosion) == 56 && offsetof(AirFightCrashRecord, shakes) == 80);
static_assert(offsetof(AirFightCrashRecord, flashes) == 104 && offsetof(AirFightCrashRecord, timing) == 128);

namespace {

// Entries follow the kind numbers 0..9, the same order as BattleViewKind and the variant's
// alternatives.
constexpr std::array<std::string_view, kBattleViewKindCount> kFileNames = {
    "GRP\\BtlImage\\BtlVIShipGunFire.dat",   "GRP\\BtlImage\\BtlVIShipAAirShoot.dat",
    "GRP\\BtlImage\\BtlVIShipHitTorpedo.dat", "GRP\\BtlImage\\BtlVIShipHitBomb.dat",
    "GRP\\BtlImage\\BtlVIAirDiveBomb.dat",    "GRP\\BtlImage\\BtlVIAirHBombing.dat",
    "GRP\\BtlImage\\BtlVIAirDogFight.dat",    "GRP\\BtlImage\\BtlVIAirDiveCrash.dat",
    "GRP\\BtlImage\\BtlVIAirHBombCrash.dat",  "GRP\\BtlImage\\BtlVIAirFightCrash.dat",
};

template <size_t K>
void appendRecordsOfKind(std::span<const uint8_t> bytes, std::vector<BattleViewRecord>& out) {
    using Record = std::variant_alternative_t<K, BattleViewRecord>;
    // Whole records only: a 300-byte ShipGunFire file gives two 112-byte records and leaves 76
    // bytes unread.
    const size_t count = bytes.size() / sizeof(Record);
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        Record record;
        // Each record is copied bytewise into a packed struct, so the source bytes need no
        // alignment.
        std::memcpy(&record, bytes.data() + i * sizeof(Record), sizeof(Record));
        out.emplace_back(std::in_place_index<K>, record);
    }
}

using Reader = void (*)(std::span<const uint8_t>, std::vector<BattleViewRecord>&);

// One reader per alternative index, so kReaders[k] appends records of the kind numbered k.
template <size_t... K>
constexpr std::array<Reader, sizeof...(K)> makeReaders(std::index_sequence<K...>) {
    return {&appendRecordsOfKind<K>...};
}
template <size_t... K>
constexpr std::array<size_t, sizeof...(K)> makeSizes(std::index_sequence<K...>) {
    // This size table backs battleViewRecordSize and the read limit used when loading.
    return {sizeof(std::variant_alternative_t<K, BattleViewRecord>)...};
}

constexpr auto kReaders = makeReaders(std::make_index_sequence<kBattleViewKindCount>());
constexpr auto kRecordSizes = makeSizes(std::make_index_sequence<kBattleViewKindCount>());

std::optional<size_t> indexOf(BattleViewKind kind) {
    const auto k = static_cast<int32_t>(kind);
    // The same range test as battleViewKindFrom, for a kind value that was made by a cast.
    if (k < 0 || k >= kBattleViewKindCount) return std::nullopt;
    return static_cast<size_t>(k);
}

}  // namespace

std::optional<BattleViewKind> battleViewKindFrom(int32_t number) {
    if (number < 0 || number >= kBattleViewKindCount) return std::nullopt;
    return static_cast<BattleViewKind>(number);
}

std::string_view battleViewFileName(BattleViewKind kind) {
    const auto k = indexOf(kind);
    return k ? kFileNames[*k] : std::string_view{};
}

size_t battleViewRecordSize(BattleViewKind kind) {
    const auto k = indexOf(kind);
    return k ? kRecordSizes[*k] : 0;
}

std::vector<BattleViewRecord> readBattleViewRecords(BattleViewKind kind, std::span<const uint8_t> bytes) {
    std::vector<BattleViewRecord> records;
    if (const auto k = indexOf(kind)) kReaders[*k](bytes, records);
    return records;
}

bool loadBattleViewRecords(BattleViewKind kind, std::vector<BattleViewRecord>& out) {
    // Cleared first, so a bad kind or a failed read leaves `out` empty.
    out.clear();
    const auto k = indexOf(kind);
    if (!k) return false;
    // The kind's record size sets the file's read limit through numberedTableFileLimit.
    const auto bytes = plat::readWholeFile(kFileNames[*k], numberedTableFileLimit(kRecordSizes[*k]));
    if (!bytes) return false;
    out = readBattleViewRecords(kind, *bytes);
    return true;
}

// This holds because the variant's alternatives are in kind order, so the index equals the kind
// number.
BattleViewKind kindOf(const BattleViewRecord& record) { return static_cast<BattleViewKind>(record.index()); }

const BattleViewTiming& battleViewTiming(const BattleViewRecord& record) {
    // Every alternative has a `timing` field. The reference points into `record` and is valid only
    // as long as `record` lives.
    return std::visit([](const auto& r) -> const BattleViewTiming& { return r.timing; }, record);
}

int16_t unitImageNumber(const BattleViewRecord& record) {
    // Every kind names its ship or main aircraft `unit`, wherever the record puts it.
    return std::visit([](const auto& r) -> int16_t { return r.unit.image; }, record);
}
