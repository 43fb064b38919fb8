/*
 * Tests the map geometry helpers. Distance is the hypotenuse truncated to a whole number. Bearings
 * are clockwise degrees from north, which is negative y, and are built from that truncated
 * distance. The tests also cover the quadrant and leg of a point pair, the conversion of bearings
 * to math angles and to points, the sixteen compass sectors with their bounds, and truncation to
 * int held within range.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "state/map_geometry.h"

namespace {

struct PointCase {
    int32_t x1, y1, x2, y2;
    float expected;
};

TEST(MapGeometry, DistanceTruncatesTheHypotenuse) {
    // (1, 1) is 1.41, which truncates to 1, and (10, -10) is 14.14, which truncates to 14.
    const PointCase cases[] = {
        {0, 0, 3, 4, 5.0f},  {0, 0, 1, 1, 1.0f},   {5, 5, 5, 5, 0.0f},
        {10, 0, 0, 0, 10.0f}, {0, 7, 0, -2, 9.0f}, {0, 0, 10, -10, 14.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2);
        EXPECT_EQ(distanceBetween(c.x1, c.y1, c.x2, c.y2), c.expected);
    }
}

TEST(MapGeometry, FarPointsNeitherOverflowNorWrap) {
    // INT32_MIN to INT32_MAX spans 2^32 - 1, which does not fit in 32-bit integer arithmetic. As a
    // float, the expected literal rounds to 2^32.
    EXPECT_EQ(distanceBetween(INT32_MIN, 0, INT32_MAX, 0), 4294967295.0f);
    // Squaring 600,000 or 800,000 goes far past int32_t, and the answer must still be exactly
    // 1,000,000.
    EXPECT_EQ(distanceBetween(-300000, -400000, 300000, 400000), 1000000.0f);
}

TEST(MapGeometry, BearingsOfTheCompassPointsUseTheTruncatedDistance) {
    // Diagonals see a hypotenuse of 14 for 14.14, so they lean 0.58 degrees off the exact 45.
    const PointCase cases[] = {
        {0, 0, 0, -10, 0.0f},       {0, 0, 10, -10, 45.585f}, {0, 0, 10, 0, 90.0f},
        {0, 0, 10, 10, 135.585f},   {0, 0, 0, 10, 180.0f},    {0, 0, -10, 10, 225.585f},
        {0, 0, -10, 0, 270.0f},     {0, 0, -10, -10, 315.585f},
        {0, 0, 1, -2, 30.0f},  // sqrt(5) becomes 2: 30, not 26.57
        {7, 7, 7, 7, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "to " << c.x2 << "," << c.y2);
        EXPECT_NEAR(bearingBetween(c.x1, c.y1, c.x2, c.y2), c.expected, 1e-3);
    }
}

TEST(MapGeometry, AxisBearingsAreExactAndBelow360) {
    // An angle a hair above 90 would turn north into 359.99 and the icon into the wrong sector.
    EXPECT_EQ(bearingBetween(0, 0, 0, -10), 0.0f);
    EXPECT_EQ(bearingBetween(0, 0, 10, 0), 90.0f);
    EXPECT_EQ(bearingBetween(0, 0, 0, 10), 180.0f);
    EXPECT_EQ(bearingBetween(0, 0, -10, 0), 270.0f);
}

TEST(MapGeometry, EqualPointsHaveBearingZeroAndLeaveTheLegAlone) {
    float leg = 42.0f;
    // With equal points the distance is 0 and the leg argument is not written, so the caller's 42
    // survives. legBearing with a zero distance answers 0.
    EXPECT_EQ(distanceAndLeg(3, 3, 3, 3, leg), 0.0f);
    EXPECT_EQ(leg, 42.0f);
    EXPECT_EQ(bearingBetween(3, 3, 3, 3), 0.0f);
    EXPECT_EQ(legBearing(0.0f, 0.0f, 0), 0.0f);
}

TEST(MapGeometry, QuadrantsAndLegs) {
    struct Case {
        int32_t x2, y2;
        int quadrant;
        float leg;
    };
    // By these cases, quadrant 0 is north-east and includes due east and due north; 1 is
    // north-west and includes due west; 2 is south-west and includes due south; 3 is south-east.
    // The leg is |dx| in quadrants 0 and 2 and |dy| in quadrants 1 and 3.
    const Case cases[] = {
        {5, 0, 0, 5.0f},  {-5, 0, 1, 0.0f},  {0, 5, 2, 0.0f},  {0, -5, 0, 0.0f},
        {3, -4, 0, 3.0f}, {-3, -4, 1, 4.0f}, {-3, 4, 2, 3.0f}, {3, 4, 3, 4.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x2 << "," << c.y2);
        float leg = -1.0f;
        distanceAndLeg(0, 0, c.x2, c.y2, leg);
        EXPECT_EQ(leg, c.leg);
        EXPECT_EQ(quadrantOf(0, 0, c.x2, c.y2), c.quadrant);
    }
    // Equal points fall in quadrant 0.
    EXPECT_EQ(quadrantOf(1, 1, 1, 1), 0);
}

TEST(MapGeometry, BearingQuadrantAndAngle) {
    const int32_t bearings[] = {0, 89, 90, 179, 180, 269, 270, 359, -1, 400};
    // Bearings 0..89 map to 0, 90..179 to 3, 180..269 to 2 and 270..359 to 1, matching the
    // numbering of quadrantOf. -1 and 400 both land in 1.
    const int quadrants[] = {0, 0, 3, 3, 2, 2, 1, 1, 1, 1};
    for (size_t i = 0; i < std::size(bearings); ++i) EXPECT_EQ(bearingQuadrant(bearings[i]), quadrants[i]) << bearings[i];
    // The result is counter-clockwise degrees from east, 90 minus the bearing wrapped into 0..360:
    // bearing 180 gives -90, which becomes 270.
    EXPECT_EQ(bearingToAngle(0.0f), 90.0f);
    EXPECT_EQ(bearingToAngle(90.0f), 0.0f);
    EXPECT_EQ(bearingToAngle(180.0f), 270.0f);
    EXPECT_EQ(bearingToAngle(270.0f), 180.0f);
}

TEST(MapGeometry, PointAtBearing) {
    struct Case {
        int32_t bearing, distance;
        MapPoint expected;
    };
    // The points are taken from (100, 100), with north toward smaller y. At 45 degrees and
    // distance 100 each offset is 70.71, which truncates to 70, giving (170, 30).
    const Case cases[] = {
        {0, 50, {100, 50}},   {90, 50, {150, 100}}, {180, 50, {100, 150}}, {270, 50, {50, 100}},
        {45, 100, {170, 30}}, {135, 100, {170, 170}}, {225, 100, {30, 170}}, {315, 100, {30, 30}},
        {30, 0, {100, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "bearing " << c.bearing << " distance " << c.distance);
        const MapPoint p = pointAtBearing(100, 100, c.bearing, c.distance);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
    }
}

TEST(MapGeometry, CompassSectorBoundariesAndTheWrapThroughZero) {
    struct Case {
        float bearing;
        int sector;
    };
    // Sectors are 22.5 degrees wide. Sector 0 is centred on 270 and the numbers run clockwise, so
    // sector 4 wraps through north from 348.75 to 11.25. Each sector holds (start, end]: 11.25
    // stays in 4 while 348.75 belongs to 3. 360, negative bearings and NaN give 16.
    const Case cases[] = {
        {0.0f, 4},     {11.25f, 4},   {11.26f, 5},  {348.76f, 4},  {359.99f, 4}, {348.75f, 3},
        {90.0f, 8},    {78.75f, 7},   {180.0f, 12}, {270.0f, 0},   {258.75f, 15}, {258.76f, 0},
        {236.25f, 14}, {360.0f, 16},  {-0.01f, 16}, {NAN, 16},
    };
    for (const auto& c : cases) EXPECT_EQ(compassSector(c.bearing), c.sector) << c.bearing;
}

TEST(MapGeometry, CompassSectorBounds) {
    EXPECT_EQ(compassSectorBounds(0).start, 258.75f);
    EXPECT_EQ(compassSectorBounds(0).end, 281.25f);
    // In the sector that wraps through zero, start is greater than end.
    EXPECT_EQ(compassSectorBounds(4).start, 348.75f);
    EXPECT_EQ(compassSectorBounds(4).end, 11.25f);
    EXPECT_EQ(compassSectorBounds(15).start, 236.25f);
    EXPECT_EQ(compassSectorBounds(15).end, 258.75f);
    // Sector numbers outside 0..15 give empty bounds of 0 to 0.
    for (int none : {kNoCompassSector, -1, 1000}) {
        EXPECT_EQ(compassSectorBounds(none).start, 0.0f);
        EXPECT_EQ(compassSectorBounds(none).end, 0.0f);
    }
}

TEST(MapGeometry, TruncationTowardZeroHeldToRange) {
    // Truncation is toward zero; values past the int32_t range saturate to its ends, and NaN gives
    // 0.
    EXPECT_EQ(truncateToInt(2.9f), 2);
    EXPECT_EQ(truncateToInt(-2.9f), -2);
    EXPECT_EQ(truncateToInt(1e12f), INT32_MAX);
    EXPECT_EQ(truncateToInt(-1e12f), INT32_MIN);
    EXPECT_EQ(truncateToInt(NAN), 0);
}

}  // namespace
