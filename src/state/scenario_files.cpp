/*
 * Turns the per-scenario and per-stage data files into game state. formatName builds the path
 * names. readStageRecord slices one stage's record out of a whole file, and the two record readers
 * then renumber its enemy references. The sequence readers rebuild a vector from raw bytes. The
 * loaders read a whole file under a size limit, pass the bytes to the matching reader and store
 * the result in the shared game-state globals; loadEventVariables empties both event vectors first
 * and logs each step.
 */
#include "state/scenario_files.h"

#include <cstdio>

#include "app/debug_log.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "state/data_file_limits.h"
#include "state/game_state.h"
#include "state/record_io.h"
#include "state/unit_records.h"

namespace {

// Enemy numbering of the computer side's records.
constexpr int kEnemyFleetOffset = kFleetsPerSide;
constexpr int kEnemyBaseOffset = kBasesPerSide;

// snprintf cuts anything past 63 characters and always ends the name with a NUL; every name built
// here is far shorter. A format that uses only one number ignores `b`, so one-number names can
// share this helper.
std::string formatName(const char* format, int a, int b = 0) {
    char name[64];
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

// Reads the stage's record of a file of one record per stage into `record`.
template <class Record>
bool readStageRecord(std::span<const uint8_t> fileBytes, int stage, Record& record) {
    // Stage 3 of a file of 448-byte ScenarioRecords starts at byte 896; stage 0 or a negative
    // stage reads the first record instead of making a wrapped-around offset.
    const size_t offset = stage > 1 ? static_cast<size_t>(stage - 1) * sizeof(Record) : 0;
    // An offset at or past the end gives false before anything is copied, so the record keeps its
    // earlier contents.
    if (offset >= fileBytes.size()) return false;
    return copyRecordPrefix(fileBytes.subspan(offset), record) == sizeof(Record);
}

// Index 25 drops to 5 and then to 4; index 5 drops to 4; index 0 and negative indices, such as the
// all-fleets value, are left unchanged.
void reduceFleetTarget(UnitRef& target) {
    if (target.index > kEnemyFleetOffset) target.index = static_cast<int16_t>(target.index - kEnemyFleetOffset);
    if (target.index > 0) target.index = static_cast<int16_t>(target.index - 1);
}

// Without a debug log the text is still built, but it is dropped.
void writeLog(DebugLog* debugLog, const std::string& text) {
    if (debugLog) debugLog->write(text);
}

}  // namespace

std::string scenarioFileName(int scenario) { return formatName("DAT\\SCEN\\Scenario_%02d.dat", scenario); }
std::string assistInfoFileName(int scenario) { return formatName("DAT\\SCEN\\AssistInfo_%02d.dat", scenario); }
std::string eventMessageFileName(int scenario, int stage) {
    return formatName("DAT\\SCEN\\EventMess%02d%02d.dat", scenario, stage);
}
std::string eventVariableFileName(int scenario, int stage) {
    return formatName("DAT\\SCEN\\EventVariable%02d%02d.dat", scenario, stage);
}
std::string eventFlagFileName(int scenario, int stage) {
    return formatName("DAT\\SCEN\\EventFlag%02d%02d.dat", scenario, stage);
}
std::string battleImageMessageFileName(int scenario, int stage) {
    return formatName("DAT\\SCEN\\EvMessBtlVImg%02d%02d.dat", scenario, stage);
}

bool readScenarioRecord(std::span<const uint8_t> fileBytes, int stage, ScenarioRecord& record) {
    if (!readStageRecord(fileBytes, stage, record)) return false;
    reduceFleetTarget(record.areaTarget);
    reduceFleetTarget(record.reductionTarget);
    // Only row 1, the enemy side's base judgements, is renumbered; row 0 and the ship judgements
    // keep their numbers as stored.
    for (JudgementEntry& entry : record.baseJudgement[1])
        if (entry.number > kEnemyBaseOffset) entry.number = static_cast<int16_t>(entry.number - kEnemyBaseOffset);
    return true;
}

bool readAssistInfo(std::span<const uint8_t> fileBytes, int stage, AssistInfo& info) {
    if (!readStageRecord(fileBytes, stage, info)) return false;
    // Both slots of each of the three plans are reduced; 0 and numbers up to 20 pass through
    // unchanged, so 27 becomes 7.
    for (AssistPlan& plan : info.plans)
        for (I16& number : plan.fleetNumbers)
            if (number > kEnemyFleetOffset) number = static_cast<int16_t>(number - kEnemyFleetOffset);
    return true;
}

void readEventMessages(std::span<const uint8_t> bytes, std::vector<EventMessage>& messages) {
    // Clearing first means the result holds only this file's records, even when the vector still
    // holds an earlier stage's messages.
    messages.clear();
    appendRecords(bytes, messages);
}

void readBattleImageMessages(std::span<const uint8_t> bytes, std::vector<BattleImageMessage>& messages) {
    messages.clear();
    appendRecords(bytes, messages);
}

void readEventVariables(std::span<const uint8_t> bytes, std::vector<int16_t>& variables) {
    variables.clear();
    variables.reserve(bytes.size() / 2);
    // Each value is a little-endian pair of bytes: 0x34 0x12 gives 0x1234, and 0xFF 0xFF gives -1.
    // An odd final byte has no partner and is dropped.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        variables.push_back(static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8)));
}

void readEventFlags(std::span<const uint8_t> bytes, std::vector<uint8_t>& flags) {
    // Each byte is one flag, copied as it is; an empty file gives no flags.
    flags.assign(bytes.begin(), bytes.end());
}

bool loadScenarioRecord(int scenario, int stage) {
    auto bytes = plat::readWholeFile(scenarioFileName(scenario), kRecordFileLimit);
    // When readWholeFile gives nothing, the && stops before the reader runs, so scenarioRecord is
    // untouched.
    return bytes && readScenarioRecord(*bytes, stage, scenarioRecord);
}

bool loadAssistInfo(int scenario, int stage) {
    auto bytes = plat::readWholeFile(assistInfoFileName(scenario), kRecordFileLimit);
    return bytes && readAssistInfo(*bytes, stage, assistInfo);
}

bool loadEventMessages(int scenario, int stage) { return loadRecordFile(eventMessageFileName(scenario, stage), kEventMessageFileLimit, eventMessages); }

bool loadBattleImageMessages(int scenario, int stage) {
    return loadRecordFile(battleImageMessageFileName(scenario, stage), kBattleImageMessageFileLimit, battleImageMessages);
}

bool loadEventVariables(int scenario, int stage, DebugLog* debugLog) {
    // Both vectors are emptied first. A failure below then leaves neither holding the earlier
    // stage's values, and a missing flag file still keeps the variables just read.
    eventVariables.clear();
    eventFlags.clear();

    const std::string variableFile = eventVariableFileName(scenario, stage);
    writeLog(debugLog, plat::sj("▼イベント変数ファイル(") + variableFile + plat::sj(")の読み込み"));
    auto variableBytes = plat::readWholeFile(variableFile, kEventVariableFileLimit);
    if (!variableBytes) {
        writeLog(debugLog, plat::sj("ファイルオープンエラー！"));
        return false;
    }
    readEventVariables(*variableBytes, eventVariables);
    writeLog(debugLog, plat::sj("▼イベント変数の個数 = ") + std::to_string(eventVariables.size()));

    const std::string flagFile = eventFlagFileName(scenario, stage);
    writeLog(debugLog, plat::sj("▼イベントフラグファイル(") + flagFile + plat::sj(")の読み込み"));
    auto flagBytes = plat::readWholeFile(flagFile, kEventFlagFileLimit);
    if (!flagBytes) {
        writeLog(debugLog, plat::sj("ファイルオープンエラー！"));
        return false;
    }
    // The count logged is the file's byte count, which is the same as the number of flags read.
    writeLog(debugLog, plat::sj("▼イベントフラグの個数 = ") + std::to_string(flagBytes->size()));
    readEventFlags(*flagBytes, eventFlags);
    return true;
}
