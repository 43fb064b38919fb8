/*
 * Tests tallyDamagePoints, which walks each side's ship and base judgement entries, finds the unit
 * each entry names and adds the entry's points for that unit's damage level. Given a debug log, it
 * also writes one line per entry checked and one per outcome. Worked numbers: ship 7 at damage 2
 * adds its second value, 20, and base 2 at damage 4 adds its fourth, -50, for a total of -30.
 */
#include "state/damage_points.h"

#include <gtest/gtest.h>

#include "app/debug_log.h"
#include "platform/sjis.h"
#include "support/temp_folder.h"
#include "support/unit_tables.h"

namespace {

// Narrows the test's int literals to the int16_t fields of the records.
int16_t i16(int value) { return static_cast<int16_t>(value); }

// An entry is the unit number followed by four point values; damage level d takes the d-th value.
JudgementEntry entry(int number, int p1, int p2, int p3, int p4) {
    return {i16(number), {i16(p1), i16(p2), i16(p3), i16(p4)}};
}

class DamagePoints : public testing::Test {
protected:
    testing_support::UnitTables units;

    // A fleet whose second slot holds the ship at the damage.
    Fleet& fleetWith(int side, int index, int16_t ship, int16_t damage) {
        // Slot 0 holds ship type 3 and slot 1 the ship under test, so the damage is set on slot 1.
        Fleet& fleet = units.placeFleet(side, index, {3, ship});
        fleet.shipDamage[1] = damage;
        return fleet;
    }
};

TEST_F(DamagePoints, EachListedShipAndBaseAddsThePointsOfItsDamage) {
    ScenarioRecord& s = scenarioRecord;
    s.shipJudgement[0][0] = entry(7, 10, 20, 30, 40);
    s.shipJudgement[0][3] = entry(9, 1, 1, 1, 1);        // in no fleet
    s.shipJudgement[0][5] = entry(0, 99, 99, 99, 99);    // empty entry
    s.shipJudgement[1][1] = entry(7, 5, 5, 5, 5);        // side 1's own ship 7, undamaged
    s.shipJudgement[1][2] = entry(8, 100, 200, 300, 400);
    s.baseJudgement[0][1] = entry(1, 7, 7, 7, 7);        // a base out of use
    s.baseJudgement[0][2] = entry(101, 7, 7, 7, 7);      // beyond the base table
    s.baseJudgement[1][0] = entry(2, -5, -10, -20, -50);
    // This inactive, non-annihilated fleet is passed over, so its slot-0 damage of 4 adds nothing.
    units.placeFleet(0, 0, {7}).active = 0;             // neither in use nor annihilated
    fleets[0][0].shipDamage[0] = 4;
    // Found before fleet 2, so its damage of 2 decides; fleet 2's damage of 3 never counts.
    fleetWith(0, 1, 7, 2).active = 0;                   // annihilated: still counted, first found
    fleets[0][1].annihilated = 1;
    fleetWith(0, 2, 7, 3);
    fleetWith(1, 0, 7, 0);
    fleetWith(1, 1, 8, 5);                              // no such damage level: nothing added
    // Side 0's first base is out of use, so entry number 1 adds nothing despite damage 3; base
    // numbers in entries count from 1.
    units.placeBase(0, 0, 0, 0).active = 0;
    bases[0][0].damage = 3;
    // Side 1's second base, named by entry number 2, has damage 4 and so adds -50.
    units.placeBase(1, 1, 0, 0).damage = 4;

    EXPECT_EQ(tallyDamagePoints(), 20 - 50);

    testing_support::TempFolder dir(testing_support::TempFolder::Content::Empty);
    // The enabled log takes a fixed clock, so every line carries a known stamp.
    DebugLog log(true, [] { return plat::LocalTime{1942, 6, 5, 9, 0, 0, 0}; });
    // The total is the same with logging on.
    EXPECT_EQ(tallyDamagePoints(&log), -30);
    // Each expected line is the stamp, the CP932 form of the text and CRLF. The empty entry with
    // number 0 writes nothing, and entries whose unit is not counted write only their number line.
    const char* stamp = "1942/06/05 09:00:00 ";
    std::string expected;
    for (const char* line : {"◆◆損害ポイント総計の算出◆◆", "　【 日本 】00：設定艦船番号 = 7",
                             "　　→損害レベル = 2, 加算ポイント = 20", "　【 日本 】03：設定艦船番号 = 9",
                             "　【 日本 】01：設定基地番号 = 1", "　【 日本 】02：設定基地番号 = 101",
                             "　【連合国】01：設定艦船番号 = 7", "　　→損害無し！", "　【連合国】02：設定艦船番号 = 8",
                             "　【連合国】00：設定基地番号 = 2", "　　→損害レベル = 4, 加算ポイント = -50",
                             "　≪損害ポイント：-30≫"})
        expected += stamp + plat::utf8ToCp932(line) + "\r\n";
    EXPECT_EQ(dir.readFile("★debugLog.txt"), expected);
}

}  // namespace
