#pragma once
// Where the units of sample stages 1 and 2 start and where stage 1's objective lies, shared by
// the unit files, the stage records and the computer side's plans. The bases stand on the
// islands the map pictures draw for them.
#include "state/map_geometry.h"

namespace sample {

struct StageLayout {
    MapPoint jpCarriers, jpBattleLine, jpBase;
    MapPoint usCarriers, usScreen, usBase;
};

// Stage 1 is held in the waters just north of side 0's island, away from the enemy's approach.
constexpr MapPoint kStage1HoldCentre{300, 1250};
constexpr int16_t kStage1HoldRadius = 150;

inline const StageLayout& stageLayout(int stage) {
    static constexpr StageLayout kStage1{{550, 1000}, {750, 1300}, {250, 1500}, {1150, 800}, {1700, 1500}, {1850, 1750}};
    static constexpr StageLayout kStage2{{650, 850}, {750, 1250}, {250, 1500}, {1350, 750}, {2300, 1500}, {2450, 1750}};
    return stage == 1 ? kStage1 : kStage2;
}

}  // namespace sample
