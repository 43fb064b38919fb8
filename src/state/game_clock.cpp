/*
 * Calendar arithmetic on GameTime values, and travel times on the map. compareGameTime orders two
 * times field by field, and addMinutes carries a sum of minutes upward. isWithinMinutes combines
 * the two into a window test. MinutesWindow works out a centre's window ends once, so contains can
 * compare against them, falling back to the same sum isWithinMinutes uses. travelTimeMinutes turns
 * pixel coordinates into hundredths, measures the way and rounds it up to whole five-minute steps
 * at the unit's moving speed.
 */
#include "state/game_clock.h"

#include <algorithm>
#include <cstdint>

#include "state/map_geometry.h"
#include "state/unit_queries.h"

namespace {

// A month outside 1..12 from a data file counts as a long month.
int daysInMonth(int year, int month) {
    switch (month) {
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    case 2: return isLeapYear(year) ? 29 : 28;
    default: return 31;
    }
}

// Hundredths of a pixel, wrapped to 32 bits as the fixed-point positions are.
int32_t hundredths(int32_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value) * 100u); }

constexpr int kMovingSpeedMode = 1;
constexpr int64_t kStepMinutes = 5;

}  // namespace

// Year 100 is not a leap year; year 400 is.
bool isLeapYear(int32_t year) {
    if (year % 4 != 0) return false;
    if (year % 100 != 0) return true;
    return year % 400 == 0;
}

// Fields are compared as stored, without normalising, so an out-of-range minute orders by its raw
// value.
int compareGameTime(GameTime a, GameTime b) {
    const int16_t left[] = {a.year, a.month, a.day, a.hour, a.minute, a.second};
    const int16_t right[] = {b.year, b.month, b.day, b.hour, b.minute, b.second};
    for (int i = 0; i < 6; ++i) {
        if (left[i] < right[i]) return 1;
        if (left[i] > right[i]) return -1;
    }
    return 0;
}

// Example: 23:30 on day 31 of month 1 plus 60 gives minute 90, then hour 24, then day 32, and ends
// at 00:30 on day 1 of month 2.
GameTime addMinutes(GameTime time, int32_t minutes) {
    time.minute = static_cast<int16_t>(int64_t{time.minute} + minutes);
    const int hours = time.minute / 60;
    if (hours <= 0) return time;
    time.minute = static_cast<int16_t>(time.minute % 60);
    time.hour = static_cast<int16_t>(time.hour + hours);
    const int days = time.hour / 24;
    if (days <= 0) return time;
    time.hour = static_cast<int16_t>(time.hour % 24);
    time.day = static_cast<int16_t>(time.day + days);
    if (time.day > daysInMonth(time.year, time.month)) {
        time.day = 1;
        time.month = static_cast<int16_t>(time.month + 1);
        if (time.month > 12) {
            time.month = 1;
            time.year = static_cast<int16_t>(time.year + 1);
        }
    }
    return time;
}

// True when the later time is at most `minutes` after the earlier one. With a at 10:00, b at 10:20
// and 30 minutes, b is compared with 10:30 and is not later, so the result is true.
bool isWithinMinutes(GameTime a, GameTime b, int32_t minutes) {
    const int order = compareGameTime(a, b);
    if (order == 0) return true;
    if (order == 1) return compareGameTime(b, addMinutes(a, minutes)) != -1;
    return compareGameTime(a, addMinutes(b, minutes)) != -1;
}

namespace {

// Every field in its calendar range, short of the last year, where the sum would wrap: on these
// times, adding under a day's minutes keeps their order, so a sum reaches the centre exactly
// from the window's first time on.
bool isCalendarTime(const GameTime& t) {
    const int month = t.month, day = t.day, hour = t.hour, minute = t.minute;
    return t.year < INT16_MAX && month >= 1 && month <= 12 && day >= 1 && hour >= 0 && hour < 24 && minute >= 0 &&
           minute < 60 && (day <= 28 || day <= daysInMonth(t.year, month));
}

// The calendar time `minutes` (0 to under a day) before t.
GameTime minutesBefore(GameTime t, int32_t minutes) {
    // Borrowing a day: 00:10 less 30 minutes gives 23:40 the day before. On a 1st that is the last
    // day of the previous month, and on day 1 of month 1 it is day 31 of month 12 of the previous
    // year.
    int32_t inDay = int32_t{t.hour} * 60 + t.minute - minutes;
    if (inDay < 0) {
        inDay += 24 * 60;
        if (t.day > 1) {
            t.day = static_cast<int16_t>(t.day - 1);
        } else {
            if (t.month > 1) {
                t.month = static_cast<int16_t>(t.month - 1);
            } else {
                t.month = 12;
                t.year = static_cast<int16_t>(t.year - 1);
            }
            t.day = static_cast<int16_t>(daysInMonth(t.year, t.month));
        }
    }
    t.hour = static_cast<int16_t>(inDay / 60);
    t.minute = static_cast<int16_t>(inDay % 60);
    return t;
}

}  // namespace

MinutesWindow::MinutesWindow(GameTime centre, int32_t minutes)
    : centre_(centre), last_(addMinutes(centre, minutes)), minutes_(minutes) {
    // Year INT16_MIN is excluded because minutesBefore may step back a year. In every excluded
    // case hasFirst_ stays false and contains uses the sum.
    if (minutes < 0 || minutes >= 24 * 60 || !isCalendarTime(centre) || centre.year == INT16_MIN) return;
    first_ = minutesBefore(centre, minutes);
    // The shortcut is kept only when adding the minutes back to first_ lands exactly on the
    // centre.
    hasFirst_ = compareGameTime(addMinutes(first_, minutes), centre) == 0;
}

// With centre 12:00 and 30 minutes, last_ is 12:30 and first_ is 11:30. So 12:30 and 11:30 are in,
// and 11:29 is out.
bool MinutesWindow::contains(GameTime time) const {
    const int order = compareGameTime(time, centre_);
    if (order == 0) return true;
    if (order == -1) return compareGameTime(time, last_) != -1;
    if (hasFirst_ && isCalendarTime(time)) return compareGameTime(time, first_) != 1;
    return compareGameTime(centre_, addMinutes(time, minutes_)) != -1;
}

int32_t travelTimeMinutes(const MasterTables& master, int side, int index, bool isAirGroup, int32_t x1, int32_t y1,
                          int32_t x2, int32_t y2) {
    const float way = distanceBetween(hundredths(x1), hundredths(y1), hundredths(x2), hundredths(y2));
    const int64_t distance = static_cast<int64_t>(way);  // at most 6.1e9: within 64 bits
    const int64_t speed = isAirGroup ? airGroupSpeed(master, side, index, kMovingSpeedMode)
                                     : fleetSpeed(master, side, index, kMovingSpeedMode);
    // Hundredths of a pixel covered in one five-minute step. With speed 24 that is 200, so 1000
    // hundredths take 5 steps (25 minutes) and 1001 take 6.
    const int64_t perStep = speed * 100 / 12;
    if (perStep == 0) return 0;
    int64_t steps = distance / perStep;
    if (distance % perStep > 0) ++steps;
    return static_cast<int32_t>(std::clamp<int64_t>(steps * kStepMinutes, INT32_MIN, INT32_MAX));
}
