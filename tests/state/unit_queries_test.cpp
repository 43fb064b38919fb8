/*
 * Checks the values derived from the unit tables: an air group's least or greatest spec over its
 * flying squadrons, count-weighted attack and defence sums, fleet values over the ships afloat,
 * base values while the base stands, and the display name, order word, position, nation and trail
 * of any unit. UnitTables places records into the global per-side tables and supplies the type
 * specs through master(), and each query reads both. Units out of range or with nothing left
 * answer fixed empty values such as 0 or 9999, which several tests pin down.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/sjis.h"
#include "state/unit_queries.h"
#include "support/unit_tables.h"

namespace {

using testing_support::UnitTables;

// Narrows a table index to the int16_t that the record fields hold.
int16_t id(int value) { return static_cast<int16_t>(value); }

// Side 0's group 0 lists squadrons 1 to 5: 10 fighters, 5 bombers, an inactive squadron, one with
// no aircraft and one of type 0, so only the first two should shape the type values.
class AirGroupValues : public testing::Test {
protected:
    UnitTables units;
    int fighter = 0, bomber = 0;

    void SetUp() override {
        fighter = units.addAircraftType(0);
        AircraftSpec& f = units.aircraft[fighter];
        f.range = 800, f.attackRange = 300, f.speed[0] = 100, f.speed[1] = 200, f.fuelUse = 5;
        f.searchRange = 50, f.searchPower = 10, f.engageRange = 40;
        f.attack[kVersusAircraft] = 4, f.attack[kVersusShips] = 1, f.attack[kVersusBases] = 2;
        f.defence[kVersusAircraft] = 6, f.defence[kVersusShips] = 2, f.defence[kVersusBases] = 1;
        bomber = units.addAircraftType(1);
        AircraftSpec& b = units.aircraft[bomber];
        b.range = 600, b.attackRange = 400, b.speed[0] = 80, b.speed[1] = 150, b.fuelUse = 8;
        b.searchRange = 70, b.searchPower = 20, b.engageRange = 60;
        b.attack[kVersusAircraft] = 1, b.attack[kVersusShips] = 9, b.attack[kVersusBases] = 8;
        b.defence[kVersusAircraft] = 3, b.defence[kVersusShips] = 4, b.defence[kVersusBases] = 5;
        // Squadrons that no longer fly, with values that would win every comparison.
        const int extreme = units.addAircraftType(3);
        AircraftSpec& e = units.aircraft[extreme];
        e.range = e.attackRange = e.speed[1] = e.engageRange = 1;
        e.fuelUse = e.searchRange = e.searchPower = e.attack[kVersusShips] = 999;

        units.placeSquadron(0, 1, id(fighter), 10).fuel = 500;
        units.placeSquadron(0, 2, id(bomber), 5).fuel = 400;
        units.placeSquadron(0, 3, id(extreme), 7).active = 0;
        units.placeSquadron(0, 4, id(extreme), 0).fuel = 10;
        units.placeSquadron(0, 5, 0, 1).fuel = 100;  // no type, one aircraft: only the fuel looks at it
        units.placeSquadron(0, 0, id(extreme), 7).fuel = 1;  // an empty slot holds 0: never this one
        // The list takes in the inactive and empty squadrons so the tests show they are skipped.
        units.placeGroup(0, 0, 0, 1, {1, 2, 3, 4, 5});
    }
};

TEST_F(AirGroupValues, LeastAndGreatestOverTheFlyingSquadrons) {
    const MasterTables m = units.master();
    // Range takes the least, so 800 and 600 give 600; the extreme squadrons, which would give 1,
    // are skipped.
    EXPECT_EQ(airGroupRange(m, 0, 0), 600);
    EXPECT_EQ(airGroupAttackRange(m, 0, 0), 300);
    EXPECT_EQ(airGroupSpeed(m, 0, 0, 0), 80);
    EXPECT_EQ(airGroupSpeed(m, 0, 0, 1), 150);
    // Fuel use, search range and search power take the greatest, and engage range the least.
    EXPECT_EQ(airGroupMaxFuelUse(m, 0, 0), 8);
    EXPECT_EQ(airGroupSearchRange(m, 0, 0), 70);
    EXPECT_EQ(airGroupSearchPower(m, 0, 0), 20);
    EXPECT_EQ(airGroupEngageRange(m, 0, 0), 40);
    // The least fuel over squadrons with aircraft is taken from 500, 400 and the typeless
    // squadron's 100, while the empty squadron's 10 is skipped.
    EXPECT_EQ(airGroupMinSquadronFuel(0, 0), 100);
}

// Side 1's group 1 flies bombers from its squadron 6; side 0 has neither.
TEST_F(AirGroupValues, TheOtherSideReadsItsOwnGroupsAndSquadrons) {
    units.placeSquadron(1, 6, id(bomber), 4).fuel = 250;
    units.placeGroup(1, 1, 0, 1, {6});
    const MasterTables m = units.master();
    EXPECT_EQ(airGroupRange(m, 1, 1), 600);
    EXPECT_EQ(airGroupMinSquadronFuel(1, 1), 250);
    EXPECT_EQ(airGroupRoleClass(m, 1, 1), 1);
    // Four bombers at 9 against ships.
    EXPECT_EQ(airGroupAttackPower(m, 1, 1, kTargetShips), 4 * 9);
}

TEST_F(AirGroupValues, SumsTakeTheTargetKindInTheirOwnOrder) {
    const MasterTables m = units.master();
    struct Case {
        int targetKind, attack, defence;
    };
    // 10 fighters and 5 bombers; the sums read ships from stored index 1 and aircraft from 0.
    const Case cases[] = {{kTargetShips, 10 * 1 + 5 * 9, 10 * 2 + 5 * 4},
                          {kTargetAircraft, 10 * 4 + 5 * 1, 10 * 6 + 5 * 3},
                          {kTargetBases, 10 * 2 + 5 * 8, 10 * 1 + 5 * 5},
                          {3, 0, 0},
                          {-1, 0, 0}};
    // An unknown target kind, 3 or -1, sums nothing, and unitAttackPower and unitDefencePower on
    // an air group give the same sums as the group functions.
    for (const auto& c : cases) {
        EXPECT_EQ(airGroupAttackPower(m, 0, 0, c.targetKind), c.attack) << c.targetKind;
        EXPECT_EQ(airGroupDefencePower(m, 0, 0, c.targetKind), c.defence) << c.targetKind;
        EXPECT_EQ(unitAttackPower(m, {0, kKindAirGroup, 0}, c.targetKind), c.attack) << c.targetKind;
        EXPECT_EQ(unitDefencePower(m, {0, kKindAirGroup, 0}, c.targetKind), c.defence) << c.targetKind;
    }
}

TEST_F(AirGroupValues, AGroupWithoutAircraftAnswersItsEmptyValues) {
    airSquadrons[0][1].count = 0;
    airSquadrons[0][2].count = 0;
    airSquadrons[0][5].count = 0;
    const MasterTables m = units.master();
    // Group 1 has no squadrons; it and group 256 answer like a group whose squadrons hold no
    // aircraft.
    for (int group : {0, 1, 256}) {
        SCOPED_TRACE(group);
        EXPECT_EQ(airGroupRange(m, 0, group), 0);
        EXPECT_EQ(airGroupSpeed(m, 0, group, 1), 0);
        EXPECT_EQ(airGroupAttackRange(m, 0, group), 0);
        // Engage range starts at 9999 and nothing lowers it, while the other values stay at zero.
        EXPECT_EQ(airGroupEngageRange(m, 0, group), 9999);
        EXPECT_EQ(airGroupSearchPower(m, 0, group), 0);
        EXPECT_EQ(airGroupMinSquadronFuel(0, group), 0);
        EXPECT_EQ(airGroupAttackPower(m, 0, group, kTargetShips), 0);
    }
    EXPECT_EQ(airGroupRoleClass(m, 0, 0), 1);  // the class still counts squadrons without aircraft
}

// Fleet values and engage ranges start from 9999, so a type beyond it still answers 9999;
// the other group values start from 99999.
TEST(UnitValues, EachLeastValueStartsFromItsOwnCeiling) {
    UnitTables units;
    const int ship = units.addShipType(2);
    units.warships[ship].speed[1] = 12000;
    units.warships[ship].engageRange = 12000;
    units.placeFleet(0, 0, {id(ship)});
    const int type = units.addAircraftType(1);
    units.aircraft[type].engageRange = 12000;
    units.aircraft[type].speed[1] = 12000;
    units.placeSquadron(0, 1, id(type), 3);
    units.placeGroup(0, 0, 2, 1, {1});
    const MasterTables m = units.master();
    // 12000 lies above the 9999 start, so the least never moves off 9999.
    EXPECT_EQ(fleetSpeed(m, 0, 0, 1), 9999);
    EXPECT_EQ(fleetEngageRange(m, 0, 0), 9999);
    EXPECT_EQ(airGroupEngageRange(m, 0, 0), 9999);
    // Group speed starts from a higher ceiling, so 12000 comes through.
    EXPECT_EQ(airGroupSpeed(m, 0, 0, 1), 12000);
}

TEST(AirGroupRoleClass, AttackBeforeCategoryThreeBeforeFighters) {
    struct Case {
        std::vector<int16_t> categories;
        int roleClass;
    };
    // Any category 1 or 2 type makes class 1; otherwise category 3 gives 2, otherwise category 0
    // gives 0, and a group of category 4 only, or of no squadrons, gives 3. So 0, 3, 1 gives 1 and
    // 3, 0 gives 2.
    const Case cases[] = {{{1}, 1}, {{2}, 1}, {{0, 3, 1}, 1}, {{3, 0}, 2}, {{0}, 0}, {{4}, 3}, {{0, 4}, 0}, {{}, 3}};
    for (const auto& c : cases) {
        UnitTables units;
        AirGroup& group = units.placeGroup(0, 0, 2, 1, {});
        for (size_t i = 0; i < c.categories.size(); ++i) {
            units.placeSquadron(0, id(i + 1), id(units.addAircraftType(c.categories[i])), 1);
            // The group holds its squadron numbers in slot order from slot 0.
            group.squadrons[i] = id(i + 1);
        }
        EXPECT_EQ(airGroupRoleClass(units.master(), 0, 0), c.roleClass) << c.categories.size();
    }
}

class FleetValues : public testing::Test {
protected:
    UnitTables units;
    void SetUp() override {
        const int cruiser = units.addShipType(2);
        WarshipSpec& c = units.warships[cruiser];
        c.speed[0] = 20, c.speed[1] = 30, c.searchRange = 100, c.searchPower = 40, c.engageRange = 80;
        c.attack[kVersusAircraft] = 5, c.attack[kVersusShips] = 7, c.attack[kVersusBases] = 3;
        c.defence[kVersusAircraft] = 2, c.defence[kVersusShips] = 8, c.defence[kVersusBases] = 1;
        const int destroyer = units.addShipType(4);
        WarshipSpec& d = units.warships[destroyer];
        d.speed[0] = 25, d.speed[1] = 35, d.searchRange = 150, d.searchPower = 30, d.engageRange = 60;
        d.attack[kVersusAircraft] = 1, d.attack[kVersusShips] = 2, d.attack[kVersusBases] = 0;
        d.defence[kVersusAircraft] = 1, d.defence[kVersusShips] = 1, d.defence[kVersusBases] = 1;
        const int extreme = units.addShipType(1);
        WarshipSpec& e = units.warships[extreme];
        e.speed[1] = e.engageRange = 1;
        e.searchRange = e.searchPower = e.attack[kVersusShips] = 999;
        // Slot 1 is empty, both destroyers are afloat though one is damaged, and the extreme ship
        // is sunk, so only the cruiser and the destroyers shape the values.
        Fleet& fleet = units.placeFleet(0, 0, {id(cruiser), 0, id(destroyer), id(destroyer), id(extreme)});
        fleet.shipDamage[3] = 3;  // damaged ships still count
        fleet.shipDamage[4] = kShipSunk;
    }
};

TEST_F(FleetValues, OverTheShipsAfloat) {
    const MasterTables m = units.master();
    // Speeds take the least, of 30, 35 and 35 and of 20, 25 and 25.
    EXPECT_EQ(fleetSpeed(m, 0, 0, 1), 30);
    EXPECT_EQ(fleetSpeed(m, 0, 0, 0), 20);
    // Search range and power take the greatest, and engage range the least.
    EXPECT_EQ(fleetSearchRange(m, 0, 0), 150);
    EXPECT_EQ(fleetSearchPower(m, 0, 0), 40);
    EXPECT_EQ(fleetEngageRange(m, 0, 0), 60);
    const UnitRef fleet{0, kKindFleet, 0};
    // Powers add each afloat ship's value once with no count: the cruiser's 7 plus two destroyers
    // at 2.
    EXPECT_EQ(unitAttackPower(m, fleet, kTargetShips), 7 + 2 + 2);
    EXPECT_EQ(unitAttackPower(m, fleet, kTargetAircraft), 5 + 1 + 1);
    EXPECT_EQ(unitAttackPower(m, fleet, kTargetBases), 3);
    EXPECT_EQ(unitDefencePower(m, fleet, kTargetShips), 8 + 1 + 1);
    EXPECT_EQ(unitDefencePower(m, fleet, kTargetAircraft), 2 + 1 + 1);
    EXPECT_EQ(fleetDefencePower(m, 0, 0, kTargetBases), 3);
}

TEST_F(FleetValues, AllSunkAnswersTheEmptyValues) {
    // With every slot sunk, the least values stay at 9999 and the others at zero; fleet 20 answers
    // the same.
    for (int slot = 0; slot < kShipSlots; ++slot) fleets[0][0].shipDamage[slot] = kShipSunk;
    const MasterTables m = units.master();
    for (int fleet : {0, 20}) {
        SCOPED_TRACE(fleet);
        EXPECT_EQ(fleetSpeed(m, 0, fleet, 1), 9999);
        EXPECT_EQ(fleetEngageRange(m, 0, fleet), 9999);
        EXPECT_EQ(fleetSearchRange(m, 0, fleet), 0);
        EXPECT_EQ(fleetSearchPower(m, 0, fleet), 0);
        EXPECT_EQ(fleetAttackPower(m, 0, fleet, kTargetShips), 0);
        EXPECT_EQ(fleetDefencePower(m, 0, fleet, kTargetAircraft), 0);
    }
}

TEST_F(FleetValues, PerTypeValuesKeepTheStoredOrder) {
    const MasterTables m = units.master();
    // Type 1 is the cruiser, the first ship type added; versus index 3 and type 99 answer 0.
    EXPECT_EQ(shipAttackValue(m, 1, kVersusAircraft), 5);
    EXPECT_EQ(shipAttackValue(m, 1, kVersusShips), 7);
    EXPECT_EQ(shipDefenceValue(m, 1, kVersusShips), 8);
    EXPECT_EQ(shipAttackValue(m, 1, 3), 0);
    EXPECT_EQ(shipAttackValue(m, 99, kVersusShips), 0);
    // A blank aircraft entry is appended and filled in as type 1, while type 2 lies past the table
    // and answers 0.
    units.aircraft.push_back({});
    units.aircraft[1].attack[kVersusBases] = 6;
    units.aircraft[1].defence[kVersusAircraft] = 9;
    EXPECT_EQ(aircraftAttackValue(m, 1, kVersusBases), 6);
    EXPECT_EQ(aircraftDefenceValue(m, 1, kVersusAircraft), 9);
    EXPECT_EQ(aircraftDefenceValue(m, 2, kVersusAircraft), 0);
}

TEST(BaseValues, AnswerWhileActiveAndNotDestroyed) {
    UnitTables units;
    struct Case {
        uint8_t active;
        int16_t damage;
        bool answers;
    };
    // Damage 4 stops a base answering where damage 3 does not, and an inactive base answers
    // nothing.
    const Case cases[] = {{1, 0, true}, {1, 3, true}, {1, 4, false}, {0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "active " << int{c.active} << " damage " << c.damage);
        Base& base = units.placeBase(1, 7, 0, 0);
        base.active = c.active;
        base.damage = c.damage;
        base.searchRange = 120, base.searchPower = 45;
        base.attack[0] = 11, base.attack[1] = 22;  // against aircraft, against ships
        base.defence[0] = 33, base.defence[1] = 44;
        const UnitRef ref{1, kKindBase, 7};
        EXPECT_EQ(baseSearchRange(1, 7), c.answers ? 120 : 0);
        EXPECT_EQ(baseSearchPower(1, 7), c.answers ? 45 : 0);
        EXPECT_EQ(unitAttackPower(units.master(), ref, kTargetShips), c.answers ? 22 : 0);
        EXPECT_EQ(unitAttackPower(units.master(), ref, kTargetAircraft), c.answers ? 11 : 0);
        EXPECT_EQ(unitDefencePower(units.master(), ref, kTargetShips), c.answers ? 44 : 0);
        EXPECT_EQ(baseDefencePower(1, 7, kTargetAircraft), c.answers ? 33 : 0);
        // A base has no attack against bases.
        EXPECT_EQ(baseAttackPower(1, 7, kTargetBases), 0);
    }
    EXPECT_EQ(baseSearchRange(1, 100), 0);
}

TEST(UnitNames, DisplayNameAddsTheDivision) {
    UnitTables units;
    AirGroup& group = units.placeGroup(0, 3, 2, 1, {});
    const std::string name = plat::sj("第一航空隊");
    plat::copyToField(group.name, sizeof group.name, name);
    // With no division number the name is shown as stored.
    EXPECT_EQ(unitDisplayName(0, kKindAirGroup, 3), name);
    group.divisionNumber = 2;
    EXPECT_EQ(unitDisplayName(0, kKindAirGroup, 3), name + " " + plat::sj("分隊") + "2");

    // The panels hold 37 bytes: a full name keeps the division word and loses the number.
    std::memset(group.name, 'A', 32);
    // 32 letters, a space and the four-byte division word fill the 37 bytes, so the number is
    // dropped.
    group.name[32] = '\0';
    EXPECT_EQ(unitDisplayName(0, kKindAirGroup, 3), std::string(32, 'A') + " " + plat::sj("分隊"));
    // An unterminated name is read to its field's end, and the cut does not split a character.
    group.name[32] = 'A';
    // 33 letters and the space leave three bytes, room for only the word's first two-byte
    // character.
    EXPECT_EQ(unitDisplayName(0, kKindAirGroup, 3), std::string(33, 'A') + " " + plat::sj("分"));

    plat::copyToField(units.placeFleet(1, 19, {}).name, 33, plat::sj("機動部隊"));
    EXPECT_EQ(unitDisplayName(1, kKindFleet, 19), plat::sj("機動部隊"));
    // Before placeBase the base slot answers an empty name; once placed, a base shows the fixed
    // name Base, and kind 9 is read as a base too.
    EXPECT_EQ(unitDisplayName(0, kKindBase, 0), "");
    units.placeBase(0, 0, 0, 0);
    EXPECT_EQ(unitDisplayName(0, kKindBase, 0), "Base");
    EXPECT_EQ(unitDisplayName(0, 9, 0), "Base");
    EXPECT_EQ(unitDisplayName(0, kKindFleet, 20), "");
}

TEST(UnitNames, OrderWords) {
    UnitTables units;
    Fleet& fleet = units.placeFleet(0, 0, {});
    AirGroup& group = units.placeGroup(0, 0, 2, 1, {});
    // Order -1 and order 3 give the same word, and an order past the known ones gives an empty
    // string.
    const std::pair<int16_t, const char*> fleetWords[] = {
        {-1, "待機"}, {0, "移動"}, {1, "艦戦"}, {2, "基戦"}, {3, "待機"}, {4, ""}};
    for (auto [order, word] : fleetWords) {
        fleet.order = order;
        EXPECT_EQ(unitOrderName(0, kKindFleet, 0), plat::sj(word)) << order;
    }
    struct GroupCase {
        int16_t status, mission;
        const char* word;
    };
    // Status 1 gives one fixed word and statuses 2, 5 and -1 another; status 0 picks its word by
    // mission -1 or 0, statuses 6 to 9 pick theirs by missions 1 to 6, and mission 7 gives none.
    const GroupCase groupWords[] = {
        {1, 1, "整備"},  {2, 1, "装備"},  {5, 1, "装備"},  {-1, 1, "装備"}, {0, -1, "待機"}, {0, 0, "移動"},
        {6, 1, "攻撃"},  {6, 2, "直衛"},  {6, 3, "索敵"},  {6, 4, "合流"},  {7, 5, "帰還"},  {9, 6, "追尾"},
        {6, 7, ""},
    };
    for (const auto& c : groupWords) {
        group.status = c.status;
        group.mission = c.mission;
        EXPECT_EQ(unitOrderName(0, kKindAirGroup, 0), plat::sj(c.word)) << c.status << "/" << c.mission;
    }
    units.placeBase(0, 0, 0, 0);
    // A base answers the same word as a group at status 1, and a negative fleet index answers
    // empty.
    EXPECT_EQ(unitOrderName(0, kKindBase, 0), plat::sj("整備"));
    EXPECT_EQ(unitOrderName(0, kKindFleet, -1), "");
}

TEST(UnitState, PositionsNationsAndTrails) {
    UnitTables units;
    Fleet& fleet = units.placeFleet(1, 2, {});
    fleet.position = {10, 20, 4};
    fleet.nation = 1;
    fleet.informationLevel = 3;
    AirGroup& group = units.placeGroup(1, 5, 0, 3, {});
    group.position = {30, 40, 8};
    group.nation = 2;
    Base& base = units.placeBase(1, 9, 50, 60);
    base.nation = 1;
    // Kind 5, like kind 9 in the names, is read from the base table, and side 2 answers 0, 0.
    const std::pair<UnitRef, MapPoint> positions[] = {{{1, kKindFleet, 2}, {10, 20}},
                                                      {{1, kKindAirGroup, 5}, {30, 40}},
                                                      {{1, kKindBase, 9}, {50, 60}},
                                                      {{1, 5, 9}, {50, 60}},
                                                      {{2, kKindFleet, 2}, {0, 0}}};
    for (const auto& [unit, point] : positions) {
        EXPECT_EQ(unitPosition(unit).x, point.x) << unit.kind;
        EXPECT_EQ(unitPosition(unit).y, point.y) << unit.kind;
    }
    EXPECT_EQ(unitNation(1, kKindFleet, 2), 1);
    EXPECT_EQ(unitNation(1, kKindAirGroup, 5), 2);
    EXPECT_EQ(unitNation(1, kKindBase, 9), 1);
    EXPECT_EQ(fleetInformationLevel(1, 2), 3);
    // Fleet 20 answers information level 0.
    EXPECT_EQ(fleetInformationLevel(1, 20), 0);

    fleetTrails[1][2] = {RouteNode{{1, 2, 0}, {}}, RouteNode{{3, 4, 0}, {}}};
    // The trail comes back as a copy: clearing it leaves the stored trail at two nodes.
    std::vector<RouteNode> copy = copyFleetTrail(1, 2);
    ASSERT_EQ(copy.size(), 2u);
    EXPECT_EQ(int{copy[1].point.y}, 4);
    copy.clear();
    EXPECT_EQ(fleetTrails[1][2].size(), 2u);
    airGroupTrails[1][5] = {RouteNode{{7, 8, 0}, {}}};
    EXPECT_EQ(copyAirGroupTrail(1, 5).size(), 1u);
    // Group 256 answers an empty trail.
    EXPECT_TRUE(copyAirGroupTrail(1, 256).empty());
}

}  // namespace
