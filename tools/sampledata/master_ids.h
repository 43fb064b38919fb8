#pragma once
// Record numbers of the sample master data, for the sample files that name ships, aircraft types
// and characters. Record 0 of the ship and aircraft files stands for none.
#include <cstdint>

namespace sample {

// Ships (Weap_WarShip.dat). Classes: 0 carrier, 2 battleship, 3 heavy cruiser, 4 light cruiser,
// 5 destroyer.
namespace ship {
constexpr int16_t kJpCarrier1 = 1;
constexpr int16_t kJpCarrier2 = 2;
constexpr int16_t kJpBattleship = 3;
constexpr int16_t kJpHeavyCruiser = 4;
constexpr int16_t kJpLightCruiser = 5;
constexpr int16_t kJpDestroyer1 = 6;
constexpr int16_t kJpDestroyer2 = 7;
constexpr int16_t kUsCarrier1 = 8;
constexpr int16_t kUsCarrier2 = 9;
constexpr int16_t kUsBattleship = 10;
constexpr int16_t kUsHeavyCruiser = 11;
constexpr int16_t kUsLightCruiser = 12;
constexpr int16_t kUsDestroyer1 = 13;
constexpr int16_t kUsDestroyer2 = 14;
constexpr int16_t kCount = 15;  // records, including record 0
}  // namespace ship

// Aircraft types (Weap_AirCraft.dat), one record per aircraft and armament. Categories: 0 fighter,
// 1 dive bomber, 2 torpedo bomber, 4 reconnaissance. Armament modes: 1 the main load, 2 bombs
// for the torpedo bombers, 0 unarmed after an attack.
namespace aircraft {
constexpr int16_t kJpFighter = 1;
constexpr int16_t kJpDiveBomber = 2;
constexpr int16_t kJpDiveBomberUnarmed = 3;
constexpr int16_t kJpTorpedoBomber = 4;
constexpr int16_t kJpTorpedoBomberBombs = 5;
constexpr int16_t kJpTorpedoBomberUnarmed = 6;
constexpr int16_t kJpReconnaissance = 7;
constexpr int16_t kUsFighter = 8;
constexpr int16_t kUsDiveBomber = 9;
constexpr int16_t kUsDiveBomberUnarmed = 10;
constexpr int16_t kUsTorpedoBomber = 11;
constexpr int16_t kUsTorpedoBomberUnarmed = 12;
constexpr int16_t kUsReconnaissance = 13;
constexpr int16_t kCount = 14;
}  // namespace aircraft

// Characters (Character.dat): speakers of the messages and fleet commanders. Each one's large and
// small face pictures carry its own number.
namespace character {
constexpr int16_t kStaffOfficer = 0;
constexpr int16_t kJpAdmiral = 1;
constexpr int16_t kJpRearAdmiral = 2;
constexpr int16_t kUsAdmiral = 3;
constexpr int16_t kUsRearAdmiral = 4;
// The speakers of the game's own reports: sightings and contacts, and air-group news.
constexpr int16_t kReporter = 42;
constexpr int16_t kAirReporter = 43;
constexpr int16_t kCount = 44;  // records; those between the named ones stay blank
constexpr int16_t kNamed[] = {kStaffOfficer, kJpAdmiral, kJpRearAdmiral, kUsAdmiral, kUsRearAdmiral, kReporter, kAirReporter};
// Their names (Character.dat), which the fleet panel also draws for a fleet's commander.
struct Name {
    int16_t number;
    const char* utf8;
};
constexpr Name kNames[] = {
    {kStaffOfficer, "通信参謀"},  {kJpAdmiral, "神崎中将"}, {kJpRearAdmiral, "速水少将"}, {kUsAdmiral, "ハロウェイ提督"},
    {kUsRearAdmiral, "グラント少将"}, {kReporter, "情報参謀"}, {kAirReporter, "航空参謀"},
};
}  // namespace character

// Battle-view record number that every ship and Japanese aircraft type names for each clip kind;
// the American aircraft types name their own record, whose aircraft wear their own markings.
constexpr int16_t kBattleClipRecord = 1;
constexpr int16_t kUsBattleClipRecord = 2;
// Picture numbers of ships and aircraft types are their record numbers.

}  // namespace sample
