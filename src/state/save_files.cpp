#include "state/save_files.h"

#include <algorithm>
#include <cerrno>
#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <type_traits>

#include "app/debug_log.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "state/damage_points.h"
#include "state/data_file_limits.h"
#include "state/game_state.h"
#include "state/record_io.h"
#include "state/scenario_files.h"

namespace {

constexpr char kSaveFolder[] = "SAV";

static_assert(kSaveFixedSize == sizeof(SaveHeader) + sizeof fleets + sizeof airSquadrons + sizeof airGroups +
                                    sizeof bases + sizeof(UnitTrackData) + sizeof(SaveCounts));

template <class Record>
std::span<const uint8_t> sequenceBytes(const Record* records, size_t count) {
    static_assert(std::is_trivially_copyable_v<Record> && alignof(Record) == 1);
    return {reinterpret_cast<const uint8_t*>(records), count * sizeof(Record)};
}

void append(std::vector<uint8_t>& out, std::span<const uint8_t> bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }

// One debug line: a CP932 format with the file name (%s) and a count (%d).
void writeCountLine(DebugLog* debugLog, const char* utf8Format, std::string_view fileName, size_t count) {
    if (!debugLog) return;
    const std::string& format = plat::sj(utf8Format);
    const std::string name(fileName);
    const int length = std::snprintf(nullptr, 0, format.c_str(), name.c_str(), static_cast<int>(count));
    if (length < 0) return;
    std::string line(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(line.data(), line.size(), format.c_str(), name.c_str(), static_cast<int>(count));
    line.resize(static_cast<size_t>(length));
    debugLog->write(line);
}

SaveHeader buildHeader(const SaveStamp& stamp) {
    SaveHeader header{};
    std::memcpy(header.version, kSaveVersion, sizeof kSaveVersion);
    header.clearLevel = static_cast<int16_t>(stamp.clearLevel);
    header.scenario = scenarioRecord;
    const plat::LocalTime& t = stamp.savedAt;
    const int savedAt[6] = {t.year, t.month, t.day, t.hour, t.minute, t.second};
    for (int i = 0; i < 6; ++i) header.savedAt[i] = static_cast<int16_t>(savedAt[i]);
    header.gameTime = gameTime;
    header.isNight = isNight;
    header.weatherIndex = weatherIndex;
    header.selectedStageIndex = selectedStageIndex;
    header.frameCounter = campaignProgress.frameCounter;
    header.elapsedMinutes = campaignProgress.elapsedMinutes;
    for (int i = 0; i < 3; ++i) header.playTime[i] = campaignProgress.playTime[i];
    header.objectiveAchieved = campaignProgress.objectiveAchieved;
    header.areaHoldCount = campaignProgress.areaHoldCount;
    header.damagePoints = tallyDamagePoints();
    header.dateEventHold = campaignProgress.dateEventHold;
    header.mapScrollX = mapScrollX;
    header.mapScrollY = mapScrollY;
    return header;
}

// Consecutive blocks of a save file; a block that is not there whole is refused.
class BlockReader {
public:
    explicit BlockReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool take(size_t size, std::span<const uint8_t>& block) {
        if (size > bytes_.size() - offset_) return false;
        block = bytes_.subspan(offset_, size);
        offset_ += size;
        return true;
    }
    // `count` records of `recordSize` bytes; a negative count or one beyond the bytes left is refused.
    bool takeRecords(int32_t count, size_t recordSize, std::span<const uint8_t>& block) {
        if (count < 0 || static_cast<size_t>(count) > (bytes_.size() - offset_) / recordSize) return false;
        return take(static_cast<size_t>(count) * recordSize, block);
    }
    size_t left() const { return bytes_.size() - offset_; }
    template <class Record>
    bool takeRecord(Record& record) {
        std::span<const uint8_t> block;
        if (!take(sizeof(Record), block)) return false;
        copyRecordPrefix(block, record);
        return true;
    }

private:
    std::span<const uint8_t> bytes_;
    size_t offset_ = 0;
};

// A save file that has passed every check, held apart from the game state until it replaces it.
struct CheckedSave {
    SaveHeader header{};
    std::span<const uint8_t> fleetBlock, squadronBlock, groupBlock, baseBlock, trackBlock;
    std::vector<EventMessage> eventMessages;
    std::vector<int16_t> eventVariables;
    std::vector<uint8_t> eventFlags;
    std::vector<RouteNode> fleetTrails[kSideCount][kFleetsPerSide];
    std::vector<RouteNode> airGroupTrails[kSideCount][kAirGroupsPerSide];
    std::vector<MessageLogEntry> messageLog;
};

// The bytes of the sequences that follow the counts, or nothing when the loader refuses this
// battle count or these counts: none negative or past the longest table a stage holds, so that a
// corrupt count never has room made for it, however long the file.
std::optional<uint64_t> sequenceBytesNeeded(int32_t battleCount, const SaveCounts& counts) {
    if (battleCount < 0 || battleCount > kBattleRecordLimit) return std::nullopt;
    uint64_t needed = 0;
    bool refused = false;
    auto add = [&](int32_t count, size_t limit, size_t recordSize) {
        refused = refused || count < 0 || static_cast<uint64_t>(count) > limit;
        if (!refused) needed += static_cast<uint64_t>(count) * recordSize;
    };
    add(counts.eventMessageCount, kNumberedTableLimit, sizeof(EventMessage));
    add(counts.eventVariableCount, kNumberedTableLimit, sizeof(int16_t));
    add(counts.eventFlagCount, kNumberedTableLimit, sizeof(uint8_t));
    for (const auto& side : counts.fleetTrailLengths)
        for (const I32 length : side) add(length, kTrailNodeLimit, sizeof(RouteNode));
    for (const auto& side : counts.airGroupTrailLengths)
        for (const I32 length : side) add(length, kTrailNodeLimit, sizeof(RouteNode));
    add(counts.messageLogCount, kMessageLogLimit, sizeof(MessageLogEntry));
    if (refused) return std::nullopt;
    return needed;
}

// Whether the loader takes a file with this battle count and these counts, followed by
// `sequenceBytes` bytes: every sequence there whole (bytes past them are not read).
bool layoutAccepted(int32_t battleCount, const SaveCounts& counts, uint64_t sequenceBytes) {
    const auto needed = sequenceBytesNeeded(battleCount, counts);
    return needed && *needed <= sequenceBytes;
}

// The tables come before the track block, and the counts and sequences after it.
constexpr size_t kSaveTablesSize = sizeof(SaveHeader) + sizeof fleets + sizeof airSquadrons + sizeof airGroups + sizeof bases;
static_assert(kSaveFixedSize == kSaveTablesSize + sizeof(UnitTrackData) + sizeof(SaveCounts));

// A file in its three parts: the header with the tables, the track block and the rest.
struct SaveParts {
    std::span<const uint8_t> tables, track, rest;
};

bool splitSave(std::span<const uint8_t> bytes, SaveParts& parts) {
    if (bytes.size() < kSaveTablesSize + sizeof(UnitTrackData)) return false;
    parts.tables = bytes.first(kSaveTablesSize);
    parts.track = bytes.subspan(kSaveTablesSize, sizeof(UnitTrackData));
    parts.rest = bytes.subspan(kSaveTablesSize + sizeof(UnitTrackData));
    return true;
}

// Fills `save` from the parts; its sequences are emptied first and keep their storage.
bool checkSave(const SaveParts& parts, std::string_view fileName, DebugLog* debugLog, CheckedSave& save) {
    save.eventMessages.clear();
    save.eventVariables.clear();
    save.eventFlags.clear();
    for (auto& side : save.fleetTrails)
        for (auto& trail : side) trail.clear();
    for (auto& side : save.airGroupTrails)
        for (auto& trail : side) trail.clear();
    save.messageLog.clear();

    BlockReader tables(parts.tables);
    if (!tables.takeRecord(save.header)) return false;
    if (!tables.take(sizeof fleets, save.fleetBlock) || !tables.take(sizeof airSquadrons, save.squadronBlock) ||
        !tables.take(sizeof airGroups, save.groupBlock) || !tables.take(sizeof bases, save.baseBlock))
        return false;
    if (parts.track.size() != sizeof(UnitTrackData)) return false;
    save.trackBlock = parts.track;
    I32 battleCount;
    copyRecordPrefix(save.trackBlock.subspan(offsetof(UnitTrackData, battleCount)), battleCount);

    BlockReader reader(parts.rest);
    SaveCounts counts{};
    if (!reader.takeRecord(counts) || !layoutAccepted(battleCount, counts, reader.left())) return false;

    std::span<const uint8_t> block;
    if (!reader.takeRecords(counts.eventMessageCount, sizeof(EventMessage), block)) return false;
    readEventMessages(block, save.eventMessages);
    writeCountLine(debugLog, "▼ロードファイル(%s)：イベントメッセージデータ個数 = %d", fileName, save.eventMessages.size());
    if (!reader.takeRecords(counts.eventVariableCount, sizeof(int16_t), block)) return false;
    readEventVariables(block, save.eventVariables);
    writeCountLine(debugLog, "▼ロードファイル(%s)：イベント変数個数 = %d", fileName, save.eventVariables.size());
    if (!reader.takeRecords(counts.eventFlagCount, sizeof(uint8_t), block)) return false;
    readEventFlags(block, save.eventFlags);
    writeCountLine(debugLog, "▼ロードファイル(%s)：イベントフラグ個数 = %d", fileName, save.eventFlags.size());

    for (int side = 0; side < kSideCount; ++side)
        for (int index = 0; index < kFleetsPerSide; ++index) {
            if (!reader.takeRecords(counts.fleetTrailLengths[side][index], sizeof(RouteNode), block)) return false;
            appendRecords(block, save.fleetTrails[side][index]);
        }
    for (int side = 0; side < kSideCount; ++side)
        for (int index = 0; index < kAirGroupsPerSide; ++index) {
            if (!reader.takeRecords(counts.airGroupTrailLengths[side][index], sizeof(RouteNode), block)) return false;
            appendRecords(block, save.airGroupTrails[side][index]);
        }

    if (!reader.takeRecords(counts.messageLogCount, sizeof(MessageLogEntry), block)) return false;
    appendRecords(block, save.messageLog);
    return true;
}

// Nothing here can fail: every block has been checked and every sequence built.
void replaceGameState(CheckedSave& save, std::unique_ptr<UnitTrackData>* spareTrack = nullptr) {
    const SaveHeader& header = save.header;
    scenarioRecord = header.scenario;
    gameTime = header.gameTime;
    isNight = header.isNight;
    weatherIndex = header.weatherIndex;
    selectedStageIndex = header.selectedStageIndex;
    campaignProgress.frameCounter = header.frameCounter;
    campaignProgress.elapsedMinutes = header.elapsedMinutes;
    for (int i = 0; i < 3; ++i) campaignProgress.playTime[i] = header.playTime[i];
    campaignProgress.secondFrames = 0;
    campaignProgress.damagePoints = header.damagePoints;
    campaignProgress.dateEventHold = header.dateEventHold;
    campaignProgress.objectiveAchieved = header.objectiveAchieved;
    campaignProgress.areaHoldCount = header.areaHoldCount;
    mapScrollX = header.mapScrollX;
    mapScrollY = header.mapScrollY;

    std::memcpy(fleets, save.fleetBlock.data(), sizeof fleets);
    std::memcpy(airSquadrons, save.squadronBlock.data(), sizeof airSquadrons);
    std::memcpy(airGroups, save.groupBlock.data(), sizeof airGroups);
    std::memcpy(bases, save.baseBlock.data(), sizeof bases);
    if (spareTrack && save.trackBlock.data() == reinterpret_cast<const uint8_t*>(spareTrack->get()))
        unitTrackLog.swapData(*spareTrack);  // read in place: the old block becomes the spare
    else
        std::memcpy(unitTrackLog.bytes().data(), save.trackBlock.data(), sizeof(UnitTrackData));
    unitTrackLog.setMapSize(header.scenario.fullScaleWidth, header.scenario.fullScaleHeight);

    eventMessages.swap(save.eventMessages);
    eventVariables.swap(save.eventVariables);
    eventFlags.swap(save.eventFlags);
    for (int side = 0; side < kSideCount; ++side) {
        for (int index = 0; index < kFleetsPerSide; ++index) fleetTrails[side][index].swap(save.fleetTrails[side][index]);
        for (int index = 0; index < kAirGroupsPerSide; ++index)
            airGroupTrails[side][index].swap(save.airGroupTrails[side][index]);
    }
    messageLog.swap(save.messageLog);

    clockRunning = 0;
    mapDragging = 0;
    miniMapDragging = 0;
}

}  // namespace

std::string saveBaseName(int scenario, int slot) {
    char name[32];
    std::snprintf(name, sizeof name, "sav%d%03d", scenario, slot);
    return name;
}

std::string saveFileName(std::string_view baseName) { return std::string(kSaveFolder) + "\\" + std::string(baseName) + ".sav"; }

namespace {

static_assert(std::endian::native == std::endian::little, "event variables are written as they lie in memory");

// A save file as the consecutive pieces of the game state it is made of; the header and the
// counts, which the state does not hold as such, are held here.
struct SaveImage {
    SaveHeader header{};
    SaveCounts counts{};
    std::vector<std::span<const uint8_t>> pieces;
};

// A trail longer than the loader takes keeps its newest nodes, as the log does, so that every
// file written can be read back.
size_t savedTrailLength(const std::vector<RouteNode>& trail) { return std::min(trail.size(), kTrailNodeLimit); }
std::span<const uint8_t> savedTrail(const std::vector<RouteNode>& trail) {
    const size_t length = savedTrailLength(trail);
    return sequenceBytes(trail.data() + (trail.size() - length), length);
}

void describeSave(const SaveStamp& stamp, std::string_view fileName, DebugLog* debugLog, SaveImage& image) {
    // The log never holds more than its limit; a longer one keeps its newest entries, so that
    // every file written can be read back.
    const size_t logCount = std::min(messageLog.size(), kMessageLogLimit);
    const MessageLogEntry* logEntries = messageLog.data() + (messageLog.size() - logCount);

    SaveCounts& counts = image.counts;
    counts = {};
    counts.eventMessageCount = static_cast<int32_t>(eventMessages.size());
    counts.eventVariableCount = static_cast<int32_t>(eventVariables.size());
    counts.eventFlagCount = static_cast<int32_t>(eventFlags.size());
    counts.messageLogCount = static_cast<int32_t>(logCount);
    for (int side = 0; side < kSideCount; ++side) {
        for (int index = 0; index < kFleetsPerSide; ++index)
            counts.fleetTrailLengths[side][index] = static_cast<int32_t>(savedTrailLength(fleetTrails[side][index]));
        for (int index = 0; index < kAirGroupsPerSide; ++index)
            counts.airGroupTrailLengths[side][index] = static_cast<int32_t>(savedTrailLength(airGroupTrails[side][index]));
    }
    image.header = buildHeader(stamp);

    auto& out = image.pieces;
    out.clear();
    out.reserve(16 + std::size(fleetTrails) * kFleetsPerSide + std::size(airGroupTrails) * kAirGroupsPerSide);
    out.push_back(recordBytes(image.header));
    out.push_back(recordBytes(fleets));
    out.push_back(recordBytes(airSquadrons));
    out.push_back(recordBytes(airGroups));
    out.push_back(recordBytes(bases));
    out.push_back(unitTrackLog.bytes());
    out.push_back(recordBytes(counts));

    out.push_back(sequenceBytes(eventMessages.data(), eventMessages.size()));
    writeCountLine(debugLog, "▼セーブファイル(%s)：イベントメッセージデータ個数 = %d", fileName, eventMessages.size());
    out.push_back({reinterpret_cast<const uint8_t*>(eventVariables.data()), eventVariables.size() * sizeof(int16_t)});
    writeCountLine(debugLog, "▼セーブファイル(%s)：イベント変数個数 = %d", fileName, eventVariables.size());
    out.push_back(eventFlags);
    writeCountLine(debugLog, "▼セーブファイル(%s)：イベントフラグ個数 = %d", fileName, eventFlags.size());

    for (const auto& side : fleetTrails)
        for (const auto& trail : side) out.push_back(savedTrail(trail));
    for (const auto& side : airGroupTrails)
        for (const auto& trail : side) out.push_back(savedTrail(trail));
    out.push_back(sequenceBytes(logEntries, logCount));
}

}  // namespace

std::vector<uint8_t> buildSaveFile(const SaveStamp& stamp, std::string_view fileName, DebugLog* debugLog) {
    SaveImage image;
    describeSave(stamp, fileName, debugLog, image);
    size_t total = 0;
    for (const auto& piece : image.pieces) total += piece.size();
    std::vector<uint8_t> out;
    out.reserve(total);
    for (const auto& piece : image.pieces) append(out, piece);
    return out;
}

SaveFailure saveFailureOf(int errorNumber) {
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return SaveFailure::NoRoom;
    case EACCES:
    case EPERM:
    case EROFS: return SaveFailure::NoPermission;
    case EISDIR:
    case ENODEV: return SaveFailure::NotAFile;
    default: return SaveFailure::Other;
    }
}

bool saveGame(std::string_view baseName, const SaveStamp& stamp, DebugLog* debugLog, SaveFailure* failure) {
    // The reason is the errno of the call that failed.
    auto failed = [failure] {
        if (failure) *failure = saveFailureOf(errno);
        return false;
    };
    errno = 0;
    if (!plat::ensureFolder(kSaveFolder)) return failed();
    const std::string fileName = saveFileName(baseName);
    // Written straight from the game state: no whole-file buffer is built.
    SaveImage image;
    describeSave(stamp, fileName, debugLog, image);
    errno = 0;
    if (!plat::writeFileAtomic(std::string_view(fileName), plat::ByteSpans(image.pieces))) return failed();
    if (failure) *failure = SaveFailure::None;
    return true;
}

void removeStaleSaveTemporaries() { plat::removeWriteTemporaries(kSaveFolder, ".sav"); }

bool readSaveFile(std::span<const uint8_t> bytes, std::string_view fileName, int32_t& clearLevel, DebugLog* debugLog) {
    SaveParts parts;
    auto save = std::make_unique<CheckedSave>();
    if (!splitSave(bytes, parts) || !checkSave(parts, fileName, debugLog, *save)) return false;
    replaceGameState(*save);
    clearLevel = save->header.clearLevel;
    return true;
}

namespace {

// One record's bytes at `offset`, all of them.
template <class Record>
bool readRecordAt(plat::InputFile& file, uint64_t offset, Record& record) {
    return file.readAt(offset, {reinterpret_cast<uint8_t*>(&record), sizeof record}) == sizeof record;
}

// What loading reads into, kept from one load to the next: a load touches no fresh memory and
// makes no second copy of the track block, which is read straight into the spare and swapped in.
struct LoadBuffers {
    std::unique_ptr<uint8_t[]> tables = std::make_unique<uint8_t[]>(kSaveTablesSize);
    std::unique_ptr<UnitTrackData> spareTrack = std::make_unique<UnitTrackData>();
    std::unique_ptr<uint8_t[]> rest;
    size_t restCapacity = 0;
    CheckedSave save;  // its sequences trade storage with the game state's
};

}  // namespace

bool readSaveFileAt(std::string_view fileName, int32_t& clearLevel, DebugLog* debugLog, LoadFailure* failure) {
    auto fail = [failure](LoadFailure why) {
        if (failure) *failure = why;
        return false;
    };
    plat::InputFile file(fileName);
    if (!file.isOpen()) return fail(LoadFailure::Unreadable);
    if (file.size() < kSaveFixedSize) return fail(LoadFailure::Damaged);
    // Only the bytes the counts call for are read: a file padded past its records loads as the
    // records alone, without room made for the padding.
    constexpr size_t kCountsAt = kSaveTablesSize + sizeof(UnitTrackData);
    I32 battleCount;
    SaveCounts counts{};
    if (!readRecordAt(file, kSaveTablesSize + offsetof(UnitTrackData, battleCount), battleCount) ||
        !readRecordAt(file, kCountsAt, counts))
        return fail(LoadFailure::Unreadable);
    const auto needed = sequenceBytesNeeded(battleCount, counts);
    if (!needed || *needed > file.size() - kSaveFixedSize) return fail(LoadFailure::Damaged);
    static LoadBuffers buffers;
    const size_t restSize = sizeof counts + static_cast<size_t>(*needed);
    if (restSize > buffers.restCapacity) {
        buffers.rest.reset(new uint8_t[restSize]);  // not zero-filled: every byte is read over
        buffers.restCapacity = restSize;
    }
    const std::span<uint8_t> tables(buffers.tables.get(), kSaveTablesSize);
    const std::span<uint8_t> track(reinterpret_cast<uint8_t*>(buffers.spareTrack.get()), sizeof(UnitTrackData));
    const std::span<uint8_t> rest(buffers.rest.get(), restSize);
    if (file.readAt(0, tables) != tables.size() || file.readAt(kSaveTablesSize, track) != track.size())
        return fail(LoadFailure::Unreadable);
    const SaveParts parts{tables, track, rest.first(file.readAt(kSaveTablesSize + track.size(), rest))};
    if (!checkSave(parts, fileName, debugLog, buffers.save)) return fail(LoadFailure::Damaged);
    replaceGameState(buffers.save, &buffers.spareTrack);
    clearLevel = buffers.save.header.clearLevel;
    return true;
}

bool loadGame(std::string_view baseName, int scenario, int32_t& clearLevel, DebugLog* debugLog, LoadFailure* failure) {
    const std::string fileName = saveFileName(baseName);
    if (!readSaveFileAt(fileName, clearLevel, debugLog, failure)) return false;
    // Plans of another stage must not survive a missing plans file.
    assistInfo = {};
    loadAssistInfo(scenario, scenarioRecord.stageNumber);
    loadBattleImageMessages(scenario, scenarioRecord.stageNumber);
    return true;
}

bool readSaveHeader(std::span<const uint8_t> bytes, SaveHeader& header) {
    header = {};
    if (bytes.size() < sizeof(SaveHeader)) return false;
    copyRecordPrefix(bytes, header);
    if (std::strncmp(header.version, kSaveVersion, 3) != 0) {
        header = {};
        return false;
    }
    return true;
}

bool readSaveHeaderFile(std::string_view baseName, SaveHeader& header) {
    header = {};
    // Only a file the loader would take: its header, its battle count and its counts are read,
    // and the counts must find their sequences in the file's length.
    plat::InputFile file(saveFileName(baseName));
    if (!file.isOpen() || file.size() < kSaveFixedSize) return false;
    uint8_t headerBytes[sizeof(SaveHeader)];
    I32 battleCount;
    SaveCounts counts{};
    constexpr size_t kCountsAt = kSaveTablesSize + sizeof(UnitTrackData);
    if (!readRecordAt(file, 0, headerBytes) || !readRecordAt(file, kSaveTablesSize + offsetof(UnitTrackData, battleCount), battleCount) ||
        !readRecordAt(file, kCountsAt, counts) || !layoutAccepted(battleCount, counts, file.size() - kCountsAt - sizeof counts))
        return false;
    return readSaveHeader(headerBytes, header);
}
