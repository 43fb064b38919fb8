#pragma once
// Airborne air groups fly one game step: the route's end follows a moving target or home, the
// group moves, settles what the end of its route means (a new state, the way home, landing),
// burns fuel, turns back when fuel runs short, loses squadrons whose fuel is gone, and leaves a
// trail node. Landing puts the squadrons into maintenance; the computer side re-arms its spent
// strike aircraft at once.
#include <vector>

#include "campaign/game_step_context.h"
#include "state/basic_records.h"

// All 512 groups, side 0 then side 1; only groups in the air (status 6 or more) are moved.
void moveAirGroups(const GameStepContext& context);
// Takes the aircraft of the group that cannot land on their own carriers or base; a group left
// with nowhere to land is no longer in use.
void ditchUnrecoverable(int side, int index);
// Replaces the stored trail of one group; nothing for a group outside the table.
void storeAirGroupTrail(int side, int index, std::vector<RouteNode> trail);
