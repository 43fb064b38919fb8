#include <gtest/gtest.h>

#include "platform/random.h"
#include "state/detection.h"
#include "support/unit_tables.h"

namespace {

uint32_t nextState(uint32_t state) { return state * 214013u + 2531011u; }

// A generator state whose next draw is `roll` modulo 100.
uint32_t stateDrawing(int roll) {
    for (uint32_t state = 0;; ++state)
        if (static_cast<int>((nextState(state) >> 16) & 0x7FFF) % 100 == roll) return state;
}

class Detection : public testing::Test {
protected:
    testing_support::UnitTables units;
    const UnitRef fleet{0, kKindFleet, 0};
    const UnitRef group{0, kKindAirGroup, 0};
    const UnitRef base{0, kKindBase, 0};
    const UnitRef enemyGroup{1, kKindAirGroup, 0};

    void SetUp() override {
        units.rates.weatherPercent[0] = 80;
        units.rates.weatherPercent[1] = 100;
        units.rates.dayPercent = 100;
        units.rates.nightPercent = 50;
        scenarioRecord.dawnHour = 5;
        scenarioRecord.duskHour = 19;
        scenarioRecord.pilotSkill[0] = 70;
        gameTime = {1942, 6, 4, 12, 0, 0};

        const int cruiser = units.addShipType(2);
        units.warships[cruiser].searchPower = 50;
        units.warships[cruiser].searchRange = 100;
        const int weaker = units.addShipType(3);
        units.warships[weaker].searchPower = 20;
        units.warships[weaker].searchRange = 300;
        units.placeFleet(0, 0, {static_cast<int16_t>(cruiser), static_cast<int16_t>(weaker)}).position = {1000, 1000, 0};

        const int scout = units.addAircraftType(4);
        units.aircraft[scout].searchPower = 30;
        units.aircraft[scout].searchRange = 200;
        units.placeSquadron(0, 1, static_cast<int16_t>(scout), 3);
        units.placeGroup(0, 0, 0, 1, {1}).position = {2000, 2000, 0};
        // The other side's group flies the same scouts with pilots of its own.
        scenarioRecord.pilotSkill[1] = 40;
        units.placeSquadron(1, 1, static_cast<int16_t>(scout), 3);
        units.placeGroup(1, 0, 0, 1, {1}).position = {2000, 2000, 0};

        Base& home = units.placeBase(0, 0, 500, 500);
        home.searchPower = 60;
        home.searchRange = 150;
    }

    // The roll's answer for a given draw; exactly one draw is taken.
    bool rollWith(int roll, bool half, UnitRef observer) {
        const uint32_t state = stateDrawing(roll);
        plat::setRandomState(state);
        const bool seen = half ? rollDetectionHalf(units.master(), observer) : rollDetection(units.master(), observer);
        EXPECT_EQ(plat::randomState(), nextState(state)) << "one draw for roll " << roll;
        return seen;
    }
};

TEST_F(Detection, RollSucceedsUpToTheChance) {
    // The best ship's 50 in weather of 80 by day: chance 40, half 20.
    weatherIndex = 0;
    struct Case {
        int roll;
        bool half;
        bool seen;
    };
    const Case cases[] = {{0, false, true},  {40, false, true}, {41, false, false}, {99, false, false},
                          {20, true, true},  {21, true, false}, {0, true, true}};
    for (const auto& c : cases) EXPECT_EQ(rollWith(c.roll, c.half, fleet), c.seen) << c.roll << (c.half ? " half" : "");
}

TEST_F(Detection, AirGroupChanceFallsByNightAndPilotSkill) {
    // 30 in weather of 100 at night (50 percent) with pilots of 70: 30, then 15, then 10.
    weatherIndex = 1;
    gameTime.hour = 4;
    EXPECT_TRUE(rollWith(10, false, group));
    EXPECT_FALSE(rollWith(11, false, group));
    gameTime.hour = 19;  // dusk begins the night
    EXPECT_FALSE(rollWith(11, false, group));
    gameTime.hour = 5;  // and dawn ends it: 30 * 70 / 100 = 21
    EXPECT_TRUE(rollWith(21, false, group));
    EXPECT_FALSE(rollWith(22, false, group));
}

// Each step truncates before the next: a product taken whole would give one more in each case.
TEST_F(Detection, ChanceTruncatesAfterWeatherLightAndSkill) {
    struct Case {
        UnitRef observer;
        int16_t power, weather, day, night, skill;
        int hour;
        int64_t chance;
    };
    const Case cases[] = {
        {fleet, 50, 80, 90, 50, 70, 12, 36},  // by day the day percent: 40, then 36; no pilots for ships
        {fleet, 7, 50, 100, 60, 70, 4, 1},    // 3.5 to 3, then 1.8 to 1
        {group, 7, 50, 100, 100, 60, 12, 1},  // 3.5 to 3, 3, then 1.8 to 1
        {group, 30, 100, 100, 50, 70, 18, 21},
        {enemyGroup, 30, 100, 100, 50, 70, 18, 12},  // side 1's pilots: 30 * 40 / 100
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.observer.kind << " power " << c.power << " hour " << c.hour);
        units.warships[1].searchPower = units.warships[2].searchPower = c.power;
        units.aircraft[1].searchPower = c.power;
        units.rates.weatherPercent[2] = c.weather;
        units.rates.dayPercent = c.day;
        units.rates.nightPercent = c.night;
        scenarioRecord.pilotSkill[0] = c.skill;
        weatherIndex = 2;
        gameTime.hour = static_cast<int16_t>(c.hour);
        isNight = c.hour >= 5 && c.hour < 19;  // the stored flag says the opposite: the clock decides
        EXPECT_EQ(detectionChance(units.master(), c.observer), c.chance);
    }
}

TEST(DetectionRoll, HalfChanceTruncates) {
    // 41 halves to 20: a draw of 21 fails.
    const struct {
        int roll;
        bool seen;
    } cases[] = {{20, true}, {21, false}};
    for (const auto& c : cases) {
        plat::setRandomState(stateDrawing(c.roll));
        EXPECT_EQ(rollDetectionHalf(41), c.seen) << c.roll;
    }
}

TEST_F(Detection, ANilChanceStillSeesOnARollOfZero) {
    weatherIndex = 1;
    bases[0][0].damage = 4;  // a destroyed base searches with 0
    EXPECT_TRUE(rollWith(0, false, base));
    EXPECT_FALSE(rollWith(1, false, base));
    bases[0][0].damage = 3;
    EXPECT_TRUE(rollWith(60, false, base));
    EXPECT_FALSE(rollWith(61, false, base));
    EXPECT_TRUE(rollWith(60, false, {0, 7, 0}));  // any other kind searches as a base
    EXPECT_FALSE(rollWith(61, false, {0, 7, 0}));
}

TEST_F(Detection, WeatherOutsideTheTableSeesNothing) {
    for (int weather : {5, 6, -1, 1000}) {
        weatherIndex = weather;
        EXPECT_TRUE(rollWith(0, false, fleet)) << weather;
        EXPECT_FALSE(rollWith(1, false, fleet)) << weather;
    }
}

TEST_F(Detection, RangeOfFleetsGroupsAndBases) {
    // The fleet looks as far as its farthest-seeing ship: 300.
    fleets[0][1] = fleets[0][0];
    struct Case {
        UnitRef observer;
        int32_t x, y;
        bool within;
    };
    const Case cases[] = {
        {fleet, 1300, 1000, true}, {fleet, 1301, 1000, false}, {fleet, 1212, 1212, true},  // 299.8 truncates to 299
        {group, 2200, 2000, true}, {group, 2000, 2201, false},
        {base, 650, 500, true},    {base, 651, 500, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "observer kind " << c.observer.kind << " target " << c.x << "," << c.y);
        fleets[0][1].position = {c.x, c.y, 0};
        EXPECT_EQ(isWithinRange(units.master(), c.observer, {0, kKindFleet, 1}), c.within);
    }
}

// The range test is the truncated single-precision distance, rounding included: far out on the
// map a point one or two pixels past the range can still be in it.
TEST(SearchCircleRange, FollowsTheSinglePrecisionDistance) {
    struct Case {
        SearchCircle circle;
        MapPoint point;
        bool within;
    };
    const Case cases[] = {
        {{{0, 0}, 5}, {3, 4}, true},   {{{0, 0}, 5}, {4, 4}, true},  // 5.66 truncates to 5
        {{{0, 0}, 5}, {4, 5}, false},  {{{0, 0}, -1}, {0, 0}, false},
        {{{0, 0}, 16777216}, {16777217, 0}, true},     // 16777217 rounds to 16777216
        {{{0, 0}, 16777216}, {-16777217, 0}, true},
        {{{0, 0}, 16777216}, {0, 16777219}, false},    // rounds to 16777220
        {{{INT32_MIN, 0}, INT32_MAX}, {0, 0}, true},   // 2^31 against the range rounded to 2^31
        {{{INT32_MIN, 0}, INT32_MAX}, {INT32_MAX, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.circle.range << " to " << c.point.x << "," << c.point.y);
        EXPECT_EQ(isWithinRange(c.circle, c.point), c.within);
    }
}

TEST_F(Detection, RangeEdgeCases) {
    // Targets and observers stand where their own side's tables put them: side 0's fleet 2 is
    // at 0, 0 and its base 1 at 500, 500.
    units.placeFleet(1, 1, {}).position = {1300, 1000, 0};
    EXPECT_TRUE(isWithinRange(units.master(), fleet, {1, kKindFleet, 1}));
    units.placeBase(1, 0, 1000, 1140).searchRange = 150;
    EXPECT_TRUE(isWithinRange(units.master(), {1, kKindBase, 0}, fleet));

    const UnitRef farBase{0, kKindBase, 5};
    EXPECT_TRUE(isWithinRange(units.master(), fleet, farBase));  // a base target is always within range
    bases[0][0].damage = 4;
    bases[0][0].active = 0;
    fleets[0][0].position = {600, 500, 0};
    EXPECT_TRUE(isWithinRange(units.master(), base, fleet));  // the stored range, whatever the base's state
    EXPECT_TRUE(isWithinRange(units.master(), {0, 7, 0}, fleet));  // any other kind looks as a base
    airGroups[0][0].position = {650, 500, 0};  // a group target is placed by its own position
    EXPECT_TRUE(isWithinRange(units.master(), base, group));
    airGroups[0][0].position = {651, 500, 0};
    EXPECT_FALSE(isWithinRange(units.master(), base, group));
    EXPECT_FALSE(isWithinRange(units.master(), {0, kKindFleet, 20}, fleet));
    EXPECT_FALSE(isWithinRange(units.master(), base, {2, kKindFleet, 0}));
}

TEST_F(Detection, GroupTurnsBackWhenFuelOnlyJustBringsItHome) {
    fleets[0][0].position = {1000, 1000, 0};
    airGroups[0][0].position = {1000, 1100, 0};  // 100 pixels: 150 of fuel needed
    struct Case {
        int16_t homeKind, homeNumber, fuel;
        bool mustReturn;
    };
    const Case cases[] = {
        {0, 1, 150, true}, {0, 1, 151, false}, {2, 2, 150, true}, {2, 2, 151, false},
        {1, 2, 151, false},  // any kind but a fleet is a base: fleet 2 lies 1486 pixels off
        {0, 0, 0, false},  {0, 21, 0, false},  {2, 0, 0, false},  {2, 101, 0, false},  // no home: nothing is due
    };
    units.placeBase(0, 1, 1100, 1100);
    fleets[0][0].active = 0;  // the home's state is not asked
    bases[0][1].active = 0;
    bases[0][1].damage = 4;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "home " << c.homeKind << "/" << c.homeNumber << " fuel " << c.fuel);
        airGroups[0][0].homeKind = c.homeKind;
        airGroups[0][0].homeNumber = c.homeNumber;
        airGroups[0][0].fuel = c.fuel;
        EXPECT_EQ(mustAirGroupReturn(0, 0), c.mustReturn);
    }
    EXPECT_FALSE(mustAirGroupReturn(0, 256));

    // A side-1 group goes home to its own side's fleet, 100 pixels off; side 0's fleet 1 is beside it.
    units.placeFleet(1, 0, {}).position = {2000, 2100, 0};
    fleets[0][0].position = {2000, 2000, 0};
    airGroups[1][0].fuel = 150;
    EXPECT_TRUE(mustAirGroupReturn(1, 0));
    airGroups[1][0].fuel = 151;
    EXPECT_FALSE(mustAirGroupReturn(1, 0));
}

}  // namespace
