#pragma once
// The process-wide game state of the stage in play: the unit tables of both sides, the movement
// trails, the clock and weather, the scroll position, the stage's scenario records, the event
// data, the message log and the track log. Stage start fills it, save files replace it, and
// the map, the battles and the panels change it in place. Tables are indexed [side][index].
#include <cstdint>
#include <vector>

#include "state/basic_records.h"
#include "state/message_log.h"
#include "state/scenario_records.h"
#include "state/unit_records.h"
#include "state/unit_track_log.h"

extern Fleet fleets[kSideCount][kFleetsPerSide];
extern AirGroup airGroups[kSideCount][kAirGroupsPerSide];
extern AirSquadron airSquadrons[kSideCount][kSquadronsPerSide];
extern Base bases[kSideCount][kBasesPerSide];

// Each table is one block, side 0 first, written whole into save files.
static_assert(sizeof(fleets) == 35960);
static_assert(sizeof(airGroups) == 202752);
static_assert(sizeof(airSquadrons) == 33280);
static_assert(sizeof(bases) == 17200);

// The points and times each unit has passed.
extern std::vector<RouteNode> fleetTrails[kSideCount][kFleetsPerSide];
extern std::vector<RouteNode> airGroupTrails[kSideCount][kAirGroupsPerSide];

extern ScenarioRecord scenarioRecord;
extern AssistInfo assistInfo;
extern GameTime gameTime;
extern int32_t isNight;  // 1 before dawn or from dusk
extern int32_t weatherIndex;  // 0..4
extern int32_t mapScrollX;  // full-scale map pixels, left edge of the view
extern int32_t mapScrollY;
extern std::vector<EventMessage> eventMessages;
extern std::vector<int16_t> eventVariables;
extern std::vector<uint8_t> eventFlags;
extern std::vector<BattleImageMessage> battleImageMessages;
extern std::vector<MessageLogEntry> messageLog;  // oldest first, at most kMessageLogLimit
extern UnitTrackLog unitTrackLog;
extern uint8_t clockRunning;
extern int32_t selectedStageIndex;  // 0..11, the stage button chosen
extern uint8_t mapDragging;
extern uint8_t miniMapDragging;

// The campaign's progress through the stage, kept with the state so that stage start and the
// save files reach it without the campaign map.
struct CampaignProgress {
    int32_t frameCounter = 0;    // frames counted while the clock runs
    int32_t elapsedMinutes = 0;  // game minutes since the stage began
    int32_t damagePoints = 0;    // of the last judgement
    int32_t dateEventHold = 0;   // date events are queued only while 0 or below
    int32_t areaHoldCount = 0;   // minutes the area fleet has held its area, -1 not counting
    uint8_t objectiveAchieved = 0;
    int16_t playTime[3] = {};  // hours, minutes, seconds with the clock running
    // Frames towards the next second of play time at the speed whose counter wraps every 15
    // frames. Not saved: it starts again with the stage, a load and a change of speed.
    int32_t secondFrames = 0;

    // The values of a stage that has just begun.
    void reset();
};
extern CampaignProgress campaignProgress;

// Checked lookups: a number taken from a data file or a record answers nullptr ("none") when it
// lies outside its table, so no data can make the game index outside one.
constexpr bool isValidSide(int side) { return side == 0 || side == 1; }
Fleet* fleetAt(int side, int index);            // 0-based
Fleet* fleetByNumber(int side, int number);     // 1-based, 0 none
AirGroup* airGroupAt(int side, int index);
AirSquadron* squadronAt(int side, int index);
// A group's squadron slot: 0 is an empty slot, never squadron 0.
AirSquadron* squadronInSlot(int side, int slotValue);
Base* baseAt(int side, int index);              // 0-based
Base* baseByNumber(int side, int number);       // 1-based, 0 none
std::vector<RouteNode>* fleetTrailAt(int side, int index);
std::vector<RouteNode>* airGroupTrailAt(int side, int index);
