#pragma once
// Whether the stage's objective is met, when the stage ends and how well the player did. The
// objective is one of two kinds: a fleet holding an area for a time, or the ships of named
// classes brought down to a number. The progress values live in campaignProgress.
#include <cstdint>

#include "campaign/game_step_context.h"

// ClearLevel: 1 great defeat, 2 defeat, 3 draw, 4 narrow victory, 5 victory, 6 great victory.
constexpr int kNoClearLevel = 0;

// The area fleet lies within the area's radius, whether it is still in use or not.
bool isTargetFleetInArea();
// A ship-reduction stage whose named ships are down to the allowed number; false on an area stage.
bool isShipReductionMet(const MasterTables& master);
// The clear level for the damage points and whether the objective was met.
int judgeClearLevel(int32_t points, DebugLog* log = nullptr);

// Counts the minutes the area fleet holds its area, once per game step (area stages only).
void updateAreaHold(const GameStepContext& context);
// The end-of-step checks: marks the objective met, and when the stage ends now tallies the
// damage points, judges them and queues the ending events. Gives the clear level of the ended
// stage for the caller to record in Application::clearLevel, or kNoClearLevel while it goes on.
int checkStageEnd(const GameStepContext& context);
