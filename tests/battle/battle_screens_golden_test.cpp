// The engagement panel and the battle clips in the table of whole frames
// (support/screens_golden.h), played on the map of sample stage 1 as a step's contacts are, in
// the small and the large window.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "battle/battle_view.h"
#include "battle/engagement_sequence.h"
#include "campaign/map_orders_support.h"
#include "platform/sjis.h"
#include "sampledata/master_ids.h"
#include "support/map_messages.h"
#include "support/screens_golden.h"

using map_test::OrdersGame;
using testing_support::ScreensGolden;

namespace {

const char* const kKindNames[3] = {"fleet", "air_group", "base"};

// Side `side`'s unit of `kind`: the first fleet, the first group (airborne over the enemy, so
// that it meets anything) or a base on the north island.
UnitRef unitOf(OrdersGame& g, int side, int16_t kind) {
    if (kind == kKindAirGroup) {
        AirGroup& group = airGroups[side][1];
        group.status = 6;
        group.mission = 1;
        group.fuel = 600;
        return {static_cast<int16_t>(side), kind, 1};
    }
    if (kind == kKindBase) {
        Base& base = g.placeBase(side, 5, 1000 + 60 * side, 250);
        base.searchRange = 0;
        plat::copyToField(base.name, sizeof base.name, plat::sj(side == 0 ? "北島基地" : "細島基地"));
        return {static_cast<int16_t>(side), kind, 5};
    }
    return {static_cast<int16_t>(side), kind, 0};
}

// The contact between `a` and `b` handed to the map's battle mode as its step would, with
// `clips` for the battle view in place of the ones the combat picks.
EngagementSequence& startContact(OrdersGame& g, UnitRef a, UnitRef b, std::vector<BattleClip> clips) {
    CampaignMapScene& map = g.map();
    EngagementSequence& sequence = *map.engagementSequence;
    map.contacts = {ContactRecord{a, b, 0}};
    map.messages.contactCount = 1;
    map.messages.contactIndex = 0;
    sequence.contacts = map.contacts;
    sequence.chooseClips = [clips](const EngagementSequence&, const ContactRecord&, int) { return clips; };
    sequence.open();
    sequence.contactIndex = 0;
    sequence.frameCount = sequence.clipIndex = sequence.state = 0;
    sequence.done = 0;
    mapMode = kModeBattle;
    return sequence;
}

template <class Pred>
bool framesUntil(OrdersGame& g, Pred done, int cap) {
    for (int n = 0; n < cap && !done(); ++n) g.game.frame();
    return done();
}

// Back to the free map with the units as the stage set them, for the next contact.
void endContact(OrdersGame& g, const std::vector<uint8_t>& units) {
    g.map().engagementSequence->close();
    mapMode = kModeFreeMap;
    std::memcpy(fleets, units.data(), sizeof fleets);
    std::memcpy(airGroups, units.data() + sizeof fleets, sizeof airGroups);
    std::memcpy(airSquadrons, units.data() + sizeof fleets + sizeof airGroups, sizeof airSquadrons);
    std::memcpy(bases, units.data() + sizeof fleets + sizeof airGroups + sizeof airSquadrons, sizeof bases);
}

std::vector<uint8_t> unitBytes() {
    std::vector<uint8_t> out(sizeof fleets + sizeof airGroups + sizeof airSquadrons + sizeof bases);
    std::memcpy(out.data(), fleets, sizeof fleets);
    std::memcpy(out.data() + sizeof fleets, airGroups, sizeof airGroups);
    std::memcpy(out.data() + sizeof fleets + sizeof airGroups, airSquadrons, sizeof airSquadrons);
    std::memcpy(out.data() + sizeof fleets + sizeof airGroups + sizeof airSquadrons, bases, sizeof bases);
    return out;
}

}  // namespace

// Every pairing of unit kinds, side 0's first: its first look (each side's formation background,
// the counts before) and its last (every count row's before and after).
TEST_F(ScreensGolden, EngagementPanelForEveryPairingOfKinds) {
    for (const int16_t mode : {0, 1}) {
        OrdersGame g(mode);
        ASSERT_TRUE(g.started);
        const std::vector<uint8_t> units = unitBytes();
        for (int16_t kind0 = 0; kind0 < 3; ++kind0)
            for (int16_t kind1 = 0; kind1 < 3; ++kind1) {
                const std::string name = std::string("engagement_") + kKindNames[kind0] + "_" + kKindNames[kind1];
                EngagementSequence& sequence = startContact(g, unitOf(g, 0, kind0), unitOf(g, 1, kind1), {});
                ASSERT_TRUE(framesUntil(g, [&] { return sequence.state == engagement::kFirstLook && sequence.frameCount >= 10; }, 100))
                    << name;
                check(name + "_before", g.game);
                ASSERT_TRUE(framesUntil(g, [&] { return sequence.state == engagement::kLastLook; }, 3000)) << name;
                g.game.frame();
                check(name + "_after", g.game);
                endContact(g, units);
            }
    }
}

// A frame of each of the ten clip kinds, of the sample record that shows every part of its
// kind: the ship kinds while their fire and bursts play, the aircraft kinds once the crashes
// have started.
TEST_F(ScreensGolden, BattleClipOfEveryKind) {
    for (const int16_t mode : {0, 1}) {
        OrdersGame g(mode);
        ASSERT_TRUE(g.started);
        const std::vector<uint8_t> units = unitBytes();
        for (int kind = 0; kind < kBattleViewKindCount; ++kind) {
            const int frame = kind < 4 ? 30 : 76;
            EngagementSequence& sequence = startContact(g, unitOf(g, 0, kKindFleet), unitOf(g, 1, kKindFleet),
                                                        {BattleClip{kind, sample::kBattleClipRecord}});
            // A battle-image message before the clip is read through.
            ASSERT_TRUE(framesUntil(g,
                                    [&] {
                                        if (sequence.state == engagement::kReadingBefore)
                                            g.game.click(testing_support::kMessageClickX, testing_support::kMessageClickY);
                                        return sequence.state == engagement::kClip && sequence.battleView->frameCount >= frame;
                                    },
                                    1000))
                << kind << " " << sequence.state;
            check("battle_clip_" + std::to_string(kind), g.game);
            endContact(g, units);
        }
    }
}
