#pragma once
// Where the carriers and battle lines of the sample stages start and where stage 1's objective lies, shared by
// the unit files, the stage records and the computer side's plans. The bases stand where
// stage_maps puts them, on the coasts of the islands the map pictures draw.
#include "state/map_geometry.h"

namespace sample {

struct StageLayout {
    MapPoint jpCarriers, jpBattleLine;
    MapPoint usCarriers, usScreen;
};

// Stage 1 is held in the waters just north of side 0's island, away from the enemy's approach.
constexpr MapPoint kStage1HoldCentre{300, 1250};
constexpr int16_t kStage1HoldRadius = 150;

inline const StageLayout& stageLayout(int stage) {
    static constexpr StageLayout kStage1{{550, 1000}, {750, 1300}, {1050, 820}, {1700, 1500}};
    static constexpr StageLayout kStage2{{650, 850}, {750, 1250}, {1150, 780}, {2300, 1500}};
    // Stage 3 opens with the carriers 400 pixels apart.
    static constexpr StageLayout kStage3{{700, 800}, {1100, 1250}, {1100, 750}, {1250, 1200}};
    return stage == 1 ? kStage1 : stage == 2 ? kStage2 : kStage3;
}

}  // namespace sample
