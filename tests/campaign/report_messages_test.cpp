/*
 * Tests the report and announcement builders of ScenarioEvents on their own, without a map. Each
 * test places units in a fresh UnitTables, calls one report method, then reads what was queued.
 * Reports land in reportQueue, while reportBattleStart alone fills battleAnnouncementQueue.
 * expectAbout checks each message's header fields, and messageLines checks its three text lines.
 * Names are stored in CP932 through name(), while the expected lines are written in UTF-8.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "campaign/scenario_events.h"
#include "platform/sjis.h"
#include "state/game_state.h"
#include "support/message_lines.h"
#include "support/unit_tables.h"

namespace {

using Lines = testing_support::MessageLines;
// Expected values are always three-element Lines, with empty strings standing for unused lines.
Lines lines(const EventMessage& m) { return testing_support::messageLines(m); }

// Checks the header that every report here shares: the trigger fields name the unit (kind, side,
// index) and the speaker varies per report. The remaining fields are fixed: position 1, no
// chaining (next 0), no variable or flag, and not once-only.
void expectAbout(const EventMessage& m, int kind, int side, int index, int speaker) {
    EXPECT_EQ(m.trigger, kind);
    EXPECT_EQ(m.triggerA, side);
    EXPECT_EQ(m.triggerB, index);
    EXPECT_EQ(m.body.speaker, speaker);
    EXPECT_EQ(m.body.position, 1);
    EXPECT_EQ(m.next, 0);
    EXPECT_EQ(m.variableIndex, 0);
    EXPECT_EQ(m.flagIndex, 0);
    EXPECT_EQ(m.onceOnly, 0);
}

// Unit name fields hold CP932 bytes, so each UTF-8 name is converted before being copied into the
// fixed-size field.
void name(char* field, size_t size, const char* utf8) { plat::copyToField(field, size, plat::utf8ToCp932(utf8)); }

// Each test gets fresh tables, and a ScenarioEvents built on their master table, so queues and
// units never carry over between tests.
class ReportMessages : public testing::Test {
protected:
    testing_support::UnitTables units;
    ScenarioEvents events{units.master()};
    // Ship type ids returned by addShipType in SetUp; only the ids are used in the tests.
    int16_t carrier = 0, battleship = 0, cruiser = 0;

    // Only the carrier gets a name, because the deck and aircraft damage reports of a fleet name
    // that ship.
    void SetUp() override {
        carrier = static_cast<int16_t>(units.addShipType(kShipClassCarrier));
        cruiser = static_cast<int16_t>(units.addShipType(1));
        battleship = static_cast<int16_t>(units.addShipType(2));
        name(units.warships[carrier].name, sizeof units.warships[carrier].name, "赤城");
    }

    // Every single-report check goes through here, so an unexpected extra report or announcement
    // fails the test as well.
    const EventMessage& onlyReport() {
        EXPECT_EQ(events.reportQueue.size(), 1u);
        EXPECT_TRUE(events.battleAnnouncementQueue.empty());
        return events.reportQueue.back();
    }
};

// Of the six levels only 1, 3 and 6 queue a report. At level 6 the total is 3 although four ships
// are listed, because the battleship in slot 3 is sunk; that also leaves the "no battleship seen"
// wording.
TEST_F(ReportMessages, SightingReportsAtLevelsOneThreeAndSix) {
    Fleet& fleet = units.placeFleet(1, 2, {carrier, carrier, cruiser, battleship});
    fleet.shipDamage[3] = kShipSunk;
    for (int level = 1; level <= 6; ++level) {
        fleet.informationLevel = static_cast<int16_t>(level);
        events.reportEnemySighted({1, kKindFleet, 2});
    }
    ASSERT_EQ(events.reportQueue.size(), 3u);
    for (const EventMessage& m : events.reportQueue) expectAbout(m, kKindFleet, 1, 2, 42);
    EXPECT_EQ(lines(events.reportQueue[0]), (Lines{"敵艦隊を発見！", "", ""}));
    EXPECT_EQ(lines(events.reportQueue[1]), (Lines{"敵艦隊に空母発見！戦艦は未だ確認できず。", "", ""}));
    EXPECT_EQ(lines(events.reportQueue[2]), (Lines{"敵艦隊は総数 3！", "空母 2 の存在を確認！戦艦は見えず。", ""}));

    // The player's own fleets are never reported sighted, nor the computer's air groups.
    units.placeFleet(0, 2, {carrier}).informationLevel = 1;
    // Side 0 is the player's, so this sighting queues nothing even at level 1.
    events.reportEnemySighted({0, kKindFleet, 2});
    fleet.informationLevel = 1;
    // A computer air group at level 1 is not reported sighted either.
    units.placeGroup(1, 2, kKindFleet, 3, {}).informationLevel = 1;
    events.reportEnemySighted({1, kKindAirGroup, 2});
    EXPECT_EQ(events.reportQueue.size(), 3u);
}

// The level-3 line depends only on whether carriers and battleships are present; the level-6 lines
// count each kind.
TEST_F(ReportMessages, SightingTextsByCarriersAndBattleships) {
    struct {
        std::vector<int16_t> ships;
        const char* level3;
        const char* level6Count;
    } const cases[] = {
        {{carrier, battleship, battleship}, "敵艦隊に空母および戦艦を発見！", "空母 1、戦艦 2 の存在を確認！"},
        {{battleship, cruiser}, "敵艦隊に戦艦発見！空母は未だ確認できず。", "戦艦 1 の存在を確認！空母は見えず。"},
        {{cruiser}, "敵の空母と戦艦の存在は未だ確認できず。", "空母も戦艦も見えず。"},
    };
    for (const auto& c : cases) {
        // The fleet is placed empty, and its ship ids are written directly so each case sets its
        // own mix.
        Fleet& fleet = units.placeFleet(1, 0, {});
        for (size_t i = 0; i < c.ships.size(); ++i) fleet.shipIds[i] = c.ships[i];
        events.reportQueue.clear();
        fleet.informationLevel = 3;
        events.reportEnemySighted({1, kKindFleet, 0});
        fleet.informationLevel = 6;
        events.reportEnemySighted({1, kKindFleet, 0});
        ASSERT_EQ(events.reportQueue.size(), 2u);
        EXPECT_EQ(lines(events.reportQueue[0])[0], c.level3);
        EXPECT_EQ(lines(events.reportQueue[1]),
                  (Lines{"敵艦隊は総数 " + std::to_string(c.ships.size()) + "！", c.level6Count, ""}));
    }
}

TEST_F(ReportMessages, ContactLostNamesTheUnitWithItsDivision) {
    AirGroup& group = units.placeGroup(1, 7, kKindBase, 1, {});
    name(group.name, sizeof group.name, "第一航空隊");
    group.divisionNumber = 2;
    // An air group is named with " 分隊" and its division number, here 2.
    events.reportContactLost({1, kKindAirGroup, 7});
    const EventMessage& m = onlyReport();
    expectAbout(m, kKindAirGroup, 1, 7, 42);
    EXPECT_EQ(lines(m), (Lines{"第一航空隊 分隊2 を", "見失いました。", ""}));

    // A fleet is lost by its own name, once its level is down to 0.
    Fleet& fleet = units.placeFleet(1, 3, {cruiser});
    name(fleet.name, sizeof fleet.name, "第二艦隊");
    fleet.informationLevel = 1;
    // Level 1 still counts as in sight, so no report is queued until the level reaches 0.
    events.reportContactLost({1, kKindFleet, 3});
    EXPECT_EQ(events.reportQueue.size(), 1u);
    fleet.informationLevel = 0;
    events.reportContactLost({1, kKindFleet, 3});
    ASSERT_EQ(events.reportQueue.size(), 2u);
    expectAbout(events.reportQueue[1], kKindFleet, 1, 3, 42);
    EXPECT_EQ(lines(events.reportQueue[1]), (Lines{"第二艦隊 を", "見失いました。", ""}));
    events.reportQueue.pop_back();

    // Still in sight, or one of the player's own: nothing.
    group.informationLevel = 1;
    events.reportContactLost({1, kKindAirGroup, 7});
    units.placeFleet(0, 0, {});
    events.reportContactLost({0, kKindFleet, 0});
    // An out-of-range index such as 256 also queues nothing.
    events.reportContactLost({1, kKindAirGroup, 256});
    EXPECT_EQ(events.reportQueue.size(), 1u);
}

TEST_F(ReportMessages, LongNamesAreCutSoThatTheLineKeepsItsEndWithinFortyBytes) {
    // The display name stops at 37 bytes, so " を" still fits the 40 bytes of a line.
    const struct {
        const char* name;
        const char* line;
    } cases[] = {
        {"A一二三四五六七八九十百千万億兆", "A一二三四五六七八九十百千万億兆 分隊1 を"},
        {"AB一二三四五六七八九十百千万億兆", "AB一二三四五六七八九十百千万億兆 分隊 を"},
        {"一二三四五六七八九十百千万億兆京", "一二三四五六七八九十百千万億兆京 分隊 を"},
    };
    // In CP932 each kanji takes 2 bytes. Case 1: 31 bytes of name plus " 分隊" (5) is 36, and "12"
    // is cut after its "1" at 37. Cases 2 and 3: 32 bytes plus " 分隊" already reach 37, so no
    // number is left. The 3 bytes of " を" then make exactly 40 in every case.
    for (const auto& c : cases) {
        events.reportQueue.clear();
        AirGroup& group = units.placeGroup(1, 7, kKindBase, 1, {});
        name(group.name, sizeof group.name, c.name);
        group.divisionNumber = 12;
        events.reportContactLost({1, kKindAirGroup, 7});
        const EventMessage& m = onlyReport();
        EXPECT_EQ(lines(m), (Lines{c.line, "見失いました。", ""})) << c.name;
        // Byte 40 being the terminator shows the line never exceeds 40 bytes.
        EXPECT_EQ(m.body.text[0][40], '\0');
    }
}

// Announcements are queued in call order, and their header takes the first unit given; the text
// names both units.
TEST_F(ReportMessages, BattleAnnouncementsForBothSidesInOrder) {
    name(units.placeGroup(1, 3, kKindFleet, 1, {}).name, sizeof(AirGroup::name), "攻撃隊");
    name(units.placeFleet(0, 0, {}).name, sizeof(Fleet::name), "機動部隊");
    events.reportBattleStart({1, kKindAirGroup, 3}, {0, kKindFleet, 0});
    events.reportBattleStart({0, kKindFleet, 0}, {1, kKindAirGroup, 3});
    EXPECT_TRUE(events.reportQueue.empty());
    ASSERT_EQ(events.battleAnnouncementQueue.size(), 2u);
    expectAbout(events.battleAnnouncementQueue[0], kKindAirGroup, 1, 3, 42);
    EXPECT_EQ(lines(events.battleAnnouncementQueue[0]), (Lines{"攻撃隊 と", "機動部隊 の", "戦闘を開始します。"}));
    expectAbout(events.battleAnnouncementQueue[1], kKindFleet, 0, 0, 42);
}

// A fuel return uses speaker 43, and a crash report has no speaker (-1).
TEST_F(ReportMessages, FuelReportsOnlyForOwnGroups) {
    name(units.placeGroup(0, 4, kKindFleet, 1, {}).name, sizeof(AirGroup::name), "艦爆隊");
    name(units.placeSquadron(0, 9, 0, 6).name, sizeof(AirSquadron::name), "江草隊");
    units.placeSquadron(0, 10, 0, 6).active = 0;
    units.placeGroup(1, 4, kKindFleet, 1, {});

    events.reportFuelReturn({0, kKindAirGroup, 4});
    expectAbout(onlyReport(), kKindAirGroup, 0, 4, 43);
    EXPECT_EQ(lines(onlyReport()), (Lines{"艦爆隊", "燃料が少なくなってきたので帰還します。", ""}));

    events.reportQueue.clear();
    // Squadron 9 is active, so the crash line names it under its group.
    events.reportFuelCrash({0, kKindAirGroup, 4}, 9);
    expectAbout(onlyReport(), kKindAirGroup, 0, 4, -1);
    EXPECT_EQ(lines(onlyReport()), (Lines{"艦爆隊 の", "江草隊 が", "燃料切れで墜落しました。"}));

    events.reportQueue.clear();
    // Squadron index 0 gives the wording for the whole group crashing instead of naming a
    // squadron.
    events.reportFuelCrash({0, kKindAirGroup, 4}, 0);
    EXPECT_EQ(lines(onlyReport()), (Lines{"艦爆隊 が", "燃料切れで全機墜落しました。", ""}));

    // A squadron no longer active, one beyond the table, the computer's groups: nothing.
    events.reportQueue.clear();
    events.reportFuelCrash({0, kKindAirGroup, 4}, 10);
    events.reportFuelCrash({0, kKindAirGroup, 4}, 256);
    events.reportFuelCrash({1, kKindAirGroup, 4}, 0);
    events.reportFuelReturn({1, kKindAirGroup, 4});
    EXPECT_TRUE(events.reportQueue.empty());
}

// The ditching header names the group's home rather than the group: fleet number 3 comes out as
// index 2, one less than the number.
TEST_F(ReportMessages, DitchingAndArmsChangeNameTheGroupsHome) {
    AirGroup& group = units.placeGroup(0, 4, kKindFleet, 3, {});
    name(group.name, sizeof group.name, "艦攻隊");
    group.divisionNumber = 1;
    events.reportDitching({0, kKindAirGroup, 4});
    expectAbout(onlyReport(), kKindFleet, 0, 2, 43);
    EXPECT_EQ(lines(onlyReport()), (Lines{"艦攻隊 分隊1", "母艦の損傷の為、一部の機体が着艦できず", "着水しました。"}));

    // Ditching follows the current home; the arms change the home fields.
    group.currentHomeKind = kKindBase;
    group.currentHomeNumber = 6;
    events.reportQueue.clear();
    events.reportDitching({0, kKindAirGroup, 4});
    expectAbout(onlyReport(), kKindBase, 0, 5, 43);
    events.reportQueue.clear();
    events.reportArmsChanged({0, kKindAirGroup, 4});
    expectAbout(onlyReport(), kKindFleet, 0, 2, 42);
    EXPECT_EQ(lines(onlyReport()), (Lines{"艦攻隊 分隊1 の", "武装変更が完了しました。", ""}));

    events.reportQueue.clear();
    units.placeGroup(1, 4, kKindFleet, 3, {});
    // Computer groups get neither report, and a fleet passed where an air group is expected queues
    // no arms change.
    events.reportDitching({1, kKindAirGroup, 4});
    events.reportArmsChanged({1, kKindAirGroup, 4});
    events.reportArmsChanged({0, kKindFleet, 0});
    EXPECT_TRUE(events.reportQueue.empty());
}

// Fleet reports name the given ship, and base reports name the base. Ships use the deck wording
// 発着艦 and bases use 離着陸; for aircraft damage, fleets say 搭載機 and bases say 機体.
TEST_F(ReportMessages, DeckAndAircraftDamageOfFleetsAndBases) {
    units.placeFleet(0, 1, {carrier});
    name(units.placeBase(0, 3, 0, 0).name, sizeof(Base::name), "ラバウル");
    const UnitRef fleet{0, kKindFleet, 1};
    const UnitRef base{0, kKindBase, 3};
    struct {
        UnitRef unit;
        bool restored;
        Lines text;
    } const deckCases[] = {
        {fleet, true, {"赤城 が", "発着艦可能になりました。", ""}},
        {fleet, false, {"赤城 が", "発着艦不能のダメージを受けました。", ""}},
        {base, true, {"ラバウル が", "離着陸可能になりました。", ""}},
        {base, false, {"ラバウル が", "離着陸不能のダメージを受けました。", ""}},
    };
    for (const auto& c : deckCases) {
        events.reportQueue.clear();
        events.reportDeckState(c.unit, carrier, c.restored);
        expectAbout(onlyReport(), c.unit.kind, 0, c.unit.index, 42);
        EXPECT_EQ(lines(onlyReport()), c.text);
    }
    events.reportQueue.clear();
    events.reportAircraftDamage(fleet, carrier);
    events.reportAircraftDamage(base, 0);
    ASSERT_EQ(events.reportQueue.size(), 2u);
    expectAbout(events.reportQueue[0], kKindFleet, 0, 1, 42);
    EXPECT_EQ(lines(events.reportQueue[0]), (Lines{"赤城 の", "搭載機にも損害が発生しました。", ""}));
    expectAbout(events.reportQueue[1], kKindBase, 0, 3, 42);
    EXPECT_EQ(lines(events.reportQueue[1]), (Lines{"ラバウル の", "機体にも損害が発生しました。", ""}));

    // The computer's units, air groups and ship numbers outside the master table: nothing.
    events.reportQueue.clear();
    units.placeFleet(1, 1, {carrier});
    events.reportDeckState({1, kKindFleet, 1}, carrier, true);
    events.reportAircraftDamage({0, kKindAirGroup, 0}, carrier);
    // Ship numbers 99 and -1 lie outside the master table, so these reports queue nothing.
    events.reportDeckState(fleet, 99, true);
    events.reportAircraftDamage(fleet, -1);
    EXPECT_TRUE(events.reportQueue.empty());
}

}  // namespace
