/*
 * Tests the game calendar and travel-time helpers. It checks the leap-year rule and the signed
 * field-by-field ordering of GameTime. It checks minute addition with single carries through hour,
 * day, month and year, and the symmetric within-minutes check. MinutesWindow, built once from a
 * centre and a span, must agree with that check on every probe. The TravelTime fixture builds unit
 * tables in SetUp, and the travel tests read them through units.master().
 */
#include <gtest/gtest.h>

#include "state/game_clock.h"
#include "support/unit_tables.h"

namespace {

// Each int is cast to int16_t, so out-of-range values such as month 13, minute -5 or year -32768
// reach the clock functions unchanged; a year one past the int16_t range wraps in the cast. The
// second defaults to 0.
GameTime at(int year, int month, int day, int hour, int minute, int second = 0) {
    return {static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(day),
            static_cast<int16_t>(hour), static_cast<int16_t>(minute), static_cast<int16_t>(second)};
}

// Each field is compared on its own, so a failed carry reports exactly which field differs.
void expectTime(const GameTime& actual, const GameTime& expected) {
    EXPECT_EQ(actual.year, expected.year);
    EXPECT_EQ(actual.month, expected.month);
    EXPECT_EQ(actual.day, expected.day);
    EXPECT_EQ(actual.hour, expected.hour);
    EXPECT_EQ(actual.minute, expected.minute);
    EXPECT_EQ(actual.second, expected.second);
}

TEST(GameClock, LeapYears) {
    // Covers the four-hundred rule both ways: 2000 and 2400 are leap years, 1900 and 2100 are not.
    // Year 0 and year -4 count as leap years like any other multiple of four.
    const std::pair<int, bool> cases[] = {{2000, true}, {1900, false}, {1944, true}, {1943, false},
                                          {2100, false}, {2400, true}, {0, true},     {-4, true}};
    for (auto [year, leap] : cases) EXPECT_EQ(isLeapYear(year), leap) << year;
}

TEST(GameClock, CompareOrdersWordByWordAsSigned) {
    const GameTime base = at(1942, 6, 4, 7, 30, 10);
    EXPECT_EQ(compareGameTime(base, base), 0);
    // The result is seen from the first argument: 1 when the second time is later, -1 when it is
    // earlier, 0 when all six fields match.
    EXPECT_EQ(compareGameTime(base, at(1942, 6, 4, 7, 30, 11)), 1);
    EXPECT_EQ(compareGameTime(base, at(1942, 6, 4, 7, 29, 59)), -1);
    EXPECT_EQ(compareGameTime(base, at(1941, 12, 31, 23, 59)), -1);
    EXPECT_EQ(compareGameTime(at(1942, 6, 4, 7, -5), base), 1);  // a minute below 0 is earlier
}

TEST(GameClock, AddMinutesCarries) {
    struct Case {
        GameTime start;
        int minutes;
        GameTime expected;
    };
    // From 23:55 on a month's last day, five minutes cross into the next month: 2000 and 1944
    // reach the 29th of February, while 1900 goes to the 1st of March. 4320 minutes is 72 hours,
    // which pushes the 30th of April to day 33, yet the expected result is the 1st of May: the
    // overflowing day becomes 1. Negative minutes are not borrowed. A minute past 32767 wraps and
    // is not carried into the hour. Month 13 is given 31 days and rolls into January of the next
    // year, and month 0 rolls into month 1.
    const Case cases[] = {
        {at(1942, 6, 4, 10, 0), 5, at(1942, 6, 4, 10, 5)},
        {at(1942, 6, 4, 10, 55), 5, at(1942, 6, 4, 11, 0)},
        {at(1942, 1, 31, 23, 55), 5, at(1942, 2, 1, 0, 0)},
        {at(2000, 2, 28, 23, 55), 5, at(2000, 2, 29, 0, 0)},
        {at(1900, 2, 28, 23, 55), 5, at(1900, 3, 1, 0, 0)},
        {at(1944, 2, 29, 23, 55), 5, at(1944, 3, 1, 0, 0)},
        {at(1942, 12, 31, 23, 55), 5, at(1943, 1, 1, 0, 0)},
        {at(1942, 4, 30, 23, 55), 5, at(1942, 5, 1, 0, 0)},
        {at(1942, 4, 30, 10, 0), 4320, at(1942, 5, 1, 10, 0)},  // only one month is carried
        {at(1942, 6, 4, 12, 5), -10, at(1942, 6, 4, 12, -5)},   // no borrow
        {at(1942, 6, 4, 12, 5, 42), 60, at(1942, 6, 4, 13, 5, 42)},
        {at(1942, 6, 4, 0, 0), 32768, at(1942, 6, 4, 0, -32768)},  // the minute is a 16-bit word
        {at(1942, 13, 30, 23, 55), 5, at(1942, 13, 31, 0, 0)},    // an unknown month has 31 days
        {at(1942, 13, 31, 23, 55), 5, at(1943, 1, 1, 0, 0)},
        {at(1942, 0, 31, 23, 55), 5, at(1942, 1, 1, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start.month << "/" << c.start.day << " " << c.start.hour << ":"
                                        << c.start.minute << " + " << c.minutes);
        expectTime(addMinutes(c.start, c.minutes), c.expected);
    }
}

TEST(GameClock, EachMonthEndsOnItsOwnLastDay) {
    // 1943 is a common year; February of 1944 has its leap day.
    const int days1943[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Walks every month of the common year 1943. The day before the last day must roll onto the
    // last day, and the last day must roll onto the 1st of the next month; December rolls into
    // 1944.
    for (int month = 1; month <= 12; ++month) {
        const int last = days1943[month - 1];
        SCOPED_TRACE(testing::Message() << "month " << month);
        expectTime(addMinutes(at(1943, month, last - 1, 23, 55), 5), at(1943, month, last, 0, 0));
        expectTime(addMinutes(at(1943, month, last, 23, 55), 5),
                   month == 12 ? at(1944, 1, 1, 0, 0) : at(1943, month + 1, 1, 0, 0));
    }
    // The leap day is checked once, outside the loop, because the table holds only common-year
    // lengths.
    expectTime(addMinutes(at(1944, 2, 28, 23, 55), 5), at(1944, 2, 29, 0, 0));
}

// The check is symmetric in its first two times and inclusive: times 30 minutes apart are within
// 30 but not within 29. A time is within 0 of itself, and 23:50 to 00:10 of the next day counts as
// 20 minutes across the day change.
TEST(GameClock, WithinMinutes) {
    const GameTime ten = at(1942, 6, 4, 10, 0);
    const GameTime halfPast = at(1942, 6, 4, 10, 30);
    EXPECT_TRUE(isWithinMinutes(ten, halfPast, 30));
    EXPECT_TRUE(isWithinMinutes(halfPast, ten, 30));
    EXPECT_FALSE(isWithinMinutes(ten, halfPast, 29));
    EXPECT_FALSE(isWithinMinutes(halfPast, ten, 29));
    EXPECT_TRUE(isWithinMinutes(ten, ten, 0));
    EXPECT_TRUE(isWithinMinutes(at(1942, 6, 4, 23, 50), at(1942, 6, 5, 0, 10), 20));
}

// The window must say what isWithinMinutes says for every time: calendar times a minute apart
// across the window's ends, at month, leap-day and year ends, and times with fields out of range.
TEST(GameClock, MinutesWindowAgreesWithWithinMinutes) {
    // A leap year's window reaches back over the 29th of February.
    const MinutesWindow leap(at(1944, 3, 1, 2, 0), 480);
    // A span of 480 around 02:00 on the 1st of March reaches back to 18:00 on the 29th of February
    // inclusive, and one second earlier falls outside. Forward, 10:00 is inside and 10:00:01 is
    // not, so seconds count at both ends.
    EXPECT_TRUE(leap.contains(at(1944, 2, 29, 18, 0)));
    EXPECT_FALSE(leap.contains(at(1944, 2, 29, 17, 59, 59)));
    EXPECT_TRUE(leap.contains(at(1944, 3, 1, 10, 0)));
    EXPECT_FALSE(leap.contains(at(1944, 3, 1, 10, 0, 1)));

    // The centres sit at month, year and leap-day ends, carry fields out of range (hour 30, minute
    // 70, the 31st of February), and include both int16_t year extremes.
    const GameTime centres[] = {at(1942, 6, 4, 10, 0, 5), at(1944, 3, 1, 2, 0),   at(1943, 3, 1, 0, 30),
                                at(1943, 1, 1, 0, 5),     at(1942, 12, 31, 23, 0), at(1942, 6, 30, 23, 59),
                                at(1942, 6, 4, 30, 70),   at(1942, 2, 31, 1, 0),   at(-32768, 1, 1, 1, 0),
                                at(32767, 12, 31, 22, 0)};
    // The spans include 0, one minute short of a day, exactly a day (1440), a multi-day span, and
    // a negative span of -5.
    const int minutes[] = {0, 1, 120, 480, 1439, 1440, 3000, -5};
    uint32_t seed = 7;
    // A fixed-seed linear congruential step makes the random probes the same on every run. The
    // result drops the low 8 bits and returns a value in [0, span).
    auto next = [&seed](int span) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(span));
    };
    for (const GameTime& centre : centres)
        for (int m : minutes) {
            const MinutesWindow window(centre, m);
            auto expectSame = [&](const GameTime& t) {
                // ASSERT_EQ inside the lambda leaves only the lambda, so later probes still run
                // after a mismatch; the message names the centre, the span and the probe.
                ASSERT_EQ(window.contains(t), isWithinMinutes(t, centre, m))
                    << centre.year << "/" << centre.month << "/" << centre.day << " " << centre.hour << ":"
                    << centre.minute << " +-" << m << ": " << t.year << "/" << t.month << "/" << t.day << " " << t.hour
                    << ":" << t.minute << ":" << t.second;
            };
            // Every minute of forty days from the 25th of the month before the centre's.
            GameTime t = centre.month > 1 ? at(centre.year, centre.month - 1, 25, 0, 0) : at(centre.year - 1, 12, 25, 0, 0);
            // Steps one minute at a time through 57,600 minutes (forty days) by addMinutes, so the
            // probes cross every month end around the centre.
            for (int k = 0; k < 40 * 24 * 60; ++k, t = addMinutes(t, 1)) {
                // The second cycles through centre.second - 1, centre.second and centre.second +
                // 1, probing each window edge at one-second resolution.
                t.second = static_cast<int16_t>(centre.second + k % 3 - 1);
                expectSame(t);
            }
            // Random probes take a year within one of the centre, month -1..13, day -1..32, hour
            // -2..25, minute -3..62 and second 0..2, so fields out of range are compared too.
            for (int k = 0; k < 2000; ++k)
                expectSame(at(centre.year + next(3) - 1, next(15) - 1, next(34) - 1, next(28) - 2, next(66) - 3, next(3)));
        }
}

// SetUp fills four fleets on side 0. Fleet 0 holds ship types with moving speeds 12 and 30, fleet
// 1 holds no ships, fleet 2 holds one type whose moving speed is never set, and fleet 3 holds one
// type at speed 7. Each addShipType result is used as that type's index into units.warships.
class TravelTime : public testing::Test {
protected:
    testing_support::UnitTables units;
    void SetUp() override {
        const int slow = units.addShipType(1);
        units.warships[slow].speed[0] = 99;  // mode 0 is not the moving speed
        units.warships[slow].speed[1] = 12;
        const int fast = units.addShipType(1);
        units.warships[fast].speed[1] = 30;
        units.placeFleet(0, 0, {static_cast<int16_t>(slow), static_cast<int16_t>(fast)});
        units.placeFleet(0, 1, {});
        const int still = units.addShipType(1);
        units.placeFleet(0, 2, {static_cast<int16_t>(still)});
        const int odd = units.addShipType(1);
        units.warships[odd].speed[1] = 7;  // 58.33 hundredths a step, truncated to 58
        units.placeFleet(0, 3, {static_cast<int16_t>(odd)});
    }
};

TEST_F(TravelTime, WholeFiveMinuteStepsAtTheSlowestShip) {
    // Speed 12 covers 100 hundredths of a pixel a step.
    struct Case {
        int fleet;
        int32_t x2, y2;
        int32_t minutes;
    };
    // Minutes come in whole five-minute steps at the slower ship of fleet 0, speed 12, which
    // covers 100 hundredths a step. (250, 0) is 25,000 hundredths, so 250 steps or 1250 minutes;
    // 251 pixels take 251 steps, or 1255 minutes. (3, 4) is 500 hundredths, so 5 steps or 25
    // minutes.
    const Case cases[] = {
        {0, 250, 0, 1250}, {0, 251, 0, 1255}, {0, 0, 1, 5}, {0, 0, 0, 0}, {0, 3, 4, 25},
        {0, 51, 1, 255},   // 5100.98 hundredths truncate to 5100: 51 steps, not 52
        {3, 60, 0, 520},   // 6000 / 58 = 103.4: 104 steps (by 58.33 it would be 103)
        {0, 1, 30, 155},   // 3001.67 hundredths: one hundredth past 30 steps takes a 31st
        {3, 4, 34, 300},   // 3423.45 truncate to 3423 = 59 x 58 + 1: 60 steps
        {1, 833, 0, 5},    {1, 834, 0, 10},  // no ship afloat: speed 9999, 83,325 hundredths a step
        {2, 250, 0, 0},    // a speed of 0 never arrives; it answers 0 rather than divide by it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "fleet " << c.fleet << " to " << c.x2 << "," << c.y2);
        // false selects a fleet rather than an air group; the four numbers after it are the start
        // and end points.
        EXPECT_EQ(travelTimeMinutes(units.master(), 0, c.fleet, false, 0, 0, c.x2, c.y2), c.minutes);
    }
}

// An air group holding squadron types of speed 120 and 60 moves at 60, which covers 500 hundredths
// a step. 50 pixels take 10 steps (50 minutes), and 51 pixels take an eleventh step (55 minutes).
TEST_F(TravelTime, AirGroupsMoveAtTheirSlowestSquadron) {
    const int type = units.addAircraftType(0);
    units.aircraft[type].speed[1] = 120;
    const int slower = units.addAircraftType(1);
    units.aircraft[slower].speed[1] = 60;
    units.placeSquadron(0, 1, static_cast<int16_t>(type), 9);
    units.placeSquadron(0, 2, static_cast<int16_t>(slower), 9);
    units.placeGroup(0, 0, 2, 1, {1, 2});
    // 60 covers 500 hundredths a step.
    EXPECT_EQ(travelTimeMinutes(units.master(), 0, 0, true, 100, 100, 100, 150), 50);
    EXPECT_EQ(travelTimeMinutes(units.master(), 0, 0, true, 100, 100, 100, 151), 55);
    units.placeGroup(0, 1, 2, 1, {});
    // An air group with no squadrons answers 0, whereas an empty fleet in the fixture is given
    // speed 9999.
    EXPECT_EQ(travelTimeMinutes(units.master(), 0, 1, true, 0, 0, 500, 0), 0);
}

TEST_F(TravelTime, FarPointsDoNotOverflow) {
    // 40,000,000 pixels is 4,000,000,000 hundredths, past the int32_t range, yet the answer must
    // still be positive.
    EXPECT_GT(travelTimeMinutes(units.master(), 0, 0, false, -20000000, 0, 20000000, 0), 0);
}

}  // namespace
