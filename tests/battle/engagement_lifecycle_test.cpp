#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>

#include "app/sound_manager.h"
#include "app/sprite_sheet.h"
#include "battle/engagement_test_fixture.h"
#include "support/image_files.h"

using namespace engagement;
using testing_support::EngagementTest;

namespace {

// Every file named here is one texel of its own colour, so a sheet tells which file it holds.
const char* const kFiles[] = {"shipQV/shipQV_003", "shipQV/shipQV_012", "aircraftQV/aircraftQV_001",
                              "aircraftQV/aircraftQV_002", "baseQV_001", "baseQV_002", "Stale"};

}  // namespace

class EngagementLifecycleTest : public EngagementTest {
protected:
    void SetUp() override {
        EngagementTest::SetUp();
        for (uint32_t i = 0; i < std::size(kFiles); ++i)
            game.folder().writeFile(std::string("GRP/") + kFiles[i] + ".mvg",
                                    testing_support::asString(testing_support::pngFile({0xFF102030u + i}, 1, 1)));
    }
    static std::string heldBy(const std::unique_ptr<SpriteSheet>& sheet) {
        if (!sheet) return "(none)";
        if (!sheet->texture()) return "(nothing)";
        const uint32_t i = (sheet->texture()->texel(0, 0) & 0xFFFFFFu) - 0x102030u;
        return i < std::size(kFiles) ? kFiles[i] : "(another file)";
    }
    void stale(std::unique_ptr<SpriteSheet>& sheet) { loadSheet(sheet, "GRP\\Stale.mvg"); }
    void setUpContact(UnitRef a, UnitRef b) {
        play(a, b);
        sequence->state = kSetUp;
        sequence->done = 0;
        sequence->update();
        ASSERT_EQ(sequence->state, kFirstLook);
    }
};

// A ship's quick view is its picture number's file, none for number 0; a squadron's is its
// aircraft type's; a slot without a ship or a flying squadron keeps what it held.
TEST_F(EngagementLifecycleTest, QuickViewsByPictureNumber) {
    const int second = units.addShipType(2), unpictured = units.addShipType(2);
    units.warships[static_cast<size_t>(second)].pictureNo = 12;
    useTables();
    const UnitRef f = fleet(0, 4);
    fleets[0][0].shipIds[1] = static_cast<int16_t>(second);
    fleets[0][0].shipIds[2] = static_cast<int16_t>(unpictured);
    fleets[0][0].shipIds[3] = 0;
    const UnitRef g = group(1, static_cast<int16_t>(bomber));
    airSquadrons[1][1].aircraftType = static_cast<int16_t>(fighter);
    units.placeSquadron(1, 3, static_cast<int16_t>(fighter), 0);
    airGroups[1][0].squadrons[2] = 3;
    for (int i : {2, 3}) stale(sequence->shipViews[0][i]);
    stale(sequence->squadronViews[1][2]);
    setUpContact(f, g);
    EXPECT_EQ(heldBy(sequence->shipViews[0][0]), "shipQV/shipQV_003");
    EXPECT_EQ(heldBy(sequence->shipViews[0][1]), "shipQV/shipQV_012");
    EXPECT_EQ(heldBy(sequence->shipViews[0][2]), "(none)");
    EXPECT_EQ(heldBy(sequence->shipViews[0][3]), "Stale");
    EXPECT_EQ(heldBy(sequence->squadronViews[1][0]), "aircraftQV/aircraftQV_001");
    EXPECT_EQ(heldBy(sequence->squadronViews[1][1]), "aircraftQV/aircraftQV_002");
    EXPECT_EQ(heldBy(sequence->squadronViews[1][2]), "Stale");
    EXPECT_EQ(heldBy(sequence->shipViews[1][0]), "(none)");

    // The next contact reloads the sheets it shares with the first in place.
    const SpriteSheet* kept = sequence->shipViews[0][0].get();
    fleets[0][0].shipIds[0] = static_cast<int16_t>(second);
    setUpContact(f, g);
    EXPECT_EQ(sequence->shipViews[0][0].get(), kept);
    EXPECT_EQ(heldBy(sequence->shipViews[0][0]), "shipQV/shipQV_012");
}

TEST_F(EngagementLifecycleTest, EachSideHasItsOwnBasePicture) {
    setUpContact(base(0), base(1));
    EXPECT_EQ(heldBy(sequence->baseViews[0]), "baseQV_001");
    EXPECT_EQ(heldBy(sequence->baseViews[1]), "baseQV_002");
}

// Closing the batch finishes its strikes and lets go of every picture but the shared digits;
// opening the next starts it from its first state.
TEST_F(EngagementLifecycleTest, CloseAndOpenBracketABatch) {
    const UnitRef g = group(0, static_cast<int16_t>(bomber)), f = fleet(1);
    airGroups[0][0].mission = 1;
    airGroups[0][0].target = f;
    setUpContact(g, f);
    ASSERT_NE(sequence->squadronViews[0][0], nullptr);
    ASSERT_NE(sequence->shipViews[1][0], nullptr);
    ASSERT_NE(sequence->formationSheets[0], nullptr);
    sequence->close();
    EXPECT_EQ(airSquadrons[0][1].aircraftType, unarmed);
    EXPECT_EQ(airGroups[0][0].mission, 5);
    EXPECT_TRUE(sequence->contacts.empty());
    EXPECT_TRUE(sequence->clips.empty());
    for (const auto* sheet : {&sequence->squadronViews[0][0], &sequence->shipViews[1][0], &sequence->formationSheets[0],
                              &sequence->formationSheets[1], &sequence->partsSheet, &sequence->damageSheet,
                              &sequence->baseDamageSheet})
        EXPECT_EQ(*sheet, nullptr);
    ASSERT_NE(game.app().numberSheet1, nullptr);
    EXPECT_NE(game.app().numberSheet1->texture(), nullptr);

    sequence->contactIndex = sequence->frameCount = sequence->clipIndex = 3;
    sequence->state = kLastLook;
    sequence->done = 1;
    sequence->open();
    EXPECT_EQ(sequence->contactIndex, 0);
    EXPECT_EQ(sequence->frameCount, 0);
    EXPECT_EQ(sequence->clipIndex, 0);
    EXPECT_EQ(sequence->state, kSetUp);
    EXPECT_EQ(sequence->done, 0);
    EXPECT_NE(sequence->partsSheet, nullptr);
    EXPECT_EQ(sequence->digitSheet, game.app().numberSheet1.get());
}

// The set-up records the fleet battle from the copies taken after the combat, at the batch's step
// and the side-0 unit's place.
TEST_F(EngagementLifecycleTest, TheSetUpRecordsTheFleetBattleAfterTheCombat) {
    unitTrackLog.clear();
    unitTrackLog.setMapSize(1024, 1024);
    const UnitRef b = base(0);
    bases[0][0].x = 300;
    bases[0][0].y = 700;
    const UnitRef f = fleet(1);
    fleets[1][0].position = {900, 100, 0};
    std::strcpy(fleets[1][0].name, "Alpha");
    sequence->stepNumber = 321;
    setUpContact(b, f);
    ASSERT_EQ(unitTrackLog.data().battleCount, 1);
    const BattleRecord& r = *unitTrackLog.battleRecordAt(0);
    EXPECT_EQ(r.step, 321);
    EXPECT_EQ(r.x, 300 / 2);
    EXPECT_EQ(r.y, 700 / 2);
    EXPECT_EQ(r.sides[0].notFleet, -1);
    EXPECT_STREQ(r.sides[1].name, "Alpha");
    EXPECT_EQ(r.sides[1].annihilated, 0);
    unitTrackLog.clear();
}

// Each contact's set-up starts its own battle music: an air battle's, or a fleet's where a fleet
// is in it.
TEST_F(EngagementLifecycleTest, TheSetUpStartsTheContactsBattleMusic) {
    SoundManager& sound = *game.app().sound;
    const struct {
        const char* what;
        bool fleetOnSide1;
        int music;
    } cases[] = {{"two air groups", false, 5}, {"an air group against a fleet", true, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetState();
        sound.playBgm(2);
        setUpContact(group(0), c.fleetOnSide1 ? fleet(1) : group(1));
        EXPECT_EQ(sound.musicIndex(), c.music);
    }
}

// A ship sunk in the combat is listed at its damage after it, and its fleet as annihilated.
TEST_F(EngagementLifecycleTest, TheFleetBattleRecordComparesTheFleetBeforeAndAfterTheCombat) {
    unitTrackLog.clear();
    const int gun = units.addShipType(2);
    units.warships[static_cast<size_t>(gun)].surfaceRole = 1;
    units.warships[static_cast<size_t>(gun)].attack[kVersusShips] = 30000;
    useTables();
    const UnitRef a = fleet(0, 1);
    fleets[0][0].shipIds[0] = static_cast<int16_t>(gun);
    const UnitRef b = fleet(1, 1);
    fleets[1][0].shipDamage[0] = 3;
    testing_support::seedRandom(1);
    setUpContact(a, b);
    ASSERT_EQ(fleets[1][0].shipDamage[0], 4) << "the gun's shot sinks it";
    ASSERT_EQ(unitTrackLog.data().battleCount, 1);
    const BattleRecord& r = *unitTrackLog.battleRecordAt(0);
    EXPECT_EQ(r.result, 2);
    EXPECT_EQ(r.sides[0].annihilated, 0);
    EXPECT_EQ(r.sides[0].ships[0].shipId, 0);
    EXPECT_EQ(r.sides[1].annihilated, 1);
    EXPECT_EQ(r.sides[1].ships[0].shipId, ship);
    EXPECT_EQ(r.sides[1].ships[0].damage, 4);
    unitTrackLog.clear();
}
