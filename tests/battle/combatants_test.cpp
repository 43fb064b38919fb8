/*
 * Tests that each side's air groups and fleets are gathered into flat per-plane and per-ship
 * lists, and that edited lists are written back into the squadron, group and fleet tables. Each
 * test follows the same order: place units, collect a list, change entries the way combat would,
 * then apply the list. The collected entries follow the order in which the group or fleet holds
 * its squadrons or ships. Only the shown effects on counts, damage, flags and group activity are
 * checked.
 */
#include "battle/combatants.h"

#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "state/game_state.h"

namespace {

using testing_support::BattleFixture;

class Combatants : public BattleFixture {};

// Squadron 1 yields one entry per plane, numbered from 1. Squadrons with no aircraft, no type or
// an inactive flag yield nothing. Non-fighters follow the group's listing 3, 1, 2, so squadron 3
// comes before squadron 2. Group 999 yields an empty list rather than failing.
TEST_F(Combatants, AircraftAreGatheredPerPlaneInSlotOrderByKind) {
    units.placeSquadron(0, 3, static_cast<int16_t>(bomber), 2);
    units.placeSquadron(0, 1, static_cast<int16_t>(ace), 2);
    units.placeSquadron(0, 2, static_cast<int16_t>(scout), 1);
    units.placeSquadron(0, 4, static_cast<int16_t>(ace), 0);          // no aircraft
    units.placeSquadron(0, 5, 0, 3);                                  // no type
    units.placeSquadron(0, 6, static_cast<int16_t>(ace), 4).active = 0;
    units.placeGroup(0, 7, kKindFleet, 1, {3, 1, 2, 4, 5, 6});
    airGroups[0][7].active = 0;  // the group's own state is not examined

    const auto fighters = collectAircraftCombatants(master(), 0, 7, AircraftKind::Fighters);
    ASSERT_EQ(fighters.size(), 2u);
    EXPECT_EQ(fighters[0].squadronNumber, 1);
    EXPECT_EQ(fighters[0].planeNumber, 1);
    EXPECT_EQ(fighters[1].planeNumber, 2);
    EXPECT_EQ(fighters[1].aircraftType, ace);
    EXPECT_EQ(fighters[1].alive, 1);

    const auto others = collectAircraftCombatants(master(), 0, 7, AircraftKind::NonFighters);
    ASSERT_EQ(others.size(), 3u);
    EXPECT_EQ(others[0].squadronNumber, 3);
    EXPECT_EQ(others[1].squadronNumber, 3);
    EXPECT_EQ(others[2].squadronNumber, 2);  // reconnaissance counts as a non-fighter
    EXPECT_TRUE(collectAircraftCombatants(master(), 0, 999, AircraftKind::Fighters).empty());
}

TEST_F(Combatants, AFighterGroupHasNoNonFighters) {
    units.placeSquadron(1, 1, static_cast<int16_t>(ace), 5);
    units.placeGroup(1, 0, kKindBase, 1, {1});
    EXPECT_TRUE(collectAircraftCombatants(master(), 1, 0, AircraftKind::NonFighters).empty());
}

// Entries 0 to 2 belong to squadron 1 and entry 3 to squadron 2. Killing entries 0, 2 and 3 leaves
// counts of 1 and 0. Neither the emptied squadron nor its group is made inactive.
TEST_F(Combatants, LossesLowerOnlyTheSquadronCounts) {
    units.placeSquadron(0, 1, static_cast<int16_t>(ace), 3);
    units.placeSquadron(0, 2, static_cast<int16_t>(ace), 1);
    units.placeGroup(0, 0, kKindFleet, 1, {1, 2});
    auto list = collectAircraftCombatants(master(), 0, 0, AircraftKind::Fighters);
    list[0].alive = list[2].alive = list[3].alive = 0;
    applyAircraftLosses(0, list);
    EXPECT_EQ(count(0, 1), 1);
    EXPECT_EQ(count(0, 2), 0);
    EXPECT_EQ(airSquadrons[0][2].active, 1);
    EXPECT_EQ(airGroups[0][0].active, 1);
}

// The empty slot 1 and the sunk slot 3 are skipped, so only slots 0 and 2 come back. Formation
// entry 0 holds 3, which places slot 2 at position 0. Slot 0 is named by no entry, so it gets
// kNoFormationPosition. Fleet 20 gives an empty list.
TEST_F(Combatants, ShipsAreGatheredAfloatWithTheirFormationPositions) {
    const int carrier = units.addShipType(kShipClassCarrier);
    const int destroyer = units.addShipType(5);
    units.warships[destroyer].surfaceRole = 2;
    Fleet& fleet = units.placeFleet(1, 2, {static_cast<int16_t>(carrier), 0, static_cast<int16_t>(destroyer),
                                           static_cast<int16_t>(destroyer)});
    fleet.shipDamage[0] = 2;
    fleet.shipFlags[0] = kCannotLaunch;
    fleet.shipDamage[3] = kShipSunk;
    fleet.formation[0] = 3;  // slot 2 leads; slot 0 stands in no position
    const auto ships = collectShipCombatants(master(), 1, 2);
    ASSERT_EQ(ships.size(), 2u);
    EXPECT_EQ(ships[0].slot, 0);
    EXPECT_EQ(ships[0].shipClass, kShipClassCarrier);
    EXPECT_EQ(ships[0].damage, 2);
    EXPECT_EQ(ships[0].flags, kCannotLaunch);
    EXPECT_EQ(ships[0].aircraftLost, 0);
    EXPECT_EQ(ships[0].formationPosition, kNoFormationPosition);
    EXPECT_EQ(ships[1].slot, 2);
    EXPECT_EQ(ships[1].surfaceRole, 2);
    EXPECT_EQ(ships[1].formationPosition, 0);
    EXPECT_TRUE(collectShipCombatants(master(), 1, 20).empty());
}

// A fleet with two carriers; carrier A's squadrons are spread over two on-deck groups and an
// airborne one.
class ShipWriteBack : public Combatants {
protected:
    // Type ids of the two carriers, looked up by the squadrons' home-ship field.
    int carrierA = 0, carrierB = 0;
    void SetUp() override {
        Combatants::SetUp();
        carrierA = units.addShipType(kShipClassCarrier);
        carrierB = units.addShipType(kShipClassCarrier);
        units.placeFleet(0, 0, {static_cast<int16_t>(carrierA), static_cast<int16_t>(carrierB)});
        units.placeSquadron(0, 1, static_cast<int16_t>(bomber), 3, static_cast<int16_t>(carrierA));
        units.placeSquadron(0, 2, static_cast<int16_t>(ace), 4, static_cast<int16_t>(carrierB));
        units.placeSquadron(0, 3, static_cast<int16_t>(bomber), 5, static_cast<int16_t>(carrierA));
        units.placeSquadron(0, 4, static_cast<int16_t>(bomber), 6, static_cast<int16_t>(carrierA));
        units.placeGroup(0, 0, kKindFleet, 1, {1, 2});
        units.placeGroup(0, 1, kKindFleet, 1, {3});
        units.placeGroup(0, 2, kKindFleet, 1, {4}).status = 6;  // airborne
        // Carrier A's squadron in a group at home on another fleet.
        units.placeSquadron(0, 5, static_cast<int16_t>(bomber), 7, static_cast<int16_t>(carrierA));
        units.placeGroup(0, 3, kKindFleet, 2, {5});
        // And one at a base whose number is the fleet's.
        units.placeSquadron(0, 6, static_cast<int16_t>(bomber), 8, static_cast<int16_t>(carrierA));
        units.placeGroup(0, 4, kKindBase, 1, {6});
    }
    // Always collects side 0's fleet 0, the fleet built in SetUp.
    std::vector<ShipCombatant> ships() { return collectShipCombatants(master(), 0, 0); }
};

// Carrier A's squadrons in deck groups 0 and 1 go to zero. Airborne group 2 keeps its aircraft, as
// do groups away on fleet 2 or at base 1. Group 1 retires because it is left empty. Group 0 stays
// active because carrier B's squadron 2 remains. A sunk ship's flags are stored as zero.
TEST_F(ShipWriteBack, ASunkCarrierLosesItsDeckAircraftAndLeavesEmptyGroupsInactive) {
    auto list = ships();
    list[0].damage = kShipSunk;
    list[0].flags = kCannotLaunch | kAircraftLostAboard;
    applyShipResults(0, 0, list);
    EXPECT_EQ(fleets[0][0].shipDamage[0], kShipSunk);
    EXPECT_EQ(fleets[0][0].shipFlags[0], 0);
    EXPECT_EQ(count(0, 1), 0);
    EXPECT_EQ(count(0, 3), 0);
    EXPECT_EQ(count(0, 2), 4);  // the other carrier's
    EXPECT_EQ(count(0, 4), 6);  // airborne
    EXPECT_EQ(count(0, 5), 7);  // at home on another fleet
    EXPECT_EQ(count(0, 6), 8);  // at a base
    EXPECT_EQ(airGroups[0][3].active, 1);
    EXPECT_EQ(airGroups[0][0].active, 1);
    EXPECT_EQ(airGroups[0][1].active, 0);
    EXPECT_EQ(airGroups[0][2].active, 1);
}

// Squadron 3 is emptied beforehand. Group 1 then retires when carrier B sinks, even though it
// never held carrier B's aircraft.
TEST_F(ShipWriteBack, ASunkShipWithoutSquadronsStillRetiresEmptyDeckGroups) {
    airSquadrons[0][3].count = 0;
    auto list = ships();
    list[1].damage = kShipSunk;
    applyShipResults(0, 0, list);
    EXPECT_EQ(count(0, 2), 0);
    EXPECT_EQ(airGroups[0][0].active, 1);  // carrier A's bombers are still aboard
    EXPECT_EQ(airGroups[0][1].active, 0);
}

// Losses drain group 0's squadron 1 (3 planes) before group 1's squadron 3 (5 planes). For
// example, 7 lost leaves 0 and 1, and 8 lost empties both. A loss of 30 is capped at what is
// aboard.
TEST_F(ShipWriteBack, AircraftLostAboardAreTakenInGroupAndSlotOrder) {
    struct Case {
        int lost;
        int16_t first, second;  // squadrons 1 and 3 afterwards
        uint8_t secondGroupActive;
    };
    for (const Case& c : {Case{2, 1, 5, 1}, Case{3, 0, 5, 1}, Case{7, 0, 1, 1}, Case{8, 0, 0, 0}, Case{30, 0, 0, 0}}) {
        // SetUp runs again so each case starts from the same counts.
        SetUp();
        auto list = ships();
        list[0].damage = 3;
        list[0].flags = kCannotRecover | kAircraftLostAboard;
        list[0].aircraftLost = static_cast<int16_t>(c.lost);
        applyShipResults(0, 0, list);
        SCOPED_TRACE(c.lost);
        EXPECT_EQ(fleets[0][0].shipDamage[0], 3);
        // Write-back clears kAircraftLostAboard but keeps kCannotRecover.
        EXPECT_EQ(fleets[0][0].shipFlags[0], kCannotRecover);
        EXPECT_EQ(count(0, 1), c.first);
        EXPECT_EQ(count(0, 3), c.second);
        EXPECT_EQ(count(0, 4), 6);
        EXPECT_EQ(count(0, 5), 7);
        EXPECT_EQ(count(0, 6), 8);
        EXPECT_EQ(airGroups[0][1].active, c.secondGroupActive);
        EXPECT_EQ(airGroups[0][0].active, 1);
    }
}

}  // namespace
