#include "state/formations.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <vector>

#include "state/game_state.h"
#include "support/unit_tables.h"

using testing_support::UnitTables;

namespace {

// Formation position (1-based) -> slot number + 1, for the places in use.
template <size_t N>
std::map<int, int> placesOf(const I16 (&formation)[N]) {
    std::map<int, int> places;
    for (size_t p = 0; p < N; ++p)
        if (formation[p] != 0) places[static_cast<int>(p) + 1] = formation[p];
    return places;
}

class FleetFormation : public testing::Test {
protected:
    UnitTables t;
    int flagship = t.addShipType(6);
    int carrier = t.addShipType(0);
    int battleship = t.addShipType(1);
    int destroyer = t.addShipType(5);
    int class2 = t.addShipType(2);
    int class3 = t.addShipType(3);
    int class4 = t.addShipType(4);
    int unknownClass = t.addShipType(7);

    std::map<int, int> layout(std::initializer_list<int16_t> ships) {
        t.placeFleet(0, 3, ships);
        fleets[0][3].formation[51] = 9;  // left over from an earlier layout
        layoutFleetFormation(t.master(), 0, 3);
        return placesOf(fleets[0][3].formation);
    }
    int16_t id(int shipType) const { return static_cast<int16_t>(shipType); }
};

TEST_F(FleetFormation, CarriersWithoutAFlagshipLeaveTheFourthPlaceEmpty) {
    // Slots: battleship, then three carriers.
    EXPECT_EQ(layout({id(battleship), id(carrier), id(carrier), id(carrier)}),
              (std::map<int, int>{{1, 2}, {4, 3}, {2, 4}, {11, 1}}));
}

TEST_F(FleetFormation, WithoutFlagshipOrCarrierTheFirstShipTakesTheFront) {
    EXPECT_EQ(layout({id(destroyer), id(battleship)}), (std::map<int, int>{{1, 2}, {4, 1}}));
}

TEST_F(FleetFormation, FlagshipLeadsThenCarriersThenTheOtherClasses) {
    EXPECT_EQ(layout({id(destroyer), id(carrier), id(flagship), id(battleship)}),
              (std::map<int, int>{{1, 3}, {4, 2}, {11, 4}, {19, 1}}));
}

TEST_F(FleetFormation, ClassesOneToFiveFollowInTurnEachInSlotOrder) {
    // Slots 1-10 hold classes 5, 4, 3, 2, 1, 6, 0, 3, 2, 1. Placing order: slot 6 (class 6),
    // slot 7 (class 0), then from the fifth place on slots 5, 10, 4, 9, 3, 8, 2, 1, taking
    // positions 1, 4, then 11, 19, 7, 15, 5, 13, 9, 17.
    EXPECT_EQ(layout({id(destroyer), id(class4), id(class3), id(class2), id(battleship), id(flagship), id(carrier),
                      id(class3), id(class2), id(battleship)}),
              (std::map<int, int>{{1, 6}, {4, 7}, {11, 5}, {19, 10}, {7, 4}, {15, 9}, {5, 3}, {13, 8}, {9, 2}, {17, 1}}));
}

TEST_F(FleetFormation, FiftyTwoShipsTakeEveryPositionInTheOrder) {
    constexpr int kOrder[52] = {1,  4,  2,  3,  11, 19, 7,  15, 5,  13, 9,  17, 6,  14, 20, 12, 8,  16,
                                10, 18, 27, 35, 23, 31, 21, 29, 25, 33, 22, 30, 36, 28, 24, 32, 26, 34,
                                43, 51, 39, 47, 37, 45, 41, 49, 38, 46, 52, 44, 40, 48, 42, 50};
    Fleet& fleet = t.placeFleet(0, 3, {});
    for (int slot = 0; slot < kShipSlots; ++slot) fleet.shipIds[slot] = id(flagship);
    layoutFleetFormation(t.master(), 0, 3);
    for (int j = 0; j < 52; ++j) EXPECT_EQ(fleet.formation[kOrder[j] - 1], j + 1) << "place " << j;
}

TEST_F(FleetFormation, UnknownShipsAndOtherClassesAreLeftOutWhateverTheirDamage) {
    // A ship id past the table must not count as a carrier (the record of none has class 0).
    t.placeFleet(0, 3, {999, -4, id(unknownClass), id(destroyer)});
    fleets[0][3].shipDamage[3] = kShipSunk;
    layoutFleetFormation(t.master(), 0, 3);
    EXPECT_EQ(placesOf(fleets[0][3].formation), (std::map<int, int>{{1, 4}}));
}

TEST_F(FleetFormation, ShipsBeyondTheLastPlaceAreNotPlaced) {
    // One carrier and 51 destroyers: the carrier keeps places 2 to 4 free of other classes, so
    // 48 destroyers fit and the last three slots stay out.
    Fleet& fleet = t.placeFleet(0, 3, {id(carrier)});
    for (int slot = 1; slot < kShipSlots; ++slot) fleet.shipIds[slot] = id(destroyer);
    layoutFleetFormation(t.master(), 0, 3);
    const auto places = placesOf(fleet.formation);
    EXPECT_EQ(places.size(), 49u);
    EXPECT_EQ(places.at(1), 1);
    EXPECT_EQ(places.count(2) + places.count(3) + places.count(4), 0u);
    EXPECT_EQ(places.at(11), 2);
    for (const auto& [position, slot] : places) EXPECT_LE(slot, 49) << position;
}

TEST_F(FleetFormation, AUnitOutsideTheTableIsIgnored) {
    layoutFleetFormation(t.master(), 2, 0);
    layoutFleetFormation(t.master(), 0, 20);
    layoutFleetFormation(t.master(), 0, -1);
    SUCCEED();
}

class AirFormation : public testing::Test {
protected:
    UnitTables t;
    int16_t fighter = static_cast<int16_t>(t.addAircraftType(0));
    int16_t diveBomber = static_cast<int16_t>(t.addAircraftType(1));
    int16_t torpedoBomber = static_cast<int16_t>(t.addAircraftType(2));
    int16_t heavyBomber = static_cast<int16_t>(t.addAircraftType(3));
    int16_t scout = static_cast<int16_t>(t.addAircraftType(4));
    int16_t oddCategory = static_cast<int16_t>(t.addAircraftType(5));

    // Squadron i + 1 gets types[i]; the group's slots name them in order.
    std::map<int, int> layout(std::initializer_list<int16_t> types) {
        std::vector<int16_t> slots;
        int16_t number = 1;
        for (int16_t type : types) {
            t.placeSquadron(0, number, type, 10);
            slots.push_back(number++);
        }
        AirGroup& group = airGroups[0][7];
        group = {};
        for (size_t i = 0; i < slots.size(); ++i) group.squadrons[i] = slots[i];
        group.formation[14] = 3;  // left over from an earlier layout
        layoutAirGroupFormation(t.master(), 0, 7);
        return placesOf(airGroups[0][7].formation);
    }
};

TEST_F(AirFormation, EachCategoryTakesItsOwnOrder) {
    EXPECT_EQ(layout({fighter, fighter, torpedoBomber, scout}), (std::map<int, int>{{10, 1}, {5, 2}, {8, 3}, {7, 4}}));
}

TEST_F(AirFormation, FifteenSquadronsOfOneCategoryTakeItsWholeOrder) {
    struct Case {
        int16_t type;
        int order[15];
    };
    const Case cases[] = {
        {fighter, {10, 5, 15, 9, 4, 14, 8, 3, 13, 7, 2, 12, 6, 1, 11}},
        {torpedoBomber, {8, 3, 13, 7, 2, 12, 6, 1, 11, 9, 4, 14, 10, 5, 15}},
        {scout, {7, 2, 12, 6, 1, 11, 8, 3, 13, 9, 4, 14, 10, 5, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::map<int, int> expected;
        for (int slot = 0; slot < 15; ++slot) expected[c.order[slot]] = slot + 1;
        EXPECT_EQ(layout({c.type, c.type, c.type, c.type, c.type, c.type, c.type, c.type, c.type, c.type, c.type, c.type,
                          c.type, c.type, c.type}),
                  expected);
    }
}

TEST_F(AirFormation, AttackAircraftSkipPlacesTheFightersTook) {
    // Fighters take 10, 5, 15, 9, 4, 14, 8, 3, 13; the attack order then goes on past 8, 3, 13.
    const auto places = layout({fighter, fighter, fighter, fighter, fighter, fighter, fighter, fighter, fighter, diveBomber,
                                heavyBomber, scout, torpedoBomber});
    EXPECT_EQ(places.at(7), 10);
    EXPECT_EQ(places.at(2), 11);
    EXPECT_EQ(places.at(12), 13);
    // Reconnaissance scans its own order from the start: 7 and 2 are taken, 12 too, then 6.
    EXPECT_EQ(places.at(6), 12);
    EXPECT_EQ(places.size(), 13u);
}

TEST_F(AirFormation, SquadronsWithoutAKnownTypeOrCategoryAreLeftOut) {
    // Types 0, past the table (the record of none would read as a fighter) and negative, and
    // category 5: none placed. The squadron's active byte is not looked at.
    t.placeSquadron(0, 20, 0, 10);
    t.placeSquadron(0, 21, 99, 10);
    t.placeSquadron(0, 22, -3, 10);
    t.placeSquadron(0, 23, oddCategory, 10);
    t.placeSquadron(0, 24, fighter, 0).active = 0;
    AirGroup& group = airGroups[0][2];
    group = {};
    const int16_t slots[] = {20, 21, 22, 23, 300, -2, 24};
    for (size_t i = 0; i < std::size(slots); ++i) group.squadrons[i] = slots[i];
    layoutAirGroupFormation(t.master(), 0, 2);
    EXPECT_EQ(placesOf(group.formation), (std::map<int, int>{{10, 7}}));
}

}  // namespace
