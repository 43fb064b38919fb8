/*
 * Tests pickBattleImageMessage, which finds battle image messages whose view kind, record and
 * timing all match and returns the index of one of them. No match, or record 0, gives -1; a single
 * match gives its index. Several matches cost exactly one draw from the game's random generator,
 * and the draw modulo the match count picks among them. Each test seeds the generator with 777 and
 * reads its state afterwards to tell whether a draw was made.
 */
#include "state/battle_image_pick.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/random.h"
#include "state/game_state.h"
#include "support/game_state_reset.h"

namespace {

// Only the three key fields are set; every other field stays zero from the value-initialization.
BattleImageMessage message(int16_t kind, int16_t record, int16_t timing) {
    BattleImageMessage m{};
    m.viewKind = kind;
    m.viewRecord = record;
    m.timing = timing;
    return m;
}

class PickBattleImageMessage : public testing::Test {
protected:
    void SetUp() override {
        testing_support::resetGameState();
        // Entries 0 and 2 share the key (4, 1, 0), entry 1 differs only in timing, entries 3 and 4
        // are (0, 0, 0) and entry 5 is the only (2, 3, 0).
        battleImageMessages = {message(4, 1, 0), message(4, 1, 1), message(4, 1, 0),
                               message(0, 0, 0), message(0, 0, 0), message(2, 3, 0)};
        plat::setRandomState(777);
    }
};

TEST_F(PickBattleImageMessage, NoMatchGivesNoneWithoutADraw) {
    EXPECT_EQ(pickBattleImageMessage(9, 1, 0), -1);
    EXPECT_EQ(pickBattleImageMessage(4, 2, 0), -1);
    EXPECT_EQ(pickBattleImageMessage(0, 0, 0), -1);  // record 0 names no clip
    // The seed is still 777, so none of these calls drew.
    EXPECT_EQ(plat::randomState(), 777u);
}

TEST_F(PickBattleImageMessage, OneMatchIsTakenWithoutADraw) {
    EXPECT_EQ(pickBattleImageMessage(2, 3, 0), 5);
    EXPECT_EQ(pickBattleImageMessage(4, 1, 1), 1);
    EXPECT_EQ(plat::randomState(), 777u);
}

TEST_F(PickBattleImageMessage, ThreeMatchesDrawAmongAllThree) {
    // Index 6 becomes a third (4, 1, 0) match, giving the matches 0, 2 and 6.
    battleImageMessages.push_back(message(4, 1, 0));
    const int matches[] = {0, 2, 6};
    std::set<int> picked;
    for (uint32_t seed = 0; seed < 30; ++seed) {
        // Each seed is drawn from once to learn the value and then restored, so the pick sees that
        // same draw: a draw of 7 gives 7 % 3 = 1, which is index 2.
        plat::setRandomState(seed);
        const int draw = plat::gameRandom();
        plat::setRandomState(seed);
        const int pick = pickBattleImageMessage(4, 1, 0);
        EXPECT_EQ(pick, matches[draw % 3]) << seed;
        picked.insert(pick);
    }
    // Over the 30 seeds, each of the three matches is picked at least once.
    EXPECT_EQ(picked.size(), 3u);
}

TEST_F(PickBattleImageMessage, TwoMatchesDrawOne) {
    // The draw from seed 777 and the state it leaves; after reseeding, an even draw must pick 0
    // and an odd one 2.
    const int draw = plat::gameRandom();
    const uint32_t after = plat::randomState();
    plat::setRandomState(777);
    EXPECT_EQ(pickBattleImageMessage(4, 1, 0), draw % 2 == 0 ? 0 : 2);
    EXPECT_EQ(plat::randomState(), after);
}

}  // namespace
