/*
 * Tests for the save-file code: slot names, the exact byte layout of a save, the round trip from
 * state to file and back, refusal of bad or odd files, and how a save behaves when the disk, the
 * permissions or a size limit stop it. Each test runs in a fresh temporary folder with the global
 * game state reset before and after. `fillState` fills every saved part from a seeded byte
 * generator, so two seeds give two distinct states. `buildSaveFile` renders the current state to
 * bytes in memory, and comparing those bytes is how most tests check what a load left behind.
 */
#include "state/save_files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "app/debug_log.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "state/game_state.h"
#include "state/record_io.h"
#include "state/scenario_files.h"
#include "support/child_process.h"
#include "support/folder_syncs.h"
#include "support/game_state_reset.h"
#include "support/memory_limit.h"
#include "support/small_file_system.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"
#include "support/game_files.h"

using testing_support::TempFolder;

namespace {

// The scenario used by every slot name and load here. `kStage` is written into the scenario record
// after the pattern fill, so that a load finds that stage's plan and battle-message files.
constexpr int kScenario = 1;
constexpr int kStage = 2;  // a stage of the sample data with plans and battle-image messages

// Deterministic byte source: the same seed always yields the same bytes, so a state can be rebuilt
// and compared byte for byte.
class Pattern {
public:
    explicit Pattern(uint32_t seed) : state_(seed) {}
    uint8_t next() {
        // Linear congruential step; the byte returned is bits 16 to 23 of the new state. Seed 1
        // gives state 1103527590, and 1103527590 >> 16 = 16838, whose low byte is 198.
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<uint8_t>(state_ >> 16);
    }
    void fill(std::span<uint8_t> bytes) {
        for (uint8_t& b : bytes) b = next();
    }
    // Makes `count` value-initialised records and overwrites every byte of each one. The generator
    // runs on from record to record, so no two records come out alike.
    template <class Record>
    std::vector<Record> records(size_t count) {
        std::vector<Record> out(count);
        for (Record& r : out) fill(recordBytes(r));
        return out;
    }

private:
    uint32_t state_;
};

// Every saved part of the state filled from the pattern, within the limits a save may hold; the
// parts a save leaves out are set too, so that a load shows what it does with them.
void fillState(uint32_t seed) {
    Pattern p(seed);
    p.fill(recordBytes(fleets));
    p.fill(recordBytes(airGroups));
    p.fill(recordBytes(airSquadrons));
    p.fill(recordBytes(bases));
    p.fill(recordBytes(scenarioRecord));
    // Overwrites the patterned stage number so that loads read the sample stage's plan and
    // battle-message files, as the load test expects.
    scenarioRecord.stageNumber = kStage;
    p.fill(recordBytes(gameTime));
    // Fixed values, so that header and offset tests can check them directly.
    isNight = 1;
    weatherIndex = 3;
    selectedStageIndex = 1;
    // Depends on the seed so each state differs: seed 2 gives 1236, seed 11 gives 1245 and seed 12
    // gives 1246, the values the header and full-disk tests look for.
    mapScrollX = 1234 + static_cast<int32_t>(seed);
    mapScrollY = -56;
    campaignProgress.frameCounter = 7001;
    campaignProgress.elapsedMinutes = 905;
    campaignProgress.damagePoints = -42;
    // The header records the tally of the judgement tables: one entry gives the same -42.
    std::memset(scenarioRecord.shipJudgement, 0, sizeof scenarioRecord.shipJudgement);
    std::memset(scenarioRecord.baseJudgement, 0, sizeof scenarioRecord.baseJudgement);
    scenarioRecord.baseJudgement[0][0] = {1, {0, 0, -42, 0}};
    bases[0][0].active = 1;
    bases[0][0].damage = 3;
    campaignProgress.dateEventHold = 3;
    campaignProgress.areaHoldCount = 17;
    campaignProgress.objectiveAchieved = 1;
    campaignProgress.playTime[0] = 2;
    campaignProgress.playTime[1] = 59;
    campaignProgress.playTime[2] = 30;
    // Between 3 and 5 messages. Seeds 2 and 14 both give 3 + 2 = 5, the count the offset and log
    // tests expect.
    eventMessages = p.records<EventMessage>(3 + seed % 3);
    eventVariables = {-1, 0, 0x1234, static_cast<int16_t>(seed), 32767};
    eventFlags = {1, 0, 255, 7, 0, 0, static_cast<uint8_t>(seed)};
    // An odd seed leaves the log one entry under its limit, and an even seed fills it to the
    // limit.
    messageLog = p.records<MessageLogEntry>(kMessageLogLimit - seed % 2);
    p.fill(unitTrackLog.bytes());
    // Set after the pattern fill so that the battle count stays within the limit the loader
    // checks. The bad-file cases show that a count one past it is refused.
    unitTrackLog.data().battleCount = 1234;
    for (int side = 0; side < kSideCount; ++side) {
        // Trail lengths vary with the index and the seed. Seed 1 gives fleet trails of lengths 1,
        // 2, 3, 0, 1, … and air-group trails of 1, 4, 2, 0, 3, ….
        for (int i = 0; i < kFleetsPerSide; ++i) fleetTrails[side][i] = p.records<RouteNode>((i + seed) % 4);
        for (int i = 0; i < kAirGroupsPerSide; ++i) airGroupTrails[side][i] = p.records<RouteNode>((i * 3 + seed) % 5);
    }
    p.fill(recordBytes(assistInfo));
    battleImageMessages = p.records<BattleImageMessage>(4);
    // Set to 1 so that a load shows it clears them, and a failed load shows it leaves them alone.
    clockRunning = 1;
    mapDragging = 1;
    miniMapDragging = 1;
}

// Clear level 3 and a save time. The header checks compare six of the time's fields: year through
// second.
const SaveStamp kStamp{3, plat::LocalTime{2024, 5, 6, 7, 8, 9, 10}};

// The slot's file as the game reads it, or an empty vector when it cannot be read. An empty result
// therefore also means "no file".
std::vector<uint8_t> slotBytes(int slot) {
    return testing_support::readGameFile(saveFileName(saveBaseName(kScenario, slot))).value_or(std::vector<uint8_t>{});
}

// Uses ASSERT inside a void helper, so a failure ends only this helper and the calling test
// carries on.
void writeSlot(int slot, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(plat::ensureFolder("SAV"));
    ASSERT_TRUE(plat::writeFileAtomic(std::string_view(saveFileName(saveBaseName(kScenario, slot))), bytes));
}

// Loads a slot of `kScenario` without a debug log. It returns whether the load succeeded and sets
// `clearLevel` only on success.
bool load(int slot, int32_t& clearLevel) { return loadGame(saveBaseName(kScenario, slot), kScenario, clearLevel, nullptr); }

// The game state is global, so it is reset on both sides of each test. `folder_` gives each test
// its own temporary folder for the SAV files.
class SaveFiles : public ::testing::Test {
protected:
    void SetUp() override { testing_support::resetGameState(); }
    void TearDown() override { testing_support::resetGameState(); }
    TempFolder folder_;
};

TEST_F(SaveFiles, NamesFollowScenarioAndSlot) {
    // The scenario number is followed by the slot padded to three digits: scenario 1, slot 12
    // gives "sav1012". The file lives under a backslash-separated SAV path.
    EXPECT_EQ(saveBaseName(1, 12), "sav1012");
    EXPECT_EQ(saveBaseName(3, 90), "sav3090");
    EXPECT_EQ(saveFileName("sav1012"), "SAV\\sav1012.sav");
}

TEST_F(SaveFiles, RoundTripOfAPatternFilledStateIsByteIdentical) {
    fillState(1);
    ASSERT_TRUE(saveGame(saveBaseName(kScenario, 1), kStamp, nullptr));
    const std::vector<uint8_t> first = slotBytes(1);
    ASSERT_FALSE(first.empty());

    // Clears everything before loading, so each value checked afterwards must have come from the
    // file.
    testing_support::resetGameState();
    int32_t clearLevel = -1;
    ASSERT_TRUE(load(1, clearLevel));
    EXPECT_EQ(clearLevel, 3);
    // The track log's map size is taken from the loaded scenario record rather than from the
    // file's track block.
    EXPECT_EQ(unitTrackLog.mapWidth, scenarioRecord.fullScaleWidth);
    EXPECT_EQ(unitTrackLog.mapHeight, scenarioRecord.fullScaleHeight);
    EXPECT_EQ(unitTrackLog.data().battleCount, 1234);
    EXPECT_EQ(messageLog.size(), kMessageLogLimit - 1);
    EXPECT_EQ(campaignProgress.areaHoldCount, 17);

    // Saving the loaded state into a second slot and getting identical bytes shows that the load
    // dropped or changed no saved byte.
    ASSERT_TRUE(saveGame(saveBaseName(kScenario, 2), kStamp, nullptr));
    EXPECT_TRUE(slotBytes(2) == first);
}

TEST_F(SaveFiles, HeaderHoldsTheStampClockProgressAndScroll) {
    fillState(2);
    // The header's damage points must still read -42, the tally of the judgement entry set by
    // `fillState`, not this 5.
    campaignProgress.damagePoints = 5;  // out of date: the save tallies the points anew
    // Renders the save in memory without touching a file.
    const std::vector<uint8_t> bytes = buildSaveFile(kStamp, "x", nullptr);
    SaveHeader header;
    ASSERT_TRUE(readSaveHeader(bytes, header));
    EXPECT_STREQ(header.version, "1.51");
    for (uint8_t b : header.reserved7) EXPECT_EQ(b, 0);
    EXPECT_EQ(header.clearLevel, 3);
    EXPECT_EQ(std::memcmp(&header.scenario, &scenarioRecord, sizeof scenarioRecord), 0);
    const int16_t savedAt[6] = {2024, 5, 6, 7, 8, 9};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(header.savedAt[i], savedAt[i]) << i;
    EXPECT_EQ(std::memcmp(&header.gameTime, &gameTime, sizeof gameTime), 0);
    EXPECT_EQ(header.isNight, 1);
    EXPECT_EQ(header.weatherIndex, 3);
    EXPECT_EQ(header.selectedStageIndex, 1);
    EXPECT_EQ(header.frameCounter, 7001);
    EXPECT_EQ(header.elapsedMinutes, 905);
    EXPECT_EQ(header.playTime[1], 59);
    EXPECT_EQ(header.objectiveAchieved, 1);
    EXPECT_EQ(header.areaHoldCount, 17);
    EXPECT_EQ(header.damagePoints, -42);
    EXPECT_EQ(header.dateEventHold, 3);
    // 1234 + seed 2.
    EXPECT_EQ(header.mapScrollX, 1236);
    EXPECT_EQ(header.mapScrollY, -56);
}

// Little-endian values read at the file's own offsets, apart from the game's records.
int32_t i32At(const std::vector<uint8_t>& b, size_t at) {
    // The top byte is widened to unsigned before shifting into bit 31, so a negative value is
    // assembled without shifting into the sign of an int.
    return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
}
int16_t i16At(const std::vector<uint8_t>& b, size_t at) { return static_cast<int16_t>(b[at] | b[at + 1] << 8); }
bool bytesAt(const std::vector<uint8_t>& file, size_t at, std::span<const uint8_t> expected) {
    // The size check runs first, so a short file yields false instead of a read past its end.
    return at + expected.size() <= file.size() && std::equal(expected.begin(), expected.end(), file.begin() + at);
}

TEST_F(SaveFiles, EachFieldAndBlockLiesAtItsOffset) {
    fillState(2);
    selectedStageIndex = 2;  // apart from the night flag
    eventVariables = {0x0102, -3};
    eventFlags = {9, 8, 7};
    // Empties every trail, so that exactly the five nodes set below follow the counts, in a known
    // order.
    for (auto& side : fleetTrails)
        for (auto& trail : side) trail.clear();
    for (auto& side : airGroupTrails)
        for (auto& trail : side) trail.clear();
    Pattern p(9);
    fleetTrails[0][1] = p.records<RouteNode>(1);
    fleetTrails[1][0] = p.records<RouteNode>(2);
    airGroupTrails[0][255] = p.records<RouteNode>(1);
    airGroupTrails[1][3] = p.records<RouteNode>(1);
    messageLog = p.records<MessageLogEntry>(2);
    const std::vector<uint8_t> file = buildSaveFile(kStamp, "x", nullptr);
    // Fixed part plus the variable records: 5 event messages of 192 bytes, 2 variables of 2, 3
    // flags of 1, 5 route nodes of 22 (1 + 2 + 1 + 1) and 2 log entries of 172.
    ASSERT_EQ(file.size(), 8378051u + 5 * 192 + 2 * 2 + 3 + 5 * 22 + 2 * 172);

    // The version string "1.51" with its terminating zero, then the clear level as 16 bits, then
    // 25 zero bytes up to the scenario record at 32.
    EXPECT_TRUE(bytesAt(file, 0, std::array<uint8_t, 5>{'1', '.', '5', '1', 0}));
    EXPECT_EQ(i16At(file, 5), 3);
    EXPECT_TRUE(bytesAt(file, 7, std::array<uint8_t, 25>{}));
    EXPECT_TRUE(bytesAt(file, 32, recordBytes(scenarioRecord)));
    const int16_t savedAt[6] = {2024, 5, 6, 7, 8, 9};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(i16At(file, 480 + 2 * i), savedAt[i]) << i;
    EXPECT_TRUE(bytesAt(file, 492, recordBytes(gameTime)));
    // Header words, each 4 bytes apart except after the play time. The night flag (1) at 504 and
    // the selected stage (2) at 512 now differ, so a swap would show. The three 16-bit play-time
    // fields at 524 to 528 and the objective byte at 530 push the rest to odd offsets, ending at
    // 551.
    const std::pair<size_t, int32_t> words[] = {{504, 1},    {508, 3},  {512, 2}, {516, 7001}, {520, 905},
                                                {531, 17},   {535, -42}, {539, 3}, {543, 1236}, {547, -56}};
    for (const auto& [at, value] : words) EXPECT_EQ(i32At(file, at), value) << at;
    EXPECT_EQ(i16At(file, 524), 2);
    EXPECT_EQ(i16At(file, 526), 59);
    EXPECT_EQ(i16At(file, 528), 30);
    EXPECT_EQ(file[530], 1);

    // The fixed blocks follow the 551-byte header back to back, with the unit track log last
    // before the counts.
    EXPECT_TRUE(bytesAt(file, 551, recordBytes(fleets)));
    EXPECT_TRUE(bytesAt(file, 36511, recordBytes(airSquadrons)));
    EXPECT_TRUE(bytesAt(file, 69791, recordBytes(airGroups)));
    EXPECT_TRUE(bytesAt(file, 272543, recordBytes(bases)));
    EXPECT_TRUE(bytesAt(file, 289743, unitTrackLog.bytes()));

    // The counts block holds four counts (event messages, variables, flags, log entries), then 2 ×
    // 20 fleet trail lengths and 2 × 256 air-group trail lengths. That is 16 + 160 + 2048 = 2224
    // bytes, so it ends at 8378051.
    constexpr size_t kCounts = 8375827;
    EXPECT_EQ(i32At(file, kCounts), 5);
    EXPECT_EQ(i32At(file, kCounts + 4), 2);
    EXPECT_EQ(i32At(file, kCounts + 8), 3);
    EXPECT_EQ(i32At(file, kCounts + 12), 2);
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 20; ++i) {
            const int expected = (side == 0 && i == 1) ? 1 : (side == 1 && i == 0) ? 2 : 0;
            EXPECT_EQ(i32At(file, kCounts + 16 + 4 * (side * 20 + i)), expected) << side << " fleet " << i;
        }
        for (int i = 0; i < 256; ++i) {
            const int expected = (side == 0 && i == 255) || (side == 1 && i == 3) ? 1 : 0;
            EXPECT_EQ(i32At(file, kCounts + 176 + 4 * (side * 256 + i)), expected) << side << " group " << i;
        }
    }

    // Variable records follow in a fixed order: messages, variables, flags, trails, then the log.
    // `std::exchange` yields the current offset and advances it past the record.
    size_t at = 8378051;
    for (const EventMessage& m : eventMessages) EXPECT_TRUE(bytesAt(file, std::exchange(at, at + 192), recordBytes(m)));
    // Variables are little-endian 16-bit: 0x0102 is stored as 02 01 and -3 as FD FF.
    EXPECT_TRUE(bytesAt(file, std::exchange(at, at + 4), std::array<uint8_t, 4>{0x02, 0x01, 0xFD, 0xFF}));
    EXPECT_TRUE(bytesAt(file, std::exchange(at, at + 3), std::array<uint8_t, 3>{9, 8, 7}));
    // Trails go fleets before air groups, side 0 before side 1, and each trail in index order.
    const RouteNode* trails[] = {&fleetTrails[0][1][0], &fleetTrails[1][0][0], &fleetTrails[1][0][1],
                                 &airGroupTrails[0][255][0], &airGroupTrails[1][3][0]};
    for (const RouteNode* node : trails) EXPECT_TRUE(bytesAt(file, std::exchange(at, at + 22), recordBytes(*node)));
    for (const MessageLogEntry& e : messageLog) EXPECT_TRUE(bytesAt(file, std::exchange(at, at + 172), recordBytes(e)));
}

// A freshly reset state has every variable part empty, so its save is exactly the fixed size.
TEST_F(SaveFiles, FileSizeIsTheFixedPartPlusEachRecord) {
    ASSERT_TRUE(saveGame("sav1001", kStamp, nullptr));
    EXPECT_EQ(slotBytes(1).size(), 8378051u);

    messageLog.resize(4);
    EXPECT_EQ(buildSaveFile(kStamp, "x", nullptr).size(), 8378051u + 4 * 172);

    eventMessages.resize(2);
    eventVariables.resize(3);
    eventFlags.resize(5);
    fleetTrails[1][19].resize(6);
    airGroupTrails[0][0].resize(1);
    airGroupTrails[1][255].resize(2);
    // Nine route nodes: 6 + 1 + 2.
    EXPECT_EQ(buildSaveFile(kStamp, "x", nullptr).size(), 8378051u + 4 * 172 + 2 * 192 + 3 * 2 + 5 + 9 * 22);
}

TEST_F(SaveFiles, ASecondSaveWithAShorterLogReplacesTheFirst) {
    fillState(3);
    ASSERT_TRUE(saveGame(saveBaseName(kScenario, 5), kStamp, nullptr));
    const size_t firstSize = slotBytes(5).size();

    fillState(4);
    messageLog.resize(5);
    const std::vector<MessageLogEntry> secondLog = messageLog;
    const std::vector<uint8_t> expected = buildSaveFile(kStamp, "x", nullptr);
    ASSERT_TRUE(saveGame(saveBaseName(kScenario, 5), kStamp, nullptr));
    // The replaced file is shorter, so no tail of the longer first save is kept.
    EXPECT_LT(slotBytes(5).size(), firstSize);

    testing_support::resetGameState();
    int32_t clearLevel = 0;
    ASSERT_TRUE(load(5, clearLevel));
    ASSERT_EQ(messageLog.size(), 5u);
    EXPECT_EQ(std::memcmp(messageLog.data(), secondLog.data(), 5 * sizeof(MessageLogEntry)), 0);
    // The loaded state renders to the very bytes built before the save.
    EXPECT_TRUE(buildSaveFile(kStamp, "x", nullptr) == expected);
}

TEST_F(SaveFiles, ALogPastItsLimitIsSavedAsItsNewestEntries) {
    Pattern p(9);
    messageLog = p.records<MessageLogEntry>(kMessageLogLimit + 2);
    const std::vector<MessageLogEntry> all = messageLog;
    ASSERT_TRUE(saveGame("sav1001", kStamp, nullptr));
    int32_t clearLevel = 0;
    ASSERT_TRUE(load(1, clearLevel));
    ASSERT_EQ(messageLog.size(), kMessageLogLimit);
    // Only the newest entries survive: the two oldest, at the front, are dropped.
    EXPECT_EQ(std::memcmp(messageLog.data(), all.data() + 2, kMessageLogLimit * sizeof(MessageLogEntry)), 0);
}

TEST_F(SaveFiles, LoadStopsTheClockAndReadsThePlansAndBattleMessagesOfTheStage) {
    fillState(5);
    ASSERT_TRUE(saveGame("sav1001", kStamp, nullptr));
    fillState(6);  // other plans, other messages, the clock running
    int32_t clearLevel = 0;
    ASSERT_TRUE(load(1, clearLevel));

    EXPECT_EQ(clockRunning, 0);
    EXPECT_EQ(mapDragging, 0);
    EXPECT_EQ(miniMapDragging, 0);
    AssistInfo expectedPlans{};
    // The expected plans and messages come straight from the game's own files for the stage named
    // in the saved scenario record.
    ASSERT_TRUE(readAssistInfo(*testing_support::readGameFile(assistInfoFileName(kScenario)), kStage, expectedPlans));
    EXPECT_EQ(std::memcmp(&assistInfo, &expectedPlans, sizeof expectedPlans), 0);
    std::vector<BattleImageMessage> expectedMessages;
    readBattleImageMessages(*testing_support::readGameFile(battleImageMessageFileName(kScenario, kStage)), expectedMessages);
    ASSERT_EQ(battleImageMessages.size(), expectedMessages.size());
    EXPECT_EQ(std::memcmp(battleImageMessages.data(), expectedMessages.data(),
                          expectedMessages.size() * sizeof(BattleImageMessage)),
              0);

    // A scenario without stage files keeps no plans or messages of the stage before.
    fillState(7);
    // Scenario 9 has no stage files. The load still succeeds and clears the plans and battle
    // messages that seed 7 put in place.
    ASSERT_TRUE(loadGame("sav1001", 9, clearLevel, nullptr));
    const AssistInfo noPlans{};
    EXPECT_EQ(std::memcmp(&assistInfo, &noPlans, sizeof noPlans), 0);
    EXPECT_TRUE(battleImageMessages.empty());
}

// Every way a file can be wrong, each given to a patterned state that must come through as it was.
TEST_F(SaveFiles, ABadFileLeavesTheStateUntouchedAndFails) {
    fillState(8);
    const std::vector<uint8_t> good = buildSaveFile(kStamp, "x", nullptr);
    fillState(10);
    // The state the failed loads must leave intact, differing from `good` so that any partial load
    // would show.
    const std::vector<uint8_t> before = buildSaveFile(kStamp, "x", nullptr);
    const AssistInfo plansBefore = assistInfo;
    // The counts block is the last part of the fixed size, and the unit track data sits right
    // before it. That places the battle count by its field offset within that data.
    const size_t countsAt = kSaveFixedSize - sizeof(SaveCounts);
    const size_t battleCountAt = countsAt - sizeof(UnitTrackData) + offsetof(UnitTrackData, battleCount);
    // A copy of the good file with one 32-bit value overwritten, written in the machine's byte
    // order.
    auto withI32 = [&](size_t offset, int32_t value) {
        std::vector<uint8_t> bytes = good;
        const I32 stored = value;
        std::memcpy(bytes.data() + offset, &stored, 4);
        return bytes;
    };
    auto cut = [&](size_t size) { return std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size)); };
    // As long as a good file, so only its contents, not its size, can make the load fail.
    std::vector<uint8_t> garbage(good.size());
    Pattern(77).fill(garbage);

    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"header only", cut(sizeof(SaveHeader))},
        {"cut in the track log", cut(countsAt - 1000)},
        {"cut in the counts", cut(countsAt + 100)},
        {"cut before the last log entry ends", cut(good.size() - 1)},
        {"event message count huge", withI32(countsAt, 0x7FFFFFFF)},
        {"event variable count negative", withI32(countsAt + 4, -1)},
        {"flag count past the end", withI32(countsAt + 8, 9000000)},
        {"message log count 31", withI32(countsAt + 12, 31)},
        {"message log count negative", withI32(countsAt + 12, -30)},
        {"fleet trail negative", withI32(countsAt + 16 + 4 * 7, -2)},
        {"air-group trail past the end", withI32(countsAt + sizeof(SaveCounts) - 4, 400000)},
        {"battle count 10001", withI32(battleCountAt, 10001)},
        {"battle count negative", withI32(battleCountAt, -1)},
        {"garbage", garbage},
    };
    // Every case goes through the same slot file, and each is checked against the same untouched
    // state.
    for (const auto& c : cases) {
        writeSlot(1, c.bytes);
        int32_t clearLevel = 99;
        EXPECT_FALSE(load(1, clearLevel)) << c.what;
        EXPECT_EQ(clearLevel, 99) << c.what;
        // No part of the saved state may have changed, nor the plans, the clock flag or seed 10's
        // 4 battle messages, which a successful load would replace.
        EXPECT_TRUE(buildSaveFile(kStamp, "x", nullptr) == before) << c.what;
        EXPECT_EQ(std::memcmp(&assistInfo, &plansBefore, sizeof plansBefore), 0) << c.what;
        EXPECT_EQ(clockRunning, 1) << c.what;
        EXPECT_EQ(battleImageMessages.size(), 4u) << c.what;
    }
    int32_t clearLevel = 99;
    EXPECT_FALSE(load(88, clearLevel));  // no such file
    EXPECT_TRUE(buildSaveFile(kStamp, "x", nullptr) == before);

    // Bytes past the message log are left over from a longer save and do not matter.
    std::vector<uint8_t> longer = good;
    // 500 trailing bytes past the log; the load reads only as far as the counts say.
    longer.resize(good.size() + 500, 0xEE);
    writeSlot(1, longer);
    EXPECT_TRUE(load(1, clearLevel));
    EXPECT_TRUE(buildSaveFile(kStamp, "x", nullptr) == good);
}

// Saves seed 11, then tries to save seed 12 with `obstruct` in force. `release` runs straight
// after the attempt so that the checks and the folder cleanup work again. The slot must still hold
// seed 11's bytes and be the only entry in SAV.
void expectFailedSaveKeepsSlot(const std::function<void()>& obstruct, const std::function<void()>& release,
                               SaveFailure expectedFailure) {
    fillState(11);
    ASSERT_TRUE(saveGame("sav1001", kStamp, nullptr));
    const std::vector<uint8_t> earlier = slotBytes(1);
    fillState(12);
    obstruct();
    SaveFailure failure = SaveFailure::None;
    const bool saved = saveGame("sav1001", kStamp, nullptr, &failure);
    release();
    EXPECT_FALSE(saved);
    EXPECT_EQ(failure, expectedFailure);
    EXPECT_TRUE(slotBytes(1) == earlier);
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("SAV")) ++files;
    EXPECT_EQ(files, 1u);  // no temporary file left behind
}

TEST_F(SaveFiles, ASaveOverAReadOnlySlotKeepsTheEarlierFile) {
    // The missing write bits refuse the save for root too.
    namespace fs = std::filesystem;
    const fs::path slot = folder_.path() / "SAV/sav1001.sav";
    // Read-only bits for everyone; the release gives the owner read and write back so that the
    // slot can be read and removed.
    expectFailedSaveKeepsSlot([&] { fs::permissions(slot, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read); },
                              [&] { fs::permissions(slot, fs::perms::owner_read | fs::perms::owner_write); },
                              SaveFailure::NoPermission);
}

TEST_F(SaveFiles, ASaveIntoAReadOnlyFolderRewritesAnExistingSlotAndMakesNoNewOne) {
    namespace fs = std::filesystem;
    fillState(11);
    ASSERT_TRUE(saveGame("sav1001", kStamp, nullptr));
    // Lets the unprivileged child write the existing slot, while the write bits removed from SAV
    // keep it from creating any file there.
    fs::permissions(folder_.path() / "SAV/sav1001.sav", fs::perms::others_write, fs::perm_options::add);
    fs::permissions(folder_.path() / "SAV", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // Lets the child pass through the temporary folder to reach SAV.
    fs::permissions(folder_.path(), fs::perms::others_exec, fs::perm_options::add);
    fillState(12);
    const std::vector<uint8_t> later = buildSaveFile(kStamp, "x", nullptr);

    // As a player, whom the folder's mode binds, unlike root.
    const std::string failure = testing_support::inUnprivilegedChild([] {
        std::string wrong;
        if (!saveGame("sav1001", kStamp, nullptr)) wrong += "the existing slot was not saved; ";
        if (saveGame("sav1002", kStamp, nullptr)) wrong += "a new slot was saved; ";
        return wrong;
    });
    // Restores the folder's bits before the checks, so that the test and the cleanup can list and
    // remove its files.
    fs::permissions(folder_.path() / "SAV", fs::perms::owner_all);
    EXPECT_EQ(failure, "");
    EXPECT_TRUE(slotBytes(1) == later);
    EXPECT_FALSE(folder_.exists("SAV/sav1002.sav"));
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("SAV")) ++files;
    EXPECT_EQ(files, 1u);
}

// On a nearly full disk: a longer save into a folder that takes no new file is refused for want
// of room and the slot keeps the earlier save, which its cell still shows; a save of the same
// length, whose temporary cannot be filled, goes into the slot's own blocks.
TEST_F(SaveFiles, OnAFullDiskASaveGoesInPlaceOnlyWhereItFits) {
    const struct {
        const char* how;
        size_t extraVariables;
        bool freeFiles;
        bool saved;
    } cases[] = {
        {"a longer save, no free file, one free page", 4096, false, false},
        {"a save of the same length, one free page", 0, true, true},
    };
    // Page size, used to size the small file system in pages.
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    for (const auto& c : cases) {
        // The callback runs with SAV on a small file system and returns its findings. An empty
        // optional means no such file system could be mounted.
        const auto wrong = testing_support::onSmallFileSystem(
            folder_.path() / "SAV", {(kSaveFixedSize + 100000) / page, 64}, [&]() -> std::string {
                fillState(11);
                if (!saveGame("sav1001", kStamp, nullptr)) return "the earlier save was not written";
                const std::vector<uint8_t> earlier = slotBytes(1);
                std::string wrong = testing_support::takeFreeBlocks(folder_.path() / "SAV", 1);
                if (!c.freeFiles) wrong += testing_support::takeEveryFreeFile(folder_.path() / "SAV");
                fillState(12);
                // 4096 extra variables make the second save 8192 bytes longer, more than the one
                // free page when pages are 4096 bytes.
                eventVariables.resize(eventVariables.size() + c.extraVariables, 5);
                const std::vector<uint8_t> later = buildSaveFile(kStamp, "x", nullptr);
                SaveFailure failure = SaveFailure::None;
                if (saveGame("sav1001", kStamp, nullptr, &failure) != c.saved) wrong += c.saved ? "not saved; " : "saved; ";
                if (!c.saved && failure != SaveFailure::NoRoom) wrong += "not told as no room; ";
                if (slotBytes(1) != (c.saved ? later : earlier)) wrong += "the slot holds other bytes; ";
                SaveHeader header;
                // The header reader must agree with the slot's bytes: 1245 for seed 11 and 1246
                // for seed 12.
                if (!readSaveHeaderFile("sav1001", header) || header.mapScrollX != (c.saved ? 1246 : 1245))
                    wrong += "the cell shows another save; ";
                return wrong;
            });
        if (!wrong) GTEST_SKIP() << "no tmpfs can be mounted here (needs root or a user namespace)";
        EXPECT_EQ(*wrong, "") << c.how;
    }
}

TEST_F(SaveFiles, TheFirstSaveFlushesTheNewFolderAndTheRename) {
    // Records folder syncs made during the save.
    testing_support::FolderSyncRecorder syncs;
    fillState(11);
    ASSERT_TRUE(saveGame("sav1001", kStamp, nullptr));
    const auto top = syncs.lastSyncOf(folder_.path());
    const auto saves = syncs.lastSyncOf(folder_.path() / "SAV");
    ASSERT_TRUE(top && saves);
    // The top folder's sync must cover the new SAV entry, and SAV's sync must cover the renamed
    // slot file.
    EXPECT_TRUE(top->count("SAV"));
    EXPECT_EQ(*saves, std::set<std::string>{"sav1001.sav"});
}

TEST_F(SaveFiles, ASaveThatCannotBeWrittenWholeKeepsTheEarlierFile) {
    // A file-size limit stops the write part way, for every user.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    void (*oldHandler)(int) = SIG_DFL;
    expectFailedSaveKeepsSlot(
        [&] {
            // Ignoring SIGXFSZ turns writing past the size limit into a failed write instead of
            // the process being killed.
            oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit small = old;
            // A 1 MiB limit, far below the save of over 8 MB, so the write stops part way.
            small.rlim_cur = 1 << 20;
            setrlimit(RLIMIT_FSIZE, &small);
        },
        [&] {
            setrlimit(RLIMIT_FSIZE, &old);
            std::signal(SIGXFSZ, oldHandler);
        },
        SaveFailure::NoRoom);
}

TEST_F(SaveFiles, ASaveWithoutAPlaceForItsFolderFails) {
    // A plain file named SAV stands where the folder should be. The save must fail and leave that
    // file as it was.
    folder_.writeFile("SAV", "not a folder");
    EXPECT_FALSE(saveGame("sav1001", kStamp, nullptr));
    EXPECT_EQ(folder_.readFile("SAV"), "not a folder");
}

TEST_F(SaveFiles, HeaderReaderTakesOnlyWholeHeadersOfTheVersion) {
    fillState(13);
    ASSERT_TRUE(saveGame("sav1001", kStamp, nullptr));
    SaveHeader header;
    ASSERT_TRUE(readSaveHeaderFile("sav1001", header));
    EXPECT_EQ(header.clearLevel, 3);
    EXPECT_EQ(header.scenario.stageNumber, kStage);
    EXPECT_EQ(header.savedAt[0], 2024);

    const SaveHeader zero{};
    auto expectRefused = [&](const std::vector<uint8_t>& bytes, const char* what) {
        SaveHeader h;
        // Filled with 0x5A so that the check below shows a refused read zeroes the whole header.
        std::memset(&h, 0x5A, sizeof h);
        EXPECT_FALSE(readSaveHeader(bytes, h)) << what;
        EXPECT_EQ(std::memcmp(&h, &zero, sizeof zero), 0) << what;
    };
    std::vector<uint8_t> bytes = slotBytes(1);
    // 550 bytes, one short of the 551-byte header.
    expectRefused(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 550), "short");
    // The third byte of the version is the minor digit: changing it gives "1.41", which is
    // refused.
    bytes[2] = '4';
    expectRefused(bytes, "version 1.41");
    bytes[2] = '5';
    bytes[3] = '9';  // only "1.5" is compared
    EXPECT_TRUE(readSaveHeader(bytes, header));

    std::memset(&header, 0x5A, sizeof header);
    EXPECT_FALSE(readSaveHeaderFile("sav1090", header));
    EXPECT_EQ(std::memcmp(&header, &zero, sizeof zero), 0);
}

// A slot's cell shows a header only for a file the loader takes: one that a failed or cut write
// left short, or whose counts the loader refuses, reads as empty.
TEST_F(SaveFiles, ACellShowsOnlyASaveTheLoaderTakes) {
    fillState(13);
    ASSERT_TRUE(saveGame("sav1001", kStamp, nullptr));
    const std::vector<uint8_t> whole = slotBytes(1);
    // Same positions as in the bad-file test, derived from the fixed size.
    const size_t countsAt = kSaveFixedSize - sizeof(SaveCounts);
    const size_t battleCountAt = countsAt - sizeof(UnitTrackData) + offsetof(UnitTrackData, battleCount);
    ASSERT_GT(whole.size(), kSaveFixedSize);
    auto with = [&](size_t at, int32_t value) {
        std::vector<uint8_t> bytes = whole;
        std::memcpy(&bytes[at], &value, sizeof value);
        return bytes;
    };
    std::vector<uint8_t> longer = whole;
    longer.resize(whole.size() + 7, 0x33);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        bool taken;
    } cases[] = {
        {"whole", whole, true},
        {"with bytes past the log", longer, true},
        {"cut by a byte", std::vector<uint8_t>(whole.begin(), whole.end() - 1), false},
        {"only the fixed part", std::vector<uint8_t>(whole.begin(), whole.begin() + kSaveFixedSize), false},
        {"a negative event message count", with(countsAt + offsetof(SaveCounts, eventMessageCount), -1), false},
        {"the message log over its limit", with(countsAt + offsetof(SaveCounts, messageLogCount), 31), false},
        {"the battle count over its limit", with(battleCountAt, kBattleRecordLimit + 1), false},
    };
    // Each case overwrites slot 2. The header reader and the loader must both take it or both
    // refuse it.
    for (const auto& c : cases) {
        ASSERT_TRUE(plat::writeFileAtomic(std::string_view(saveFileName("sav1002")), c.bytes)) << c.what;
        SaveHeader header;
        EXPECT_EQ(readSaveHeaderFile("sav1002", header), c.taken) << c.what;
        // A refused header reads as zeroed, so its stage number is 0.
        EXPECT_EQ(header.scenario.stageNumber, c.taken ? kStage : 0) << c.what;
        int32_t clearLevel = 0;
        EXPECT_EQ(loadGame("sav1002", kScenario, clearLevel, nullptr), c.taken) << c.what;
    }
}

// A save padded far past its records, tens of GiB of holes: its cell shows it and it loads as
// its records alone, with no room asked for the padding (under a limit on the address space far
// below the padding's size).
TEST_F(SaveFiles, ASavePaddedFarPastItsRecordsShowsAndLoadsAsItsRecords) {
    fillState(13);
    ASSERT_TRUE(saveGame("sav1001", kStamp, nullptr));
    const std::vector<uint8_t> good = buildSaveFile(kStamp, "x", nullptr);
    // Extends the file to 64 GiB. The added length is a hole, so it needs no disk space.
    std::filesystem::resize_file(folder_.path() / "SAV/sav1001.sav", uintmax_t{64} << 30);
    fillState(14);
    // Runs in a child process, so the address-space limit does not outlast the check.
    const std::string wrong = testing_support::inChild([&] {
        std::string wrong;
        // Skipped under AddressSanitizer, whose shadow memory needs far more address space than
        // 512 MiB.
        if (!testing_support::kAddressSanitizer) wrong += testing_support::limitAddressSpace(size_t{512} << 20);
        SaveHeader header;
        if (!readSaveHeaderFile("sav1001", header) || header.scenario.stageNumber != kStage) wrong += "the cell is empty; ";
        int32_t clearLevel = 0;
        LoadFailure failure = LoadFailure::Unreadable;
        if (!loadGame("sav1001", kScenario, clearLevel, nullptr, &failure)) wrong += "not loaded; ";
        else if (buildSaveFile(kStamp, "x", nullptr) != good) wrong += "another state loaded; ";
        return wrong;
    });
    EXPECT_EQ(wrong, "");
}

TEST_F(SaveFiles, SaveAndLoadLogTheEventCounts) {
    // Enabled debug log with a fixed clock, so the log's contents do not depend on the time.
    DebugLog debugLog(true, [] { return plat::LocalTime{2024, 1, 2, 3, 4, 5, 0}; });
    fillState(14);  // 5 event messages, 5 variables, 7 flags
    ASSERT_TRUE(saveGame("sav1001", kStamp, &debugLog));
    int32_t clearLevel = 0;
    ASSERT_TRUE(loadGame("sav1001", kScenario, clearLevel, &debugLog));
    const auto bytes = testing_support::readGameFile(debugLog.fileName());
    ASSERT_TRUE(bytes);
    const std::string log(bytes->begin(), bytes->end());
    // Each count is logged once for the save and once for the load, with the file's name, in
    // Shift-JIS as `plat::sj` converts it.
    for (const char* line : {"▼セーブファイル(SAV\\sav1001.sav)：イベントメッセージデータ個数 = 5",
                             "▼セーブファイル(SAV\\sav1001.sav)：イベント変数個数 = 5",
                             "▼セーブファイル(SAV\\sav1001.sav)：イベントフラグ個数 = 7",
                             "▼ロードファイル(SAV\\sav1001.sav)：イベントメッセージデータ個数 = 5",
                             "▼ロードファイル(SAV\\sav1001.sav)：イベント変数個数 = 5",
                             "▼ロードファイル(SAV\\sav1001.sav)：イベントフラグ個数 = 7"})
        EXPECT_NE(log.find(plat::sj(line)), std::string::npos) << line;
}

}  // namespace

// Loads reuse their buffers and trade the track block with the game state: a load after loads
// of other games gives its own state, and one that fails changes nothing.
TEST_F(SaveFiles, LoadsInARowEachGiveTheirOwnStateAndAFailedOneChangesNothing) {
    fillState(11);
    ASSERT_TRUE(saveGame(saveBaseName(kScenario, 1), kStamp, nullptr));
    const std::vector<uint8_t> first = buildSaveFile(kStamp, "x", nullptr);
    fillState(12);
    ASSERT_TRUE(saveGame(saveBaseName(kScenario, 2), kStamp, nullptr));
    const std::vector<uint8_t> second = buildSaveFile(kStamp, "x", nullptr);
    ASSERT_FALSE(first == second);
    // One byte short, so the loader must refuse it.
    std::vector<uint8_t> cut = first;
    cut.resize(cut.size() - 1);
    ASSERT_TRUE(plat::writeFileAtomic(std::string_view(saveFileName(saveBaseName(kScenario, 3))), cut));
    // A FIFO in slot 4. The loader must refuse it instead of blocking on the open.
    ASSERT_EQ(::mkfifo("SAV/sav1004.sav", 0600), 0);

    int32_t clearLevel = 0;
    // Alternating loads, so that any state carried over from the previous load would show in the
    // rendered bytes.
    for (int slot : {1, 2, 1, 2, 1}) {
        ASSERT_TRUE(load(slot, clearLevel));
        EXPECT_TRUE(buildSaveFile(kStamp, "x", nullptr) == (slot == 1 ? first : second)) << "slot " << slot;
    }
    EXPECT_FALSE(load(3, clearLevel));
    EXPECT_FALSE(load(4, clearLevel));  // a FIFO is not waited on
    // The last successful load was slot 1, and neither failure changed it.
    EXPECT_TRUE(buildSaveFile(kStamp, "x", nullptr) == first);
}

TEST_F(SaveFiles, ASlotThatIsNotARegularFileReadsAsEmptyAndDoesNotLoad) {
    ASSERT_TRUE(plat::ensureFolder("SAV"));
    ASSERT_EQ(::mkfifo((folder_.path() / "SAV/sav1001.sav").c_str(), 0600), 0);  // would block a plain open
    // A folder and a link to an endless device, alongside the FIFO: none is a regular file.
    std::filesystem::create_directories(folder_.path() / "SAV/sav1002.sav");
    std::filesystem::create_symlink("/dev/zero", folder_.path() / "SAV/sav1003.sav");
    for (const char* slot : {"sav1001", "sav1002", "sav1003"}) {
        SaveHeader header;
        EXPECT_FALSE(readSaveHeaderFile(slot, header)) << slot;
        int32_t clearLevel = 7;
        EXPECT_FALSE(loadGame(slot, kScenario, clearLevel, nullptr)) << slot;
        EXPECT_EQ(clearLevel, 7) << slot;
    }
}

TEST_F(SaveFiles, StaleTemporariesOfSavesGoAndNothingElse) {
    fillState(13);
    ASSERT_TRUE(saveGame("sav1001", kStamp, nullptr));
    const std::string save = folder_.readFile("SAV/sav1001.sav");
    // Killed mid-write: no process has an id past the kernel's largest (2^22).
    folder_.writeFile("SAV/sav1001.sav.tmp4194305", save.substr(0, 1000));
    // The upper-case name with a process-id suffix is removed too, so the match ignores case.
    folder_.writeFile("SAV/SAV1002.SAV.tmp4194306", "x");
    folder_.writeFile("SAV/sav1003.sav.tmp", "not ours: no process id");
    folder_.writeFile("SAV/sav1003.sav.tmp12a", "not ours");
    folder_.writeFile("SAV/notes.txt.tmp12", "not a save's");
    std::filesystem::create_directories(folder_.path() / "SAV/sav1004.sav.tmp9");  // not a file
    std::filesystem::create_symlink("sav1001.sav", folder_.path() / "SAV/sav1005.sav.tmp3");  // nor is a link

    // Never a save: its slot reads as empty.
    SaveHeader header;
    EXPECT_FALSE(readSaveHeaderFile("sav1002", header));

    // Removes only regular files named after a save with ".tmp" and a digits-only suffix. Files
    // without digits, with other characters, not named after a save, folders and links all stay,
    // and the saved slot is untouched.
    removeStaleSaveTemporaries();
    EXPECT_FALSE(folder_.exists("SAV/sav1001.sav.tmp4194305"));
    EXPECT_FALSE(folder_.exists("SAV/SAV1002.SAV.tmp4194306"));
    EXPECT_EQ(folder_.readFile("SAV/sav1001.sav"), save);
    for (const char* kept : {"SAV/sav1003.sav.tmp", "SAV/sav1003.sav.tmp12a", "SAV/notes.txt.tmp12", "SAV/sav1004.sav.tmp9"})
        EXPECT_TRUE(folder_.exists(kept)) << kept;
    EXPECT_TRUE(std::filesystem::is_symlink(folder_.path() / "SAV/sav1005.sav.tmp3"));
}
