#pragma once
// The damage points of the stage in play, as the save header records them.
#include <cstdint>

// The total over the stage's judgement tables. For now the points of the last judgement
// (campaignProgress.damagePoints).
int32_t tallyDamagePoints();
