/*
 * Storage for the global game state declared in the header, the reset of the campaign progress,
 * and lookups that bounds-check a side and index before handing out a pointer into a table. Each
 * table is a fixed array with static lifetime, so a pointer returned by a lookup stays valid for
 * the whole run.
 */
#include "state/game_state.h"

Fleet fleets[kSideCount][kFleetsPerSide];
AirGroup airGroups[kSideCount][kAirGroupsPerSide];
AirSquadron airSquadrons[kSideCount][kSquadronsPerSide];
Base bases[kSideCount][kBasesPerSide];
std::vector<RouteNode> fleetTrails[kSideCount][kFleetsPerSide];
std::vector<RouteNode> airGroupTrails[kSideCount][kAirGroupsPerSide];

ScenarioRecord scenarioRecord;
AssistInfo assistInfo;
GameTime gameTime;
int32_t isNight;
int32_t weatherIndex;
int32_t mapScrollX;
int32_t mapScrollY;
std::vector<EventMessage> eventMessages;
std::vector<int16_t> eventVariables;
std::vector<uint8_t> eventFlags;
std::vector<BattleImageMessage> battleImageMessages;
std::vector<MessageLogEntry> messageLog;
UnitTrackLog unitTrackLog;
uint8_t clockRunning;
int32_t selectedStageIndex;
uint8_t mapDragging;
uint8_t miniMapDragging;
CampaignProgress campaignProgress;

// areaHoldCount starts at -1 (not counting), unlike the member's default of 0.
void CampaignProgress::reset() {
    frameCounter = 0;
    elapsedMinutes = 0;
    damagePoints = 0;
    dateEventHold = 0;
    areaHoldCount = -1;
    objectiveAchieved = 0;
    playTime[0] = playTime[1] = playTime[2] = 0;
    secondFrames = 0;
}

namespace {

// Count comes from the array's type, so every table shares one check: side 0 or 1, and index from
// 0 to Count - 1.
template <class Record, int Count>
Record* checkedAt(Record (&table)[kSideCount][Count], int side, int index) {
    if (!isValidSide(side) || index < 0 || index >= Count) return nullptr;
    return &table[side][index];
}

}  // namespace

Fleet* fleetAt(int side, int index) { return checkedAt(fleets, side, index); }
Fleet* fleetByNumber(int side, int number) { return number > 0 ? fleetAt(side, number - 1) : nullptr; }
AirGroup* airGroupAt(int side, int index) { return checkedAt(airGroups, side, index); }
AirSquadron* squadronAt(int side, int index) { return checkedAt(airSquadrons, side, index); }
// The slot value is the 0-based index itself, without the subtraction the ByNumber lookups make.
AirSquadron* squadronInSlot(int side, int slotValue) { return slotValue > 0 ? squadronAt(side, slotValue) : nullptr; }
Base* baseAt(int side, int index) { return checkedAt(bases, side, index); }
Base* baseByNumber(int side, int number) { return number > 0 ? baseAt(side, number - 1) : nullptr; }
std::vector<RouteNode>* fleetTrailAt(int side, int index) { return checkedAt(fleetTrails, side, index); }
std::vector<RouteNode>* airGroupTrailAt(int side, int index) { return checkedAt(airGroupTrails, side, index); }
