#include "state/damage_points.h"

#include "state/game_state.h"

int32_t tallyDamagePoints() { return campaignProgress.damagePoints; }
