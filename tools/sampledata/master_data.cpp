// The master files: the rate table, the characters, the ships and the aircraft types of both
// sides (numbers in master_ids.h).
#include <vector>

#include "sampledata/master_ids.h"
#include "sampledata/registry.h"
#include "sampledata/sample_text.h"
#include "state/master_data.h"
#include "state/record_io.h"

namespace {

using namespace sample;

struct ShipStats {
    int16_t id;
    const char* name;
    int16_t shipClass;
    int16_t speed;
    int16_t attack[3];   // versus aircraft, ships, bases
    int16_t defence[3];
    int16_t surfaceRole;
    int16_t searchRange;
    int16_t searchPower;
    int16_t repairRating;
};

constexpr ShipStats kShips[] = {
    {ship::kJpCarrier1, "蒼鷹", 0, 30, {5, 2, 2}, {8, 30, 20}, 1, 140, 20, 6},
    {ship::kJpCarrier2, "白鷺", 0, 30, {5, 2, 2}, {7, 28, 18}, 1, 140, 20, 6},
    {ship::kJpBattleship, "剣峰", 2, 26, {8, 60, 50}, {12, 60, 50}, 1, 120, 15, 7},
    {ship::kJpHeavyCruiser, "紫峰", 3, 34, {6, 35, 30}, {8, 35, 30}, 1, 160, 25, 5},
    {ship::kJpLightCruiser, "川霧", 4, 35, {5, 25, 15}, {6, 25, 20}, 2, 130, 20, 5},
    {ship::kJpDestroyer1, "春雷", 5, 36, {4, 20, 8}, {4, 15, 10}, 2, 110, 15, 4},
    {ship::kJpDestroyer2, "夕凪", 5, 36, {4, 20, 8}, {4, 15, 10}, 2, 110, 15, 4},
    {ship::kUsCarrier1, "ブルーホーク", 0, 31, {6, 2, 2}, {9, 30, 20}, 1, 150, 25, 7},
    {ship::kUsCarrier2, "グレイフォックス", 0, 31, {6, 2, 2}, {9, 30, 20}, 1, 150, 25, 7},
    {ship::kUsBattleship, "ストームクレスト", 2, 24, {10, 55, 50}, {13, 60, 50}, 1, 130, 20, 8},
    {ship::kUsHeavyCruiser, "シルバーベイ", 3, 32, {8, 32, 30}, {9, 35, 30}, 1, 160, 25, 6},
    {ship::kUsLightCruiser, "レッドリーフ", 4, 33, {7, 22, 15}, {6, 25, 20}, 2, 140, 20, 5},
    {ship::kUsDestroyer1, "スウィフト", 5, 35, {6, 18, 8}, {4, 15, 10}, 2, 120, 15, 5},
    {ship::kUsDestroyer2, "アロー", 5, 35, {6, 18, 8}, {4, 15, 10}, 2, 120, 15, 5},
};

std::vector<WarshipSpec> warshipSpecs() {
    std::vector<WarshipSpec> specs(ship::kCount, WarshipSpec{});
    for (const ShipStats& s : kShips) {
        WarshipSpec& record = specs[static_cast<size_t>(s.id)];
        record.shipClass = s.shipClass;
        setText(record.name, s.name);
        record.pictureNo = s.id;
        for (auto& kind : record.battleClips) kind[0] = kBattleClipRecord;
        record.speed[0] = static_cast<int16_t>(s.speed - 4);
        record.speed[1] = s.speed;
        for (int k = 0; k < 3; ++k) {
            record.attack[k] = s.attack[k];
            record.defence[k] = s.defence[k];
        }
        record.surfaceRole = s.surfaceRole;
        record.searchRange = s.searchRange;
        record.searchPower = s.searchPower;
        record.engageRange = 80;
        record.repairRating = s.repairRating;
    }
    return specs;
}

struct AircraftStats {
    int16_t type;
    const char* name;
    int16_t category;
    int16_t armament;  // picture row, 0 unarmed
    int16_t attack[3];   // versus aircraft, ships, bases
    int16_t defence[3];
    int16_t range;
    int16_t attackRange;
    int16_t speed;
    int16_t searchRange;
    int16_t searchPower;
    int16_t armMinutes;
    int16_t variants[4];  // armament modes 0 (unarmed) and 1..3
};

// Side 0's strike aircraft reach 650 to 700 pixels, as far as its scouts first see the enemy
// carriers, and carry fuel for the way back (a group turns home once its fuel is down to one and
// a half times the way home); side 1's reach some 450, so its carriers must close first.
// A patrol on station over a fleet is some 11 pixels from home, so it turns home only once its
// fuel is down to 16 or less; burning at most 15 a step there, it cannot step over that window
// whatever fuel it came with.
// The panels show a group's sums (count × value) in three digits, so the largest sample groups
// (40 fighters; 18 dive and 18 torpedo bombers) stay below 1000 in every kind. Ships' values
// against aircraft are on the same scale as the aircraft values they are matched with.
using namespace sample::aircraft;
constexpr AircraftStats kAircraft[] = {
    {kJpFighter, "翠燕艦戦", 0, 1, {24, 0, 2}, {18, 4, 4}, 1400, 500, 300, 150, 15, 20, {kJpFighter, kJpFighter, 0, 0}},
    {kJpDiveBomber, "雷鳥艦爆", 1, 2, {4, 18, 16}, {9, 4, 4}, 1800, 700, 260, 150, 15, 30,
     {kJpDiveBomberUnarmed, kJpDiveBomber, 0, 0}},
    {kJpDiveBomberUnarmed, "雷鳥艦爆", 1, 0, {4, 0, 0}, {9, 4, 4}, 1800, 700, 260, 150, 15, 30,
     {kJpDiveBomberUnarmed, kJpDiveBomber, 0, 0}},
    {kJpTorpedoBomber, "海燕艦攻(雷装)", 2, 3, {2, 28, 4}, {7, 4, 4}, 1700, 650, 240, 160, 15, 45,
     {kJpTorpedoBomberUnarmed, kJpTorpedoBomber, kJpTorpedoBomberBombs, 0}},
    {kJpTorpedoBomberBombs, "海燕艦攻(爆装)", 2, 2, {2, 16, 18}, {7, 4, 4}, 1700, 650, 240, 160, 15, 40,
     {kJpTorpedoBomberUnarmed, kJpTorpedoBomber, kJpTorpedoBomberBombs, 0}},
    {kJpTorpedoBomberUnarmed, "海燕艦攻", 2, 0, {2, 0, 0}, {7, 4, 4}, 1700, 650, 240, 160, 15, 30,
     {kJpTorpedoBomberUnarmed, kJpTorpedoBomber, kJpTorpedoBomberBombs, 0}},
    {kJpReconnaissance, "天眼艦偵", 4, 0, {0, 0, 0}, {6, 4, 4}, 1800, 0, 320, 420, 60, 15,
     {kJpReconnaissance, kJpReconnaissance, 0, 0}},
    {kUsFighter, "スカイランサー", 0, 1, {23, 0, 2}, {20, 5, 5}, 1200, 450, 310, 140, 15, 20, {kUsFighter, kUsFighter, 0, 0}},
    {kUsDiveBomber, "ダイブホーク", 1, 2, {5, 20, 17}, {11, 5, 5}, 1150, 480, 250, 150, 15, 30,
     {kUsDiveBomberUnarmed, kUsDiveBomber, 0, 0}},
    {kUsDiveBomberUnarmed, "ダイブホーク", 1, 0, {5, 0, 0}, {11, 5, 5}, 1150, 480, 250, 150, 15, 30,
     {kUsDiveBomberUnarmed, kUsDiveBomber, 0, 0}},
    {kUsTorpedoBomber, "シーレイ", 2, 3, {2, 24, 4}, {8, 5, 5}, 1000, 420, 230, 150, 15, 45,
     {kUsTorpedoBomberUnarmed, kUsTorpedoBomber, 0, 0}},
    {kUsTorpedoBomberUnarmed, "シーレイ", 2, 0, {2, 0, 0}, {8, 5, 5}, 1000, 420, 230, 150, 15, 30,
     {kUsTorpedoBomberUnarmed, kUsTorpedoBomber, 0, 0}},
    {kUsReconnaissance, "スカウトアイ", 4, 0, {0, 0, 0}, {7, 5, 5}, 1700, 0, 300, 400, 55, 15,
     {kUsReconnaissance, kUsReconnaissance, 0, 0}},
};

constexpr int16_t kFuelUse = 15;

std::vector<AircraftSpec> aircraftSpecs() {
    std::vector<AircraftSpec> specs(sample::aircraft::kCount, AircraftSpec{});
    for (const AircraftStats& a : kAircraft) {
        AircraftSpec& record = specs[static_cast<size_t>(a.type)];
        record.category = a.category;
        record.landingMark0 = 1;  // carrier-borne
        setText(record.name, a.name);
        record.pictureNo = a.type;
        record.quickViewNo = a.type;
        for (auto& kind : record.battleClips) kind[0] = a.type >= kUsFighter ? kUsBattleClipRecord : kBattleClipRecord;
        record.armament = a.armament;
        for (int k = 0; k < 3; ++k) {
            record.attack[k] = a.attack[k];
            record.defence[k] = a.defence[k];
        }
        record.range = a.range;
        record.attackRange = a.attackRange;
        record.speed[0] = static_cast<int16_t>(a.speed - 40);
        record.speed[1] = a.speed;
        record.fuelUse = kFuelUse;
        record.searchRange = a.searchRange;
        record.searchPower = a.searchPower;
        record.engageRange = 60;
        record.maintenanceMinutes = 30;
        record.armMinutes = a.armMinutes;
        record.unloadMinutes = 15;
        for (int m = 0; m < 4; ++m) record.variants[m] = a.variants[m];
    }
    return specs;
}

std::vector<CharacterRecord> characters() {
    std::vector<CharacterRecord> records(character::kCount, CharacterRecord{});
    for (const character::Name& c : character::kNames) {
        CharacterRecord& record = records[static_cast<size_t>(c.number)];
        setText(record.name, c.utf8);
        record.largeFace = c.number;
        record.smallFace = c.number;
    }
    return records;
}

RateTable rateTable() {
    RateTable rates{};
    const int16_t weather[5] = {90, 75, 60, 40, 20};  // clear .. storm
    for (int w = 0; w < 5; ++w) rates.weatherPercent[w] = weather[w];
    rates.dayPercent = 100;
    rates.nightPercent = 30;
    return rates;
}

}  // namespace

SAMPLE_DATA(master_data) {
    out.write(kRateTableFile, recordBytes(rateTable()));
    out.writeRecords(kCharacterFile, characters());
    out.writeRecords(kWarshipFile, warshipSpecs());
    out.writeRecords(kAircraftFile, aircraftSpecs());
}
