#pragma once
// Readers of a scenario's stage records and plans and of a stage's events, variables, flags and
// battle-image messages. The byte readers fill a given record or sequence; the loaders read the
// files of scenario and stage into the game state.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "state/scenario_records.h"

class DebugLog;

std::string scenarioFileName(int scenario);                    // "DAT\SCEN\Scenario_%02d.dat"
std::string assistInfoFileName(int scenario);                  // "DAT\SCEN\AssistInfo_%02d.dat"
std::string eventMessageFileName(int scenario, int stage);     // "DAT\SCEN\EventMess%02d%02d.dat"
std::string eventVariableFileName(int scenario, int stage);    // "DAT\SCEN\EventVariable%02d%02d.dat"
std::string eventFlagFileName(int scenario, int stage);        // "DAT\SCEN\EventFlag%02d%02d.dat"
std::string battleImageMessageFileName(int scenario, int stage);  // "DAT\SCEN\EvMessBtlVImg%02d%02d.dat"

// Stage n is the record at (n - 1) * record size; stage 1 and below read from the start. A
// record that is not there whole leaves the bytes that came in the record, skips the number
// conversions and gives false.
// The stage record's fleet targets lose the enemy numbering (21..40 and 1..20 become 0..19),
// and side 1's base judgements lose theirs (101..200 become 1..100).
bool readScenarioRecord(std::span<const uint8_t> fileBytes, int stage, ScenarioRecord& record);
// The plans' fleet numbers above 20 lose 20 and stay 1-based.
bool readAssistInfo(std::span<const uint8_t> fileBytes, int stage, AssistInfo& info);

// Empty the sequence, then append size / record size records.
void readEventMessages(std::span<const uint8_t> bytes, std::vector<EventMessage>& messages);
void readBattleImageMessages(std::span<const uint8_t> bytes, std::vector<BattleImageMessage>& messages);
void readEventVariables(std::span<const uint8_t> bytes, std::vector<int16_t>& variables);
void readEventFlags(std::span<const uint8_t> bytes, std::vector<uint8_t>& flags);

// Into scenarioRecord, assistInfo, eventMessages, eventVariables, eventFlags and
// battleImageMessages. A file that cannot be read gives false; the record loaders then leave
// their record as it was, the sequence loaders leave their sequence empty.
bool loadScenarioRecord(int scenario, int stage);
bool loadAssistInfo(int scenario, int stage);
bool loadEventMessages(int scenario, int stage);
// Reads the flag file only when the variable file was read; true only when both were. Writes
// its progress to the debug log when one is given.
bool loadEventVariables(int scenario, int stage, DebugLog* debugLog);
bool loadBattleImageMessages(int scenario, int stage);
