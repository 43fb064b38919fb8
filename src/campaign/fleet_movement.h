#pragma once
// Fleets sail one game step along their planned routes. A fleet pursuing a known enemy fleet
// keeps the end of its route on that fleet, and every fleet that moves leaves a trail node.
#include <vector>

#include "campaign/game_step_context.h"
#include "state/basic_records.h"

// All 40 fleets, side 0 then side 1.
void moveFleets(const GameStepContext& context);
// Replaces the stored trail of one fleet; nothing for a fleet outside the table.
void storeFleetTrail(int side, int index, std::vector<RouteNode> trail);
