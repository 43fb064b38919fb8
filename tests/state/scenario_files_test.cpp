/*
 * Tests how scenario stage files are read: fixed-size records are picked by stage number, and unit
 * numbers that count both sides are mapped into one side's range. Each byte image is built by
 * joining the `recordBytes` of each record in order, written into a temporary folder, and read
 * back through the loaders. The record readers report false on a short or absent record. When a
 * file is missing, the event loaders empty their globals, while the stage record and plan loaders
 * leave theirs unchanged. The last test runs every loader over the sample stages in the default
 * folder.
 */
#include "state/scenario_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/debug_log.h"
#include "platform/sjis.h"
#include "state/game_state.h"
#include "state/record_io.h"
#include "support/game_state_reset.h"
#include "support/temp_folder.h"

using testing_support::TempFolder;

namespace {

// Builds a file image from records laid back to back, so record n starts at (n - 1) times the
// record size.
template <class Record>
std::vector<uint8_t> fileOf(const std::vector<Record>& records) {
    std::vector<uint8_t> bytes;
    for (const Record& r : records) {
        auto b = recordBytes(r);
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    return bytes;
}

// Game paths use backslashes, as the file-name tests show; they are turned into slashes before the
// file is written into the temporary folder.
template <class Record>
void writeFile(const TempFolder& dir, const std::string& gamePath, const std::vector<Record>& records) {
    std::string path = gamePath;
    for (char& c : path)
        if (c == '\\') c = '/';
    auto bytes = fileOf(records);
    dir.writeFile(path, std::string(bytes.begin(), bytes.end()));
}

// Each stage and plan carries its own number, so reading the wrong record would show in the number
// read back.
TEST(ScenarioRecordFile, EachStageIsReadAtItsOwnOffset) {
    std::vector<ScenarioRecord> stages(12, ScenarioRecord{});
    std::vector<AssistInfo> plans(12, AssistInfo{});
    for (int i = 0; i < 12; ++i) {
        stages[i].stageNumber = static_cast<int16_t>(i + 1);
        plans[i].strikeTarget.index = static_cast<int16_t>(i + 1);
    }
    const auto stageBytes = fileOf(stages);
    const auto planBytes = fileOf(plans);
    ScenarioRecord record{};
    AssistInfo info{};
    ASSERT_TRUE(readScenarioRecord(stageBytes, 12, record));
    ASSERT_TRUE(readAssistInfo(planBytes, 12, info));
    EXPECT_EQ(record.stageNumber, 12);
    EXPECT_EQ(info.strikeTarget.index, 12);
    // 4928 is 11 records of 448 bytes, and 7568 is 11 of 688, so these compares also pin the
    // record sizes. They hold byte for byte because zero targets pass through the conversion
    // unchanged.
    EXPECT_EQ(std::memcmp(&record, stageBytes.data() + 4928, sizeof record), 0);
    EXPECT_EQ(std::memcmp(&info, planBytes.data() + 7568, sizeof info), 0);
    ASSERT_TRUE(readScenarioRecord(stageBytes, 1, record));
    EXPECT_EQ(record.stageNumber, 1);
}

TEST(ScenarioRecordFile, FleetTargetsLoseTheEnemyNumbering) {
    struct Case {
        int16_t stored, read;
    } cases[] = {{25, 4}, {20, 19}, {0, 0}, {1, 0}, {21, 0}, {40, 19}, {-1, -1}};
    for (const Case& c : cases) {
        ScenarioRecord stored{};
        stored.areaTarget.index = c.stored;
        stored.reductionTarget.index = c.stored;
        ScenarioRecord record{};
        ASSERT_TRUE(readScenarioRecord(recordBytes(stored), 1, record));
        EXPECT_EQ(record.areaTarget.index, c.read) << c.stored;
        EXPECT_EQ(record.reductionTarget.index, c.read) << c.stored;
    }
}

// Only values above 100 in side 1's base judgements lose 100, so 105 becomes 5 and 100 stays 100.
// Side 0 and the ship judgements are read as stored.
TEST(ScenarioRecordFile, OnlySideOneBaseJudgementsLoseTheEnemyNumbering) {
    ScenarioRecord stored{};
    stored.baseJudgement[0][0].number = 105;
    stored.baseJudgement[1][0].number = 105;
    stored.baseJudgement[1][1].number = 100;
    stored.baseJudgement[1][2].number = 101;
    stored.shipJudgement[1][0].number = 105;
    ScenarioRecord record{};
    ASSERT_TRUE(readScenarioRecord(recordBytes(stored), 1, record));
    EXPECT_EQ(record.baseJudgement[0][0].number, 105);
    EXPECT_EQ(record.baseJudgement[1][0].number, 5);
    EXPECT_EQ(record.baseJudgement[1][1].number, 100);
    EXPECT_EQ(record.baseJudgement[1][2].number, 1);
    EXPECT_EQ(record.shipJudgement[1][0].number, 105);
}

TEST(ScenarioRecordFile, AShortRecordKeepsItsBytesUnconverted) {
    ScenarioRecord stored{};
    stored.stageNumber = 2;
    stored.areaTarget.index = 25;
    const auto bytes = fileOf(std::vector<ScenarioRecord>{stored});
    ScenarioRecord record;
    std::memset(&record, 0xAB, sizeof record);
    // With only 200 bytes, the read copies what is there, reports false and skips the conversion,
    // so 25 stays 25.
    EXPECT_FALSE(readScenarioRecord(std::span(bytes).first(200), 1, record));
    EXPECT_EQ(record.stageNumber, 2);
    EXPECT_EQ(record.areaTarget.index, 25);  // not converted
    // Bytes past the short input keep the fill pattern, so nothing beyond the given span is
    // written.
    EXPECT_EQ(recordBytes(record)[200], 0xAB);

    std::memset(&record, 0xAB, sizeof record);
    // A one-record file has no stage 2, so the record is left untouched and still holds the 0xAB
    // fill.
    EXPECT_FALSE(readScenarioRecord(bytes, 2, record));  // past the end: nothing read
    EXPECT_EQ(record.stageNumber, static_cast<int16_t>(0xABAB));
}

// Plan fleet numbers above 20 lose 20 and stay one-based: 21 becomes 1, and 40 and 20 both become
// 20. Zero stays 0, and the strike target is read as stored.
TEST(AssistInfoFile, PlanFleetNumbersLoseTwentyAndStayOneBased) {
    AssistInfo stored{};
    stored.plans[0].fleetNumbers[0] = 21;
    stored.plans[0].fleetNumbers[1] = 20;
    stored.plans[2].fleetNumbers[0] = 40;
    stored.strikeTarget.index = 25;
    AssistInfo info{};
    ASSERT_TRUE(readAssistInfo(recordBytes(stored), 1, info));
    EXPECT_EQ(info.plans[0].fleetNumbers[0], 1);
    EXPECT_EQ(info.plans[0].fleetNumbers[1], 20);
    EXPECT_EQ(info.plans[2].fleetNumbers[0], 20);
    EXPECT_EQ(info.plans[1].fleetNumbers[0], 0);
    EXPECT_EQ(info.strikeTarget.index, 25);
}

// Stage and scenario numbers are zero-padded to two digits, and each name is a relative game path
// under DAT\SCEN.
TEST(ScenarioFileNames, ScenarioThenStageInTwoDigits) {
    EXPECT_EQ(scenarioFileName(3), "DAT\\SCEN\\Scenario_03.dat");
    EXPECT_EQ(assistInfoFileName(12), "DAT\\SCEN\\AssistInfo_12.dat");
    EXPECT_EQ(eventMessageFileName(1, 12), "DAT\\SCEN\\EventMess0112.dat");
    EXPECT_EQ(eventVariableFileName(2, 3), "DAT\\SCEN\\EventVariable0203.dat");
    EXPECT_EQ(eventFlagFileName(2, 3), "DAT\\SCEN\\EventFlag0203.dat");
    EXPECT_EQ(battleImageMessageFileName(1, 5), "DAT\\SCEN\\EvMessBtlVImg0105.dat");
}

class EventFiles : public ::testing::Test {
protected:
    // The loaders fill global tables, so each test starts from reset state to keep earlier tests
    // from leaking in.
    void SetUp() override { testing_support::resetGameState(); }
    TempFolder dir{TempFolder::Content::Empty};
};

TEST_F(EventFiles, MessagesCountWholeRecords) {
    // EventMessage records are 192 bytes long, so 400 bytes hold two whole records and the
    // trailing 16 bytes are ignored.
    std::vector<uint8_t> bytes(400, 0);
    bytes[4] = 9;  // trigger of the first message
    bytes[192 + 4] = 10;
    dir.writeFile("DAT/SCEN/EventMess0103.dat", std::string(bytes.begin(), bytes.end()));
    EXPECT_TRUE(loadEventMessages(1, 3));
    ASSERT_EQ(eventMessages.size(), 2u);
    EXPECT_EQ(eventMessages[0].trigger, 9);
    EXPECT_EQ(eventMessages[1].trigger, 10);

    // A missing file returns false and empties the list left by the load above.
    EXPECT_FALSE(loadEventMessages(1, 4));
    EXPECT_TRUE(eventMessages.empty());
}

TEST_F(EventFiles, BattleImageMessagesCountWholeRecords) {
    BattleImageMessage m{};
    m.viewKind = 4;
    writeFile(dir, battleImageMessageFileName(2, 12), std::vector<BattleImageMessage>{m, m, m});
    EXPECT_TRUE(loadBattleImageMessages(2, 12));
    EXPECT_EQ(battleImageMessages.size(), 3u);
    EXPECT_EQ(battleImageMessages[2].viewKind, 4);
    // As with messages, a failed load clears the three records read before.
    EXPECT_FALSE(loadBattleImageMessages(2, 11));
    EXPECT_TRUE(battleImageMessages.empty());
}

TEST_F(EventFiles, VariablesAndFlagsAreReadInFileOrder) {
    // Variables are little-endian 16-bit values, so 34 12 reads as 0x1234 and the odd trailing
    // byte is dropped. Flags are read one byte each.
    dir.writeFile("DAT/SCEN/EventVariable0102.dat", std::string("\x01\x00\xff\xff\x34\x12\x07", 7));
    dir.writeFile("DAT/SCEN/EventFlag0102.dat", std::string("\x00\x01\x02", 3));
    // One call loads both the variable file and the flag file of the stage. A null log is
    // accepted.
    EXPECT_TRUE(loadEventVariables(1, 2, nullptr));
    EXPECT_EQ(eventVariables, (std::vector<int16_t>{1, -1, 0x1234}));
    EXPECT_EQ(eventFlags, (std::vector<uint8_t>{0, 1, 2}));
}

// Without the variable file, the flag file is never read, so stale contents of both lists are
// cleared even though a flag file exists.
TEST_F(EventFiles, AMissingVariableFileLeavesVariablesAndFlagsEmpty) {
    dir.writeFile("DAT/SCEN/EventFlag0102.dat", std::string("\x01\x01", 2));
    eventVariables = {5};
    eventFlags = {5};
    DebugLog log(true, [] { return plat::LocalTime{2001, 2, 3, 4, 5, 6, 0}; });
    EXPECT_FALSE(loadEventVariables(1, 2, &log));
    EXPECT_TRUE(eventVariables.empty());
    EXPECT_TRUE(eventFlags.empty());
    // Each log line carries the stamp from the fixed clock and ends in CRLF. The text is
    // Shift-JIS, as `plat::sj` converts it.
    EXPECT_EQ(dir.readFile("★debugLog.txt"),
              "2001/02/03 04:05:06 " + plat::sj("▼イベント変数ファイル(DAT\\SCEN\\EventVariable0102.dat)の読み込み") +
                  "\r\n2001/02/03 04:05:06 " + plat::sj("ファイルオープンエラー！") + "\r\n");
}

// Here the variables stay loaded, and the log records their count before the flag file's open
// error. The call still returns false.
TEST_F(EventFiles, AMissingFlagFileKeepsTheVariablesAndLogsBothFiles) {
    dir.writeFile("DAT/SCEN/EventVariable0102.dat", std::string("\x02\x00\x03\x00", 4));
    DebugLog log(true, [] { return plat::LocalTime{2001, 2, 3, 4, 5, 6, 0}; });
    EXPECT_FALSE(loadEventVariables(1, 2, &log));
    EXPECT_EQ(eventVariables, (std::vector<int16_t>{2, 3}));
    EXPECT_TRUE(eventFlags.empty());
    const std::string stamp = "2001/02/03 04:05:06 ";
    EXPECT_EQ(dir.readFile("★debugLog.txt"),
              stamp + plat::sj("▼イベント変数ファイル(DAT\\SCEN\\EventVariable0102.dat)の読み込み") + "\r\n" + stamp +
                  plat::sj("▼イベント変数の個数 = 2") + "\r\n" + stamp +
                  plat::sj("▼イベントフラグファイル(DAT\\SCEN\\EventFlag0102.dat)の読み込み") + "\r\n" + stamp +
                  plat::sj("ファイルオープンエラー！") + "\r\n");
}

// The stage 2 record's area target of 23 reads as 2, and the plan's 22 reads as 2, through the
// same mappings as above.
TEST_F(EventFiles, StageRecordAndPlansLoadIntoTheStateAndAMissingFileChangesNothing) {
    std::vector<ScenarioRecord> stages(2, ScenarioRecord{});
    stages[1].stageNumber = 2;
    stages[1].areaTarget.index = 23;
    writeFile(dir, scenarioFileName(3), stages);
    std::vector<AssistInfo> plans(2, AssistInfo{});
    plans[1].plans[0].fleetNumbers[0] = 22;
    writeFile(dir, assistInfoFileName(3), plans);

    EXPECT_TRUE(loadScenarioRecord(3, 2));
    EXPECT_TRUE(loadAssistInfo(3, 2));
    EXPECT_EQ(scenarioRecord.stageNumber, 2);
    EXPECT_EQ(scenarioRecord.areaTarget.index, 2);
    EXPECT_EQ(assistInfo.plans[0].fleetNumbers[0], 2);

    // Unlike the event loaders, a missing scenario 4 leaves the loaded record and plans as they
    // were.
    EXPECT_FALSE(loadScenarioRecord(4, 1));
    EXPECT_FALSE(loadAssistInfo(4, 1));
    EXPECT_EQ(scenarioRecord.stageNumber, 2);
    EXPECT_EQ(assistInfo.plans[0].fleetNumbers[0], 2);
}

// Both sample stages load whole, and what their records name lies inside the tables.
TEST(SampleScenario, BothStagesLoadWhole) {
    // The default folder content holds the sample data these loads read.
    TempFolder dir;
    testing_support::resetGameState();
    for (int stage = 1; stage <= 2; ++stage) {
        ASSERT_TRUE(loadScenarioRecord(1, stage));
        ASSERT_TRUE(loadAssistInfo(1, stage));
        EXPECT_EQ(scenarioRecord.stageNumber, stage);
        ASSERT_TRUE(loadEventMessages(1, stage));
        ASSERT_TRUE(loadEventVariables(1, stage, nullptr));
        ASSERT_TRUE(loadBattleImageMessages(1, stage));
        EXPECT_FALSE(eventMessages.empty());
        EXPECT_FALSE(battleImageMessages.empty());

        EXPECT_LE(scenarioRecord.fullScaleTileCount, 16);
        EXPECT_LE(scenarioRecord.halfScaleTileCount, 4);
        EXPECT_GE(scenarioRecord.areaTarget.index, 0);
        EXPECT_LT(scenarioRecord.areaTarget.index, kFleetsPerSide);
        EXPECT_GE(scenarioRecord.reductionTarget.index, 0);
        EXPECT_LT(scenarioRecord.reductionTarget.index, kFleetsPerSide);
        for (const auto& side : scenarioRecord.baseJudgement)
            for (const JudgementEntry& e : side) EXPECT_LE(e.number, kBasesPerSide);
        for (const AssistPlan& plan : assistInfo.plans)
            for (int16_t number : plan.fleetNumbers) EXPECT_LE(number, kFleetsPerSide);
        for (const EventMessage& m : eventMessages) {
            EXPECT_LT(m.variableIndex, static_cast<int>(eventVariables.size()));
            EXPECT_LT(m.flagIndex, static_cast<int>(eventFlags.size()));
            // The `next` value may equal the message count, so the check allows the value one past
            // the last index.
            EXPECT_LE(m.next, static_cast<int>(eventMessages.size()));
        }
    }
}

}  // namespace
