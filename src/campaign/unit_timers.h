#pragma once
// The countdowns of one game step: engagement cooldowns of fleets and airborne groups, the
// service time of squadrons, and air groups at home becoming ready once none of their squadrons
// is in service.
#include "campaign/game_step_context.h"

// Side 0 then side 1; on each side fleets, then squadrons, then air groups, so that a group
// becomes ready in the very step in which its last squadron's service runs out.
void tickUnitTimers(const GameStepContext& context);
