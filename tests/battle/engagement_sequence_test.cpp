#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/engagement_test_fixture.h"
#include "app/sound_manager.h"
#include "app/graphics_device.h"
#include "app/sprite_sheet.h"
#include "battle/battle_view.h"
#include "campaign/scenario_events.h"
#include "panels/message_window.h"
#include "support/image_files.h"
#include "support/random_draws.h"

using namespace engagement;
using testing_support::EngagementTest;

namespace {

struct Pairing {
    const char* name;
    int kindA, kindB;
};

}  // namespace

class EngagementSequenceTest : public EngagementTest {
protected:
    UnitRef unit(int side, int kind) {
        if (kind == kKindFleet) return fleet(side);
        if (kind == kKindAirGroup) return group(side);
        return base(side);
    }
    // The highlighted position after each update of the highlight state.
    std::vector<int> highlightWalk() {
        std::vector<int> walk;
        for (const int state = sequence->state; sequence->state == state && walk.size() < 100;) {
            sequence->update();
            walk.push_back(sequence->highlightIndex);
        }
        return walk;
    }
    // Runs the set-up and moves on to `to` with the clips given.
    void setUpThen(int to, int clipCount = 0) {
        play(fleet(0), fleet(1));
        if (clipCount) sequence->chooseClips = [clipCount](const EngagementSequence&, const ContactRecord&, int) {
            return std::vector<BattleClip>(static_cast<size_t>(clipCount), BattleClip{0, 1});
        };
        sequence->state = sequence->frameCount = sequence->clipIndex = 0;
        sequence->done = 0;
        sequence->update();
        ASSERT_EQ(sequence->state, kFirstLook);
        sequence->state = to;
    }
};

// A contact without change and without clips: 1 set-up, 60 first look, 1 count and 1
// highlight per side, 15 frames per count row (6 for a fleet, 5 for an air group), 60 last
// look. A base on side 0 leaves its count-up at once for the last look, and side 1 with it.
// The set-up starts the battle music once: 4 with a fleet on either side, else 5.
TEST_F(EngagementSequenceTest, UpdatesUntilDoneByPairing) {
    const struct {
        Pairing pairing;
        int updates;
        int music;
    } cases[] = {
        {{"two fleets", kKindFleet, kKindFleet}, 1 + 60 + 2 + 90 + 2 + 90 + 60, 4},
        {{"two air groups", kKindAirGroup, kKindAirGroup}, 1 + 60 + 2 + 75 + 2 + 75 + 60, 5},
        {{"air group against a fleet", kKindAirGroup, kKindFleet}, 1 + 60 + 2 + 75 + 2 + 90 + 60, 4},
        {{"fleet against a base", kKindFleet, kKindBase}, 1 + 60 + 2 + 90 + 2 + 1 + 60, 4},
        {{"base against a fleet", kKindBase, kKindFleet}, 1 + 60 + 2 + 1 + 60, 4},
        {{"air group against a base", kKindAirGroup, kKindBase}, 1 + 60 + 2 + 75 + 2 + 1 + 60, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pairing.name);
        resetState();
        play(unit(0, c.pairing.kindA), unit(1, c.pairing.kindB));
        sequence->state = sequence->frameCount = sequence->clipIndex = 0;
        sequence->done = 0;
        game.app().sound->startCallLog();
        EXPECT_EQ(updatesUntilDone(), c.updates);
        std::vector<SoundCall> music;
        for (const SoundCall& call : game.app().sound->takeCalls())
            if (call.op == SoundCall::PlayBgm) music.push_back(call);
        EXPECT_EQ(music, (std::vector<SoundCall>{{SoundCall::PlayBgm, c.music}}));
        EXPECT_EQ(sequence->state, kSetUp);
        EXPECT_EQ(sequence->contacts[0].resolved, 1);
        // Done stays set until the owner starts the next contact.
        sequence->update();
        EXPECT_EQ(sequence->done, 1);
        EXPECT_EQ(sequence->state, kSetUp);
    }
}

TEST_F(EngagementSequenceTest, TimelineOfTwoFleetsStateByState) {
    play(fleet(0), fleet(1));
    std::vector<std::pair<int, int>> runs;  // state after each update, run-length coded
    for (int n = 0; n < 400 && !sequence->done; ++n) {
        sequence->update();
        if (runs.empty() || runs.back().first != sequence->state)
            runs.push_back({sequence->state, 1});
        else
            ++runs.back().second;
    }
    const std::vector<std::pair<int, int>> expected = {
        {kFirstLook, 60}, {kCountSide0, 1}, {kHighlightSide0, 1}, {kCountUpSide0, 91}, {kHighlightSide1, 1},
        {kCountUpSide1, 91}, {kLastLook, 59}, {kSetUp, 1}};
    EXPECT_EQ(runs, expected);
}

TEST_F(EngagementSequenceTest, HighlightWalksTheChangedPositionsSixFramesEach) {
    setUpThen(kCountSide0);
    Fleet& f = fleets[0][0];
    f.shipIds[2] = static_cast<int16_t>(ship);
    f.shipIds[9] = 0;
    f.formation[0] = 1;   // slot 0, hit
    f.formation[1] = 0;
    f.formation[3] = 2;   // slot 1, unchanged
    f.formation[5] = 3;   // slot 2, hit
    f.formation[7] = 61;  // no slot
    f.formation[8] = 10;  // slot 9 holds no ship
    sequence->snapshotAfter.shipDamage[0][0] = 1;
    sequence->snapshotAfter.shipDamage[0][2] = 3;
    sequence->snapshotAfter.shipDamage[0][9] = 2;
    sequence->update();
    EXPECT_EQ(sequence->state, kHighlightSide0);
    EXPECT_EQ(sequence->changedCount, 2);
    EXPECT_EQ(sequence->highlightIndex, 0);
    EXPECT_EQ(sequence->highlightFrames, 12);
    EXPECT_EQ(highlightWalk(), (std::vector<int>{0, 0, 0, 0, 0, 5, 5, 5, 5, 5, 5, 5}));
    EXPECT_EQ(sequence->state, kCountUpSide0);
    EXPECT_EQ(sequence->frameCount, 0);
}

// Side 1's air group: a squadron that lost aircraft is changed, one that gained or a slot
// without a squadron number is not.
TEST_F(EngagementSequenceTest, AnAirGroupsHighlightWalksItsSquadronsThatLostAircraft) {
    play(fleet(0), group(1));
    sequence->update();
    ASSERT_EQ(sequence->state, kFirstLook);
    sequence->state = kCountSide1;
    AirGroup& g = airGroups[1][0];
    g.squadrons[2] = 3;
    g.formation[0] = 1;   // slot 0, lost
    g.formation[1] = 0;
    g.formation[2] = 2;   // slot 1, gained
    g.formation[4] = 3;   // slot 2, lost
    g.formation[6] = 6;   // slot 5 holds no squadron
    g.formation[7] = 16;  // no slot
    EngagementSnapshot& before = sequence->snapshotBefore;
    EngagementSnapshot& after = sequence->snapshotAfter;
    before.squadronCount[1][0] = 5, after.squadronCount[1][0] = 3;
    before.squadronCount[1][1] = 5, after.squadronCount[1][1] = 6;
    before.squadronCount[1][2] = 4, after.squadronCount[1][2] = 0;
    before.squadronCount[1][5] = 4, after.squadronCount[1][5] = 1;
    sequence->update();
    EXPECT_EQ(sequence->state, kHighlightSide1);
    EXPECT_EQ(sequence->changedCount, 2);
    EXPECT_EQ(sequence->highlightIndex, 0);
    EXPECT_EQ(sequence->highlightFrames, 12);
    EXPECT_EQ(highlightWalk(), (std::vector<int>{0, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4, 4}));
    EXPECT_EQ(sequence->state, kCountUpSide1);
}

TEST_F(EngagementSequenceTest, SkipInEachState) {
    MessageWindow window(&game.app());
    window.open();
    const struct {
        const char* name;
        int state, clips;
        bool showMessage;
        int after;
    } cases[] = {
        {"first look without clips", kFirstLook, 0, false, kCountSide0},
        {"first look with clips", kFirstLook, 2, false, kMessageBefore},
        {"message before", kMessageBefore, 2, false, kClipsOver},
        {"reading before", kReadingBefore, 2, true, kClipsOver},
        {"clip", kClip, 2, false, kClipsOver},
        {"reading after", kReadingAfter, 2, true, kClipsOver},
        {"clips over", kClipsOver, 2, false, kCountSide0},
        {"highlight side 0", kHighlightSide0, 0, false, kLastLook},
        {"count-up side 0", kCountUpSide0, 0, false, kLastLook},
        {"count side 1", kCountSide1, 0, false, kHighlightSide1},
        {"highlight side 1", kHighlightSide1, 0, false, kLastLook},
        {"count-up side 1", kCountUpSide1, 0, false, kLastLook},
        {"last look", kLastLook, 0, false, kSetUp},
    };
    BattleImageMessage message{};
    message.body.text[0][0] = 'a';
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sequence->chooseClips = nullptr;
        sequence->messageWindow = &window;
        setUpThen(c.state, c.clips);
        sequence->frameCount = 5;
        sequence->highlightFrames = 30;
        if (c.showMessage) window.showBattleMessage(message);
        clickSkip();
        sequence->update();
        release();
        EXPECT_EQ(sequence->state, c.after);
        if (c.after == kLastLook) {
            EXPECT_EQ(sequence->frameCount, 0);
        }
        if (c.after == kClipsOver) {
            EXPECT_EQ(sequence->clips.size(), 2u);
        }
        EXPECT_EQ(sequence->done, c.state == kLastLook ? 1 : 0);
        sequence->contacts.clear();
    }
}

// Only the release over the button skips: not a click beside it, a press, or a button held.
TEST_F(EngagementSequenceTest, OnlyAReleaseOverTheButtonSkips) {
    const struct {
        const char* what;
        int dx;
        uint8_t wasDown, down;
        bool skips;
    } cases[] = {
        {"released over it", 0, 1, 0, true},
        {"released beside it", -20, 1, 0, false},
        {"pressed over it", 0, 0, 1, false},
        {"held over it", 0, 1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SoundManager& sound = *game.app().sound;
        setUpThen(kHighlightSide0);
        sequence->highlightFrames = 30;
        sequence->changedCount = 5;
        clickSkip();
        mouseX += c.dx;
        leftWasDown = c.wasDown;
        leftDown = c.down;
        sound.startCallLog();
        sequence->update();
        release();
        EXPECT_EQ(sequence->state, c.skips ? kLastLook : kHighlightSide0);
        EXPECT_EQ(sound.takeCalls().size(), c.skips ? 1u : 0u);
        sequence->contacts.clear();
    }
    // A pointer resting on the button leaves it unlit; moved onto it, it lights it.
    setUpThen(kHighlightSide0);
    sequence->skipButton.setState(Button::Normal);
    clickSkip();
    leftWasDown = 0;
    mouseMoved = 0;
    sequence->update();
    EXPECT_EQ(sequence->skipButton.state(), Button::Normal);
    mouseMoved = 1;
    sequence->update();
    release();
    EXPECT_EQ(sequence->skipButton.state(), Button::Hover);
}

TEST_F(EngagementSequenceTest, ClipsPlayBetweenTheirMessagesAndEndInTheCountStates) {
    setUpThen(kFirstLook, 2);
    sequence->frameCount = 59;
    sequence->update();
    EXPECT_EQ(sequence->state, kMessageBefore);
    sequence->update();
    EXPECT_EQ(sequence->state, kClip);
    int updates = 0;
    while (sequence->state != kCountSide0 && updates < 10000) {
        sequence->update();
        ++updates;
    }
    EXPECT_EQ(sequence->state, kCountSide0);
    EXPECT_TRUE(sequence->clips.empty());
    EXPECT_EQ(sequence->clipIndex, 0);
}

TEST_F(EngagementSequenceTest, AClipPlaysItsMainPartAndItsTailFrameByFrame) {
    const struct {
        int16_t main, tail;
        int updates;  // in the clip state, the last one finding the clip over
    } cases[] = {{5, 3, 8}, {4, 0, 4}, {0, 3, 3}, {0, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.main << "+" << c.tail);
        resetState();
        setUpThen(kMessageBefore, 1);
        ShipGunFireRecord record{};
        record.timing.mainFrames = c.main;
        record.timing.tailFrames = c.tail;
        sequence->battleView->records[0] = {record, record};
        sequence->update();
        ASSERT_EQ(sequence->state, kClip);
        int updates = 0;
        while (sequence->state == kClip && updates < 100) {
            sequence->update();
            ++updates;
        }
        EXPECT_EQ(updates, c.updates);
        EXPECT_EQ(sequence->state, kClipsOver);
    }
}

TEST_F(EngagementSequenceTest, AnnihilationOnlyAtTheEndOfTheLastLook) {
    play(fleet(0), group(1));
    sequence->update();
    // What the battle left: every ship of the fleet sunk, the group without aircraft.
    fleets[0][0].shipDamage[0] = fleets[0][0].shipDamage[1] = kShipSunk;
    airSquadrons[1][1].count = airSquadrons[1][2].count = 0;
    int updates = 1;
    while (!sequence->done && updates < 1000) {
        EXPECT_EQ(fleets[0][0].active, 1) << updates;
        EXPECT_EQ(airGroups[1][0].active, 1) << updates;
        sequence->update();
        ++updates;
    }
    EXPECT_EQ(fleets[0][0].active, 0);
    EXPECT_EQ(fleets[0][0].annihilated, 1);
    EXPECT_EQ(airGroups[1][0].active, 0);
}

// One ship afloat or one aircraft left keeps a unit in the war.
TEST_F(EngagementSequenceTest, TheLastLookKeepsAUnitWithOneShipOrAircraftLeft) {
    play(fleet(0), group(1));
    sequence->update();
    fleets[0][0].shipDamage[0] = kShipSunk;
    airSquadrons[1][1].count = 0;
    airSquadrons[1][2].count = 1;
    sequence->state = kLastLook;
    sequence->frameCount = 59;
    sequence->update();
    EXPECT_EQ(sequence->done, 1);
    EXPECT_EQ(fleets[0][0].active, 1);
    EXPECT_EQ(fleets[0][0].annihilated, 0);
    EXPECT_EQ(airGroups[1][0].active, 1);
}

TEST_F(EngagementSequenceTest, CombatKindsByUnitKinds) {
    const struct {
        int a, b, kind;
    } cases[] = {
        {kKindAirGroup, kKindAirGroup, kCombatAirVsAir}, {kKindAirGroup, kKindFleet, kCombatAirVsFleet},
        {kKindFleet, kKindAirGroup, kCombatAirVsFleet}, {kKindAirGroup, kKindBase, kCombatAirVsBase},
        {kKindBase, kKindAirGroup, kCombatAirVsBase},   {kKindFleet, kKindFleet, kCombatFleetVsFleet},
        {kKindFleet, kKindBase, kCombatFleetVsBase},    {kKindBase, kKindFleet, kCombatFleetVsBase},
        {kKindBase, kKindBase, kCombatFleetVsBase},
    };
    for (const auto& c : cases) {
        ContactRecord contact{{0, static_cast<int16_t>(c.a), 0}, {1, static_cast<int16_t>(c.b), 0}, 0};
        EXPECT_EQ(combatKind(contact), c.kind) << c.a << " " << c.b;
    }
}

TEST_F(EngagementSequenceTest, TwoBasesFightNothingWhileAFleetBombardsABase) {
    units.warships[ship].attack[kVersusBases] = 50;
    useTables();
    // Fleet 0 of side 1 is what a bombardment would read for side 1's base.
    fleet(1);
    const UnitRef a = fleet(0), b = base(1), c = base(0);
    uint32_t start = testing_support::seedRandom(7);
    sequence->resolveCombat({c, b, 0});
    EXPECT_EQ(testing_support::drawsSince(start), 0);
    EXPECT_EQ(bases[0][0].damage, 0);
    // Seed 7 draws 61, 17422, 15215, 7040, 15521: the first ship rolls 11 of 50 against no
    // defence, a hit of 3, and the base's runway and aircraft rolls follow; the second ship's 21
    // destroys the base, which draws no more.
    start = testing_support::seedRandom(7);
    sequence->resolveCombat({a, b, 0});
    EXPECT_EQ(testing_support::drawsSince(start), 1 + 3 + 1);
    EXPECT_EQ(bases[1][0].damage, 4);
}

TEST_F(EngagementSequenceTest, SnapshotsCountByClassAndCategoryAndSkipNumbersOutsideTheTables) {
    const int carrier = units.addShipType(0);
    const int oddClass = units.addShipType(9);
    const int lastClass = units.addShipType(6);
    const int scout = units.addAircraftType(4);
    const int oddCategory = units.addAircraftType(7);
    useTables();
    Fleet& f = fleets[0][0];
    fleet(0, 0);
    const int16_t ids[] = {static_cast<int16_t>(carrier), static_cast<int16_t>(ship), static_cast<int16_t>(ship),
                           static_cast<int16_t>(oddClass), 999, static_cast<int16_t>(ship),
                           static_cast<int16_t>(lastClass)};
    for (int i = 0; i < 7; ++i) f.shipIds[i] = ids[i];
    f.shipDamage[2] = 4;
    f.shipDamage[3] = 2;
    f.shipDamage[6] = 3;  // out of action, still afloat: counted
    units.placeSquadron(1, 1, static_cast<int16_t>(scout), 4);
    units.placeSquadron(1, 2, static_cast<int16_t>(oddCategory), 6);
    units.placeSquadron(1, 3, 999, 8);
    units.placeSquadron(1, 4, static_cast<int16_t>(bomber), 3);
    units.placeGroup(1, 0, kKindBase, 1, {1, 2, 3, 4, 0, 300});
    play({0, kKindFleet, 0}, {1, kKindAirGroup, 0});
    sequence->update();
    const auto& s = sequence->snapshotBefore;
    EXPECT_EQ(s.shipsByClass[0][0], 1);
    EXPECT_EQ(s.shipsByClass[0][2], 2);  // the sunk one not counted
    EXPECT_EQ(s.shipsByClass[0][6], 1);
    EXPECT_EQ(s.shipDamage[0][2], 4);
    EXPECT_EQ(s.shipDamage[0][3], 2);    // class 9 counts in no row
    int ships = 0;
    for (int c = 0; c < 7; ++c) ships += s.shipsByClass[0][c];
    EXPECT_EQ(ships, 4);
    EXPECT_EQ(s.aircraftByCategory[1][4], 4);
    EXPECT_EQ(s.aircraftByCategory[1][1], 3);
    int aircraft = 0;
    for (int c = 0; c < 5; ++c) aircraft += s.aircraftByCategory[1][c];
    EXPECT_EQ(aircraft, 7);
    EXPECT_EQ(s.squadronCount[1][1], 6);
    EXPECT_EQ(s.squadronCount[1][2], 0);  // type 999 is none
    EXPECT_EQ(sequence->fleetsBefore[0].shipIds[0], carrier);
    EXPECT_EQ(sequence->airGroupsAfter[1].squadrons[3], 4);
}

// Each set-up starts its snapshots and unit copies empty: nothing of a fleet fought before is
// left on a side that now holds a base.
TEST_F(EngagementSequenceTest, ASetUpForgetsTheContactBefore) {
    units.warships[ship].attack[kVersusBases] = 50;
    useTables();
    play(fleet(0), fleet(1));
    fleets[1][0].shipDamage[1] = 2;
    sequence->update();
    ASSERT_EQ(sequence->snapshotBefore.shipDamage[1][1], 2);
    ASSERT_EQ(sequence->fleetsAfter[1].shipIds[0], ship);
    play(fleet(0), base(1));
    bases[1][0].damage = 1;
    sequence->state = kSetUp;
    sequence->update();
    // The base's damage before and after the bombardment.
    EXPECT_EQ(sequence->snapshotBefore.baseDamage[1], 1);
    EXPECT_EQ(sequence->snapshotAfter.baseDamage[1], 4);
    EXPECT_EQ(bases[1][0].damage, 4);
    for (const auto* s : {&sequence->snapshotBefore, &sequence->snapshotAfter}) {
        EXPECT_EQ(s->shipDamage[1][1], 0);
        EXPECT_EQ(s->shipsByClass[1][2], 0);
    }
    EXPECT_EQ(sequence->fleetsBefore[1].shipIds[0], 0);
    EXPECT_EQ(sequence->fleetsAfter[1].shipIds[0], 0);
    EXPECT_EQ(sequence->basesAfter[1].x, 100);
}

TEST_F(EngagementSequenceTest, SnapshotPowersAreEachSidesAgainstTheOthersKind) {
    // Two ships of 11/22/33 attack and 44/55/66 defence against ships, aircraft and bases; ten
    // fighters of 1/2/3 and 4/5/6; a base of 70 and 80 attack, 90 and 60 defence against
    // aircraft and ships.
    const int16_t shipAttack[3] = {22, 11, 33}, shipDefence[3] = {55, 44, 66};  // stored aircraft, ships, bases
    const int16_t planeAttack[3] = {2, 1, 3}, planeDefence[3] = {5, 4, 6};
    for (int k = 0; k < 3; ++k) {
        units.warships[ship].attack[k] = shipAttack[k];
        units.warships[ship].defence[k] = shipDefence[k];
        units.aircraft[fighter].attack[k] = planeAttack[k];
        units.aircraft[fighter].defence[k] = planeDefence[k];
    }
    useTables();
    const struct {
        const char* name;
        int kind0, kind1;
        int attack0, defence0, attack1, defence1;
    } cases[] = {
        {"fleet against air group", kKindFleet, kKindAirGroup, 44, 110, 10, 40},
        {"air group against fleet", kKindAirGroup, kKindFleet, 10, 40, 44, 110},
        {"fleet against base", kKindFleet, kKindBase, 66, 132, 80, 60},
        {"air group against base", kKindAirGroup, kKindBase, 30, 60, 70, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetState();
        const UnitRef a = unit(0, c.kind0), b = unit(1, c.kind1);
        Base& base = bases[1][0];
        base.attack[0] = 70, base.attack[1] = 80;
        base.defence[0] = 90, base.defence[1] = 60;
        play(a, b);
        sequence->state = sequence->frameCount = sequence->clipIndex = 0;
        sequence->done = 0;
        sequence->update();
        const auto& s = sequence->snapshotBefore;
        EXPECT_EQ(s.attackPower[0], c.attack0);
        EXPECT_EQ(s.defencePower[0], c.defence0);
        EXPECT_EQ(s.attackPower[1], c.attack1);
        EXPECT_EQ(s.defencePower[1], c.defence1);
    }
}

class FinishEngagementsTest : public EngagementSequenceTest {
protected:
    // The attack group of bombers (squadron 1) and fighters (squadron 2) of `side`, sent at the
    // other side's fleet.
    void attack(int16_t bomberType, int side = 0) {
        target = fleet(1 - side);
        attacker = group(side, bomberType);
        airSquadrons[side][2].aircraftType = static_cast<int16_t>(fighter);
        AirGroup& g = airGroups[side][0];
        g.mission = 1;
        g.target = target;
        g.armamentMode = 1;
        g.status = 6;
        g.position = {500, 500, 0};
        EventMessage run{};
        run.trigger = 2;
        run.triggerA = static_cast<int16_t>(side);
        run.triggerB = static_cast<int16_t>(side == 0 ? 1 : kAirGroupsPerSide + 1);  // side 1 numbers on from side 0
        eventMessages = {run};
        events = std::make_unique<ScenarioEvents>(game.app().masterTables());
        sequence->scenarioEvents = events.get();
    }
    ContactRecord strike(uint8_t resolved) const {
        return attacker.side == 0 ? ContactRecord{attacker, target, resolved} : ContactRecord{target, attacker, resolved};
    }
    UnitRef target{}, attacker{};
    std::unique_ptr<ScenarioEvents> events;
};

TEST_F(FinishEngagementsTest, AStrikeDisarmsItsAttackAircraftAndHeadsHome) {
    // Attack aircraft of categories 1 to 3 take their unarmed variant; reconnaissance keeps its type.
    std::vector<int> types = {bomber};
    for (int16_t category : {2, 3, 4}) {
        types.push_back(units.addAircraftType(category));
        units.aircraft[static_cast<size_t>(types.back())].variants[0] = static_cast<int16_t>(unarmed);
    }
    useTables();
    for (size_t i = 0; i < types.size(); ++i) {
        const bool disarmed = i < 3;
        SCOPED_TRACE(testing::Message() << "category " << i + 1);
        attack(static_cast<int16_t>(types[i]));
        sequence->contacts = {ContactRecord{attacker, target, 1}};
        sequence->finishEngagements();
        EXPECT_EQ(airSquadrons[0][1].aircraftType, disarmed ? unarmed : types[i]);
        if (disarmed) { EXPECT_EQ(airSquadrons[0][1].previousAircraftType, types[i]); }
        EXPECT_EQ(airSquadrons[0][2].aircraftType, fighter);
        EXPECT_EQ(airGroups[0][0].armamentMode, disarmed ? 0 : 1);
        EXPECT_EQ(airGroups[0][0].mission, 5);
        EXPECT_EQ(events->eventQueue.size(), 1u);
    }
}

TEST_F(FinishEngagementsTest, AnUnplayedContactKeepsTheArmsButStillSendsTheGroupHome) {
    attack(static_cast<int16_t>(bomber));
    sequence->contacts = {ContactRecord{attacker, target, 0}};
    sequence->finishEngagements();
    EXPECT_EQ(airSquadrons[0][1].aircraftType, bomber);
    EXPECT_EQ(airGroups[0][0].armamentMode, 1);
    EXPECT_EQ(airGroups[0][0].mission, 5);
    EXPECT_EQ(events->eventQueue.size(), 1u);
}

TEST_F(FinishEngagementsTest, ATypeWithoutAnUnarmedVariantKeepsItsType) {
    const int noVariant = units.addAircraftType(2);
    const int badVariant = units.addAircraftType(3);
    units.aircraft[static_cast<size_t>(badVariant)].variants[0] = 500;
    useTables();
    for (int type : {noVariant, badVariant}) {
        attack(static_cast<int16_t>(type));
        sequence->contacts = {ContactRecord{attacker, target, 1}};
        sequence->finishEngagements();
        EXPECT_EQ(airSquadrons[0][1].aircraftType, type);
        EXPECT_EQ(airGroups[0][0].armamentMode, 1);
        EXPECT_EQ(airGroups[0][0].mission, 5);
    }
}

// Only an active group on an attack mission aimed at the contact's other unit, by side, kind and
// index, is finished.
TEST_F(FinishEngagementsTest, AGroupNotAttackingTheOtherUnitIsLeftAlone) {
    const struct {
        const char* name;
        UnitRef aim;
        int16_t mission, active;
    } cases[] = {
        {"another fleet", {1, kKindFleet, 3}, 1, 1},
        {"the base of that index", {1, kKindBase, 0}, 1, 1},
        {"its own side's fleet", {0, kKindFleet, 0}, 1, 1},
        {"on patrol", {1, kKindFleet, 0}, 2, 1},
        {"inactive", {1, kKindFleet, 0}, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        attack(static_cast<int16_t>(bomber));
        airGroups[0][0].target = c.aim;
        airGroups[0][0].mission = c.mission;
        airGroups[0][0].active = c.active;
        sequence->contacts = {strike(1)};
        sequence->finishEngagements();
        EXPECT_EQ(airSquadrons[0][1].aircraftType, bomber);
        EXPECT_EQ(airGroups[0][0].armamentMode, 1);
        EXPECT_EQ(airGroups[0][0].mission, c.mission);
        EXPECT_TRUE(events->eventQueue.empty());
    }
}

// The computer side's strike is finished as the player's is.
TEST_F(FinishEngagementsTest, AStrikeOfSideOneIsFinishedToo) {
    attack(static_cast<int16_t>(bomber), 1);
    sequence->contacts = {strike(1)};
    sequence->finishEngagements();
    EXPECT_EQ(airSquadrons[1][1].aircraftType, unarmed);
    EXPECT_EQ(airGroups[1][0].armamentMode, 0);
    EXPECT_EQ(airGroups[1][0].mission, 5);
    EXPECT_EQ(events->eventQueue.size(), 1u);
}

// Squadrons that do not fly, without aircraft or inactive, keep their arms; the group disarms
// with the others.
TEST_F(FinishEngagementsTest, OnlyFlyingSquadronsAreDisarmed) {
    attack(static_cast<int16_t>(bomber));
    units.placeSquadron(0, 3, static_cast<int16_t>(bomber), 0);
    units.placeSquadron(0, 4, static_cast<int16_t>(bomber), 4).active = 0;
    airGroups[0][0].squadrons[2] = 3;
    airGroups[0][0].squadrons[3] = 4;
    sequence->contacts = {strike(1)};
    sequence->finishEngagements();
    EXPECT_EQ(airSquadrons[0][1].aircraftType, unarmed);
    EXPECT_EQ(airSquadrons[0][3].aircraftType, bomber);
    EXPECT_EQ(airSquadrons[0][4].aircraftType, bomber);
    EXPECT_EQ(airGroups[0][0].armamentMode, 0);
}

// Contacts are finished in list order, and a group sent home by one is no longer attacking in
// the next: whether it disarms is decided by its first contact.
TEST_F(FinishEngagementsTest, AGroupIsFinishedByItsFirstContactInTheList) {
    for (const bool playedFirst : {false, true}) {
        SCOPED_TRACE(playedFirst);
        attack(static_cast<int16_t>(bomber));
        sequence->contacts = playedFirst ? std::vector<ContactRecord>{strike(1), strike(0)}
                                         : std::vector<ContactRecord>{strike(0), strike(1)};
        sequence->finishEngagements();
        EXPECT_EQ(airSquadrons[0][1].aircraftType, playedFirst ? unarmed : bomber);
        EXPECT_EQ(airGroups[0][0].mission, 5);
        EXPECT_EQ(events->eventQueue.size(), 1u);
    }
}

TEST_F(EngagementSequenceTest, BattleImageMessagesComeBeforeAndAfterTheirClip) {
    MessageWindow window(&game.app());
    window.open();
    sequence->messageWindow = &window;
    BattleImageMessage before{}, after{}, other{};
    before.viewKind = 0, before.viewRecord = 1, before.timing = 0;
    after.viewKind = 0, after.viewRecord = 1, after.timing = 1;
    other.viewKind = 0, other.viewRecord = 2, other.timing = 0;
    before.body.text[0][0] = 'b', after.body.text[0][0] = 'a', other.body.text[0][0] = 'o';
    battleImageMessages = {other, before, after};
    // Whether the frame the sequence draws shows the message window over the panel.
    auto windowShown = [&] {
        auto frame = [&] {
            sequence->draw();
            std::vector<uint32_t> pixels;
            for (int y = 0; y < 640; y += 2)
                for (int x = 0; x < 896; x += 2) pixels.push_back(game.platform().pixel(x, y));
            return pixels;
        };
        const auto with = frame();
        sequence->messageWindow = nullptr;
        const auto without = frame();
        sequence->messageWindow = &window;
        return with != without;
    };
    // Whether the frame is the panel's with the window drawn over it, not under it.
    auto windowOnTop = [&] {
        sequence->draw();
        std::vector<uint32_t> shown, expected;
        for (int y = 0; y < 640; y += 2)
            for (int x = 0; x < 896; x += 2) shown.push_back(game.platform().pixel(x, y) & 0xFFFFFFu);
        sequence->messageWindow = nullptr;
        sequence->draw();
        sequence->messageWindow = &window;
        window.draw();
        for (int y = 0; y < 640; y += 2)
            for (int x = 0; x < 896; x += 2) expected.push_back(theGraphics->renderer()->backBufferPixel(x, y) & 0xFFFFFFu);
        return shown == expected;
    };
    setUpThen(kMessageBefore, 1);
    // Side 0's formation band opaque, so that the window over it hides some of it.
    game.folder().writeFile("GRP/TestFill.mvg", testing_support::asString(testing_support::pngFile(
                                                    std::vector<uint32_t>(512 * 512, 0xFF206040u), 512, 512)));
    sequence->formationSheets[0]->reloadImage("GRP\\TestFill.mvg", kUsageNone, kPoolManaged);
    sequence->update();
    EXPECT_EQ(sequence->state, kReadingBefore);
    EXPECT_FALSE(window.finished);
    EXPECT_EQ(window.entry.text[0][0], 'b');
    sequence->update();
    EXPECT_EQ(sequence->state, kReadingBefore);
    EXPECT_TRUE(windowShown());
    EXPECT_TRUE(windowOnTop());
    window.finished = true;  // read and dismissed
    sequence->update();
    EXPECT_EQ(sequence->state, kClip);
    EXPECT_EQ(sequence->battleView->kind, 0);
    EXPECT_EQ(sequence->battleView->record, 1);
    for (int n = 0; n < 10000 && sequence->state == kClip; ++n) sequence->update();
    EXPECT_EQ(sequence->state, kReadingAfter);
    EXPECT_FALSE(window.finished);
    EXPECT_EQ(window.entry.text[0][0], 'a');
    EXPECT_TRUE(windowShown());
    EXPECT_TRUE(windowOnTop());
    window.finished = true;
    sequence->update();
    EXPECT_EQ(sequence->state, kClipsOver);
    EXPECT_FALSE(windowShown());
    battleImageMessages.clear();
}

// The clip's first frame is drawn in the update that starts it, with no tick before it, so a
// sound due on frame 0 comes with that draw, and every other one with its own frame.
TEST_F(EngagementSequenceTest, AClipsSoundsPlayOnTheFramesDrawnIncludingTheFirst) {
    SoundManager& sound = *game.app().sound;
    for (const int16_t firstFrame : {0, 3}) {
        SCOPED_TRACE(firstFrame);
        ShipGunFireRecord clip{};
        clip.unit = UnitPicture{1, 512, 128, 176, 96};
        clip.gunFire = EffectStrip{1, 256, 8, 64, 64, 300, 100, firstFrame, 1};
        clip.timing.mainFrames = 12;
        BattleView& view = *sequence->battleView;
        view.records[0] = {BattleViewRecord{clip}, BattleViewRecord{clip}};
        setUpThen(kMessageBefore, 1);
        sound.startCallLog();
        std::vector<int> gunFireFrames;
        while (sequence->state == kMessageBefore || sequence->state == kClip) {
            sequence->update();
            sequence->draw();
            for (const SoundCall& c : sound.takeCalls())
                if (c.op == SoundCall::PlayEffect && c.index == BattleView::kGunFireSound)
                    gunFireFrames.push_back(view.frameCount);
        }
        EXPECT_EQ(gunFireFrames, std::vector<int>{firstFrame});
    }
}

// A skip clicks OK in every state; only leaving a clip, skipped or played out, silences the
// clip's effects.
TEST_F(EngagementSequenceTest, ASkipClicksOkAndLeavingAClipStopsItsEffects) {
    SoundManager& sound = *game.app().sound;
    ShipGunFireRecord record{};  // no frames: over on its first tick
    sequence->battleView->records[0] = {record, record};
    const struct {
        const char* name;
        int state;
        bool skip;
        int clicks, stops, after;
    } cases[] = {
        {"clip skipped", kClip, true, 1, 1, kClipsOver},
        {"clip played out", kClip, false, 0, 1, kMessageBefore},
        {"first look skipped", kFirstLook, true, 1, 0, kMessageBefore},
        {"highlight skipped", kHighlightSide0, true, 1, 0, kLastLook},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpThen(kMessageBefore, 2);
        sequence->update();  // starts the first clip
        ASSERT_EQ(sequence->state, kClip);
        sequence->state = c.state;
        sequence->highlightFrames = 30;
        sound.startCallLog();
        if (c.skip) clickSkip();
        sequence->update();
        release();
        const auto log = sound.takeCalls();
        int clicks = 0, stops = 0;
        for (const SoundCall& call : log) {
            if (call.op == SoundCall::PlayClick) clicks += call.index == SoundManager::kClickOk ? 1 : 100;
            if (call.op == SoundCall::StopAllEffects) ++stops;
        }
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(stops, c.stops);
        EXPECT_EQ(sequence->state, c.after);
        sequence->contacts.clear();
    }
}

// After a clip, a message read to its end goes on to the next clip even when the same frame
// holds a skip.
TEST_F(EngagementSequenceTest, AMessageReadAfterAClipOutranksASkipInTheSameFrame) {
    MessageWindow window(&game.app());
    window.open();
    sequence->messageWindow = &window;
    setUpThen(kReadingAfter, 2);
    window.finished = true;
    clickSkip();
    sequence->update();
    EXPECT_EQ(sequence->state, kMessageBefore);
    EXPECT_EQ(sequence->clipIndex, 1);
    EXPECT_EQ(sequence->clips.size(), 2u);
}

// The skip button sits at 752, 0 of the panel, which the large window shows from 128, 128.
TEST_F(EngagementSequenceTest, TheSkipButtonFollowsTheWindowsOrigin) {
    for (const int large : {0, 1}) {
        SCOPED_TRACE(large);
        game.app().largeWindow = large;
        sequence->open();
        const struct {
            int x, y;
            bool skips;
        } clicks[] = {{752, 0, true}, {895, 31, true}, {751, 10, false}, {760, 32, false}};
        for (const auto& c : clicks) {
            setUpThen(kHighlightSide0);
            sequence->highlightFrames = 30;
            sequence->changedCount = 5;
            clickSkip();
            mouseX = c.x + 128 * large;
            mouseY = c.y + 128 * large;
            sequence->update();
            release();
            EXPECT_EQ(sequence->state, c.skips ? kLastLook : kHighlightSide0) << c.x << "," << c.y;
            sequence->contacts.clear();
        }
    }
    game.app().largeWindow = 0;
}

TEST_F(EngagementSequenceTest, AStateOutsideTheTableDoesNothing) {
    setUpThen(14);
    sequence->frameCount = 7;
    clickSkip();
    sequence->update();
    EXPECT_EQ(sequence->state, 14);
    EXPECT_EQ(sequence->frameCount, 7);
    EXPECT_EQ(sequence->done, 0);
}
