#pragma once
// Whether an air group can take off from or land on its home, which groups are ready to launch,
// and the order that sends a group home.
#include <vector>

#include "state/basic_records.h"

// 0 when the group can land at home. For carriers: -2 when some carriers are out of use but
// another can take the aircraft, -1 when none can; -1 too for a group that is not in use, has
// no home or a home out of use.
int airGroupLandingState(int side, int group);
bool canAirGroupLaunch(int side, int group);

// Role filters. In the counts 4 takes every role but reconnaissance and any other value that
// role alone; in the lists 0..3 take that role and any other value every role but
// reconnaissance.
constexpr int kAnyStrikeRole = 4;

// Ready groups: status 0, homed on the fleet or base (0-based index).
int countReadyAirGroupsOnFleet(int side, int fleet, int roleFilter);
int countReadyAirGroupsAtBase(int side, int base, int roleFilter);
std::vector<UnitRef> listReadyAirGroups(int side, int homeKind, int home, int roleFilter, bool launchableOnly);
std::vector<UnitRef> listReadyAirGroupsOnFleet(int side, int fleet, int roleFilter);
// Groups at home (status below 5), whether or not they could take off.
std::vector<UnitRef> listAirGroupsAt(int side, int homeKind, int home, int roleFilter);

// Turns an airborne group back towards its home. A group not in use, or whose home names no
// fleet or base, is left as it is.
void orderAirGroupReturn(int side, int group);
