/*
 * Zeroes the global unit arrays, empties every trail, message and event container, and sets each
 * scalar back to zero or to its default-constructed value. The unit track log's block is zeroed
 * through its byte view, and its map size is then restored on its own.
 */
#include "support/game_state_reset.h"

#include <cstring>

#include "state/game_state.h"

namespace testing_support {

void resetGameState() {
    std::memset(fleets, 0, sizeof fleets);
    std::memset(airGroups, 0, sizeof airGroups);
    std::memset(airSquadrons, 0, sizeof airSquadrons);
    std::memset(bases, 0, sizeof bases);
    for (auto& side : fleetTrails)
        for (auto& trail : side) trail.clear();
    for (auto& side : airGroupTrails)
        for (auto& trail : side) trail.clear();
    scenarioRecord = {};
    assistInfo = {};
    gameTime = {};
    isNight = weatherIndex = mapScrollX = mapScrollY = 0;
    eventMessages.clear();
    eventVariables.clear();
    eventFlags.clear();
    battleImageMessages.clear();
    messageLog.clear();
    // The map size is not part of the byte block, so zeroing the block leaves it untouched, and it
    // is set to kInitialTrackMapSize on the next line.
    std::memset(unitTrackLog.bytes().data(), 0, unitTrackLog.bytes().size());
    unitTrackLog.mapWidth = unitTrackLog.mapHeight = kInitialTrackMapSize;
    clockRunning = 0;
    selectedStageIndex = 0;
    mapDragging = miniMapDragging = 0;
    campaignProgress = CampaignProgress{};
}

}  // namespace testing_support
