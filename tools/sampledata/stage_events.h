#pragma once
// What the sample stages share in their event and judgement records: the message builders, the
// ending message of every clear level, the map sizes and the damage points of every sample ship.
#include <cstdint>
#include <vector>

#include "state/scenario_records.h"

namespace sample {

// Event triggers used by the sample stages.
constexpr int16_t kTriggerSighted = 1;
constexpr int16_t kTriggerAirRun = 2;
constexpr int16_t kTriggerFleetBattle = 3;
constexpr int16_t kTriggerDate = 7;
constexpr int16_t kTriggerStart = 9;
constexpr int16_t kTriggerEnd = 10;

void setBody(MessageBody& body, int16_t speaker, int16_t position, const char* line0, const char* line1 = "",
             const char* line2 = "");
// A once-only message with its trigger.
EventMessage onceEvent(int16_t trigger, int16_t a, int16_t b);
// One closing message per clear level, worded for any stage that can end at that level.
void appendEndingEvents(std::vector<EventMessage>& events);

// The stage's map sizes at both scales, 1024-pixel blocks at each.
void setMapSize(ScenarioRecord& r, int stage);

// Every sample ship with the points its damage levels 1 to 4 add: side 1's losses earn what
// side 0's cost. Bigger ships count more, and light damage to small ships not at all.
void setShipJudgement(ScenarioRecord& r);

}  // namespace sample
