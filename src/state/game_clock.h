#pragma once
// Calendar arithmetic on the campaign clock and the time a unit needs between two points. The
// clock only ever moves on by whole minutes; seconds are carried and compared, never changed.
#include <cstdint>

#include "state/basic_records.h"
#include "state/master_tables.h"

bool isLeapYear(int32_t year);
// 1 when a is earlier than b, -1 when later, 0 when equal.
int compareGameTime(GameTime a, GameTime b);
// Carries into the hour, the day and at most one month (days past the next month's first are
// dropped); a minute pushed below zero stays negative, as nothing borrows from the hour.
GameTime addMinutes(GameTime time, int32_t minutes);
bool isWithinMinutes(GameTime a, GameTime b, int32_t minutes);

// isWithinMinutes(time, centre, minutes) for many times against one centre, with the window's
// ends worked out once: its last time, and for under a day its first time, which a calendar time
// (every field in its range) is compared with in place of adding the minutes to it. Any other
// time takes the sum, as isWithinMinutes does.
class MinutesWindow {
public:
    MinutesWindow(GameTime centre, int32_t minutes);
    bool contains(GameTime time) const;

private:
    GameTime centre_, first_{}, last_;
    int32_t minutes_;
    bool hasFirst_ = false;
};
// Minutes in whole five-minute steps for the fleet or air group to cover the way at its moving
// speed; 0 for a unit that does not move.
int32_t travelTimeMinutes(const MasterTables& master, int side, int index, bool isAirGroup, int32_t x1, int32_t y1,
                          int32_t x2, int32_t y2);
