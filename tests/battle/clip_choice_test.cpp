#include "battle/clip_choice.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "battle_fixture.h"

// Found by argument lookup, so beside the record's own namespace.
static bool operator==(const BattleClip& x, const BattleClip& y) { return x.kind == y.kind && x.record == y.record; }
static void PrintTo(const BattleClip& clip, std::ostream* out) {
    *out << "{" << clip.kind << ", " << clip.record << "}";
}

namespace {

using testing_support::BattleFixture;
using testing_support::drawsSince;
using testing_support::seedRandom;

using Clips = std::vector<BattleClip>;


class ClipChoice : public BattleFixture {
protected:
    EngagementSnapshot before{};
    EngagementSnapshot after{};
    EngagementChange change{before, after};
    ContactRecord contact{};

    // A ship type whose rows of clip kinds 0..3 hold the given record numbers.
    int16_t shipWithClips(int16_t shipClass, std::initializer_list<std::array<int16_t, 3>> rows) {
        const int id = units.addShipType(shipClass);
        int kind = 0;
        for (const auto& row : rows) {
            for (int i = 0; i < 3; ++i) units.warships[id].battleClips[kind][i] = row[i];
            ++kind;
        }
        return static_cast<int16_t>(id);
    }
    // An aircraft type with one record number per air clip kind 4..9 (0 none).
    int16_t aircraftWithClips(std::initializer_list<int16_t> perKind) {
        const int id = units.addAircraftType(1);
        int kind = 0;
        for (int16_t record : perKind) units.aircraft[id].battleClips[kind++][0] = record;
        return static_cast<int16_t>(id);
    }
    // Ship damage before and after, per slot of the side's fleet.
    void shipDamage(int side, int slot, int16_t was, int16_t is) {
        before.shipDamage[side][slot] = was;
        after.shipDamage[side][slot] = is;
    }
    void squadronCount(int side, int slot, int16_t was, int16_t is) {
        before.squadronCount[side][slot] = was;
        after.squadronCount[side][slot] = is;
    }
    Clips ships(int side, int kind, int limit, int draws, uint32_t seed = 1) {
        const uint32_t start = seedRandom(seed);
        Clips clips = pickShipFireEvents(master(), contact, change, side, kind, limit);
        EXPECT_EQ(drawsSince(start), draws);
        return clips;
    }
};

TEST_F(ClipChoice, ShipsFireWhileInActionAndShowHitsOnlyWhereDamageGrew) {
    const int16_t a = shipWithClips(2, {{5, 0, 0}, {0, 0, 0}, {7, 0, 0}});
    const int16_t b = shipWithClips(2, {{6, 0, 0}, {0, 0, 0}, {8, 0, 0}});
    const int16_t none = shipWithClips(2, {});
    units.placeFleet(1, 2, {a, a, b, a, none, a});
    units.warships[0].battleClips[0][0] = 99;  // a file's record 0 may hold numbers: empty slots show none
    contact = {{0, kKindAirGroup, 0}, {1, kKindFleet, 2}, 0};
    shipDamage(1, 0, 0, 0);
    shipDamage(1, 1, 3, 3);  // out of action before the battle
    shipDamage(1, 2, 1, 2);
    shipDamage(1, 3, 4, 4);  // sunk before
    shipDamage(1, 4, 0, 2);  // no clip of any kind
    shipDamage(1, 5, 3, 2);  // out of action, and a lower number is no hit

    // Gunfire from slots 0 and 2; each row has one entry, so the only draw is the shuffle's,
    // which always swaps two.
    EXPECT_EQ(ships(1, 0, 2, 1), (Clips{{0, 6}, {0, 5}}));
    EXPECT_EQ(ships(1, 0, 1, 1), (Clips{{0, 6}}));
    EXPECT_EQ(ships(1, 0, 0, 1), Clips{});
    EXPECT_EQ(ships(1, 2, 2, 0), (Clips{{2, 8}}));
    EXPECT_EQ(ships(1, 1, 2, 0), Clips{});  // no anti-aircraft rows
    EXPECT_EQ(ships(0, 0, 2, 0), Clips{});  // side 0's unit is not a fleet
    EXPECT_EQ(ships(1, 4, 2, 0), Clips{});  // not a ship kind
}

TEST_F(ClipChoice, TheDrawIndexesTheStoredRowSoAGapGivesNoClip) {
    // The draw counts the entries present but indexes all three as stored. Seed 0 draws 38
    // first (38 % 2 = 0, 38 % 3 = 2), seed 1 draws 41 (41 % 2 = 1), seed 3 draws 48 (48 % 3 = 0).
    struct Case {
        std::array<int16_t, 3> row;
        uint32_t seed;
        int draws;
        int32_t record;  // 0: no clip
    };
    for (const Case& c : {Case{{0, 9, 0}, 0, 0, 0}, Case{{0, 9, 0}, 1, 0, 0}, Case{{0, 0, 9}, 1, 0, 0},
                          Case{{4, 0, 8}, 0, 1, 4}, Case{{4, 0, 8}, 1, 1, 0}, Case{{0, 4, 8}, 0, 1, 0},
                          Case{{0, 4, 8}, 1, 1, 4}, Case{{3, 4, 5}, 0, 1, 5}, Case{{3, 4, 5}, 3, 1, 3},
                          Case{{7, 0, 0}, 1, 0, 7}, Case{{-2, 0, 0}, 1, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.row[0] << " " << c.row[1] << " " << c.row[2] << " seed " << c.seed);
        const int16_t ship = shipWithClips(1, {c.row});
        units.placeFleet(0, 0, {ship});
        contact = {{0, kKindFleet, 0}, {1, kKindFleet, 0}, 0};
        const Clips clips = ships(0, 0, 3, c.draws, c.seed);
        if (c.record > 0) {
            EXPECT_EQ(clips, (Clips{{0, c.record}}));
        } else {
            EXPECT_TRUE(clips.empty());
        }
    }
}

TEST_F(ClipChoice, SquadronsNeedAircraftBeforeAndCrashesNeedLosses) {
    const int16_t diver = aircraftWithClips({41, 51, 61, 71, 81, 91});
    const int16_t other = aircraftWithClips({42, 52, 62, 72, 82, 92});
    units.placeSquadron(0, 1, diver, 3);
    units.placeSquadron(0, 2, other, 2);
    units.placeSquadron(0, 3, diver, 4).active = 0;
    units.placeSquadron(0, 4, 0, 4);  // no type, though a file's record 0 may hold numbers
    units.aircraft[0].battleClips[2][0] = 99;
    units.placeGroup(0, 5, kKindFleet, 1, {1, 2, 3, 4, 0});
    airGroups[0][5].squadrons[5] = 1;  // counted from the snapshot, which holds nothing here
    contact = {{0, kKindAirGroup, 5}, {1, kKindAirGroup, 0}, 0};
    squadronCount(0, 0, 3, 1);
    squadronCount(0, 1, 2, 2);
    squadronCount(0, 2, 4, 0);
    squadronCount(0, 3, 4, 0);
    const auto picks = [&](int side, int kind, int limit, int draws) {
        const uint32_t start = seedRandom(1);
        Clips clips = pickSquadronFireEvents(master(), contact, change, side, kind, limit);
        EXPECT_EQ(drawsSince(start), draws);
        return clips;
    };
    EXPECT_EQ(picks(0, 6, 2, 1), (Clips{{6, 62}, {6, 61}}));
    EXPECT_EQ(picks(0, 9, 2, 0), (Clips{{9, 91}}));
    EXPECT_EQ(picks(0, 4, 1, 1), (Clips{{4, 42}}));
    EXPECT_EQ(picks(1, 6, 2, 0), Clips{});  // side 1's group is not in use
    EXPECT_EQ(picks(0, 3, 2, 0), Clips{});  // a ship kind
}

TEST_F(ClipChoice, AnAirStrikeOnAFleetPicksInTableOrder) {
    const int16_t carrier = shipWithClips(0, {{0, 0, 0}, {11, 0, 0}, {21, 0, 0}, {31, 0, 0}});
    const int16_t cruiser = shipWithClips(2, {{0, 0, 0}, {12, 0, 0}, {22, 0, 0}, {32, 0, 0}});
    const int16_t diver = aircraftWithClips({41, 0, 0, 71});
    const int16_t torpedo = aircraftWithClips({42, 0, 0, 72});
    units.placeFleet(1, 0, {carrier, cruiser, cruiser});
    units.placeSquadron(1, 1, diver, 3);
    units.placeSquadron(1, 2, torpedo, 2);
    units.placeGroup(1, 3, kKindFleet, 1, {1, 2});
    units.placeBase(0, 0, 0, 0);
    shipDamage(1, 0, 0, 3);
    shipDamage(1, 2, 3, 3);
    squadronCount(1, 0, 3, 2);
    squadronCount(1, 1, 2, 2);
    // The fleet's fire, then the group's crashes and dives, then the fleet's hits; a pair of
    // picks is shuffled with one draw, which always swaps it. Side 0's fleet is not hit.
    contact = {{0, kKindFleet, 0}, {1, kKindAirGroup, 3}, 0};
    units.placeFleet(0, 0, {cruiser});
    uint32_t start = seedRandom(1);
    EXPECT_EQ(pickBattleClips(master(), contact, 1, change), (Clips{{1, 12}, {7, 71}, {4, 42}}));
    EXPECT_EQ(drawsSince(start), 1);

    contact = {{0, kKindBase, 0}, {1, kKindFleet, 0}, 0};
    start = seedRandom(1);
    EXPECT_EQ(pickBattleClips(master(), contact, 1, change), (Clips{{1, 12}, {1, 11}, {3, 31}, {2, 21}}));
    EXPECT_EQ(drawsSince(start), 1);

    // The group on side 0 and the fleet on side 1, as the sequence hands them over.
    units.placeSquadron(0, 1, diver, 3);
    units.placeSquadron(0, 2, torpedo, 2);
    units.placeGroup(0, 3, kKindFleet, 1, {1, 2});
    squadronCount(0, 0, 3, 2);
    squadronCount(0, 1, 2, 2);
    contact = {{0, kKindAirGroup, 3}, {1, kKindFleet, 0}, 0};
    start = seedRandom(1);
    EXPECT_EQ(pickBattleClips(master(), contact, 1, change),
              (Clips{{1, 12}, {1, 11}, {7, 71}, {4, 42}, {3, 31}, {2, 21}}));
    EXPECT_EQ(drawsSince(start), 2);
}

TEST_F(ClipChoice, OtherCombatKindsAndTheirLimits) {
    // Each side's types have their own record numbers, so the lists show side, kind and order.
    // Every pick of two groups or two fleets has one candidate more than its limit; where the
    // side decides, one side has as many as the limit and the other one more. A limit one too
    // low or too high shows, and the draws count the candidates.
    const int16_t gun = shipWithClips(2, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    const int16_t silent = shipWithClips(2, {{0, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    const int16_t enemyGun = shipWithClips(2, {{11, 0, 0}, {12, 0, 0}, {13, 0, 0}, {14, 0, 0}});
    const int16_t shipTypes[2][3] = {{gun, gun, silent}, {enemyGun, enemyGun, enemyGun}};
    const int16_t squadronTypes[2][3] = {
        {aircraftWithClips({4, 5, 6, 7, 0, 9}), aircraftWithClips({0, 5, 6, 7, 0, 9}),
         aircraftWithClips({0, 0, 0, 7, 0, 9})},
        {aircraftWithClips({24, 25, 26, 27, 0, 29}), aircraftWithClips({24, 0, 26, 27, 0, 29}),
         aircraftWithClips({0, 0, 0, 27, 0, 29})}};
    for (int side = 0; side < 2; ++side) {
        Fleet& fleet = units.placeFleet(side, 0, {});
        for (int slot = 0; slot < 3; ++slot) {
            fleet.shipIds[slot] = shipTypes[side][slot];
            shipDamage(side, slot, 0, 1);
            units.placeSquadron(side, slot + 1, squadronTypes[side][slot], 3);
            squadronCount(side, slot, 3, 2);
        }
        units.placeGroup(side, 0, kKindFleet, 1, {1, 2, 3});
        units.placeBase(side, 0, 0, 0);
    }
    struct Case {
        const char* what;
        int16_t kind0, kind1;
        int combatKind;
        Clips clips;
        int draws;
    };
    for (const Case& c : std::vector<Case>{
             // Dog fights: 2 candidates a side for 1; crashes: 3 for 2.
             {"air to air", kKindAirGroup, kKindAirGroup, 0, {{6, 6}, {6, 26}, {9, 9}, {9, 9}, {9, 29}, {9, 29}}, 6},
             // Gunfire: 2 and 3 candidates for 1; hits: 3 a side for 2 and for 1.
             {"fleet against fleet", kKindFleet, kKindFleet, 3,
              {{0, 1}, {0, 11}, {3, 4}, {3, 4}, {3, 14}, {3, 14}, {2, 3}, {2, 13}}, 11},
             // Fire: 3 candidates for 2; crashes: 3 for 1; dives: 1 on side 0 and 2 on side 1 for 1;
             // hits: 3 for 2 and for 1.
             {"air on side 0 against a fleet", kKindAirGroup, kKindFleet, 1,
              {{1, 12}, {1, 12}, {7, 7}, {4, 4}, {3, 14}, {3, 14}, {2, 13}}, 8},
             {"a fleet against air on side 1", kKindFleet, kKindAirGroup, 1,
              {{1, 2}, {1, 2}, {7, 27}, {4, 24}, {3, 4}, {3, 4}, {2, 3}}, 9},
             // Gunfire: 2 candidates for 2 on side 0, 3 on side 1.
             {"fleet on side 0 against a base", kKindFleet, kKindBase, 4, {{0, 1}, {0, 1}}, 1},
             {"base against a fleet on side 1", kKindBase, kKindFleet, 4, {{0, 11}, {0, 11}}, 2},
             // Dives and level bombing: 1 and 2 candidates for 1 on side 0, 2 and 1 on side 1.
             {"air on side 0 against a base", kKindAirGroup, kKindBase, 2, {{4, 4}, {5, 5}}, 1},
             {"base against air on side 1", kKindBase, kKindAirGroup, 2, {{4, 24}, {5, 25}}, 1},
             {"two bases", kKindBase, kKindBase, 4, {}, 0},
             {"no such kind", kKindFleet, kKindFleet, 5, {}, 0},
         }) {
        SCOPED_TRACE(c.what);
        contact = {{0, c.kind0, 0}, {1, c.kind1, 0}, 0};
        const uint32_t start = seedRandom(1);
        EXPECT_EQ(pickBattleClips(master(), contact, c.combatKind, change), c.clips);
        EXPECT_EQ(drawsSince(start), c.draws);
    }
}

class FleetBattleRecord : public BattleFixture {
protected:
    Fleet before[2]{};
    Fleet after[2]{};
    UnitTrackLog log;

    void SetUp() override {
        BattleFixture::SetUp();
        log.setMapSize(1024, 2048);
    }
    // Side 0's fleet: one ship type per slot of the classes given, damage before and after.
    void ship(int side, int slot, int16_t shipClass, int16_t was, int16_t is) {
        before[side].shipIds[slot] = after[side].shipIds[slot] = static_cast<int16_t>(units.addShipType(shipClass));
        before[side].shipDamage[slot] = was;
        after[side].shipDamage[slot] = is;
    }
    const BattleRecord* record(const ContactRecord& contact, int32_t step) {
        recordFleetBattleReport(master(), contact, before, after, step, log);
        return log.battleRecordAt(log.data().battleCount - 1);
    }
};

TEST_F(FleetBattleRecord, ListsUpToFiveChangedShipsByClassThenSlot) {
    ship(0, 0, 2, 0, 2);
    ship(0, 1, 0, 1, 3);
    ship(0, 2, 1, 0, 1);  // below 2
    ship(0, 3, 0, 2, 2);  // unchanged
    ship(0, 4, 3, 0, 4);
    ship(0, 5, 4, 0, 4);  // class 4 is not listed
    ship(0, 6, 0, 0, 2);
    ship(0, 7, 0, 3, 4);
    ship(0, 8, 3, 0, 3);  // the sixth
    after[0].nation = 0;
    std::strcpy(after[0].name, "First");
    ship(1, 0, 0, 4, 4);
    after[1].nation = 1;
    std::memset(after[1].name, 'N', sizeof after[1].name);  // unterminated
    units.placeFleet(0, 0, {}).position = {600, 900, 0};

    const BattleRecord* r = record({{0, kKindFleet, 0}, {1, kKindFleet, 0}, 0}, 70000);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->result, 2);
    EXPECT_EQ(r->step, 70000 - 65536);
    EXPECT_EQ(r->x, 600 * 512 / 1024);
    EXPECT_EQ(r->y, 900 * 512 / 2048);
    const BattleRecordSide& first = r->sides[0];
    EXPECT_EQ(first.notFleet, 0);
    EXPECT_EQ(first.annihilated, 0);
    EXPECT_STREQ(first.name, "First");
    const int slots[5] = {1, 6, 7, 0, 4};
    const int damage[5] = {3, 2, 4, 2, 4};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(first.ships[i].shipId, after[0].shipIds[slots[i]]);
        EXPECT_EQ(first.ships[i].damage, damage[i]);
    }
    const BattleRecordSide& second = r->sides[1];
    EXPECT_EQ(second.notFleet, 0);
    EXPECT_EQ(second.nation, 1);
    EXPECT_EQ(second.annihilated, 1);
    EXPECT_EQ(std::string(second.name), std::string(33, 'N'));
    EXPECT_EQ(second.ships[0].shipId, 0);
}

// The record byte by byte as the log stores it, for every pairing that records one: a side that
// is no fleet holds -1 and nothing else, padding and the name's tail stay zero.
TEST_F(FleetBattleRecord, BytesAtTheirOffsetsForEveryPairingThatRecords) {
    ship(0, 3, 1, 1, 4);  // the fleet's only ship, afloat before
    after[0].nation = 1;
    std::strcpy(after[0].name, "East");
    ship(1, 0, 3, 0, 3);
    ship(1, 1, 4, 0, 3);  // class 4: left out though there is room
    ship(1, 2, 0, 1, 2);
    after[1].nation = 2;
    std::strcpy(after[1].name, "West");
    units.placeFleet(0, 0, {}).position = {1000, 2000, 0};
    units.placeGroup(0, 0, kKindBase, 0, {}).position = {600, 900, 0};
    units.placeBase(0, 0, 200, 1024);

    using Bytes = std::array<uint8_t, 228>;
    const auto put = [](Bytes& bytes, size_t at, uint32_t value, int width) {
        for (int i = 0; i < width; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
    };
    const auto putName = [](Bytes& bytes, size_t at, const char* name) { std::memcpy(&bytes[at], name, std::strlen(name)); };
    struct Case {
        const char* what;
        int16_t kind0, kind1;
        int result;
        uint16_t x, y;  // on the 1024 by 2048 map
    };
    for (const Case& c : {Case{"air group against fleet", kKindAirGroup, kKindFleet, 1, 300, 225},
                          Case{"fleet against air group", kKindFleet, kKindAirGroup, 2, 500, 500},
                          Case{"two fleets", kKindFleet, kKindFleet, 2, 500, 500},
                          Case{"fleet against base", kKindFleet, kKindBase, 2, 500, 500},
                          Case{"base against fleet", kKindBase, kKindFleet, 1, 100, 256}}) {
        SCOPED_TRACE(c.what);
        Bytes expected{};
        put(expected, 0, static_cast<uint32_t>(c.result), 2);
        put(expected, 2, 299, 2);
        put(expected, 4, c.x, 2);
        put(expected, 6, c.y, 2);
        if (c.kind0 == kKindFleet) {
            put(expected, 10, 1, 2);
            put(expected, 12, 1, 2);  // annihilated
            putName(expected, 14, "East");
            put(expected, 78, static_cast<uint32_t>(after[0].shipIds[3]), 4);
            put(expected, 82, 4, 1);
        } else {
            put(expected, 8, 0xFFFF, 2);
        }
        if (c.kind1 == kKindFleet) {
            put(expected, 120, 2, 2);
            putName(expected, 124, "West");
            put(expected, 188, static_cast<uint32_t>(after[1].shipIds[2]), 4);
            put(expected, 192, 2, 1);
            put(expected, 196, static_cast<uint32_t>(after[1].shipIds[0]), 4);
            put(expected, 200, 3, 1);
        } else {
            put(expected, 118, 0xFFFF, 2);
        }
        const BattleRecord* r = record({{0, c.kind0, 0}, {1, c.kind1, 0}, 0}, 299);
        ASSERT_NE(r, nullptr);
        Bytes stored{};
        std::memcpy(stored.data(), r, stored.size());
        for (size_t i = 0; i < stored.size(); ++i) EXPECT_EQ(stored[i], expected[i]) << "byte " << i;
    }
}

TEST_F(FleetBattleRecord, ResultsAndWhatIsNotRecorded) {
    ship(1, 0, 2, 0, 1);
    ship(1, 1, 2, 0, 0);
    // An air strike on a fleet that came to no damage of 2: still recorded, with result 0.
    const BattleRecord* r = record({{0, kKindAirGroup, 0}, {1, kKindFleet, 0}, 0}, 12);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->result, 0);
    EXPECT_EQ(r->sides[0].notFleet, -1);
    EXPECT_EQ(r->sides[1].notFleet, 0);
    EXPECT_EQ(r->sides[1].ships[0].shipId, 0);

    after[1].shipDamage[1] = 3;
    r = record({{0, kKindBase, 0}, {1, kKindFleet, 0}, 0}, 12);
    EXPECT_EQ(r->result, 1);
    EXPECT_EQ(r->sides[1].ships[0].damage, 3);
    EXPECT_EQ(r->sides[1].annihilated, 0);
    // One ship left afloat is no annihilation.
    after[1].shipDamage[0] = 4;
    r = record({{0, kKindBase, 0}, {1, kKindFleet, 0}, 0}, 12);
    EXPECT_EQ(r->sides[1].annihilated, 0);
    EXPECT_EQ(log.data().battleCount, 3);

    record({{0, kKindAirGroup, 0}, {1, kKindAirGroup, 0}, 0}, 12);
    record({{0, kKindAirGroup, 0}, {1, kKindBase, 0}, 0}, 12);
    record({{0, kKindBase, 0}, {1, kKindBase, 0}, 0}, 12);
    EXPECT_EQ(log.data().battleCount, 3);
}

}  // namespace
